#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

#include <glm/vec3.hpp>

// Turns its object about a local axis at a steady rate (wheels, fans, radar masts).
class Rotator : public engine::Component {
public:
    // Degrees per second.
    float speed = 30.0F;
    bool clockwise = true;
    glm::vec3 dir = engine::kUp;

protected:
    void Update() override;
};
