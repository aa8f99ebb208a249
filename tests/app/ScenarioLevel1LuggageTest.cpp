/*
 * Plays the shipped level in simulated time to check the luggage service on the apron and the bus
 * traffic. The luggage tests load the level, open the stands, and buy the service where it is
 * wanted; the longer one then lets the autoplayer run while departures are counted. The bus tests
 * follow a single vehicle instead, one to the curb and one to the bay. Each log capture is created
 * before the world it watches, so messages from loading count too.
 */
#include "airside/aircraft/Aircraft.h"
#include "airside/service/Bus.h"
#include "airside/service/BusStation.h"
#include "airside/service/LuggageCar.h"
#include "airside/service/LuggageControl.h"
#include "airside/spawn/Spawner.h"
#include "airside/spots/ReservationSpotHandler.h"
#include "airside/spots/ReservationSpotVehicle.h"
#include "airside/vehicles/VehicleSO.h"
#include "app/airport/Autoplayer.h"
#include "economy/stars/SideUpgradeSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "framework/data/SaveData.h"
#include "terminal/people/Passenger.h"
#include "terminal/people/PassengerSpawner.h"
#include "tests/app/LevelTestSupport.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using leveltest::At;
using leveltest::LevelWorld;
using leveltest::Object;
using leveltest::StepUntil;
using testsupport::TestWorld;

constexpr const char* kLuggageUpgrade = "Luggage Service";

// Needs a loaded level, since it searches the list held by the current SideUpgradeSystem. The
// reference points into that list and is good only while the list stays in place. A missing
// upgrade throws after recording the failure, because there is no element to refer to.
SideUpgrade& LuggageUpgrade() {
    std::vector<SideUpgrade>& upgrades = SideUpgradeSystem::Instance()->sideUpgrades;
    const auto found = std::find_if(upgrades.begin(), upgrades.end(), [](const SideUpgrade& upgrade) {
        return upgrade.upgradeName == kLuggageUpgrade;
    });
    if (found == upgrades.end()) {
        ADD_FAILURE() << "Level1 offers no " << kLuggageUpgrade;
        throw std::runtime_error(kLuggageUpgrade);
    }
    return *found;
}

void BuyLuggageService(TestWorld& tw) {
    SideUpgrade& upgrade = LuggageUpgrade();
    // Adds the price to the present balance, so the purchase is covered whatever the save holds:
    // 20 in hand and a price of 500 gives 520.
    SaveData::SetMoney(SaveData::Money() + upgrade.upgradePrice);
    // A failed assertion returns from this helper only; the calling test carries on.
    ASSERT_TRUE(SideUpgradeSystem::Instance()->PurchaseUpgrade(upgrade));
    tw.StepSeconds(1.0);
}

// The stands all open and every model flying, played by the autoplayer: it asks for aircraft, sends
// each off as soon as it is ready and collects the vaults. The apron aircraft that left, and whether
// with their bags.
struct ApronRun {
    int departures = 0;
    // Filled for every counted departure, loaded or not, so it proves loading only together with
    // leftWithoutBags being false.
    std::set<std::string> standsLeftLoaded;
    bool leftWithoutBags = false;
};

// Polls all aircraft after each step and counts one the first time it is seen outgoing from the
// apron. The window is measured on the world's clock from the moment of the call, so time already
// spent on buying does not shorten it.
ApronRun RunTheApron(TestWorld& tw, double seconds) {
    ApronRun run;
    Autoplayer::AddTo(tw.world());
    std::set<const Aircraft*> seenLeaving;
    const double end = tw->time().time() + seconds;
    while (tw->time().time() < end) {
        tw.Step();
        for (const Aircraft* aircraft : tw->FindObjectsOfType<Aircraft>()) {
            // The insert must stay last: it runs only for outgoing apron aircraft. Placed first,
            // it would mark an aircraft while it was still arriving, and its departure would then
            // be skipped as already seen.
            if (aircraft->currentAircraftState != AircraftState::Outgoing ||
                aircraft->reservationID != "apron" || !seenLeaving.insert(aircraft).second) {
                continue;
            }
            ++run.departures;
            run.leftWithoutBags = run.leftWithoutBags || !aircraft->luggageDone;
            run.standsLeftLoaded.insert(aircraft->targetSpot->sceneObject().name());
        }
    }
    return run;
}

