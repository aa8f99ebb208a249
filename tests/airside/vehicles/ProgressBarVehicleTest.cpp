/*
 * Checks how a vehicle's progress bar follows its service, from arrival to departure. Each step
 * fills the slider over its duration, and its end swaps the progress group for the ready group, or
 * for the vault-full group while the vault has no room. Showing ready also asks air-traffic
 * control for a dispatch; if that is locked, the vehicle waits for the player's tap. The rig
 * supplies vehicle, spot, station, vault and a journal of events, and group changes are read a few
 * frames late because they are short scale animations.
 */
#include "engine/core/Log.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/haptics/RecordingHapticBackend.h"
#include "tests/airside/vehicles/VehicleRig.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testsupport::TestWorld;
using vehicletest::Rig;
using vehicletest::RigOptions;
using vehicletest::Serve;
using vehicletest::Served;

constexpr int kUiFrames = 7; // a little over the 0.1 s of every group's scale

// With a false first argument the dispatch is left to the player's tap. A capacity of one means
// that a single payment fills the vault, so tests that need room after a payment pass a larger
// one.
RigOptions WithAtc(bool unlocked, int vaultCapacity = 1) {
    RigOptions options;
    options.withAtc = unlocked;
    options.vaultCapacity = vaultCapacity;
    return options;
}

// Which groups of the bar are shown (at full scale) and which hidden (at zero).
std::string Groups(const Rig& rig) {
    // Compares exactly: a finished animation lands on 0 or 1, and a scale in between reads as
    // moving, which tells an unfinished change from a wrong one.
    const auto state = [&rig](const engine::SceneObject* group) {
        const float scale = rig.Scale(group);
        return scale == 1.0F ? "shown" : scale == 0.0F ? "hidden" : "moving";
    };
    return std::string("progress ") + state(rig.progressUI) + ", ready " + state(rig.readyUI) + ", full " +
           state(rig.vaultFullUI);
}

// Goes by the vault's own check, so it works for whatever capacity the rig was given and adds
// nothing to a full vault.
void FillVault(const Rig& rig) {
    while (!rig.vault->CheckIsMaxed()) {
        rig.vault->Increase(1.0F);
    }
}

std::size_t Count(const Served& s, const std::string& what) {
    const std::vector<std::string> names = s.journal->Names();
    return static_cast<std::size_t>(std::count(names.begin(), names.end(), what));
}

TEST(ProgressBarVehicle, ArrivalShowsTheBarAndEachStepFillsItInExactlyItsDuration) {
    TestWorld tw;
    const Served s = Serve(tw, {{"refuel", 1.0F}, {"departing", 2.0F}});
    // Switched off beforehand so that the next check can only pass if the arrival itself shows the
    // slider.
    s.rig.slider->sceneObject().SetActive(false);
    s.rig.vehicle->TriggerArrivedAtSpot();
    EXPECT_TRUE(s.rig.slider->sceneObject().activeSelf()) << "the arrival activates the bar";
    tw.Step(30);
    EXPECT_NEAR(s.rig.slider->value(), 0.5F, 0.02F);
    // Frame 61 is just inside the second step, where the fill is close to zero again. Frame 121 is
    // about halfway through its two seconds, and frame 182 lies just past its end at 180.
    tw.Step(31);
    EXPECT_LT(s.rig.slider->value(), 0.05F) << "the second step starts from empty";
    tw.Step(60);
    EXPECT_NEAR(s.rig.slider->value(), 0.5F, 0.02F) << "half of the two seconds";
    tw.Step(61);
    EXPECT_EQ(s.rig.slider->value(), 1.0F);
}

TEST(ProgressBarVehicle, AFinishedStepHidesProgressAndShowsReady) {
    TestWorld tw;
    const Served s = Serve(tw, {{"departing", 1.0F}});
    s.rig.vehicle->TriggerArrivedAtSpot();
    tw.StepSeconds(0.9);
    EXPECT_EQ(Groups(s.rig), "progress shown, ready hidden, full hidden");
    tw.StepSeconds(0.1);
    // The step ends at one second, and only then do the groups start to change, so the frames of
    // their scaling come on top.
    tw.Step(kUiFrames);
    EXPECT_EQ(Groups(s.rig), "progress hidden, ready shown, full hidden");
}

