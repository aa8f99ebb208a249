/*
 * Builds a Detour mesh from world-space geometry, one tile at a time. Build checks the settings,
 * turns them into voxel units with MakeConfig, clears the triangles that are too steep once for
 * all tiles, and lets TileBuild take each tile through Recast's stages from voxels to polygons.
 * The finished tile data goes to the dtNavMesh, which frees it from then on. A tile that fails is
 * logged and left out while the rest goes on; unusable settings, empty geometry or too many tiles
 * end the build with no mesh.
 */
#include "engine/nav/NavMeshBuilder.h"

#include "engine/core/Log.h"
#include "engine/nav/NavAreas.h"
#include "engine/nav/NavGeometry.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// Detour's tiles hold at most six vertices per polygon, so a larger value would make the tile data
// fail.
constexpr int kVerticesPerPolygon = 6;
// Bits shared by the tile index and the polygon index of a 32-bit reference; Detour wants the
// other 10 for its salt.
constexpr int kReferenceBits = 22;
// Leaves at least 8 bits, or 256 polygons, for each tile, and allows up to 16384 tiles.
constexpr int kMaximumTileBits = 14;

// Routes Recast's own complaints to the engine log.
class RecastLog final : public rcContext {
public:
    RecastLog() : rcContext(true) { enableTimer(false); }

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        const std::string text = "Recast: " + std::string(message, static_cast<std::size_t>(length));
        if (category == RC_LOG_ERROR) {
            Log::Error(text);
        } else if (category == RC_LOG_WARNING) {
            Log::Warning(text);
        }
    }
};

// Recast has a free function per type; these deleters let TileBuild::Build return from the middle
// of its stages without leaking the results of earlier ones.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

int CeilLog2(unsigned value) {
    int bits = 0;
    while ((1U << bits) < value) {
        ++bits;
    }
    return bits;
}

// Voxel units of one build.
struct VoxelConfig {
    rcConfig config{};
    int tilesX = 0;
    int tilesZ = 0;
    float tileWorldSize = 0.0F;
    glm::vec3 min{0.0F};
    glm::vec3 max{0.0F};
};

VoxelConfig MakeConfig(const NavBuildSettings& s, const glm::vec3& min, const glm::vec3& max) {
    VoxelConfig voxels;
    rcConfig& c = voxels.config;
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius are rounded up and climb down, so that whole cells do not make the agent
    // smaller or more nimble than set: a radius of 0.5 at cells of 0.15 is 4 cells, or 0.6.
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
    c.maxEdgeLen = static_cast<int>(s.edgeMaxLength / c.cs);
    c.maxSimplificationError = s.edgeMaxError;
    c.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    c.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    c.maxVertsPerPoly = kVerticesPerPolygon;
    c.tileSize = s.tileSize;
    // Each tile is voxelized with a rim of its surroundings, so erosion and regions at its edge
    // see what lies beyond and neighbouring tiles fit together. A radius of 4 cells gives 7 on
    // each side and a width of 78 for a tile of 64.
    c.borderSize = c.walkableRadius + 3;
    c.width = c.tileSize + c.borderSize * 2;
    c.height = c.width;
    c.detailSampleDist = s.detailSampleDistance < 0.9F ? 0.0F : c.cs * s.detailSampleDistance;
    c.detailSampleMaxError = c.ch * s.detailSampleMaxError;
    voxels.min = min;
    // The added height leaves the highest surface room for an agent's head inside the voxel grid.
    voxels.max = max + glm::vec3(0.0F, s.agentHeight, 0.0F);
    voxels.tileWorldSize = static_cast<float>(c.tileSize) * c.cs;
    // A tile of 64 cells at 0.15 is 9.6 wide, so 25 units need 3 tiles; geometry with no width
    // still gets one.
    voxels.tilesX = static_cast<int>(std::ceil((max.x - min.x) / voxels.tileWorldSize));
    voxels.tilesZ = static_cast<int>(std::ceil((max.z - min.z) / voxels.tileWorldSize));
    voxels.tilesX = std::max(voxels.tilesX, 1);
    voxels.tilesZ = std::max(voxels.tilesZ, 1);
    return voxels;
}

