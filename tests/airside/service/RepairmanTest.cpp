/*
 * Exercises how a repairman picks a waiting bay, takes its job, works there and goes home, first
 * through direct calls and then with its graph driving it. The bay's readyToRepair flag is the
 * shared state: an arriving aircraft raises it and the repairman who takes the bay clears it,
 * which keeps two crews off one job. MakeCrew wires a repairman for both styles; the
 * RepairmanGraph fixture must load the graph first, because MakeCrew sets it by name. Timing
 * checks rest on a vehicle service of 1.0 s repair plus 0.5 s departing.
 */
#include "airside/service/Repairman.h"

#include "airside/aircraft/Aircraft.h"
#include "airside/spots/ReservationSpotVehicle.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/GraphOwner.h"
#include "tests/airside/aircraft/AircraftRig.h"
#include "tests/airside/service/CrewMoveChecks.h"
#include "tests/support/TestWorld.h"

#include <functional>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testsupport::TestWorld;

// Plain pointers to one repairman's parts, so a test can look at each of them. The objects are
// created in the world, so a Crew must not be used after its TestWorld is gone.
struct Crew {
    Repairman* repairman = nullptr;
    engine::GraphOwner* owner = nullptr;
    engine::Animator* animator = nullptr;
    engine::SceneObject* vfx = nullptr;
    engine::SceneObject* waitPoint = nullptr;
};

// Yaw is the one angle a caller can set; work points use it to say which way the repairman should
// face.
engine::SceneObject& Point(engine::World& world, const std::string& name, const glm::vec3& position,
                           float yawDegrees = 0.0F) {
    engine::SceneObject& point = world.CreateObject(name);
    point.transform().SetPosition(position);
    point.transform().SetEulerAngles({0.0F, yawDegrees, 0.0F});
    return point;
}

// A repairman as the level authors one: its animator, its graph owner (no graph unless told), an
// inactive work effect and a wait point where it stands.
Crew MakeCrew(engine::World& world, const std::string& name, const std::vector<ReservationSpotVehicle*>& bays,
              const glm::vec3& waitAt = glm::vec3(0.0F), const std::string& graph = {}) {
    Crew crew;
    crew.waitPoint = &Point(world, name + "Wait", waitAt);
    // The body starts exactly on its wait point, so a distance from that point above the tolerance
    // means the repairman has walked off.
    engine::SceneObject& body = world.CreateObject(name);
    body.transform().SetPosition(waitAt);
    crew.animator = body.AddComponent<engine::Animator>();
    crew.owner = body.AddComponent<engine::GraphOwner>();
    crew.owner->startOnEnable = false;
    if (!graph.empty()) {
        EXPECT_TRUE(crew.owner->SetGraph(graph));
    }
    crew.vfx = &world.CreateObject(name + "Vfx");
    // As a child of the body the effect moves along with the repairman.
    crew.vfx->transform().SetParent(&body.transform(), false);
    crew.vfx->SetActive(false);
    // Added after the animator, the graph owner and the effect, so the pointers assigned below
    // exist. All the wiring is done before the caller steps the world.
    crew.repairman = body.AddComponent<Repairman>();
    crew.repairman->fSMOwner = crew.owner;
    crew.repairman->animator = crew.animator;
    crew.repairman->waitPoint = *crew.waitPoint;
    crew.repairman->workVfx = *crew.vfx;
    for (ReservationSpotVehicle* bay : bays) {
        crew.repairman->reservationSpotVehicles.emplace_back(bay);
    }
    return crew;
}

// Object names count from 1 while the vector counts from 0: bays[0] is the object "Bay1". A new
// bay does not wait for repair; tests raise readyToRepair themselves or let an aircraft do it.
std::vector<ReservationSpotVehicle*> MakeBays(engine::World& world, int count) {
    std::vector<ReservationSpotVehicle*> bays;
    for (int i = 0; i < count; ++i) {
        bays.push_back(
            world.CreateObject("Bay" + std::to_string(i + 1)).AddComponent<ReservationSpotVehicle>());
    }
    return bays;
}

