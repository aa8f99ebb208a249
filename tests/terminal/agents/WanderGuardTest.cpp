/*
 * Tests wandering in two layers. The candidate draw is checked alone, as a static function with
 * its own random source, and the whole action is checked by running its graph in a plain hall. The
 * action tests observe the agent's destination: a change in it means that a new spot was picked,
 * either after arriving or after being stuck.
 */
#include "terminal/agents/WanderGuard.h"
#include "engine/core/Random.h"
#include "engine/fsm/Blackboard.h"
#include "engine/nav/NavMesh.h"
#include "tests/terminal/agents/AgentTestSupport.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using agenttest::MakeWalker;
using agenttest::RunGraph;
using testsupport::TestWorld;

TEST(WanderGuardCandidate, StaysBetweenTheMinimumAndTheMaximumEvenWhenTheyMeet) {
    struct Case {
        float minimum;
        float maximum;
    };
    // The middle cases leave little or no room between the bounds. With 20 and 20, each draw must
    // land at distance 20.
    const Case cases[] = {{5.0F, 20.0F}, {19.0F, 20.0F}, {20.0F, 20.0F}, {0.01F, 0.01F}, {0.01F, 3.0F}};
    // The fixed seed repeats the same draws on each run, so a failure can be reproduced.
    engine::Random random(7);
    const glm::vec3 origin{3.0F, 0.0F, -2.0F};
    for (const Case& c : cases) {
        for (int draw = 0; draw < 2000; ++draw) {
            const float distance =
                glm::distance(WanderGuard::DrawCandidate(origin, c.minimum, c.maximum, random), origin);
            // The distance is recomputed from float positions, so rounding may put it slightly
            // outside the bounds.
            ASSERT_GE(distance, c.minimum - 1e-5F) << c.minimum << " .. " << c.maximum;
            ASSERT_LE(distance, c.maximum + 1e-5F) << c.minimum << " .. " << c.maximum;
        }
    }
}

class WanderGuardAction : public ::testing::Test {
protected:
    void SetUp() override { agenttest::LoadPlainHall(tw); }

    // The repeat flag decides how the action ends: without it the graph goes on to Home after one
    // walk, with it the graph remains in Roam.
    engine::GraphOwner& Wander(engine::NavMeshAgent& walker, float minimum, float maximum, bool again) {
        return RunGraph(walker.sceneObject(), "wander", [=](engine::Blackboard& b) {
            b.Set("min", minimum);
            b.Set("max", maximum);
            b.Set("again", again);
        });
    }

    TestWorld tw{agenttest::AgentWorld(3)};
};

TEST_F(WanderGuardAction, WithoutRepeatItFinishesOnArrivalOnTheWalkableSurface) {
    engine::NavMeshAgent& walker = MakeWalker(tw.world(), {-8, 0, 0});
    engine::GraphOwner& owner = Wander(walker, 5.0F, 20.0F, false);
    EXPECT_FLOAT_EQ(walker.speed(), 6.0F);
    EXPECT_EQ(agenttest::StepUntilState(tw, owner, "Home", "Failed", 1200), "Home");
    const glm::vec3 at = walker.transform().position();
    EXPECT_TRUE(engine::NavMesh::SamplePosition(at, 0.1F, engine::NavMesh::AllAreas).hit);
    EXPECT_FALSE(walker.hasPath()) << "the path is cleared when it stops";
}

TEST_F(WanderGuardAction, WithRepeatItKeepsPickingNewSpots) {
    engine::NavMeshAgent& walker = MakeWalker(tw.world(), {-8, 0, 0});
    engine::GraphOwner& owner = Wander(walker, 5.0F, 20.0F, true);
    std::vector<glm::vec3> destinations;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        // The destination is read each frame and noted only when it differs from the last one, so
        // the list grows by one for each new spot. Over 40 seconds at least four are expected.
        if (destinations.empty() || glm::distance(destinations.back(), walker.destination()) > 1e-3F) {
            destinations.push_back(walker.destination());
        }
        tw.Step();
    }
    EXPECT_EQ(owner.currentStateName(), "Roam");
    EXPECT_GE(destinations.size(), 4U);
}

TEST_F(WanderGuardAction, AnAgentThatBarelyMovesForThreeSecondsWandersElsewhere) {
    engine::NavMeshAgent& walker = MakeWalker(tw.world(), {-8, 0, 0});
    // After 3 seconds the speed is at most 0.03 units a second, or 0.0005 units a frame, so the
    // agent counts as stuck although it is moving.
    walker.SetAcceleration(0.01F); // it creeps: far less than 0.1 a frame
    // Spots this near always lie on the floor, so every wander finds one.
    Wander(walker, 1.0F, 3.0F, true);
    const glm::vec3 first = walker.destination();
    // The spot must be well away from the agent, or arriving there could be mistaken for giving
    // up. The limit is a little under the minimum distance of 1.
    ASSERT_GT(glm::distance(first, walker.transform().position()), 0.9F);
    // The two steps lie on either side of the three-second limit: no change at 2.9 s, a new
    // destination by 3.1 s.
    tw.StepSeconds(2.9);
    EXPECT_EQ(walker.destination(), first);
    tw.StepSeconds(0.2);
    EXPECT_GT(glm::distance(walker.destination(), first), 1e-3F) << "stuck for over 3 s";
}

} // namespace
