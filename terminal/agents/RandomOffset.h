#pragma once

#include "engine/fsm/ActionTask.h"
#include "engine/fsm/Param.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

// Moves a position (usually a bound variable) by a random horizontal offset of at most radius,
// pushed at least innerRadius out from where it was; succeeds at once.
class RandomOffset : public engine::ActionTask {
public:
    engine::Param<glm::vec3> vector;
    engine::Param<float> radius{1.0F};
    engine::Param<float> innerRadius{0.0F};

    // The offset for a point of the unit disc.
    static glm::vec3 OffsetFor(const glm::vec2& discPoint, float radius, float innerRadius);
    // "(x.xx, y.yy, z.zz)" whatever the player's culture.
    static std::string Text(const glm::vec3& value);

protected:
    void OnStart() override;
};
