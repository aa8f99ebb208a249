/*
 * Steps a vehicle along its spawn path frame by frame and checks how its speed changes when it
 * starts, stops, turns or takes a new speed. Each test builds its own world and cruising rig,
 * gives the vehicle a command, then steps the world and reads the follower, which holds the speed,
 * the follow switch and the percent along the path. Ramps advance as the world steps, so the tests
 * count frames instead of waiting.
 */
#include "engine/tween/Ease.h"
#include "tests/airside/vehicles/VehicleRig.h"
#include "tests/support/TestWorld.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using testsupport::TestWorld;
using vehicletest::BuildRig;
using vehicletest::Rig;

constexpr float kCruise = 4.0F;
// In frames: 30 steps of 1/60 s make up the 0.5 s ramps used for stops and starts.
constexpr int kHalfSecond = 30;
constexpr float kFrame = 1.0F / 60.0F;

// A started vehicle cruising along its spawn path.
Rig CruisingRig(TestWorld& tw) {
    Rig rig = BuildRig(tw.world());
    ProcessGroup& group = vehicletest::AddGroup(tw.world(), "none", {});
    rig.vehicle->Initialize(*rig.spot, *rig.spawnPath, &group, *rig.station);
    tw.Step();
    return rig;
}

// Steps before each reading, so the first entry is the speed after one frame and the last the
// speed after all of them. Callers that take back() need frames to be at least 1.
std::vector<float> SpeedsOver(TestWorld& tw, const Rig& rig, int frames) {
    std::vector<float> speeds;
    for (int i = 0; i < frames; ++i) {
        tw.Step();
        speeds.push_back(rig.follower->speed());
    }
    return speeds;
}

// No frame changes the speed by more than the steepest part of the default curve allows.
void ExpectSmooth(const std::vector<float>& speeds, float from, float span, float seconds) {
    // A quadratic ease-out is steepest at its start, with slope 2, so a frame may cover at most
    // twice its even share of the span. A stop from 4 in 0.5 s may change by 2 * 4 / 60 / 0.5 =
    // 0.267 per frame; the small addend absorbs rounding.
    const float steepest = 2.0F * std::fabs(span) * kFrame / seconds + 1e-4F;
    float previous = from;
    for (std::size_t i = 0; i < speeds.size(); ++i) {
        EXPECT_LE(std::fabs(speeds[i] - previous), steepest) << "jump at frame " << i;
        previous = speeds[i];
    }
}

TEST(VehicleSpeed, EnablingReadsTheAuthoredSpeedAsCruisingSpeed) {
    TestWorld tw;
    const Rig rig = CruisingRig(tw);
    EXPECT_EQ(rig.vehicle->initialSpeed, kCruise);
    EXPECT_EQ(rig.vehicle->directionMultiplier, 1.0F);
}

TEST(VehicleSpeed, StopRampsDownOnTheDefaultCurveAndHaltsTheFollowerAtTheEnd) {
    TestWorld tw;
    const Rig rig = CruisingRig(tw);
    rig.vehicle->ToggleFollow(false, 0.5F);
    const std::vector<float> firstHalf = SpeedsOver(tw, rig, kHalfSecond / 2);
    // After 15 of 30 frames the curve stands at 1 - 0.5 * 0.5 = 0.75, so a quarter of cruise, 1.0,
    // is left.
    EXPECT_NEAR(firstHalf.back(), kCruise * (1.0F - engine::EvaluateEase(engine::Ease::OutQuad, 0.5F)),
                1e-3F);
    EXPECT_TRUE(rig.follower->follow()) << "still rolling while the ramp runs";
    const std::vector<float> secondHalf = SpeedsOver(tw, rig, kHalfSecond / 2);
    EXPECT_EQ(secondHalf.back(), 0.0F);
    EXPECT_FALSE(rig.follower->follow());
    ExpectSmooth(firstHalf, kCruise, kCruise, 0.5F);
    for (std::size_t i = 1; i < firstHalf.size(); ++i) {
        EXPECT_LE(firstHalf[i], firstHalf[i - 1]);
    }

    const double halted = rig.follower->percent();
    tw.Step(10);
    EXPECT_EQ(rig.follower->percent(), halted);
}