// The first part must hold before the quotients are formed, since it rules out a division by zero.
// A NaN in a field tested here fails its comparison and is refused too.
bool SettingsUsable(const NavBuildSettings& s) {
    const bool positive = s.cellSize > 0.0F && s.cellHeight > 0.0F && s.agentHeight > 0.0F &&
                          s.agentRadius >= 0.0F && s.agentMaxClimb >= 0.0F && s.tileSize >= 16 &&
                          s.agentMaxSlope > 0.0F && s.agentMaxSlope < 90.0F;
    return positive && s.agentRadius / s.cellSize < 250.0F && s.agentHeight / s.cellHeight < 250.0F;
}

// Clears the area of the spans inside each volume. It has to run between building the compact
// field and eroding it, so that the agent's radius is kept from carved places as well.
void MarkCarves(rcContext& context, const NavGeometry& geometry, const rcConfig& c,
                rcCompactHeightfield& chf) {
    std::vector<float> polygon;
    for (const NavCarveVolume& carve : geometry.carves) {
        polygon.clear();
        for (const glm::vec2& point : carve.footprint) {
            polygon.insert(polygon.end(), {point.x, carve.minY, point.y});
        }
        // Reaches down by one climb, so the floor is cleared even when the box floats slightly
        // above it.
        const float low = carve.minY - static_cast<float>(c.walkableClimb) * c.ch;
        // A solid box loses its top as well; a walkable one keeps the spans at its top.
        const float high = carve.keepTop ? carve.maxY - 2.0F * c.ch : carve.maxY + c.ch;
        if (high >= low) {
            rcMarkConvexPolyArea(&context, polygon.data(), static_cast<int>(carve.footprint.size()), low,
                                 high, RC_NULL_AREA, chf);
        }
    }
}

// Holds references only: the context, geometry, areas and voxels must outlive it. Build keeps
// nothing from one tile to the next, so their order is free.
class TileBuild {
public:
    // areas: the geometry's areas with the faces too steep to walk cleared.
    TileBuild(rcContext& context, const NavGeometry& geometry, const std::vector<unsigned char>& areas,
              const VoxelConfig& voxels)
        : context_(context), geometry_(geometry), areas_(areas), voxels_(voxels) {}

