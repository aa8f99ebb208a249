/*
 * Runs one luggage car against three apron stands in a simulated world and checks the queue, the
 * loading and the bag pile. BuildService wires it up: an arriving aircraft puts its stand into the
 * control's targets, the car drives that stand's path, and spline triggers tell the control when
 * the car has arrived and when it is home. In between the car stands for 2 s, after which the
 * aircraft's luggageDone is set. The waits in the tests add up the legs of a trip: 0.9 s out, 2 s
 * standing and 0.88 s back, about 3.8 s.
 */
#include "airside/service/Luggage.h"
#include "airside/service/LuggageCar.h"
#include "airside/service/LuggageControl.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/spline/SplineTrigger.h"
#include "framework/data/SaveData.h"
#include "framework/layout/LayoutGroup3D.h"
#include "tests/airside/aircraft/AircraftRig.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using testsupport::StepUntil;
using testsupport::TestWorld;
using testsupport::TriggerCalling;

constexpr float kCarSpeed = 10.0F;

// Three stands with their aircraft, and a luggage service whose car takes 0.9 s out along a 10-unit
// path to each stand and as long back.
struct Service {
    LuggageControl* control = nullptr;
    LuggageCar* car = nullptr;
    engine::SplineFollower* carFollower = nullptr;
    engine::SceneObject* pile = nullptr;
    aircrafttest::Station station;
    // Parallel to station.spots: planes[i] is parked at the stand that StandOf(service, i)
    // returns.
    std::vector<aircrafttest::Plane> planes;
};

// The looks are children of the bag and the Luggage component refers to them by path from the
// template's root, so renaming a child means renaming its entry in luggages too.
void AddBagTemplate(TestWorld& tw) {
    tw->assets().AddTemplate(
        "Bag",
        {{"name", "Bag"},
         {"components", {{{"type", "Luggage"}, {"luggages", {"#Bag/Red", "#Bag/Blue", "#Bag/Green"}}}}},
         {"children", {{{"name", "Red"}}, {{"name", "Blue"}}, {{"name", "Green"}}}}});
}

// Besides returning the car, fills in the service's carFollower and pile, which the tests watch.
LuggageCar& BuildCar(TestWorld& tw, Service& service) {
    engine::SceneObject& car = tw->CreateObject("LuggageCar");
    service.carFollower = car.AddComponent<engine::SplineFollower>();
    service.carFollower->SetSpeed(kCarSpeed);
    // The tests read an enabled follower as a car under way, so a parked car has to start with it
    // switched off.
    service.carFollower->SetEnabled(false);
    service.pile = &tw->CreateObject("Pile");
    service.pile->transform().SetParent(&car.transform(), false);
    auto* layout = service.pile->AddComponent<LayoutGroup3D>();
    layout->ElementDimensions = {0.5F, 0.5F, 0.5F};
    auto* luggageCar = car.AddComponent<LuggageCar>();
    luggageCar->luggageTemplate = "Bag";
    luggageCar->splineFollower = service.carFollower;
    luggageCar->layoutGroup3D = layout;
    return *luggageCar;
}

Service BuildService(TestWorld& tw) {
    AddBagTemplate(tw);
    Service service;
    service.control = tw->CreateObject("LuggageService").AddComponent<LuggageControl>();
    service.car = &BuildCar(tw, service);
    service.control->luggageCar = service.car;
    service.station = aircrafttest::BuildStation(tw.world(), {"Apron", {"Stand1", "Stand2", "Stand3"}});
    VehicleSO& model = aircrafttest::AddModel(tw.world(), "jet");
    SaveData::UnlockVehicle(model.key);
    ProcessGroup& group =
        aircrafttest::AddGroup(tw.world(), "group", {{"refuel", 1.0F}, {"departing", 1.0F}});
    engine::SplinePath& runway = aircrafttest::AddPath(tw.world(), "Runway", {{-40, 0, 0}, {0, 0, 0}});
    for (ReservationSpotVehicle* stand : service.station.spots) {
        engine::SplinePath& path = aircrafttest::AddPath(tw.world(), stand->sceneObject().name() + "/Luggage",
                                                         {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}});
        // Position 0.9 on the 10-unit path is 9 units, or 0.9 s at speed 10. Forward only, so that
        // the car backing away from there does not arrive a second time.
        path.AddTrigger(TriggerCalling(*service.control, "OnArrivedAtLuggagePoint", 0.9,
                                       engine::SplineTriggerDirection::Forward));
        // Backward only, since a car setting out crosses 0.02 as well and would otherwise end its
        // trip at once. Coming home from 0.9 it covers 8.8 units in 0.88 s.
        path.AddTrigger(
            TriggerCalling(*service.control, "OnArrivedEnd", 0.02, engine::SplineTriggerDirection::Backward));
        stand->luggageSpline = path;
        stand->luggageControl = service.control;
        aircrafttest::Plane plane = aircrafttest::BuildPlane(tw.world(), {&model});
        stand->MakeBusy();
        plane.aircraft->Initialize(*stand, runway, &group, *service.station.station);
        stand->aircraft = *plane.aircraft;
        service.planes.push_back(plane);
    }
    tw.Step();
    return service;
}

