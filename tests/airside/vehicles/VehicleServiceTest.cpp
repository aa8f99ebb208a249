/*
 * Checks vehicle behaviour piece by piece on rigs built in code: step order and timing, arrival,
 * payment, departure, junction choices and the choice of model. Service tests mostly start from
 * Serve, call TriggerArrivedAtSpot directly instead of waiting for a path trigger, step the world
 * and compare the journal. Model tests call BuildRig themselves, because the model is picked when
 * the vehicle is activated, so templates, assets and unlocks have to be ready first. SaveData and
 * EventManager are reached through static calls, so a test creates its world before it touches
 * them.
 */
#include "airside/traffic/JunctionHandler.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/haptics/RecordingHapticBackend.h"
#include "framework/data/SaveData.h"
#include "framework/events/EventManager.h"
#include "tests/airside/vehicles/VehicleRig.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

using testsupport::TestWorld;
using vehicletest::BuildRig;
using vehicletest::Rig;
using vehicletest::RigOptions;
using vehicletest::Serve;
using vehicletest::Served;
using VelmoraGame::EventSystem::EventManager;

// One and a half frames at 60 per second, 0.025 seconds. Steps end on frame boundaries, so a
// measured duration can miss the nominal one by a part of a frame.
constexpr double kFrameSlack = 1.5 / 60.0;

// The count keeps growing within a world, so callers compare it with a value taken beforehand.
std::size_t SoftImpacts(TestWorld& tw) {
    return tw->GetSystem<engine::HapticsSystem>()->backendAs<engine::RecordingHapticBackend>()->Count(
        engine::HapticPreset::SoftImpact);
}

TEST(VehicleService, InitializeTakesTheSpawnPathSpotStationAndItsOwnStepsInOrder) {
    TestWorld tw;
    const Served s = Serve(tw, {{"refuel", 1.0F}, {"clean", 2.0F}, {"departing", 0.5F}});
    const Vehicle& vehicle = *s.rig.vehicle;
    EXPECT_EQ(s.rig.follower->path(), s.rig.spawnPath);
    EXPECT_EQ(vehicle.targetSpot.Get(), s.rig.spot);
    EXPECT_EQ(vehicle.targetWorkstation.Get(), s.rig.station);
    // Asserted, not just expected, because the lines below index into the list.
    ASSERT_EQ(vehicle.processes.size(), 3U);
    EXPECT_EQ(vehicle.processes[0].id, "refuel");
    EXPECT_EQ(vehicle.processes[1].id, "clean");
    EXPECT_EQ(vehicle.processes[2].id, "departing");
    EXPECT_EQ(vehicle.processes[1].duration, 2.0F);
}

TEST(VehicleService, StepsRunOneAfterAnotherEachForItsDurationAfterTheArrival) {
    TestWorld tw;
    const Served s = Serve(tw, {{"refuel", 1.0F}, {"clean", 2.5F}, {"departing", 0.5F}});
    const double arrival = tw->time().time();
    s.rig.vehicle->TriggerArrivedAtSpot();
    // The steps add up to 1.0 + 2.5 + 0.5 = 4.0 seconds, so all of them end within this time.
    tw.StepSeconds(5.0);

    const std::vector<std::string> expected = {"arrived",           "started refuel", "finished refuel",
                                               "started clean",     "finished clean", "started departing",
                                               "finished departing"};
    EXPECT_EQ(s.journal->Names(), expected);
    const vehicletest::Journal& j = *s.journal;
    // No frame passes between the trigger and the first start, so the times agree almost exactly.
    // Durations below get the frame slack.
    EXPECT_NEAR(j.TimeOf("started refuel"), arrival, 1e-9) << "the first step starts at the arrival";
    EXPECT_NEAR(j.TimeOf("finished refuel") - j.TimeOf("started refuel"), 1.0, kFrameSlack);
    EXPECT_NEAR(j.TimeOf("finished clean") - j.TimeOf("started clean"), 2.5, kFrameSlack);
    EXPECT_NEAR(j.TimeOf("finished departing") - j.TimeOf("started departing"), 0.5, kFrameSlack);
    // Exact equality holds because the end of one step and the start of the next are noted in the
    // same frame.
    EXPECT_EQ(j.TimeOf("started clean"), j.TimeOf("finished refuel")) << "no gap between steps";
    EXPECT_TRUE(s.rig.vehicle->ready) << "the marked step made it ready";
}

