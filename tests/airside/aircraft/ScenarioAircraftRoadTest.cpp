#include "airside/aircraft/Aircraft.h"
#include "airside/aircraft/RunwayManager.h"
#include "airside/spawn/Spawner.h"
#include "airside/spots/ReservationSpotVehicle.h"
#include "airside/vehicles/AtcConrol.h"
#include "airside/vehicles/VehicleSO.h"
#include "economy/stations/Workstation.h"
#include "economy/vault/Vault.h"
#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "framework/data/SaveData.h"
#include "framework/events/EventManager.h"
#include "tests/airside/aircraft/AircraftRig.h"
#include "tests/support/TestWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using aircrafttest::Journal;
using testsupport::TestWorld;
using VelmoraGame::EventSystem::EventManager;

class CountProbe : public engine::Component {
public:
    int changes = 0;
    void Listen() {
        EventManager::StartListening("OnVehicleCountChanged", engine::Bind<&CountProbe::Heard>(*this));
    }
    void Heard() { ++changes; }
};

TestWorld MakeAirfield() {
    testsupport::TestWorldOptions options;
    options.contentDir = testsupport::FixturesDir() / "airside" / "aircraft";
    return TestWorld(options);
}

template <class T>
T& Find(TestWorld& tw, const std::string& path) {
    return *tw->Find(path)->GetComponent<T>();
}

// The authored airfield with its journal and count probe made before anything else happens.
class ScenarioAircraftRoad : public ::testing::Test {
protected:
    void SetUp() override {
        SaveData::UnlockVehicle("jet");
        ASSERT_TRUE(tw.LoadScene("AircraftRoad"));
        journal = tw->CreateObject("Journal").AddComponent<Journal>();
        probe = tw->CreateObject("Probe").AddComponent<CountProbe>();
        probe->Listen();
        tw.Step();
    }

    // The marshaller's request; the aircraft is watched from its spawn.
    Aircraft* Spawn() {
        Aircraft* spawned = Spawner::Instance()->SpawnAircraftApron();
        if (spawned) {
            journal->Watch(*spawned);
        }
        return spawned;
    }

    bool RunUntilReady(const Aircraft& aircraft) {
        return StepUntil(
            tw, [&] { return aircraft.currentAircraftState == AircraftState::Ready; }, 40.0);
    }

    // A player's tap on the aircraft's screen point, through the input and the camera's ray.
    void TapOn(const Aircraft& aircraft) {
        const glm::vec3 screen =
            engine::Camera::main(tw.world())->WorldToScreenPoint(aircraft.transform().position());
        tw->GetSystem<engine::InputSystem>()->Tap({screen.x, screen.y});
        tw.Step(2);
    }

    float ScaleOf(const std::string& path) { return tw->Find(path)->transform().localScale().x; }

    TestWorld tw = MakeAirfield();
    Journal* journal = nullptr;
    CountProbe* probe = nullptr;
};

