/*
 * Checks how a reservation handler opens its spots one after another and which spot it then
 * offers. MakeStation builds a small hierarchy in a fresh world; the tests drive the handler or
 * single spots directly and read back states, returned pointers and notification counts. Waking
 * the handler already unlocks the first spot, so the expected unlock counts start with the second
 * one.
 */
#include "airside/spots/ReservationSpotHandler.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using testsupport::TestWorld;

// Bound to one event per instance, so two events on the same spot need two counters to be told
// apart.
class Counter : public engine::Component {
public:
    int count = 0;
    void Count() { ++count; }
};

// A station's object with spots below it (locked spots are inactive, as authored). The handler wakes
// after the spots exist, as in a loaded scene; the unlock counter listens from then on.
struct Station {
    engine::SceneObject* root = nullptr;
    std::vector<ReservationSpot*> spots;
    ReservationSpotHandler* handler = nullptr;
    Counter* unlocks = nullptr;
};

// The order of steps matters: the root stays inactive until its children and the handler are in
// place, because activating it is what wakes the handler, and the handler collects its spots then.
// With spotCount 0 the handler wakes with nothing to unlock.
Station MakeStation(TestWorld& tw, int spotCount) {
    Station station;
    station.root = &tw->CreateObject("Station");
    station.root->SetActive(false);
    for (int i = 0; i < spotCount; ++i) {
        engine::SceneObject& spot = tw->CreateObject("Spot" + std::to_string(i));
        spot.transform().SetParent(&station.root->transform(), false);
        // Deactivated before the component is added, so the spot starts out hidden and still
        // Locked.
        spot.SetActive(false);
        station.spots.push_back(spot.AddComponent<ReservationSpot>());
    }
    station.handler = station.root->AddComponent<ReservationSpotHandler>();
    station.root->SetActive(true);
    // Added only after the wake-up, so the unlock of spot 0 is not in the count.
    station.unlocks = station.root->AddComponent<Counter>();
    station.handler->OnNextSpotUnlocked.Add<&Counter::Count>(*station.unlocks);
    return station;
}

TEST(ReservationSpots, AStationStartsWithOneShownSpot) {
    TestWorld tw;
    Station station = MakeStation(tw, 3);
    ASSERT_EQ(station.handler->allSpots.size(), 3U) << "inactive spots are collected";
    EXPECT_EQ(station.spots[0]->currentState, ReservationSpotState::Available);
    EXPECT_TRUE(station.spots[0]->sceneObject().activeSelf());
    EXPECT_EQ(station.spots[1]->currentState, ReservationSpotState::Locked);
    EXPECT_FALSE(station.spots[1]->sceneObject().activeSelf());
    EXPECT_EQ(station.unlocks->count, 0) << "its own first unlock ran before anyone listened";
}

// Of two spots one is open after waking, so the first call opens the last one and brings the count
// to 1. The two further calls find nothing locked and must not notify.
TEST(ReservationSpots, UnlockingStopsQuietlyWhenAllAreOpen) {
    TestWorld tw;
    Station station = MakeStation(tw, 2);
    station.handler->UnlockNextSpot();
    EXPECT_EQ(station.unlocks->count, 1);
    station.handler->UnlockNextSpot();
    station.handler->UnlockSpotMax();
    EXPECT_EQ(station.unlocks->count, 1);
}

TEST(ReservationSpots, UnlockSpotMaxNotifiesOncePerSpot) {
    TestWorld tw;
    Station station = MakeStation(tw, 4);
    station.spots[0]->MakeBusy();
    station.handler->UnlockSpotMax();
    // Four spots minus the one opened at wake-up leaves three to unlock.
    EXPECT_EQ(station.unlocks->count, 3);
    EXPECT_EQ(station.spots[0]->currentState, ReservationSpotState::Busy) << "busy spots are left alone";
}

// Having no spots is a valid setup: unlocking does nothing and both getters answer with null,
// which callers have to expect.
TEST(ReservationSpots, AHandlerWithoutSpots) {
    TestWorld tw;
    Station station = MakeStation(tw, 0);
    station.handler->UnlockNextSpot();
    station.handler->UnlockSpotMax();
    EXPECT_EQ(station.unlocks->count, 0);
    EXPECT_EQ(station.handler->GetAvailableSpotFirst(), nullptr);
    EXPECT_EQ(station.handler->GetAvailableSpotRandom(), nullptr);
}

TEST(ReservationSpots, BusySpotsAreNotOfferedAndFreedOnesAnnounceThemselves) {
    TestWorld tw;
    Station station = MakeStation(tw, 2);
    station.handler->UnlockNextSpot();
    Counter& shown = *station.root->AddComponent<Counter>();
    Counter& changes = *station.root->AddComponent<Counter>();
    // Listening starts after both spots were unlocked, so only later transitions are counted.
    station.spots[0]->OnUnlocked.AddListener(engine::Bind<&Counter::Count>(shown));
    station.spots[0]->OnStateChanged.Add<&Counter::Count>(changes);
    station.spots[0]->MakeBusy();
    station.spots[1]->MakeBusy();
    EXPECT_EQ(station.handler->GetAvailableSpotRandom(), nullptr);
    EXPECT_EQ(station.handler->GetAvailableSpotFirst(), nullptr);
    station.spots[0]->MakeAvailable();
    EXPECT_EQ(shown.count, 1) << "a freed spot fires OnUnlocked again";
    // One change for becoming busy and one for becoming available again.
    EXPECT_EQ(changes.count, 2);
    // Spot 1 is still busy, so the random pick has a single candidate and the result is certain.
    EXPECT_EQ(station.handler->GetAvailableSpotRandom(), station.spots[0]);
}

TEST(ReservationSpots, RandomPicksAmongAvailableSpots) {
    TestWorld tw;
    Station station = MakeStation(tw, 3);
    station.handler->UnlockSpotMax();
    std::set<ReservationSpot*> picked;
    // With an even pick, the chance that 50 draws miss one of the three spots is about 3 *
    // (2/3)^50, roughly 5 in a billion, so the test does not fail by bad luck.
    for (int i = 0; i < 50; ++i) {
        picked.insert(station.handler->GetAvailableSpotRandom());
    }
    EXPECT_EQ(picked.size(), 3U);
}

TEST(ReservationSpots, SpotsAddedLaterAreSeenFirstByTheFirstGetter) {
    TestWorld tw;
    Station station = MakeStation(tw, 1);
    station.spots[0]->MakeBusy();
    engine::SceneObject& extra = tw->CreateObject("Extra");
    extra.transform().SetParent(&station.root->transform(), false);
    auto* added = extra.AddComponent<ReservationSpot>();
    added->MakeAvailable();
    // The order of the three queries is the point: the random getter works from the cached list,
    // the first getter refreshes it, and only then does the random getter find the added spot.
    EXPECT_EQ(station.handler->GetAvailableSpotRandom(), nullptr) << "the cached list does not know it yet";
    EXPECT_EQ(station.handler->GetAvailableSpotFirst(), added);
    EXPECT_EQ(station.handler->GetAvailableSpotRandom(), added);
}

TEST(ReservationSpots, SetAutomaticFlagsAndNotifies) {
    TestWorld tw;
    Station station = MakeStation(tw, 1);
    Counter& applied = *station.root->AddComponent<Counter>();
    station.handler->OnAutomaticUpgradeApplied.Add<&Counter::Count>(applied);
    station.handler->SetAutomatic();
    EXPECT_TRUE(station.handler->isAuto);
    EXPECT_EQ(applied.count, 1);
}

} // namespace
