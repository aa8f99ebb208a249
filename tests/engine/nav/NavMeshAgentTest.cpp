/*
 * Checks how a NavMeshAgent plans, walks, turns, stops and recovers on a navigation mesh built
 * from simple floors and boxes. The geometry must exist before Rebuild, and agents are placed on
 * the finished mesh. SetDestination only accepts or refuses a target; the path comes in a later
 * step, so tests step the world before they look at path or position. The fixture supplies a hall
 * with a counter, while the area and slalom tests build floors of their own.
 */
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "tests/engine/nav/NavTestSupport.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

using navtest::HorizontalDistance;
using testsupport::TestWorld;

// A hall with a long counter in the middle: the straight way from left to right is blocked.
class NavAgentTest : public ::testing::Test {
protected:
    // The floor spans x -10 to 10 and z -6 to 6, the counter x -1 to 1 and z -4 to 4, which leaves
    // a passage two units wide at each end. The obstacle has to be there before Rebuild to be cut
    // out of the mesh.
    void SetUp() override {
        navtest::MakeFloor(tw.world(), {0, 0, 0}, {20, 0, 12});
        navtest::MakeObstacle(tw.world(), {0, 0, 0}, {2, 3, 8});
        ASSERT_TRUE(navtest::Nav(tw).Rebuild());
    }

    // Declared before the world, so it is constructed first and destroyed last and can catch
    // messages from the world's whole life.
    engine::LogCapture log;
    TestWorld tw;
};

TEST_F(NavAgentTest, WalksAroundTheObstacleToItsDestination) {
    engine::NavMeshAgent& agent = navtest::MakeAgent(tw.world(), {-6, 0, 0});
    ASSERT_TRUE(agent.isOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({6, 0, 0}));
    EXPECT_TRUE(agent.pathPending()) << "paths are planned in the next step";
    // Infinity marks a length not yet known, so a loop waiting for a small distance does not take
    // a pending path for an arrival.
    EXPECT_TRUE(std::isinf(agent.remainingDistance()));

    tw.Step();
    ASSERT_FALSE(agent.pathPending());
    ASSERT_TRUE(agent.hasPath());
    // The straight line is 12 units. Round the corners at about x ±1.3, z 4.3 the way is roughly
    // 6.4 + 2.6 + 6.4 = 15.4, inside the bounds of 14 and 17.
    EXPECT_GT(agent.remainingDistance(), 14.0F)
        << "the way round the counter is longer than the straight line";
    EXPECT_LT(agent.remainingDistance(), 17.0F);

    float closestToCounterEnd = std::numeric_limits<float>::max();
    // The frame limit ends the loop for an agent that never arrives; the checks after it then fail
    // instead of the test hanging.
    for (int frame = 0; frame < 600 && agent.remainingDistance() > 0.05F; ++frame) {
        tw.Step();
        const glm::vec3 p = agent.transform().position();
        // The counter's half sizes, 1 and 4, plus a margin of 0.3 that the agent's centre must
        // keep.
        EXPECT_FALSE(std::abs(p.x) < 1.3F && std::abs(p.z) < 4.3F)
            << "inside the counter or its margin at " << p.x << ", " << p.z;
        // A small |x| combined with the check above means that the agent was beyond |z| 4.3 at
        // that moment, so it passed an end of the counter.
        closestToCounterEnd = std::min(closestToCounterEnd, std::abs(p.x));
    }
    EXPECT_LE(agent.remainingDistance(), 0.05F);
    EXPECT_LT(HorizontalDistance(agent.transform().position(), {6, 0, 0}), 0.1F);
    EXPECT_LT(closestToCounterEnd, 0.5F) << "it went past the counter's end";
    EXPECT_TRUE(agent.hasPath()) << "arrival keeps the path";
}