TEST(ProgressBarVehicle, AFullVaultAtTheFinishShowsTheVaultFullGroupAndAsksNoDispatch) {
    TestWorld tw;
    const Served s = Serve(tw, {{"departing", 1.0F}}, WithAtc(true));
    // The vault is filled before the step ends, so the bar has to choose the vault-full group
    // directly. The vehicle still becomes ready; only the request for dispatch is left out.
    FillVault(s.rig);
    s.rig.vehicle->TriggerArrivedAtSpot();
    tw.StepSeconds(1.0);
    tw.Step(kUiFrames);
    EXPECT_EQ(Groups(s.rig), "progress hidden, ready hidden, full shown");
    EXPECT_EQ(Count(s, "clicked"), 0U) << "air-traffic control is not asked while the vault is full";
    EXPECT_TRUE(s.rig.vehicle->ready);
}

TEST(ProgressBarVehicle, TheVaultFillingUpWhileReadySwitchesToTheVaultFullGroup) {
    TestWorld tw;
    const Served s = Serve(tw, {{"departing", 0.5F}});
    s.rig.vehicle->TriggerArrivedAtSpot();
    tw.StepSeconds(0.5);
    tw.Step(kUiFrames);
    ASSERT_EQ(Groups(s.rig), "progress hidden, ready shown, full hidden");
    // No step ends from here on, so the switch can only come from the vault filling up.
    FillVault(s.rig);
    tw.Step(kUiFrames);
    EXPECT_EQ(Groups(s.rig), "progress hidden, ready hidden, full shown");
}

// The vault-full hold: a tap does nothing but the click; collecting the vault brings the ready group
// back, and the player's next tap dispatches.
TEST(ProgressBarVehicle, AReadyVehicleHoldsOnAFullVaultUntilItIsCollected) {
    TestWorld tw;
    const Served s = Serve(tw, {{"departing", 0.5F}});
    FillVault(s.rig);
    s.rig.vehicle->TriggerArrivedAtSpot();
    tw.StepSeconds(0.5);
    tw.Step(kUiFrames);
    s.rig.vehicle->OnClick();
    EXPECT_FALSE(s.rig.vehicle->dispatched);
    // The spot stays taken for as long as the vehicle is held, and is freed by the dispatch
    // further down.
    EXPECT_EQ(s.rig.spot->currentState, ReservationSpotState::Busy);
    EXPECT_EQ(Count(s, "clicked"), 1U);

    s.rig.vault->Collect();
    tw.Step(kUiFrames);
    EXPECT_EQ(Groups(s.rig), "progress hidden, ready shown, full hidden");
    EXPECT_FALSE(s.rig.vehicle->dispatched) << "locked air-traffic control leaves it to the player";

    s.rig.vehicle->OnClick();
    EXPECT_TRUE(s.rig.vehicle->dispatched);
    EXPECT_EQ(s.rig.vault->GetCurrentCount(), 1) << "paid into the emptied vault";
    EXPECT_EQ(s.rig.spot->currentState, ReservationSpotState::Available);
}

TEST(ProgressBarVehicle, AirTrafficControlDispatchesAReadyVehicleAsSoonAsItIsReady) {
    TestWorld tw;
    const Served s = Serve(tw, {{"departing", 0.5F}}, WithAtc(true));
    s.rig.vehicle->TriggerArrivedAtSpot();
    // No frames are added for the groups: after a finished step the request does not wait for the
    // ready group to appear, unlike after a collection.
    tw.StepSeconds(0.5);
    EXPECT_TRUE(s.rig.vehicle->dispatched);
    EXPECT_EQ(s.rig.vault->GetCurrentCount(), 1);
    EXPECT_EQ(s.journal->Names().back(), "leaving");
}

TEST(ProgressBarVehicle, AirTrafficControlDispatchesTheHeldVehicleOneTenthAfterTheVaultIsCollected) {
    TestWorld tw;
    const Served s = Serve(tw, {{"departing", 0.5F}}, WithAtc(true));
    FillVault(s.rig);
    s.rig.vehicle->TriggerArrivedAtSpot();
    tw.StepSeconds(1.0);
    ASSERT_FALSE(s.rig.vehicle->dispatched);

    s.rig.vault->Collect();
    EXPECT_FALSE(s.rig.vehicle->dispatched) << "not within the collection itself";
    // One tenth of a second is six frames, so five are still too early and seven are enough.
    tw.Step(5);
    EXPECT_FALSE(s.rig.vehicle->dispatched) << "waits for the ready group to be shown";
    tw.Step(2);
    EXPECT_TRUE(s.rig.vehicle->dispatched);
    EXPECT_EQ(s.rig.vault->GetCurrentCount(), 1) << "paid into the emptied vault";
    EXPECT_EQ(s.rig.spot->currentState, ReservationSpotState::Available);
}

