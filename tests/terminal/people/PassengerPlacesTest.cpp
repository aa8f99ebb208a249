/*
 * Checks how passengers get their places in the airport: a random check-in desk or security lane,
 * and a waiting seat that is reserved for one passenger. The places register themselves with their
 * area when the world steps, so the tests create them, step once and only then ask a passenger for
 * one. The other tests cover sitting down on the reserved seat and turning to match an object's
 * orientation.
 */
#include "airside/aircraft/Airport.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "terminal/people/CheckinArea.h"
#include "terminal/people/CheckinPoint.h"
#include "terminal/people/Passenger.h"
#include "terminal/people/Seat.h"
#include "terminal/people/SecurityArea.h"
#include "terminal/people/SecurityPoint.h"
#include "terminal/people/WaitingArea.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using testsupport::TestWorld;

// The airport's areas on their own objects, as a level holds them.
Airport& AirportWithAreas(TestWorld& tw) {
    // Passengers are never handed these areas by the tests; they reach them through the shared
    // airport, so this must run before a passenger asks for a place.
    Airport& airport = *Airport::Instance();
    airport.checkinArea = tw->CreateObject("Checkin").AddComponent<CheckinArea>();
    airport.securityArea = tw->CreateObject("Security").AddComponent<SecurityArea>();
    airport.waitingArea = WaitingArea::Instance();
    return airport;
}

Passenger& PassengerWithAnimator(TestWorld& tw) {
    engine::SceneObject& object = tw->CreateObject("Passenger");
    auto* animator = object.AddComponent<engine::Animator>();
    auto* passenger = object.AddComponent<Passenger>();
    // Set by hand because some tests use the passenger right away, before it has had a frame.
    passenger->animator = animator;
    return *passenger;
}

TEST(PassengerPlaces, PointsJoinTheirAreaOnTheirFirstFrameAndArePickedAtRandom) {
    TestWorld tw;
    Airport& airport = AirportWithAreas(tw);
    Passenger& passenger = PassengerWithAnimator(tw);
    // An empty area gives null and not an error, so callers have to expect it.
    EXPECT_EQ(passenger.GetCheckinPoint(), nullptr) << "no desk yet";
    EXPECT_EQ(passenger.GetSecurityPoint(), nullptr);
    for (int i = 0; i < 3; ++i) {
        tw->CreateObject("Desk" + std::to_string(i)).AddComponent<CheckinPoint>();
        tw->CreateObject("Lane" + std::to_string(i)).AddComponent<SecurityPoint>();
    }
    tw.Step();
    ASSERT_EQ(airport.checkinArea->checkinPoints.size(), 3U);
    ASSERT_EQ(airport.securityArea->securityPoints.size(), 3U);
    std::set<CheckinPoint*> desks;
    std::set<SecurityPoint*> lanes;
    // If the three places are equally likely, the chance that 40 picks miss a given one is
    // (2/3)^40, below one in ten million.
    for (int i = 0; i < 40; ++i) {
        desks.insert(passenger.GetCheckinPoint());
        lanes.insert(passenger.GetSecurityPoint());
    }
    EXPECT_EQ(desks.size(), 3U);
    EXPECT_EQ(lanes.size(), 3U);

    // The area must drop the desk itself once it is destroyed; the step gives the world a frame to
    // carry that out.
    tw->Destroy(airport.checkinArea->checkinPoints.front()->sceneObject());
    tw.Step();
    EXPECT_EQ(airport.checkinArea->checkinPoints.size(), 2U) << "a removed desk is no longer handed out";
}

TEST(PassengerPlaces, AWaitingPointReservesAFreeSeatAndNoneIsReservedWhenAllAreTaken) {
    TestWorld tw;
    AirportWithAreas(tw);
    auto* seat = tw->CreateObject("Seat").AddComponent<Seat>();
    tw.Step();
    Passenger& first = PassengerWithAnimator(tw);
    Passenger& second = PassengerWithAnimator(tw);
    // Asking for a waiting point also reserves it: the seat is marked occupied, and seat and
    // passenger refer to each other. The second passenger gets null, and the failed request must
    // leave the first one's links alone.
    EXPECT_EQ(first.GetWaitingPoint(), seat);
    EXPECT_TRUE(seat->isOccupied);
    EXPECT_EQ(seat->passenger.Get(), &first);
    EXPECT_EQ(first.seat.Get(), seat);
    EXPECT_EQ(second.GetWaitingPoint(), nullptr);
    EXPECT_FALSE(second.seat);
    EXPECT_EQ(seat->passenger.Get(), &first) << "the reservation holds";
}

TEST(PassengerPlaces, SitOnlySitsDownOnASittableSeat) {
    for (const bool sittable : {true, false}) {
        SCOPED_TRACE(sittable ? "sittable" : "not sittable");
        TestWorld tw;
        AirportWithAreas(tw);
        auto* seat = tw->CreateObject("Seat").AddComponent<Seat>();
        seat->sittable = sittable;
        tw.Step();
        Passenger& passenger = PassengerWithAnimator(tw);
        // Sitting without a reserved seat has no effect, so the order of asking for a seat and
        // then sitting matters.
        passenger.Sit();
        EXPECT_FALSE(passenger.animator->GetBool(Passenger::kSitParameter)) << "no seat reserved yet";
        ASSERT_EQ(passenger.GetWaitingPoint(), seat);
        passenger.Sit();
        EXPECT_EQ(passenger.animator->GetBool(Passenger::kSitParameter), sittable);
        // Reading the flag gives false both when it was set to false and when it was never set.
        // The empty parameter list tells them apart and shows that nothing was written.
        EXPECT_EQ(passenger.animator->parameters.size(), sittable ? 1U : 0U) << "untouched when not sittable";
    }
}

TEST(PassengerPlaces, RotateToTurnsToTheTargetsOrientation) {
    TestWorld tw;
    Passenger& passenger = PassengerWithAnimator(tw);
    // Neither object is given a position, so there is no direction to face; the 90 degrees can
    // come only from the desk's own rotation.
    engine::SceneObject& desk = tw->CreateObject("Desk");
    desk.transform().SetEulerAngles({0.0F, 90.0F, 0.0F});
    passenger.RotateTo(desk);
    // The extra 0.02 s is a little more than one frame of 1/60 s, enough for the turn to finish.
    tw.StepSeconds(Passenger::kTurnSeconds + 0.02);
    testsupport::ExpectNear(passenger.transform().eulerAngles(), {0.0F, 90.0F, 0.0F}, 0.01F);
}

} // namespace
