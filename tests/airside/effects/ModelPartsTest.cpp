/*
 * Checks small visual parts one by one: a spinning propeller, a constant rotator, a rocking crate,
 * a car body that leans with acceleration and a random skin picker. A fresh TestWorld is built for
 * every case, the part is set up by hand, the clock is stepped, and the resulting transform or
 * public field is compared with a worked-out number. Parts that turn about z are read through
 * ZDegrees; the tilt tests drive a car with ScriptedDrive and read the body below it. Setup has to
 * come before the first step, because several parts make their choice or take their starting pose
 * then.
 */
#include "airside/effects/CarBodyTilt.h"
#include "airside/effects/Propeller.h"
#include "airside/effects/RandomSkin.h"
#include "airside/effects/Rotator.h"
#include "airside/effects/Sway.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testsupport::TestWorld;

engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& child = parent.world().CreateObject(name);
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

// The signed local z angle in degrees, in (-180, 180].
float ZDegrees(const engine::Transform& transform) {
    // Rotating the x axis and taking atan2 keeps the sign: a roll of -7.5 degrees reads as -7.5
    // and not 352.5. The result is the full turn only while the rotation is purely about z, as it
    // is for the parts measured here.
    const glm::vec3 x = transform.localRotation() * glm::vec3(1.0F, 0.0F, 0.0F);
    return glm::degrees(std::atan2(x.y, x.x));
}

TEST(Propeller, StartingWhileRotatingChangesNothing) {
    TestWorld tw;
    auto& propeller = *tw->CreateObject("Propeller").AddComponent<Propeller>();
    // The first call starts the spin-up and the second comes one second into it, while that tween
    // is still running. A restart or a stop would show up as a tween that no longer plays or an
    // angle that no longer moves.
    propeller.StartRotate(false);
    tw.StepSeconds(1.0);
    const float spunUp = ZDegrees(propeller.transform());
    propeller.StartRotate(false);
    tw.Step();
    EXPECT_TRUE(propeller.rotateStartTween.IsPlaying()) << "the spin-up goes on";
    EXPECT_NE(ZDegrees(propeller.transform()), spunUp);
}

TEST(Propeller, StoppingAStillPropellerChangesNothing) {
    TestWorld tw;
    auto& propeller = *tw->CreateObject("Propeller").AddComponent<Propeller>();
    // The 40 degree pose is there so that a stop tween started by mistake would have something to
    // turn away from.
    propeller.transform().SetLocalEulerAngles({0.0F, 0.0F, 40.0F});
    propeller.StopRotate();
    tw.StepSeconds(1.0);
    EXPECT_NEAR(ZDegrees(propeller.transform()), 40.0F, 1e-3F);
    EXPECT_FALSE(propeller.rotateStopTween.IsActive());
}

struct RotatorCase {
    bool clockwise;
    // Thirty degrees about the vertical axis: sin 30 = 0.5 on x and cos 30 = 0.866 on z, with x
    // negative for the counter-clockwise case. This pins the rotator's default speed, which the
    // test leaves untouched.
    glm::vec3 forwardAfterOneSecond;
};

TEST(Rotator, TurnsAboutItsAxisAtItsSpeed) {
    const RotatorCase cases[] = {{true, {0.5F, 0.0F, 0.8660F}}, {false, {-0.5F, 0.0F, 0.8660F}}};
    for (const RotatorCase& rotator : cases) {
        SCOPED_TRACE(rotator.clockwise);
        TestWorld tw;
        auto& spinning = *tw->CreateObject("Wheel").AddComponent<Rotator>();
        spinning.clockwise = rotator.clockwise;
        tw.StepSeconds(1.0);
        const glm::vec3 forward = spinning.transform().forward();
        // At 30 degrees a second one frame is half a degree, which moves x by about 0.0075, so
        // this tolerance catches a single frame too many or too few.
        EXPECT_NEAR(forward.x, rotator.forwardAfterOneSecond.x, 2e-3F);
        EXPECT_NEAR(forward.z, rotator.forwardAfterOneSecond.z, 2e-3F);
    }
}

