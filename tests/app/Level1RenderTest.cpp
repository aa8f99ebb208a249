#include "airside/aircraft/Aircraft.h"
#include "engine/app/CommandLine.h"
#include "engine/camera/Camera.h"
#include "engine/camera/PinchZoomController.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "tests/app/AirportProcess.h"
#include "tests/app/LevelTestSupport.h"
#include "tests/app/RenderShot.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <cstdlib>
#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <iomanip>
#include <optional>
#include <sstream>
#include <stb/stb_image.h>
#include <string>
#include <vector>

namespace {

using airporttest::RunAirport;
using airporttest::RunResult;
using rendertest::Distance;
using rendertest::FrameStepText;
using rendertest::Rgb;
using rendertest::Shot;

using leveltest::At;
using testsupport::TestWorld;

constexpr int kWidth = 360;
constexpr int kHeight = 640;

Rgb ToRgb(const engine::Color& color) {
    const auto channel = [](float v) { return static_cast<int>(std::clamp(v, 0.0F, 1.0F) * 255.0F + 0.5F); };
    return {channel(color.r), channel(color.g), channel(color.b)};
}

glm::vec3 ScreenOf(TestWorld& tw, const glm::vec3& world) {
    return engine::Camera::main(tw.world())->WorldToScreenPoint(world);
}

// The colour the mesh shader gives an unshadowed face looking up.
Rgb LitFromAbove(const engine::Color& albedo, const engine::RenderEnvironment& environment) {
    const float facing = std::max(-environment.lightDirection().y, 0.0F);
    const auto lit = [&](float base, float ambient, float light) {
        return base * (ambient + light * environment.lightIntensity * facing);
    };
    return ToRgb({lit(albedo.r, environment.ambientColor.r, environment.lightColor.r),
                  lit(albedo.g, environment.ambientColor.g, environment.lightColor.g),
                  lit(albedo.b, environment.ambientColor.b, environment.lightColor.b), 1.0F});
}

// The sky is a vertical gradient over the screen, from the horizon colour at the bottom to the top.
Rgb SkyAt(const engine::RenderEnvironment& environment, float screenY) {
    const float t = (screenY + 0.5F) / static_cast<float>(kHeight);
    const engine::Color& low = environment.skyHorizonColor;
    const engine::Color& high = environment.skyTopColor;
    return ToRgb(
        {low.r + (high.r - low.r) * t, low.g + (high.g - low.g) * t, low.b + (high.b - low.b) * t, 1.0F});
}

// What the window-side run must show, worked out from the level itself in a headless world that is
// told the window's size before the level loads, the way the window tells the game.
struct Expectation {
    int frames = 0;
    glm::vec2 aircraft{0.0F};
    glm::vec2 sky{0.0F};
    Rgb skyColour;
    glm::vec2 runway{0.0F};
    Rgb runwayColour;
    glm::vec2 moneyBack{0.0F};
    Rgb moneyBackColour;
    engine::Rect moneyText;
    Rgb moneyTextColour;
};

const Aircraft* AircraftOnRunway(TestWorld& tw, const engine::Bounds& runway) {
    for (const Aircraft* aircraft : tw->FindObjectsOfType<Aircraft>()) {
        const glm::vec3 p = aircraft->transform().position();
        const float screenX = ScreenOf(tw, p).x;
        const bool onRunway =
            p.x > runway.min().x && p.x < runway.max().x && p.z > runway.min().z && p.z < runway.max().z;
        if (onRunway && screenX > kWidth * 0.3F && screenX < kWidth * 0.7F) {
            return aircraft;
        }
    }
    return nullptr;
}

std::optional<Expectation> Expect(TestWorld& tw) {
    Expectation e;
    const auto& runwayMesh = At<engine::MeshRenderer>(tw, "Scenery/Runway/Surface");
    const engine::Bounds runway = runwayMesh.worldBounds();
    const Aircraft* aircraft = nullptr;
    while (!(aircraft = AircraftOnRunway(tw, runway)) && e.frames < 60 * 40) {
        tw.Step();
        ++e.frames;
    }
    if (!aircraft) {
        ADD_FAILURE() << "no aircraft of the level's own flow reached the runway in view";
        return std::nullopt;
    }
    const auto* body = aircraft->sceneObject().GetComponent<engine::BoxCollider>();
    const glm::vec3 centre = aircraft->transform().TransformPoint(body ? body->center : glm::vec3(0.0F));
    e.aircraft = ScreenOf(tw, centre);

    const auto& environment = At<engine::RenderEnvironment>(tw, "Environment");
    // A runway point clear of its markings (south of the centre line) and of the aircraft and its
    // shadow (east of it: the light comes from the south-east).
    const glm::vec3 ground{aircraft->transform().position().x + 8.0F, runway.max().y,
                           runway.center.z - runway.size().z * 0.1F};
    e.runway = ScreenOf(tw, ground);
    e.runwayColour = LitFromAbove(runwayMesh.color, environment);

    // Sky between the two counters of the top bar, above the far edge of the island.
    const engine::Rect money = At<engine::RectTransform>(tw, "Hud/MoneyCounter").WorldRect();
    const engine::Rect stars = At<engine::RectTransform>(tw, "Hud/StarCounter").WorldRect();
    e.sky = {(money.max().x + stars.x) * 0.5F, static_cast<float>(kHeight) - 4.0F};
    const engine::Bounds island = At<engine::MeshRenderer>(tw, "Scenery/Island").worldBounds();
    const engine::Bounds terminal = At<engine::MeshRenderer>(tw, "Scenery/Terminal/UpperRoof").worldBounds();
    EXPECT_LT(ScreenOf(tw, {island.center.x, island.max().y, island.max().z}).y, money.y)
        << "the island leaves sky";
    EXPECT_LT(ScreenOf(tw, terminal.max()).y, money.y) << "the terminal stays below the top bar";
    e.skyColour = SkyAt(environment, e.sky.y);

    // The money counter: its pill right of the amount, and the amount's own colour in its label.
    e.moneyBack = {money.max().x - money.height * 0.25F, money.center().y};
    e.moneyBackColour = ToRgb(At<engine::Image>(tw, "Hud/MoneyCounter").color);
    const auto& label = At<engine::Text>(tw, "Hud/MoneyCounter/Value");
    EXPECT_FALSE(label.text.empty());
    e.moneyText = At<engine::RectTransform>(tw, "Hud/MoneyCounter/Value").WorldRect();
    e.moneyTextColour = ToRgb(label.color);
    return e;
}

// The first airport in a portrait window without a display, run until the level's own first vehicle
// rolls down the runway: the sky above the island, the lit asphalt, the vehicle on it and the money
// counter of the top bar show in the places and colours the level's geometry and styles give them.
TEST(RenderLevel1, AnAircraftOnTheRunwayUnderTheSkyWithTheMoneyCounterOnTop) {
    testsupport::TestWorldOptions options;
    options.contentDir = testsupport::ContentDir();
    TestWorld tw(options);
    // The window opens before the first scene loads and tells the game its size.
    engine::Screen::Set(tw.world(), {kWidth, kHeight, 96.0F, 60.0});
    ASSERT_TRUE(tw.LoadScene("Level1"));
    const engine::SceneObject* overview = tw->scenes().activeScene().FindByPath("Cameras/Overview");
    ASSERT_NE(overview, nullptr);
    EXPECT_FLOAT_EQ(overview->GetComponent<engine::PinchZoomController>()->zoomMax, 45.0F)
        << "a 9:16 screen gets the zoom limit of its shape";
    const std::optional<Expectation> expected = Expect(tw);
    ASSERT_TRUE(expected);

    testsupport::TempDir dir;
    const auto shotFile = dir.path() / "level1.png";
    const RunResult run =
        RunAirport("--scene Level1 --frames " + std::to_string(expected->frames) + " --frame-step " +
                       FrameStepText() + " --window " + std::to_string(kWidth) + "x" +
                       std::to_string(kHeight) + " --content " + testsupport::ContentDir().string() +
                       " --save-dir " + dir.path().string() + " --screenshot " + shotFile.string(),
                   true);
    if (run.output.find("No window (") != std::string::npos) {
        GTEST_SKIP() << run.output;
    }
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Shot shot(shotFile.string());
    ASSERT_TRUE(shot.loaded()) << run.output;
    ASSERT_EQ(shot.width(), kWidth);
    ASSERT_EQ(shot.height(), kHeight);

    EXPECT_LE(Distance(shot.At(expected->sky), expected->skyColour), 6)
        << "sky " << shot.At(expected->sky) << " expected " << expected->skyColour;
    EXPECT_LE(Distance(shot.At(expected->runway), expected->runwayColour), 6)
        << "runway " << shot.At(expected->runway) << " expected " << expected->runwayColour;
    EXPECT_GT(Distance(shot.At(expected->aircraft), expected->runwayColour), 40)
        << "the aircraft covers the runway at " << expected->aircraft.x << ", " << expected->aircraft.y;
    EXPECT_LE(Distance(shot.At(expected->moneyBack), expected->moneyBackColour), 3)
        << "counter " << shot.At(expected->moneyBack) << " expected " << expected->moneyBackColour;
    EXPECT_GE(shot.CountNear(expected->moneyText, expected->moneyTextColour, 24), 20)
        << "the amount is written in the label's colour";
}

} // namespace
