/*
 * Checks when air-traffic control may dispatch a vehicle. The lock follows the component's enabled
 * state, and AtcControl reports whether it tapped the vehicle, which the served rig's journal
 * records as a click.
 */
#include "tests/airside/vehicles/VehicleRig.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TestWorld;
using vehicletest::Serve;
using vehicletest::Served;

TEST(AtcConrol, IsLockedExactlyWhileDisabled) {
    TestWorld tw;
    engine::SceneObject& tower = tw->CreateObject("Tower");
    // Switched off before the component is added, so the first check sees the state before any
    // enabling.
    tower.SetActive(false);
    auto* atc = tower.AddComponent<AtcConrol>();
    EXPECT_TRUE(atc->IsLock()) << "locked until first enabled";
    tower.SetActive(true);
    EXPECT_FALSE(atc->IsLock());
    atc->SetEnabled(false);
    EXPECT_TRUE(atc->IsLock());
    atc->SetEnabled(true);
    EXPECT_FALSE(atc->IsLock());
    tower.SetActive(false);
    EXPECT_TRUE(atc->IsLock()) << "an inactive tower is a disabled one";
}

struct DispatchCase {
    const char* name;
    bool unlocked;
    bool isCar;
    bool expected;
};

TEST(AtcConrol, TapsOnlyAircraftAndOnlyWhileUnlocked) {
    const DispatchCase cases[] = {
        {"unlocked, aircraft", true, false, true},
        {"locked, aircraft", false, false, false},
        {"unlocked, car", true, true, false},
        {"locked, car", false, true, false},
    };
    // A new world for each row keeps the journal at one click at most.
    for (const DispatchCase& c : cases) {
        TestWorld tw;
        const Served s = Serve(tw, {{"departing", 5.0F}});
        s.rig.atc->SetEnabled(c.unlocked);
        s.rig.vehicle->isCar = c.isCar;
        EXPECT_EQ(s.rig.atc->AtcControl(s.rig.vehicle), c.expected) << c.name;
        EXPECT_EQ(s.journal->Names().size(), c.expected ? 1U : 0U) << c.name << ": a tap is a click";
    }
}

TEST(AtcConrol, AGoneVehicleIsNotDispatched) {
    TestWorld tw;
    const Served s = Serve(tw, {{"departing", 5.0F}});
    s.rig.atc->SetEnabled(true);
    // Taken before the destruction, so the call receives a reference whose target is gone.
    const engine::Ref<Vehicle> gone(s.rig.vehicle);
    tw->Destroy(*s.rig.vehicleObject);
    tw.Step();
    EXPECT_FALSE(s.rig.atc->AtcControl(gone));
}

TEST(AtcConrol, AStationWithoutAirTrafficControlLeavesEveryDispatchToThePlayer) {
    TestWorld tw;
    const Served s = Serve(tw, {{"departing", 0.5F}});
    // With the station's reference cleared, the finished step makes the vehicle ready, but nothing
    // taps it.
    s.rig.station->atcConrol.Reset();
    s.rig.vehicle->TriggerArrivedAtSpot();
    tw.StepSeconds(1.0);
    EXPECT_TRUE(s.rig.vehicle->ready);
    EXPECT_FALSE(s.rig.vehicle->dispatched);
}

} // namespace