// Heading in degrees as the transform reports it, in the range 0 to 360: a point set to -90 is
// compared as 270.
float Yaw(const engine::SceneObject& object) {
    return object.transform().eulerAngles().y;
}

// The pick among waiting bays is random, so eight seeds are tried to cover different orders. Bays
// 0 and 2 wait: if the first repairman gets bay 0, the second must get bay 2, or the other way
// round, and then nothing is left for either.
TEST(Repairman, TwoRepairmenOfTheSameBaysNeverTakeTheSameJob) {
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        testsupport::TestWorldOptions options;
        options.seed = seed;
        TestWorld tw(options);
        const auto bays = MakeBays(tw.world(), 3);
        bays[0]->readyToRepair = true;
        bays[2]->readyToRepair = true;
        const Crew first = MakeCrew(tw.world(), "First", bays);
        const Crew second = MakeCrew(tw.world(), "Second", bays);

        // The call is more than a lookup: it claims the bay by clearing its flag. Each further
        // call therefore asks for another job, which the two null checks at the end depend on.
        ReservationSpotVehicle* taken = first.repairman->GetReservationSpotHandler().Get();
        ASSERT_NE(taken, nullptr) << "seed " << seed;
        EXPECT_FALSE(taken->readyToRepair) << "taking the job clears the flag at once";
        ReservationSpotVehicle* other = second.repairman->GetReservationSpotHandler().Get();
        ASSERT_NE(other, nullptr) << "seed " << seed;
        EXPECT_NE(taken, other) << "seed " << seed;
        EXPECT_NE(taken, bays[1]);
        EXPECT_NE(other, bays[1]) << "only waiting bays are taken";
        EXPECT_EQ(first.repairman->GetReservationSpotHandler().Get(), nullptr) << "both jobs are taken";
        EXPECT_EQ(second.repairman->GetReservationSpotHandler().Get(), nullptr);
    }
}

// Each case takes away one condition for a job: a bay to serve, a raised flag, a match between the
// two, or the bay itself. A bay that was not taken must keep its flag, or its vehicle would never
// be served.
TEST(Repairman, FindsNoJobWhenNoneOfItsBaysWaits) {
    struct Case {
        const char* name;
        // Bay 1 and bay 2 exist; the repairman serves the bays listed; the ready ones wait.
        std::vector<int> served;
        // Indices into the bays vector from 0, so {1} means the object "Bay2".
        std::vector<int> ready;
        bool destroyReady = false;
    };
    const std::vector<Case> cases = {
        {"no bays to serve", {}, {0}},
        {"its bays are not waiting", {0, 1}, {}},
        {"only a bay it does not serve waits", {0}, {1}},
        {"the waiting bay is gone", {0, 1}, {1}, true},
    };
    for (const Case& c : cases) {
        TestWorld tw;
        const auto bays = MakeBays(tw.world(), 2);
        std::vector<ReservationSpotVehicle*> served;
        for (const int index : c.served) {
            served.push_back(bays[static_cast<std::size_t>(index)]);
        }
        for (const int index : c.ready) {
            bays[static_cast<std::size_t>(index)]->readyToRepair = true;
        }
        const Crew crew = MakeCrew(tw.world(), "Crew", served);
        // Destroyed after MakeCrew, so the repairman's list already holds a reference to the bay
        // and has to cope with it having gone. The step lets a frame pass before the search.
        if (c.destroyReady) {
            for (const int index : c.ready) {
                tw->Destroy(bays[static_cast<std::size_t>(index)]->sceneObject());
            }
            tw.Step();
        }
        EXPECT_EQ(crew.repairman->GetReservationSpotHandler().Get(), nullptr) << c.name;
        // Skipped for the destroyed bay, whose plain pointer in bays can no longer be read.
        if (!c.destroyReady) {
            for (const int index : c.ready) {
                EXPECT_TRUE(bays[static_cast<std::size_t>(index)]->readyToRepair)
                    << c.name << ": a job it did not take still waits";
            }
        }
    }
}

