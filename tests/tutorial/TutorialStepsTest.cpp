/*
 * Runs each kind of tutorial step inside a real manager and checks when it completes and what it
 * shows meanwhile. The step under test comes first in "Main" and is followed by one that cannot
 * complete, so an active index of 1 means that the step finished exactly once. Tests fill in the
 * checker's fields, call Run(), step the world and then cause the event the step waits for. Delays
 * are checked shortly before and shortly after they are due. Overlays and cursor are checked too,
 * since a step has to clear away what it showed.
 */
#include "airside/aircraft/Aircraft.h"
#include "economy/stars/SideUpgradeSystem.h"
#include "economy/stars/SideUpgradeUI.h"
#include "economy/stars/SideUpgradesUI.h"
#include "economy/stations/Workstation.h"
#include "economy/vault/Vault.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Typewriter.h"
#include "terminal/people/Passenger.h"
#include "tests/tutorial/TutorialRig.h"
#include "tutorial/steps/CollectFromVault.h"
#include "tutorial/steps/OpenAirport.h"
#include "tutorial/steps/OpenCollections.h"
#include "tutorial/steps/OpenSideUpgrades.h"
#include "tutorial/steps/SceneObjectActivation.h"
#include "tutorial/steps/SendAirplane.h"
#include "tutorial/steps/StartingTalk.h"
#include "tutorial/steps/UpgradeGroundCrew.h"
#include "tutorial/steps/WaitBoardingPassenger.h"
#include "tutorial/steps/WaitForClick.h"
#include "tutorial/steps/WaitForSec.h"

#include <gtest/gtest.h>

namespace {

using namespace tutorialtest;

// The step under test followed by one that never completes, so the index shows whether it did.
struct StepRig : TutorialRig {
    // These initialisers run after the TutorialRig constructor, so the world and Checker() are
    // ready to use.
    engine::SceneObject& never = tw->CreateObject("Never");
    SceneObjectActivation& last = Checker<SceneObjectActivation>("Last");

