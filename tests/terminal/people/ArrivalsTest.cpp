/*
 * Checks how an aircraft's arrivals are shared out at random among five kinds of people: toilet
 * customers, passengers, taxi travellers, pedestrians and snow walkers. Stations wires up a place
 * for each kind with ample room, and the tests then call BusArrived or SpawnRandom many times and
 * count who appeared. The draws are random, so the mix is checked against ranges wide enough for
 * chance but too narrow for a wrong rule. The taxi must be marked ready again before the draws,
 * since a taxi that is not ready gets no traveller.
 */
#include "airside/traffic/CarStation.h"
#include "engine/core/SceneObject.h"
#include "terminal/agents/NPC.h"
#include "terminal/agents/NPCController.h"
#include "terminal/agents/NPCPoint.h"
#include "terminal/people/Customer.h"
#include "terminal/people/CustomerSpawner.h"
#include "terminal/people/GetInBusCustomerController.h"
#include "terminal/people/Passenger.h"
#include "terminal/people/PassengerSpawner.h"
#include "terminal/toilets/ToiletController.h"
#include "tests/support/TestWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using testsupport::TestWorld;

// Far above the 1000 draws of the longest test, so a limit is reached only where a case sets it to
// 0.
constexpr int kRoom = 100000;

// The object is switched off before the component is added, so the template never exists as an
// active person. The mix test relies on this: its last check would be off by one if the search for
// customers also found the template.
template <class T>
T& HiddenTemplate(TestWorld& tw, const std::string& name) {
    engine::SceneObject& object = tw->CreateObject(name);
    object.SetActive(false);
    return *object.AddComponent<T>();
}

// Starts with no visitors, so everyone later found in the list came from a draw. The spawn point
// is a child of the controller's object.
NPCController& Visitors(TestWorld& tw, const std::string& name) {
    engine::SceneObject& object = tw->CreateObject(name);
    auto* controller = object.AddComponent<NPCController>();
    controller->maxNpcCount = kRoom;
    controller->initialNpcCount = 0;
    controller->nPCTemplate = HiddenTemplate<NPC>(tw, name + "Template");
    engine::SceneObject& point = tw->CreateObject(name + "Point");
    point.transform().SetParent(&object.transform());
    point.AddComponent<NPCPoint>();
    return *controller;
}

// The stations an aircraft's arrivals can go to, each with more room than the draws fill.
struct Stations {
    GetInBusCustomerController* arrivals = nullptr;
    PassengerSpawner* passengers = nullptr;
    CustomerSpawner* toiletCustomers = nullptr;
    ToiletController* toilets = nullptr;
    CarStation* taxi = nullptr;
    NPCController* pedestrians = nullptr;
    NPCController* snow = nullptr;
    engine::SceneObject* point = nullptr;

    // The customer spawner sits on the same object as the toilets, so switching that object off
    // affects both. The closing step gives the components their first frame, in which the arrivals
    // controller finds the passenger spawner by itself; a test that draws before it would lack
    // that link.
    explicit Stations(TestWorld& tw) {
        passengers = PassengerSpawner::Instance();
        passengers->passengerTemplate = HiddenTemplate<Passenger>(tw, "PassengerTemplate");
        passengers->maxPassengers = kRoom;
        toilets = tw->CreateObject("Toilets").AddComponent<ToiletController>();
        toiletCustomers = toilets->sceneObject().AddComponent<CustomerSpawner>();
        toiletCustomers->customerTemplate = HiddenTemplate<Customer>(tw, "CustomerTemplate");
        toiletCustomers->maxCustomers = kRoom;
        toilets->customerSpawner = toiletCustomers;
        taxi = tw->CreateObject("Taxi").AddComponent<CarStation>();
        pedestrians = &Visitors(tw, "Pedestrians");
        snow = &Visitors(tw, "Snow");
        arrivals = GetInBusCustomerController::Instance();
        arrivals->toiletController = toilets;
        arrivals->taxiStation = taxi;
        arrivals->nPCController_Pedestrian = pedestrians;
        arrivals->nPCController_Snow = snow;
        point = &tw->CreateObject("BoardingPoint");
        point->transform().SetPosition({5.0F, 0.0F, 3.0F});
        tw.Step();
    }

    // Recognizes travellers by the taxi rank they refer to, because no spawner lists them.
    int TaxiTravellers(TestWorld& tw) const {
        int travellers = 0;
        for (const Customer* customer : tw->FindObjectsOfType<Customer>()) {
            travellers += customer->taxiStation.Get() == taxi ? 1 : 0;
        }
        return travellers;
    }
    // Adds four lists and the taxi travellers. The groups do not overlap, so a person is counted
    // once and the difference between two calls is the number spawned in between.
    int Everyone(TestWorld& tw) const {
        return static_cast<int>(passengers->passengers.size() + toiletCustomers->customers.size() +
                                pedestrians->nPCs.size() + snow->nPCs.size()) +
               TaxiTravellers(tw);
    }
};

