/*
 * Sends groups of agents across an open floor and measures how near they come to each other and
 * where they end. RunCrowd does the work for all the tests: it builds a fresh world, sets
 * avoidance, starts the trips together and samples positions after every step. The tests then
 * compare runs with and without avoidance, or two equal runs with each other.
 */
#include "tests/engine/nav/NavTestSupport.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

using testsupport::TestWorld;

struct Trip {
    glm::vec3 from;
    glm::vec3 to;
};

// Agents on an open floor sent along their trips at once; the least distance between any two of
// them over the run, and where each ended.
struct CrowdRun {
    // Starts at the largest float so that the first measured pair replaces it. With fewer than two
    // agents it stays there.
    float closest = std::numeric_limits<float>::max();
    std::vector<glm::vec3> ends;
    int arrived = 0;
};

CrowdRun RunCrowd(const std::vector<Trip>& trips, bool avoidance, int frames) {
    TestWorld tw;
    navtest::MakeFloor(tw.world(), {0, 0, 0}, {24, 0, 24});
    // The mesh has to exist before the agents are made, since an agent that stands on no mesh
    // refuses its destination.
    EXPECT_TRUE(navtest::Nav(tw).Rebuild());
    navtest::Nav(tw).SetCrowdAvoidance(avoidance);
    std::vector<engine::NavMeshAgent*> agents;
    for (const Trip& trip : trips) {
        agents.push_back(&navtest::MakeAgent(tw.world(), trip.from));
        EXPECT_TRUE(agents.back()->SetDestination(trip.to));
    }
    CrowdRun run;
    for (int frame = 0; frame < frames; ++frame) {
        tw.Step();
        for (std::size_t a = 0; a < agents.size(); ++a) {
            // Starting at a + 1 visits each pair once and never measures an agent against itself.
            for (std::size_t b = a + 1; b < agents.size(); ++b) {
                const float distance = navtest::HorizontalDistance(agents[a]->transform().position(),
                                                                   agents[b]->transform().position());
                run.closest = std::min(run.closest, distance);
            }
        }
    }
    for (std::size_t i = 0; i < agents.size(); ++i) {
        run.ends.push_back(agents[i]->transform().position());
        // An agent counts as arrived when it ends within 0.3 of its target on the ground plane;
        // height is ignored.
        run.arrived += navtest::HorizontalDistance(run.ends.back(), trips[i].to) < 0.3F ? 1 : 0;
    }
    return run;
}

// Both trips run along z = 0 in opposite directions, so without giving way the agents must meet in
// the middle.
const std::vector<Trip> kHeadOn{{{-6, 0, 0}, {6, 0, 0}}, {{6, 0, 0}, {-6, 0, 0}}};

TEST(NavCrowd, AgentsGiveWayToEachOtherWithAvoidance) {
    const CrowdRun run = RunCrowd(kHeadOn, true, 480);
    // Two radii make 1.0, so the limit allows an overlap of up to 0.2.
    EXPECT_GT(run.closest, 0.8F) << "two agents of radius 0.5 never overlap much";
    EXPECT_EQ(run.arrived, 2);
}

TEST(NavCrowd, WithoutAvoidanceAgentsWalkThroughEachOther) {
    const CrowdRun run = RunCrowd(kHeadOn, false, 480);
    EXPECT_LT(run.closest, 0.2F);
    EXPECT_EQ(run.arrived, 2);
}

TEST(NavCrowd, AQueueToOnePointStaysSpreadOut) {
    std::vector<Trip> trips;
    for (int i = 0; i < 6; ++i) {
        // The starts lie 1.5 apart, from x = -8 to x = -0.5, so the agents begin clear of one
        // another.
        trips.push_back({{-8.0F + static_cast<float>(i) * 1.5F, 0, -8}, {0, 0, 8}});
    }
    const CrowdRun run = RunCrowd(trips, true, 600);
    EXPECT_GT(run.closest, 0.7F);
    for (const glm::vec3& end : run.ends) {
        // Six agents cannot all stand on one point, so the test asks for nearness and leaves the
        // arrived count alone.
        EXPECT_LT(navtest::HorizontalDistance(end, {0, 0, 8}), 3.0F) << "gathered round the point";
    }
}

TEST(NavCrowd, ACrowdReachesItsTargetsTheSameWayEveryRun) {
    std::vector<Trip> trips;
    for (int i = 0; i < 8; ++i) {
        const float t = static_cast<float>(i);
        // Agent 0 goes from z = -7 to 7 and agent 7 from 7 to -7; the straight lines of all eight
        // cross at the centre, where avoidance is busiest.
        trips.push_back({{-9, 0, -7.0F + t * 2.0F}, {9, 0, 7.0F - t * 2.0F}});
    }
    const CrowdRun first = RunCrowd(trips, true, 900);
    const CrowdRun second = RunCrowd(trips, true, 900);
    EXPECT_EQ(first.arrived, static_cast<int>(trips.size()));
    ASSERT_EQ(first.ends.size(), second.ends.size());
    for (std::size_t i = 0; i < first.ends.size(); ++i) {
        // Compared exactly, without a tolerance: the same steps from the same start must give the
        // same floats.
        EXPECT_EQ(first.ends[i], second.ends[i]) << "agent " << i;
    }
    EXPECT_EQ(first.closest, second.closest);
}

} // namespace