TEST(ProgressBarVehicle, WithSeveralStepsReadyIsShownAndDispatchAskedAfterEachButOnlyTheMarkedOneLeaves) {
    TestWorld tw;
    const Served s = Serve(tw, {{"refuel", 0.5F}, {"clean", 0.5F}, {"departing", 0.5F}}, WithAtc(true, 3));
    s.rig.vehicle->TriggerArrivedAtSpot();
    tw.StepSeconds(0.5);
    // The steps end at 0.5, 1.0 and 1.5 s. This point, about 0.6 s in, lies after the first
    // request and inside the second step; one second later the third request has been made, and
    // the departing step has made the vehicle ready for it.
    tw.Step(kUiFrames);
    EXPECT_EQ(Groups(s.rig), "progress hidden, ready shown, full hidden") << "after the first step already";
    EXPECT_EQ(Count(s, "clicked"), 1U) << "asked, but not ready yet";
    EXPECT_FALSE(s.rig.vehicle->dispatched);
    EXPECT_GT(s.rig.slider->value(), 0.0F) << "the next step still fills the slider";

    tw.StepSeconds(1.0);
    EXPECT_EQ(Count(s, "clicked"), 3U);
    EXPECT_TRUE(s.rig.vehicle->dispatched);
    EXPECT_EQ(s.rig.vault->OnVaultCollected.ListenerCount(), 0U) << "gone with the departure";
}

TEST(ProgressBarVehicle, LaterStepsAddNoSecondVaultSubscription) {
    TestWorld tw;
    const Served s = Serve(tw, {{"refuel", 0.2F}, {"clean", 0.2F}, {"departing", 0.2F}});
    s.rig.vehicle->TriggerArrivedAtSpot();
    tw.StepSeconds(1.0);
    // The three steps are over after 0.6 s, and the vehicle is still waiting for a tap, so its
    // listeners are still in place. Subscribing at each step would count three here.
    EXPECT_EQ(s.rig.vault->OnVaultCollected.ListenerCount(), 1U);
    EXPECT_EQ(s.rig.vault->OnVaultFulled.ListenerCount(), 1U);
}

TEST(ProgressBarVehicle, LeavingHidesEveryGroupAndTheBarAndStopsListeningToTheVault) {
    TestWorld tw;
    // Room for three keeps the payment made on departure from filling the vault.
    const Served s = Serve(tw, {{"departing", 0.5F}}, WithAtc(false, 3));
    s.rig.vehicle->TriggerArrivedAtSpot();
    tw.StepSeconds(0.5);
    tw.Step(kUiFrames);
    s.rig.vehicle->OnClick();
    ASSERT_TRUE(s.rig.vehicle->dispatched);
    EXPECT_TRUE(s.rig.bar->sceneObject().activeSelf()) << "hidden only when its shrink completes";
    tw.Step(kUiFrames);
    EXPECT_EQ(Groups(s.rig), "progress hidden, ready hidden, full hidden");
    EXPECT_EQ(s.rig.bar->transform().localScale().x, 0.0F);
    EXPECT_FALSE(s.rig.bar->sceneObject().activeSelf());
    EXPECT_EQ(s.rig.vault->OnVaultCollected.ListenerCount(), 0U);
    EXPECT_EQ(s.rig.vault->OnVaultFulled.ListenerCount(), 0U);
    // The slider's own shrink takes 24 frames, longer than the scaling of the groups, so it needs
    // these extra frames to finish.
    tw.Step(30);
    EXPECT_FALSE(s.rig.slider->sceneObject().activeSelf()) << "the base bar hid its slider as well";
}

TEST(ProgressBarVehicle, ADisabledBarNoLongerFollowsItsVehicle) {
    TestWorld tw;
    const Served s = Serve(tw, {{"departing", 1.0F}});
    s.rig.bar->SetEnabled(false);
    s.rig.slider->sceneObject().SetActive(false);
    s.rig.vehicle->TriggerArrivedAtSpot();
    // Runs past the end of the one-second step, so a bar that still listened would have shown and
    // filled its slider and swapped its groups.
    tw.StepSeconds(1.5);
    EXPECT_FALSE(s.rig.slider->sceneObject().activeSelf());
    EXPECT_EQ(s.rig.slider->value(), 0.0F);
    EXPECT_EQ(Groups(s.rig), "progress shown, ready hidden, full hidden");
}

