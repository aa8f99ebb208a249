/*
 * Tests the engine's Euler angle convention, its seeded random ranges and its clock. The angle and
 * random tests call the engine directly, while one clock test steps a whole world and the other
 * drives a bare Time object. Tolerances are used where rounding can enter.
 */
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <set>

namespace {

TEST(EulerAngles, TurnTheForwardAxisTheEngineWay) {
    struct Case {
        glm::vec3 degrees;
        glm::vec3 forward;
    };
    // Forward is +Z at rest. A turn of 90 degrees about y takes it to +X, 90 about x tips it down
    // to -Y, and a roll about z leaves it alone.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}},   {{0, 90, 0}, {1, 0, 0}},  {{0, -90, 0}, {-1, 0, 0}},
        {{90, 0, 0}, {0, -1, 0}}, {{-90, 0, 0}, {0, 1, 0}}, {{0, 0, 90}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        const glm::vec3 forward = engine::EulerDegreesToQuat(c.degrees) * engine::kForward;
        EXPECT_NEAR(forward.x, c.forward.x, 1e-5F) << c.degrees.x << "," << c.degrees.y << "," << c.degrees.z;
        EXPECT_NEAR(forward.y, c.forward.y, 1e-5F);
        EXPECT_NEAR(forward.z, c.forward.z, 1e-5F);
    }
}

TEST(EulerAngles, RoundTripInZeroTo360) {
    const glm::vec3 cases[] = {{10, 20, 30}, {-30, 45, 0}, {0, 270, 15}, {80, -170, -60}, {0, 0, 0}};
    for (const glm::vec3& degrees : cases) {
        const glm::quat rotation = engine::EulerDegreesToQuat(degrees);
        // Several angle triples can describe one rotation, so the triples are not compared: an
        // input of -30 cannot come back as -30, for one. The rotation rebuilt from them is
        // compared instead.
        const glm::vec3 back = engine::QuatToEulerDegrees(rotation);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(back[axis], 0.0F);
            EXPECT_LT(back[axis], 360.0F);
        }
        const glm::quat again = engine::EulerDegreesToQuat(back);
        // A quaternion and its negative are the same rotation, so a dot product of -1 is as good
        // as 1.
        EXPECT_NEAR(std::abs(glm::dot(rotation, again)), 1.0F, 1e-5F);
    }
}

TEST(Random, RangesFollowTheEngineRules) {
    engine::Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The int range leaves out its upper bound, so this gives 2, 3 or 4; the float range below
        // may reach both ends.
        const int value = random.Range(2, 5);
        ASSERT_GE(value, 2);
        ASSERT_LT(value, 5);
        seen.insert(value);
        const float f = random.Range(-1.0F, 1.0F);
        ASSERT_GE(f, -1.0F);
        ASSERT_LE(f, 1.0F);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 1), 5);
}

TEST(Random, ASeedGivesTheSameSequence) {
    engine::Random a(123);
    engine::Random b(123);
    engine::Random c(124);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int fromA = a.Range(0, 1000000);
        EXPECT_EQ(fromA, b.Range(0, 1000000));
        differs = differs || fromA != c.Range(0, 1000000);
    }
    EXPECT_TRUE(differs);
}

TEST(Time, FixedStepsKeepPaceWithGameTime) {
    testsupport::TestWorld tw;
    tw.StepSeconds(1.0);
    // Fixed time advances in steps of 0.02 s, so it may trail game time by up to one step but must
    // not run ahead.
    EXPECT_NEAR(tw->time().fixedTime(), 1.0, 0.02 + 1e-9);
    EXPECT_LE(tw->time().fixedTime(), tw->time().time() + 1e-9);
    tw->time().SetTimeScale(2.0F);
    tw.Step(60);
    // Sixty frames are one real second and, at scale 2, two game seconds: 1 + 2 = 3 against 1 + 1
    // = 2.
    EXPECT_NEAR(tw->time().time(), 3.0, 1e-6);
    EXPECT_NEAR(tw->time().realtimeSinceStartup(), 2.0, 1e-6);
    EXPECT_FLOAT_EQ(tw->time().deltaTime(), 2.0F / 60.0F);
}

TEST(Time, ALongStallIsCappedForTheSimulationButNotTheRealClock) {
    engine::Time time;
    time.BeginFrame(5.0);
    EXPECT_NEAR(time.deltaTime(), 1.0F / 3.0F, 1e-6F);
    EXPECT_DOUBLE_EQ(time.realtimeSinceStartup(), 5.0);
}

} // namespace
