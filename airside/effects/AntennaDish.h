#pragma once

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

#include <glm/vec2.hpp>

// A dish sweeping about its local y axis: by angleRange.x degrees over 3 s, then by angleRange.y, forever.
class AntennaDish : public engine::Component {
public:
    static constexpr float kSweepSeconds = 3.0F;

    glm::vec2 angleRange{-90.0F, 90.0F};
    engine::SequenceHandle sequence;

protected:
    void Start() override;
};