TEST(ProgressBarVehicle, StepsAreSubscribedOnlyAfterTheVehicleHadTimeToBeInitialized) {
    TestWorld tw;
    Rig rig = vehicletest::BuildRig(tw.world());
    ProcessGroup& group =
        vehicletest::AddGroup(tw.world(), "late", {&vehicletest::AddStep(tw.world(), "departing", 0.5F)});
    // Initialised by hand instead of through Serve, so the listeners can be counted before any
    // frame has run. The bar adds its own only in the following frames; subscribing earlier could
    // find a vehicle that has no processes yet.
    rig.vehicle->Initialize(*rig.spot, *rig.spawnPath, &group, *rig.station);
    EXPECT_EQ(rig.vehicle->processes[0].OnFinished.ListenerCount(), 1U) << "only the vehicle's own readiness";
    tw.Step(2);
    EXPECT_EQ(rig.vehicle->processes[0].OnFinished.ListenerCount(), 2U);
    EXPECT_EQ(rig.vehicle->processes[0].OnStarted.ListenerCount(), 1U);
}

// The value shown is an index into both icon lists. Kinds other than bay and lot, including an
// empty one, use icon 0.
struct IconCase {
    const char* reservationID;
    int shown;
};

TEST(ProgressBarVehicle, ShowsTheIconsOfItsSpotKindOneRealSecondAfterEnabling) {
    const IconCase cases[] = {{"apron", 0}, {"bay", 1}, {"lot", 2}, {"stand", 0}, {"", 0}};
    for (const IconCase& c : cases) {
        TestWorld tw;
        RigOptions options;
        options.withBar = true;
        Rig rig = vehicletest::BuildRig(tw.world(), options);
        // Enabling starts the one-second delay, so the kind and the icons are set while the object
        // is inactive, and the delay begins afresh when it is switched on.
        rig.vehicleObject->SetActive(false);
        rig.vehicle->reservationID = c.reservationID;
        std::vector<engine::SceneObject*> progress;
        std::vector<engine::SceneObject*> ready;
        for (int i = 0; i < 3; ++i) {
            progress.push_back(&tw->CreateObject("ProgressIcon" + std::to_string(i)));
            ready.push_back(&tw->CreateObject("ReadyIcon" + std::to_string(i)));
            progress.back()->SetActive(false);
            ready.back()->SetActive(false);
            rig.bar->progressIcons.emplace_back(progress.back());
            rig.bar->readyIcons.emplace_back(ready.back());
        }
        // Game time stands still, so icons that appear after 61 frames prove that the delay counts
        // real time. At 58 frames, about 0.97 s, they must still be hidden.
        tw->time().SetTimeScale(0.0F);
        rig.vehicleObject->SetActive(true);
        tw.Step(58);
        EXPECT_FALSE(progress[c.shown]->activeSelf()) << c.reservationID << ": not before one second";
        tw.Step(3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(progress[i]->activeSelf(), i == c.shown) << c.reservationID << " progress icon " << i;
            EXPECT_EQ(ready[i]->activeSelf(), i == c.shown) << c.reservationID << " ready icon " << i;
        }
    }
}

TEST(ProgressBarVehicle, MissingIconsShowNothingAndAShortListIsLogged) {
    engine::LogCapture log;
    TestWorld tw;
    vehicletest::BuildRig(tw.world());
    // Seventy frames pass the one-second delay, so the icon lookup has run when the log is read.
    tw.Step(70);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U) << "no icons configured: nothing to show";

    Rig rig = vehicletest::BuildRig(tw.world());
    rig.vehicleObject->SetActive(false);
    rig.vehicle->reservationID = "lot";
    engine::SceneObject& only = tw->CreateObject("ProgressIcon");
    only.SetActive(false);
    // The kind lot needs index 2, but the list holds a single icon. The bar must log the gap and
    // leave that icon hidden instead of falling back to it.
    rig.bar->progressIcons.emplace_back(&only);
    rig.vehicleObject->SetActive(true);
    tw.Step(70);
    EXPECT_FALSE(only.activeSelf());
    EXPECT_TRUE(log.Contains("has no icon 2 for spot kind 'lot'"));
}

} // namespace
