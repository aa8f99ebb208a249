/*
 * Times one world step with a crowd of world-space labels, and reports allocations per frame and
 * labels processed per second. BM_WorldLabelsFrame builds a world, a camera and a HUD canvas,
 * hangs six bars on it through AddBar, then passes those bars to AddLabel for each label. The bars
 * must exist first, because every label stores references to them. Setup and two untimed frames
 * come before the allocation count is read, so only the loop is measured.
 */
#include "app/airport/GameTypes.h"
#include "bench/AllocationCounter.h"
#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "framework/ui/WorldLabels.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double kFrameStep = 1.0 / 60.0;

engine::RectTransform& AddBar(engine::SceneObject& hud, const glm::vec2& anchor, const glm::vec2& size) {
    engine::SceneObject& bar = hud.world().CreateObject("Bar");
    bar.transform().SetParent(&hud.transform(), false);
    auto* rect = bar.AddComponent<engine::RectTransform>();
    // Both anchors and the pivot share one point, so the size delta is the bar's full size: anchor
    // (0, 1) with size (400, 120) gives a 400 by 120 bar whose top-left corner sits at the
    // canvas's top-left.
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetSizeDelta(size);
    return *rect;
}

// A label as the level's stations carry them: a world-space canvas over a building, turned to the
// camera, scaled with its field of view and kept clear of the bars along the top and the bottom.
void AddLabel(engine::World& world, const glm::vec3& at, const std::vector<engine::RectTransform*>& top,
              const std::vector<engine::RectTransform*>& bottom) {
    engine::SceneObject& building = world.CreateObject("Building");
    building.transform().SetPosition(at);
    engine::SceneObject& label = world.CreateObject("Label");
    // The label stays inactive while its components are added and wired, so the activation at the
    // end finds canvasGroup, the scale and both bar lists already set.
    label.SetActive(false);
    label.transform().SetParent(&building.transform(), false);
    label.transform().SetLocalPosition({0.0F, 4.0F, 0.0F});
    label.AddComponent<engine::Canvas>()->renderMode = engine::CanvasRenderMode::WorldSpace;
    engine::RequireRectTransform(label).SetSizeDelta({360.0F, 96.0F});
    label.AddComponent<LookAtCamera>();
    label.AddComponent<MaintainCanvasScale>()->defaultScale = 0.004F;
    auto* group = label.AddComponent<engine::CanvasGroup>();
    auto* keep = label.AddComponent<KeepLabelInView>();
    keep->canvasGroup = group;
    for (engine::RectTransform* bar : top) {
        keep->topBar.emplace_back(bar);
    }
    for (engine::RectTransform* bar : bottom) {
        keep->bottomBar.emplace_back(bar);
    }
    label.SetActive(true);
}

// A frame of the world labels alone: the given number of them spread over the view (those near its
// edges nudged in, some faded out) under a still camera, with the level's six bars on a screen-space
// canvas.
void BM_WorldLabelsFrame(benchmark::State& state) {
    // Declared before the world that takes it, so it is destroyed after it.
    engine::TypeRegistry types;
    RegisterGameTypes(types);
    engine::WorldSettings settings;
    settings.autosaveIntervalSeconds = 0.0F;
    engine::World world(types, settings);
    engine::Screen::Set(world, {1125, 2436});

    engine::SceneObject& cameraObject = world.CreateObject("MainCamera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0.0F, 40.0F, -40.0F});
    cameraObject.transform().SetEulerAngles({45.0F, 0.0F, 0.0F});
    cameraObject.AddComponent<engine::Camera>()->fieldOfView = 45.0F;

    engine::SceneObject& hud = world.CreateObject("Hud");
    hud.AddComponent<engine::Canvas>()->sortingOrder = 10;
    auto* scaler = hud.AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    // Same size as the screen set above, so the canvas scale comes to 1 and the bar sizes below
    // are screen pixels.
    scaler->referenceResolution = {1125.0F, 2436.0F};
    const std::vector<engine::RectTransform*> top = {
        &AddBar(hud, {0.0F, 1.0F}, {400.0F, 120.0F}), &AddBar(hud, {0.5F, 1.0F}, {300.0F, 120.0F}),
        &AddBar(hud, {1.0F, 1.0F}, {120.0F, 120.0F}), &AddBar(hud, {0.5F, 1.0F}, {1000.0F, 300.0F})};
    // Two 500-wide bars in the bottom corners leave 1125 - 1000 = 125 units free between them.
    const std::vector<engine::RectTransform*> bottom = {&AddBar(hud, {0.0F, 0.0F}, {500.0F, 200.0F}),
                                                        &AddBar(hud, {1.0F, 0.0F}, {500.0F, 200.0F})};

    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        // Rows of ten, 8 apart from -36 to 36, each row 12 further on: i = 23 gives 3 * 8 - 36 =
        // -12 across and 2 * 12 - 10 = 14 along.
        const float across = static_cast<float>(i % 10) * 8.0F - 36.0F;
        const float along = static_cast<float>(i / 10) * 12.0F - 10.0F;
        AddLabel(world, {across, 0.0F, along}, top, bottom);
    }
    world.Step(kFrameStep);
    world.Step(kFrameStep);
    const std::size_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        world.Step(kFrameStep);
    }
    state.counters["allocations/frame"] = bench::AllocationsPerIteration(allocationsBefore);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_WorldLabelsFrame)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace
