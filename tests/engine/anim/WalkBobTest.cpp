#include "engine/anim/WalkBob.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

using testsupport::TestWorld;

// A walker's body bobs between its resting height and the bob height above it and rolls within its
// angle while the walk parameter is on, with the rhythm of its steps; the moment the walk ends it
// stands at rest again.
TEST(WalkBob, TheBodyBobsAndRollsWhileWalkingAndRestsWhenStopped) {
    TestWorld tw;
    engine::SceneObject& walker = tw->CreateObject("Walker");
    auto& animator = *walker.AddComponent<engine::Animator>();
    engine::SceneObject& body = tw->CreateObject("Body");
    body.transform().SetParent(&walker.transform(), false);
    body.transform().SetLocalPosition({0.0F, 0.5F, 0.0F});
    auto& bob = *body.AddComponent<engine::WalkBob>();
    tw.Step();
    EXPECT_EQ(bob.animator.Get(), &animator) << "found among the ancestors";

    animator.SetBool("Walk", true);
    float lowest = 10.0F;
    float highest = -10.0F;
    float widestRoll = 0.0F;
    int rises = 0;
    float previous = 0.5F;
    bool rising = false;
    for (int frame = 0; frame < 60; ++frame) {
        tw.Step();
        const float y = body.transform().localPosition().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        widestRoll = std::max(widestRoll, glm::degrees(glm::angle(body.transform().localRotation())));
        if (y > previous && !rising) {
            ++rises;
        }
        rising = y > previous;
        previous = y;
    }
    EXPECT_GE(lowest, 0.5F - 1e-5F);
    EXPECT_NEAR(highest, 0.5F + bob.bobHeight, 0.01F);
    EXPECT_LE(widestRoll, bob.rollDegrees + 0.01F);
    EXPECT_GT(widestRoll, bob.rollDegrees * 0.9F);
    EXPECT_EQ(rises, 3) << "three steps in a second";

    animator.SetBool("Walk", false);
    tw.Step();
    EXPECT_FLOAT_EQ(body.transform().localPosition().y, 0.5F);
    EXPECT_LT(glm::angle(body.transform().localRotation()), 1e-4F);
}

} // namespace
