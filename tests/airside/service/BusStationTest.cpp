/*
 * Runs a bus stop in simulated time to check when buses appear, how long one waits at the curb,
 * how many passengers get off and when the bus is removed. BuildStop lays out the road, its
 * triggers and the station, and each test chooses the interval and passenger range that isolate
 * what it measures. The station creates its buses from a template, so the tests find them again by
 * name. The last test skips the road and calls the arrival handler itself.
 */
#include "airside/service/BusStation.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/SceneObject.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/spline/SplineTrigger.h"
#include "terminal/people/Passenger.h"
#include "terminal/people/PassengerSpawner.h"
#include "tests/support/TestWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using testsupport::StepUntil;
using testsupport::TestWorld;
using testsupport::TriggerCalling;

constexpr float kBusSpeed = 10.0F;

// A stop on a 100-unit road: buses reach the curb after 4 s and the end after 9 s; passengers appear at
// one of two points on the pavement.
struct Stop {
    BusStation* station = nullptr;
    PassengerSpawner* spawner = nullptr;
    std::vector<engine::SceneObject*> pavement;
};

// Both ranges are lower and upper bounds; equal bounds make the draw predictable. The station's
// object stays inactive until the path, template and points are set, so the station never runs
// half configured. The pointers returned belong to the world and must not outlive it.
Stop BuildStop(TestWorld& tw, glm::vec2 interval, glm::vec2 passengers) {
    Stop stop;
    tw->assets().AddTemplate(
        "CityBus",
        {{"name", "CityBus"}, {"components", {{{"type", "SplineFollower"}, {"speed", kBusSpeed}}}}});
    stop.spawner = PassengerSpawner::Instance();
    engine::SceneObject& passengerTemplate = tw->CreateObject("PassengerTemplate");
    passengerTemplate.SetActive(false);
    stop.spawner->passengerTemplate = *passengerTemplate.AddComponent<Passenger>();
    // Far above the four passengers a test drops at most, so this cap never decides a count.
    stop.spawner->maxPassengers = 50;

    engine::SceneObject& root = tw->CreateObject("BusStation");
    root.SetActive(false);
    stop.station = root.AddComponent<BusStation>();
    auto* road = tw->CreateObject("BusLane").AddComponent<engine::SplinePath>();
    road->SetPoints({{0, 0, 0}, {50, 0, 0}, {100, 0, 0}});
    road->AddTrigger(
        TriggerCalling(*stop.station, "OnBusArrived", 0.4, engine::SplineTriggerDirection::Forward));
    road->AddTrigger(
        TriggerCalling(*stop.station, "OnBusEnded", 0.9, engine::SplineTriggerDirection::Forward));
    // The curb trigger at 0.4 of 100 units lies at x = 40, so the points flank the stopped bus.
    for (const float x : {38.0F, 42.0F}) {
        engine::SceneObject& point = tw->CreateObject("Pavement" + std::to_string(stop.pavement.size()));
        point.transform().SetPosition({x, 0.0F, 3.0F});
        stop.pavement.push_back(&point);
        stop.station->passengerSpawnPoints.emplace_back(point);
    }
    engine::SceneObject& spawnPoint = tw->CreateObject("BusSpawn");
    spawnPoint.transform().SetPosition({0.0F, 0.0F, 0.0F});
    stop.station->busSpawnPoint = spawnPoint;
    stop.station->busTemplate = "CityBus";
    stop.station->spline = *road;
    stop.station->busSpawnInterval = interval;
    stop.station->busPassengerCount = passengers;
    root.SetActive(true);
    return stop;
}

// Matches on the name prefix, which leaves out followers that are not buses.
std::vector<engine::SplineFollower*> Buses(TestWorld& tw) {
    std::vector<engine::SplineFollower*> buses;
    for (engine::SplineFollower* follower : tw->FindObjectsOfType<engine::SplineFollower>(true)) {
        if (follower->sceneObject().name().starts_with("CityBus")) {
            buses.push_back(follower);
        }
    }
    return buses;
}

