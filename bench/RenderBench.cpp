/*
 * Measures the cost of drawing one fixed scene in two ways: through an offscreen OpenGL context at
 * two screen sizes, and through the null renderer. Both benchmarks register the game types, have
 * the same helper build a world with a render system and the scene, and then hand that world to a
 * shared measuring routine. The scene is computed from indices alone, without random numbers, so
 * runs can be compared with each other. The OpenGL context has to exist before the world is built,
 * and a benchmark that gets none ends early.
 */
#include "app/airport/GameTypes.h"
#include "bench/GlFrames.h"
#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

constexpr double kFrameStep = 1.0 / 60.0;
constexpr int kPrimitives = 500;

// Derives everything about a prop from its index, with different cycle lengths so that neighbours
// differ. Mesh kind and blue both repeat every five, so each kind has its own shade of blue.
// Fading props have indices divisible by ten, which are also divisible by five, so all of them are
// boxes.
void AddPrimitive(engine::World& world, int index) {
    constexpr engine::PrimitiveType kKinds[] = {engine::PrimitiveType::Box, engine::PrimitiveType::Cylinder,
                                                engine::PrimitiveType::Sphere, engine::PrimitiveType::Cone,
                                                engine::PrimitiveType::Capsule};
    engine::SceneObject& object = world.CreateObject("Prop" + std::to_string(index));
    // Lays the props out 25 to a row, two units apart: x runs from -24 to 24 and z grows by 2 per
    // row from -10. Index 30, for example, is column 5 of row 1 and lands at x = -14, z = -8.
    const float x = static_cast<float>(index % 25) * 2.0F - 24.0F;
    const float z = static_cast<float>(index / 25) * 2.0F - 10.0F;
    object.transform().SetPosition({x, 0.6F, z});
    // Multiplying by 17 spreads the headings: index 1 turns 17 degrees, index 30 turns 510 % 360 =
    // 150. As 17 and 360 share no factor, a heading repeats only after 360 props.
    object.transform().SetEulerAngles({0.0F, static_cast<float>(index * 17 % 360), 0.0F});
    auto* renderer = object.AddComponent<engine::MeshRenderer>();
    renderer->mesh = kKinds[index % 5];
    renderer->size = {1.0F, 1.2F, 1.0F};
    renderer->color = {0.3F + 0.1F * static_cast<float>(index % 7), 0.5F,
                       0.9F - 0.1F * static_cast<float>(index % 5), 1.0F};
    // Every tenth prop is a fading roof.
    renderer->alpha = index % 10 == 0 ? 0.5F : 1.0F;
}

// Adds one text and one bar beneath it. Rows are 200 units apart and the bar sits 70 below its
// label, so index 1 has its label at y = 800 and its bar at 730.
void AddLabel(engine::SceneObject& canvas, int index) {
    engine::SceneObject& object = canvas.world().CreateObject("Label" + std::to_string(index));
    object.transform().SetParent(&canvas.transform(), false);
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({400.0F, 90.0F});
    rect->SetAnchoredPosition({0.0F, 1000.0F - 200.0F * static_cast<float>(index)});
    auto* text = object.AddComponent<engine::Text>();
    text->text = "<sprite index=0>" + std::to_string(1250 * (index + 1));
    text->fontSize = 60.0F;
    text->alignment = engine::TextAlignment::Center;
    engine::SceneObject& bar = canvas.world().CreateObject("Bar" + std::to_string(index));
    bar.transform().SetParent(&canvas.transform(), false);
    bar.AddComponent<engine::RectTransform>()->SetAnchoredPosition(
        {0.0F, 930.0F - 200.0F * static_cast<float>(index)});
    auto* image = bar.AddComponent<engine::Image>();
    image->sprite = "rounded";
    image->imageType = engine::ImageType::Filled;
    image->fillMethod = engine::FillMethod::Horizontal;
    // Cycles through a quarter, half, three quarters and full, so the five bars cover partial
    // fills as well as a complete one; the fifth starts again at a quarter.
    image->SetFillAmount(0.25F * static_cast<float>(index % 4 + 1));
}

// A level-sized scene: ground, 500 props of five meshes, a camera above, and a top bar of labels.
void BuildScene(engine::World& world) {
    world.CreateObject("Environment").AddComponent<engine::RenderEnvironment>();
    engine::SceneObject& camera = world.CreateObject("Main Camera");
    camera.SetTag(std::string(engine::Camera::kMainCameraTag));
    camera.transform().SetPosition({0.0F, 30.0F, -30.0F});
    camera.transform().SetEulerAngles({45.0F, 0.0F, 0.0F});
    camera.AddComponent<engine::Camera>();
    auto* ground = world.CreateObject("Ground").AddComponent<engine::MeshRenderer>();
    ground->mesh = engine::PrimitiveType::Plane;
    ground->size = {80.0F, 1.0F, 80.0F};
    ground->color = {0.4F, 0.7F, 0.35F, 1.0F};
    // The ground is a primitive too, so one fewer prop is added: 499 props and the ground make
    // kPrimitives.
    for (int i = 0; i < kPrimitives - 1; ++i) {
        AddPrimitive(world, i);
    }
    engine::SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    for (int i = 0; i < 5; ++i) {
        AddLabel(canvas, i);
    }
}

std::unique_ptr<engine::World> MakeWorld(const engine::TypeRegistry& types,
                                         const engine::ScreenMetrics& screen) {
    engine::WorldSettings settings;
    settings.autosaveIntervalSeconds = 0.0F;
    auto world = std::make_unique<engine::World>(types, settings);
    world->AddSystem(std::make_unique<engine::RenderSystem>());
    // The screen is set before the scene is built, so the camera and canvas are created with its
    // size already in place.
    engine::Screen::Set(*world, screen);
    BuildScene(*world);
    return world;
}

// One frame of the scene through OpenGL without a display (Mesa's software renderer: compare versions
// on one machine, it is no target), glFinish included. Arguments: the screen's width and height.
void BM_RenderFrameOffscreen(benchmark::State& state) {
    // Held until the function returns. It is declared before the world, so the world is destroyed
    // while the context still exists.
    const auto context = bench::OffscreenContext(state);
    if (!context) {
        return;
    }
    engine::TypeRegistry types;
    RegisterGameTypes(types);
    auto world = MakeWorld(types, bench::ScreenOfArgs(state));
    bench::MeasureGlFrames(state, *world, kFrameStep);
}
// The second size is about twice the first on each side, so it has four times the pixels for the
// same scene. Comparing the two separates the cost per pixel from the cost per object.
BENCHMARK(BM_RenderFrameOffscreen)->Args({562, 1218})->Args({1125, 2436})->Unit(benchmark::kMillisecond);

// What headless runs pay for rendering: gathering and counting the same scene with the null renderer.
void BM_RenderFrameNull(benchmark::State& state) {
    engine::TypeRegistry types;
    RegisterGameTypes(types);
    auto world = MakeWorld(types, {});
    // Two untimed frames keep first-frame work out of the measurement.
    world->Step(kFrameStep);
    world->Step(kFrameStep);
    bench::MeasureFrames(state, *world, kFrameStep);
}
BENCHMARK(BM_RenderFrameNull)->Unit(benchmark::kMicrosecond);

} // namespace
