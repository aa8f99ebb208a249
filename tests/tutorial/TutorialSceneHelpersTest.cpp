/*
 * Tests three small scene components by themselves, each in a bare world without the tutorial rig:
 * the one that reacts to a finished tutorial, the arrow that turns towards a target, and the
 * cursor with its click sprite. Each test sets a component's fields, steps the world and reads the
 * result.
 */
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/data/SaveData.h"
#include "tests/support/TestWorld.h"
#include "tutorial/presentation/CursorScript.h"
#include "tutorial/system/TutorialArrow.h"
#include "tutorial/system/TutorialChecker.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using testsupport::TestWorld;
using namespace VelmoraGame::TutorialSystem;

TEST(TutorialChecker, ReactsOnItsFirstFrameOnlyWhenTheMainTutorialWasFinished) {
    for (const bool finished : {true, false}) {
        SCOPED_TRACE(finished ? "finished" : "not finished");
        TestWorld tw;
        // Written explicitly in both passes, so the second does not depend on what the first one
        // saved.
        SaveData::SetIsTutorialFinished(finished);
        auto& checker = *tw->CreateObject("Checker").AddComponent<TutorialChecker>();
        int reactions = 0;
        // The listener has to be there before the first Step(), as the reaction comes in the
        // component's first frame. Two more frames then show that it is not repeated.
        checker.onTutorialFinished.AddListener(engine::Listener<>::Function([&] { ++reactions; }));
        tw.Step(3);
        EXPECT_EQ(reactions, finished ? 1 : 0) << "once, at start";
    }
}

TEST(TutorialArrow, TurnsAboutTheVerticalOnlyAndFollowsItsTarget) {
    TestWorld tw;
    engine::SceneObject& arrow = tw->CreateObject("Arrow");
    arrow.transform().SetPosition({0.0F, 2.0F, 0.0F});
    engine::SceneObject& target = tw->CreateObject("Target");
    arrow.AddComponent<TutorialArrow>()->target = &target;
    for (const glm::vec3& place : {glm::vec3(5.0F, 9.0F, 5.0F), glm::vec3(-3.0F, -4.0F, 0.0F)}) {
        target.transform().SetPosition(place);
        tw.Step();
        const glm::vec3 forward = arrow.transform().forward();
        EXPECT_NEAR(forward.y, 0.0F, 1e-5F) << "level, whatever the target's height";
        // The arrow stands at x = 0, z = 0, so the target's x and z already give the direction.
        // For (5, 9, 5) that is about (0.707, 0.707), and a dot product of 1 means that the arrow
        // points exactly there.
        const glm::vec2 wanted = glm::normalize(glm::vec2(place.x, place.z));
        EXPECT_NEAR(glm::dot(glm::vec2(forward.x, forward.z), wanted), 1.0F, 1e-4F);
    }
}

TEST(TutorialArrow, WithoutATargetKeepsItsTurn) {
    TestWorld tw;
    engine::SceneObject& arrow = tw->CreateObject("Arrow");
    // A turn other than zero is needed to tell a kept rotation from one that was reset.
    arrow.transform().SetEulerAngles({0.0F, 30.0F, 0.0F});
    arrow.AddComponent<TutorialArrow>();
    tw.Step(2);
    EXPECT_NEAR(arrow.transform().eulerAngles().y, 30.0F, 1e-3F);
}

TEST(CursorScript, ItsClickShowsThePressedSpriteForATenthOfASecond) {
    TestWorld tw;
    engine::SceneObject& pointer = tw->CreateObject("Pointer");
    auto& image = *pointer.AddComponent<engine::Image>();
    auto& script = *pointer.AddComponent<CursorScript>();
    script.cursor = &image;
    script.defaultCursor = "icon-f245";
    script.onClick = "icon-f192";
    tw.Step();
    script.Click();
    EXPECT_EQ(image.sprite, "icon-f192");
    tw.StepSeconds(0.08);
    EXPECT_EQ(image.sprite, "icon-f192");
    // 0.08 s and 0.04 s make 0.12 s, just past the tenth of a second, so the default sprite must
    // be back.
    tw.StepSeconds(0.04);
    EXPECT_EQ(image.sprite, "icon-f245");
}

} // namespace
