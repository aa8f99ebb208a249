/*
 * Checks how a marshaller asks a spawner for aircraft and passes their arrivals to its state graph
 * as events. The first tests run a probe graph whose state name records the events received, so
 * SpawnAircraft and the aircraft's OnArrivedAtSpot can be checked call by call. The
 * MarshallerGraph tests run the game's own graph and follow the body as it asks, walks, waves and
 * returns. Both build an Apron, whose constructor sets the graph by name, so the graph has to be
 * registered first. The tests announce arrivals by invoking the aircraft's event directly instead
 * of waiting for it to get there.
 */
#include "airside/service/Marshaller.h"

#include "airside/aircraft/Aircraft.h"
#include "airside/spawn/Spawner.h"
#include "airside/spots/ReservationSpotVehicle.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/GraphOwner.h"
#include "engine/fsm/GraphSystem.h"
#include "tests/airside/aircraft/AircraftRig.h"
#include "tests/airside/service/CrewMoveChecks.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using crewtest::YawGap;
using testsupport::TestWorld;

// Every event the marshaller sends moves this graph one state on, so the state's name tells what
// arrived: started, then each completion in turn.
const nlohmann::json kProbeGraph = nlohmann::json::parse(R"({
  "variables": [
    {"name": "animator", "type": "Animator"},
    {"name": "waitPoint", "type": "SceneObject"},
    {"name": "workPoint", "type": "SceneObject"},
    {"name": "aircraft", "type": "Aircraft"},
    {"name": "sender", "type": "SceneObject"}
  ],
  "states": [
    {"name": "Idle", "transitions": [{"event": "OnProcessStarted", "to": "Started", "sender": "sender"}, {"event": "OnProcessCompleted", "to": "Completed1"}]},
    {"name": "Started", "transitions": [{"event": "OnProcessStarted", "to": "StartedAgain"}, {"event": "OnProcessCompleted", "to": "Completed1", "sender": "sender"}]},
    {"name": "StartedAgain", "transitions": [{"event": "OnProcessCompleted", "to": "Completed1"}]},
    {"name": "Completed1", "transitions": [{"event": "OnProcessStarted", "to": "Started"}, {"event": "OnProcessCompleted", "to": "Completed2"}]},
    {"name": "Completed2", "transitions": [{"event": "OnProcessCompleted", "to": "Completed3"}]},
    {"name": "Completed3", "transitions": [{"event": "OnProcessCompleted", "to": "Completed4"}]},
    {"name": "Completed4"}
  ]
})");

// References inside the template start from its root: "#Airliner:SplineFollower" names a component
// on the root and "#Airliner/Gfx" a child, so the root's name and these strings have to change
// together.
nlohmann::json AircraftTemplate() {
    return {
        {"name", "Airliner"},
        {"active", false},
        {"components",
         {{{"type", "SplineFollower"}, {"speed", 6}},
          {{"type", "Aircraft"}, {"splineFollower", "#Airliner:SplineFollower"}, {"gfx", "#Airliner/Gfx"}}}},
        {"children", {{{"name", "Gfx"}}}}};
}

engine::SceneObject& Point(engine::World& world, const std::string& name, const glm::vec3& position,
                           float yawDegrees = 0.0F) {
    engine::SceneObject& point = world.CreateObject(name);
    point.transform().SetPosition(position);
    point.transform().SetEulerAngles({0.0F, yawDegrees, 0.0F});
    return point;
}

// An apron whose stands each have a work point, a spawner mapping aircraft to it and a marshaller
// waiting at the origin with the given graph.
struct Apron {
    aircrafttest::Station station;
    // In the order of station.spots, so workPoints[i] belongs to spots[i].
    std::vector<engine::SceneObject*> workPoints;
    Spawner* spawner = nullptr;
    Marshaller* marshaller = nullptr;
    engine::GraphOwner* owner = nullptr;
    engine::Animator* animator = nullptr;
    engine::SceneObject* waitPoint = nullptr;

