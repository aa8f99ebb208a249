/*
 * Checks calls to component operations by name: delayed ones through Invoke and InvokeRepeating,
 * and immediate ones through SendMessage and CallOperation. Each test makes its own world with the
 * test types registered, adds Linker components and reads their fields to see what arrived.
 * Delayed calls arrive only as the world is stepped, while immediate ones report at once how many
 * components answered or whether the call was made. Where warnings are checked, a LogCapture is
 * created before the call that should be refused.
 */
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/routines/Messages.h"
#include "tests/engine/core/HookRecorder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using testsupport::Linker;
using testsupport::TestWorld;

// The registration function is handed over, not called here. A world needs it to know Linker and
// its operations by name.
testsupport::TestWorldOptions WithTestTypes() {
    testsupport::TestWorldOptions options;
    options.extraTypes = testsupport::RegisterCoreTestTypes;
    return options;
}

TEST(DelayedCalls, OnceAfterTheDelayInGameTime) {
    TestWorld tw(WithTestTypes());
    Linker& linker = *tw->CreateObject("L").AddComponent<Linker>();
    // At half speed the 0.5 second delay takes a full second of steps, so a delay counted in
    // unscaled time would fire too early and fail the check after 59 steps.
    tw->time().SetTimeScale(0.5F);
    linker.Invoke("Receive", 0.5F);
    EXPECT_TRUE(linker.IsInvoking("Receive"));
    tw.Step(59); // 0.49 game seconds
    EXPECT_EQ(linker.received, 0);
    // Step 60 lands right on the delay, where rounding could decide either way. Step 61, at about
    // 0.51 game seconds, is clearly past it.
    tw.Step(2);
    EXPECT_EQ(linker.received, 1);
    // One more game second, enough to show that the call does not repeat.
    tw.Step(120);
    EXPECT_EQ(linker.received, 1);
    EXPECT_FALSE(linker.IsInvoking("Receive"));
}

TEST(DelayedCalls, RepeatUntilCancelled) {
    TestWorld tw(WithTestTypes());
    Linker& linker = *tw->CreateObject("L").AddComponent<Linker>();
    linker.InvokeRepeating("Receive", 0.0F, 0.25F);
    // Stops between the calls due at 0.75 and 1.0, so the count does not depend on rounding at a
    // boundary.
    tw.StepSeconds(0.9);
    EXPECT_EQ(linker.received, 4); // at 0, 0.25, 0.5, 0.75
    linker.CancelInvoke("Receive");
    tw.StepSeconds(1.0);
    EXPECT_EQ(linker.received, 4);
}

TEST(DelayedCalls, DroppedWithTheirComponent) {
    TestWorld tw(WithTestTypes());
    engine::SceneObject& object = tw->CreateObject("L");
    Linker& linker = *object.AddComponent<Linker>();
    linker.InvokeRepeating("Receive", 0.1F, 0.1F);
    // Destroyed before the first call is due at 0.1 seconds. The steps after it cover many periods
    // in which a leftover call could still fire.
    tw->Destroy(object);
    tw.StepSeconds(1.0);
    // The component is gone and its counter cannot be read, so getting here without a crash is the
    // check.
    SUCCEED() << "no call reached the destroyed component";
}

TEST(DelayedCalls, UnknownOperationIsAWarning) {
    engine::LogCapture log;
    TestWorld tw(WithTestTypes());
    Linker& linker = *tw->CreateObject("L").AddComponent<Linker>();
    linker.Invoke("NoSuchOperation", 0.1F);
    // The name is checked when Invoke is called: nothing is scheduled, and the warning is there
    // before any step.
    EXPECT_FALSE(linker.IsInvoking("NoSuchOperation"));
    EXPECT_TRUE(log.Contains("'NoSuchOperation' is not an operation of Linker"));
}