TEST(BusStation, SendsABusAlongItsPathOnEveryDrawOfItsTimer) {
    TestWorld tw;
    Stop stop = BuildStop(tw, {2.0F, 2.0F}, {0.0F, 0.0F});
    tw.Step();
    EXPECT_NEAR(stop.station->spawnTimer, 2.0F, 0.02F) << "drawn on the first frame";
    tw.StepSeconds(1.9);
    EXPECT_TRUE(Buses(tw).empty());
    tw.StepSeconds(0.2);
    std::vector<engine::SplineFollower*> buses = Buses(tw);
    ASSERT_EQ(buses.size(), 1U);
    EXPECT_EQ(buses.front()->path(), stop.station->spline.Get());
    // The first bus has covered only about 21 of its 100 units by now, so it is still there to be
    // counted beside the second.
    tw.StepSeconds(2.0);
    EXPECT_EQ(Buses(tw).size(), 2U) << "no limit on the number of buses";
}

TEST(BusStation, ABusStopsAtTheCurbForThreeSecondsWhilePassengersGetOffThenLeavesAndIsRemoved) {
    TestWorld tw;
    Stop stop = BuildStop(tw, {1.0F, 1.0F}, {4.0F, 4.0F});
    tw.StepSeconds(1.05);
    ASSERT_EQ(Buses(tw).size(), 1U);
    // Both values must change: the new interval affects only later draws, while the timer already
    // running would still release a second bus and spoil the single-bus checks.
    stop.station->busSpawnInterval = {1000.0F, 1000.0F};
    stop.station->spawnTimer = 1000.0F;
    engine::SplineFollower& bus = *Buses(tw).front();

    const bool stopped = StepUntil(
        tw, [&] { return !bus.enabled(); }, 6.0);
    ASSERT_TRUE(stopped) << "stopped at the curb";
    EXPECT_NEAR(bus.percent(), 0.4, 0.01);
    EXPECT_EQ(tw->counters().Get("busesArrived"), 1);
    const double stoppedAt = bus.percent();
    // Four passengers fit into 0.65 s only if the first gets off at once: 0, 0.2, 0.4 and 0.6 s.
    tw.StepSeconds(0.65);
    EXPECT_EQ(stop.spawner->passengers.size(), 4U) << "one passenger every 0.2 s";
    for (const auto& passenger : stop.spawner->passengers) {
        const glm::vec3 at = passenger->transform().position();
        EXPECT_TRUE(at == stop.pavement[0]->transform().position() ||
                    at == stop.pavement[1]->transform().position());
    }
    tw.StepSeconds(2.2);
    EXPECT_FALSE(bus.enabled()) << "still at the curb after 2.85 s";
    EXPECT_EQ(bus.percent(), stoppedAt);
    tw.StepSeconds(0.2);
    EXPECT_TRUE(bus.enabled()) << "on its way after 3 s";

    // The bus is destroyed before the test ends. This reference then reads as null, whereas the
    // plain one above would dangle.
    const engine::Ref<engine::SceneObject> leaving(bus.sceneObject());
    // From 0.4 to 0.9 is 50 units, 5 s at bus speed, well inside the limit.
    ASSERT_TRUE(StepUntil(
        tw, [&] { return leaving.Get()->transform().localScale().x < 1.0F; }, 8.0))
        << "shrinks at the end trigger";
    EXPECT_NEAR(bus.percent(), 0.9, 0.01);
    tw.StepSeconds(0.25);
    EXPECT_FALSE(leaving.Get()) << "gone 0.2 s after the end trigger";
    EXPECT_EQ(stop.spawner->passengers.size(), 4U) << "the bus earned nothing and dropped no more";
}

// The fractional ranges tell truncation from rounding: a draw of 3.7 must give 3 passengers, and
// one of 0.8 none.
TEST(BusStation, EachBusDropsTheTruncatedDrawOfItsPassengerRange) {
    struct Case {
        glm::vec2 range;
        std::size_t passengers;
    };
    for (const Case& c : {Case{{2.0F, 2.0F}, 2U}, Case{{0.0F, 0.99F}, 0U}, Case{{3.0F, 3.9F}, 3U}}) {
        SCOPED_TRACE(std::to_string(c.range.x) + ".." + std::to_string(c.range.y));
        TestWorld tw;
        // The long interval keeps the timer from sending a bus of its own, so the passengers come
        // from the one handed over below.
        Stop stop = BuildStop(tw, {1000.0F, 1000.0F}, c.range);
        tw.Step();
        engine::SceneObject& bus = tw->CreateObject("CityBus");
        bus.AddComponent<engine::SplineFollower>();
        stop.station->OnBusArrived(bus);
        tw.StepSeconds(1.0);
        EXPECT_EQ(stop.spawner->passengers.size(), c.passengers);
    }
}

} // namespace
