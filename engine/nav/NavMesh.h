#pragma once

#include "engine/nav/NavAreas.h"
#include "engine/nav/NavMeshData.h"

#include <glm/vec3.hpp>
#include <string_view>

namespace engine {

// Queries on the running world's navigation mesh, for code that has no agent at hand.
class NavMesh {
public:
    static constexpr int AllAreas = NavAreas::kAllAreas;

    // The nearest point of the mesh within maxDistance of source on an area of areaMask; no hit
    // when there is none or no mesh is built.
    static NavMeshHit SamplePosition(const glm::vec3& source, float maxDistance, int areaMask);
    // The index of a named area ("Walkable", "Not Walkable", "Jump"); -1 for an unknown name.
    static int GetAreaFromName(std::string_view name) { return NavAreas::FromName(name); }
};

} // namespace engine
