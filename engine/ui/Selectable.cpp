/*
 * Tracks whether a widget is held down and turns that, together with its interactable state, into
 * a tint. The pointer handlers record the press and raise the events without asking
 * IsInteractable, so derived widgets make that check before they act.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

Color Scaled(const Color& color, float multiplier) {
    return {color.r * multiplier, color.g * multiplier, color.b * multiplier, color.a * multiplier};
}

} // namespace

void Selectable::Awake() {
    if (!targetGraphic) {
        targetGraphic = GetComponent<Graphic>();
    }
}

void Selectable::OnDisable() {
    // Without this, a widget disabled while held would come back with its pressed tint.
    pressed_ = false;
}

bool Selectable::IsInteractable() const {
    return interactable && InheritedGroupState(sceneObject()).interactable;
}

Color Selectable::CurrentTint() const {
    if (transition == SelectableTransition::None) {
        return Color::White();
    }
    // Checked before pressed_, because a press is recorded on a non-interactable widget too.
    if (!IsInteractable()) {
        return Scaled(colors.disabledColor, colors.colorMultiplier);
    }
    return Scaled(pressed_ ? colors.pressedColor : colors.normalColor, colors.colorMultiplier);
}

void Selectable::OnPointerDown(const PointerEvent&) {
    pressed_ = true;
    onPointerDown.Invoke();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    onPointerUp.Invoke();
}

void Selectable::OnPointerClick(const PointerEvent&) {}

void Selectable::OnDrag(const PointerEvent&) {}

} // namespace engine