void OpenEveryStand(TestWorld& tw) {
    ASSERT_TRUE(tw.LoadScene("Level1"));
    SaveData::UnlockVehicle("regional");
    SaveData::UnlockVehicle("airliner");
    At<ReservationSpotHandler>(tw, "Apron/Stands").UnlockSpotMax();
}

TEST(ScenarioLevel1Luggage, TheServiceIsLockedUntilBoughtAndTheStandsShareItsCar) {
    engine::LogCapture log;
    TestWorld tw = LevelWorld();
    OpenEveryStand(tw);
    LuggageControl& control = At<LuggageControl>(tw, "LuggageService/Service");
    EXPECT_TRUE(control.isLock);
    EXPECT_FALSE(Object(tw, "LuggageService/Service").activeSelf());
    for (const char* stand : {"Apron/Stands/Stand1", "Apron/Stands/Stand2", "Apron/Stands/Stand3"}) {
        const ReservationSpotVehicle& spot = At<ReservationSpotVehicle>(tw, stand);
        // Compares addresses, not contents: one shared control is what makes the stands share one
        // car.
        EXPECT_EQ(spot.luggageControl.Get(), &control) << stand;
        ASSERT_TRUE(spot.luggageSpline.Get()) << stand;
    }
    BuyLuggageService(tw);
    EXPECT_FALSE(control.isLock) << "buying it enables the service";
    EXPECT_TRUE(control.luggageCar->isAvailable);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0U);
}

// With the service bought, every stand's aircraft waits for its bags and then leaves, and the car
// keeps up: the apron sends off nearly as many aircraft as without the service.
TEST(ScenarioLevel1Luggage, EveryStandsAircraftIsLoadedAndLeavesAndTheApronKeepsItsPace) {
    constexpr double kWindow = 240.0;
    int withoutLuggage = 0;
    {
        // The scope ends the baseline world before the second one is built, as both reach their
        // systems through the same static Instance().
        TestWorld tw = LevelWorld();
        OpenEveryStand(tw);
        for (const char* stand : {"Apron/Stands/Stand1", "Apron/Stands/Stand2", "Apron/Stands/Stand3"}) {
            // Emptying the reference gives the baseline stands without a luggage service; the zero
            // load count below confirms it.
            At<ReservationSpotVehicle>(tw, stand).luggageControl = {};
        }
        const ApronRun run = RunTheApron(tw, kWindow);
        withoutLuggage = run.departures;
        EXPECT_EQ(tw->counters().Get("luggageLoads"), 0);
    }
    engine::LogCapture log;
    TestWorld tw = LevelWorld();
    OpenEveryStand(tw);
    BuyLuggageService(tw);
    const ApronRun run = RunTheApron(tw, kWindow);
    EXPECT_EQ(run.standsLeftLoaded, (std::set<std::string>{"Stand1", "Stand2", "Stand3"}));
    EXPECT_FALSE(run.leftWithoutBags);
    // Not an equality, because an aircraft may be loaded but still on its stand when the window
    // closes.
    EXPECT_GE(tw->counters().Get("luggageLoads"), run.departures) << "every departure was loaded first";
    // Asks for at least 80 percent of the baseline without leaving integers: against 20
    // departures, 16 pass (80 >= 80) and 15 fail (75 < 80).
    EXPECT_GE(run.departures * 5, withoutLuggage * 4)
        << run.departures << " departures with luggage against " << withoutLuggage << " without";
    // Keeps the comparison above meaningful, since a baseline of zero would let any result pass.
    EXPECT_GE(withoutLuggage, 10);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
}

