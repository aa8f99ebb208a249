/*
 * Runs a five-place queue with walkers steered by navigation agents and checks where they really
 * come to rest. Walkers spawn at the entrance, join the line at intervals, and receive places that
 * become agent destinations. Stepping goes through one watching helper, which updates the
 * per-walker stillness flags and the closest approach that later checks read. Because agents brake
 * and avoid each other, the tests wait for a settled state within a time budget and compare with
 * tolerances. Each test first forms the full queue, and two of them then take one walker out and
 * wait for the rest to close up.
 */
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSystem.h"
#include "terminal/queues/Line.h"
#include "tests/support/TestWorld.h"
#include "tests/terminal/agents/AgentTestSupport.h"
#include "tests/terminal/queues/NavQueueWalker.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using queuetest::NavQueueWalker;
using testsupport::TestWorld;

constexpr std::size_t kQueueLength = 5;
constexpr float kWalkSpeed = 3.0F;
constexpr float kStoppingDistance = 0.25F;
// How far beyond the stopping distance a walker may come to rest: the braking works in whole frames,
// and the crowd's separation holds a walker back from the one standing ahead of it (about 2 cm at
// this line's spacing).
constexpr float kArrivalSlack = 0.05F;
// The mesh's surface lies up to a voxel above the authored floor.
constexpr float kMeshAboveFloor = 0.15F;
// A walker that moved less than this over a frame stands still.
constexpr float kStandingStill = 1e-3F;
// Five arrivals at this spacing take about 4 s, so later walkers enter while earlier ones may
// still be on their way.
constexpr double kArrivalGapSeconds = 0.8;
constexpr double kSettleBudgetSeconds = 30.0;

