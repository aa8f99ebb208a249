#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/reflect/BindableEvent.h"
#include "engine/reflect/Record.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

class Graphic;

enum class SelectableTransition { None, ColorTint };

// Tints of a selectable's target graphic per state, multiplied with the graphic's own colour.
struct ColorBlock : Record {
    Color normalColor = Color::White();
    Color pressedColor{0.784F, 0.784F, 0.784F, 1.0F};
    Color disabledColor{0.784F, 0.784F, 0.784F, 0.502F};
    float colorMultiplier = 1.0F;
};

// Base of the widgets that react to pointers (buttons, toggles, sliders). The UI event system delivers
// presses to the first active selectable at or above the element that was hit. onPointerDown and
// onPointerUp are raised for every press and release that reaches the widget, interactable or not (as
// an event trigger on the widget would be); what the widget itself does happens only while it is
// interactable and every canvas group above lets it be.
class Selectable : public Component {
public:
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    // The graphic the tint applies to; the graphic on the same object when not set.
    Ref<Graphic> targetGraphic;
    BindableEvent<> onPointerDown;
    BindableEvent<> onPointerUp;

    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    // The tint for the current state (white without a transition).
    Color CurrentTint() const;

    virtual void OnPointerDown(const PointerEvent& event);
    virtual void OnPointerUp(const PointerEvent& event);
    virtual void OnPointerClick(const PointerEvent& event);
    virtual void OnDrag(const PointerEvent& event);

protected:
    Selectable() = default;
    void Awake() override;
    void OnDisable() override;

private:
    bool pressed_ = false;
};

} // namespace engine
