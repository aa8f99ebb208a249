/*
 * Checks the curve itself: that it runs through its control points, is measured by arc length, has
 * a usable frame at each sampled place and rebuilds no more than needed. Percent is a share of the
 * length, not of the number of points, and the irregular point lists are chosen so that mixing up
 * the two would fail. Results are in world space, so several tests move or turn the path's object
 * first. Queries after a change trigger the rebuild, which the test of the rebuild count relies
 * on.
 */
#include "engine/spline/SplinePath.h"
#include "engine/core/MathUtil.h"
#include "tests/engine/spline/SplineTestSupport.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using splinetest::MakePath;
using testsupport::TestWorld;

// Unevenly spaced points on a winding course: short and long legs side by side.
const std::vector<glm::vec3> kWinding = {{0, 0, 0},        {1, 0, 0.5F}, {1.5F, 0, 1},  {10, 0, 3},
                                         {10.2F, 0, 3.5F}, {30, 0, -4},  {31, 0, -4.5F}};

// The tolerance is a strict limit on distance, and a failure prints both points. Callers pass a
// wider one where the sampled curve adds error.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4F) {
    EXPECT_LT(glm::distance(actual, expected), tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

TEST(SplinePath, PassesThroughEveryControlPointInWorldSpace) {
    TestWorld tw;
    engine::SplinePath& path = MakePath(tw.world(), "Path", kWinding);
    // The object is moved and turned after the path was made, so the curve has to follow the
    // transform. Expected points are the local ones put through that same transform.
    path.transform().SetPosition({5, 1, -2});
    path.transform().SetLocalEulerAngles({0, 90, 0});
    for (int i = 0; i < static_cast<int>(kWinding.size()); ++i) {
        const double percent = path.PercentAtPoint(i);
        ExpectNear(path.EvaluatePosition(percent), path.transform().TransformPoint(kWinding[i]), 1e-3F);
    }
    EXPECT_DOUBLE_EQ(path.PercentAtPoint(0), 0.0);
    EXPECT_DOUBLE_EQ(path.PercentAtPoint(static_cast<int>(kWinding.size()) - 1), 1.0);
    // There are seven points, so 6 is the last index; 7 and -1 must both give a negative percent.
    EXPECT_LT(path.PercentAtPoint(7), 0.0);
    EXPECT_LT(path.PercentAtPoint(-1), 0.0);
}

TEST(SplinePath, LengthOfUnevenlySpacedPointsOnALineIsTheirSpan) {
    TestWorld tw;
    engine::SplinePath& path =
        MakePath(tw.world(), "Line", {{0, 0, 0}, {0.5F, 0, 0}, {9, 0, 0}, {9.5F, 0, 0}, {30, 0, 0}});
    // The legs are 0.5, 8.5, 0.5 and 20.5 units long. A third of 30 is x = 10, in the last leg,
    // while counting by legs would put 1/3 in the second one, before x = 9.
    EXPECT_NEAR(path.length(), 30.0, 1e-3);
    // By arc length: a third of the way is a third of the distance, however the points lie.
    ExpectNear(path.EvaluatePosition(1.0 / 3.0), {10, 0, 0}, 1e-3F);
    ExpectNear(path.Evaluate(0.5).tangent, {1, 0, 0});
}

// The way along the curve between two percents, measured in short chords.
double WayBetween(const engine::SplinePath& path, double from, double to) {
    // Chords cut corners, so the sum never exceeds the true way; with 16 of them over a short
    // stretch the shortfall is small.
    constexpr int kChords = 16;
    double way = 0.0;
    glm::vec3 previous = path.EvaluatePosition(from);
    for (int i = 1; i <= kChords; ++i) {
        // The product with i is a double before the division, so no fraction is lost to whole
        // numbers, and the last round ends at the far percent.
        const glm::vec3 next = path.EvaluatePosition(from + (to - from) * i / kChords);
        way += glm::distance(previous, next);
        previous = next;
    }
    return way;
}

TEST(SplinePath, EqualPercentStepsCoverEqualDistances) {
    TestWorld tw;
    engine::SplinePath& path = MakePath(tw.world(), "Winding", kWinding);
    constexpr int kSteps = 400;
    const double expected = path.length() / kSteps;
    for (int i = 0; i < kSteps; ++i) {
        // Each of the 400 steps may differ from an equal share by 0.5 percent. Small steps matter
        // here: errors within a leg would cancel out over long ones.
        EXPECT_NEAR(WayBetween(path, static_cast<double>(i) / kSteps, static_cast<double>(i + 1) / kSteps),
                    expected, expected * 0.005)
            << "step " << i;
    }
}

TEST(SplinePath, RotationLooksAlongTheTangentWithThePathsUp) {
    TestWorld tw;
    engine::SplinePath& path = MakePath(tw.world(), "Path", kWinding);
    path.transform().SetLocalEulerAngles({0, 0, 90}); // rolled onto its side: up is now -X
    for (const double percent : {0.0, 0.13, 0.5, 0.77, 1.0}) {
        const engine::SplineSample sample = path.Evaluate(percent);
        EXPECT_NEAR(glm::length(sample.tangent), 1.0F, 1e-4F);
        ExpectNear(sample.rotation * engine::kForward, sample.tangent);
        // This holds because the points all have y = 0: the curve stays flat in its object's
        // plane, so its tangents are square to the object's up. A climbing path would have to
        // tilt.
        EXPECT_NEAR(glm::dot(sample.rotation * engine::kUp, path.transform().up()), 1.0F, 1e-3F);
        // The tangent points where the path goes next.
        const glm::vec3 ahead = path.EvaluatePosition(std::min(percent + 1e-3, 1.0));
        // Both neighbours are clamped to the path, so at 0.0 and 1.0 the difference becomes
        // one-sided but keeps a length that can be normalised.
        const glm::vec3 behind = path.EvaluatePosition(std::max(percent - 1e-3, 0.0));
        EXPECT_GT(glm::dot(sample.tangent, glm::normalize(ahead - behind)), 0.99F) << percent;
    }
}

TEST(SplinePath, ClosedPathJoinsItsEndToItsStartSmoothly) {
    TestWorld tw;
    engine::SplinePath& path =
        MakePath(tw.world(), "Loop", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true);
    ExpectNear(path.EvaluatePosition(0.0), path.EvaluatePosition(1.0));
    ExpectNear(path.Evaluate(0.0).tangent, path.Evaluate(1.0).tangent, 1e-3F);
    // Four straight legs make 40 and three make 30, so 35 tells a closed square from one left
    // open.
    EXPECT_GT(path.length(), 35.0) << "the closing leg counts";
    EXPECT_NEAR(path.PercentAtPoint(2), 0.5, 1e-6) << "a square is symmetric";
}

TEST(SplinePath, ProjectsAWorldPointToTheNearestPercent) {
    TestWorld tw;
    engine::SplinePath& path = MakePath(tw.world(), "Winding", kWinding);
    for (const double percent : {0.0, 0.21, 0.5, 0.66, 0.93, 1.0}) {
        const engine::SplineSample sample = path.Evaluate(percent);
        // Lies 0.05 units to the side and level with the path, so the nearest place on the curve
        // is close to the sample it was made from.
        const glm::vec3 beside =
            sample.position + 0.05F * glm::normalize(glm::cross(sample.tangent, engine::kUp));
        EXPECT_NEAR(path.Project(beside), percent, 2e-3) << percent;
    }
    // Points beyond either end project to the end itself, exactly 0 or 1.
    EXPECT_DOUBLE_EQ(path.Project({-50, 0, 0}), 0.0);
    EXPECT_DOUBLE_EQ(path.Project({500, 0, -5}), 1.0);
}

TEST(SplinePath, RebuildsOnlyWhenPointsOrTheObjectChange) {
    TestWorld tw;
    engine::SplinePath& path = MakePath(tw.world(), "Line", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    // The follower uses the path in each frame, so the 30 idle frames below would show a rebuild
    // done per use.
    splinetest::MakeFollower(tw.world(), path, 2.0F);
    tw.Step();
    // Read after one step, when the first use has already built the curve; the later checks count
    // from here.
    const int built = path.rebuildCount();
    tw.Step(30);
    path.Evaluate(0.4);
    EXPECT_EQ(path.rebuildCount(), built) << "nothing changed, nothing rebuilt";

    path.SetPoint(2, {20, 0, 10});
    ExpectNear(path.EvaluatePosition(1.0), {20, 0, 10});
    // A second query after the same change must reuse the curve that the first one rebuilt.
    path.EvaluatePosition(0.5);
    EXPECT_EQ(path.rebuildCount(), built + 1);

    path.transform().SetPosition({0, 5, 0});
    ExpectNear(path.EvaluatePosition(1.0), {20, 5, 10});
    EXPECT_EQ(path.rebuildCount(), built + 2);

    engine::SceneObject& parent = tw->CreateObject("Parent");
    path.transform().SetParent(&parent.transform());
    // The new parent and its move both come before the next query and together cost one rebuild.
    // The end point goes from z = 10 to z = 0, which shows that changes higher up in the hierarchy
    // reach the path.
    parent.transform().SetPosition({0, 0, -10});
    ExpectNear(path.EvaluatePosition(1.0), {20, 5, 0});
    tw.Step(10);
    EXPECT_EQ(path.rebuildCount(), built + 3);
}

TEST(SplinePath, TooFewPointsGiveAPathOfNoLength) {
    TestWorld tw;
    engine::SplinePath& empty = MakePath(tw.world(), "Empty", {});
    empty.transform().SetPosition({3, 0, 0});
    EXPECT_DOUBLE_EQ(empty.length(), 0.0);
    // Without points the path's own object is the place, whatever the percent.
    ExpectNear(empty.EvaluatePosition(0.5), {3, 0, 0});
    engine::SplinePath& single = MakePath(tw.world(), "Single", {{1, 2, 3}});
    EXPECT_DOUBLE_EQ(single.length(), 0.0);
    ExpectNear(single.EvaluatePosition(0.7), {1, 2, 3});
    // With no length there is no share to work out, so the answer is a plain 0 and not the result
    // of dividing by zero.
    EXPECT_DOUBLE_EQ(single.Project({9, 9, 9}), 0.0);
}

} // namespace
