#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>
#include <string>

namespace engine {

struct NavGeometry;

enum class NavSurfaceShape { Plane, Box };

// Marks its object as ground the navigation mesh is built on. A plane is size.x by size.z in the
// object's x/z plane; a box is a solid block whose top is walked on (its inside never is). Faces
// steeper than the build's slope limit are not walkable. Where two surfaces lie at the same height,
// the area listed later among the named areas ("Jump" over "Walkable") wins.
class NavMeshSurface : public Component {
public:
    NavSurfaceShape shape = NavSurfaceShape::Plane;
    glm::vec3 center{0.0F};
    glm::vec3 size{10.0F, 1.0F, 10.0F};
    std::string area = "Walkable";

    // Adds the surface in world space; false (logged) when its area has no such name or its size is
    // not usable.
    bool AppendTo(NavGeometry& geometry) const;
};

} // namespace engine
