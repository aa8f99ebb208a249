#include "airside/aircraft/Aircraft.h"
#include "airside/service/AirportCar.h"
#include "airside/traffic/CarStation.h"
#include "app/airport/Autoplayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/GraphOwner.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/haptics/RecordingHapticBackend.h"
#include "engine/physics/BoxCollider.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "terminal/people/CheckinPoint.h"
#include "terminal/people/Customer.h"
#include "terminal/people/GetInBusCustomerController.h"
#include "terminal/people/Passenger.h"
#include "terminal/people/PassengerSpawner.h"
#include "tests/app/LevelTestSupport.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

using leveltest::At;
using leveltest::LevelWorld;
using leveltest::StepUntil;
using testsupport::TestWorld;

constexpr const char* kStation = "Curbside/CarStation";
const glm::vec3 kEntranceDoor{-9.0F, 0.0F, 34.22F};

float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

bool NearDropOff(const CarStation& station, const glm::vec3& at) {
    return std::any_of(station.passengerSpawnPoints.begin(), station.passengerSpawnPoints.end(),
                       [&](const engine::Ref<engine::SceneObject>& point) {
                           return FlatDistance(point->transform().position(), at) < 0.3F;
                       });
}

std::vector<engine::Ref<Passenger>> PassengersAt(const PassengerSpawner& spawner, const CarStation& station) {
    std::vector<engine::Ref<Passenger>> dropped;
    for (const auto& passenger : spawner.passengers) {
        if (passenger && NearDropOff(station, passenger->transform().position())) {
            dropped.push_back(passenger);
        }
    }
    return dropped;
}

Customer* TaxiTraveller(TestWorld& tw, const CarStation& station) {
    for (Customer* customer : tw->FindObjectsOfType<Customer>()) {
        if (customer->taxiStation.Get() == &station) {
            return customer;
        }
    }
    return nullptr;
}

// Closest distance between the centres of two curb cars in the lane, and between a curb car's body
// and an aircraft's, across the run so far.
struct RoadWatch {
    float closestCars = std::numeric_limits<float>::max();
    float closestAircraftGap = std::numeric_limits<float>::max();

    // A body's box seen from above: its centre, its two axes and its half sizes along them.
    struct Footprint {
        glm::vec2 centre;
        glm::vec2 axes[2];
        float half[2];
    };

    static Footprint FootprintOf(const engine::SceneObject& object) {
        const auto* box = object.GetComponent<engine::BoxCollider>();
        const engine::Transform& place = object.transform();
        const glm::vec3 centre = place.TransformPoint(box->center);
        const glm::vec3 right = place.TransformDirection({1, 0, 0});
        const glm::vec3 ahead = place.TransformDirection({0, 0, 1});
        return {{centre.x, centre.z},
                {glm::normalize(glm::vec2(right.x, right.z)), glm::normalize(glm::vec2(ahead.x, ahead.z))},
                {box->size.x * 0.5F, box->size.z * 0.5F}};
    }

    // How far apart two boxes are seen from above (separating axes); below zero, how deep they overlap.
    static float BoxGap(const engine::SceneObject& a, const engine::SceneObject& b) {
        const Footprint fa = FootprintOf(a);
        const Footprint fb = FootprintOf(b);
        const auto reach = [](const Footprint& f, const glm::vec2& axis) {
            return f.half[0] * std::abs(glm::dot(f.axes[0], axis)) +
                   f.half[1] * std::abs(glm::dot(f.axes[1], axis));
        };
        float gap = -std::numeric_limits<float>::max();
        for (const Footprint* f : {&fa, &fb}) {
            for (const glm::vec2& axis : f->axes) {
                const float apart =
                    std::abs(glm::dot(fb.centre - fa.centre, axis)) - reach(fa, axis) - reach(fb, axis);
                gap = std::max(gap, apart);
            }
        }
        return gap;
    }

    void Scan(TestWorld& tw) {
        const auto cars = tw->FindObjectsOfType<AirportCar>();
        for (std::size_t i = 0; i < cars.size(); ++i) {
            const glm::vec3 at = cars[i]->transform().position();
            for (std::size_t j = i + 1; j < cars.size(); ++j) {
                closestCars = std::min(closestCars, FlatDistance(at, cars[j]->transform().position()));
            }
            for (const Aircraft* aircraft : tw->FindObjectsOfType<Aircraft>()) {
                if (aircraft->sceneObject().activeInHierarchy()) {
                    closestAircraftGap =
                        std::min(closestAircraftGap, BoxGap(cars[i]->sceneObject(), aircraft->sceneObject()));
                }
            }
        }
    }
};

