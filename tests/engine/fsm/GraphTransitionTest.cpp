/*
 * Drives graphs through events, finished actions, failures and enabling or disabling, and checks
 * the current state together with the order of start, stop and pause hooks in the Journal.
 * OwnerRunning hands back an owner whose graph has already entered its first state, so hooks are
 * recorded before any step. SendEvent switches states before it returns, while actions that wait
 * need world steps to finish. The later tests cover destroyed owners, tweens begun by an action
 * and copied objects.
 */
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fsm/Blackboard.h"
#include "engine/fsm/GraphOwner.h"
#include "tests/engine/fsm/FsmProbes.h"

#include <gtest/gtest.h>

namespace {

using fsmtest::Journal;
using fsmtest::OwnerRunning;
using testsupport::TestWorld;

// "Go" takes Idle to Walking but does nothing in Walking or Resting. "Rest" in Resting leaves the
// state and enters it again, which gives the final resting.stop and resting.start. SendEvent
// returns true even for "Nobody": the result tells that the running graph took the event, not that
// a transition followed.
TEST(GraphTransitions, EventsSwitchStates) {
    Journal journal;
    TestWorld tw(fsmtest::FsmWorld());
    engine::GraphOwner& owner = OwnerRunning(tw.world(), "Walker", "switching");
    EXPECT_EQ(owner.currentStateName(), "Idle");
    EXPECT_EQ(journal.hooks, (std::vector<std::string>{"idle.start"}));

    struct Case {
        const char* event;
        const char* state;
    };
    // Unknown and unhandled names change nothing; "Rest" is taken in any state.
    const Case cases[] = {{"Halt", "Idle"}, {"Go", "Walking"},   {"Go", "Walking"}, {"Nobody", "Walking"},
                          {"Halt", "Idle"}, {"Rest", "Resting"}, {"Go", "Resting"}, {"Rest", "Resting"}};
    for (const Case& step : cases) {
        EXPECT_TRUE(owner.SendEvent(step.event));
        tw.Step();
        EXPECT_EQ(owner.currentStateName(), step.state) << "after " << step.event;
    }
    EXPECT_EQ(journal.hooks, (std::vector<std::string>{"idle.start", "idle.stop", "walking.start",
                                                       "walking.stop", "idle.start", "idle.stop",
                                                       "resting.start", "resting.stop", "resting.start"}));
}

// There is no step between sending and checking: the switch and both variables must be in place
// when SendEvent returns.
TEST(GraphTransitions, EventValueAndSenderLandInVariables) {
    Journal journal;
    TestWorld tw(fsmtest::FsmWorld());
    engine::GraphOwner& owner = OwnerRunning(tw.world(), "Walker", "switching");
    engine::SceneObject& caller = tw->CreateObject("Caller");
    owner.SendEvent("Go", 2.5F, &caller);
    EXPECT_EQ(owner.currentStateName(), "Walking");
    EXPECT_EQ(owner.blackboard().Get<float>("payload"), 2.5F);
    EXPECT_EQ(owner.blackboard().GetObject("from"), &caller);
}

// Step 1 finishes the first action and starts the second, whose two updates fall in steps 2 and 3.
// Its failure leads to "Lost", where runner and quitter start side by side within the same step.
TEST(GraphTransitions, AFailureTakesTheFailureTransition) {
    Journal journal;
    TestWorld tw(fsmtest::FsmWorld());
    engine::GraphOwner& owner = OwnerRunning(tw.world(), "Trier", "results");
    tw.Step(3); // first succeeds on its first update, second fails on its second
    EXPECT_EQ(owner.currentStateName(), "Lost");
    EXPECT_FALSE(journal.Has("never.start")) << "a sequence stops at its first failure";
    EXPECT_FALSE(journal.Has("won.start"));
    EXPECT_TRUE(journal.Has("runner.start"));
    EXPECT_TRUE(journal.Has("quitter.start"));

    // In a parallel state the first failure stops the others and fails the state.
    tw.Step(3);
    // The runner had not finished by itself. The stop hook shows that it was ended when the
    // quitter failed, so it does not go on running in the next state.
    EXPECT_EQ(owner.currentStateName(), "Given up");
    EXPECT_TRUE(journal.Has("runner.stop"));
}

// The whole exchange happens while the graph starts, without a world step. The old state's probe
// gets its stop before second.start, so a switch asked for in the middle of an action still leaves
// the old state in order.
TEST(GraphTransitions, AnEventSentFromInsideAnActionIsHandledWhenItReturns) {
    Journal journal;
    TestWorld tw(fsmtest::FsmWorld());
    engine::GraphOwner& owner = OwnerRunning(tw.world(), "Self", "selfsend");
    EXPECT_EQ(owner.currentStateName(), "Second");
    EXPECT_EQ(journal.hooks,
              (std::vector<std::string>{"after-send.start", "after-send.stop", "second.start"}));
}

// Such a graph would never give control back within one step. After 64 changes the rest waits for
// the next frame; the graph stays running, and three steps yield one warning, not one per frame.
TEST(GraphTransitions, AGraphThatLoopsWithoutWaitingGoesOnNextFrame) {
    engine::LogCapture log;
    TestWorld tw(fsmtest::FsmWorld());
    engine::GraphOwner& owner = OwnerRunning(tw.world(), "Looper", "looping");
    tw.Step(3);
    EXPECT_TRUE(owner.isRunning());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1U);
    EXPECT_TRUE(log.Contains("Graph 'looping' on 'Looper' changes state more than 64 times in one step"));
}

