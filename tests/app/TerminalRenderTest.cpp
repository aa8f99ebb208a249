#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/GraphOwner.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/ui/Screen.h"
#include "terminal/people/Passenger.h"
#include "tests/app/AirportProcess.h"
#include "tests/app/LevelTestSupport.h"
#include "tests/app/RenderTestSupport.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using leveltest::At;
using rendertest::Distance;
using rendertest::LitFromAbove;
using rendertest::Rgb;
using rendertest::Shot;
using rendertest::ToRgb;
using testsupport::TestWorld;

constexpr int kWidth = 360;
constexpr int kHeight = 640;
constexpr int kMinimumSeated = 2;

// A box of the screen around a point, in pixels either side.
engine::Rect Around(const glm::vec2& point, float half) {
    return {point.x - half, point.y - half, half * 2.0F, half * 2.0F};
}

struct Expectation {
    int frames = 0;
    // The jackets of the passengers seated in the waiting area, on the screen.
    std::vector<glm::vec2> jackets;
    Rgb jacketColour;
    glm::vec2 floor{0.0F};
    Rgb floorColour;
    // The same floor where a wall's shadow falls on it.
    Rgb floorInShade;
};

std::vector<const Passenger*> Seated(TestWorld& tw) {
    std::vector<const Passenger*> seated;
    for (const Passenger* passenger : tw->FindObjectsOfType<Passenger>()) {
        if (passenger->fsmOwner && passenger->fsmOwner->currentStateName() == "Seated") {
            seated.push_back(passenger);
        }
    }
    return seated;
}

glm::vec2 ScreenOf(TestWorld& tw, const glm::vec3& world) {
    const glm::vec3 screen = engine::Camera::main(tw.world())->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

Expectation Expect(TestWorld& tw) {
    Expectation e;
    while (static_cast<int>(Seated(tw).size()) < kMinimumSeated && e.frames < 60 * 60) {
        tw.Step();
        ++e.frames;
    }
    const auto& environment = At<engine::RenderEnvironment>(tw, "Environment");
    for (const Passenger* passenger : Seated(tw)) {
        const engine::Transform* jacket = passenger->transform().Find("Body/Jacket");
        if (!jacket) {
            continue;
        }
        const auto* mesh = jacket->Owner().GetComponent<engine::MeshRenderer>();
        e.jacketColour = LitFromAbove(mesh->color, environment);
        e.jackets.push_back(ScreenOf(tw, mesh->worldBounds().center));
    }
    // The check-in hall's floor east of the desks, clear of the offer cards at the screen's top left
    // and far enough in that the camera sees it over the front wall's glass.
    const auto& floor = At<engine::MeshRenderer>(tw, "TerminalInterior/Floor");
    e.floor = ScreenOf(tw, {-4.5F, floor.worldBounds().max().y, 37.2F});
    e.floorColour = LitFromAbove(floor.color, environment);
    const engine::Color& ambient = environment.ambientColor;
    e.floorInShade =
        ToRgb({floor.color.r * ambient.r, floor.color.g * ambient.g, floor.color.b * ambient.b, 1.0F});
    return e;
}

// The terminal seen from the game's camera with its roof cut away: the hall's floor and the
// passengers seated in its waiting area show in the shot in their own colours.
TEST(RenderTerminal, SeatedPassengersShowInsideTheTerminal) {
    testsupport::TestWorldOptions options;
    options.contentDir = testsupport::ContentDir();
    TestWorld tw(options);
    engine::Screen::Set(tw.world(), {kWidth, kHeight, 96.0F, 60.0});
    ASSERT_TRUE(tw.LoadScene("Level1"));
    const Expectation expected = Expect(tw);
    ASSERT_GE(static_cast<int>(expected.jackets.size()), kMinimumSeated)
        << "passengers sat down in the level";

    testsupport::TempDir dir;
    const auto shotFile = dir.path() / "terminal.png";
    const airporttest::RunResult run =
        rendertest::ShootLevel1(expected.frames, kWidth, kHeight, dir.path(), shotFile);
    if (run.output.find("No window (") != std::string::npos) {
        GTEST_SKIP() << run.output;
    }
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Shot shot(shotFile.string());
    ASSERT_TRUE(shot.loaded()) << run.output;

    const engine::Rect floorBox = Around(expected.floor, 2.0F);
    EXPECT_GE(shot.CountNear(floorBox, expected.floorColour, 12) +
                  shot.CountNear(floorBox, expected.floorInShade, 12),
              8)
        << "the floor is open to view at " << expected.floor.x << ", " << expected.floor.y << ": "
        << shot.At(expected.floor) << " expected " << expected.floorColour << " or in shade "
        << expected.floorInShade;
    for (const glm::vec2& jacket : expected.jackets) {
        EXPECT_GE(shot.CountNear(Around(jacket, 2.0F), expected.jacketColour, 48), 1)
            << "a seated passenger at " << jacket.x << ", " << jacket.y << " expected "
            << expected.jacketColour;
    }
}

} // namespace
