/*
 * Steps small decoration animations frame by frame and compares position, scale or yaw with values
 * worked out from their timing. The bounce tests count frames from the call that starts the tween,
 * and the manager tests check which bounces end up in its list. The bob tests build their
 * component through AddBob, and one of them records when each leg starts and ends with WatchBob.
 * Frames last 1/60 s, so counts such as 6, 12 or 180 stand for 0.1, 0.2 and 3 seconds.
 */
#include "airside/effects/AntennaDish.h"
#include "airside/effects/BounceEffect.h"
#include "airside/effects/BounceManager.h"
#include "airside/effects/BounceMove.h"
#include "airside/effects/ScaleBounce.h"
#include "airside/effects/ShakeLoop.h"
#include "airside/effects/UpDownAnimation.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "tests/support/TestWorld.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

using engine::Ease;
using engine::EvaluateEase;
using testsupport::TestWorld;

// A tween started between frames advances 1/60 s with each frame that follows. The bounce peaks at
// 0.0875 s, between frames 5 and 6, and is over at 0.1875 s.
constexpr int kPeakFrame = 5;
// The bounce lasts 0.1875 * 60 = 11.25 frames, so frame 12 is the first one after its end.
constexpr int kDoneFrame = 12;

engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& child = parent.world().CreateObject(name);
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

TEST(BounceEffect, StretchesTheHeightOnceAndSettlesBack) {
    TestWorld tw;
    auto& bounce = *tw->CreateObject("Sign").AddComponent<BounceEffect>();
    bounce.transform().SetLocalScale({2.0F, 3.0F, 2.0F});
    bounce.PlayBounceEffect();
    tw.Step(kPeakFrame);
    // The peak is 1.1 times the rest height, 3.0 * 1.1 = 3.3. Frame 5 falls at 0.0833 s, just
    // short of the peak, hence the loose tolerance.
    EXPECT_NEAR(bounce.transform().localScale().y, 3.3F, 0.01F);
    EXPECT_EQ(bounce.transform().localScale().x, 2.0F);
    tw.Step(kDoneFrame - kPeakFrame);
    EXPECT_NEAR(bounce.transform().localScale().y, 3.0F, 1e-4F);
    tw.StepSeconds(1.0);
    EXPECT_NEAR(bounce.transform().localScale().y, 3.0F, 1e-4F) << "it plays once";
}

TEST(BounceEffect, ABounceDuringABounceStartsOverFromTheRestScale) {
    TestWorld tw;
    auto& bounce = *tw->CreateObject("Sign").AddComponent<BounceEffect>();
    bounce.PlayBounceEffect();
    tw.Step(3);
    // Three frames in, the height is already stretched. The second call has to go back to the
    // stored rest scale, and the peak is counted anew from here.
    bounce.PlayBounceEffect();
    tw.Step(kPeakFrame);
    EXPECT_NEAR(bounce.transform().localScale().y, 1.1F, 0.01F) << "not 1.1 times the stretched height";
    tw.Step(kDoneFrame);
    EXPECT_NEAR(bounce.transform().localScale().y, 1.0F, 1e-4F);
}

TEST(BounceMove, BouncesTheHeightOfItsPosition) {
    TestWorld tw;
    auto& bounce = *tw->CreateObject("Coin").AddComponent<BounceMove>();
    bounce.transform().SetLocalPosition({1.0F, 2.0F, 3.0F});
    bounce.PlayBounceEffect();
    tw.Step(kPeakFrame);
    // The bounce multiplies the height rather than adding a fixed step: 2.0 * 1.1 = 2.2, where an
    // added 0.1 would give 2.1.
    EXPECT_NEAR(bounce.transform().localPosition().y, 2.2F, 0.01F);
    EXPECT_EQ(bounce.transform().localScale(), glm::vec3(1.0F));
    tw.Step(kDoneFrame - kPeakFrame);
    EXPECT_EQ(bounce.transform().localPosition(), glm::vec3(1.0F, 2.0F, 3.0F));
}

TEST(BounceManager, CollectsEveryBounceBelowItHiddenOnesIncluded) {
    TestWorld tw;
    engine::SceneObject& group = tw->CreateObject("Group");
    auto& manager = *group.AddComponent<BounceManager>();
    auto& shown = *Child(group, "Shown").AddComponent<BounceEffect>();
    engine::SceneObject& hiddenObject = Child(group, "Hidden");
    auto& hidden = *hiddenObject.AddComponent<BounceMove>();
    // Hidden before the first frame, by the end of which the manager has gathered its list, so a
    // search limited to active objects would find one bounce instead of two.
    hiddenObject.SetActive(false);
    tw.Step();
    ASSERT_EQ(manager.bounceEffects.size(), 2U);

    manager.AddBounceObject(&shown);
    EXPECT_EQ(manager.bounceEffects.size(), 2U) << "listed once";
    hiddenObject.SetActive(true);
    manager.BounceAll();
    tw.Step(kPeakFrame);
    EXPECT_NEAR(shown.transform().localScale().y, 1.1F, 0.01F);
    EXPECT_TRUE(hidden.isInitialized);
}

