/*
 * Derives what drawing needs from a renderer's plain fields: opacity, bounds, matrices and the key
 * that selects a mesh. Nothing is cached, so changed fields take effect at the next call.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/ext/matrix_transform.hpp>

namespace engine {
namespace {

// Point order counts, and so does the sign of zero, since bits are compared rather than values.
std::uint64_t OutlineHash(const std::vector<glm::vec2>& outline) {
    // FNV-1a over the coordinates' bits; identical outlines share one mesh.
    std::uint64_t hash = 1469598103934665603ULL;
    for (const glm::vec2& point : outline) {
        for (const float coordinate : {point.x, point.y}) {
            std::uint32_t bits = 0;
            std::memcpy(&bits, &coordinate, sizeof bits);
            hash = (hash ^ bits) * 1099511628211ULL;
        }
    }
    return hash;
}

} // namespace

float MeshRenderer::EffectiveAlpha() const {
    // Both factors count: 0.5 and 0.5 give 0.25. The clamp absorbs tweens that overshoot.
    return std::clamp(color.a * alpha, 0.0F, 1.0F);
}

Bounds MeshRenderer::localBounds() const {
    // A negative size mirrors the mesh, but extents must stay positive.
    glm::vec3 extents = glm::abs(size) * 0.5F;
    if (mesh == PrimitiveType::Plane) {
        extents.y = 0.0F;
    }
    return {center, extents};
}

Bounds MeshRenderer::worldBounds() const {
    return localBounds().Transformed(transform().LocalToWorldMatrix());
}

glm::mat4 MeshRenderer::MeshToLocalMatrix() const {
    // Scaling applies first, so center is not multiplied by size: x = 0.5 with size 4 and center 1
    // lands at 3.
    return glm::scale(glm::translate(glm::mat4(1.0F), center), size);
}

glm::mat4 MeshRenderer::MeshToWorldMatrix() const {
    return transform().LocalToWorldMatrix() * MeshToLocalMatrix();
}

MeshKey MeshRenderer::meshKey() const {
    MeshKey key;
    key.type = mesh;
    if (mesh == PrimitiveType::Capsule) {
        const float width = std::max(std::abs(size.x), std::abs(size.z));
        const float ratio = width > 0.0F ? std::abs(size.y) / width : 1.0F;
        // A capsule's proportions are part of its key, in hundredths: height 2 and width 0.8 give
        // 250. Ratios below 1 count as 1, and zero width also gives 100.
        key.variant = static_cast<std::uint64_t>(std::lround(std::clamp(ratio, 1.0F, 100.0F) * 100.0F));
    } else if (mesh == PrimitiveType::Extrusion) {
        key.variant = OutlineHash(outline);
    }
    return key;
}

} // namespace engine