TEST_F(NavAgentTest, RefusesDestinationsWithNoMeshNearAndKeepsItsPath) {
    engine::NavMeshAgent& agent = navtest::MakeAgent(tw.world(), {-6, 0, 0});
    // This z of 4 serves as a marker: the refused targets below all have z 0, so a destination
    // that still reads 4 was not overwritten.
    ASSERT_TRUE(agent.SetDestination({-6, 0, 4}));
    tw.Step();
    ASSERT_TRUE(agent.hasPath());

    struct Case {
        const char* what;
        glm::vec3 target;
    };
    const std::vector<Case> refused{
        {"far off the floor", {50, 0, 0}},       {"high above the floor", {-6, 10, 0}},
        {"well inside the counter", {0, 0, 0}},  {"on the counter", {0, 3, 0}},
        {"not a number", {std::nanf(""), 0, 0}},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(agent.SetDestination(c.target)) << c.what;
        EXPECT_TRUE(agent.hasPath()) << c.what;
        EXPECT_EQ(agent.destination().z, 4.0F) << c.what;
    }
    // The target lies 0.1 outside the edge at z -6 and half a unit above the floor, close enough
    // to be pulled onto the mesh.
    EXPECT_TRUE(agent.SetDestination({-6, 0.5F, -6.1F})) << "just beside the floor's edge still counts";
    EXPECT_GT(agent.destination().z, -6.0F) << "moved onto the mesh";
}

TEST_F(NavAgentTest, AnUnreachableDestinationLeadsToTheNearestReachablePoint) {
    navtest::MakeFloor(tw.world(), {-6, 0, 12}, {6, 0, 6}); // an island beyond a gap of three units
    ASSERT_TRUE(navtest::Nav(tw).Rebuild());
    engine::NavMeshAgent& agent = navtest::MakeAgent(tw.world(), {-6, 0, 0});
    ASSERT_TRUE(agent.SetDestination({-6, 0, 12}));
    // WalkUntilArrived gives -1 when its frames run out, so a positive result means that the agent
    // arrived after at least one step.
    EXPECT_GT(navtest::WalkUntilArrived(tw, agent, 0.1F, 600), 0);
    EXPECT_TRUE(agent.hasPath());
    // The hall's floor ends at z 6, but the mesh stops short of it to keep agents clear of the
    // edge, hence 5.4.
    EXPECT_NEAR(agent.transform().position().z, 5.4F, 0.3F) << "at the hall's edge facing the island";
    EXPECT_NEAR(agent.transform().position().x, -6.0F, 0.3F);
}

TEST_F(NavAgentTest, AnAgentOffTheMeshRefusesEveryDestination) {
    // Far outside the floor, whose corner is at x 10, z 6, so there is no mesh nearby to place the
    // agent on.
    engine::NavMeshAgent& agent = navtest::MakeAgent(tw.world(), {40, 0, 40});
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({-6, 0, 0}));
    EXPECT_TRUE(log.Contains("SetDestination needs an enabled agent standing on the navigation mesh"));
    tw.Step(10);
    EXPECT_EQ(agent.transform().position(), glm::vec3(40, 0, 40)) << "left where it is";

    // Warp puts the agent on the mesh at once: the next two checks pass without a step in between.
    EXPECT_TRUE(agent.Warp({-6, 0, 0}));
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.SetDestination({-6, 0, 3}));
}

TEST_F(NavAgentTest, StopsAtItsStoppingDistance) {
    for (const float stopping : {0.0F, 0.75F, 2.0F}) {
        engine::NavMeshAgent& agent = navtest::MakeAgent(tw.world(), {-8, 0, -5});
        agent.SetStoppingDistance(stopping);
        ASSERT_TRUE(agent.SetDestination({-8, 0, 5}));
        // Ten units at the default speed of 3.5 take about three seconds; six leave time to speed
        // up, brake and settle.
        tw.StepSeconds(6.0);
        const float distance = HorizontalDistance(agent.transform().position(), {-8, 0, 5});
        EXPECT_LE(distance, stopping + 0.05F) << stopping;
        // The agent may overrun its stopping distance a little: for 0.75 the accepted band is 0.60
        // to 0.80. For 0 the lower bound is negative and holds by itself.
        EXPECT_GE(distance, stopping - 0.15F) << stopping;
        EXPECT_NEAR(agent.remainingDistance(), distance, 0.05F) << stopping;
        EXPECT_LT(glm::length(agent.velocity()), 0.05F) << stopping;
        EXPECT_TRUE(agent.hasPath()) << stopping;
        // A further second of stepping shows that the agent does not creep or jitter once it has
        // stopped.
        const glm::vec3 settled = agent.transform().position();
        tw.StepSeconds(1.0);
        EXPECT_LT(glm::distance(agent.transform().position(), settled), 0.02F) << "stays put " << stopping;
        // The next pass starts from the same spot, so this agent is removed first.
        tw->Destroy(agent.sceneObject());
        tw.Step();
    }
}

