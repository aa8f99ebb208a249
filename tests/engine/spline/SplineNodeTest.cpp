/*
 * Checks nodes, which join points of several paths and tell a passing follower about it. A node
 * holds connections of path and point index, and each joined path keeps a link back; when a
 * follower crosses such a point its onNode listeners run with the node and the connection crossed.
 * A listener may switch the follower to another connection during that call, and the rest of the
 * frame's distance is then spent on the new path. The tests record passages, and some switch
 * paths, to check order, continuity and bad connections.
 */
#include "engine/spline/SplineNode.h"
#include "engine/core/Log.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "tests/engine/spline/SplineTestSupport.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using splinetest::MakeFollower;
using splinetest::MakePath;
using testsupport::TestWorld;
using NodeListener = engine::Listener<engine::SplineNode&, const engine::SplineNodeConnection&>;

// A main road along +X and a branch leaving it at x = 10 along +Z, joined by a node.
struct Junction {
    engine::SplinePath& road;
    engine::SplinePath& branch;
    engine::SplineNode& node;

    // Road point 2 and branch point 0 are both (10, 0, 0), so switching at the node causes no
    // jump. Members are initialised in the order they are declared, and the node's connections are
    // added once both paths exist.
    explicit Junction(engine::World& world)
        : road(MakePath(world, "Road", {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {15, 0, 0}, {20, 0, 0}})),
          branch(MakePath(world, "Branch", {{10, 0, 0}, {10, 0, 5}, {10, 0, 10}, {10, 0, 15}})),
          node(*world.CreateObject("Node").AddComponent<engine::SplineNode>()) {
        node.AddConnection(road, 2);
        node.AddConnection(branch, 0);
    }
};

// A record of one onNode call, kept so that tests can check it after the stepping. The pointers
// serve to compare identity.
struct Passage {
    const engine::SplineNode* node;
    const engine::SplinePath* path;
    int pointIndex;
    double percent;
};

std::vector<Passage>& RecordPassages(engine::SplineFollower& follower, std::vector<Passage>& passages) {
    follower.onNode.Add(NodeListener::Function(
        [&follower, &passages](engine::SplineNode& node, const engine::SplineNodeConnection& crossed) {
            // The percent is read during the call, so it shows where the follower stands at the
            // moment it is told, not at the end of the frame. The vector must outlive the
            // stepping.
            passages.push_back({&node, crossed.path.Get(), crossed.pointIndex, follower.percent()});
        }));
    return passages;
}

// What a junction handler does: leave the crossed path for the node's other one.
void TakeTheOtherBranch(engine::SplineFollower& follower) {
    follower.onNode.Add(NodeListener::Function(
        [&follower](engine::SplineNode& node, const engine::SplineNodeConnection& crossed) {
            for (const engine::SplineNodeConnection& connection : node.connections()) {
                // Compared by id, which tells two connections apart by the path they join.
                if (connection.path.Id() != crossed.path.Id()) {
                    follower.SwitchTo(connection);
                    // One switch is enough; going on with the loop could switch again at a node
                    // with more than two connections.
                    return;
                }
            }
        }));
}

TEST(SplineNode, FollowerIsToldWhenItPassesANodeEitherWay) {
    TestWorld tw;
    const Junction junction(tw.world());
    engine::SplineFollower& follower = MakeFollower(tw.world(), junction.road, 6.0F);
    std::vector<Passage> passages;
    RecordPassages(follower, passages);
    // 300 frames at 6 units per second allow 30 units, so the follower crosses the node at x = 10
    // and waits at the end, x = 20. A second passage could not come from turning round.
    tw.Step(300);
    ASSERT_EQ(passages.size(), 1U);
    EXPECT_EQ(passages[0].node, &junction.node);
    EXPECT_EQ(passages[0].path, &junction.road);
    EXPECT_EQ(passages[0].pointIndex, 2);
    EXPECT_DOUBLE_EQ(passages[0].percent, 0.5) << "told standing on the joined point";

    follower.SetSpeed(-6.0F);
    tw.Step(300);
    ASSERT_EQ(passages.size(), 2U);
    EXPECT_EQ(passages[1].path, &junction.road);

    // The third run covers the same road again, so an unchanged count is due to the node being
    // disabled.
    junction.node.SetEnabled(false);
    follower.SetSpeed(6.0F);
    tw.Step(300);
    EXPECT_EQ(passages.size(), 2U) << "a disabled node joins nothing";
}

