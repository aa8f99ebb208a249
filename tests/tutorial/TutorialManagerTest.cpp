/*
 * Drives the tutorial manager frame by frame in a headless rig and checks what it saves, logs,
 * raises and shows. Steps are built as gates, so a test completes one by switching its target
 * object on and stepping the world. The manager decides in its first frame whether to start
 * "Main", which means that tutorials, save flags and listeners meant for the start must be in
 * place before the first Step(). Results are read back from SaveData, a log capture, an EventLog
 * and the manager's own fields.
 */
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/Typewriter.h"
#include "framework/data/SaveData.h"
#include "tests/tutorial/TutorialRig.h"
#include "tutorial/steps/SceneObjectActivation.h"

#include <gtest/gtest.h>

namespace {

using namespace tutorialtest;

// A step that is done once its target object is switched on.
struct Gate {
    // Both references are to objects made in the rig's world, so a Gate must not be used after its
    // rig is gone.
    engine::SceneObject& target;
    SceneObjectActivation& checker;
};

// The target is switched off before the step can run, because an active target would complete the
// step at once. The checker comes disabled from the rig and gets its target before AddStep()
// queues it behind the steps already in the tutorial. Leaving the message empty gives a step
// without a bubble.
Gate AddGate(TutorialRig& rig, TutorialData& data, const std::string& name, std::string message = {},
             float textPosition = 0.75F) {
    engine::SceneObject& target = rig.tw->CreateObject(name + "Target");
    target.SetActive(false);
    auto& checker = rig.Checker<SceneObjectActivation>(name);
    checker.target = &target;
    rig.AddStep(data, checker, std::move(message), textPosition);
    return {target, checker};
}

TEST(TutorialManager, AFreshInstallStartsMainOnTheFirstFrameWithItsFirstStep) {
    TutorialRig rig;
    TutorialData& main = rig.AddTutorial("Main");
    const Gate first = AddGate(rig, main, "First");
    const Gate second = AddGate(rig, main, "Second");
    // Capturing has to begin before the first Step(), since the start message is logged in that
    // frame.
    engine::LogCapture log;
    rig.tw.Step();
    EXPECT_EQ(log.Count("Tutorial active Main"), 1U);
    EXPECT_EQ(rig.manager.tutorialKey, "Main");
    EXPECT_EQ(rig.manager.activeTutorialIndex, 0);
    EXPECT_TRUE(first.checker.enabled());
    EXPECT_FALSE(second.checker.enabled());
    first.target.SetActive(true);
    // Two frames leave room for the checker to notice its target and for the manager to move on to
    // the next step.
    rig.tw.Step(2);
    EXPECT_EQ(rig.manager.activeTutorialIndex, 1);
    EXPECT_FALSE(first.checker.enabled());
    EXPECT_TRUE(second.checker.enabled());
    // One of two steps is done here, so the saved flag must still be unset; it may change only
    // after the last step.
    EXPECT_FALSE(SaveData::IsTutorialFinished());
    second.target.SetActive(true);
    rig.tw.Step(2);
    EXPECT_TRUE(SaveData::IsTutorialFinished());
    EXPECT_FALSE(second.checker.enabled());
    EXPECT_EQ(log.Count("OnTutorialFinished: All set"), 1U);
}

TEST(TutorialManager, AFinishedProfileStartsNothing) {
    TutorialRig rig;
    const Gate gate = AddGate(rig, rig.AddTutorial("Main"), "Only");
    // The flag must be set before the first Step(), because the manager's first frame decides from
    // it whether to start Main.
    SaveData::SetIsTutorialFinished(true);
    engine::LogCapture log;
    rig.tw.Step(3);
    EXPECT_FALSE(rig.manager.HasActiveTutorial());
    EXPECT_FALSE(gate.checker.enabled());
    EXPECT_FALSE(log.Contains("Tutorial active"));
}

TEST(TutorialManager, MainFinishedByItsOwnKeyClosesAtOnceWithoutStarting) {
    TutorialRig rig;
    const Gate gate = AddGate(rig, rig.AddTutorial("Main"), "Only");
    // Here the flag stored under the key "Main" is set and the overall flag is left alone. The
    // manager then goes through its closing, logged once, without announcing a start or enabling
    // the step.
    SaveData::SetTutorialFinish("Main", true);
    engine::LogCapture log;
    rig.tw.Step();
    EXPECT_FALSE(log.Contains("Tutorial active "));
    EXPECT_EQ(log.Count("OnTutorialFinished: All set"), 1U);
    EXPECT_FALSE(gate.checker.enabled());
    EXPECT_FALSE(rig.manager.HasActiveTutorial());
}

TEST(TutorialManager, AnEmptyTutorialFinishesAtOnceWithBothEventsThenItsCallbacks) {
    TutorialRig rig;
    TutorialData& main = rig.AddTutorial("Main");
    engine::SceneObject& reward = rig.tw->CreateObject("Pilots");
    reward.SetActive(false);
    rig.manager.objToActivated.push_back(&reward);
    EventLog events;
    events.Listen(main.OnTutorialStarted, "started");
    // The callback writes down the state it finds when it is called, so the expected text proves
    // that the saved flag is set and the reward object is on before the tutorial's own listeners
    // run.
    main.OnTutorialFinished.AddListener(engine::Listener<>::Function([&] {
        events.seen.push_back(std::string("callback, flag ") +
                              (SaveData::IsTutorialFinished() ? "set" : "unset") +
                              (reward.activeSelf() ? ", objects on" : ""));
    }));
    rig.tw.Step();
    // The order is part of the contract: the start event, the finish event with the key, the plain
    // finish event, then the callbacks. With no steps to wait for, all four fit into one frame.
    const std::vector<std::string> expected{"started", "finished:Main", "finished",
                                            "callback, flag set, objects on"};
    EXPECT_EQ(events.seen, expected);
    EXPECT_TRUE(rig.manager.isTutorialFinished());
}

TEST(TutorialManager, AnotherTutorialsFinishIsRecordedUnderItsOwnKey) {
    TutorialRig rig;
    // With the overall flag set the manager starts nothing by itself and stands idle for the
    // explicit StartTutorial() below.
    SaveData::SetIsTutorialFinished(true);
    rig.AddTutorial("Hangar");
    EventLog events;
    rig.tw.Step();
    // Hangar has no steps, so it finishes inside this call and needs no further frame. The exact
    // comparison also shows that the plain "finished" event is not raised for it.
    rig.manager.StartTutorial("Hangar");
    EXPECT_EQ(events.seen, std::vector<std::string>{"finished:Hangar"});
    EXPECT_TRUE(SaveData::GetTutorialFinish("Hangar"));
}

TEST(TutorialManager, UnknownKeysAreLoggedAndChangeNothing) {
    TutorialRig rig;
    SaveData::SetIsTutorialFinished(true);
    rig.AddTutorial("Main");
    rig.tw.Step();
    engine::LogCapture log;
    rig.manager.StartTutorial("Lounge");
    EXPECT_EQ(log.Count("TutorialData not found with key: Lounge"), 1U);
    EXPECT_FALSE(rig.manager.HasActiveTutorial());
    // The key has to be rejected before anything is saved; otherwise "Cargo" would be stored as
    // finished although no such tutorial exists.
    rig.manager.ForceFinishTutorial("Cargo");
    EXPECT_EQ(log.Count("TutorialData not found with key: Cargo"), 1U);
    EXPECT_FALSE(SaveData::GetTutorialFinish("Cargo"));
}

TEST(TutorialManager, ASecondStartIsRefusedWhileOneRuns) {
    TutorialRig rig;
    const Gate gate = AddGate(rig, rig.AddTutorial("Main"), "Only");
    AddGate(rig, rig.AddTutorial("Hangar"), "HangarStep");
    rig.tw.Step();
    engine::LogCapture log;
    rig.manager.StartTutorial("Hangar");
    // The message names the running tutorial first and the refused one second.
    EXPECT_EQ(log.Count("Another tutorial already active Main - Hangar"), 1U);
    EXPECT_EQ(rig.manager.tutorialKey, "Main");
    EXPECT_TRUE(gate.checker.enabled());
}

TEST(TutorialManager, ForceFinishWhileMainRunsRaisesThePlainEventTwice) {
    TutorialRig rig;
    AddGate(rig, rig.AddTutorial("Main"), "Only");
    rig.tw.Step();
    // Listening begins after Main has started, so the list holds just what ForceFinish() raises. A
    // keyed event would show up as "finished:Main" and fail the comparison.
    EventLog events;
    rig.manager.ForceFinish();
    EXPECT_EQ(events.seen, (std::vector<std::string>{"finished", "finished"}));
    EXPECT_TRUE(SaveData::IsTutorialFinished());
}

TEST(TutorialManager, ForceFinishTutorialRecordsTheKeyAndClosesOnlyTheCurrentOne) {
    TutorialRig rig;
    AddGate(rig, rig.AddTutorial("Main"), "Only");
    rig.AddTutorial("Hangar");
    rig.tw.Step();
    engine::LogCapture log;
    // Hangar is not the running tutorial, so its key is saved while Main stays open. The "All set"
    // line, which marks a closing, must therefore be absent until Main itself is forced.
    rig.manager.ForceFinishTutorial("Hangar");
    EXPECT_TRUE(SaveData::GetTutorialFinish("Hangar"));
    EXPECT_FALSE(log.Contains("OnTutorialFinished: All set"));
    rig.manager.ForceFinishTutorial("Main");
    EXPECT_TRUE(SaveData::GetTutorialFinish("Main"));
    EXPECT_EQ(log.Count("OnTutorialFinished: All set"), 1U);
}

TEST(TutorialManager, TheBubbleIsHiddenForAStepWithoutMessageAndShownAgainAtTheNextOnesHeight) {
    TutorialRig rig;
    TutorialData& main = rig.AddTutorial("Main");
    const Gate talk = AddGate(rig, main, "Talk", "Welcome to Velmora!", 0.5F);
    const Gate quiet = AddGate(rig, main, "Quiet");
    AddGate(rig, main, "Again", "Tap the aircraft.", 0.25F);
    rig.tw.Step();
    EXPECT_TRUE(rig.bubble.activeSelf());
    // Two seconds are enough for the text to be typed out and for the bubble's move to end.
    rig.tw.StepSeconds(2.0);
    EXPECT_EQ(rig.typewriter.text->text, "Welcome to Velmora!");
    // The markers stand 800 units apart.
    EXPECT_NEAR(rig.textParent.transform().position().y, 400.0F, 0.5F);
    talk.target.SetActive(true);
    rig.tw.Step(2);
    EXPECT_FALSE(rig.bubble.activeSelf());
    quiet.target.SetActive(true);
    rig.tw.Step(2);
    EXPECT_TRUE(rig.bubble.activeSelf());
    rig.tw.StepSeconds(1.0);
    EXPECT_EQ(rig.typewriter.text->text, "Tap the aircraft.");
    // The height is the step's fraction of the markers' distance: 0.25 * 800 = 200, just as 0.5
    // gave 400 for the first step.
    EXPECT_NEAR(rig.textParent.transform().position().y, 200.0F, 0.5F);
}

TEST(TutorialManager, ClosingActivatesTheObjectsAndHidesTheBubble) {
    TutorialRig rig;
    // The step needs a message so that the bubble is open first; without one, finding it hidden at
    // the end would prove nothing.
    const Gate gate = AddGate(rig, rig.AddTutorial("Main"), "Only", "Hello");
    engine::SceneObject& marshaller = rig.tw->CreateObject("Marshaller");
    marshaller.SetActive(false);
    rig.manager.objToActivated.push_back(&marshaller);
    rig.tw.Step();
    ASSERT_TRUE(rig.bubble.activeSelf());
    gate.target.SetActive(true);
    rig.tw.Step(2);
    EXPECT_TRUE(marshaller.activeSelf());
    EXPECT_FALSE(rig.bubble.activeSelf());
}

} // namespace