// The curb of the shipped level: a car stops at the curb and drops off passengers, who walk through
// the terminal's door to check in; a traveller off an aircraft at a stand walks to the waiting car
// and gets in; the car drives on to the end of the road and is removed.
TEST(ScenarioLevel1Curbside, ACarStopsDropsPassengersWhoCheckInTakesATaxiTravellerAndDrivesOn) {
    engine::LogCapture log;
    TestWorld tw = LevelWorld();
    ASSERT_TRUE(tw.LoadScene("Level1"));
    auto& station = At<CarStation>(tw, kStation);
    auto& spawner = At<PassengerSpawner>(tw, "TerminalInterior/Passengers");
    RoadWatch road;
    engine::Ref<Passenger> dropped;
    float droppedClosestToDoor = std::numeric_limits<float>::max();
    bool droppedCheckedIn = false;
    const auto until = [&](const std::function<bool()>& done, double seconds) {
        return StepUntil(
            tw,
            [&] {
                road.Scan(tw);
                if (dropped) {
                    droppedClosestToDoor = std::min(
                        droppedClosestToDoor, FlatDistance(dropped->transform().position(), kEntranceDoor));
                    droppedCheckedIn = droppedCheckedIn || dropped->fsmOwner->currentStateName() == "CheckIn";
                }
                return done();
            },
            seconds);
    };

    ASSERT_TRUE(until([&] { return station.currentCar && !station.currentCar->enabled(); }, 10.0))
        << "a car stopped at the curb";
    const engine::Ref<engine::SplineFollower> curbCar = station.currentCar;
    EXPECT_NEAR(curbCar->transform().position().x, -14.3F, 0.5F) << "beside the drop-off points";
    EXPECT_TRUE(station.readyForGettingPassenger);
    ASSERT_TRUE(until([&] { return !PassengersAt(spawner, station).empty(); }, 1.0)) << "dropped off";
    dropped = PassengersAt(spawner, station).front();

    // A stand's arrivals draw their kinds until one takes the waiting car.
    auto& arrivals = At<GetInBusCustomerController>(tw, "TerminalInterior/Arrivals");
    engine::SceneObject& stand = leveltest::Object(tw, "Apron/Stands/Stand1");
    engine::SceneObject& door = tw->CreateObject("StandDoor");
    door.transform().SetPosition(stand.transform().position() + glm::vec3(2.0F, 0.0F, 0.0F));
    for (int draw = 0; draw < 40 && !TaxiTraveller(tw, station); ++draw) {
        arrivals.SpawnRandom(door);
    }
    Customer* found = TaxiTraveller(tw, station);
    ASSERT_NE(found, nullptr) << "a traveller took the taxi";
    const engine::Ref<engine::SceneObject> traveller(found->sceneObject());
    EXPECT_EQ(station.getInPassenger.Get(), found);
    EXPECT_FALSE(station.readyForGettingPassenger);

    float travellerClosest = std::numeric_limits<float>::max();
    const bool gotIn = until(
        [&] {
            if (traveller && curbCar) {
                travellerClosest = std::min(travellerClosest, FlatDistance(traveller->transform().position(),
                                                                           curbCar->transform().position()));
            }
            return !station.currentCar;
        },
        30.0);
    ASSERT_TRUE(gotIn && curbCar)
        << "the traveller reached the car, which waited for it past its waiting time";
    EXPECT_LT(travellerClosest, 2.2F) << "it got in beside the car";
    tw.StepSeconds(0.2);
    EXPECT_FALSE(traveller) << "gone into the car";
    ASSERT_TRUE(until([&] { return curbCar->enabled() && curbCar->speed() > 9.0F; }, 1.0))
        << "driving on" << curbCar->enabled() << " " << curbCar->speed() << " " << curbCar->follow() << " x "
        << curbCar->transform().position().x;

    ASSERT_TRUE(until([&] { return !curbCar; }, 30.0)) << "removed at the end of the road";

    ASSERT_TRUE(until([&] { return droppedCheckedIn; }, 40.0))
        << "a dropped passenger walked into the terminal and checked in";
    EXPECT_LT(droppedClosestToDoor, 1.0F) << "through the terminal's entrance door";
    EXPECT_GE(tw->counters().Get("curbCars"), 2);
    EXPECT_GE(road.closestCars, 2.8F) << "the cars in the lane kept apart, nose to tail at the closest";
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0U);
}

// The subway entrance beside the curb brings passengers into the terminal on its timer.
TEST(ScenarioLevel1Curbside, TheSubwayBringsPassengersWhoWalkIntoTheTerminal) {
    engine::LogCapture log;
    TestWorld tw = LevelWorld();
    ASSERT_TRUE(tw.LoadScene("Level1"));
    auto& spawner = At<PassengerSpawner>(tw, "TerminalInterior/Passengers");
    const glm::vec3 exit = leveltest::Object(tw, "Curbside/Subway/Exit1").transform().position();
    engine::Ref<Passenger> arrived;
    ASSERT_TRUE(StepUntil(
        tw,
        [&] {
            for (const auto& passenger : spawner.passengers) {
                if (passenger && FlatDistance(passenger->transform().position(), exit) < 1.5F) {
                    arrived = passenger;
                }
            }
            return static_cast<bool>(arrived);
        },
        60.0))
        << "a passenger came up from the subway";
    EXPECT_GE(tw->counters().Get("subwayArrivals"), 1);
    float closestToDoor = std::numeric_limits<float>::max();
    ASSERT_TRUE(StepUntil(
        tw,
        [&] {
            if (arrived) {
                closestToDoor =
                    std::min(closestToDoor, FlatDistance(arrived->transform().position(), kEntranceDoor));
            }
            return arrived && arrived->fsmOwner->currentStateName() == "CheckIn";
        },
        60.0))
        << "it walked to a check-in desk";
    EXPECT_LT(closestToDoor, 1.0F) << "through the terminal's entrance door";
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0U);
}