TEST(VehicleSpeed, StartFromStandstillSwitchesFollowOnAtOnceAndRampsToCruise) {
    TestWorld tw;
    const Rig rig = CruisingRig(tw);
    rig.vehicle->ToggleFollow(false, 0.5F);
    tw.Step(kHalfSecond + 1);
    ASSERT_FALSE(rig.follower->follow());

    rig.vehicle->ToggleFollow(true, 0.5F);
    tw.Step();
    EXPECT_TRUE(rig.follower->follow());
    EXPECT_GT(rig.follower->speed(), 0.0F);
    EXPECT_LT(rig.follower->speed(), kCruise);
    const float first = rig.follower->speed();
    const std::vector<float> speeds = SpeedsOver(tw, rig, kHalfSecond);
    // One frame of the ramp is already spent, so its measured speed is the base, while the span
    // stays the whole 4 that sets the slope.
    ExpectSmooth(speeds, first, kCruise, 0.5F);
    EXPECT_EQ(rig.follower->speed(), kCruise);
    EXPECT_TRUE(rig.follower->follow());
}

TEST(VehicleSpeed, StartingDuringAStopCancelsTheStopFromTheCurrentSpeed) {
    TestWorld tw;
    const Rig rig = CruisingRig(tw);
    rig.vehicle->ToggleFollow(false, 0.5F);
    tw.Step(kHalfSecond / 2);
    const float slowed = rig.follower->speed();
    ASSERT_GT(slowed, 0.0F);
    ASSERT_LT(slowed, kCruise);

    rig.vehicle->ToggleFollow(true, 0.5F);
    // Sixty frames reach well past the moment the old stop would have ended, 15 frames in, so a
    // stop still running would show.
    const std::vector<float> speeds = SpeedsOver(tw, rig, kHalfSecond * 2);
    for (const float speed : speeds) {
        EXPECT_GE(speed, slowed) << "the stop ramp no longer pulls it down";
    }
    ExpectSmooth(speeds, slowed, kCruise - slowed, 0.5F);
    EXPECT_EQ(rig.follower->speed(), kCruise);
    EXPECT_TRUE(rig.follower->follow()) << "the cancelled stop never halts the follower";
}

// The target is the multiplier times the cruising speed, with the sign of the follower's current
// speed: from -1 at 0.75 it is -3, not -0.75.
struct SpeedRampCase {
    const char* name;
    float startSpeed;
    float multiplier;
    float expected;
};

const SpeedRampCase kSpeedRamps[] = {
    {"forward to 1.25 x cruise", kCruise, 1.25F, 5.0F},
    {"backward to 1.25 x cruise backward", -kCruise, 1.25F, -5.0F},
    {"forward slows to 0.75 x cruise", kCruise, 0.75F, 3.0F},
    {"slow backward speeds up to 0.75 x cruise backward", -1.0F, 0.75F, -3.0F},
};

TEST(VehicleSpeed, SpeedRampsKeepTheDirectionAndTakeTheirDuration) {
    for (const SpeedRampCase& c : kSpeedRamps) {
        TestWorld tw;
        const Rig rig = CruisingRig(tw);
        rig.follower->SetSpeed(c.startSpeed);
        rig.vehicle->SetSpeed(c.multiplier, 2.0F);
        const std::vector<float> speeds = SpeedsOver(tw, rig, 60);
        EXPECT_NE(speeds.back(), c.expected) << c.name << ": still ramping after 1 s";
        // The product is positive when the speed has moved towards the target, whichever the
        // direction. From -1 to -3 the halfway speed is about -2.5, giving -1.5 * -2 = 3.
        EXPECT_GT((speeds.back() - c.startSpeed) * (c.expected - c.startSpeed), 0.0F) << c.name;
        const std::vector<float> rest = SpeedsOver(tw, rig, 60);
        EXPECT_EQ(rest.back(), c.expected) << c.name;
        ExpectSmooth(speeds, c.startSpeed, c.expected - c.startSpeed, 2.0F);
    }
}

TEST(VehicleSpeed, ANewSpeedRampReplacesTheRunningOne) {
    TestWorld tw;
    const Rig rig = CruisingRig(tw);
    rig.vehicle->SetSpeed(1.25F, 2.0F);
    tw.Step(30);
    rig.vehicle->SetSpeed(0.75F, 2.0F);
    // The first ramp had 90 frames left, so these 121 cover both its end and the end of the new
    // 120-frame ramp.
    tw.Step(121);
    EXPECT_EQ(rig.follower->speed(), 3.0F) << "the killed ramp to 5 never finishes";
}

