/*
 * Calls PlaneManager's trigger receivers directly and checks what each does to an aircraft, its
 * follower or a car. Each test makes its TestWorld before it asks for PlaneManager::Instance(),
 * and Prepare then sets up an aircraft with a journal of the operations it ran. Results are read
 * from that journal, from the vehicle's state, or from the follower, whose follow flag and speed
 * are separate values. The last test leaves the manager out and calls the aircraft's own switch
 * for its look-ahead volume.
 */
#include "airside/aircraft/PlaneManager.h"
#include "airside/traffic/Car.h"
#include "airside/traffic/CarRaySystem.h"
#include "engine/core/SceneObject.h"
#include "tests/airside/aircraft/AircraftRig.h"
#include "tests/support/TestWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using aircrafttest::Arrived;
using aircrafttest::Prepare;
using testsupport::TestWorld;

using Receiver = void (PlaneManager::*)(PlaneManager::SplineUser);

// One row of the trigger table: the receiver to call and the single journal entry it must leave.
// The operation text only labels a failure.
struct Notice {
    const char* operation;
    Receiver receiver;
    const char* heard;
};

TEST(PlaneManager, TriggersRunTheirOperationOnTheAircraftThatPassed) {
    const Notice notices[] = {
        {"OnLanded", &PlaneManager::OnLanded, "touchdown"},
        {"OnLandingGearOpen", &PlaneManager::OnLandingGearOpen, "gear open"},
        {"OnLandingGearClose", &PlaneManager::OnLandingGearClose, "gear close"},
        {"OnApproachFinalDestinationAircraft", &PlaneManager::OnApproachFinalDestinationAircraft, "final"},
        {"OnArrivedAtBay", &PlaneManager::OnArrivedAtBay, "arrived"},
    };
    for (const Notice& notice : notices) {
        SCOPED_TRACE(notice.operation);
        // A new world for each row gives an empty journal, so the exact one-entry comparison below
        // also catches a receiver that runs a second operation.
        TestWorld tw;
        Arrived run = Prepare(tw, {{"departing", 1.0F}});
        PlaneManager& manager = *PlaneManager::Instance();
        (manager.*notice.receiver)(*run.plane.object);
        EXPECT_EQ(run.journal->Names(), std::vector<std::string>{notice.heard});
    }
}

TEST(PlaneManager, TheApronTriggerStartsBoarding) {
    TestWorld tw;
    Arrived run = Prepare(tw, {{"departing", 1.0F}});
    PlaneManager::Instance()->OnArrivedAtApron(*run.plane.object);
    EXPECT_EQ(run.plane.aircraft->currentAircraftState, AircraftState::Boarding);
}

TEST(PlaneManager, WaitStopsTheFollowerAtOnce) {
    TestWorld tw;
    Arrived run = Prepare(tw, {{"departing", 1.0F}});
    run.plane.follower->SetFollow(true);
    PlaneManager::Instance()->OnWait(*run.plane.object);
    EXPECT_FALSE(run.plane.follower->follow());
    EXPECT_EQ(run.plane.follower->speed(), 6.0F) << "no ramp: the speed value stays";
}

// Cruising speed is 6 here, so half thrust ends at 0.75 * 6 = 4.5 and full thrust at 1.25 * 6 =
// 7.5. The ramp keeps the direction of travel: from -6 full thrust goes to -7.5, not to 7.5.
struct Ramp {
    const char* name;
    Receiver receiver;
    float startSpeed;
    float endSpeed;
};

