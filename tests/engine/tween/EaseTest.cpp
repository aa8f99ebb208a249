/*
 * Checks the easing curves as plain functions of t: sample values, exact ends, the characteristic
 * shapes and the names. EvaluateEase needs no world or tween, so the tests call it directly, and
 * the loops over kEaseCount take in new curves as long as the enum values run on from 0 without
 * gaps.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using engine::Ease;
using engine::EvaluateEase;

struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

// Values worked out by hand from the closed forms of the curves.
constexpr EasePoint kPoints[] = {
    {Ease::Linear, 0.3F, 0.3F},           {Ease::InSine, 0.5F, 0.2928932F},
    {Ease::OutSine, 0.5F, 0.7071068F},    {Ease::InOutSine, 0.25F, 0.1464466F},
    {Ease::InQuad, 0.5F, 0.25F},          {Ease::OutQuad, 0.5F, 0.75F},
    {Ease::InOutQuad, 0.25F, 0.125F},     {Ease::InOutQuad, 0.75F, 0.875F},
    {Ease::InCubic, 0.5F, 0.125F},        {Ease::OutCubic, 0.5F, 0.875F},
    {Ease::InOutCubic, 0.25F, 0.0625F},   {Ease::InQuart, 0.5F, 0.0625F},
    {Ease::OutQuart, 0.5F, 0.9375F},      {Ease::InOutQuart, 0.75F, 0.96875F},
    {Ease::InQuint, 0.5F, 0.03125F},      {Ease::OutQuint, 0.5F, 0.96875F},
    {Ease::InOutQuint, 0.25F, 0.015625F}, {Ease::InExpo, 0.5F, 0.03125F},
    {Ease::OutExpo, 0.5F, 0.96875F},      {Ease::InOutExpo, 0.25F, 0.015625F},
    {Ease::InCirc, 0.5F, 0.1339746F},     {Ease::OutCirc, 0.5F, 0.8660254F},
    {Ease::InOutCirc, 0.25F, 0.0669873F}, {Ease::InBack, 0.5F, -0.0876975F},
    {Ease::OutBack, 0.5F, 1.0876975F},    {Ease::InElastic, 0.5F, -0.015625F},
    {Ease::OutElastic, 0.5F, 1.015625F},  {Ease::InBounce, 0.5F, 0.234375F},
    {Ease::OutBounce, 0.5F, 0.765625F},   {Ease::InOutBounce, 0.25F, 0.1171875F},
    {Ease::Unset, 0.5F, 0.75F}, // the default curve is OutQuad
};

TEST(Ease, CurvesAtSamplePoints) {
    for (const EasePoint& point : kPoints) {
        // The tolerance leaves room for float rounding and for expected values written to seven
        // decimals.
        EXPECT_NEAR(EvaluateEase(point.ease, point.t), point.expected, 2e-6F)
            << engine::EaseName(point.ease) << " at " << point.t;
    }
}

// The ends are compared exactly, since a tween that lands a rounding error off its goal would
// leave it there. Times outside 0 to 1 must give the nearer end, and the sample at 0.37 would
// catch a curve that yields NaN inside the range.
TEST(Ease, EveryCurveStartsAndEndsExactly) {
    for (int i = 0; i < engine::kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(EvaluateEase(ease, 0.0F), 0.0F) << engine::EaseName(ease);
        EXPECT_EQ(EvaluateEase(ease, 1.0F), 1.0F) << engine::EaseName(ease);
        EXPECT_EQ(EvaluateEase(ease, -0.5F), 0.0F) << engine::EaseName(ease);
        EXPECT_EQ(EvaluateEase(ease, 1.5F), 1.0F) << engine::EaseName(ease);
        EXPECT_TRUE(std::isfinite(EvaluateEase(ease, 0.37F))) << engine::EaseName(ease);
    }
}

// OutBack peaks at about 1.1 near t = 0.58, so a scan in hundredths must find more than 1.09. At
// 0.3 the fourth power gives 0.0081 against 0.09 for the square.
TEST(Ease, BackOvershootsAndInCurvesStaySlowAtFirst) {
    float highest = 0.0F;
    for (int i = 1; i < 100; ++i) {
        highest = std::max(highest, EvaluateEase(Ease::OutBack, static_cast<float>(i) / 100.0F));
    }
    EXPECT_GT(highest, 1.09F);
    EXPECT_LT(EvaluateEase(Ease::InQuart, 0.3F), EvaluateEase(Ease::InQuad, 0.3F));
}

// An unknown name gives an empty optional, not some default curve.
TEST(Ease, NamesRoundTrip) {
    for (int i = 0; i < engine::kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(engine::EaseFromName(engine::EaseName(ease)), ease);
    }
    EXPECT_EQ(engine::EaseName(Ease::OutBack), "OutBack");
    EXPECT_FALSE(engine::EaseFromName("Wobbly").has_value());
}

} // namespace