struct SetSpeedCase {
    float current;
    float value;
    float expected;
};

// With one argument SetSpeed takes a speed, not a multiple of cruise, and applies it without
// waiting for a frame; from standstill the result is forward.
TEST(VehicleSpeed, SettingTheSpeedKeepsTheDirection) {
    const SetSpeedCase cases[] = {{kCruise, 3.0F, 3.0F}, {-kCruise, 3.0F, -3.0F}, {0.0F, 3.0F, 3.0F}};
    for (const SetSpeedCase& c : cases) {
        TestWorld tw;
        const Rig rig = CruisingRig(tw);
        rig.follower->SetSpeed(c.current);
        rig.vehicle->SetSpeed(c.value);
        EXPECT_EQ(rig.follower->speed(), c.expected) << "from " << c.current;
    }
}

TEST(VehicleSpeed, TurningWhileMovingRampsToCruiseTheOtherWayWithinASecond) {
    TestWorld tw;
    const Rig rig = CruisingRig(tw);
    rig.vehicle->ToggleDirection();
    EXPECT_EQ(rig.vehicle->directionMultiplier, -1.0F);
    const std::vector<float> speeds = SpeedsOver(tw, rig, 60);
    // The span is 8 because the speed runs from 4 through zero to -4.
    ExpectSmooth(speeds, kCruise, -2.0F * kCruise, 1.0F);
    EXPECT_EQ(speeds.back(), -kCruise);
    EXPECT_TRUE(rig.follower->follow()) << "it rolls through zero";
}

TEST(VehicleSpeed, TurningAStoppedVehicleOnlyFlipsTheDirectionOfTheNextStart) {
    TestWorld tw;
    const Rig rig = CruisingRig(tw);
    rig.vehicle->ToggleFollow(false, 0.5F);
    tw.Step(kHalfSecond + 1);
    rig.vehicle->ToggleDirection();
    tw.Step(60);
    EXPECT_EQ(rig.follower->speed(), 0.0F);
    EXPECT_FALSE(rig.follower->follow());

    const double before = rig.follower->percent();
    rig.vehicle->ToggleFollow(true, 0.5F);
    tw.Step(kHalfSecond + 1);
    EXPECT_EQ(rig.follower->speed(), -kCruise);
    EXPECT_LT(rig.follower->percent(), before) << "runs back along its path";
}

TEST(VehicleSpeed, ToggleMovementSwitchesFollowWithoutARamp) {
    TestWorld tw;
    const Rig rig = CruisingRig(tw);
    rig.vehicle->ToggleMovement(false);
    EXPECT_FALSE(rig.follower->follow());
    // The follower keeps its speed while switched off, so switching it on again moves it on the
    // next frame.
    EXPECT_EQ(rig.follower->speed(), kCruise);
    const double held = rig.follower->percent();
    tw.Step(5);
    EXPECT_EQ(rig.follower->percent(), held);
    rig.vehicle->ToggleMovement(true);
    tw.Step();
    EXPECT_GT(rig.follower->percent(), held);
}

TEST(VehicleSpeed, SetSplinePercentJumpsThere) {
    TestWorld tw;
    const Rig rig = CruisingRig(tw);
    rig.vehicle->SetSplinePercent(0.75F);
    EXPECT_DOUBLE_EQ(rig.follower->percent(), 0.75);
    EXPECT_NEAR(rig.vehicleObject->transform().position().x, 15.0F, 0.05F);
}

TEST(VehicleSpeed, RampsDieWithTheVehicle) {
    TestWorld tw;
    const Rig rig = CruisingRig(tw);
    rig.vehicle->ToggleFollow(false, 0.5F);
    rig.vehicle->SetSpeed(1.25F, 2.0F);
    tw->Destroy(*rig.vehicleObject);
    // 2.5 s outlasts both the 0.5 s stop and the 2 s speed ramp. There is no value left to
    // compare; reaching the end is the result.
    tw.Step(150);
    SUCCEED() << "no ramp reached into the destroyed follower";
}

} // namespace