TEST(Sway, RocksBetweenItsAnglesAndStopsLevel) {
    TestWorld tw;
    auto& sway = *tw->CreateObject("Crate").AddComponent<Sway>();
    sway.StartSway();
    // Read without a step: StartSway itself puts the crate on its first angle, and the rocking
    // runs from there with two seconds for one leg.
    EXPECT_NEAR(ZDegrees(sway.transform()), -7.5F, 1e-3F);
    tw.StepSeconds(1.0);
    // The ease is fastest here, about 0.2 degrees a frame, so the tolerance still notices a swing
    // that is one frame off.
    EXPECT_NEAR(ZDegrees(sway.transform()), 0.0F, 0.05F) << "half way, InOutSine";
    tw.StepSeconds(1.0);
    EXPECT_NEAR(ZDegrees(sway.transform()), 7.5F, 1e-2F);
    tw.StepSeconds(2.0);
    EXPECT_NEAR(ZDegrees(sway.transform()), -7.5F, 1e-2F) << "and back";
    sway.StopSway();
    tw.Step();
    EXPECT_NEAR(ZDegrees(sway.transform()), 0.0F, 1e-4F);
}

// Moves its car with a scripted velocity every physics step, before the body reads it.
class ScriptedDrive : public engine::Component {
public:
    glm::vec3 velocity{0.0F};
    glm::vec3 acceleration{0.0F};

protected:
    void FixedUpdate() override {
        // The velocity is updated before the move, so the distance covered in a step divided by
        // its length is exactly the new velocity. A reader that differentiates positions therefore
        // recovers the scripted acceleration without lag.
        const float step = world().time().deltaTime();
        velocity += acceleration * step;
        transform().Translate(velocity * step);
    }
};

// Members are initialised in the order they are declared, so the world has to come first, then the
// car, then the parts that hang on it.
struct TiltRig {
    TestWorld tw;
    engine::SceneObject& car = tw->CreateObject("Car");
    ScriptedDrive& drive = *car.AddComponent<ScriptedDrive>();
    CarBodyTilt& body = *Child(car, "Body").AddComponent<CarBodyTilt>();
};

// Expected angles follow ten degrees for one unit of acceleration, cut off at ten: 0.5 gives 5,
// 0.3 gives 3, while 4 and 2 both end at 10. Positive pitch is nose down.
struct TiltCase {
    const char* name;
    glm::vec3 acceleration;
    float pitch;
    float roll;
};

TEST(CarBodyTilt, LeansWithTheAccelerationUpToItsTiltAmounts) {
    const TiltCase cases[] = {
        {"braking tips the nose down", {0.0F, 0.0F, -0.5F}, 5.0F, 0.0F},
        {"hard braking is held at the limit", {0.0F, 0.0F, -4.0F}, 10.0F, 0.0F},
        {"speeding up lifts the nose", {0.0F, 0.0F, 0.5F}, -5.0F, 0.0F},
        {"turning right rolls the body", {0.3F, 0.0F, 0.0F}, 0.0F, 3.0F},
        {"turning left rolls it the other way", {-2.0F, 0.0F, 0.0F}, 0.0F, -10.0F},
    };
    for (const TiltCase& tilt : cases) {
        SCOPED_TRACE(tilt.name);
        TiltRig rig;
        // Cruising for half a second lets the lean from the sudden jump to speed 5 die away before
        // the measured acceleration begins. Even the hardest braking case leaves the car rolling
        // forwards: 5 - 4 * 1 = 1.
        rig.drive.velocity = {0.0F, 0.0F, 5.0F};
        rig.tw.StepSeconds(0.5);
        rig.drive.acceleration = tilt.acceleration;
        rig.tw.StepSeconds(1.0);
        EXPECT_NEAR(rig.body.pitch, tilt.pitch, 0.05F);
        EXPECT_NEAR(rig.body.roll, tilt.roll, 0.05F);
        const glm::vec3 nose = rig.body.transform().localRotation() * glm::vec3(0.0F, 0.0F, 1.0F);
        // Proves that the pitch field really reaches the transform: at 10 degrees the nose drops
        // by sin 10 = 0.174. Roll turns about the nose's own axis, so it leaves this value at
        // zero.
        EXPECT_NEAR(nose.y, -std::sin(glm::radians(tilt.pitch)), 2e-3F);
    }
}