TEST(BounceManager, KeepsAnAuthoredList) {
    TestWorld tw;
    engine::SceneObject& group = tw->CreateObject("Group");
    auto& manager = *group.AddComponent<BounceManager>();
    Child(group, "Mine").AddComponent<BounceEffect>();
    auto& chosen = *tw->CreateObject("Elsewhere").AddComponent<BounceEffect>();
    // Added before the first frame, so the list is no longer empty when the manager would gather
    // its children, and the bounce under "Mine" stays out.
    manager.AddBounceObject(&chosen);
    tw.Step();
    ASSERT_EQ(manager.bounceEffects.size(), 1U);
    EXPECT_EQ(manager.bounceEffects[0].Get(), &chosen);
}

// A straight line from the default first key to (1, 1) with slope 1 at both ends, so the bob moves
// evenly through each leg.
engine::AnimationCurve Linear() {
    engine::Keyframe from;
    from.inTangent = from.outTangent = 1.0F;
    engine::Keyframe to;
    to.time = to.value = 1.0F;
    to.inTangent = to.outTangent = 1.0F;
    return engine::AnimationCurve({from, to});
}

// The bob starts when the component is enabled: its fields are authored before that, as scene data is.
UpDownAnimation& AddBob(engine::SceneObject& object, Axes axes, float offset) {
    object.SetActive(false);
    auto& bob = *object.AddComponent<UpDownAnimation>();
    bob.curve = Linear();
    bob.axes = axes;
    bob.valuePositionY = offset;
    object.SetActive(true);
    return bob;
}

// When each leg of the bob starts moving and when it arrives, in game time.
struct BobLegs {
    // -1 means not seen yet; game time is never negative, so it can't be mistaken for a real
    // moment.
    double upStarts = -1.0;
    double atTop = -1.0;
    double downStarts = -1.0;
    double atBottom = -1.0;
    double upAgain = -1.0;
};

BobLegs WatchBob(TestWorld& tw, const engine::Transform& bobbing, float bottom, float top) {
    BobLegs legs;
    // Keeps only the first frame on which the condition holds, since most of the conditions become
    // true again on later legs.
    const auto note = [&](double& when, bool happened) {
        if (when < 0.0 && happened) {
            when = tw->time().time();
        }
    };
    // The five-second limit ends the loop if the bob stalls; moments not reached then stay at -1.
    while (legs.upAgain < 0.0 && tw->time().time() < 5.0) {
        tw.Step();
        const float y = bobbing.localPosition().y;
        note(legs.upStarts, y > bottom);
        note(legs.atTop, y == top);
        // The height is below the top on the way up as well, so this leg counts only once the top
        // was reached. The two notes after it depend on the earlier ones in the same way, which
        // fixes their order.
        note(legs.downStarts, legs.atTop >= 0.0 && y < top);
        note(legs.atBottom, legs.downStarts >= 0.0 && y == bottom);
        note(legs.upAgain, legs.atBottom >= 0.0 && y > bottom);
    }
    return legs;
}

TEST(UpDownAnimation, BobsBetweenItsStartAndTheOffsetWaitingTheDelayTwice) {
    testsupport::TestWorldOptions options;
    options.seed = 7;
    TestWorld tw(options);
    engine::SceneObject& buoy = tw->CreateObject("Buoy");
    buoy.transform().SetLocalPosition({0.0F, 1.0F, 0.0F});
    UpDownAnimation& bob = AddBob(buoy, Axes::y, 2.0F);
    // Copied now because the component sets its delay to zero once the first two legs have waited.
    // With a delay of 0.3 s the bob would leave at 0.3, arrive at 0.8, turn back at 1.1 and be
    // down at 1.6.
    const double delay = bob.delay;
    ASSERT_LE(delay, UpDownAnimation::kMaximumDelaySeconds);
    ASSERT_GT(delay, 0.1) << "this seed draws a delay long enough to see";
    EXPECT_EQ(bob.startPos, glm::vec3(0.0F, 1.0F, 0.0F));

    const BobLegs legs = WatchBob(tw, buoy.transform(), 1.0F, 3.0F);
    // Moments are noticed only at the end of a frame, so each measured time may be off by a frame
    // or two.
    constexpr double kFrames = 2.0 / 60.0;
    EXPECT_NEAR(legs.upStarts, delay, kFrames);
    EXPECT_NEAR(legs.atTop - legs.upStarts, 0.5, kFrames);
    EXPECT_NEAR(legs.downStarts - legs.atTop, delay, kFrames) << "the second leg waits the delay too";
    EXPECT_NEAR(legs.atBottom - legs.downStarts, 0.5, kFrames);
    EXPECT_LE(legs.upAgain - legs.atBottom, kFrames) << "later legs follow at once";
    EXPECT_EQ(bob.delay, 0.0F);
}

