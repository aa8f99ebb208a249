#include "airside/effects/HeadingSmoother.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TestWorld.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

using testsupport::TestWorld;

float DegreesBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
}

struct Vehicle {
    engine::SceneObject& root;
    engine::SceneObject& body;
};

Vehicle MakeVehicle(TestWorld& tw) {
    engine::SceneObject& root = tw->CreateObject("Vehicle");
    engine::SceneObject& body = tw->CreateObject("Gfx");
    body.transform().SetParent(&root.transform(), false);
    body.AddComponent<HeadingSmoother>();
    return {root, body};
}

// The vehicle turned right round at once, as a push-back does: the body swings after it, never faster
// than its rate, the short way, and ends on the vehicle's heading.
TEST(HeadingSmoother, ABodySwingsIntoASnappedHeadingAtItsRate) {
    TestWorld tw;
    const Vehicle v = MakeVehicle(tw);
    tw.Step();
    // Read before the snap: between frames the body hangs on its parent, only a frame shows it turned.
    glm::quat last = v.body.transform().rotation();
    v.root.transform().SetRotation(engine::EulerDegreesToQuat({0.0F, 180.0F, 0.0F}));
    const float perFrame = 240.0F * static_cast<float>(TestWorld::kFrameStep);
    int frames = 0;
    do {
        tw.Step();
        EXPECT_LE(DegreesBetween(last, v.body.transform().rotation()), perFrame + 0.01F);
        last = v.body.transform().rotation();
        ++frames;
    } while (DegreesBetween(last, v.root.transform().rotation()) > 0.01F && frames < 120);
    EXPECT_NEAR(frames, std::ceil(180.0F / perFrame), 1.0F) << "half a turn at 240 degrees a second";
}

// A quarter turn the other way round: the body turns left, not three quarters to the right.
TEST(HeadingSmoother, ItTurnsTheShortWay) {
    TestWorld tw;
    const Vehicle v = MakeVehicle(tw);
    tw.Step();
    v.root.transform().SetRotation(engine::EulerDegreesToQuat({0.0F, -90.0F, 0.0F}));
    tw.Step(10);
    EXPECT_NEAR(DegreesBetween(v.body.transform().rotation(), v.root.transform().rotation()), 50.0F, 0.5F);
    tw.Step(13);
    EXPECT_LT(DegreesBetween(v.body.transform().rotation(), v.root.transform().rotation()), 0.01F);
}

// A vehicle that appears already turned, or is switched on again after a turn, shows its heading at
// once instead of swinging into it.
TEST(HeadingSmoother, EnablingTakesTheHeadingAsItIs) {
    TestWorld tw;
    const Vehicle v = MakeVehicle(tw);
    v.root.transform().SetRotation(engine::EulerDegreesToQuat({0.0F, 120.0F, 0.0F}));
    tw.Step();
    EXPECT_LT(DegreesBetween(v.body.transform().rotation(), v.root.transform().rotation()), 0.01F);
    v.root.SetActive(false);
    v.root.transform().SetRotation(engine::EulerDegreesToQuat({0.0F, -30.0F, 0.0F}));
    v.root.SetActive(true);
    tw.Step();
    EXPECT_LT(DegreesBetween(v.body.transform().rotation(), v.root.transform().rotation()), 0.01F);
}

} // namespace
