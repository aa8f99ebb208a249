/*
 * Resolves a menu's name and canvas, then applies its drawing order and switches it on or off,
 * doing nothing while no canvas is set.
 */
#include "framework/ui/CanvasObject.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cctype>

namespace {

// An empty string counts as blank too, since all_of is true for an empty range. The cast matters
// because isspace is undefined for negative char values.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

} // namespace

void CanvasObject::Awake() {
    if (!ResolveCanvas()) {
        world().Destroy(*this);
    }
}

bool CanvasObject::ResolveCanvas() {
    if (IsBlank(name)) {
        name = sceneObject().name();
    }
    if (!canvas) {
        canvas = sceneObject().GetComponentInChildren<engine::Canvas>(true);
    }
    return static_cast<bool>(canvas);
}

void CanvasObject::Init() {
    if (engine::Canvas* target = canvas.Get()) {
        target->sortingOrder = priority;
    }
}

void CanvasObject::ActivateCanvas() {
    SetCanvasActive(true);
}

void CanvasObject::DeactivateCanvas() {
    SetCanvasActive(false);
}

void CanvasObject::SetCanvasActive(bool active) {
    if (engine::Canvas* target = canvas.Get()) {
        // Both the component and its object are switched, since either one being off could keep
        // the menu hidden.
        target->SetEnabled(active);
        target->sceneObject().SetActive(active);
    }
}
