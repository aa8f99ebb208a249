#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace engine {

struct NavGeometry;

// A solid box cut out of the navigation mesh when it is built: nothing under it, inside it or on its
// top is walkable, and agents keep their radius away from it. It blocks only by being carved, so
// moving it later changes nothing until the next build.
class NavMeshObstacle : public Component {
public:
    glm::vec3 center{0.0F};
    glm::vec3 size{1.0F};

    // Adds the box in world space; false (logged) when its size is not usable.
    bool AppendTo(NavGeometry& geometry) const;
};

} // namespace engine
