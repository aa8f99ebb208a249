/*
 * Turns one surface component into input for the mesh build, as a plane or a box in world space.
 * Both checks come before the geometry is touched, so a refused surface leaves nothing behind.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAreas.h"
#include "engine/nav/NavGeometry.h"

#include <cmath>

namespace engine {
namespace {

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

bool NavMeshSurface::AppendTo(NavGeometry& geometry) const {
    const int areaIndex = NavAreas::FromName(area);
    if (areaIndex < 0) {
        Log::Error("NavMeshSurface '" + sceneObject().Path() + "': unknown area '" + area +
                   "'; the surface is left out of the navigation mesh.");
        return false;
    }
    const bool flat = shape == NavSurfaceShape::Plane;
    // Height must be finite for both shapes but positive only for a box: (10, 0, 10) passes as a
    // plane and is refused as a box.
    if (!Finite(center) || !Finite(size) || size.x <= 0.0F || size.z <= 0.0F || (!flat && size.y <= 0.0F)) {
        Log::Error("NavMeshSurface '" + sceneObject().Path() +
                   "': its size must be positive; the surface is left out of the navigation mesh.");
        return false;
    }
    const glm::mat4 localToWorld = transform().LocalToWorldMatrix();
    const unsigned char recastArea = NavAreas::ToRecastArea(areaIndex);
    if (flat) {
        geometry.AddPlane(localToWorld, center, size, recastArea);
    } else {
        geometry.AddBox(localToWorld, center, size, recastArea);
        // The added box is hollow to the voxelizer, so its inside is carved as well. An obstacle
        // passes false here, as its top is not to be walked on.
        geometry.CarveBox(localToWorld, center, size, true);
    }
    return true;
}

} // namespace engine
