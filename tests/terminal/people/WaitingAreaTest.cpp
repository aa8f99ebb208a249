/*
 * Covers how the waiting area keeps its seats and picks passengers or free seats from them, then
 * how a passenger gives up a seat and boards, and how the count label animates. Most tests build a
 * Lounge, which seats the first few passengers and steps one frame so that the seats are
 * registered before the area is asked anything. The area is fetched through Instance() and shares
 * the seat objects with the Lounge, so a change made through one is visible through the other.
 * Random picks are tested by repeating the draw and looking at the set of results.
 */
#include "terminal/people/WaitingArea.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "terminal/people/Passenger.h"
#include "terminal/people/PassengerCount.h"
#include "terminal/people/Seat.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using testsupport::TestWorld;

// Seats that have registered with the area, the first `seated` of them held by a passenger.
struct Lounge {
    std::vector<Seat*> seats;
    std::vector<Passenger*> passengers;

    // Passenger i takes seat i, so `seated` must not exceed `seatCount`. The world holds the
    // objects and the vectors keep plain pointers, which dangle once a test destroys one.
    Lounge(TestWorld& tw, int seatCount, int seated) {
        for (int i = 0; i < seatCount; ++i) {
            seats.push_back(tw->CreateObject("Seat" + std::to_string(i)).AddComponent<Seat>());
        }
        for (int i = 0; i < seated; ++i) {
            auto* passenger = tw->CreateObject("Passenger" + std::to_string(i)).AddComponent<Passenger>();
            // The link is made in both directions: the seat learns its passenger here and the
            // passenger its seat on the next line.
            seats[static_cast<std::size_t>(i)]->Occupy(*passenger);
            passenger->seat = seats[static_cast<std::size_t>(i)];
            passengers.push_back(passenger);
        }
        tw.Step();
    }
};

TEST(WaitingArea, SeatsRegisterOnTheirFirstFrameAndLeaveWhenDestroyed) {
    TestWorld tw;
    Lounge lounge(tw, 3, 0);
    WaitingArea& area = *WaitingArea::Instance();
    ASSERT_EQ(area.seats.size(), 3U);
    // Removing the middle seat shows that the remaining ones keep their order: seats 0 and 2 move
    // to places 0 and 1.
    tw->Destroy(lounge.seats[1]->sceneObject());
    tw.Step();
    ASSERT_EQ(area.seats.size(), 2U);
    EXPECT_EQ(area.seats[0].Get(), lounge.seats[0]);
    EXPECT_EQ(area.seats[1].Get(), lounge.seats[2]);
}

TEST(WaitingArea, GetAvailablePassengersReturnsUpToCountSeatedPassengersInRandomOrder) {
    struct Case {
        int seated;
        int asked;
        std::size_t expected;
    };
    // The result is the smaller of the two numbers: 3 seated and 5 asked gives 3, 4 seated and 2
    // asked gives 2, and a zero on either side gives an empty list.
    for (const Case c : {Case{3, 5, 3}, Case{4, 2, 2}, Case{0, 4, 0}, Case{2, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.seated) + " seated, " + std::to_string(c.asked) + " asked");
        TestWorld tw;
        Lounge lounge(tw, 5, c.seated);
        const std::vector<Passenger*> found = WaitingArea::Instance()->GetAvailablePassengers(c.asked);
        ASSERT_EQ(found.size(), c.expected);
        // A set drops duplicates, so equal sizes prove that no passenger was returned twice.
        const std::set<Passenger*> distinct(found.begin(), found.end());
        EXPECT_EQ(distinct.size(), found.size());
        for (Passenger* passenger : found) {
            EXPECT_NE(std::find(lounge.passengers.begin(), lounge.passengers.end(), passenger),
                      lounge.passengers.end());
        }
    }
}

TEST(WaitingArea, TheOrderOfCalledPassengersVaries) {
    TestWorld tw;
    Lounge lounge(tw, 4, 4);
    std::set<std::vector<Passenger*>> orders;
    // Four passengers have 24 possible orders. If these are equally likely, 20 identical draws are
    // practically impossible, so a single order means there is no shuffling.
    for (int i = 0; i < 20; ++i) {
        orders.insert(WaitingArea::Instance()->GetAvailablePassengers(4));
    }
    EXPECT_GT(orders.size(), 1U);
}

