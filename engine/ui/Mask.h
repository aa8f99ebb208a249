#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips its children to the element's rectangle: they are drawn and hit only inside it.
class Mask : public Component {
public:
    // Whether the element's own graphic is drawn as well, or only used as the clip shape.
    bool showMaskGraphic = true;
};

} // namespace engine