// The index counts from 0 while the stands' names count from 1, so index 1 is Stand2.
ReservationSpotVehicle& StandOf(const Service& service, int index) {
    return *service.station.spots[static_cast<std::size_t>(index)];
}

// The car serves one stand at a time: the path it drives names the stand.
std::vector<std::string> StandsServed(TestWorld& tw, const Service& service, double seconds) {
    // A name is added only when it differs from the last one, so the many frames of a trip give
    // one entry, and so would two trips in a row to the same stand. A car standing at a stand has
    // its follower off and is added when it starts back.
    std::vector<std::string> served;
    const double end = tw->time().time() + seconds;
    while (tw->time().time() < end) {
        tw.Step();
        const engine::SplinePath* path = service.carFollower->path();
        if (path && service.carFollower->enabled() &&
            (served.empty() || served.back() != path->sceneObject().name())) {
            served.push_back(path->sceneObject().name());
        }
    }
    return served;
}

TEST(LuggageService, StandsAreServedInTheOrderTheirAircraftArrivedOneTripAtATime) {
    TestWorld tw;
    Service service = BuildService(tw);
    for (const int stand : {1, 2, 0}) {
        service.planes[static_cast<std::size_t>(stand)].aircraft->TriggerArrivedAtApron();
        tw.Step();
    }
    EXPECT_FALSE(service.car->isAvailable);
    // The stand being served stays at the front of the queue during its trip.
    ASSERT_EQ(service.control->targets.size(), 3U);
    EXPECT_EQ(service.control->targets[0].Get(), &StandOf(service, 1));

    // By 3.2 s the car has left the first stand, at 2.9 s, but is not home before about 3.78 s, so
    // its path is still Stand2's.
    tw.StepSeconds(3.2);
    EXPECT_EQ(service.carFollower->path(), StandOf(service, 1).luggageSpline.Get())
        << "the second stand waits until the car is home from the first";
    EXPECT_TRUE(service.planes[1].aircraft->luggageDone);
    EXPECT_FALSE(service.planes[2].aircraft->luggageDone);

    // Three trips take about 11.3 s from the first arrival, so 3.2 s plus these 12 s leave the car
    // time to go idle.
    const std::vector<std::string> served = StandsServed(tw, service, 12.0);
    EXPECT_EQ(served, (std::vector<std::string>{"Stand2/Luggage", "Stand3/Luggage", "Stand1/Luggage"}));
    EXPECT_TRUE(service.car->isAvailable) << "home and idle with the queue empty";
    EXPECT_TRUE(service.control->targets.empty());
    EXPECT_FALSE(service.carFollower->enabled());
    EXPECT_EQ(tw->counters().Get("luggageLoads"), 3);
    EXPECT_FLOAT_EQ(service.carFollower->speed(), kCarSpeed) << "forward again for the next trip";
}

TEST(LuggageService, AnAircraftLeavesOnlyOnceItsBagsAreIn) {
    TestWorld tw;
    Service service = BuildService(tw);
    Aircraft& aircraft = *service.planes[0].aircraft;
    aircraft.TriggerArrivedAtApron();
    ASSERT_TRUE(aircraft.passengersDone) << "nobody was waiting";
    EXPECT_FALSE(aircraft.luggageDone);

    ASSERT_TRUE(StepUntil(
        tw, [&] { return !service.carFollower->enabled(); }, 2.0))
        << "at the stand";
    const double arrivedAt = tw->time().time();
    // Just short of the 2 s stop, so the tap comes while the bags are still outstanding.
    tw.StepSeconds(1.9);
    aircraft.OnClick();
    EXPECT_EQ(aircraft.currentAircraftState, AircraftState::Boarding) << "a tap before the bags are in";
    EXPECT_FALSE(aircraft.luggageDone);
    ASSERT_TRUE(StepUntil(
        tw, [&] { return aircraft.luggageDone; }, 0.5));
    EXPECT_NEAR(tw->time().time() - arrivedAt, 2.0, 0.05) << "the car stands 2 s while the bags fly";
    EXPECT_TRUE(service.carFollower->enabled());
    EXPECT_FLOAT_EQ(service.carFollower->speed(), -kCarSpeed) << "backing home";

    // The group's two steps, refuel and departing, take 1 s each and begin after the luggage, so
    // 2.1 s covers both.
    tw.StepSeconds(2.1);
    ASSERT_EQ(aircraft.currentAircraftState, AircraftState::Ready) << "the steps ran after the luggage";
    aircraft.OnClick();
    EXPECT_EQ(aircraft.currentAircraftState, AircraftState::Outgoing);
}

