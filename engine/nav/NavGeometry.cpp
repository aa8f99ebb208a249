/*
 * Turns planes and boxes with a local-to-world matrix into the flat world-space arrays that Recast
 * reads, and turns obstacles into upright carve volumes. Each AddTriangle appends three vertex
 * indices and one area, so the two arrays stay in step and triangleCount can go by areas. Shapes
 * share no vertices with each other.
 */
#include "engine/nav/NavGeometry.h"

#include <algorithm>
#include <array>
#include <glm/geometric.hpp>

namespace engine {
namespace {

glm::vec3 Apply(const glm::mat4& matrix, const glm::vec3& point) {
    return glm::vec3(matrix * glm::vec4(point, 1.0F));
}

// Twice the signed area of the triangle o, a, b, above zero for a left turn. With o (0, 0), a (1,
// 0) and b (0, 1) it is 1; with a and b swapped it is -1.
float Cross(const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Andrew's monotone chain; collinear points are dropped.
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points) {
    std::sort(points.begin(), points.end(),
              [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3) {
        return points;
    }
    std::vector<glm::vec2> hull(points.size() * 2);
    std::size_t k = 0;
    for (const glm::vec2& p : points) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0.0F) {
            --k;
        }
        hull[k++] = p;
    }
    // The way back builds the other chain; lower keeps it from popping points of the first. It
    // starts at the last point but one, because the last already ends the first chain.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0F) {
            --k;
        }
        hull[k++] = points[i];
    }
    // The way back ends on the starting point again, so that repeat is cut off. The corners of a
    // unit square leave k at 5 and a hull of 4; points all on one line leave 2.
    hull.resize(k - 1);
    return hull;
}

std::array<glm::vec3, 8> BoxCorners(const glm::mat4& localToWorld, const glm::vec3& center,
                                    const glm::vec3& size) {
    const glm::vec3 half = size * 0.5F;
    std::array<glm::vec3, 8> corners;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // Bits 0, 1 and 2 of i choose the side in x, y and z: corner 5 (binary 101) is +x, -y, +z.
        // AddBox's face table relies on this numbering.
        const glm::vec3 sign{(i & 1U) ? 1.0F : -1.0F, (i & 2U) ? 1.0F : -1.0F, (i & 4U) ? 1.0F : -1.0F};
        corners[i] = Apply(localToWorld, center + sign * half);
    }
    return corners;
}

} // namespace

int NavGeometry::AddVertex(const glm::vec3& position) {
    vertices.insert(vertices.end(), {position.x, position.y, position.z});
    return static_cast<int>(vertices.size() / 3) - 1;
}

void NavGeometry::AddTriangle(int a, int b, int c, unsigned char area) {
    triangles.insert(triangles.end(), {a, b, c});
    areas.push_back(area);
}

void NavGeometry::AddPlane(const glm::mat4& localToWorld, const glm::vec3& center, const glm::vec3& size,
                           unsigned char area) {
    const float hx = size.x * 0.5F;
    const float hz = size.z * 0.5F;
    // Wound so that the face's normal is the local up, as Recast's slope test expects.
    const int a = AddVertex(Apply(localToWorld, center + glm::vec3(-hx, 0.0F, -hz)));
    const int b = AddVertex(Apply(localToWorld, center + glm::vec3(-hx, 0.0F, hz)));
    const int c = AddVertex(Apply(localToWorld, center + glm::vec3(hx, 0.0F, hz)));
    const int d = AddVertex(Apply(localToWorld, center + glm::vec3(hx, 0.0F, -hz)));
    AddTriangle(a, b, c, area);
    AddTriangle(a, c, d, area);
}

void NavGeometry::AddBox(const glm::mat4& localToWorld, const glm::vec3& center, const glm::vec3& size,
                         unsigned char area) {
    const std::array<glm::vec3, 8> corners = BoxCorners(localToWorld, center, size);
    const glm::vec3 middle = Apply(localToWorld, center);
    // Each face by four corner indices (bit 0: +x, bit 1: +y, bit 2: +z), in order around the face.
    static constexpr std::array<std::array<int, 4>, 6> kFaces{{
        {0, 1, 3, 2}, // -z
        {4, 6, 7, 5}, // +z
        {0, 4, 5, 1}, // -y
        {2, 3, 7, 6}, // +y
        {0, 2, 6, 4}, // -x
        {1, 5, 7, 3}, // +x
    }};
    for (const auto& face : kFaces) {
        std::array<int, 4> ids{};
        glm::vec3 faceCenter{0.0F};
        for (std::size_t i = 0; i < 4; ++i) {
            const glm::vec3& corner = corners[static_cast<std::size_t>(face[i])];
            ids[i] = AddVertex(corner);
            faceCenter += corner * 0.25F;
        }
        const glm::vec3& p0 = corners[static_cast<std::size_t>(face[0])];
        const glm::vec3 normal = glm::cross(corners[static_cast<std::size_t>(face[1])] - p0,
                                            corners[static_cast<std::size_t>(face[2])] - p0);
        // The normal is compared with the way out from the box's middle, so the winding also holds
        // under a mirroring matrix. Unmirrored, the table's order faces inward and the second
        // branch turns it round.
        if (glm::dot(normal, faceCenter - middle) >= 0.0F) {
            AddTriangle(ids[0], ids[1], ids[2], area);
            AddTriangle(ids[0], ids[2], ids[3], area);
        } else {
            AddTriangle(ids[0], ids[2], ids[1], area);
            AddTriangle(ids[0], ids[3], ids[2], area);
        }
    }
}

// The volume spans the lowest to the highest corner and the outline of all eight seen from above,
// so a tilted box carves more than its own shape.
void NavGeometry::CarveBox(const glm::mat4& localToWorld, const glm::vec3& center, const glm::vec3& size,
                           bool keepTop) {
    const std::array<glm::vec3, 8> corners = BoxCorners(localToWorld, center, size);
    NavCarveVolume volume;
    volume.minY = corners[0].y;
    volume.maxY = corners[0].y;
    std::vector<glm::vec2> footprint;
    for (const glm::vec3& corner : corners) {
        footprint.emplace_back(corner.x, corner.z);
        volume.minY = std::min(volume.minY, corner.y);
        volume.maxY = std::max(volume.maxY, corner.y);
    }
    volume.footprint = ConvexHull(std::move(footprint));
    volume.keepTop = keepTop;
    // A box with no area seen from above, such as an upright one of zero width, has a hull of
    // fewer than three points and carves nothing.
    if (volume.footprint.size() >= 3) {
        carves.push_back(std::move(volume));
    }
}

bool NavGeometry::Bounds(glm::vec3& min, glm::vec3& max) const {
    if (vertices.empty()) {
        return false;
    }
    min = max = {vertices[0], vertices[1], vertices[2]};
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
        const glm::vec3 v{vertices[i], vertices[i + 1], vertices[i + 2]};
        min = glm::min(min, v);
        max = glm::max(max, v);
    }
    return true;
}

} // namespace engine
