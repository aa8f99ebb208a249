/*
 * Works out where a canvas stands in the hierarchy and how many screen pixels one of its units
 * covers. A walk up the parents finds the root, whose mode settles screen space for the canvases
 * nested in it. The scaler is consulted for the scale factor of a screen-space root, and that
 * factor divides the screen size when the object has no rectangle.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

const Canvas* ParentCanvas(const Canvas& canvas) {
    // The search starts at the parent object, so a canvas never finds itself.
    const Transform* parent = canvas.transform().parent();
    return parent ? parent->Owner().GetComponentInParent<Canvas>(true) : nullptr;
}

} // namespace

void Canvas::Awake() {
    RequireRectTransform(sceneObject());
    UpdateLayout();
}

bool Canvas::isRootCanvas() const {
    return ParentCanvas(*this) == nullptr;
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    while (const Canvas* parent = ParentCanvas(*root)) {
        root = parent;
    }
    return *root;
}

bool Canvas::isScreenSpace() const {
    return rootCanvas().renderMode == CanvasRenderMode::ScreenSpaceOverlay;
}

float Canvas::scaleFactor() const {
    if (renderMode != CanvasRenderMode::ScreenSpaceOverlay || !isRootCanvas()) {
        return 1.0F;
    }
    return ScalerFactorOn(Screen::Metrics(world()));
}

float Canvas::ScalerFactorOn(const ScreenMetrics& screen) const {
    const CanvasScaler* own = scaler();
    return own && own->enabled() ? own->ScaleFactorFor(screen) : 1.0F;
}

const CanvasScaler* Canvas::scaler() const {
    const std::uint64_t generation = world().componentsGeneration();
    // The generation is compared first, so the kept pointer is followed only when that is
    // unchanged. A null result is kept as well.
    if (scalerGeneration_ != generation || (scaler_ && scaler_->IsDestroyRequested())) {
        scaler_ = GetComponent<CanvasScaler>();
        scalerGeneration_ = generation;
    }
    return scaler_;
}

glm::vec2 Canvas::size() const {
    const auto* rect = GetComponent<RectTransform>();
    return rect ? rect->size() : Screen::Metrics(world()).size() / scaleFactor();
}

void Canvas::UpdateLayout() {
    if (auto* rect = GetComponent<RectTransform>()) {
        rect->UpdateLayout();
    }
}

} // namespace engine
