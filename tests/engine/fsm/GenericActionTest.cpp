/*
 * Runs named graphs on objects carrying Pinger components and checks what their call, field and
 * wait actions leave in the components, the blackboard, the current state name and the log.
 * Objects, references and variables are set up before StartGraph, because it already runs the
 * graph's first actions: many results are checked with no frame stepped. Later steps serve only
 * the actions that wait or ask again.
 */
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fsm/Blackboard.h"
#include "engine/fsm/GraphOwner.h"
#include "tests/engine/fsm/FsmProbes.h"

#include <gtest/gtest.h>

namespace {

using fsmtest::Pinger;
using testsupport::TestWorld;

// Points into objects the world owns, so it must not be used after that world is gone. The partner
// stays null when the scene is built without one.
struct CallScene {
    Pinger* own = nullptr;
    Pinger* partner = nullptr;
    engine::GraphOwner* owner = nullptr;
};

// A caller whose Pinger knows a partner; its graph calls both.
CallScene BuildCallScene(engine::World& world, bool withPartner) {
    CallScene scene;
    engine::SceneObject& caller = world.CreateObject("Caller");
    scene.own = caller.AddComponent<Pinger>();
    if (withPartner) {
        scene.partner = world.CreateObject("Partner").AddComponent<Pinger>();
        // Has to be linked before StartGraph, which already asks for the partner and calls it.
        scene.own->partner = scene.partner;
    }
    scene.owner = caller.AddComponent<engine::GraphOwner>();
    scene.owner->SetGraph("calls");
    scene.owner->StartGraph();
    return scene;
}

TEST(GraphCalls, OperationsOfTheOwnerAndOfObjectsInVariablesAnswer) {
    TestWorld tw(fsmtest::FsmWorld());
    const CallScene scene = BuildCallScene(tw.world(), true);
    EXPECT_EQ(scene.own->pings, 1) << "no component named: the first one with the operation answers";
    EXPECT_EQ(scene.owner->blackboard().GetObject("partner"), scene.partner) << "a result kept in a variable";
    EXPECT_FLOAT_EQ(scene.partner->lastAmount, 2.5F) << "the argument came from a variable";
    // 2.5 passed to Double comes back as 5.0, so this covers the argument going out and the result
    // coming back.
    EXPECT_EQ(scene.owner->blackboard().Get<float>("doubled"), 5.0F);
    EXPECT_EQ(scene.partner->pings, 1);
    // A required result that is false fails the call; the graph waits and asks again.
    EXPECT_EQ(scene.owner->currentStateName(), "NotReady");
    // The partner is still not ready during these two seconds, so repeated refusals must not end
    // in the failed state.
    tw.StepSeconds(2.0);
    EXPECT_NE(scene.owner->currentStateName(), "Failed");
}

TEST(GraphCalls, AnUnregisteredOperationIsAWarningAndAFailure) {
    // Declared before the world, so it is listening while the world is built and outlives it.
    engine::LogCapture log;
    TestWorld tw(fsmtest::FsmWorld());
    const CallScene scene = BuildCallScene(tw.world(), true);
    // Set after the graph has started and been refused once; the steps below give it time to ask
    // again, get true and go on to the call of Vanish.
    scene.partner->ready = true;
    tw.StepSeconds(0.6);
    EXPECT_EQ(scene.owner->currentStateName(), "Failed");
    EXPECT_EQ(log.Count("graph 'calls' on 'Caller', state 'Unknown', action Call Vanish: 'Vanish' is not an "
                        "operation of Pinger."),
              1U);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
}

TEST(GraphCalls, NobodyToCallIsAWarningAndAFailure) {
    engine::LogCapture log;
    TestWorld tw(fsmtest::FsmWorld());
    const CallScene scene = BuildCallScene(tw.world(), false);
    EXPECT_EQ(scene.owner->currentStateName(), "Failed");
    // The call on the owner itself came first and went through; only the call that needed the
    // partner failed.
    EXPECT_EQ(scene.own->pings, 1);
    EXPECT_TRUE(log.Contains("state 'Calling', action Call Double: there is no object to call 'Double' on."));
}

TEST(GraphFields, RegisteredFieldsReadIntoVariables) {
    engine::LogCapture log;
    TestWorld tw(fsmtest::FsmWorld());
    engine::SceneObject& reader = tw->CreateObject("Reader");
    auto& own = *reader.AddComponent<Pinger>();
    auto& partner = *tw->CreateObject("Partner").AddComponent<Pinger>();
    // Differs from the field's default of false, so reading true shows the value came from the
    // partner.
    partner.ready = true;
    own.partner = partner;
    auto& owner = *reader.AddComponent<engine::GraphOwner>();
    owner.SetGraph("fields");
    owner.StartGraph();
    EXPECT_EQ(owner.blackboard().GetObject("partner"), &partner) << "a reference field";
    EXPECT_EQ(owner.blackboard().Get<bool>("ready"), true) << "a field of the object a variable holds";
    EXPECT_EQ(owner.currentStateName(), "Missing");
    EXPECT_TRUE(
        log.Contains("state 'Reading', action Get nothing into $ready: 'nothing' is not a field of any "
                     "component of 'Reader'."));
}

TEST(GraphFields, AReferenceWhoseTargetIsGoneReadsAsNoObject) {
    TestWorld tw(fsmtest::FsmWorld());
    engine::SceneObject& reader = tw->CreateObject("Reader");
    auto& own = *reader.AddComponent<Pinger>();
    auto& partner = *tw->CreateObject("Partner").AddComponent<Pinger>();
    own.partner = partner;
    tw->Destroy(partner.sceneObject());
    // Steps the world once after Destroy, so the graph starts only when the partner is gone.
    tw.Step();
    auto& owner = *reader.AddComponent<engine::GraphOwner>();
    // Filled with a live object beforehand: a null afterwards proves the read overwrote the
    // variable and did not just leave it unset.
    owner.blackboard().SetObject("partner", &own);
    owner.SetGraph("fields");
    owner.StartGraph();
    EXPECT_EQ(owner.blackboard().GetObject("partner"), nullptr) << "not the variable's earlier object";
}

TEST(GraphWait, CountsGameTimeUnderTheTimeScale) {
    struct Case {
        float timeScale;
        float seconds;
        int framesStillWaiting;
        int framesDone; // negative: never
    };
    // Frame bounds lie two either side of the expected end, at 60 frames a second: 2 seconds at
    // scale 0.5 take 4 seconds of frames, 240, so the graph still waits at 238 and is done by 242.
    // At scale 0 it must still wait after 600.
    const Case cases[] = {{1.0F, 2.0F, 118, 122}, {0.5F, 2.0F, 238, 242}, {2.0F, 2.0F, 58, 62},
                          {1.0F, 0.5F, 28, 32},   {0.0F, 2.0F, 600, -1},  {1.0F, 0.0F, -1, 0}};
    for (const Case& c : cases) {
        TestWorld tw(fsmtest::FsmWorld());
        tw->time().SetTimeScale(c.timeScale);
        engine::SceneObject& object = tw->CreateObject("Waiter");
        auto& owner = *object.AddComponent<engine::GraphOwner>();
        owner.SetGraph("waiting");
        // Set before the start because a wait of zero seconds is expected to be over without a
        // single frame stepped.
        owner.blackboard().Set("seconds", c.seconds);
        owner.StartGraph();
        const std::string label =
            "scale " + std::to_string(c.timeScale) + ", " + std::to_string(c.seconds) + " s";
        int stepped = 0;
        // A negative count skips the check, as for the zero-second wait, which is never seen
        // waiting.
        if (c.framesStillWaiting >= 0) {
            tw.Step(c.framesStillWaiting);
            stepped = c.framesStillWaiting;
            EXPECT_EQ(owner.currentStateName(), "Waiting") << label;
        }
        if (c.framesDone >= 0) {
            // Both counts run from the start, so only the difference is stepped here: 122 - 118 =
            // 4 frames in the first case.
            tw.Step(c.framesDone - stepped);
            EXPECT_EQ(owner.currentStateName(), "Done") << label;
        }
    }
}

} // namespace