TEST(VehicleService, StepDurationsAreGameSeconds) {
    TestWorld tw;
    const Served s = Serve(tw, {{"departing", 2.0F}});
    tw->time().SetTimeScale(2.0F);
    s.rig.vehicle->TriggerArrivedAtSpot();
    // At double time scale 58 frames make about 1.93 game seconds, just short of the step's 2.
    // Four more frames bring it to about 2.07.
    tw.Step(58);
    EXPECT_EQ(s.journal->TimeOf("finished departing"), -1.0);
    tw.Step(4);
    EXPECT_NE(s.journal->TimeOf("finished departing"), -1.0) << "two game seconds in about one real second";
}

TEST(VehicleService, ArrivalStopsTheVehicleWithAHalfSecondRamp) {
    TestWorld tw;
    const Served s = Serve(tw, {{"departing", 3.0F}});
    ASSERT_EQ(s.rig.follower->speed(), 4.0F);
    s.rig.vehicle->TriggerArrivedAtSpot();
    // Fifteen frames are 0.25 seconds, the middle of the ramp. Sixteen more make about 0.52, just
    // past its end.
    tw.Step(15);
    EXPECT_GT(s.rig.follower->speed(), 0.0F) << "no jump to a halt";
    EXPECT_LT(s.rig.follower->speed(), 4.0F);
    tw.Step(16);
    EXPECT_EQ(s.rig.follower->speed(), 0.0F);
    EXPECT_FALSE(s.rig.follower->follow());
}

TEST(VehicleService, AnEmptyGroupEndsAtOnceAndTheVehicleNeverBecomesReady) {
    TestWorld tw;
    const Served s = Serve(tw, {});
    s.rig.vehicle->TriggerArrivedAtSpot();
    tw.StepSeconds(10.0);
    // With no steps there is nothing to start or finish, and no "departing" step for Initialize to
    // hook readiness to, however long the world runs.
    EXPECT_EQ(s.journal->Names(), std::vector<std::string>{"arrived"});
    EXPECT_FALSE(s.rig.vehicle->ready);
}

TEST(VehicleService, WithoutTheMarkedStepTheVehicleNeverBecomesReady) {
    TestWorld tw;
    const Served s = Serve(tw, {{"refuel", 0.5F}, {"clean", 0.5F}});
    s.rig.vehicle->TriggerArrivedAtSpot();
    tw.StepSeconds(5.0);
    EXPECT_EQ(s.journal->Names().back(), "finished clean");
    EXPECT_FALSE(s.rig.vehicle->ready);
    // The vault has room here, so it is the missing readiness alone that refuses the tap.
    s.rig.vehicle->OnClick();
    EXPECT_FALSE(s.rig.vehicle->dispatched);
}

TEST(VehicleService, AMissingGroupOrStepIsLoggedAndLeavesNoSteps) {
    // Created ahead of the rig so that messages logged during Initialize are captured.
    engine::LogCapture log;
    TestWorld tw;
    Rig rig = BuildRig(tw.world());
    rig.vehicle->Initialize(*rig.spot, *rig.spawnPath, nullptr, *rig.station);
    EXPECT_TRUE(rig.vehicle->processes.empty());
    EXPECT_TRUE(log.Contains("got no process group"));

    ProcessGroup& broken = vehicletest::AddGroup(
        tw.world(), "broken", {nullptr, &vehicletest::AddStep(tw.world(), "departing", 1.0F)});
    // The null entry is logged and skipped while the step after it is kept. Calling SetProcessList
    // directly bypasses DispatchableVehicle::Initialize, so this "departing" step is not hooked to
    // readiness.
    rig.vehicle->SetProcessList(&broken);
    ASSERT_EQ(rig.vehicle->processes.size(), 1U);
    EXPECT_EQ(rig.vehicle->processes[0].id, "departing");
    EXPECT_TRUE(log.Contains("Process group 'broken' lists an empty step"));
}