TEST(UpDownAnimation, MovesAlongItsAxisAndStopsWhenDisabled) {
    TestWorld tw;
    engine::SceneObject& flag = tw->CreateObject("Flag");
    AddBob(flag, Axes::z, -1.0F);
    // The flag reaches the offset at delay + 0.5 s and leaves it at twice the delay + 0.5 s. Being
    // there at 0.9 s therefore needs a drawn delay of about 0.2 to 0.4 s, and another seed could
    // break this check.
    tw.StepSeconds(0.9);
    EXPECT_EQ(flag.transform().localPosition(), glm::vec3(0.0F, 0.0F, -1.0F));
    tw.StepSeconds(0.1);
    flag.SetActive(false);
    const glm::vec3 left = flag.transform().localPosition();
    // Switching on and off with no frame between must not move the flag, and no tween from either
    // run may go on during the second that follows.
    flag.SetActive(true);
    flag.SetActive(false);
    tw.StepSeconds(1.0);
    EXPECT_EQ(flag.transform().localPosition(), left);
}

TEST(ShakeLoop, HopsWhileNarrowingAndLandsWhileWideningForever) {
    TestWorld tw;
    engine::SceneObject& kettle = tw->CreateObject("Kettle");
    kettle.transform().SetLocalPosition({0.0F, 2.0F, 0.0F});
    kettle.AddComponent<ShakeLoop>();
    const auto& t = kettle.transform();
    tw.Step();
    // Narrowing takes six frames and one has passed: OutQuad(1/6) is about 0.306, so the width is
    // 1.05 - 0.05 * 0.306, about 1.035.
    EXPECT_NEAR(t.localScale().x, 1.05F - 0.05F * EvaluateEase(Ease::OutQuad, 1.0F / 6.0F), 1e-4F)
        << "widened on the first frame, then narrowing";
    // Six frames in all bring it to the top of the hop at normal width. Each pass below then lands
    // after six frames and is back at the top after twelve, so any drift would show by the third.
    tw.Step(5);
    for (int loop = 0; loop < 3; ++loop) {
        SCOPED_TRACE(loop);
        EXPECT_NEAR(t.localPosition().y, 2.05F, 1e-4F);
        EXPECT_NEAR(t.localScale().x, 1.0F, 1e-4F);
        tw.Step(6);
        EXPECT_NEAR(t.localPosition().y, 2.0F, 1e-4F);
        EXPECT_NEAR(t.localScale().x, 1.05F, 1e-4F);
        tw.Step(6);
    }
}

TEST(ScaleBounce, PunchesTheScaleEachTimeItIsShown) {
    TestWorld tw;
    engine::SceneObject& badge = tw->CreateObject("Badge");
    badge.AddComponent<ScaleBounce>();
    tw.StepSeconds(0.2);
    EXPECT_GT(badge.transform().localScale().x, 1.1F);
    // 1.05 s after it was shown the punch must be over and the scale exactly 1, otherwise the last
    // check could pass on a leftover of the first punch.
    tw.StepSeconds(0.85);
    EXPECT_EQ(badge.transform().localScale(), glm::vec3(1.0F));
    badge.SetActive(false);
    badge.SetActive(true);
    tw.StepSeconds(0.2);
    EXPECT_GT(badge.transform().localScale().x, 1.1F);
}

// Turns the forward axis and measures its angle around the vertical: 0 is straight ahead, and -90
// means forward points along negative x.
float YawDegrees(const engine::Transform& transform) {
    const glm::vec3 forward = transform.localRotation() * glm::vec3(0.0F, 0.0F, 1.0F);
    return glm::degrees(std::atan2(forward.x, forward.z));
}

TEST(AntennaDish, SweepsOneWayThenBackEveryThreeSeconds) {
    TestWorld tw;
    auto& dish = *tw->CreateObject("Dish").AddComponent<AntennaDish>();
    constexpr int kSweepFrames = 180;
    tw.Step(kSweepFrames / 2);
    EXPECT_NEAR(YawDegrees(dish.transform()), -45.0F, 0.01F) << "a steady sweep";
    tw.Step(kSweepFrames / 2);
    EXPECT_NEAR(YawDegrees(dish.transform()), -90.0F, 0.01F);
    // Returning to 0 shows that the dish swings back; a dish that kept turning the same way would
    // be at -180 here.
    tw.Step(kSweepFrames);
    EXPECT_NEAR(YawDegrees(dish.transform()), 0.0F, 0.01F);
    tw.Step(kSweepFrames);
    EXPECT_NEAR(YawDegrees(dish.transform()), -90.0F, 0.01F) << "over and over";
}

} // namespace