    StepRig() {
        // While this object stays off the second step cannot complete, which keeps the index at 1
        // and the manager busy.
        never.SetActive(false);
        last.target = &never;
    }
    // Fill in the step's fields first, and call this before the first Step().
    void Run(TutorialStepChecker& step) { RunSteps({&step, &last}); }
    // Compares for equality, so a step that advanced the tutorial twice would not count as done.
    bool Done() const { return manager.activeTutorialIndex == 1; }
    // The object is switched off before it gets its camera, so finding it active later means that
    // the step turned the view on.
    engine::VirtualCamera& View(const std::string& name) {
        engine::SceneObject& object = tw->CreateObject(name);
        object.SetActive(false);
        return *object.AddComponent<engine::VirtualCamera>();
    }
    // Builds a button with a sprite and a scale that differ from those of the overlay's hole, so a
    // test can see whether the cut-out took over the button's look.
    engine::Button& UiButton(const std::string& name, const glm::vec2& position) {
        engine::SceneObject& object = Child(canvasObject, name);
        engine::RectTransform& rect = engine::RequireRectTransform(object);
        rect.SetSizeDelta({200.0F, 80.0F});
        rect.SetAnchoredPosition(position);
        auto* image = object.AddComponent<engine::Image>();
        image->sprite = "rounded-30";
        image->pixelsPerUnitMultiplier = 2.0F;
        auto* button = object.AddComponent<engine::Button>();
        button->targetGraphic = image;
        return *button;
    }
    glm::vec2 ButtonCentre(engine::Button& button) {
        // Uses the world rectangle because the cursor's position is read in world space, whereas
        // the anchored position is relative to the parent.
        return engine::RequireRectTransform(button.sceneObject()).WorldRect().center();
    }
};

TEST(TutorialSteps, StartingTalkIsDoneASecondAfterTheTypewriterShowedEveryLetter) {
    StepRig rig;
    auto& talk = rig.Checker<StartingTalk>("Talk");
    engine::VirtualCamera& view = rig.View("TalkView");
    talk.vCam = &view;
    talk.typewriter = &rig.typewriter;
    rig.Run(talk);
    // RunSteps() adds steps without a message, so the text is put in afterwards. It must be there
    // before the first Step(), when the manager starts the step and hands the text to the bubble.
    rig.manager.tutorialDatas[0].tutorials[0].message = "Welcome, new manager of Velmora airport!";
    rig.tw.Step(2);
    EXPECT_TRUE(view.sceneObject().activeSelf());
    EXPECT_TRUE(talk.enabled());
    // Waits for the typewriter itself and not for a fixed time, so the test holds for any length
    // of text or typing speed.
    while (!rig.typewriter.HasShownAllCharacters()) {
        rig.tw.Step();
    }
    rig.tw.Step();
    // The checker stops checking as soon as the text is complete, but the step ends only a second
    // later: not yet at 0.9 s, done at 1.1 s.
    EXPECT_FALSE(talk.enabled());
    rig.tw.StepSeconds(0.9);
    EXPECT_FALSE(rig.Done());
    rig.tw.StepSeconds(0.2);
    EXPECT_TRUE(rig.Done());
    EXPECT_FALSE(view.sceneObject().activeSelf());
}

TEST(TutorialSteps, WaitForClickIsDoneByTheFirstFingerAnywhereAndOnlyOnce) {
    StepRig rig;
    auto& wait = rig.Checker<WaitForClick>("Wait");
    engine::VirtualCamera& view = rig.View("WaitView");
    wait.vCam = &view;
    rig.Run(wait);
    rig.tw.Step(3);
    EXPECT_TRUE(view.sceneObject().activeSelf());
    auto* input = rig.tw->GetSystem<engine::InputSystem>();
    // The tap lands in an empty corner on purpose: any place on the screen must do.
    input->Tap({40.0F, 40.0F});
    rig.tw.Step(3);
    EXPECT_TRUE(rig.Done());
    EXPECT_FALSE(view.sceneObject().activeSelf());
    // The following step does not react to taps, so a changed index could only come from the
    // finished step still listening.
    input->Tap({80.0F, 80.0F});
    rig.tw.Step(3);
    EXPECT_EQ(rig.manager.activeTutorialIndex, 1);
}

TEST(TutorialSteps, OpenAirportShowsTheHandAfterTwoSecondsAndIsDoneASecondAfterTheAirportOpens) {
    StepRig rig;
    rig.AddMainCamera();
    auto& open = rig.Checker<OpenAirport>("Open");
    engine::SceneObject& airport = rig.tw->CreateObject("Airport");
    airport.SetActive(false);
    open.airport = &airport;
    // The hand's target is left at the origin, which is why the origin is projected for the
    // expected cursor position below.
    open.handPointer = &rig.tw->CreateObject("Terminal");
    rig.Run(open);
    rig.tw.StepSeconds(1.9);
    EXPECT_FALSE(rig.CursorShown());
    // The hand is due after two seconds: hidden at 1.9 s, shown at 2.1 s.
    rig.tw.StepSeconds(0.2);
    EXPECT_TRUE(rig.CursorShown());
    const glm::vec3 screen = engine::Camera::main(rig.tw.world())->WorldToScreenPoint({0.0F, 0.0F, 0.0F});
    EXPECT_NEAR(rig.CursorPosition().x, screen.x, 0.5F);
    EXPECT_NEAR(rig.CursorPosition().y, screen.y, 0.5F);
    airport.SetActive(true);
    rig.tw.Step();
    // The hand goes in the frame that sees the open airport, while the step itself waits another
    // second before it is done.
    EXPECT_FALSE(rig.CursorShown());
    EXPECT_FALSE(open.enabled());
    rig.tw.StepSeconds(0.9);
    EXPECT_FALSE(rig.Done());
    rig.tw.StepSeconds(0.2);
    EXPECT_TRUE(rig.Done());
}

TEST(TutorialSteps, OpenAirportAlreadyOpenIsDoneAfterASecondWithoutTheHand) {
    StepRig rig;
    auto& open = rig.Checker<OpenAirport>("Open");
    // New objects are active, so this airport counts as open from the start. No hand target or
    // camera is set up, because the hand should not be needed.
    open.airport = &rig.tw->CreateObject("Airport");
    rig.Run(open);
    rig.tw.StepSeconds(0.9);
    EXPECT_FALSE(rig.Done());
    rig.tw.StepSeconds(0.2);
    EXPECT_TRUE(rig.Done());
    // This brings the total to 3.1 s, past the two seconds after which the hand would have come.
    rig.tw.StepSeconds(2.0);
    EXPECT_FALSE(rig.CursorShown());
}

TEST(TutorialSteps, WaitBoardingPassengerSendsThePassengerAndIsDoneWhenItIsGone) {
    StepRig rig;
    auto& boarding = rig.Checker<WaitBoardingPassenger>("Boarding");
    engine::SceneObject& traveller = rig.tw->CreateObject("Passenger");
    traveller.SetActive(false);
    boarding.passenger = traveller.AddComponent<Passenger>();
    // Stations that never wake: only the aircraft's references to them count here.
    const auto station = [&rig](const std::string& name) {
        engine::SceneObject& object = rig.tw->CreateObject(name);
        object.SetActive(false);
        return object.AddComponent<Workstation>();
    };
    Workstation* apron = station("Apron");
    boarding.station = apron;
    // An aircraft at another station is created first. A step that simply took the first aircraft
    // it found would pick this one and fail the check below.
    rig.tw->CreateObject("InTheHangar").AddComponent<Aircraft>()->targetWorkstation = station("Hangar");
    auto& airliner = *rig.tw->CreateObject("Airliner").AddComponent<Aircraft>();
    airliner.targetWorkstation = apron;
    rig.Run(boarding);
    rig.tw.StepSeconds(1.0);
    EXPECT_TRUE(traveller.activeSelf());
    EXPECT_EQ(boarding.aircraft.Get(), &airliner) << "the aircraft of the step's station";
    EXPECT_FALSE(rig.Done());
    // The step has no other sign to go by: the passenger's disappearance is what counts as
    // boarded.
    rig.tw->Destroy(traveller);
    rig.tw.Step(2);
    EXPECT_TRUE(rig.Done());
}

TEST(TutorialSteps, CollectFromVaultKeepsIrisAndHandOnTheVaultUntilItIsCollected) {
    StepRig rig;
    rig.AddMainCamera();
    auto& collect = rig.Checker<CollectFromVault>("Collect");
    engine::SceneObject& vaultObject = rig.tw->CreateObject("Vault");
    Vault& vault = *vaultObject.AddComponent<Vault>();
    collect.vault = &vault;
    rig.Run(collect);
    rig.tw.Step(2);
    EXPECT_TRUE(rig.IrisShown());
    EXPECT_TRUE(rig.CursorShown());
    // Moving the vault after the iris and hand have appeared shows that both are placed again in
    // each frame and not once at the start.
    vaultObject.transform().SetPosition({5.0F, 0.0F, 0.0F});
    rig.tw.Step();
    const glm::vec3 screen = engine::Camera::main(rig.tw.world())->WorldToScreenPoint({5.0F, 0.0F, 0.0F});
    EXPECT_NEAR(rig.CursorPosition().x, screen.x, 0.5F);
    // The position is read from the hole, since the overlay around it covers the canvas and stays
    // where it is.
    const glm::vec3 iris = rig.presentation.irisShot->transform().position();
    EXPECT_NEAR(iris.x, screen.x, 0.5F);
    EXPECT_NEAR(iris.y, screen.y, 0.5F);
    EXPECT_FALSE(rig.Done());
    // Raised by hand, so no money has to pass through the vault; the step listens to the event
    // alone.
    vault.OnVaultCollected.Invoke(120.0F);
    rig.tw.Step();
    EXPECT_TRUE(rig.Done());
    EXPECT_FALSE(rig.IrisShown());
    EXPECT_FALSE(rig.CursorShown());
    // The step must take its listener off the vault, or a later collection would still call into a
    // finished step.
    EXPECT_EQ(vault.OnVaultCollected.ListenerCount(), 0U);
}

TEST(TutorialSteps, CollectFromVaultPointsTheHandAtTheCollectButtonWhenItHasOne) {
    StepRig rig;
    rig.AddMainCamera();
    auto& collect = rig.Checker<CollectFromVault>("Collect");
    collect.vault = rig.tw->CreateObject("Vault").AddComponent<Vault>();
    // The button is placed away from the point where the vault appears on screen, so the check can
    // tell which of the two the hand is pointing at.
    engine::Button& button = rig.UiButton("Collect", {-250.0F, -300.0F});
    collect.collectButton = &engine::RequireRectTransform(button.sceneObject());
    rig.Run(collect);
    rig.tw.Step(2);
    const glm::vec2 centre = rig.ButtonCentre(button);
    EXPECT_NEAR(rig.CursorPosition().x, centre.x, 0.5F);
    EXPECT_NEAR(rig.CursorPosition().y, centre.y, 0.5F);
}

TEST(TutorialSteps, SendAirplaneFollowsTheAircraftUntilItIsOutgoing) {
    StepRig rig;
    rig.AddMainCamera();
    auto& send = rig.Checker<SendAirplane>("Send");
    engine::SceneObject& plane = rig.tw->CreateObject("Airliner");
    Aircraft& aircraft = *plane.AddComponent<Aircraft>();
    // The aircraft is made ready before the step begins. The test does not assign it to the step,
    // which has to find it by itself.
    aircraft.UpdatePlaneState(AircraftState::Ready);
    rig.Run(send);
    rig.tw.Step(2);
    EXPECT_EQ(send.airplane.Get(), &aircraft);
    EXPECT_TRUE(rig.IrisShown());
    const engine::Camera& camera = *engine::Camera::main(rig.tw.world());
    // One frame for each new place is all the step gets, so hand and iris may not lag behind the
    // aircraft.
    for (const float x : {2.0F, 4.0F, 6.0F}) {
        plane.transform().SetPosition({x, 0.0F, 0.0F});
        rig.tw.Step();
        EXPECT_NEAR(rig.CursorPosition().x, camera.WorldToScreenPoint({x, 0.0F, 0.0F}).x, 0.5F);
        EXPECT_NEAR(rig.presentation.irisShot->transform().position().x,
                    camera.WorldToScreenPoint({x, 0.0F, 0.0F}).x, 0.5F);
    }
    EXPECT_FALSE(rig.Done());
    aircraft.UpdatePlaneState(AircraftState::Outgoing);
    rig.tw.Step();
    EXPECT_TRUE(rig.Done());
    EXPECT_FALSE(rig.IrisShown());
    EXPECT_FALSE(rig.CursorShown());
}

TEST(TutorialSteps, OpenCollectionsFramesTheButtonWithItsOwnLookAndIsDoneByItsFirstClickOnly) {
    StepRig rig;
    auto& open = rig.Checker<OpenCollections>("Collections");
    engine::Button& button = rig.UiButton("Planes", {300.0F, -500.0F});
    // Hidden at first, to show that the step itself switches the button on.
    button.sceneObject().SetActive(false);
    int opened = 0;
    // This listener stands for the game's own use of the button. Its count reaches 2, which shows
    // that the step removes its own listener and leaves the others in place.
    button.onClick.AddListener(engine::Listener<>::Function([&] { ++opened; }));
    open.collectionsButton = &button;
    rig.Run(open);
    rig.tw.Step(2);
    EXPECT_TRUE(button.sceneObject().activeSelf());
    EXPECT_TRUE(rig.CursorShown());
    EXPECT_TRUE(rig.ButtonCutoutShown());
    const engine::Image& hole = *rig.presentation.tutorialButton->GetComponent<engine::Image>();
    // Both values come from UiButton(), so the cut-out has copied the button's sprite and scale
    // and fits its rounded corners.
    EXPECT_EQ(hole.sprite, "rounded-30");
    EXPECT_FLOAT_EQ(hole.pixelsPerUnitMultiplier, 2.0F);
    const glm::vec2 centre = rig.ButtonCentre(button);
    EXPECT_NEAR(rig.CursorPosition().x, centre.x, 0.5F);
    button.onClick.Invoke();
    rig.tw.Step();
    EXPECT_TRUE(rig.Done());
    EXPECT_FALSE(rig.CursorShown());
    EXPECT_FALSE(rig.ButtonCutoutShown());
    // The second click comes when the step is over and must open the collections without moving
    // the tutorial on.
    button.onClick.Invoke();
    rig.tw.Step();
    EXPECT_EQ(rig.manager.activeTutorialIndex, 1);
    EXPECT_EQ(opened, 2);
}

TEST(TutorialSteps, TheButtonCutoutOfAPlainRectangleTakesTheDefaultSprite) {
    StepRig rig;
    // The sprite the hole has before the first frame becomes the default, so it must be set before
    // Step().
    rig.presentation.tutorialButton->GetComponent<engine::Image>()->sprite = "rounded-12";
    rig.tw.Step();
    // This object has a rectangle but no image, so there is no look to copy.
    engine::SceneObject& plain = rig.Child(rig.canvasObject, "Plain");
    engine::RectTransform& rect = engine::RequireRectTransform(plain);
    engine::Image& hole = *rig.presentation.tutorialButton->GetComponent<engine::Image>();
    // Stands for the look left behind by an earlier button. The cut-out has to drop it for the
    // default sprite and a multiplier of 1, or the old corners would appear around the plain
    // rectangle.
    hole.sprite = "circle";
    hole.pixelsPerUnitMultiplier = 3.0F;
    rig.presentation.TutorialButton(rect);
    EXPECT_EQ(hole.sprite, "rounded-12");
    EXPECT_FLOAT_EQ(hole.pixelsPerUnitMultiplier, 1.0F);
}

// Side upgrade 0 bought or not: the two side-upgrade steps.
struct SideUpgradeRig : StepRig {
    SideUpgradeSystem& system = *tw->CreateObject("SideUpgrades").AddComponent<SideUpgradeSystem>();
    engine::SceneObject& crew = tw->CreateObject("GroundCrew");
    SideUpgradesUI& menu = *tw->CreateObject("SideUpgradesMenu").AddComponent<SideUpgradesUI>();
    engine::Button& buy = UiButton("Buy", {0.0F, 0.0F});