// The check-in queue of the terminal hall fixture: walkers on navigation agents come in at the
// entrance, behind the counter from the line, and join one after another as the customers' graphs do.
class ScenarioNavQueue : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tw.LoadScene("QueueHall"));
        line = tw->Find("CheckinQueue")->GetComponent<Line>();
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(line->linePoints.size(), kQueueLength);
        ASSERT_TRUE(tw->GetSystem<engine::NavSystem>()->crowdAvoidance());
        tw.Step();
    }

    // Static because it supplies the initializer of the world member, before SetUp runs.
    static testsupport::TestWorldOptions Options() {
        testsupport::TestWorldOptions options = agenttest::AgentWorld();
        options.extraTypes = queuetest::RegisterNavQueueWalker;
        return options;
    }

    glm::vec3 Position(const char* name) { return tw.world().Find(name)->transform().position(); }
    glm::vec3 Point(std::size_t index) const { return line->linePoints[index]->transform().position(); }
    static glm::vec3 At(const NavQueueWalker* walker) { return walker->transform().position(); }

    // The footprint of the fixture's counter: no walker may ever stand in it.
    static bool InsideCounter(const glm::vec3& p) {
        // The bounds are strict and ignore height: a point at x = 1.0 is outside, one at x = 0.99
        // and z = 0 is inside.
        return p.x > -1.0F && p.x < 1.0F && p.z > -2.0F && p.z < 6.0F;
    }

    // Appends to three parallel lists that share one index, so they must grow together. The
    // stillness flag starts false, which keeps a new walker from counting as at rest before a
    // watched frame has measured it. Joining the line is left to the caller.
    NavQueueWalker& Spawn(std::size_t index) {
        engine::NavMeshAgent& agent =
            agenttest::MakeWalker(tw.world(), Position("Entrance"), "Customer " + std::to_string(index));
        agent.SetSpeed(kWalkSpeed);
        agent.SetStoppingDistance(kStoppingDistance);
        EXPECT_TRUE(agent.isOnNavMesh());
        auto* walker = agent.sceneObject().AddComponent<NavQueueWalker>();
        walkers.push_back(walker);
        previous.push_back(At(walker));
        still.push_back(false);
        return *walker;
    }

    // One frame, then what the walkers' transforms show: nobody inside the counter, how close any
    // two came, and who stood still.
    void StepAndWatch() {
        tw.Step();
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            const glm::vec3 now = At(walkers[i]);
            EXPECT_FALSE(InsideCounter(now))
                << walkers[i]->sceneObject().name() << " walked through the counter";
            // Must be computed before the previous position is overwritten on the next line, or
            // each walker would seem to stand still.
            still[i] = glm::distance(now, previous[i]) < kStandingStill;
            previous[i] = now;
            // Pairing each walker with the earlier ones visits every pair once. All transforms
            // already belong to the same frame, since the world stepped before the loop.
            for (std::size_t j = 0; j < i; ++j) {
                closest = std::min(closest, agenttest::HorizontalDistance(now, At(walkers[j])));
            }
        }
    }

    // The walker must come from Spawn. For any other pointer the result equals the list's size,
    // which is no valid index into the flags.
    std::size_t IndexOf(const NavQueueWalker* walker) const {
        return static_cast<std::size_t>(std::find(walkers.begin(), walkers.end(), walker) - walkers.begin());
    }

    void Watch(double seconds) {
        // The small allowance absorbs rounding in the summed frame times: for a wait of 0.8 s, a
        // clock at 0.7999999995 counts as done and no extra frame is run.
        const double end = tw->time().time() + seconds - 1e-9;
        while (tw->time().time() < end) {
            StepAndWatch();
        }
    }

    void ArriveOneAfterAnother() {
        for (std::size_t i = 0; i < kQueueLength; ++i) {
            NavQueueWalker& walker = Spawn(i);
            ASSERT_TRUE(line->HasEmptySpots());
            line->AddCustomer(walker.sceneObject());
            Watch(kArrivalGapSeconds);
        }
    }

    // Within the stopping distance across the floor, and standing on it.
    static bool Near(const glm::vec3& at, const glm::vec3& place) {
        // The horizontal limit is 0.25 + 0.05 = 0.30, so a walker 0.28 from its place passes.
        // Height is checked separately because the agent stands on the mesh, slightly off the
        // authored point.
        return agenttest::HorizontalDistance(at, place) <= kStoppingDistance + kArrivalSlack &&
               std::abs(at.y - place.y) <= kMeshAboveFloor;
    }

    // Both conditions are needed: a walker passing through the place is near but moving, and one
    // held up elsewhere is still but not near. The flag dates from the last StepAndWatch, so
    // frames run by other means leave it stale.
    bool AtRest(const NavQueueWalker* walker, const glm::vec3& place) const {
        return still[IndexOf(walker)] && Near(At(walker), place);
    }

    bool StandingInOrder(const std::vector<NavQueueWalker*>& expected) const {
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (!AtRest(expected[i], Point(i))) {
                return false;
            }
        }
        return true;
    }

    // Steps until the walkers stand still at the line points in this order, or the budget runs out.
    void SettleInOrder(const std::vector<NavQueueWalker*>& expected) {
        // The budget is counted on the world's clock. The condition is tested before the first
        // step, so walkers already in order cost no frames.
        const double end = tw->time().time() + kSettleBudgetSeconds;
        while (!StandingInOrder(expected) && tw->time().time() < end) {
            StepAndWatch();
        }
        ASSERT_EQ(line->Count(), static_cast<int>(expected.size()));
        // These checks repeat the settled condition piece by piece, so that a timeout names the
        // walker and the place that failed. Stillness is covered by the final assertion alone.
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const std::string& name = expected[i]->sceneObject().name();
            EXPECT_EQ(line->customers[i].Get(), &expected[i]->sceneObject()) << "index " << i;
            EXPECT_LE(agenttest::HorizontalDistance(At(expected[i]), Point(i)),
                      kStoppingDistance + kArrivalSlack)
                << name << " at place " << i;
            EXPECT_NEAR(At(expected[i]).y, Point(i).y, kMeshAboveFloor) << name;
            EXPECT_EQ(expected[i]->refusals, 0) << name;
        }
        ASSERT_TRUE(StandingInOrder(expected)) << "the queue did not settle";
    }

    void FormQueue() {
        ArriveOneAfterAnother();
        SettleInOrder(walkers);
    }

    // Waits until the walker rests at the exit or the budget ends. The final check asks for
    // nearness, not stillness.
    void ExpectGoneToTheExit(const NavQueueWalker* walker) {
        const glm::vec3 exit = Position("Exit");
        const double end = tw->time().time() + kSettleBudgetSeconds;
        while (!AtRest(walker, exit) && tw->time().time() < end) {
            StepAndWatch();
        }
        EXPECT_TRUE(Near(At(walker), exit)) << walker->sceneObject().name();
    }

    TestWorld tw{Options()};
    Line* line = nullptr;
    std::vector<NavQueueWalker*> walkers;
    std::vector<glm::vec3> previous;
    std::vector<bool> still;
    // Starts far above any real distance, so the first pair measured replaces it.
    float closest = 1e9F;
};

