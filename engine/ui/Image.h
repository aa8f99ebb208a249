#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

struct UiTypeRegistration;

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A sprite drawn into the element's rectangle, tinted by the colour. A filled image shows only the
// fraction fillAmount of its sprite, cut along the fill method from fillOrigin (for horizontal fills
// 0 is the left edge, for vertical fills the bottom; for radial fills the starting corner or edge).
class Image : public Graphic {
public:
    // The sprite's name in the sprite library; empty draws a plain rectangle of the colour.
    std::string sprite;
    // Not "type": in scene data that key names the component.
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Scales the border of a sliced sprite.
    float pixelsPerUnitMultiplier = 1.0F;

    // Always within 0..1.
    float fillAmount() const;
    void SetFillAmount(float value);

private:
    friend struct UiTypeRegistration;
    float fillAmount_ = 1.0F;
};

} // namespace engine
