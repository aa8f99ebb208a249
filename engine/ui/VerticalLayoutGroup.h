#pragma once

#include "engine/core/Component.h"

namespace engine {

// Stacks the active children of its rectangle from the top down, each at its own height plus the
// spacing, so rows created or hidden at run time close up. Children keep their horizontal placement.
class VerticalLayoutGroup : public Component {
public:
    float spacing = 0.0F;
    float paddingTop = 0.0F;

protected:
    void LateUpdate() override;
};

} // namespace engine
