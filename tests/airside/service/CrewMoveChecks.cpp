/*
 * Shared checks for crew members whatever graph drives them: loading a crew graph, measuring a yaw
 * difference and running the common moves. ExpectCrewMoves calls the three private checks one
 * after another on the same crew member, and they step the caller's world themselves, so time has
 * moved on by several tween lengths when it returns.
 */
#include "tests/airside/service/CrewMoveChecks.h"

#include "airside/service/GroundCrew.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/GraphSystem.h"
#include "terminal/agents/CustomConverters.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace crewtest {

bool LoadCrewGraph(testsupport::TestWorld& tw, std::string_view fileName) {
    const bool loaded = tw->GetSystem<engine::GraphSystem>()->LoadFile(testsupport::ContentDir() / "graphs" /
                                                                       fileName) != nullptr;
    // Runs whether or not the graph could be loaded; only the load decides the result.
    CustomConverters::Init();
    return loaded;
}

float YawGap(const engine::SceneObject& object, float yawDegrees) {
    // fmod folds differences of a full turn or more, and the minimum picks the shorter side: 350
    // against 10 gives 340, so 20; 0 against 360 gives 0.
    const float gap = std::fmod(std::fabs(object.transform().eulerAngles().y - yawDegrees), 360.0F);
    return std::min(gap, 360.0F - gap);
}

namespace {

void ExpectWorkFlag(GroundCrew& crew, const engine::Animator& animator) {
    crew.ToggleAnim(true);
    EXPECT_TRUE(animator.GetBool("Work"));
    crew.ToggleAnim(false);
    EXPECT_FALSE(animator.GetBool("Work"));
}

void ExpectScaling(testsupport::TestWorld& tw, GroundCrew& crew) {
    const engine::Transform& body = crew.sceneObject().transform();
    // Scaling out goes first because the body starts at full size. It is back at one afterwards,
    // ready for the turn. The extra 0.02 seconds carry the clock past the end of the tween.
    crew.ToggleScale(false);
    tw.StepSeconds(GroundCrew::kTweenSeconds + 0.02);
    EXPECT_NEAR(body.localScale().x, 0.0F, 1e-4F);
    crew.ToggleScale(true);
    tw.StepSeconds(GroundCrew::kTweenSeconds + 0.02);
    EXPECT_NEAR(body.localScale().y, 1.0F, 1e-4F);
}

void ExpectShortTurn(testsupport::TestWorld& tw, GroundCrew& crew, float fromYaw, float toYaw) {
    engine::SceneObject& body = crew.sceneObject();
    body.transform().SetEulerAngles({0.0F, fromYaw, 0.0F});
    engine::SceneObject& target = tw->CreateObject("Facing");
    target.transform().SetEulerAngles({0.0F, toYaw, 0.0F});
    // remainder maps the difference to the range from -180 to 180: from 350 to 10 the raw -340
    // becomes +20.
    const float shortDelta = std::remainder(toYaw - fromYaw, 360.0F);
    crew.Turn(target);
    tw.StepSeconds(GroundCrew::kTweenSeconds / 2.0);
    // The bound accepts any point on the short arc, whatever the easing. For 350 to 10 it is 11
    // degrees around 360, while the long way round would pass near 180.
    EXPECT_LT(YawGap(body, fromYaw + shortDelta / 2.0F), std::fabs(shortDelta) / 2.0F + 1.0F)
        << "halfway the short way round from " << fromYaw << " to " << toYaw;
    tw.StepSeconds(GroundCrew::kTweenSeconds);
    EXPECT_LT(YawGap(body, toYaw), 0.1F);
}

} // namespace

void ExpectCrewMoves(testsupport::TestWorld& tw, GroundCrew& crew, const engine::Animator& animator,
                     float fromYaw, float toYaw) {
    ExpectWorkFlag(crew, animator);
    ExpectScaling(tw, crew);
    ExpectShortTurn(tw, crew, fromYaw, toYaw);
}

} // namespace crewtest
