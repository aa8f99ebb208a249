#pragma once

#include "airside/effects/BounceEffect.h"

#include <glm/vec3.hpp>

// The same bounce on the local position's y instead of the scale.
class BounceMove : public BounceEffect {
public:
    void Initialize() override;
    void PlayBounceEffect() override;

private:
    glm::vec3 originalPosition{0.0F};
};