    // Work points lie at x = 12 + 8i, the first at 12 and the second at 20, and face yaw 180,
    // while the wait point is at the origin with yaw 45; a job therefore needs both a walk and a
    // turn. The world is not stepped here, so the graph is not running yet when the constructor
    // returns.
    Apron(TestWorld& tw, const std::vector<std::string>& stands, const std::string& graph) {
        station =
            aircrafttest::BuildStation(tw.world(), aircrafttest::StationOptions{"Apron", stands, true, 3});
        for (std::size_t i = 0; i < station.spots.size(); ++i) {
            engine::SceneObject& work =
                Point(tw.world(), stands[i] + "Work", {12.0F + 8.0F * static_cast<float>(i), 0, 6}, 180.0F);
            station.spots[i]->workPoint = work;
            workPoints.push_back(&work);
        }
        tw->assets().AddTemplate("Airliner", AircraftTemplate());
        auto* spawnerObject = &tw->CreateObject("Spawner");
        spawnerObject->transform().SetPosition({-40.0F, 0.0F, 0.0F});
        spawner = spawnerObject->AddComponent<Spawner>();
        SpawnMapper mapper;
        mapper.reservationId = "apron";
        mapper.category = "aircraft";
        mapper.processGroup = &aircrafttest::AddGroup(tw.world(), "service", {{"departing", 1.0F}});
        mapper.workStation = station.station;
        mapper.templateObject = "Airliner";
        mapper.splineSpawn = &aircrafttest::AddPath(tw.world(), "Runway", {{-40, 0, 0}, {0, 0, 0}});
        spawner->spawnMappers = {mapper};

        waitPoint = &Point(tw.world(), "MarshallerWait", {0, 0, 0}, 45.0F);
        engine::SceneObject& body = tw->CreateObject("Marshaller");
        body.transform().SetEulerAngles({0.0F, 45.0F, 0.0F});
        animator = body.AddComponent<engine::Animator>();
        owner = body.AddComponent<engine::GraphOwner>();
        // The graph's variables have to be filled in before it runs, so the owner is kept from
        // starting by itself when enabled; the marshaller's first frame starts it.
        owner->startOnEnable = false;
        // An EXPECT, because gtest's ASSERT macros return from the function and cannot be used in
        // a constructor.
        EXPECT_TRUE(owner->SetGraph(graph));
        marshaller = body.AddComponent<Marshaller>();
        marshaller->fSMOwner = owner;
        marshaller->animator = animator;
        marshaller->spawner = spawner;
        marshaller->waitPoint = *waitPoint;
    }

    // Null for a variable that has not been set, which the tests use to show that a request left
    // no trace.
    engine::Object* Variable(const char* name) const { return owner->blackboard().GetObject(name); }
    std::string State() const { return std::string(owner->currentStateName()); }
};

// Must run before the Apron is built, since the constructor looks the graph up by this name. A
// failed ASSERT here ends this helper, not the calling test.
void AddProbeGraph(TestWorld& tw) {
    ASSERT_NE(tw->GetSystem<engine::GraphSystem>()->Add("marshaller-probe", kProbeGraph), nullptr);
}

// How far the object's heading is from the given one, the short way round.
TEST(Marshaller, ItsFirstFrameGivesTheGraphItsAnimatorAndWaitPointAndStartsIt) {
    TestWorld tw;
    AddProbeGraph(tw);
    Apron apron(tw, {"Stand1"}, "marshaller-probe");
    // Switched off on purpose: the marshaller has to enable the owner as well as start the graph.
    apron.owner->SetEnabled(false);
    tw.Step();
    EXPECT_TRUE(apron.owner->isRunning());
    EXPECT_TRUE(apron.owner->enabled()) << "the graph owner is switched on too";
    EXPECT_EQ(apron.Variable("animator"), apron.animator);
    EXPECT_EQ(apron.Variable("waitPoint"), apron.waitPoint);
    EXPECT_EQ(apron.Variable("aircraft"), nullptr);
    EXPECT_EQ(apron.State(), "Idle");
}

