#pragma once

#include "engine/render/Bounds.h"

#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace engine {

enum class PrimitiveType { Box, Cylinder, Sphere, Cone, Capsule, Plane, Extrusion };

struct MeshVertex {
    glm::vec3 position{0.0F};
    glm::vec3 normal{0.0F, 1.0F, 0.0F};
};

// Triangles of a flat-shaded mesh, three vertices each, every vertex carrying its face's normal. Front
// faces wind so that the cross product of (b - a) and (c - a) points out of the solid.
struct MeshData {
    std::vector<MeshVertex> vertices;

    std::size_t triangleCount() const { return vertices.size() / 3; }
    Bounds bounds() const;
};

// What identifies one mesh among all that renderers build: the primitive and, for the shapes that do
// not scale freely, a variant. Capsules keep round caps under any size, so their variant is the
// height-to-width ratio in hundredths; extrusions are told apart by a hash of their outline.
struct MeshKey {
    PrimitiveType type = PrimitiveType::Box;
    std::uint64_t variant = 0;

    friend bool operator==(const MeshKey&, const MeshKey&) = default;
    friend auto operator<=>(const MeshKey&, const MeshKey&) = default;
};

struct MeshKeyHash {
    std::size_t operator()(const MeshKey& key) const {
        return static_cast<std::size_t>(key.variant * 0x9E3779B97F4A7C15ULL) ^
               static_cast<std::size_t>(key.type);
    }
};

// Every primitive fits the unit box centred on the origin: size 1 along x, y and z (the plane lies at
// y = 0), with y up; cylinders, cones and capsules stand along y.
namespace primitives {

constexpr int kRoundSegments = 16;
constexpr int kSphereRings = 8;

MeshData Box();
MeshData Cylinder();
MeshData Sphere();
MeshData Cone();
// heightRatio: the height over the diameter; at most 1 gives a sphere.
MeshData Capsule(float heightRatio);
MeshData Plane();
// The outline (x, z) is a simple polygon in the unit square, either winding; it is extruded from
// y = -0.5 to y = 0.5 with closed caps. Fewer than three points make an empty mesh.
MeshData Extrusion(std::span<const glm::vec2> outline);

} // namespace primitives

MeshData BuildMesh(const MeshKey& key, std::span<const glm::vec2> outline);

} // namespace engine