// Three minutes of the level playing itself: curb cars come and go while aircraft push back, turn and
// taxi off beside the road. The cars keep nose to tail at the closest, and no car's body ever touches
// an aircraft's box, which is as wide as its wings: a car on the stretch holds the stands' pushbacks,
// and a car that meets a pushback or a departing aircraft ahead waits short of it.
TEST(ScenarioLevel1Curbside, RoadTrafficKeepsApartFromItselfAndFromTheAircraft) {
    engine::LogCapture log;
    TestWorld tw = LevelWorld();
    ASSERT_TRUE(tw.LoadScene("Level1"));
    Autoplayer::AddTo(tw.world());
    RoadWatch road;
    int departuresBesideTheRoad = 0;
    std::vector<engine::Ref<Aircraft>> counted;
    StepUntil(
        tw,
        [&] {
            road.Scan(tw);
            for (Aircraft* aircraft : tw->FindObjectsOfType<Aircraft>()) {
                const bool beside = aircraft->transform().position().z > 25.0F;
                const engine::Ref<Aircraft> ref(*aircraft);
                if (beside && std::find(counted.begin(), counted.end(), ref) == counted.end()) {
                    counted.push_back(ref);
                    ++departuresBesideTheRoad;
                }
            }
            return false;
        },
        180.0);
    EXPECT_GE(departuresBesideTheRoad, 3) << "aircraft did push back and taxi beside the road";
    EXPECT_GE(tw->counters().Get("curbCars"), 15);
    EXPECT_GE(road.closestCars, 2.8F);
    EXPECT_GT(road.closestAircraftGap, 0.0F) << "bodies' boxes, the aircraft's as wide as its wings";
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0U);
}

// The curb car's look-ahead on the shipped level: something tagged as traffic standing in its lane
// (an aircraft turning off its stand reaches that far) stops the car before it for as long as it stays,
// with no timed release, and the car drives on once the lane is clear.
TEST(ScenarioLevel1Curbside, ACurbCarWaitsBeforeTrafficInItsLaneForAsLongAsItStays) {
    TestWorld tw = LevelWorld();
    ASSERT_TRUE(tw.LoadScene("Level1"));
    auto& station = At<CarStation>(tw, kStation);
    engine::SceneObject& obstacle = tw->CreateObject("TurningAircraft");
    obstacle.SetTag("Car");
    obstacle.transform().SetPosition({0.0F, 0.0F, 27.0F});
    auto* body = obstacle.AddComponent<engine::BoxCollider>();
    body->size = {6.0F, 3.0F, 6.0F};
    body->center = {0.0F, 1.5F, 0.0F};

    ASSERT_TRUE(StepUntil(
        tw, [&] { return !station.spawnedCars.empty(); }, 5.0));
    const engine::Ref<engine::SplineFollower> car(
        *station.spawnedCars.front()->GetComponent<engine::SplineFollower>());
    tw.StepSeconds(25.0);
    ASSERT_TRUE(car);
    const float front = car->transform().position().x + 1.5F;
    EXPECT_LT(front, -3.0F) << "stopped before the obstacle's box";
    EXPECT_GT(front, -3.0F - 4.5F) << "within its look-ahead's reach of it";
    EXPECT_FALSE(car->follow() && car->enabled() && car->speed() != 0.0F) << "still waiting after 25 s";

    tw->Destroy(obstacle);
    ASSERT_TRUE(StepUntil(
        tw, [&] { return !car || car->transform().position().x > 5.0F; }, 5.0))
        << "it drove on once the lane was clear";
}

// A tap on a curb car sounds its horn, with the soft haptic.
TEST(ScenarioLevel1Curbside, ATapOnACurbCarSoundsItsHorn) {
    TestWorld tw = LevelWorld();
    ASSERT_TRUE(tw.LoadScene("Level1"));
    auto& station = At<CarStation>(tw, kStation);
    ASSERT_TRUE(StepUntil(
        tw, [&] { return station.currentCar && !station.currentCar->enabled(); }, 10.0));
    const auto& sounds = *tw->GetSystem<engine::AudioSystem>()->backendAs<engine::SilentAudioBackend>();
    const auto& haptics =
        *tw->GetSystem<engine::HapticsSystem>()->backendAs<engine::RecordingHapticBackend>();
    const std::size_t hapticsBefore = haptics.Count(engine::HapticPreset::SoftImpact);
    leveltest::Tap(tw, leveltest::ScreenPointOfBody(tw, station.currentCar->sceneObject()));
    EXPECT_EQ(sounds.PlayCount("car_click"), 1U);
    EXPECT_EQ(haptics.Count(engine::HapticPreset::SoftImpact), hapticsBefore + 1);
}

} // namespace
