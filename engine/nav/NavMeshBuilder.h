#pragma once

#include "engine/nav/NavBuildSettings.h"

#include <memory>

class dtNavMesh;

namespace engine {

struct NavGeometry;

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPointer = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

// Builds a tiled Detour mesh from world-space geometry with Recast: voxelize, drop what agents cannot
// stand on, carve the obstacle volumes, erode by the agent radius, then polygons tile by tile. Every
// polygon gets its area's flags. Large builds report their progress in the log.
class NavMeshBuilder {
public:
    static constexpr int kProgressTileCount = 32;

    explicit NavMeshBuilder(const NavBuildSettings& settings) : settings_(settings) {}

    // Nothing (logged) when the geometry is empty or the build fails as a whole; a failing tile is
    // logged and left out.
    NavMeshPointer Build(const NavGeometry& geometry) const;

private:
    NavBuildSettings settings_;
};

} // namespace engine