// One aircraft's whole road: spawned for the free stand, landing triggers, the junction onto the
// stand's path, arrival with nobody waiting and no luggage service, the service steps, ready, a tap
// through the camera, push-back, the turn at the junction onto the departure path, take-off, its count
// into the collection, the shrink and its end.
TEST_F(ScenarioAircraftRoad, OneAircraftFromSpawnToItsEnd) {
    auto& stand = Find<ReservationSpotVehicle>(tw, "Apron/Stands/Stand1");
    auto& vault = Find<Vault>(tw, "Apron/Vault");
    const auto& station = Find<Workstation>(tw, "Apron");
    auto& taxi = Find<engine::SplinePath>(tw, "Roads/Taxi");
    auto& pushback = Find<engine::SplinePath>(tw, "Roads/Pushback");
    auto& departure = Find<engine::SplinePath>(tw, "Roads/Departure");
    ASSERT_EQ(stand.currentState, ReservationSpotState::Available);

    // 1. Spawned for the stand, shown a moment later with the unlocked model.
    Aircraft* spawned = Spawn();
    ASSERT_NE(spawned, nullptr);
    const engine::Ref<Aircraft> aircraft(spawned);
    EXPECT_EQ(spawned->sceneObject().name(), "Aircraft Stand1");
    EXPECT_EQ(stand.currentState, ReservationSpotState::Busy);
    EXPECT_EQ(stand.aircraft.Get(), spawned);
    EXPECT_FALSE(spawned->sceneObject().activeSelf());
    tw.Step();
    ASSERT_TRUE(spawned->sceneObject().activeSelf());
    ASSERT_NE(spawned->vehicleSO, nullptr);
    EXPECT_EQ(spawned->vehicleSO->key, "jet");
    EXPECT_NE(tw->Find("Aircraft Stand1/Gfx/JetBody"), nullptr);
    engine::SplineFollower& follower = *spawned->splineFollower;

    // 2. The landing triggers in path order, and the junction onto the stand's path.
    ASSERT_TRUE(StepUntil(
        tw, [&] { return journal->Count("gear close") == 1; }, 15.0));
    EXPECT_EQ(journal->Names(), (std::vector<std::string>{"gear open", "touchdown", "gear close"}));
    ASSERT_TRUE(StepUntil(
        tw, [&] { return follower.path() == &taxi; }, 20.0))
        << "switched at the exit";
    EXPECT_FLOAT_EQ(follower.speed(), 4.5F) << "slowed to three quarters after touchdown";

    // 3. At the stand: nobody waits and there is no luggage service, so the service starts at once.
    ASSERT_TRUE(StepUntil(
        tw, [&] { return spawned->currentAircraftState == AircraftState::Boarding; }, 10.0));
    EXPECT_TRUE(spawned->passengersDone);
    EXPECT_TRUE(spawned->luggageDone);
    EXPECT_EQ(journal->Count("arrived"), 2);
    EXPECT_EQ(journal->Count("started refuel"), 1);
    tw.StepSeconds(0.6);
    EXPECT_EQ(follower.speed(), 0.0F);

    // 4. Ready when "departing" ends; nothing paid yet; the bar shows its ready group.
    ASSERT_TRUE(RunUntilReady(*spawned));
    EXPECT_NEAR(journal->TimeOf("finished departing") - journal->TimeOf("started refuel"), 2.0, 0.05);
    EXPECT_TRUE(vault.currentMoneyList.empty());
    tw.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(ScaleOf("Aircraft Stand1/Bar/Ready"), 1.0F);

    // 5. A tap on the aircraft through the main camera pays the station and frees the stand.
    TapOn(*spawned);
    ASSERT_EQ(journal->Count("clicked"), 1) << "the ray cast reached the aircraft";
    EXPECT_EQ(spawned->currentAircraftState, AircraftState::Outgoing);
    ASSERT_EQ(vault.currentMoneyList.size(), 1U);
    EXPECT_FLOAT_EQ(vault.currentMoneyList.front(), station.currentProfit());
    EXPECT_EQ(stand.currentState, ReservationSpotState::Available);
    EXPECT_EQ(journal->Count("leaving"), 1);

    // 6. Push-back along the outgoing path, turned forward at the junction onto the departure path.
    EXPECT_EQ(follower.path(), &pushback);
    tw.StepSeconds(0.6);
    EXPECT_LT(follower.speed(), 0.0F) << "backing out";
    ASSERT_TRUE(StepUntil(
        tw, [&] { return follower.path() == &departure; }, 10.0));
    EXPECT_EQ(spawned->directionMultiplier, 1.0F);
    tw.StepSeconds(1.1);
    EXPECT_FLOAT_EQ(follower.speed(), 6.0F) << "forward at cruising speed";

    // 7. Take-off and the final trigger: counted into the collection.
    ASSERT_TRUE(StepUntil(
        tw, [&] { return journal->Count("final") == 1; }, 20.0));
    EXPECT_FLOAT_EQ(follower.speed(), 7.5F) << "full thrust on the take-off roll";
    EXPECT_EQ(SaveData::GetVehicleCount("jet"), 1);
    EXPECT_EQ(probe->changes, 1);
    int onRunway = 0;
    for (const auto& entry : RunwayManager::Instance()->aircrafts) {
        onRunway += entry.Get() == spawned ? 1 : 0;
    }
    EXPECT_EQ(onRunway, 1) << "listed at spawn and at departure, one entry dropped at the end";

    // 8. It shrinks for 1.5 s and is gone.
    tw.StepSeconds(0.75);
    ASSERT_TRUE(aircraft);
    const float halfway = spawned->transform().localScale().x;
    EXPECT_GT(halfway, 0.0F);
    EXPECT_LT(halfway, 1.0F);
    tw.StepSeconds(0.85);
    EXPECT_FALSE(aircraft) << "destroyed after the shrink";
    EXPECT_EQ(tw->Find("Aircraft Stand1"), nullptr);
}

// A ready aircraft whose station's vault is full stays at its stand whatever the player taps; once
// air-traffic control is unlocked, collecting the vault sends it off.
TEST_F(ScenarioAircraftRoad, AFullVaultHoldsTheAircraftUntilAirTrafficControlDispatchesItOnCollection) {
    auto& stand = Find<ReservationSpotVehicle>(tw, "Apron/Stands/Stand1");
    auto& vault = Find<Vault>(tw, "Apron/Vault");
    auto& atc = Find<AtcConrol>(tw, "Apron/Tower");
    const auto& station = Find<Workstation>(tw, "Apron");
    vault.Increase(1.0F);
    vault.Increase(1.0F);
    ASSERT_TRUE(vault.CheckIsMaxed());

    Aircraft* aircraft = Spawn();
    ASSERT_NE(aircraft, nullptr);
    ASSERT_TRUE(RunUntilReady(*aircraft));
    tw.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(ScaleOf("Aircraft Stand1/Bar/VaultFull"), 1.0F);
    EXPECT_FLOAT_EQ(ScaleOf("Aircraft Stand1/Bar/Ready"), 0.0F);

    TapOn(*aircraft);
    EXPECT_EQ(journal->Count("clicked"), 1);
    EXPECT_EQ(aircraft->currentAircraftState, AircraftState::Ready) << "held while the vault is full";
    EXPECT_EQ(vault.GetCurrentCount(), 2);
    EXPECT_EQ(stand.currentState, ReservationSpotState::Busy);

    atc.SetEnabled(true);
    vault.Collect();
    ASSERT_TRUE(StepUntil(
        tw, [&] { return aircraft->currentAircraftState == AircraftState::Outgoing; }, 1.0))
        << "dispatched by air-traffic control";
    EXPECT_EQ(journal->Count("clicked"), 2);
    EXPECT_EQ(vault.GetCurrentCount(), 1);
    EXPECT_FLOAT_EQ(vault.GetTotalMoneyValue(), station.currentProfit());
    EXPECT_EQ(stand.currentState, ReservationSpotState::Available);
}

} // namespace