TEST(VehicleService, PayingPutsTheStationsProfitIntoItsVaultAsOneDeposit) {
    TestWorld tw;
    // The options are positional: speed 4, vault capacity 3, no tower, a bar, no models. A
    // capacity above one keeps a single deposit from filling the vault.
    const Served s = Serve(tw, {{"departing", 1.0F}}, RigOptions{4.0F, 3, false, true, {}});
    const float profit = s.rig.station->currentProfit();
    ASSERT_GT(profit, 0.0F);
    // The qualified call runs the base version that pays; the override in DispatchableVehicle only
    // sets the ready flag.
    s.rig.vehicle->Vehicle::MakeVehicleReady();
    EXPECT_EQ(s.rig.vault->GetCurrentCount(), 1);
    EXPECT_FLOAT_EQ(s.rig.vault->GetTotalMoneyValue(), profit);
}

TEST(VehicleService, ATapCallsBackAndPlaysTheSoftImpactEveryTime) {
    TestWorld tw;
    const Served s = Serve(tw, {{"departing", 1.0F}});
    const std::size_t before = SoftImpacts(tw);
    // Calls the base tap directly, leaving out the dispatch rules, so the callback and the haptic
    // are tested by themselves.
    s.rig.vehicle->Vehicle::OnClick();
    s.rig.vehicle->Vehicle::OnClick();
    EXPECT_EQ(s.journal->Names(), (std::vector<std::string>{"clicked", "clicked"}));
    EXPECT_EQ(SoftImpacts(tw), before + 2);
}

TEST(VehicleService, LeavingTakesTheOutgoingPathAtTheSamePercentAndFreesTheSpotAtOnce) {
    TestWorld tw;
    const Served s = Serve(tw, {{"departing", 1.0F}});
    s.rig.vehicle->SetSplinePercent(0.9F);
    ASSERT_EQ(s.rig.spot->currentState, ReservationSpotState::Busy);
    // No frame is stepped after this call, so the checks below show that path, percent and stand
    // change within it.
    s.rig.vehicle->StartLeavingPeriod();
    EXPECT_EQ(s.journal->Names(), std::vector<std::string>{"leaving"});
    EXPECT_EQ(s.rig.follower->path(), s.rig.outgoingPath);
    // The percent was given as a float and is read back in higher precision, where 0.9 is not
    // exact, hence the small tolerance.
    EXPECT_NEAR(s.rig.follower->percent(), 0.9, 1e-6);
    EXPECT_EQ(s.rig.spot->currentState, ReservationSpotState::Available);
}

TEST(VehicleService, TheSpotsJunctionChoicesSteerTheVehicleInAndThenOut) {
    TestWorld tw;
    Rig rig = BuildRig(tw.world());
    auto* junctions = rig.vehicleObject->AddComponent<JunctionHandler>();
    // Attached before Initialize, which hands the stand's incoming choices to the handler.
    rig.vehicle->junctionHandler = junctions;
    JunctionTarget in;
    // The two paths serve here only to tell the targets apart, so it does not matter that the
    // incoming target names the outgoing path.
    in.splinePath = rig.outgoingPath;
    JunctionTarget out;
    out.splinePath = rig.spawnPath;
    out.ToggleDirection = true;
    rig.spot->incomingTargetPath = {in};
    rig.spot->outgoingTargetPath = {out, in};

    ProcessGroup& group = vehicletest::AddGroup(tw.world(), "g", {});
    rig.vehicle->Initialize(*rig.spot, *rig.spawnPath, &group, *rig.station);
    ASSERT_EQ(junctions->junctionTargets.size(), 1U);
    EXPECT_EQ(junctions->junctionTargets[0].splinePath, in.splinePath);
    EXPECT_FALSE(junctions->junctionTargets[0].ToggleDirection);

    rig.vehicle->StartLeavingPeriod();
    // Two targets, not three: the outgoing choices replace the incoming one instead of being added
    // to it.
    ASSERT_EQ(junctions->junctionTargets.size(), 2U);
    EXPECT_EQ(junctions->junctionTargets[0].splinePath, out.splinePath);
    EXPECT_TRUE(junctions->junctionTargets[0].ToggleDirection);
}