// A bus on the curbside road's outer lane stops at the curb, its passengers walk into the terminal,
// and it drives on to the end of the road, where it is removed.
TEST(ScenarioLevel1Buses, ABusDropsPassengersAtTheCurbWhoWalkIntoTheTerminal) {
    engine::LogCapture log;
    TestWorld tw = LevelWorld();
    ASSERT_TRUE(tw.LoadScene("Level1"));
    tw.Step();
    BusStation& station = At<BusStation>(tw, "BusStation");
    station.spawnTimer = 0.5F;
    ASSERT_TRUE(StepUntil(
        tw, [&] { return tw->counters().Get("busesArrived") == 1; }, 5.0));
    // The bus is recognised by the path it follows, the station's own spline.
    engine::SplineFollower* bus = nullptr;
    for (engine::SplineFollower* follower : tw->FindObjectsOfType<engine::SplineFollower>(true)) {
        bus = follower->path() == station.spline.Get() ? follower : bus;
    }
    ASSERT_TRUE(bus);
    const glm::vec3 curb = bus->transform().position();
    EXPECT_NEAR(curb.z, 27.9F, 0.05F) << "on the outer lane";
    EXPECT_GT(curb.x, 13.5F) << "where no aircraft passes";

    tw.StepSeconds(1.0);
    std::vector<engine::Ref<Passenger>> dropped;
    for (const auto& passenger : At<PassengerSpawner>(tw, "TerminalInterior/Passengers").passengers) {
        if (passenger && passenger->transform().position().x > 15.0F) {
            dropped.push_back(passenger);
        }
    }
    ASSERT_GE(dropped.size(), 1U) << "the bus brought passengers";
    EXPECT_FALSE(bus->enabled()) << "still at the curb";
    // Taken while the bus still exists, because the raw pointer must not be used once the object
    // is removed; this reference then reads as null.
    const engine::Ref<engine::SceneObject> leaving(bus->sceneObject());
    // Together with the second stepped above this makes 3.1 s, just past the stop.
    tw.StepSeconds(2.1);
    ASSERT_TRUE(leaving.Get());
    EXPECT_TRUE(bus->enabled()) << "on its way after 3 s";
    EXPECT_TRUE(StepUntil(
        tw, [&] { return !leaving.Get(); }, 10.0))
        << "removed at the end of the road";

    const engine::Ref<Passenger> first = dropped.front();
    // A passenger removed on the way keeps this false, so the wait runs out and fails instead of
    // reading a dead object.
    EXPECT_TRUE(StepUntil(
        tw, [&] { return first && first->transform().position().z > 35.0F; }, 30.0))
        << "walked in through the entrance";
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0U);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
}

// The hangar's minibus is a bus-type model: it rocks from side to side on its way to the bay, holding
// still while it stands, and comes to rest when it arrives.
TEST(ScenarioLevel1Buses, AMinibusSentToTheBayRocksOnItsWayAndComesToRestThere) {
    engine::LogCapture log;
    TestWorld tw = LevelWorld();
    ASSERT_TRUE(tw.LoadScene("Level1"));
    tw.Step();
    Aircraft* aircraft = At<Spawner>(tw, "Spawner").SpawnAircraftBay();
    ASSERT_TRUE(aircraft);
    ASSERT_TRUE(aircraft->vehicleSO);
    ASSERT_EQ(aircraft->vehicleSO->key, "minibuswatergreen");
    Bus* body = aircraft->bus.Get();
    ASSERT_TRUE(body) << "the model is there when the aircraft is initialized";
    EXPECT_TRUE(body->isShaking);
    float largestRoll = 0.0F;
    // The condition also samples the roll, before testing the state, so every step up to arrival
    // counts. Rolls of 4 and -9 degrees give a largest of 9.
    ASSERT_TRUE(StepUntil(
        tw,
        [&] {
            largestRoll =
                std::max(largestRoll, std::abs(glm::degrees(glm::roll(body->transform().localRotation()))));
            return aircraft->currentAircraftState == AircraftState::Maintenance;
        },
        40.0));
    EXPECT_GT(largestRoll, 8.0F) << "rocked on the way";
    EXPECT_FALSE(body->isShaking);
    // The rocking flag is already off on arrival, but the body gets a moment to settle level
    // before its roll is measured.
    tw.StepSeconds(0.3);
    EXPECT_NEAR(glm::degrees(glm::roll(body->transform().localRotation())), 0.0F, 0.01F)
        << "at rest in the bay";
    EXPECT_FALSE(body->tires.empty());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
}

} // namespace