    explicit SideUpgradeRig(bool purchased) {
        // The only upgrade gets index 0, the one both steps ask about. It is bought or not before
        // the step starts.
        system.sideUpgrades.emplace_back().isPurchased = purchased;
        crew.SetActive(false);
        // The menu is closed: its rows stand as they were built.
        menu.sceneObject().SetActive(false);
        // The row is added to the menu after the menu is switched off, and it is pushed into the
        // list by hand, because no menu code has run to fill it.
        auto* row = menu.sceneObject().AddComponent<SideUpgradeUI>();
        row->purchaseButton = &buy;
        menu.sideUpgradeUIs.push_back(row);
    }
};

// Side upgrade 0 bought before the step or not.
struct SideUpgradeCase {
    const char* name;
    // Also the expected result: if true, the step is done without a click and shows neither hand
    // nor cut-out.
    bool purchased;
};
const SideUpgradeCase kSideUpgradeCases[] = {
    {"bought before: done in the step's first frame", true},
    {"nothing bought: waits for the click", false},
};

TEST(TutorialSteps, OpenSideUpgradesIsDoneByTheClickOrAtOnceWhenTheFirstUpgradeWasBought) {
    for (const SideUpgradeCase& c : kSideUpgradeCases) {
        SCOPED_TRACE(c.name);
        SideUpgradeRig rig(c.purchased);
        auto& open = rig.Checker<OpenSideUpgrades>("SideUpgrades");
        engine::Button& button = rig.UiButton("Upgrades", {300.0F, -500.0F});
        open.sideUpgradesButton = &button;
        rig.Run(open);
        // When the upgrade was bought, one frame must be enough. Otherwise three frames give the
        // step time to show its hand and to prove that it does not complete by itself.
        rig.tw.Step(c.purchased ? 1 : 3);
        EXPECT_EQ(rig.Done(), c.purchased);
        EXPECT_EQ(rig.CursorShown(), !c.purchased);
        EXPECT_EQ(rig.ButtonCutoutShown(), !c.purchased);
        // In the first case this click comes after the step is over and must change nothing; in
        // the second it is the one that completes it.
        button.onClick.Invoke();
        rig.tw.Step();
        EXPECT_TRUE(rig.Done());
        EXPECT_EQ(rig.manager.activeTutorialIndex, 1) << "a click after the step does not advance it again";
    }
}

TEST(TutorialSteps, UpgradeGroundCrewShowsTheCrewThenPointsAtTheFirstPurchaseButtonUnlessItWasBought) {
    for (const SideUpgradeCase& c : kSideUpgradeCases) {
        SCOPED_TRACE(c.name);
        SideUpgradeRig rig(c.purchased);
        auto& upgrade = rig.Checker<UpgradeGroundCrew>("Upgrade");
        upgrade.sideUpgradesUI = &rig.menu;
        upgrade.groundCrew = &rig.crew;
        rig.Run(upgrade);
        if (c.purchased) {
            rig.tw.Step();
        } else {
            // The hand appears shortly after the step starts, not in its first frame, so the
            // unbought case gets 0.2 s.
            rig.tw.StepSeconds(0.2);
        }
        EXPECT_TRUE(rig.crew.activeSelf());
        EXPECT_EQ(rig.Done(), c.purchased);
        EXPECT_EQ(rig.CursorShown(), !c.purchased);
        EXPECT_EQ(rig.ButtonCutoutShown(), !c.purchased);
        // With the upgrade bought there is no button to point at, and the remaining checks do not
        // apply.
        if (c.purchased) {
            continue;
        }
        // The test never sets this field: the step takes the button from the first row of the menu
        // it was given.
        EXPECT_EQ(upgrade.upgradesButton.Get(), &rig.buy);
        EXPECT_NEAR(rig.CursorPosition().x, rig.ButtonCentre(rig.buy).x, 0.5F);
        rig.buy.onClick.Invoke();
        rig.tw.Step();
        EXPECT_TRUE(rig.Done());
        EXPECT_FALSE(rig.CursorShown());
    }
}

TEST(TutorialSteps, WaitForSecIsDoneByTheExitButtonAndShowsTheHandOnlyOnceItsSecondsHavePassed) {
    struct Case {
        const char* name;
        // The delay before the hand appears. It does not end the step; the exit button does.
        float sec;
        // Seconds into the step when the exit button is clicked.
        double clickAt;
    };
    const Case cases[] = {
        {"clicked after the hand showed", 1.5F, 1.6},
        {"clicked before its second", 1.0F, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepRig rig;
        auto& wait = rig.Checker<WaitForSec>("Wait");
        engine::Button& close = rig.UiButton("Close", {400.0F, 800.0F});
        wait.exitButton = &close;
        wait.sec = c.sec;
        rig.Run(wait);
        // In the first case 1.6 > 1.5, so the hand is out when the click comes; in the second 0.5
        // < 1.0 and it is still pending.
        const bool handDue = c.clickAt > c.sec;
        double elapsed = 0.0;
        if (handDue) {
            // For 1.5 s this checks at 1.4 s that the hand is still hidden. The next stretch is
            // then 1.6 - 1.4 = 0.2 s, which brings the clock to the click.
            elapsed = c.sec - 0.1;
            rig.tw.StepSeconds(elapsed);
            EXPECT_FALSE(rig.CursorShown());
        }
        rig.tw.StepSeconds(c.clickAt - elapsed);
        EXPECT_EQ(rig.CursorShown(), handDue);
        close.onClick.Invoke();
        rig.tw.Step();
        EXPECT_TRUE(rig.Done());
        // In the second case the clock reaches about 2.5 s, well past the hand's second, so a
        // delay that had not been cancelled would show here.
        rig.tw.StepSeconds(2.0);
        EXPECT_FALSE(rig.CursorShown()) << "the hand goes, and a pending one never comes";
    }
}

} // namespace