// With two equal chances, 300 draws give each bay about 150 picks with a standard deviation near
// 9. The limit of 100 lies more than five deviations below, so an even pick practically never
// fails it.
TEST(Repairman, ChoosesAmongTheWaitingBaysAtRandom) {
    TestWorld tw;
    const auto bays = MakeBays(tw.world(), 3);
    const Crew crew = MakeCrew(tw.world(), "Crew", bays);
    std::vector<int> taken(3, 0);
    constexpr int kDraws = 300;
    for (int draw = 0; draw < kDraws; ++draw) {
        // Raised again for every draw because the previous one cleared the flag of the bay it
        // took; without this the third draw would find no job.
        bays[0]->readyToRepair = true;
        bays[2]->readyToRepair = true;
        ReservationSpotVehicle* bay = crew.repairman->GetReservationSpotHandler().Get();
        ASSERT_NE(bay, nullptr);
        for (std::size_t i = 0; i < bays.size(); ++i) {
            taken[i] += bays[i] == bay ? 1 : 0;
        }
    }
    EXPECT_EQ(taken[1], 0);
    EXPECT_GT(taken[0], kDraws / 3) << "both waiting bays are picked about equally often";
    EXPECT_GT(taken[2], kDraws / 3);
}

// Covers both sources of the work point: the bay given to PrepareRepair, and the target spot of an
// assigned aircraft, which takes precedence.
TEST(Repairman, PrepareRepairTakesTheJobAndTheWorkPointComesFromTheBayUnlessAnAircraftIsGuided) {
    TestWorld tw;
    const auto bays = MakeBays(tw.world(), 2);
    engine::SceneObject& workPoint = Point(tw.world(), "Work1", {3, 0, 1});
    engine::SceneObject& otherPoint = Point(tw.world(), "Work2", {8, 0, 1});
    bays[0]->workPoint = workPoint;
    bays[1]->workPoint = otherPoint;
    bays[0]->readyToRepair = true;
    const Crew crew = MakeCrew(tw.world(), "Crew", bays);
    EXPECT_EQ(crew.repairman->GetWorkPoint().Get(), nullptr) << "no job yet";

    crew.repairman->PrepareRepair(*bays[0]);
    EXPECT_FALSE(bays[0]->readyToRepair);
    // The graph reads its destination from the blackboard, so PrepareRepair has to publish the
    // work point there besides remembering the bay.
    EXPECT_EQ(crew.owner->blackboard().GetObject("workPoint"), &workPoint);
    EXPECT_EQ(crew.repairman->GetWorkPoint().Get(), &workPoint);

    auto* guided = tw->CreateObject("Guided").AddComponent<Aircraft>();
    // The job on bays[0] is still held here, so both sources have an answer and differ. The
    // aircraft needs nothing but a target spot, and bays[1] was never flagged as waiting.
    guided->targetSpot = bays[1];
    crew.repairman->aircraft = guided;
    EXPECT_EQ(crew.repairman->GetWorkPoint().Get(), &otherPoint) << "an assigned aircraft's spot wins";
}