TEST(Marshaller, AFailedRequestSetsNothingAndSendsNoEvent) {
    struct Case {
        const char* name;
        bool cooldown;
        bool standsBusy;
        bool noSpawner;
    };
    const std::vector<Case> cases = {
        {"the spawner is cooling down", true, false, false},
        {"no stand is free", false, true, false},
        {"no spawner", false, false, true},
    };
    for (const Case& c : cases) {
        TestWorld tw;
        AddProbeGraph(tw);
        // With two stands one is still free in the cooldown case, so the refusal there comes from
        // the cooldown alone.
        Apron apron(tw, {"Stand1", "Stand2"}, "marshaller-probe");
        // Starts the graph, so that it rests in Idle, where a stray event would move it to Started
        // or Completed1.
        tw.Step();
        if (c.cooldown) {
            ASSERT_NE(apron.spawner->SpawnAircraftApron(), nullptr) << c.name;
        }
        if (c.standsBusy) {
            for (ReservationSpotVehicle* stand : apron.station.spots) {
                stand->MakeBusy();
            }
        }
        if (c.noSpawner) {
            apron.marshaller->spawner = {};
        }
        // Counted after the case is set up, because the cooldown case already holds the aircraft
        // that set the spawner cooling.
        const std::size_t before = tw->FindObjectsOfType<Aircraft>(true).size();
        EXPECT_EQ(apron.marshaller->SpawnAircraft().Get(), nullptr) << c.name;
        EXPECT_EQ(apron.marshaller->aircraft.Get(), nullptr) << c.name;
        EXPECT_EQ(apron.Variable("aircraft"), nullptr) << c.name;
        EXPECT_EQ(apron.Variable("workPoint"), nullptr) << c.name;
        EXPECT_EQ(apron.State(), "Idle") << c.name << ": no event";
        EXPECT_EQ(tw->FindObjectsOfType<Aircraft>(true).size(), before) << c.name;
    }
}

TEST(Marshaller, ASpawnedAircraftIsGuidedToItsStandsWorkPointAndEachArrivalCompletes) {
    TestWorld tw;
    AddProbeGraph(tw);
    Apron apron(tw, {"Stand1", "Stand2"}, "marshaller-probe");
    tw.Step();
    const engine::Ref<Aircraft> spawned = apron.marshaller->SpawnAircraft();
    Aircraft* aircraft = spawned.Get();
    ASSERT_NE(aircraft, nullptr);
    EXPECT_EQ(aircraft->reservationID, "apron");
    EXPECT_EQ(apron.marshaller->aircraft.Get(), aircraft);
    EXPECT_EQ(apron.Variable("aircraft"), aircraft);
    const ReservationSpotVehicle* stand = aircraft->targetSpot.Get();
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(apron.Variable("workPoint"), stand->workPoint.Get()) << "the reserved stand's work point";
    EXPECT_EQ(apron.marshaller->GetWorkPoint().Get(), stand->workPoint.Get());
    // A second start event would have moved the graph on to StartedAgain.
    EXPECT_EQ(apron.State(), "Started");
    EXPECT_EQ(apron.Variable("sender"), &apron.marshaller->sceneObject()) << "sent as the marshaller";

    // An apron aircraft announces its arrival up to three times; each one reaches the graph.
    for (const char* expected : {"Completed1", "Completed2", "Completed3"}) {
        // The graph handles the event during Invoke, so the state is read without a step in
        // between.
        aircraft->OnArrivedAtSpot.Invoke();
        EXPECT_EQ(apron.State(), expected);
    }
}

TEST(Marshaller, OnlyTheAircraftItGuidesNowCompletesItsJob) {
    TestWorld tw;
    AddProbeGraph(tw);
    Apron apron(tw, {"Stand1", "Stand2"}, "marshaller-probe");
    tw.Step();
    Aircraft* first = apron.marshaller->SpawnAircraft().Get();
    ASSERT_NE(first, nullptr);
    // Finishing the first job brings the probe to Completed1, from which the next start event
    // leads to Started; without this it would lead to StartedAgain.
    first->OnArrivedAtSpot.Invoke();
    ASSERT_EQ(apron.State(), "Completed1");
    // A request made before the cooldown has run out would be refused and return no second
    // aircraft.
    tw.StepSeconds(Spawner::kCooldownSeconds + 0.1);
    Aircraft* second = apron.marshaller->SpawnAircraft().Get();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    ASSERT_EQ(apron.State(), "Started");
    EXPECT_NE(apron.Variable("workPoint"), first->targetSpot->workPoint.Get()) << "the new stand's point";

    // If the first aircraft's arrival still counted, the state would now be Completed1.
    first->OnArrivedAtSpot.Invoke();
    EXPECT_EQ(apron.State(), "Started") << "the earlier aircraft's passengers being done is not this job";
    second->OnArrivedAtSpot.Invoke();
    EXPECT_EQ(apron.State(), "Completed1");
}

