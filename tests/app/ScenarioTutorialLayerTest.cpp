#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/GraphOwner.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Image.h"
#include "framework/data/SaveData.h"
#include "tests/app/LevelTestSupport.h"
#include "tutorial/presentation/CursorScript.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

namespace {

using leveltest::At;
using leveltest::LevelWorld;
using leveltest::Object;
using leveltest::StepUntil;
using testsupport::TestWorld;
using VelmoraGame::TutorialSystem::CursorScript;

// Inside the terminal, past the gate the pilot walks through.
constexpr glm::vec2 kTerminalPoint{13.4F, 36.5F};

glm::vec2 Ground(const glm::vec3& point) {
    return {point.x, point.z};
}

// The pilot waits on the apron's first walkway. A start with the tutorial done sends the pilot into
// the terminal, where the pilot vanishes; before the tutorial is done the pilot stays put.
TEST(ScenarioTutorialLayer, TheLevelsPilotWalksIntoTheTerminalAndVanishesOnceTheTutorialIsDone) {
    for (const bool tutorialDone : {true, false}) {
        SCOPED_TRACE(tutorialDone ? "tutorial done" : "tutorial not done");
        engine::LogCapture log;
        TestWorld tw = LevelWorld();
        SaveData::SetIsTutorialFinished(tutorialDone);
        ASSERT_TRUE(tw.LoadScene("Level1"));
        engine::SceneObject& pilot = Object(tw, "Pilots/Pilot");
        const engine::Ref<engine::SceneObject> alive(pilot);
        const glm::vec2 start = Ground(pilot.transform().position());
        glm::vec2 last = start;
        const bool gone = StepUntil(
            tw,
            [&] {
                if (const engine::SceneObject* walker = alive.Get()) {
                    last = Ground(walker->transform().position());
                }
                return !alive;
            },
            40.0);
        EXPECT_EQ(gone, tutorialDone);
        if (tutorialDone) {
            EXPECT_LT(glm::distance(last, kTerminalPoint), 1.0F) << last.x << ", " << last.y;
        } else {
            EXPECT_LT(glm::distance(last, start), 0.01F);
            EXPECT_FALSE(At<engine::GraphOwner>(tw, "Pilots/Pilot").isRunning());
        }
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0U);
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
    }
}

// The tutorial scene shows where the player touches: its pointer follows the finger, pressed while
// the finger is down.
TEST(ScenarioTutorialLayer, ThePointerFollowsTheFingerAndShowsItsPress) {
    TestWorld tw = LevelWorld();
    ASSERT_TRUE(tw.LoadScene("Tutorial"));
    tw.Step(2);
    const auto& script = At<CursorScript>(tw, "PointerCanvas");
    const engine::Image& pointer = At<engine::Image>(tw, "PointerCanvas/Pointer");
    EXPECT_EQ(pointer.sprite, script.defaultCursor);
    auto* input = tw->GetSystem<engine::InputSystem>();
    const glm::vec2 finger{420.0F, 1300.0F};
    input->PressFinger(0, finger);
    tw.Step();
    const glm::vec3 placed = pointer.transform().position();
    EXPECT_NEAR(placed.x, finger.x + CursorScript::kOffset.x, 0.5F);
    EXPECT_NEAR(placed.y, finger.y + CursorScript::kOffset.y, 0.5F);
    EXPECT_EQ(pointer.sprite, script.onClick);
    EXPECT_NE(script.onClick, script.defaultCursor);
    tw.Step(3);
    EXPECT_EQ(pointer.sprite, script.onClick) << "pressed for as long as the finger is down";
    input->ReleaseFinger(0, finger);
    tw.Step();
    EXPECT_EQ(pointer.sprite, script.defaultCursor);
}

// The arrow over the scripted passenger's head keeps pointing at the first stand, where its aircraft
// parks, however the passenger turns on the way.
TEST(ScenarioTutorialLayer, TheScriptedPassengersArrowKeepsPointingAtTheFirstStand) {
    TestWorld tw = LevelWorld();
    ASSERT_TRUE(tw.LoadScene("Tutorial"));
    engine::SceneObject& passenger = Object(tw, "TutorialPassenger");
    const engine::SceneObject& arrow = Object(tw, "TutorialPassenger/Arrow");
    const glm::vec2 stand = Ground(Object(tw, "Apron/Stands/Stand1").transform().position());
    passenger.SetActive(true);
    const glm::vec2 from = Ground(passenger.transform().position());
    for (int check = 0; check < 4; ++check) {
        tw.StepSeconds(1.5);
        const glm::vec2 facing = glm::normalize(Ground(arrow.transform().forward()));
        const glm::vec2 wanted = glm::normalize(stand - Ground(arrow.transform().position()));
        EXPECT_GT(glm::dot(facing, wanted), std::cos(glm::radians(4.0F))) << "check " << check;
        EXPECT_NEAR(arrow.transform().forward().y, 0.0F, 1e-3F) << "it turns about the vertical only";
    }
    EXPECT_GT(glm::distance(Ground(passenger.transform().position()), from), 2.0F) << "it walked meanwhile";
}

} // namespace