TEST_F(ScenarioNavQueue, FiveWalkersQueueAtThePointsInOrderAroundTheCounter) {
    const glm::vec3 entrance = Position("Entrance");
    bool straightWayBlocked = false;
    // Samples the straight way at hundredths of its length. Without a sample inside the counter, a
    // walker could reach the head directly and the detour would go untested.
    for (float t = 0.0F; t <= 1.0F; t += 0.01F) {
        straightWayBlocked = straightWayBlocked || InsideCounter(entrance + (Point(0) - entrance) * t);
    }
    ASSERT_TRUE(straightWayBlocked) << "the fixture's counter must stand between the entrance and the head";

    FormQueue();
    EXPECT_TRUE(line->HasCustomer());
    EXPECT_FALSE(line->HasEmptySpots());
    EXPECT_EQ(line->GetNextLinePosition(), nullptr);
    for (std::size_t i = 0; i < kQueueLength; ++i) {
        ASSERT_FALSE(walkers[i]->places.empty());
        // Exact equality fits here because the message's target is compared, not where the walker
        // stopped. The check above guards back() against an empty list.
        EXPECT_EQ(walkers[i]->places.back(), Point(i));
    }
    // Two walkers of radius 0.3 touch at 0.6, so this limit tolerates an overlap of 0.1 while they
    // squeeze past each other.
    EXPECT_GE(closest, 0.5F) << "crowd avoidance keeps the walkers (radius 0.3) apart";
}

TEST_F(ScenarioNavQueue, TheQueueMovesUpWhenTheHeadLeaves) {
    FormQueue();
    NavQueueWalker* served = walkers.front();
    // WalkTo leaves this list alone and MoveTo appends to it, so an unchanged count later proves
    // that the line sent no further place.
    const std::size_t sentBefore = served->places.size();
    served->WalkTo(Position("Exit"));
    line->AdvanceLine();
    EXPECT_TRUE(line->IsFirstElementOfLine(walkers[1]->sceneObject()));

    // Everyone shifts by one: walkers[1] is now expected at point 0 and walkers[4] at point 3,
    // which leaves point 4 as the next free place.
    SettleInOrder({walkers[1], walkers[2], walkers[3], walkers[4]});
    ExpectGoneToTheExit(served);
    EXPECT_EQ(served->places.size(), sentBefore) << "the line sends the served customer nothing more";
    EXPECT_TRUE(line->HasCustomer());
    EXPECT_EQ(line->GetNextLinePosition(), line->linePoints[4].Get());
}

TEST_F(ScenarioNavQueue, TheQueueClosesUpWhenOneInTheMiddleLeaves) {
    FormQueue();
    NavQueueWalker* impatient = walkers[2];
    const std::size_t sentBefore = impatient->places.size();
    // Copies taken after settling and before the removal, so the two ahead of the gap can be shown
    // to have kept their ground.
    const std::vector<glm::vec3> ahead{At(walkers[0]), At(walkers[1])};
    impatient->WalkTo(Position("Exit"));
    line->RemoveCustomer(impatient->sceneObject());

    SettleInOrder({walkers[0], walkers[1], walkers[3], walkers[4]});
    for (std::size_t i = 0; i < ahead.size(); ++i) {
        EXPECT_LT(agenttest::HorizontalDistance(At(walkers[i]), ahead[i]), 0.05F)
            << walkers[i]->sceneObject().name() << " stays at its place";
    }
    ExpectGoneToTheExit(impatient);
    EXPECT_EQ(impatient->places.size(), sentBefore);
    EXPECT_TRUE(impatient->events.empty());
    for (const std::size_t i : {0U, 1U, 3U, 4U}) {
        // Comparing whole lists demands exactly one event each, including the two ahead whose
        // places do not change. It also shows that forming the queue sent no events.
        EXPECT_EQ(walkers[i]->events, std::vector<std::string>{"OnCheckinLineChanged"})
            << walkers[i]->sceneObject().name();
    }
    EXPECT_TRUE(line->HasCustomer());
}

} // namespace
