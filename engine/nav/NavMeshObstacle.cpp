#include "engine/nav/NavMeshObstacle.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavGeometry.h"

#include <Recast.h>
#include <cmath>

namespace engine {

bool NavMeshObstacle::AppendTo(NavGeometry& geometry) const {
    const bool finite = std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(center.z) &&
                        std::isfinite(size.x) && std::isfinite(size.y) && std::isfinite(size.z);
    if (!finite || size.x <= 0.0F || size.y <= 0.0F || size.z <= 0.0F) {
        Log::Error("NavMeshObstacle '" + sceneObject().Path() +
                   "': its size must be positive; the obstacle is left out of the navigation mesh.");
        return false;
    }
    const glm::mat4 localToWorld = transform().LocalToWorldMatrix();
    // Rasterized as solid (for the headroom of what passes under it) and carved (for its hollow inside).
    geometry.AddBox(localToWorld, center, size, RC_NULL_AREA);
    geometry.CarveBox(localToWorld, center, size, false);
    return true;
}

} // namespace engine
