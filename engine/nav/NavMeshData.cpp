/*
 * Answers spatial and inspection queries on a built Detour mesh through one query object. A sample
 * builds a filter from the area mask, finds the nearest polygon in a box, then checks the true
 * distance and reads the polygon's area back. The counting and listing methods walk the tile slots
 * directly instead of using the query.
 */
#include "engine/nav/NavMeshData.h"

#include "engine/nav/NavAreas.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/geometric.hpp>

namespace engine {

void NavQueryDeleter::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

NavMeshData::NavMeshData(NavMeshPointer mesh) : mesh_(std::move(mesh)), query_(dtAllocNavMeshQuery()) {
    // The query keeps a pointer to the mesh. Members are destroyed in reverse order of
    // declaration, so query_ goes before the mesh_ it points into; keep mesh_ declared first.
    query_->init(mesh_.get(), kQueryNodes);
}

NavMeshData::~NavMeshData() = default;

NavMeshHit NavMeshData::SamplePosition(const glm::vec3& source, float maxDistance, int areaMask) const {
    NavMeshHit result;
    // The negated comparison turns away NaN as well as negative distances; zero passes.
    if (!(maxDistance >= 0.0F)) {
        return result;
    }
    dtQueryFilter filter;
    filter.setIncludeFlags(NavAreas::FlagsOfMask(areaMask));
    filter.setExcludeFlags(0);
    glm::vec3 nearest;
    const std::uint64_t polygon = FindNearest(source, glm::vec3(maxDistance), filter, nearest);
    if (polygon == 0) {
        return result;
    }
    // The search covers a cube, whose corners lie further away than maxDistance. With maxDistance
    // 2, a point offset by 1.5 in both x and z is inside the cube but about 2.12 away, so it
    // counts as a miss.
    const float distance = glm::distance(source, nearest);
    if (distance > maxDistance) {
        return result;
    }
    result.position = nearest;
    result.distance = distance;
    // The area index becomes a mask bit: area 2 gives 4.
    result.mask = 1 << AreaOf(polygon);
    result.hit = true;
    return result;
}

std::uint64_t NavMeshData::FindNearest(const glm::vec3& point, const glm::vec3& halfExtents,
                                       const dtQueryFilter& filter, glm::vec3& nearest) const {
    dtPolyRef polygon = 0;
    // Detour reads and writes three consecutive floats starting at x. Finding nothing still counts
    // as success, with polygon left at 0, so nearest has meaning only when the result is not 0.
    const dtStatus status = query_->findNearestPoly(&point.x, &halfExtents.x, &filter, &polygon, &nearest.x);
    return dtStatusFailed(status) ? 0 : polygon;
}

// Gives -1 when the mesh does not accept the reference.
int NavMeshData::AreaOf(std::uint64_t polygon) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh_->getTileAndPolyByRef(static_cast<dtPolyRef>(polygon), &tile, &poly))) {
        return -1;
    }
    return NavAreas::FromRecastArea(poly->getArea());
}

int NavMeshData::tileCount() const {
    // The const reference selects Detour's public const getTile; the non-const overload is
    // private.
    const dtNavMesh& mesh = *mesh_;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // The tile array has a fixed number of slots, and one without a header holds no tile.
        count += tile && tile->header ? 1 : 0;
    }
    return count;
}

int NavMeshData::polygonCount() const {
    const dtNavMesh& mesh = *mesh_;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        count += tile && tile->header ? tile->header->polyCount : 0;
    }
    return count;
}

std::vector<NavPolygon> NavMeshData::Polygons() const {
    std::vector<NavPolygon> polygons;
    const dtNavMesh& mesh = *mesh_;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (!tile || !tile->header) {
            continue;
        }
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            NavPolygon info;
            for (unsigned v = 0; v < poly.vertCount; ++v) {
                // Vertices are packed as x, y, z, so vertex 5 starts at float 15.
                const float* vertex = &tile->verts[static_cast<std::size_t>(poly.verts[v]) * 3];
                info.centroid += glm::vec3(vertex[0], vertex[1], vertex[2]);
            }
            // This is the mean of the corners, not an area-weighted centre.
            info.centroid /= static_cast<float>(poly.vertCount);
            info.area = NavAreas::FromRecastArea(poly.getArea());
            info.flags = poly.flags;
            polygons.push_back(info);
        }
    }
    return polygons;
}

} // namespace engine