TEST(Marshaller, EitherTheAircraftOrTheMarshallerMayBeDestroyedFirst) {
    {
        // Aircraft first: the marshaller is left with an empty reference, and its own destruction
        // afterwards has to cope with that.
        TestWorld tw;
        AddProbeGraph(tw);
        Apron apron(tw, {"Stand1"}, "marshaller-probe");
        tw.Step();
        const engine::Ref<Aircraft> aircraft = apron.marshaller->SpawnAircraft();
        ASSERT_TRUE(aircraft);
        tw->Destroy(aircraft->sceneObject());
        tw.Step();
        EXPECT_FALSE(aircraft);
        EXPECT_EQ(apron.marshaller->GetWorkPoint().Get(), nullptr) << "no aircraft, no work point";
        tw->Destroy(apron.marshaller->sceneObject());
        tw.Step();
    }
    {
        // Marshaller first: the aircraft lives on, so the listener has to be removed before the
        // event fires again. A separate world keeps the two orders apart.
        TestWorld tw;
        AddProbeGraph(tw);
        Apron apron(tw, {"Stand1"}, "marshaller-probe");
        tw.Step();
        const engine::Ref<Aircraft> aircraft = apron.marshaller->SpawnAircraft();
        ASSERT_TRUE(aircraft);
        ASSERT_TRUE(aircraft->OnArrivedAtSpot.HasListeners());
        tw->Destroy(apron.marshaller->sceneObject());
        tw.Step();
        EXPECT_FALSE(aircraft->OnArrivedAtSpot.HasListeners()) << "the gone marshaller stopped listening";
        aircraft->OnArrivedAtSpot.Invoke();
        tw.Step();
    }
}

TEST(Marshaller, TogglesItsAnimationAndScaleAndTurnsTheShortWay) {
    TestWorld tw;
    AddProbeGraph(tw);
    Apron apron(tw, {"Stand1"}, "marshaller-probe");
    // From 350 to 10 degrees the short way is 20 degrees through 0, while the long way is 340
    // degrees back.
    crewtest::ExpectCrewMoves(tw, *apron.marshaller, *apron.animator, 350.0F, 10.0F);
}

// The game's marshaller graph on a small apron: it asks for an aircraft about once a second, walks
// to the stand's work point, faces the stand and waves until the aircraft has arrived, then goes back
// to wait and asks again.
class MarshallerGraph : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no Apron is built on a graph
    // that did not load.
    void SetUp() override { ASSERT_TRUE(crewtest::LoadCrewGraph(tw, "marshaller.json")); }

    // Allows a hundredth of a unit, because a position reached by float movement need not match
    // exactly.
    static bool At(const Apron& apron, const engine::SceneObject& point) {
        return glm::length(apron.marshaller->transform().position() - point.transform().position()) < 0.01F;
    }

    // The flag does not tell where the marshaller is, so its position is checked as well.
    static bool Waving(const Apron& apron, const engine::SceneObject& point) {
        return apron.animator->GetBool("Work") && At(apron, point);
    }

    std::vector<Aircraft*> Aircrafts() { return tw->FindObjectsOfType<Aircraft>(true); }

    TestWorld tw;
};

