#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class Canvas;

// Base of what a canvas draws (images and text labels): a tint colour, and whether the element catches
// pointer raycasts.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // The nearest canvas above (or on) the element; nothing when the element is not on a canvas.
    Canvas* canvas() const;
    // The colour's alpha times the alphas of the canvas groups above.
    float InheritedAlpha() const;

protected:
    Graphic() = default;
    void Awake() override;
};

} // namespace engine
