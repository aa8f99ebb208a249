/*
 * Checks how a follower travels along a path: speed, direction, ends, loops, offset, clip range
 * and change of path. Each test creates a path and a follower in its own TestWorld, steps a known
 * number of frames at 60 per second and compares the follower's transform or percent with a
 * distance worked out by hand. Setters such as SetPercent and Rebuild place the follower at once,
 * while speed takes effect through Step. Arrivals at path ends come through listeners, which some
 * tests count and one uses to send the follower on.
 */
#include "engine/spline/SplineFollower.h"
#include "engine/core/MathUtil.h"
#include "engine/spline/SplinePath.h"
#include "tests/engine/spline/SplineTestSupport.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using splinetest::MakeFollower;
using splinetest::MakePath;
using testsupport::TestWorld;

const std::vector<glm::vec3> kLine = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3F) {
    EXPECT_LT(glm::distance(actual, expected), tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

struct Arrivals {
    int ends = 0;
    int beginnings = 0;

    // The listeners keep this object's address, so it must stay where it was built and live for as
    // long as the follower is stepped.
    explicit Arrivals(engine::SplineFollower& follower) {
        follower.onEndReached.Add(engine::Listener<>::Function([this] { ++ends; }));
        follower.onBeginningReached.Add(engine::Listener<>::Function([this] { ++beginnings; }));
    }
};

TEST(SplineFollower, MovesAtItsSpeedInScaledGameTime) {
    TestWorld tw;
    engine::SplineFollower& follower = MakeFollower(tw.world(), MakePath(tw.world(), "Line", kLine), 6.0F);
    tw.Step(60);
    ExpectNear(follower.transform().position(), {6, 0, 0});
    // 60 frames at 6 units per second make 6 units, and 6 / 30 is 0.2.
    EXPECT_NEAR(follower.percent(), 0.2, 1e-4);
    tw->time().SetTimeScale(0.5F);
    // Another second at half scale adds 3 units instead of 6, hence x = 9.
    tw.Step(60);
    ExpectNear(follower.transform().position(), {9, 0, 0});
}

TEST(SplineFollower, NegativeSpeedRunsBackwardsStillFacingThePathDirection) {
    TestWorld tw;
    engine::SplineFollower& follower =
        MakeFollower(tw.world(), MakePath(tw.world(), "Line", kLine), -6.0F, 1.0);
    // Starts at percent 1.0, x = 30, and runs 6 units back.
    tw.Step(60);
    ExpectNear(follower.transform().position(), {24, 0, 0});
    ExpectNear(follower.transform().forward(), {1, 0, 0});
    follower.flipRotation = true;
    // The flag is a plain field, so the new facing shows after the next step has placed the
    // follower again.
    tw.Step();
    ExpectNear(follower.transform().forward(), {-1, 0, 0});
}

TEST(SplineFollower, StopsAtTheEndsOfAnOpenPathAndReportsEachArrivalOnce) {
    struct Case {
        float speed;
        double expectedPercent;
        int ends;
        int beginnings;
    };
    for (const Case& c : {Case{10.0F, 1.0, 1, 0}, Case{-10.0F, 0.0, 0, 1}}) {
        TestWorld tw;
        engine::SplineFollower& follower =
            MakeFollower(tw.world(), MakePath(tw.world(), "Line", kLine), c.speed, 0.5);
        const Arrivals arrivals(follower);
        // From x = 15 the end is 15 units off, reached after 90 of the 180 frames. The other 90
        // are spent pressed against it, which would raise the count if an arrival were reported in
        // each frame.
        tw.Step(180);
        // Compared as exact doubles: the follower must land on the end itself, not close to it.
        EXPECT_DOUBLE_EQ(follower.percent(), c.expectedPercent) << c.speed;
        EXPECT_EQ(arrivals.ends, c.ends) << c.speed;
        EXPECT_EQ(arrivals.beginnings, c.beginnings) << c.speed;
        ExpectNear(follower.transform().position(), {30.0F * static_cast<float>(c.expectedPercent), 0, 0});

        follower.SetSpeed(-c.speed);
        // 240 frames cover 40 units, more than the 30 of the whole path. Leaving the first end
        // must not count as reaching it again, so both counters finish at 1.
        tw.Step(240);
        EXPECT_DOUBLE_EQ(follower.percent(), 1.0 - c.expectedPercent) << c.speed;
        EXPECT_EQ(arrivals.ends, 1) << c.speed;
        EXPECT_EQ(arrivals.beginnings, 1) << c.speed;
    }
}

TEST(SplineFollower, WrapsAroundAClosedPathInBothDirections) {
    struct Case {
        float lapsPerSecond;
        double start;
        int frames;
        double expectedPercent;
    };
    // Expected percents are start plus laps, with whole laps dropped. 150 frames at 1 lap per
    // second give 2.5, so 0.5; 15 frames backwards give -0.25, so 0.75; 66 frames at -2 from 0.25
    // give 0.25 - 2.2 = -1.95, so 0.05.
    for (const Case& c :
         {Case{1.0F, 0.0, 150, 0.5}, Case{-1.0F, 0.0, 15, 0.75}, Case{-2.0F, 0.25, 66, 0.05}}) {
        TestWorld tw;
        engine::SplinePath& loop =
            MakePath(tw.world(), "Loop", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true);
        // Speed is in units per second, so laps are multiplied by the measured length; the rounded
        // corners make that length awkward to write by hand.
        engine::SplineFollower& follower =
            MakeFollower(tw.world(), loop, c.lapsPerSecond * static_cast<float>(loop.length()), c.start);
        const Arrivals arrivals(follower);
        tw.Step(c.frames);
        EXPECT_NEAR(follower.percent(), c.expectedPercent, 1e-4) << c.lapsPerSecond;
        ExpectNear(follower.transform().position(), loop.EvaluatePosition(c.expectedPercent), 2e-3F);
        EXPECT_EQ(arrivals.ends + arrivals.beginnings, 0) << "a loop has no ends";
    }
}

TEST(SplineFollower, EqualStepsOfSpeedMoveEqualDistancesOnUnevenlySpacedPoints) {
    TestWorld tw;
    engine::SplinePath& path = MakePath(
        tw.world(), "Winding",
        {{0, 0, 0}, {1, 0, 0.5F}, {1.5F, 0, 1}, {10, 0, 3}, {10.2F, 0, 3.5F}, {30, 0, -4}, {31, 0, -4.5F}});
    constexpr float kSpeed = 3.0F;
    engine::SplineFollower& follower = MakeFollower(tw.world(), path, kSpeed);
    const double expected = kSpeed / 60.0;
    // The first step supplies the position from which the next distances are measured.
    tw.Step();
    glm::vec3 previous = follower.transform().position();
    int frames = 0;
    // The straight legs between the points add up to about 33.4 units, so at 0.05 per frame the
    // trip takes at least 668 frames. The cap of 2000 ends the loop if the follower gets stuck.
    while (follower.percent() < 1.0 && frames < 2000) {
        tw.Step();
        ++frames;
        const glm::vec3 now = follower.transform().position();
        // The frame that reaches the end is left out, because the path's end cuts its distance
        // short.
        if (follower.percent() < 1.0) {
            EXPECT_NEAR(glm::distance(previous, now), expected, expected * 0.01) << "frame " << frames;
        }
        previous = now;
    }
    // Two frames of slack cover the uncounted first step and the last, partly used one.
    EXPECT_NEAR(frames / 60.0, path.length() / kSpeed, 2.0 / 60.0) << "the whole path at the set speed";
}

TEST(SplineFollower, StaysPutWhenNotFollowingAndJumpsWhenPercentIsSet) {
    TestWorld tw;
    engine::SplineFollower& follower =
        MakeFollower(tw.world(), MakePath(tw.world(), "Line", kLine), 6.0F, 0.1);
    follower.SetFollow(false);
    tw.Step(30);
    ExpectNear(follower.transform().position(), {3, 0, 0});
    follower.SetPercent(0.5);
    // No Step since SetPercent: the jump reaches the transform immediately, even while following
    // is off.
    ExpectNear(follower.transform().position(), {15, 0, 0});
    follower.SetFollow(true);
    // Ten frames at 6 units per second make 1 unit, counted from the place jumped to.
    tw.Step(10);
    ExpectNear(follower.transform().position(), {16, 0, 0});
}

TEST(SplineFollower, FollowerOfADestroyedPathStopsWhereItIs) {
    TestWorld tw;
    engine::SplinePath& path = MakePath(tw.world(), "Line", kLine);
    engine::SplineFollower& follower = MakeFollower(tw.world(), path, 6.0F);
    tw->Destroy(path.sceneObject());
    tw.Step(); // destruction waits for the end of the frame
    // Read after the path is gone, since the follower may still have moved in the frame that
    // destroyed it. From here on the path reference must not be used.
    const glm::vec3 before = follower.transform().position();
    tw.Step(30);
    EXPECT_EQ(follower.path(), nullptr);
    ExpectNear(follower.transform().position(), before);
    // Without a path there is nothing to evaluate, so both calls have to leave the transform
    // alone.
    follower.SetPercent(0.9);
    follower.Rebuild();
    ExpectNear(follower.transform().position(), before);
}

TEST(SplineFollower, OffsetLiesInThePathFrame) {
    TestWorld tw;
    engine::SplineFollower& follower =
        MakeFollower(tw.world(), MakePath(tw.world(), "Line", kLine), 0.0F, 0.5);
    follower.offset = {1, 2, 0.5F}; // right, up, ahead
    follower.Rebuild();
    // Looking along +X with +Y up, right is -Z.
    ExpectNear(follower.transform().position(), {15.5F, 2, -1});
    // With rotation off, Rebuild still sets the position but must keep the identity rotation given
    // here, with the real part first.
    follower.applyRotation = false;
    follower.transform().SetRotation(glm::quat(1, 0, 0, 0));
    follower.Rebuild();
    ExpectNear(follower.transform().forward(), engine::kForward);
}

TEST(SplineFollower, ClipRangeBoundsTheTravel) {
    TestWorld tw;
    engine::SplineFollower& follower =
        MakeFollower(tw.world(), MakePath(tw.world(), "Line", kLine), 10.0F, 0.2);
    const Arrivals arrivals(follower);
    // The bounds are given in reverse and come back sorted. The follower stands at 0.2, outside
    // the new range, and is pulled to 0.25 without a step.
    follower.SetClipRange(0.8, 0.25);
    EXPECT_DOUBLE_EQ(follower.clipFrom(), 0.25);
    EXPECT_DOUBLE_EQ(follower.clipTo(), 0.8);
    EXPECT_DOUBLE_EQ(follower.percent(), 0.25);
    // From x = 7.5 to x = 24 is 16.5 units, or 99 frames at 10 units per second. The clip limit
    // then acts as the path's end and is reported as such.
    tw.Step(120);
    EXPECT_DOUBLE_EQ(follower.percent(), 0.8);
    EXPECT_EQ(arrivals.ends, 1);
    EXPECT_DOUBLE_EQ(follower.ClipPercent(0.1), 0.25);
    EXPECT_DOUBLE_EQ(follower.ClipPercent(0.95), 0.8);
}

TEST(SplineFollower, AnEndListenerCanSendItOnForTheRestOfTheStep) {
    TestWorld tw;
    engine::SplinePath& first = MakePath(tw.world(), "First", {{0, 0, 0}, {10, 0, 0}});
    engine::SplinePath& second = MakePath(tw.world(), "Second", {{10, 0, 0}, {10, 0, 10}});
    engine::SplineFollower& follower = MakeFollower(tw.world(), first, 6.0F, 0.0);
    // Runs in the middle of the follower's step and captures by reference, so second and follower
    // must outlive the stepping. It fires once here, as the follower gets just 2 of the second
    // path's 10 units.
    follower.onEndReached.Add(engine::Listener<>::Function([&] { follower.SwitchPath(&second, 0.0); }));
    tw.Step(120); // 12 units: 10 on the first path, 2 on the second
    EXPECT_EQ(follower.path(), &second);
    ExpectNear(follower.transform().position(), {10, 0, 2});
}

} // namespace