TEST_F(MarshallerGraph, GuidesEachAircraftInAndComesBackForTheNext) {
    Apron apron(tw, {"Stand1"}, "marshaller");
    tw.StepSeconds(0.5);
    EXPECT_TRUE(Aircrafts().empty()) << "it waits about a second before asking";
    // StepUntil needs no using declaration here: its TestWorld argument lets the compiler find it
    // in testsupport.
    ASSERT_TRUE(StepUntil(
        tw, [&] { return !Aircrafts().empty(); }, 2.0));
    Aircraft* aircraft = Aircrafts().front();
    EXPECT_EQ(apron.marshaller->aircraft.Get(), aircraft);
    const engine::SceneObject& work = *apron.workPoints.front();
    ASSERT_TRUE(StepUntil(
        tw, [&] { return Waving(apron, work); }, 2.0))
        << "walked to the stand's work point and waves";
    // The turn takes time too, so the heading is read one tween length later, with 0.05 s to
    // spare.
    tw.StepSeconds(Marshaller::kTweenSeconds + 0.05);
    EXPECT_LT(YawGap(apron.marshaller->sceneObject(), 180.0F), 1.0F) << "faces the stand";
    tw.StepSeconds(10.0);
    EXPECT_TRUE(Waving(apron, work)) << "waves until the aircraft has arrived";
    EXPECT_EQ(Aircrafts().size(), 1U) << "one stand, one aircraft";

    aircraft->OnArrivedAtSpot.Invoke();
    EXPECT_FALSE(apron.animator->GetBool("Work"));
    ASSERT_TRUE(StepUntil(
        tw, [&] { return At(apron, *apron.waitPoint) && apron.State() == "CallAircraft"; }, 2.0))
        << "back at its wait point";
    tw.StepSeconds(0.3);
    EXPECT_LT(YawGap(apron.marshaller->sceneObject(), 45.0F), 1.0F) << "turned as it waits";
    // With the call above these make three announcements. They come while the graph is in
    // CallAircraft with no new aircraft, and must neither start nor finish a job there.
    aircraft->OnArrivedAtSpot.Invoke();
    aircraft->OnArrivedAtSpot.Invoke();
    // Room for about three requests at one a second, all refused because the only stand is busy.
    tw.StepSeconds(3.0);
    EXPECT_TRUE(At(apron, *apron.waitPoint)) << "the later arrivals of the same aircraft change nothing";
    EXPECT_EQ(Aircrafts().size(), 1U) << "the stand is still taken";

    // The first aircraft is not flown out, so the test frees the stand itself, and the count below
    // reaches 2 with both aircraft present.
    apron.station.spots.front()->MakeAvailable();
    ASSERT_TRUE(StepUntil(
        tw, [&] { return Aircrafts().size() == 2U; }, 1.5))
        << "asks again once the stand is free";
    EXPECT_TRUE(StepUntil(
        tw, [&] { return Waving(apron, work); }, 2.0));
}

TEST_F(MarshallerGraph, GivesUpAnAircraftThatIsGoneAndAsksForAnother) {
    Apron apron(tw, {"Stand1"}, "marshaller");
    const engine::SceneObject& work = *apron.workPoints.front();
    ASSERT_TRUE(StepUntil(
        tw, [&] { return Waving(apron, work); }, 3.0));
    const engine::Ref<Aircraft> first = apron.marshaller->aircraft;
    tw->Destroy(first->sceneObject());
    apron.station.spots.front()->MakeAvailable();
    // A destroyed aircraft announces no arrival, so the graph has to notice the loss by polling.
    ASSERT_TRUE(StepUntil(
        tw, [&] { return !apron.animator->GetBool("Work"); }, 1.5))
        << "stops waving within its poll";
    // The reference reads null after the destruction, so a non-null value means a new aircraft.
    // The 5 s allow for the way back and the wait before asking.
    ASSERT_TRUE(StepUntil(
        tw, [&] { return apron.marshaller->aircraft.Get() != nullptr; }, 5.0))
        << "and brings the next aircraft in";
    EXPECT_TRUE(StepUntil(
        tw, [&] { return Waving(apron, work); }, 2.0));
}

TEST_F(MarshallerGraph, TheCooldownOfAnotherRequestOnlyDelaysIt) {
    // The second stand stays free for the marshaller, so what holds it back is the cooldown and
    // not a lack of room.
    Apron apron(tw, {"Stand1", "Stand2"}, "marshaller");
    tw.Step();
    ASSERT_NE(apron.spawner->SpawnAircraftApron(), nullptr) << "the player called a plane";
    tw.StepSeconds(2.5);
    EXPECT_EQ(Aircrafts().size(), 1U) << "the marshaller's requests fail quietly meanwhile";
    EXPECT_EQ(apron.marshaller->aircraft.Get(), nullptr);
    EXPECT_EQ(apron.State(), "CallAircraft");
    ASSERT_TRUE(StepUntil(
        tw, [&] { return apron.marshaller->aircraft.Get() != nullptr; }, 2.0));
    EXPECT_EQ(Aircrafts().size(), 2U);
    // Asked of the marshaller instead of taken from workPoints, because the test does not fix
    // which stand each aircraft gets.
    const engine::SceneObject* work = apron.marshaller->GetWorkPoint().Get();
    ASSERT_NE(work, nullptr);
    EXPECT_TRUE(StepUntil(
        tw, [&] { return Waving(apron, *work); }, 2.0))
        << "it guides the aircraft it asked for to its own stand";
}

} // namespace
