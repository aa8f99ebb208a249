#pragma once

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

#include <glm/vec3.hpp>

// A restless hop: up by distance while narrowing, down while widening, over and over.
class ShakeLoop : public engine::Component {
public:
    float distance = 0.05F;
    float duration = 0.1F;
    engine::SequenceHandle sequence;
    glm::vec3 startPos{0.0F};

protected:
    void Awake() override;
    void Start() override;
};