// Follows the vehicle's own steps on the clock, with no graph: repair runs from 0 to 1.0 s after
// StartProcess and departing from 1.0 to 1.5 s.
TEST(Repairman, StartProcessRunsTheWaitingVehiclesStepsUntilItIsReady) {
    TestWorld tw;
    aircrafttest::StationOptions options;
    options.name = "Hangar";
    options.spots = {"Bay1"};
    const aircrafttest::Arrived arrived =
        aircrafttest::Prepare(tw, {{"repair", 1.0F}, {"departing", 0.5F}}, options);
    Aircraft& vehicle = *arrived.plane.aircraft;
    ReservationSpotVehicle& bay = *arrived.station.spots.front();
    vehicle.TriggerArrivedAtBay();
    ASSERT_TRUE(bay.readyToRepair);
    const Crew crew = MakeCrew(tw.world(), "Crew", {&bay});
    // Twice the 1.5 s the whole service takes, so steps that ran without a repairman would have
    // finished by now.
    tw.StepSeconds(3.0);
    EXPECT_EQ(vehicle.currentAircraftState, AircraftState::Maintenance)
        << "nothing starts without a repairman";
    EXPECT_EQ(arrived.journal->Count("started repair"), 0);

    const engine::Ref<ReservationSpotVehicle> job = crew.repairman->GetReservationSpotHandler();
    ASSERT_EQ(job.Get(), &bay);
    // The repairman's working time is its own constant, not the sum of the vehicle's steps.
    EXPECT_FLOAT_EQ(crew.repairman->GetProcessTime(job), Repairman::kProcessSeconds);
    crew.repairman->StartProcess(job);
    // At 1.4 s the repair is over and departing has 0.1 s to go; the next 0.2 s carry the clock to
    // 1.6 s, past the end.
    tw.StepSeconds(1.4);
    EXPECT_EQ(arrived.journal->Count("finished repair"), 1);
    EXPECT_EQ(vehicle.currentAircraftState, AircraftState::Maintenance) << "ready when departing ends";
    tw.StepSeconds(0.2);
    EXPECT_EQ(vehicle.currentAircraftState, AircraftState::Ready);
    EXPECT_TRUE(arrived.station.vault->currentMoneyList.empty()) << "it pays when dispatched";

    // A bay with no vehicle and an empty reference must both be accepted quietly; reaching the end
    // of the step without a crash is the check.
    const auto empty = MakeBays(tw.world(), 1);
    crew.repairman->StartProcess(*empty.front());
    crew.repairman->StartProcess({});
    tw.Step();
}

TEST(Repairman, TogglesItsEffectAnimationAndScaleAndTurnsTheShortWay) {
    TestWorld tw;
    const Crew crew = MakeCrew(tw.world(), "Crew", {});
    crew.repairman->ToggleVfx(true);
    EXPECT_TRUE(crew.vfx->activeSelf());
    crew.repairman->ToggleVfx(false);
    EXPECT_FALSE(crew.vfx->activeSelf());
    // The headings 190 and 170 are 20 degrees apart, but written as -170 and 170 they differ by
    // 340, so a turn that interpolated signed angles directly would go nearly all the way round.
    crewtest::ExpectCrewMoves(tw, *crew.repairman, *crew.animator, 190.0F, 170.0F);
}

// The game's repairman graph on a small bay: the repairman waits, takes the job, goes to the bay's
// work point, works there with its effect and animation on, the vehicle becomes ready, and it comes
// back to wait for the next job.
class RepairmanGraph : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before any MakeCrew call that names "repairman". The assertion ends the
        // setup early if the graph cannot be loaded.
        ASSERT_TRUE(crewtest::LoadCrewGraph(tw, "repairman.json"));
        aircrafttest::StationOptions options;
        options.name = "Hangar";
        options.spots = {"Bay1"};
        // The aircraft is prepared but has not reached its bay; each test calls
        // TriggerArrivedAtBay when it wants the job to appear.
        arrived = aircrafttest::Prepare(tw, {{"repair", 1.0F}, {"departing", 0.5F}}, options);
        bay = arrived.station.spots.front();
        workPoint = &Point(tw.world(), "WorkPoint", {12, 0, 4}, -90.0F);
        bay->workPoint = *workPoint;
    }

    // Both conditions are needed: the effect alone could be on during the walk, and the position
    // alone would hold before work begins.
    bool AtWork(const Crew& crew) const {
        return crew.vfx->activeSelf() && glm::length(crew.repairman->transform().position() -
                                                     workPoint->transform().position()) < 0.01F;
    }

    // Declared first and so destroyed last, after the members that point into it.
    TestWorld tw;
    aircrafttest::Arrived arrived;
    ReservationSpotVehicle* bay = nullptr;
    engine::SceneObject* workPoint = nullptr;
};