TEST_F(NavAgentTest, ResetPathHaltsTheAgent) {
    engine::NavMeshAgent& agent = navtest::MakeAgent(tw.world(), {-8, 0, -5});
    // At 50 units per second squared, 3.5 / 50 = 0.07 seconds separate full speed from rest, well
    // within the half second allowed after ResetPath.
    agent.SetAcceleration(50.0F);
    ASSERT_TRUE(agent.SetDestination({-8, 0, 5}));
    tw.StepSeconds(1.0);
    agent.ResetPath();
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    // With no path the distance is 0, unlike a pending path, where it is infinite; callers must
    // check hasPath to tell this from an arrival.
    EXPECT_EQ(agent.remainingDistance(), 0.0F);
    tw.StepSeconds(0.5);
    const glm::vec3 halted = agent.transform().position();
    tw.StepSeconds(1.0);
    EXPECT_LT(glm::distance(agent.transform().position(), halted), 0.01F);
    // In one second at 3.5 the agent gets no further than about z -1.5, so a halt on the way stays
    // below 0.
    EXPECT_LT(halted.z, 0.0F) << "it stopped on its way, far from the old destination";
}

TEST_F(NavAgentTest, TurnsTowardsWhereItGoesAtItsAngularSpeed) {
    engine::NavMeshAgent& agent = navtest::MakeAgent(tw.world(), {-8, 0, -5});
    agent.SetAngularSpeed(90.0F);
    agent.transform().SetRotation(glm::angleAxis(glm::radians(-90.0F), glm::vec3(0, 1, 0))); // facing -x
    ASSERT_TRUE(agent.SetDestination({-8, 0, 5}));                                           // walking +z
    tw.StepSeconds(0.5);
    // The dot product with the starting direction gives the angle turned so far. Half a second at
    // 90 degrees a second allows 45, and the limit of 46 adds a little tolerance.
    const float turned = glm::degrees(std::acos(glm::dot(agent.transform().forward(), glm::vec3(-1, 0, 0))));
    EXPECT_GT(turned, 20.0F);
    EXPECT_LT(turned, 46.0F) << "no faster than 90 degrees a second";
    // Two seconds have now passed, twice what the quarter turn from -x to +z needs.
    tw.StepSeconds(1.5);
    EXPECT_GT(glm::dot(agent.transform().forward(), glm::vec3(0, 0, 1)), 0.999F);
    EXPECT_NEAR(agent.transform().up().y, 1.0F, 1e-4F) << "it turns about the vertical only";
}

// Each way across the open floor, starting turned away from it (the last walks straight towards -z, where
// the facing turns half round from +z).
TEST_F(NavAgentTest, FacesTheWayItWalksWhicheverWayThatIs) {
    // Each way is the unit direction from the start at x -7, z 0 to its target. All four lines
    // stay on the open floor left of the counter, so the path is straight and the expected facing
    // is exact.
    const struct {
        glm::vec3 to;
        glm::vec3 way;
    } kWalks[] = {{{-3, 0, 0}, {1, 0, 0}},
                  {{-9, 0, 0}, {-1, 0, 0}},
                  {{-7, 0, 5}, {0, 0, 1}},
                  {{-7, 0, -5}, {0, 0, -1}}};
    for (const auto& walk : kWalks) {
        SCOPED_TRACE("towards " + std::to_string(walk.to.x) + ", " + std::to_string(walk.to.z));
        engine::NavMeshAgent& agent = navtest::MakeAgent(tw.world(), {-7, 0, 0});
        // The half turn takes 0.5 seconds at this speed, just inside the 0.6 stepped below.
        agent.SetAngularSpeed(360.0F);
        // The yaw of the opposite direction, with forward at +z for yaw 0: for the way (1, 0, 0)
        // it is -90 degrees, which faces -x.
        const float away = std::atan2(-walk.way.x, -walk.way.z);
        agent.transform().SetRotation(glm::angleAxis(away, glm::vec3(0, 1, 0)));
        ASSERT_TRUE(agent.SetDestination(walk.to));
        tw.StepSeconds(0.6);
        EXPECT_GT(glm::dot(agent.transform().forward(), walk.way), 0.999F);
        EXPECT_NEAR(agent.transform().up().y, 1.0F, 1e-4F);
        tw->Destroy(agent.sceneObject());
        tw.Step();
    }
}

TEST_F(NavAgentTest, MovesInGameTime) {
    engine::NavMeshAgent& agent = navtest::MakeAgent(tw.world(), {-8, 0, -5});
    ASSERT_TRUE(agent.SetDestination({-8, 0, 5}));
    // One step first, so that a path is planned and the agent would move if time ran.
    tw.Step();
    tw->time().SetTimeScale(0.0F);
    const glm::vec3 before = agent.transform().position();
    tw.Step(30);
    // Exact equality is intended: at time scale 0 even a tiny drift over the 30 frames counts as a
    // failure.
    EXPECT_EQ(agent.transform().position(), before);
    tw->time().SetTimeScale(1.0F);
    tw.Step(30);
    EXPECT_GT(glm::distance(agent.transform().position(), before), 0.5F);
}

TEST_F(NavAgentTest, FollowsItsObjectWhenSomethingElseMovesIt) {
    engine::NavMeshAgent& agent = navtest::MakeAgent(tw.world(), {-8, 0, -5});
    ASSERT_TRUE(agent.SetDestination({-8, 0, 5}));
    tw.Step(5);
    // The new place is on the other side of the counter, so the old path no longer fits and the
    // agent needs a new way round.
    agent.transform().SetPosition({6, 0, -5});
    tw.Step();
    // The tolerance covers the walking done in the step itself, about 3.5 / 60 = 0.06 units.
    EXPECT_LT(HorizontalDistance(agent.transform().position(), {6, 0, -5}), 0.2F) << "not pulled back";
    EXPECT_TRUE(agent.hasPath() || agent.pathPending()) << "and still going to its destination";
    EXPECT_EQ(navtest::WalkUntilArrived(tw, agent, 0.1F, 900) > 0, true);
    EXPECT_LT(HorizontalDistance(agent.transform().position(), {-8, 0, 5}), 0.2F);
}

TEST_F(NavAgentTest, ADisabledAgentLeavesTheMeshAndStandsOnItAgainWhenEnabled) {
    engine::NavMeshAgent& agent = navtest::MakeAgent(tw.world(), {-8, 0, -5});
    ASSERT_TRUE(agent.SetDestination({-8, 0, 5}));
    tw.Step(10);
    agent.SetEnabled(false);
    // Checked before any step: disabling takes the agent off the mesh and drops its path
    // immediately.
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.hasPath());
    // The height of 0.3 tells the two states apart: it must stay exactly so while the agent is
    // disabled and fall to the surface once it is enabled.
    agent.transform().SetPosition({6, 0.3F, 3});
    tw.Step(10);
    EXPECT_EQ(agent.transform().position(), glm::vec3(6, 0.3F, 3)) << "a disabled agent does not move";
    EXPECT_EQ(navtest::Nav(tw).agentCount(), 0U);

    agent.SetEnabled(true);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.hasPath() || agent.pathPending()) << "the old path went with the disabling";
    EXPECT_NEAR(agent.transform().position().y, 0.0F, 0.15F) << "placed on the surface";
    EXPECT_TRUE(agent.SetDestination({6, 0, -3}));
    EXPECT_GT(navtest::WalkUntilArrived(tw, agent, 0.1F, 600), 0);
}

TEST_F(NavAgentTest, ARebuiltMeshKeepsAgentsOnTheirWay) {
    engine::NavMeshAgent& agent = navtest::MakeAgent(tw.world(), {-8, 0, -5});
    ASSERT_TRUE(agent.SetDestination({-8, 0, 5}));
    tw.Step(20);
    // Rebuilding in the middle of a walk replaces the mesh under the agent. It must stay on it and
    // keep its destination without a new SetDestination, whether its path is kept or planned
    // again.
    ASSERT_TRUE(navtest::Nav(tw).Rebuild());
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.pathPending() || agent.hasPath());
    EXPECT_GT(navtest::WalkUntilArrived(tw, agent, 0.1F, 600), 0);
}