TEST(SplineNode, SwitchingPathsAtTheNodeKeepsTheMotionContinuous) {
    TestWorld tw;
    const Junction junction(tw.world());
    constexpr float kSpeed = 7.0F; // the node falls inside a frame, not on its edge
    engine::SplineFollower& follower = MakeFollower(tw.world(), junction.road, kSpeed);
    std::vector<Passage> passages;
    // Added before the recorder, so the follower may already be on the branch when the passage is
    // recorded. The connection passed along must still name the road.
    TakeTheOtherBranch(follower);
    RecordPassages(follower, passages);

    // Gives a starting position that is already on the move; the loop then checks frames 2 to 150.
    tw.Step();
    glm::vec3 previous = follower.transform().position();
    for (int frame = 2; frame <= 150; ++frame) {
        tw.Step();
        const float moved = glm::distance(previous, follower.transform().position());
        // Across the corner the straight line is shorter than the way round it, never longer.
        EXPECT_LE(moved, kSpeed / 60.0F + 1e-4F) << "frame " << frame;
        // At a right angle the straight line is shortest when the frame is split evenly, at about
        // 0.707 of the way round, so 0.7 is a lower bound for any split. Here the node comes 10 /
        // (7 / 60) = 85.7 frames in, and frame 86 moves about 0.77 of a full step.
        EXPECT_GE(moved, 0.7F * kSpeed / 60.0F) << "frame " << frame;
        previous = follower.transform().position();
    }
    EXPECT_EQ(follower.path(), &junction.branch);
    // 150 frames at 7 units/s: 17.5 units, 10 of them on the road.
    EXPECT_NEAR(follower.percent() * junction.branch.length(), 7.5, 1e-3);
    EXPECT_LT(glm::distance(follower.transform().position(), glm::vec3(10, 0, 7.5F)), 1e-3F);
    ASSERT_EQ(passages.size(), 1U) << "standing on the node after the switch is not passing it again";
    EXPECT_EQ(passages[0].path, &junction.road);
}

TEST(SplineNode, ANodeAtThePathsEndComesBeforeTheArrival) {
    TestWorld tw;
    const Junction junction(tw.world());
    // Percent 0.4 of the 15-unit branch is z = 6, and the negative speed leads back to the node at
    // its first point.
    engine::SplineFollower& follower = MakeFollower(tw.world(), junction.branch, -6.0F, 0.4);
    int beginnings = 0;
    follower.onBeginningReached.Add(engine::Listener<>::Function([&] { ++beginnings; }));
    TakeTheOtherBranch(follower);
    tw.Step(61); // 6.1 units back: 6 on the branch, then onto the road heading for its start
    EXPECT_EQ(follower.path(), &junction.road);
    // The node is handled first and the listener leaves the branch, so its beginning is never
    // reported as reached.
    EXPECT_EQ(beginnings, 0);
    EXPECT_LT(glm::distance(follower.transform().position(), glm::vec3(9.9F, 0, 0)), 1e-3F);
    // The speed keeps its sign across the switch, so the follower goes on towards the road's
    // start: 9.9 - 6 = 3.9.
    tw.Step(60);
    EXPECT_LT(glm::distance(follower.transform().position(), glm::vec3(3.9F, 0, 0)), 1e-3F);
}

TEST(SplineNode, NodesThatAreGoneOrPointNowhereAreNotPassed) {
    engine::LogCapture log;
    TestWorld tw;
    engine::SplinePath& road = MakePath(tw.world(), "Road", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    engine::SplineNode& nowhere = *tw->CreateObject("Nowhere").AddComponent<engine::SplineNode>();
    // The road has points 0 to 2. The connection is kept all the same, and is read back at the end
    // to show that switching to it fails.
    nowhere.AddConnection(road, 9);
    engine::SplineNode& doomed = *tw->CreateObject("Doomed").AddComponent<engine::SplineNode>();
    doomed.AddConnection(road, 1);
    engine::SplineFollower& follower = MakeFollower(tw.world(), road, 10.0F);
    std::vector<Passage> passages;
    RecordPassages(follower, passages);
    // The node goes during the first step, when the follower has covered about 0.17 of the 10
    // units to it, so it is gone well before the crossing.
    tw->Destroy(doomed.sceneObject());
    tw.Step(180);
    EXPECT_TRUE(passages.empty());
    EXPECT_DOUBLE_EQ(follower.percent(), 1.0);
    EXPECT_TRUE(log.Contains("SplineNode 'Nowhere' joins point 9 of 'Road', which has 3 points."));
    // A negative percent means that there is no such point, since real ones lie from 0 to 1.
    EXPECT_LT(road.PercentAtPoint(9), 0.0);
    EXPECT_FALSE(follower.SwitchTo(nowhere.connections()[0]));
}

TEST(SplineNode, ConnectionsCanBeRemoved) {
    TestWorld tw;
    const Junction junction(tw.world());
    EXPECT_EQ(junction.road.nodeLinks().size(), 1U);
    EXPECT_NE(junction.node.FindConnection(junction.branch), nullptr);
    // Removal has to clear both sides, the node's connection and the road's link back, and leave
    // the branch joined.
    junction.node.RemoveConnections(junction.road);
    EXPECT_TRUE(junction.road.nodeLinks().empty());
    EXPECT_EQ(junction.node.FindConnection(junction.road), nullptr);
    EXPECT_EQ(junction.branch.nodeLinks().size(), 1U);
}

} // namespace