// The road of one vehicle through its callbacks: arrival, steps, a paid dispatch, departure, the end.
TEST(VehicleService, CallbacksOfOneServiceComeInOrder) {
    TestWorld tw;
    const Served s = Serve(tw, {{"refuel", 0.5F}, {"departing", 0.5F}}, RigOptions{4.0F, 3, false, true, {}});
    s.rig.vehicle->TriggerArrivedAtSpot();
    // At 0.7 seconds "refuel" (0.5) is over and "departing" runs until 1.0, so the tap comes too
    // early. Another 0.5 seconds reach 1.2, when the vehicle is ready.
    tw.StepSeconds(0.7);
    s.rig.vehicle->OnClick();
    EXPECT_FALSE(s.rig.vehicle->dispatched) << "not ready yet";
    tw.StepSeconds(0.5);
    s.rig.vehicle->OnClick();
    ASSERT_TRUE(s.rig.vehicle->dispatched);
    // Called directly, so the vehicle need not travel the outgoing path to reach its end.
    s.rig.vehicle->ApproachFinalDestination();

    const std::vector<std::string> expected = {"arrived",           "started refuel", "finished refuel",
                                               "started departing", "clicked",        "finished departing",
                                               "clicked",           "leaving",        "final"};
    EXPECT_EQ(s.journal->Names(), expected);
    // The early tap returned before the payment, so only the accepted one made a deposit.
    EXPECT_EQ(s.rig.vault->GetCurrentCount(), 1) << "paid once, on the dispatch";
    EXPECT_EQ(s.rig.spot->currentState, ReservationSpotState::Available);
}

// Records how often the collection count changed.
class CountProbe : public engine::Component {
public:
    int raised = 0;
    void OnRaised() { ++raised; }
};

void AddModelTemplate(TestWorld& tw, const std::string& name) {
    // The template holds nothing but a name, which is enough to recognise the shown model under
    // gfx.
    tw->assets().AddTemplate(name, nlohmann::json{{"name", name}});
}

TEST(VehicleModel, OnlyUnlockedModelsAreChosenAndTheChosenOneIsShownUnderGfx) {
    std::set<std::string> chosen;
    // The seeds are fixed, so the outcome is repeatable. One world yields one choice, and twelve
    // of them give both unlocked models the chance to turn up.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        testsupport::TestWorldOptions options;
        options.seed = seed;
        TestWorld tw(options);
        AddModelTemplate(tw, "ModelA");
        AddModelTemplate(tw, "ModelB");
        AddModelTemplate(tw, "ModelC");
        VehicleSO& a = vehicletest::AddModel(tw.world(), "A", "ModelA");
        VehicleSO& b = vehicletest::AddModel(tw.world(), "B", "ModelB");
        VehicleSO& c = vehicletest::AddModel(tw.world(), "C", "ModelC");
        // The unlocks come before BuildRig, which activates the vehicle and thereby makes the
        // choice. "A" is left locked on purpose to show that it is passed over.
        SaveData::UnlockVehicle("B");
        SaveData::UnlockVehicle("C");
        const Rig rig = BuildRig(tw.world(), RigOptions{4.0F, 1, false, false, {&a, &b, &c}});
        ASSERT_NE(rig.vehicle->vehicleSO, nullptr);
        chosen.insert(rig.vehicle->vehicleSO->key);
        const auto& shown = rig.gfx->transform().children();
        // Exactly one child means that the chosen model alone is put under gfx.
        ASSERT_EQ(shown.size(), 1U);
        EXPECT_EQ(shown[0]->Owner().name(), "Model" + rig.vehicle->vehicleSO->key);
        EXPECT_EQ(shown[0]->position(), rig.gfx->transform().position());
    }
    EXPECT_EQ(chosen, (std::set<std::string>{"B", "C"})) << "uniform among the unlocked ones, never A";
}