TEST_F(NavAgentTest, ManyAgentsGrowTheCrowd) {
    std::vector<engine::NavMeshAgent*> agents;
    // Six more than the initial capacity, so the crowd has to grow while earlier agents are
    // already in it.
    const int count = engine::NavSystem::kInitialCrowdCapacity + 6;
    for (int i = 0; i < count; ++i) {
        // Rows of seven, from x -9 to -1.8, stay left of the counter; agent 8, for example, stands
        // at x -7.8, z -4.4. The spacing of at least 1.1 exceeds two radii of 0.3, so no agents
        // overlap.
        const float x = -9.0F + static_cast<float>(i % 7) * 1.2F;
        const float z = -5.5F + static_cast<float>(i / 7) * 1.1F;
        agents.push_back(&navtest::MakeAgent(tw.world(), {x, 0, z}));
        agents.back()->SetRadius(0.3F);
    }
    // Runs over all agents, since growing must not lose those added before it.
    for (const engine::NavMeshAgent* agent : agents) {
        EXPECT_TRUE(agent->isOnNavMesh());
    }
    // The last agent joined after the initial capacity was used up; it must be able to plan and
    // walk like the others.
    EXPECT_TRUE(agents.back()->SetDestination({6, 0, 0}));
    EXPECT_GT(navtest::WalkUntilArrived(tw, *agents.back(), 0.6F, 900), 0);
}

} // namespace

namespace {

TEST(NavAgentAreas, AnAgentPlansOnlyThroughTheAreasOfItsMask) {
    TestWorld tw;
    navtest::MakeFloor(tw.world(), {0, 0, 0}, {12, 0, 12});
    navtest::MakeFloor(tw.world(), {0, 0, 0}, {2, 0, 12}, "Jump"); // a strip across the whole floor
    ASSERT_TRUE(navtest::Nav(tw).Rebuild());

    engine::NavMeshAgent& walker = navtest::MakeAgent(tw.world(), {-4, 0, -2});
    // The mask holds one bit per area, set by shifting 1 by the area's number. The strip covers x
    // -1 to 1 over the full depth of the floor, so an agent without the jump bit has no way round.
    walker.SetAreaMask(1 << engine::NavAreas::kWalkable);
    engine::NavMeshAgent& jumper = navtest::MakeAgent(tw.world(), {-4, 0, 2});
    jumper.SetAreaMask((1 << engine::NavAreas::kWalkable) | (1 << engine::NavAreas::kJump));
    ASSERT_TRUE(walker.SetDestination({4, 0, -2}));
    ASSERT_TRUE(jumper.SetDestination({4, 0, 2}));
    tw.StepSeconds(5.0);

    // The walker still accepts its destination, but its path ends at the near side of the strip,
    // which begins at x -1.
    EXPECT_LT(walker.transform().position().x, -0.9F) << "stopped short of the strip";
    EXPECT_LT(navtest::HorizontalDistance(jumper.transform().position(), {4, 0, 2}), 0.1F) << "crossed it";
}

} // namespace

// Walls from alternate sides: the way through has many more corners than the crowd looks ahead.
TEST(NavAgentSlalom, TheRemainingDistanceShrinksByWhatTheAgentWalks) {
    engine::LogCapture log;
    TestWorld tw;
    navtest::MakeFloor(tw.world(), {0, 0, 0}, {32, 0, 12});
    // Walls stand at x -10, -5, 0, 5 and 10. Those centred at z -2 leave a gap from z 2 to 6,
    // those at z 2 a gap from -6 to -2, so the agent has to change sides after each wall.
    for (int wall = 0; wall < 5; ++wall) {
        const float side = wall % 2 == 0 ? -2.0F : 2.0F;
        navtest::MakeObstacle(tw.world(), {-10.0F + 5.0F * static_cast<float>(wall), 0, side}, {1, 3, 8});
    }
    ASSERT_TRUE(navtest::Nav(tw).Rebuild());
    engine::NavMeshAgent& agent = navtest::MakeAgent(tw.world(), {-14, 0, 0});
    ASSERT_TRUE(agent.SetDestination({14, 0, 0}));
    tw.Step();
    ASSERT_TRUE(agent.hasPath());
    float remaining = agent.remainingDistance();
    // The straight line from start to goal would be only 28 units.
    EXPECT_GT(remaining, 36.0F) << "the way weaves round five walls";
    glm::vec3 position = agent.transform().position();
    int frames = 0;
    for (; frames < 1200 && remaining > 0.05F; ++frames) {
        tw.Step();
        const float now = agent.remainingDistance();
        const float walked = HorizontalDistance(agent.transform().position(), position);
        // Each frame is compared with the one before it, so a distance that ignored or misjudged
        // the corners further ahead would show as a jump in the very frame where it changes.
        EXPECT_NEAR(remaining - now, walked, 0.05F) << "frame " << frames << " at " << now;
        remaining = now;
        position = agent.transform().position();
    }
    EXPECT_LE(remaining, 0.05F);
    EXPECT_LT(HorizontalDistance(agent.transform().position(), {14, 0, 0}), 0.1F);
}
