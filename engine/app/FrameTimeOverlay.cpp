/*
 * Builds a small text panel in the screen's top left corner and fills it with the average time per
 * frame of each frame phase. Create assembles the objects and hands the component its text; Start
 * takes the first reading of the world's timings. From then on LateUpdate counts frames, and once
 * the sample interval of real time has passed, Sample shows the growth since the last reading
 * divided by that count and begins the next interval.
 */
#include "engine/app/FrameTimeOverlay.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cstdio>

namespace engine {
namespace {

constexpr int kOnTop = 32000;
constexpr glm::vec2 kPanelSize{330.0F, 300.0F};
constexpr float kFontSize = 26.0F;

// Anchors and pivot both sit at the top left corner, where y is 1, so a positive x offset moves
// the element right and a negative y moves it down.
RectTransform& AddTopLeftElement(SceneObject& parent, const std::string& name, const glm::vec2& size) {
    SceneObject& object = parent.world().CreateObject(name);
    object.transform().SetParent(&parent.transform(), false);
    auto* rect = object.AddComponent<RectTransform>();
    rect->SetAnchors({0.0F, 1.0F}, {0.0F, 1.0F});
    rect->SetPivot({0.0F, 1.0F});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition({0.0F, 0.0F});
    return *rect;
}

std::string Milliseconds(const char* name, double seconds) {
    char line[64];
    std::snprintf(line, sizeof line, "%-11s %6.3f ms\n", name, seconds * 1000.0);
    return line;
}

} // namespace

FrameTimeOverlay& FrameTimeOverlay::Create(World& world) {
    SceneObject& root = world.CreateObject("FrameTimeOverlay");
    // The root stays inactive until text_ is set and the object is marked to outlive scene loads.
    root.SetActive(false);
    auto* canvas = root.AddComponent<Canvas>();
    canvas->sortingOrder = kOnTop;
    RectTransform& panel = AddTopLeftElement(root, "Panel", kPanelSize);
    auto* back = panel.sceneObject().AddComponent<Image>();
    back->color = {0.0F, 0.0F, 0.0F, 0.6F};
    back->raycastTarget = false;
    RectTransform& label = AddTopLeftElement(panel.sceneObject(), "Label", kPanelSize);
    label.SetAnchoredPosition({10.0F, -8.0F});
    auto* text = label.sceneObject().AddComponent<Text>();
    text->fontSize = kFontSize;
    text->richText = false;
    text->wordWrapping = false;
    text->raycastTarget = false;
    auto* overlay = root.AddComponent<FrameTimeOverlay>();
    overlay->text_ = text;
    world.DontDestroyOnLoad(root);
    root.SetActive(true);
    return *overlay;
}

const std::string& FrameTimeOverlay::label() const {
    // Static, so that the returned reference stays valid when there is no text.
    static const std::string none;
    const Text* text = text_.Get();
    return text ? text->text : none;
}

void FrameTimeOverlay::Start() {
    last_ = world().timings();
    lastRealtime_ = world().time().realtimeSinceStartup();
    frames_ = 0;
}

void FrameTimeOverlay::LateUpdate() {
    ++frames_;
    if (world().time().realtimeSinceStartup() - lastRealtime_ >= kSampleSeconds) {
        Sample();
    }
}

void FrameTimeOverlay::Sample() {
    const FrameTimings& now = world().timings();
    double total = 0.0;
    std::string lines;
    for (std::size_t i = 0; i < static_cast<std::size_t>(FramePhase::Count); ++i) {
        const auto phase = static_cast<FramePhase>(i);
        // The timings are running totals, so the difference belongs to this interval alone: 0.06 s
        // more over 30 frames gives 0.002 s, shown as 2.000 ms. LateUpdate counts the frame before
        // it calls Sample, so frames_ is at least 1 here.
        const double perFrame = (now[phase] - last_[phase]) / frames_;
        total += perFrame;
        lines += Milliseconds(FrameTimings::Name(phase), perFrame);
    }
    if (Text* text = text_.Get()) {
        text->SetText(Milliseconds("frame", total) + lines);
    }
    last_ = now;
    lastRealtime_ = world().time().realtimeSinceStartup();
    frames_ = 0;
}

} // namespace engine
