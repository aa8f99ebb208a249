#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>

namespace engine {

class Animator;

// Stands in for a walk clip: while its animator's parameter is on, the body it sits on bobs up with
// each step and rolls a little from side to side; once the parameter is off, the body is at rest.
class WalkBob : public Component {
public:
    // The first animator among the ancestors when not authored.
    Ref<Animator> animator;
    std::string parameter = "Walk";
    float stepsPerSecond = 3.0F;
    float bobHeight = 0.35F;
    float rollDegrees = 4.0F;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    glm::vec3 restPosition_{0.0F};
    glm::quat restRotation_{1.0F, 0.0F, 0.0F, 0.0F};
    float phase_ = 0.0F;
};

} // namespace engine
