#pragma once

#include "engine/ui/Selectable.h"

namespace engine {

// A push button: a click (press and release on the button) raises onClick while it is interactable.
class Button : public Selectable {
public:
    BindableEvent<> onClick;

    void OnPointerClick(const PointerEvent& event) override;
};

} // namespace engine
