#pragma once

#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"
#include "engine/reflect/BindableEvent.h"

namespace engine {
struct Finger;
}

// Turns a tap on its object into an event: a tap outside the UI whose ray from the main camera first
// meets one of this object's colliders. Trigger volumes let taps through.
class ClickableObject : public engine::Component {
public:
    engine::BindableEvent<> clickEvent;
    engine::LayerMask clickMask = engine::LayerMask::Everything();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnWorldTap(const engine::Finger& finger);
};