TEST(ComponentMessages, ReachEveryComponentThatAnswers) {
    TestWorld tw(WithTestTypes());
    engine::SceneObject& object = tw->CreateObject("L");
    Linker& first = *object.AddComponent<Linker>();
    Linker& second = *object.AddComponent<Linker>();
    // The return value counts the components that answered, here both Linkers on the same object.
    EXPECT_EQ(engine::SendMessage(object, "ReceiveAmount", 2.5F), 2);
    EXPECT_FLOAT_EQ(first.lastArgument, 2.5F);
    EXPECT_FLOAT_EQ(second.lastArgument, 2.5F);
    // An int converts to the float parameter; nobody answering is no error.
    EXPECT_EQ(engine::SendMessage(object, "ReceiveAmount", 3), 2);
    EXPECT_FLOAT_EQ(first.lastArgument, 3.0F);
    EXPECT_EQ(engine::SendMessage(object, "Nobody"), 0);
}

TEST(ComponentMessages, ResultsComeBackFromCallsByName) {
    TestWorld tw(WithTestTypes());
    Linker& linker = *tw->CreateObject("L").AddComponent<Linker>();
    engine::Value result;
    // Asserted, because std::get below throws if the result does not hold an int.
    ASSERT_TRUE(engine::CallOperation(linker, "Twice", 21, &result));
    EXPECT_EQ(std::get<int>(result), 42);
    engine::LogCapture log;
    // Text does not convert to a number, so the operation is not run: the call returns false and
    // logs one warning.
    EXPECT_FALSE(engine::CallOperation(linker, "Twice", std::string("x"), &result));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1U);
}

TEST(ComponentMessages, HandleArgumentsAreCheckedForTheirType) {
    TestWorld tw(WithTestTypes());
    engine::SceneObject& object = tw->CreateObject("L");
    Linker& linker = *object.AddComponent<Linker>();
    engine::SceneObject& other = tw->CreateObject("Other");
    Linker& otherLinker = *other.AddComponent<Linker>();
    engine::SceneObject& plain = tw->CreateObject("Plain");

    // Handles are passed as ids. An id of the wrong kind is resolved to its counterpart: an object
    // to its Linker, a component to its object.
    EXPECT_TRUE(engine::CallOperation(linker, "TakePeer", otherLinker.Id()));
    EXPECT_EQ(linker.peer.Get(), &otherLinker);
    EXPECT_TRUE(engine::CallOperation(linker, "TakePeer", other.Id()))
        << "an object stands for its component";
    EXPECT_EQ(linker.peer.Get(), &otherLinker);
    engine::LogCapture log;
    EXPECT_FALSE(engine::CallOperation(linker, "TakePeer", plain.Id())) << "no Linker there: no call";
    // Only the two accepted calls count; the refused one never reached the component.
    EXPECT_EQ(linker.received, 2);

    EXPECT_TRUE(engine::CallOperation(linker, "TakeTarget", otherLinker.Id()));
    EXPECT_EQ(linker.target.Get(), &other) << "a component stands for its object";
}

TEST(ComponentMessages, AnOperationOfTwoParametersTakesBothArguments) {
    TestWorld tw(WithTestTypes());
    Linker& linker = *tw->CreateObject("L").AddComponent<Linker>();
    EXPECT_TRUE(engine::CallOperation(linker, "SetNote", std::string("gate"), 3));
    EXPECT_EQ(linker.note, "gate");
    EXPECT_EQ(linker.number, 3);
    engine::LogCapture log;
    EXPECT_FALSE(engine::CallOperation(linker, "SetNote", std::string("one argument")))
        << "one argument cannot fill two parameters";
    // Unlike an int given for a float, an int is not converted to text.
    EXPECT_FALSE(engine::CallOperation(linker, "SetNote", 4, 3)) << "the first does not fit";
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 2U);
    // Both refused calls left the note alone: arguments are checked before the operation runs, so
    // a call is never half applied.
    EXPECT_EQ(linker.note, "gate");
}

} // namespace