// With the default disableAction, disabling ends the run. The place in Walking is lost, and
// enabling enters Idle again without a call to StartGraph.
TEST(GraphTransitions, DisablingStopsAndEnablingStartsAfresh) {
    Journal journal;
    TestWorld tw(fsmtest::FsmWorld());
    engine::GraphOwner& owner = OwnerRunning(tw.world(), "Walker", "switching");
    owner.SendEvent("Go");
    owner.SetEnabled(false);
    EXPECT_FALSE(owner.isRunning());
    EXPECT_FALSE(owner.SendEvent("Halt")) << "a stopped graph takes no events";
    owner.SetEnabled(true);
    EXPECT_EQ(owner.currentStateName(), "Idle");
    EXPECT_EQ(journal.hooks, (std::vector<std::string>{"idle.start", "idle.stop", "walking.start",
                                                       "walking.stop", "idle.start"}));
}

TEST(GraphTransitions, PausingKeepsTheStateAndItsActions) {
    Journal journal;
    TestWorld tw(fsmtest::FsmWorld());
    engine::GraphOwner& owner = OwnerRunning(tw.world(), "Trier", "results");
    // This must be set before SetEnabled(false), which acts on it at once.
    owner.disableAction = engine::GraphDisableAction::Pause;
    owner.SetEnabled(false);
    EXPECT_TRUE(owner.isPaused());
    EXPECT_FALSE(owner.SendEvent("Anything"));
    // Far more updates than the action needs: had any of them reached it, "first" would have
    // finished and "second" would have started.
    tw.Step(10);
    EXPECT_EQ(owner.currentStateName(), "Try");
    EXPECT_EQ(journal.hooks, (std::vector<std::string>{"first.start", "first.pause"}));

    // Resumed, the action goes on where it was: its one update finishes it.
    owner.SetEnabled(true);
    tw.Step(1);
    EXPECT_EQ(journal.hooks,
              (std::vector<std::string>{"first.start", "first.pause", "first.stop", "second.start"}));
}

// Destroy only marks the object, so the owner reference stays usable until the frame ends. After
// the step it dangles, and only the handle may be asked, which then tests false.
TEST(GraphTransitions, EventsToADestroyedOwnerAreIgnored) {
    Journal journal;
    TestWorld tw(fsmtest::FsmWorld());
    engine::GraphOwner& owner = OwnerRunning(tw.world(), "Walker", "switching");
    engine::Ref<engine::GraphOwner> handle(owner);
    tw->Destroy(owner.sceneObject());
    EXPECT_FALSE(owner.SendEvent("Go")) << "destroyed at the end of the frame: already deaf";
    EXPECT_EQ(owner.currentStateName(), "Idle");
    tw.Step();
    EXPECT_FALSE(handle);
    EXPECT_TRUE(journal.Has("idle.stop")) << "its running action was stopped with it";
}

