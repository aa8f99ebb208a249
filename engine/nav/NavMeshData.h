#pragma once

#include "engine/nav/NavMeshBuilder.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

// Where a sample found the mesh: the nearest point, how far it is from the sampled position, and
// the area mask bit of the polygon under it.
struct NavMeshHit {
    glm::vec3 position{0.0F};
    float distance = 0.0F;
    int mask = 0;
    bool hit = false;
};

// One polygon of a built mesh, for inspection.
struct NavPolygon {
    glm::vec3 centroid{0.0F};
    int area = -1;
    std::uint16_t flags = 0;
};

struct NavQueryDeleter {
    void operator()(dtNavMeshQuery* query) const;
};

// A built navigation mesh with its query object.
class NavMeshData {
public:
    static constexpr int kQueryNodes = 2048;

    explicit NavMeshData(NavMeshPointer mesh);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    dtNavMesh& mesh() const { return *mesh_; }
    dtNavMeshQuery& query() const { return *query_; }

    // The nearest point of the mesh within maxDistance of source, on a polygon of an area in areaMask.
    NavMeshHit SamplePosition(const glm::vec3& source, float maxDistance, int areaMask) const;
    // The nearest polygon within a box around point that passes the filter; 0 when there is none.
    std::uint64_t FindNearest(const glm::vec3& point, const glm::vec3& halfExtents,
                              const dtQueryFilter& filter, glm::vec3& nearest) const;
    int AreaOf(std::uint64_t polygon) const;

    int tileCount() const;
    int polygonCount() const;
    std::vector<NavPolygon> Polygons() const;

private:
    NavMeshPointer mesh_;
    std::unique_ptr<dtNavMeshQuery, NavQueryDeleter> query_;
};

} // namespace engine