// Walks through one full round: idle, called to the bay, working, home again, and then called a
// second time.
TEST_F(RepairmanGraph, ServesTheWaitingVehicleAndComesBackToWait) {
    const Crew crew = MakeCrew(tw.world(), "Crew", {bay}, {0, 0, 0}, "repairman");
    tw.StepSeconds(1.0);
    EXPECT_EQ(crew.owner->currentStateName(), "WaitForJob") << "no bay waits yet";
    // The graph finds its own scene objects through the blackboard, so these entries must be there
    // before a job sends it anywhere.
    EXPECT_EQ(crew.owner->blackboard().GetObject("waitPoint"), crew.waitPoint);
    EXPECT_EQ(crew.owner->blackboard().GetObject("animator"), crew.animator);

    Aircraft& vehicle = *arrived.plane.aircraft;
    vehicle.TriggerArrivedAtBay();
    ASSERT_TRUE(StepUntil(
        tw, [&] { return AtWork(crew); }, 3.0))
        << "walked to the work point";
    EXPECT_FALSE(bay->readyToRepair);
    EXPECT_TRUE(crew.animator->GetBool("Work"));
    // The turn is a tween, so its full length plus a small margin must pass before the heading is
    // compared. The work point's yaw of -90 reads as 270.
    tw.StepSeconds(Repairman::kTweenSeconds + 0.05);
    EXPECT_NEAR(Yaw(crew.repairman->sceneObject()), 270.0F, 1.0F) << "turned as the work point faces";
    EXPECT_EQ(arrived.journal->Count("started repair"), 1);
    ASSERT_TRUE(StepUntil(
        tw, [&] { return vehicle.currentAircraftState == AircraftState::Ready; }, 2.0));
    // The vehicle is done after 1.5 s while the repairman's process time is longer, so the two
    // finish independently of each other.
    EXPECT_TRUE(crew.vfx->activeSelf()) << "still working: the work lasts its process time";

    ASSERT_TRUE(StepUntil(
        tw, [&] { return crew.owner->currentStateName() == "WaitForJob"; }, 6.0));
    EXPECT_LT(glm::length(crew.repairman->transform().position()), 0.01F) << "back at its wait point";
    EXPECT_FALSE(crew.vfx->activeSelf());
    EXPECT_FALSE(crew.animator->GetBool("Work"));
    EXPECT_EQ(arrived.journal->Count("started repair"), 1) << "one job, one service";

    // Raised by hand without a second arrival: enough to prove that the graph looped back and
    // listens again.
    bay->readyToRepair = true;
    EXPECT_TRUE(StepUntil(
        tw, [&] { return AtWork(crew); }, 3.0))
        << "and takes the next job";
}

// Both graphs wait on the same flag, and the first to take the bay clears it for the other. The
// homes are 8 units apart, so each repairman is measured against its own wait point.
TEST_F(RepairmanGraph, OfTwoRepairmenOnOneBayOnlyOneGoesToWork) {
    const std::vector<Crew> crews = {MakeCrew(tw.world(), "First", {bay}, {0, 0, 0}, "repairman"),
                                     MakeCrew(tw.world(), "Second", {bay}, {0, 0, 8}, "repairman")};
    tw.StepSeconds(1.0);
    arrived.plane.aircraft->TriggerArrivedAtBay();
    std::vector<bool> left(crews.size(), false);
    const double end = tw->time().time() + 8.0;
    while (tw->time().time() < end) {
        tw.Step();
        for (std::size_t i = 0; i < crews.size(); ++i) {
            const glm::vec3 home = crews[i].waitPoint->transform().position();
            // Latched with the old value, because the worker may be home again before the 8 s are
            // over and a check at the end alone would miss its trip.
            left[i] = left[i] || glm::length(crews[i].repairman->transform().position() - home) > 0.01F;
        }
    }
    // Unequal flags rule out both failures at once: nobody going, and both going.
    EXPECT_NE(left[0], left[1]) << "exactly one of them left its wait point";
    EXPECT_EQ(arrived.journal->Count("started repair"), 1);
    EXPECT_EQ(arrived.plane.aircraft->currentAircraftState, AircraftState::Ready);
}

} // namespace