TEST(VehicleModel, CarsChooseAmongAllModelsLockedOrNot) {
    TestWorld tw;
    AddModelTemplate(tw, "Sedan");
    VehicleSO& sedan = vehicletest::AddModel(tw.world(), "Sedan", "Sedan");
    // Built without models, so the first activation has nothing to choose. The car flag and the
    // list are then set while the object is inactive, and activating it again repeats the choice
    // with them.
    Rig rig = BuildRig(tw.world(), RigOptions{4.0F, 1, false, false, {}});
    rig.vehicleObject->SetActive(false);
    rig.vehicle->isCar = true;
    rig.vehicle->vehicleSOs = {&sedan};
    rig.vehicleObject->SetActive(true);
    // Sedan was never unlocked, so a vehicle that is not a car would have ended up with no model
    // here.
    EXPECT_EQ(rig.vehicle->vehicleSO, &sedan);
}

TEST(VehicleModel, ReachingTheEndCountsTheModelAndRaisesTheCountEvent) {
    TestWorld tw;
    AddModelTemplate(tw, "ModelB");
    VehicleSO& b = vehicletest::AddModel(tw.world(), "B", "ModelB");
    SaveData::UnlockVehicle("B");
    // Starting at 41 shows that the count is increased, not merely set: the expected result is 42.
    SaveData::SetVehicleCount("B", 41);
    auto* probe = tw->CreateObject("Probe").AddComponent<CountProbe>();
    EventManager::StartListening("OnVehicleCountChanged", engine::Bind<&CountProbe::OnRaised>(*probe));
    const Rig rig = BuildRig(tw.world(), RigOptions{4.0F, 1, false, false, {&b}});
    // No Initialize came before this, so counting the model depends on neither stand nor steps.
    rig.vehicle->ApproachFinalDestination();
    EXPECT_EQ(SaveData::GetVehicleCount("B"), 42);
    EXPECT_EQ(probe->raised, 1);
}

TEST(VehicleModel, WithNoUnlockedModelNothingIsShownOrCountedButTheVehicleIsServed) {
    TestWorld tw;
    AddModelTemplate(tw, "ModelA");
    VehicleSO& a = vehicletest::AddModel(tw.world(), "A", "ModelA");
    auto* probe = tw->CreateObject("Probe").AddComponent<CountProbe>();
    EventManager::StartListening("OnVehicleCountChanged", engine::Bind<&CountProbe::OnRaised>(*probe));
    Rig rig = BuildRig(tw.world(), RigOptions{4.0F, 1, false, false, {&a}});
    // The only model is locked, so the choice ends in null, and the rest of the test runs with no
    // model.
    EXPECT_EQ(rig.vehicle->vehicleSO, nullptr);
    EXPECT_TRUE(rig.gfx->transform().children().empty());

    ProcessGroup& group =
        vehicletest::AddGroup(tw.world(), "g", {&vehicletest::AddStep(tw.world(), "departing", 0.5F)});
    rig.vehicle->Initialize(*rig.spot, *rig.spawnPath, &group, *rig.station);
    rig.vehicle->TriggerArrivedAtSpot();
    // One second outlasts the 0.5 second step, so readiness is reached without a model.
    tw.StepSeconds(1.0);
    EXPECT_TRUE(rig.vehicle->ready);
    // With no model there is no key to count under, so neither the saved count nor the event may
    // change.
    rig.vehicle->ApproachFinalDestination();
    EXPECT_EQ(SaveData::GetVehicleCount("A"), 0);
    EXPECT_EQ(probe->raised, 0);
}

} // namespace