TEST(LuggageService, ADestroyedAircraftIsSkippedAndTheCarGoesOn) {
    struct Case {
        const char* name;
        // Seconds after the three arrivals at which the second stand's aircraft is destroyed: while it
        // waits in the queue, or while the car stands at it.
        double destroyAfter;
        // The stands seen from the destruction on, so a trip finished earlier is missing. By 4.9 s
        // the trip to Stand1 is over and the car, at Stand2 since about 4.68 s, has yet to drive
        // back along Stand2's path.
        std::vector<std::string> served;
    };
    for (const Case& c : {Case{"waiting in the queue", 0.5, {"Stand1/Luggage", "Stand3/Luggage"}},
                          Case{"while its bags fly", 4.9, {"Stand2/Luggage", "Stand3/Luggage"}}}) {
        SCOPED_TRACE(c.name);
        TestWorld tw;
        Service service = BuildService(tw);
        for (const aircrafttest::Plane& plane : service.planes) {
            plane.aircraft->TriggerArrivedAtApron();
        }
        tw.StepSeconds(c.destroyAfter);
        tw->Destroy(*service.planes[1].object);
        const std::vector<std::string> served = StandsServed(tw, service, 10.0);
        EXPECT_EQ(served, c.served);
        EXPECT_TRUE(service.planes[2].aircraft->luggageDone) << "the last stand got its bags";
        EXPECT_TRUE(service.car->isAvailable) << "home, not stalled";
        EXPECT_TRUE(service.control->targets.empty());
        // A trip whose aircraft is gone does not count as a load: in the second case the car
        // visits all three stands, yet the counter reads 2.
        EXPECT_EQ(tw->counters().Get("luggageLoads"), 2);
    }
}

TEST(LuggageService, EachTripCarriesAFreshPileOfThreeToTenBagsEachShowingOneLook) {
    TestWorld tw;
    Service service = BuildService(tw);
    std::vector<int> counts;
    // The minimum and maximum below hold only if both ends of the range turn up, so the test draws
    // many piles instead of a few.
    for (int trip = 0; trip < 40; ++trip) {
        service.car->CreateLuggages();
        tw.Step();
        counts.push_back(static_cast<int>(service.pile->transform().children().size()));
        ASSERT_EQ(service.car->luggages.size(), static_cast<std::size_t>(counts.back()))
            << "the old pile is gone";
        for (const auto& bag : service.car->luggages) {
            int shown = 0;
            for (const engine::Transform* look : bag->transform().children()) {
                shown += look->Owner().activeSelf() ? 1 : 0;
            }
            EXPECT_EQ(shown, 1);
        }
    }
    EXPECT_EQ(*std::min_element(counts.begin(), counts.end()), 3);
    EXPECT_EQ(*std::max_element(counts.begin(), counts.end()), 10);
}

TEST(LuggageService, BagsFlyOneAfterAnotherSoTheTenthLeavesOnePointEightSecondsAfterTheFirst) {
    TestWorld tw;
    Service service = BuildService(tw);
    // Pile sizes vary, so new piles are made until one has the ten bags the timing needs.
    while (service.car->luggages.size() != 10U) {
        service.car->CreateLuggages();
        tw.Step();
    }
    engine::SceneObject& target = tw->CreateObject("Hold");
    target.transform().SetPosition({30.0F, 0.0F, 0.0F});
    // Refs instead of pointers, because they read null once the bag is destroyed, and the landing
    // checks depend on that.
    const engine::Ref<Luggage> first = service.car->luggages.front();
    const engine::Ref<Luggage> tenth = service.car->luggages.back();
    const glm::vec3 tenthAtRest = tenth->transform().position();
    service.car->TransferLuggages(target);
    const double thrownAt = tw->time().time();

    tw.StepSeconds(0.05);
    EXPECT_GT(first->transform().position().y, tenthAtRest.y + 1.0F) << "the first is in the air";
    tw.StepSeconds(0.3);
    EXPECT_FALSE(first.Get()) << "landed and gone after 0.3 s";
    ASSERT_TRUE(StepUntil(
        tw, [&] { return tenth->transform().position() != tenthAtRest; }, 2.0));
    EXPECT_NEAR(tw->time().time() - thrownAt, 1.8, 0.05) << "the tenth leaves 9 x 0.2 s after the first";
    tw.StepSeconds(0.35);
    EXPECT_FALSE(tenth.Get());
}

TEST(LuggageService, AStandWithoutALuggagePathIsReportedAndItsAircraftIsNotHeld) {
    engine::LogCapture log;
    TestWorld tw;
    Service service = BuildService(tw);
    // Cleared after BuildService has set it, so Stand1 alone lacks a path and Stand2 can still be
    // served.
    StandOf(service, 0).luggageSpline = {};
    service.planes[0].aircraft->TriggerArrivedAtApron();
    service.planes[1].aircraft->TriggerArrivedAtApron();
    EXPECT_TRUE(service.planes[0].aircraft->luggageDone) << "released at once";
    EXPECT_EQ(
        log.Count(
            "LuggageCar 'LuggageCar' cannot serve 'Apron/Spots/Stand1': the stand has no luggageSpline."),
        1U);
    EXPECT_EQ(service.carFollower->path(), StandOf(service, 1).luggageSpline.Get())
        << "the next stand is served";
    ASSERT_TRUE(StepUntil(
        tw, [&] { return service.planes[1].aircraft->luggageDone; }, 4.0));
}

} // namespace
