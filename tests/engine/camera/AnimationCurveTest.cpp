/*
 * Checks a keyframe curve built from hand-made keys against values that can be worked out on
 * paper. The cases cover easing between flat keys, straight lines made by tangents, and the edge
 * inputs: no keys, one key, times outside the keys and a time that is not a number.
 */
#include "engine/camera/AnimationCurve.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Tangents default to 0, so a key given only a time and a value is flat.
engine::Keyframe Key(float time, float value, float inTangent = 0.0F, float outTangent = 0.0F) {
    engine::Keyframe key;
    key.time = time;
    key.value = value;
    key.inTangent = inTangent;
    key.outTangent = outTangent;
    return key;
}

TEST(AnimationCurve, FlatKeysEaseBetweenTheirValuesAndHoldBeyondTheEnds) {
    const engine::AnimationCurve curve({Key(0.0F, 10.0F), Key(1.0F, 20.0F), Key(3.0F, 0.0F)});
    struct Case {
        float time;
        float value;
    };
    // At time 2 the curve is halfway from 20 to 0, where smoothstep gives 0.5 and so 10.
    const Case cases[] = {
        {-5.0F, 10.0F},
        {0.0F, 10.0F},
        {0.5F, 15.0F},
        // Smoothstep: 3t² - 2t³ at t = 0.25.
        {0.25F, 10.0F + 10.0F * 0.15625F},
        {1.0F, 20.0F},
        {2.0F, 10.0F},
        {3.0F, 0.0F},
        {99.0F, 0.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-4F);
    }
}

TEST(AnimationCurve, TangentsSetTheSlopeAtTheKeys) {
    // Tangents equal to the straight line's slope give the straight line.
    const engine::AnimationCurve line({Key(0.0F, 0.0F, 2.0F, 2.0F), Key(4.0F, 8.0F, 2.0F, 2.0F)});
    for (const float time : {0.5F, 1.0F, 2.7F, 3.9F}) {
        EXPECT_NEAR(line.Evaluate(time), 2.0F * time, 1e-4F);
    }
}

TEST(AnimationCurve, DegenerateCurvesAndTimesReadSafely) {
    EXPECT_EQ(engine::AnimationCurve().Evaluate(1.0F), 0.0F);
    const engine::AnimationCurve single({Key(2.0F, 7.0F)});
    EXPECT_EQ(single.Evaluate(-1.0F), 7.0F);
    EXPECT_EQ(single.Evaluate(5.0F), 7.0F);
    const engine::AnimationCurve twoKeys({Key(0.0F, 1.0F), Key(1.0F, 3.0F)});
    // NaN compares false with every key time, so this pins the result to the first key's value.
    EXPECT_EQ(twoKeys.Evaluate(std::numeric_limits<float>::quiet_NaN()), 1.0F);
}

} // namespace