TEST(GetInBusCustomerController, AnArrivalBringsBetweenOneAndMaxSpawnedCountPeople) {
    TestWorld tw;
    Stations stations(tw);
    ASSERT_EQ(stations.arrivals->passengerSpawner.Get(), stations.passengers) << "found on the first frame";
    std::set<int> sizes;
    // The set is sorted, so its first and last entries are the smallest and largest groups seen.
    // If the three sizes are equally likely, 200 arrivals practically cannot miss one of them.
    for (int i = 0; i < 200; ++i) {
        // A draw that falls on a taxi that is not ready brings nobody and would make the group
        // look smaller than it was drawn.
        stations.taxi->readyForGettingPassenger = true;
        const int before = stations.Everyone(tw);
        stations.arrivals->BusArrived(*stations.point);
        sizes.insert(stations.Everyone(tw) - before);
    }
    EXPECT_EQ(*sizes.begin(), 1);
    EXPECT_EQ(*sizes.rbegin(), 3) << "maxSpawnedCount is 3";
}

TEST(GetInBusCustomerController, TheMixDrawsEveryKindAboutEquallyAtThePoint) {
    TestWorld tw;
    Stations stations(tw);
    constexpr int kDraws = 1000;
    for (int i = 0; i < kDraws; ++i) {
        stations.taxi->readyForGettingPassenger = true;
        stations.arrivals->SpawnRandom(*stations.point);
    }
    const int kinds[] = {static_cast<int>(stations.toiletCustomers->customers.size()),
                         static_cast<int>(stations.passengers->passengers.size()),
                         stations.TaxiTravellers(tw), static_cast<int>(stations.pedestrians->nPCs.size()),
                         static_cast<int>(stations.snow->nPCs.size())};
    int total = 0;
    for (const int count : kinds) {
        // An even mix gives 1000 / 5 = 200 of each kind, and counts from 141 to 259 pass. The
        // standard deviation is about 12.6, so 60 is more than four of them and chance alone
        // hardly ever fails this.
        EXPECT_GT(count, kDraws / 5 - 60);
        EXPECT_LT(count, kDraws / 5 + 60);
        total += count;
    }
    // With everything available, each draw must yield exactly one person: none lost, none doubled.
    EXPECT_EQ(total, kDraws);
    for (const auto& passenger : stations.passengers->passengers) {
        testsupport::ExpectNear(passenger->transform().position(), {5.0F, 0.0F, 3.0F});
    }
    EXPECT_EQ(stations.TaxiTravellers(tw), static_cast<int>(tw->FindObjectsOfType<Customer>().size()) -
                                               static_cast<int>(stations.toiletCustomers->customers.size()))
        << "taxi travellers are kept in no spawner's list";
}

// Takes away one station per case and counts how many of 500 draws still bring someone. A redraw
// after a failed pick would bring the total back to 500, so the upper bound is what proves that
// the draw is dropped.
TEST(GetInBusCustomerController, AKindThatCannotBeSpawnedNowIsSkippedWithoutASecondDraw) {
    struct Case {
        std::string name;
        std::function<void(Stations&)> disable;
        // Of the five kinds, how many still come.
        int kindsLeft;
    };
    // With the toilets closed four kinds remain, so taxi travellers still come: their template can
    // be read from a toilet block that is switched off, but not from one that is missing.
    const Case cases[] = {
        // The taxi traveller is made from the toilet block's customer template, so it goes too.
        {"no toilet block", [](Stations& s) { s.arrivals->toiletController = nullptr; }, 3},
        {"toilets full", [](Stations& s) { s.toiletCustomers->maxCustomers = 0; }, 4},
        {"toilets closed", [](Stations& s) { s.toilets->sceneObject().SetActive(false); }, 4},
        {"no taxi waiting", [](Stations& s) { s.taxi->readyForGettingPassenger = false; }, 4},
        {"no taxi rank", [](Stations& s) { s.arrivals->taxiStation = nullptr; }, 4},
        {"passengers full", [](Stations& s) { s.passengers->maxPassengers = 0; }, 4},
        {"pedestrians away", [](Stations& s) { s.pedestrians->sceneObject().SetActive(false); }, 4},
        {"no snow walkers", [](Stations& s) { s.arrivals->nPCController_Snow = nullptr; }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so what one case disables cannot carry over to the next.
        TestWorld tw;
        Stations stations(tw);
        c.disable(stations);
        constexpr int kDraws = 500;
        for (int i = 0; i < kDraws; ++i) {
            // Marking the taxi ready here would undo the very thing this case disables. In the
            // case without a taxi rank the flag can still be set, because only the controller's
            // reference was cleared and the station itself remains.
            if (c.name != "no taxi waiting") {
                stations.taxi->readyForGettingPassenger = true;
            }
            stations.arrivals->SpawnRandom(*stations.point);
        }
        const int spawned = stations.Everyone(tw);
        // With four kinds left 500 * 4 / 5 = 400 are expected and 351 to 449 pass; with three
        // left, 300 are expected and 251 to 349 pass.
        EXPECT_GT(spawned, kDraws * c.kindsLeft / 5 - 50) << "the other kinds still come";
        EXPECT_LT(spawned, kDraws * c.kindsLeft / 5 + 50) << "a skipped draw is not drawn again";
    }
}

} // namespace