    // The tile's Detour data (owned by the caller, freed with dtFree), or nothing when it holds no
    // polygons or fails (with the failing stage in failure).
    unsigned char* Build(int tx, int tz, int& size, const char*& failure) {
        rcConfig c = voxels_.config;
        const float border = static_cast<float>(c.borderSize) * c.cs;
        c.bmin[0] = voxels_.min.x + static_cast<float>(tx) * voxels_.tileWorldSize - border;
        c.bmin[1] = voxels_.min.y;
        c.bmin[2] = voxels_.min.z + static_cast<float>(tz) * voxels_.tileWorldSize - border;
        c.bmax[0] = voxels_.min.x + static_cast<float>(tx + 1) * voxels_.tileWorldSize + border;
        c.bmax[1] = voxels_.max.y;
        c.bmax[2] = voxels_.min.z + static_cast<float>(tz + 1) * voxels_.tileWorldSize + border;

        std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
        if (!solid ||
            !rcCreateHeightfield(&context_, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) {
            failure = "heightfield";
            return nullptr;
        }
        if (!rcRasterizeTriangles(&context_, geometry_.vertices.data(),
                                  static_cast<int>(geometry_.vertices.size() / 3), geometry_.triangles.data(),
                                  areas_.data(), geometry_.triangleCount(), *solid, c.walkableClimb)) {
            failure = "rasterization";
            return nullptr;
        }
        // The order counts: the first filter makes low obstacles walkable again, and the next two
        // take away ledges and spans without headroom, so they must have the last word.
        rcFilterLowHangingWalkableObstacles(&context_, c.walkableClimb, *solid);
        rcFilterLedgeSpans(&context_, c.walkableHeight, c.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&context_, c.walkableHeight, *solid);

        std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
        if (!chf || !rcBuildCompactHeightfield(&context_, c.walkableHeight, c.walkableClimb, *solid, *chf)) {
            failure = "compact heightfield";
            return nullptr;
        }
        solid.reset();
        MarkCarves(context_, geometry_, c, *chf);
        if (c.walkableRadius > 0 && !rcErodeWalkableArea(&context_, c.walkableRadius, *chf)) {
            failure = "erosion";
            return nullptr;
        }
        if (!rcBuildDistanceField(&context_, *chf) ||
            !rcBuildRegions(&context_, *chf, c.borderSize, c.minRegionArea, c.mergeRegionArea)) {
            failure = "regions";
            return nullptr;
        }
        std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
        if (!contours ||
            !rcBuildContours(&context_, *chf, c.maxSimplificationError, c.maxEdgeLen, *contours)) {
            failure = "contours";
            return nullptr;
        }
        // A tile without walkable ground is no error: failure stays null and NavMeshBuilder::Build
        // just adds nothing.
        if (contours->nconts == 0) {
            return nullptr;
        }
        std::unique_ptr<rcPolyMesh, PolyMeshDeleter> mesh(rcAllocPolyMesh());
        if (!mesh || !rcBuildPolyMesh(&context_, *contours, c.maxVertsPerPoly, *mesh)) {
            failure = "polygons";
            return nullptr;
        }
        std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
        if (!detail || !rcBuildPolyMeshDetail(&context_, *mesh, *chf, c.detailSampleDist,
                                              c.detailSampleMaxError, *detail)) {
            failure = "detail mesh";
            return nullptr;
        }
        if (mesh->npolys == 0) {
            return nullptr;
        }
        AssignFlags(*mesh);
        return CreateTileData(c, *mesh, *detail, tx, tz, size, failure);
    }

private:
    // Detour's default filter drops polygons without flags: each one carries its area's bit.
    static void AssignFlags(rcPolyMesh& mesh) {
        for (int i = 0; i < mesh.npolys; ++i) {
            const int area = NavAreas::FromRecastArea(mesh.areas[i]);
            mesh.flags[i] = NavAreas::Flags(area < 0 ? NavAreas::kWalkable : area);
        }
    }

    // Packs the meshes into one block that Detour allocates. The data is copied, so the Recast
    // meshes may be freed once this returns; size is set along with the block.
    unsigned char* CreateTileData(const rcConfig& c, const rcPolyMesh& mesh, const rcPolyMeshDetail& detail,
                                  int tx, int tz, int& size, const char*& failure) const {
        dtNavMeshCreateParams params{};
        params.verts = mesh.verts;
        params.vertCount = mesh.nverts;
        params.polys = mesh.polys;
        params.polyAreas = mesh.areas;
        params.polyFlags = mesh.flags;
        params.polyCount = mesh.npolys;
        params.nvp = mesh.nvp;
        params.detailMeshes = detail.meshes;
        params.detailVerts = detail.verts;
        params.detailVertsCount = detail.nverts;
        params.detailTris = detail.tris;
        params.detailTriCount = detail.ntris;
        params.walkableHeight = static_cast<float>(c.walkableHeight) * c.ch;
        params.walkableRadius = static_cast<float>(c.walkableRadius) * c.cs;
        params.walkableClimb = static_cast<float>(c.walkableClimb) * c.ch;
        params.tileX = tx;
        params.tileY = tz;
        params.tileLayer = 0;
        // Recast has already taken the border off these bounds, so they are the tile's own square.
        rcVcopy(params.bmin, mesh.bmin);
        rcVcopy(params.bmax, mesh.bmax);
        params.cs = c.cs;
        params.ch = c.ch;
        params.buildBvTree = true;
        unsigned char* data = nullptr;
        if (!dtCreateNavMeshData(&params, &data, &size)) {
            failure = "tile data";
            return nullptr;
        }
        return data;
    }

    rcContext& context_;
    const NavGeometry& geometry_;
    const std::vector<unsigned char>& areas_;
    const VoxelConfig& voxels_;
};

// The quarter is rounded up, which keeps the divisor above zero and the messages to four at most:
// for 102 tiles it is 26, giving 26, 52, 78 and 102.
void ReportProgress(int done, int total) {
    if (total < NavMeshBuilder::kProgressTileCount) {
        return;
    }
    const int quarter = (total + 3) / 4;
    if (done % quarter == 0 || done == total) {
        Log::Info("Building navigation mesh: " + std::to_string(done * 100 / total) + "% (" +
                  std::to_string(done) + "/" + std::to_string(total) + " tiles)");
    }
}

} // namespace

void NavMeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

NavMeshPointer NavMeshBuilder::Build(const NavGeometry& geometry) const {
    if (!SettingsUsable(settings_)) {
        Log::Error("Navigation mesh not built: the build settings are out of range.");
        return nullptr;
    }
    glm::vec3 min;
    glm::vec3 max;
    if (geometry.empty() || !geometry.Bounds(min, max)) {
        return nullptr;
    }
    const VoxelConfig voxels = MakeConfig(settings_, min, max);
    const int tileCount = voxels.tilesX * voxels.tilesZ;
    const int tileBits = CeilLog2(static_cast<unsigned>(tileCount));
    if (tileBits > kMaximumTileBits) {
        Log::Error("Navigation mesh not built: " + std::to_string(tileCount) +
                   " tiles are too many; use larger tiles or cells.");
        return nullptr;
    }
    dtNavMeshParams params{};
    rcVcopy(params.orig, &min.x);
    params.tileWidth = voxels.tileWorldSize;
    params.tileHeight = voxels.tileWorldSize;
    // Both limits share the bits: 20 tiles take 5 bits, which allows 32 tiles and leaves 17 bits,
    // or 131072 polygons, for each.
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (kReferenceBits - tileBits);
    NavMeshPointer mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        Log::Error("Navigation mesh not built: Detour could not set it up.");
        return nullptr;
    }

    RecastLog context;
    // A copy, as the slope test overwrites areas and the caller's geometry must stay as it was.
    std::vector<unsigned char> areas = geometry.areas;
    rcClearUnwalkableTriangles(&context, settings_.agentMaxSlope, geometry.vertices.data(),
                               static_cast<int>(geometry.vertices.size() / 3), geometry.triangles.data(),
                               geometry.triangleCount(), areas.data());
    TileBuild tiles(context, geometry, areas, voxels);
    int done = 0;
    for (int tz = 0; tz < voxels.tilesZ; ++tz) {
        for (int tx = 0; tx < voxels.tilesX; ++tx) {
            int size = 0;
            const char* failure = nullptr;
            unsigned char* data = tiles.Build(tx, tz, size, failure);
            if (failure) {
                Log::Error("Navigation mesh tile (" + std::to_string(tx) + ", " + std::to_string(tz) +
                           ") left out: its " + failure + " could not be built.");
            }
            // With this flag Detour owns the data once the tile is added; on a refusal it still
            // has to be freed here.
            if (data && dtStatusFailed(mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(data);
                Log::Error("Navigation mesh tile (" + std::to_string(tx) + ", " + std::to_string(tz) +
                           ") left out: Detour refused it.");
            }
            ReportProgress(++done, tileCount);
        }
    }
    // The mesh may hold no tiles, when none had walkable ground or all of them failed.
    return mesh;
}

} // namespace engine