TEST(CarBodyTilt, TheCarsOwnHeadingDecidesWhatIsBraking) {
    TiltRig rig;
    // A yaw of 90 degrees points the car's forward axis along world x. Reading the acceleration in
    // world axes would turn this braking into a roll and leave the pitch at zero.
    rig.car.transform().SetLocalEulerAngles({0.0F, 90.0F, 0.0F});
    rig.drive.velocity = {5.0F, 0.0F, 0.0F};
    rig.tw.StepSeconds(0.5);
    rig.drive.acceleration = {-0.5F, 0.0F, 0.0F};
    rig.tw.StepSeconds(1.0);
    EXPECT_NEAR(rig.body.pitch, 5.0F, 0.05F) << "slowing down along its own forward axis";
    EXPECT_NEAR(rig.body.roll, 0.0F, 0.05F);
}

TEST(CarBodyTilt, ACarAtRestSettlesSmoothlyToLevel) {
    TiltRig rig;
    rig.drive.velocity = {0.0F, 0.0F, 5.0F};
    rig.drive.acceleration = {0.0F, 0.0F, -2.0F};
    // Braking at 2 from speed 5 takes exactly 2.5 seconds, so the car reaches standstill while the
    // body still leans at its limit. Setting both values to zero afterwards keeps it from
    // reversing.
    rig.tw.StepSeconds(2.5);
    ASSERT_NEAR(rig.body.pitch, 10.0F, 0.05F);
    rig.drive.velocity = glm::vec3(0.0F);
    rig.drive.acceleration = glm::vec3(0.0F);
    rig.tw.StepSeconds(0.1);
    float previous = rig.body.pitch;
    float largestStep = 0.0F;
    for (int frame = 0; frame < 60; ++frame) {
        rig.tw.Step();
        // Keeps the biggest change between two neighbouring frames, so a jump anywhere in this
        // second is caught even if the final angle is right.
        largestStep = std::max(largestStep, std::abs(rig.body.pitch - previous));
        previous = rig.body.pitch;
    }
    EXPECT_NEAR(rig.body.pitch, 0.0F, 1e-3F);
    EXPECT_LT(largestStep, 3.0F) << "eased back, not snapped";
}

TEST(RandomSkin, ShowsExactlyOneSkin) {
    for (int skinCount : {0, 1, 3}) {
        SCOPED_TRACE(skinCount);
        TestWorld tw;
        engine::SceneObject& model = tw->CreateObject("Model");
        auto& random = *model.AddComponent<RandomSkin>();
        for (int i = 0; i < skinCount; ++i) {
            // Skins are listed after the component was added, so the choice has to wait for the
            // first frame. With a count of zero the component must cope with an empty list and
            // show nothing.
            random.skins.emplace_back(Child(model, "Skin" + std::to_string(i)));
        }
        tw.Step();
        int shown = 0;
        for (const auto& skin : random.skins) {
            shown += skin->activeSelf() ? 1 : 0;
        }
        EXPECT_EQ(shown, skinCount == 0 ? 0 : 1);
    }
}

TEST(RandomSkin, PicksEverySkinSometimes) {
    std::vector<int> picked(3, 0);
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        testsupport::TestWorldOptions options;
        // The seeds are fixed, so the outcome repeats from run to run. With an even choice among
        // three, the odds of one skin missing from 30 picks are (2/3)^30, about 5 in a million.
        options.seed = seed;
        TestWorld tw(options);
        engine::SceneObject& model = tw->CreateObject("Model");
        auto& random = *model.AddComponent<RandomSkin>();
        for (int i = 0; i < 3; ++i) {
            random.skins.emplace_back(Child(model, "Skin" + std::to_string(i)));
        }
        tw.Step();
        for (int i = 0; i < 3; ++i) {
            picked[static_cast<std::size_t>(i)] +=
                random.skins[static_cast<std::size_t>(i)]->activeSelf() ? 1 : 0;
        }
    }
    for (int count : picked) {
        EXPECT_GT(count, 0);
    }
}

} // namespace