TEST(WaitingArea, ASeatWhosePassengerVanishedIsFreedBeforeAnyChoice) {
    TestWorld tw;
    Lounge lounge(tw, 2, 2);
    // The passenger is destroyed without leaving the seat, so it is up to the area to notice. The
    // flag is read after the first query for that reason.
    tw->Destroy(lounge.passengers[0]->sceneObject());
    tw.Step();
    WaitingArea& area = *WaitingArea::Instance();
    EXPECT_EQ(area.GetAvailableSeat(), lounge.seats[0]);
    EXPECT_FALSE(lounge.seats[0]->isOccupied);
    EXPECT_EQ(area.GetAvailablePassengers(5), std::vector<Passenger*>{lounge.passengers[1]});
    EXPECT_EQ(area.GetRandomAvailableSeat(), lounge.seats[0]);
}

TEST(WaitingArea, ARandomSeatIsAlwaysAFreeOneAndEveryFreeOneIsChosenInTime) {
    struct Case {
        int seats;
        int seated;
    };
    for (const Case c : {Case{5, 2}, Case{3, 0}, Case{4, 3}, Case{2, 2}}) {
        SCOPED_TRACE(std::to_string(c.seated) + " of " + std::to_string(c.seats) + " seated");
        TestWorld tw;
        Lounge lounge(tw, c.seats, c.seated);
        // The first `seated` seats are taken, so 2 of 5 leaves seats 2, 3 and 4 free, and 2 of 2
        // leaves none.
        const std::set<Seat*> free(lounge.seats.begin() + c.seated, lounge.seats.end());
        std::set<Seat*> chosen;
        // With three free seats picked evenly, the chance that 60 draws miss one of them is below
        // one in a billion.
        for (int i = 0; i < 60; ++i) {
            Seat* seat = WaitingArea::Instance()->GetRandomAvailableSeat();
            if (free.empty()) {
                EXPECT_EQ(seat, nullptr);
            } else {
                EXPECT_EQ(free.count(seat), 1U);
            }
            chosen.insert(seat);
        }
        // With no free seat the draws put a null into `chosen`, which would not equal the empty
        // `free` set.
        if (!free.empty()) {
            EXPECT_EQ(chosen, free);
        }
    }
}

TEST(Passenger, BoardingTimeFreesTheSeatButKeepsPointingAtIt) {
    TestWorld tw;
    Lounge lounge(tw, 1, 1);
    Passenger& passenger = *lounge.passengers[0];
    passenger.OnBoardingTime(tw->CreateObject("Door"));
    EXPECT_FALSE(lounge.seats[0]->isOccupied);
    EXPECT_EQ(lounge.seats[0]->passenger.Get(), nullptr);
    EXPECT_EQ(passenger.seat.Get(), lounge.seats[0]);
    // The passenger still refers to the seat but can no longer be called, because the seat itself
    // is empty.
    EXPECT_EQ(WaitingArea::Instance()->GetAvailablePassengers(1).size(), 0U);
}

TEST(Passenger, BoardingCountsAtOnceAndTheShrunkPassengerIsGone) {
    TestWorld tw;
    auto* passenger = tw->CreateObject("Traveller").AddComponent<Passenger>();
    const engine::Ref<Passenger> handle(passenger);
    int boarded = 0;
    passenger->OnBoardComplete.Add(engine::Listener<>::Function([&boarded] { ++boarded; }));
    passenger->InitDestroy();
    EXPECT_EQ(boarded, 1) << "not after the shrink";
    // Part of the way through the shrink the object must still exist, so the raw pointer can be
    // read here; it is not used again after the next steps.
    tw.StepSeconds(0.25);
    EXPECT_GT(passenger->transform().localScale().x, 0.0F);
    tw.StepSeconds(0.3);
    tw.Step();
    EXPECT_FALSE(handle);
}

TEST(PassengerCount, ShowsCurrentOverMaxAndScalesInAndOut) {
    TestWorld tw;
    engine::SceneObject& label = tw->CreateObject("Count");
    label.transform().SetLocalScale(glm::vec3(0.0F));
    auto* text = label.AddComponent<engine::Text>();
    auto* counter = label.AddComponent<PassengerCount>();
    counter->pendingPassengerCountText = text;
    counter->UpdatePassengerCount(2, 7);
    EXPECT_EQ(text->text, "2/7");
    counter->Show();
    tw.StepSeconds(0.05);
    // The show is caught while still running. If it kept running beside the hide, the scale one
    // frame later could be above this value.
    const float midway = label.transform().localScale().x;
    EXPECT_GT(midway, 0.0F);
    counter->Hide();
    tw.Step();
    EXPECT_LT(label.transform().localScale().x, midway) << "a hide takes over from the running show";
    tw.StepSeconds(0.12);
    EXPECT_EQ(label.transform().localScale().x, 0.0F);
}

} // namespace