// The messenger sends during its own start, so its "listener" variable has to be filled before
// StartGraph. A send that arrives leads to "Told", one that fails to "Unheard".
TEST(GraphTransitions, EventsSentByAnotherGraphToADestroyedOwnerFailTheSend) {
    TestWorld tw(fsmtest::FsmWorld());
    Journal journal;
    engine::GraphOwner& listener = OwnerRunning(tw.world(), "Listener", "switching");
    engine::SceneObject& messengerObject = tw->CreateObject("Messenger");
    auto& messenger = *messengerObject.AddComponent<engine::GraphOwner>();
    messenger.SetGraph("messenger");
    messenger.blackboard().SetObject("listener", &listener);
    messenger.StartGraph();
    EXPECT_EQ(messenger.currentStateName(), "Told");
    EXPECT_EQ(listener.currentStateName(), "Walking");
    EXPECT_EQ(listener.blackboard().Get<float>("payload"), 3.0F) << "the value went along, int read as float";
    EXPECT_EQ(listener.blackboard().GetObject("from"), &messengerObject)
        << "the owner's object is the sender";

    tw->Destroy(listener.sceneObject());
    tw.Step();
    // "Again" makes the messenger repeat its send. The variable was never cleared, yet the missing
    // listener turns into a failed action, not a crash.
    messenger.SendEvent("Again");
    EXPECT_EQ(messenger.currentStateName(), "Unheard");
}

} // namespace

namespace {

// The move takes more than 0.4 and at most 0.6 seconds: it is still under way after the first step
// and done after 0.4 + 0.2.
TEST(GraphTransitions, AnActionFinishedFromOutsideTheStepMovesTheGraphOn) {
    Journal journal;
    TestWorld tw(fsmtest::FsmWorld());
    engine::GraphOwner& owner = OwnerRunning(tw.world(), "Mover", "mover");
    owner.SendEvent("OnGoEntry");
    EXPECT_EQ(owner.currentStateName(), "Moving");
    tw.StepSeconds(0.4);
    EXPECT_EQ(owner.currentStateName(), "Moving");
    tw.StepSeconds(0.2);
    EXPECT_EQ(owner.currentStateName(), "Arrived") << "the tween's completion ended the action";
    EXPECT_EQ(owner.transform().position(), glm::vec3(4.0F, 0.0F, 0.0F));
}

// Halted 0.2 seconds into the move, the object must already have left x = 0, or the later
// comparison would prove nothing. The further second is longer than the whole move, so a surviving
// tween would show as a changed position.
TEST(GraphTransitions, StoppingAnActionEndsWhatItStarted) {
    Journal journal;
    TestWorld tw(fsmtest::FsmWorld());
    engine::GraphOwner& owner = OwnerRunning(tw.world(), "Mover", "mover");
    owner.SendEvent("OnGoEntry");
    tw.StepSeconds(0.2);
    owner.SendEvent("Halt");
    const glm::vec3 stoppedAt = owner.transform().position();
    EXPECT_GT(stoppedAt.x, 0.0F);
    tw.StepSeconds(1.0);
    EXPECT_EQ(owner.currentStateName(), "Idle");
    EXPECT_EQ(owner.transform().position(), stoppedAt) << "its tween was killed with it";
}

TEST(GraphTransitions, ACopyRunsItsGraphAtOnceAndHearsAnEventInTheSameFrame) {
    Journal journal;
    TestWorld tw(fsmtest::FsmWorld());
    engine::SceneObject* visitor = tw->InstantiateTemplate("Visitor");
    ASSERT_NE(visitor, nullptr);
    auto& owner = *visitor->GetComponent<engine::GraphOwner>();
    EXPECT_TRUE(owner.SendEvent("OnGoEntry"));
    EXPECT_EQ(owner.currentStateName(), "Moving");

    // The copy is taken while the original is in "Moving", so a copied run state would show here.
    // The event sent earlier belongs to the original alone, and the copy stays in Idle while the
    // original arrives.
    engine::SceneObject& copy = tw->Instantiate(*visitor);
    auto& copied = *copy.GetComponent<engine::GraphOwner>();
    EXPECT_EQ(copied.currentStateName(), "Idle") << "a copy starts its own run of the same graph";
    tw.StepSeconds(0.6);
    EXPECT_EQ(owner.currentStateName(), "Arrived");
    EXPECT_EQ(copied.currentStateName(), "Idle");
}

} // namespace
