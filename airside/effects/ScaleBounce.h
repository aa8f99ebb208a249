#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

// A springy punch of the scale every time the object is shown.
class ScaleBounce : public engine::Component {
public:
    float duration = 1.0F;
    glm::vec3 strength{1.0F};

protected:
    void OnEnable() override;
};