TEST(PlaneManager, AccelerationsRampToAShareOfCruisingSpeedInTwoSeconds) {
    const Ramp ramps[] = {
        {"half", &PlaneManager::OnAccelerateHalf, 6.0F, 4.5F},
        {"max", &PlaneManager::OnAccelerateMax, 6.0F, 7.5F},
        {"max backwards", &PlaneManager::OnAccelerateMax, -6.0F, -7.5F},
    };
    for (const Ramp& ramp : ramps) {
        SCOPED_TRACE(ramp.name);
        TestWorld tw;
        Arrived run = Prepare(tw, {{"departing", 1.0F}});
        run.plane.follower->SetSpeed(ramp.startSpeed);
        (PlaneManager::Instance()->*ramp.receiver)(*run.plane.object);
        // Halfway through the two seconds the speed must have left its start without reaching its
        // end, which rules out both a jump and a receiver that does nothing.
        tw.StepSeconds(1.0);
        EXPECT_GT(std::abs(run.plane.follower->speed() - ramp.startSpeed), 0.1F) << "under way";
        EXPECT_GT(std::abs(run.plane.follower->speed() - ramp.endSpeed), 0.1F) << "not there yet";
        // The total is now 2.05 s, a little past the end of the ramp, so frame rounding can't
        // leave it one step short.
        tw.StepSeconds(1.05);
        EXPECT_FLOAT_EQ(run.plane.follower->speed(), ramp.endSpeed);
    }
}

TEST(PlaneManager, ObjectsWithoutTheExpectedVehicleAreIgnored) {
    TestWorld tw;
    engine::SceneObject& crate = tw->CreateObject("Crate");
    PlaneManager& manager = *PlaneManager::Instance();
    manager.OnArrivedAtApron(crate);
    manager.OnArrivedAtLot(crate);
    manager.OnAccelerateMax(crate);
    // A default-made user refers to no object at all, a different case from the crate, which
    // exists but has neither an aircraft nor a car.
    manager.OnLanded(PlaneManager::SplineUser{});
    Arrived run = Prepare(tw, {{"departing", 1.0F}});
    manager.OnArrivedAtLot(*run.plane.object);
    EXPECT_TRUE(run.journal->entries.empty()) << "an aircraft is not a car";
}

TEST(PlaneManager, TheLotTriggerParksACarWithoutARamp) {
    TestWorld tw;
    engine::SceneObject& object = tw->CreateObject("Car");
    auto* follower = object.AddComponent<engine::SplineFollower>();
    follower->SetSpeed(5.0F);
    follower->SetFollow(true);
    auto* car = object.AddComponent<Car>();
    // The car is put together by hand, so its link to the follower has to be set before the
    // trigger is called.
    car->splineFollower = follower;
    int arrivals = 0;
    car->OnArrivedAtSpot.Add(engine::Listener<>::Function([&arrivals] { ++arrivals; }));
    PlaneManager::Instance()->OnArrivedAtLot(object);
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(follower->follow());
    EXPECT_EQ(follower->speed(), 5.0F);
    EXPECT_EQ(car->currentCarState, CarState::Renting);
}

// Switching the look-ahead volume off clears what it saw and lets the aircraft go on.
TEST(Aircraft, SetCarRaySystemSwitchesTheLookAheadVolume) {
    TestWorld tw;
    Arrived run = Prepare(tw, {{"departing", 1.0F}});
    engine::SceneObject& volume = tw->CreateObject("LookAhead");
    volume.transform().SetParent(&run.plane.object->transform(), false);
    auto* look = volume.AddComponent<CarRaySystem>();
    look->splineFollower = run.plane.follower;
    Aircraft& aircraft = *run.plane.aircraft;
    aircraft.carRaySystem = look;
    tw.Step();
    // Put in by hand so that the empty list below can only come from switching the volume off.
    look->inAreaObject.emplace_back(tw->CreateObject("Other car"));

    aircraft.SetCarRaySystem(false);
    EXPECT_FALSE(volume.activeSelf());
    EXPECT_TRUE(look->inAreaObject.empty());
    aircraft.SetCarRaySystem(true);
    EXPECT_TRUE(volume.activeSelf());

    // The volume is still active from the call before; with the link cleared, switching off has
    // nothing to act on and must not fail.
    aircraft.carRaySystem = nullptr;
    aircraft.SetCarRaySystem(false);
    EXPECT_TRUE(volume.activeSelf()) << "without a volume nothing happens";
}

} // namespace
