/*
 * Turns a MeshKey into a list of flat-shaded triangles. BuildMesh picks the shape: box and plane
 * are written out as quads, the round shapes hand Lathe a profile to spin around y, and an
 * extrusion gets its caps from Triangulate and its walls from the outline's edges. All of them end
 * in MeshWriter, which derives each normal from the winding and drops triangles without area, so
 * the order of the corners alone decides which side of a face is its front.
 */
#include "engine/render/PrimitiveMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <limits>

namespace engine {

// An empty mesh gives a default Bounds, since the extreme starting values below would otherwise
// come out as an inside-out box.
Bounds MeshData::bounds() const {
    if (vertices.empty()) {
        return {};
    }
    glm::vec3 low(std::numeric_limits<float>::max());
    // lowest() is the most negative float; min() would be the smallest positive one and give a
    // wrong top for a mesh lying wholly below zero.
    glm::vec3 high(std::numeric_limits<float>::lowest());
    for (const MeshVertex& vertex : vertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    return Bounds::MinMax(low, high);
}

namespace primitives {
namespace {

class MeshWriter {
public:
    void Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
        const glm::vec3 cross = glm::cross(b - a, c - a);
        const float length = glm::length(cross);
        // Corners that coincide or lie on one line have no usable normal, and the division below
        // would yield NaN or noise. Lathe counts on this: where a profile touches the axis, one
        // half of each quad collapses and is dropped here.
        if (length < 1e-9F) {
            return;
        }
        const glm::vec3 normal = cross / length;
        data_.vertices.push_back({a, normal});
        data_.vertices.push_back({b, normal});
        data_.vertices.push_back({c, normal});
    }
    // Corners in order around the face, seen from outside with the normal pointing at the viewer
    // counter-clockwise in a right-handed frame.
    void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // Moves the vertices out and leaves the writer empty, so it is the last call on a writer.
    MeshData Take() { return std::move(data_); }

private:
    MeshData data_;
};

glm::vec3 Ring(float angle, float radius, float y) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

float SegmentAngle(int segment) {
    return glm::two_pi<float>() * static_cast<float>(segment) / static_cast<float>(kRoundSegments);
}

// A solid of revolution around y from a profile of (radius, y) points running from the bottom to the
// top. Zero radii close the ends.
MeshData Lathe(std::span<const glm::vec2> profile) {
    // Walking the profile upwards makes the quads face away from the axis; a profile from top to
    // bottom would turn the solid inside out. The cylinder's three profile steps give 16 triangles
    // for each cap and 32 for the side, 64 in all.
    MeshWriter writer;
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const glm::vec2& low = profile[i];
        const glm::vec2& high = profile[i + 1];
        for (int segment = 0; segment < kRoundSegments; ++segment) {
            const float a0 = SegmentAngle(segment);
            const float a1 = SegmentAngle(segment + 1);
            writer.Quad(Ring(a0, low.x, low.y), Ring(a0, high.x, high.y), Ring(a1, high.x, high.y),
                        Ring(a1, low.x, low.y));
        }
    }
    return writer.Take();
}

// Runs from the equator (radius 0.5 at centerY) to the pole, upwards for direction 1 and downwards
// for -1. With kSphereRings at 8 that is four steps, so five points.
std::vector<glm::vec2> HemisphereProfile(float centerY, float direction) {
    std::vector<glm::vec2> points;
    const int steps = kSphereRings / 2;
    for (int step = 0; step <= steps; ++step) {
        const float angle = glm::half_pi<float>() * static_cast<float>(step) / static_cast<float>(steps);
        points.emplace_back(0.5F * std::cos(angle), centerY + direction * 0.5F * std::sin(angle));
    }
    return points;
}

// Twice the signed area of the triangle o, a, b: positive when it turns counter-clockwise, zero
// when the points lie on one line.
double Cross2(const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
    return static_cast<double>(a.x - o.x) * (b.y - o.y) - static_cast<double>(a.y - o.y) * (b.x - o.x);
}

// Needs a counter-clockwise triangle. Points on an edge count as inside, so Triangulate refuses an
// ear that another corner merely touches.
bool InsideTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return Cross2(a, b, p) >= 0.0 && Cross2(b, c, p) >= 0.0 && Cross2(c, a, p) >= 0.0;
}

// Ear clipping of a counter-clockwise simple polygon: index triples.
std::vector<std::array<std::size_t, 3>> Triangulate(std::span<const glm::vec2> polygon) {
    std::vector<std::size_t> remaining(polygon.size());
    for (std::size_t i = 0; i < remaining.size(); ++i) {
        remaining[i] = i;
    }
    std::vector<std::array<std::size_t, 3>> triangles;
    // Caps the tries at n squared (16 for a four-cornered outline), so that a polygon in which no
    // ear can be found still ends the loop.
    std::size_t guard = remaining.size() * remaining.size();
    std::size_t i = 0;
    while (remaining.size() > 3 && guard-- > 0) {
        const std::size_t n = remaining.size();
        const std::size_t ia = remaining[(i + n - 1) % n];
        const std::size_t ib = remaining[i % n];
        const std::size_t ic = remaining[(i + 1) % n];
        // Only a convex corner can be an ear; at a reflex or straight one the product is not
        // positive and the inner loop is skipped.
        bool ear = Cross2(polygon[ia], polygon[ib], polygon[ic]) > 0.0;
        for (std::size_t j = 0; ear && j < n; ++j) {
            const std::size_t other = remaining[j];
            ear = other == ia || other == ib || other == ic ||
                  !InsideTriangle(polygon[other], polygon[ia], polygon[ib], polygon[ic]);
        }
        if (ear) {
            triangles.push_back({ia, ib, ic});
            // Cutting off the tip leaves a polygon with one corner less, still in order. Run to
            // the end, n corners give n - 2 triangles.
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i % n));
        } else {
            ++i;
        }
    }
    if (remaining.size() == 3) {
        triangles.push_back({remaining[0], remaining[1], remaining[2]});
    }
    return triangles;
}

// Shoelace sum, positive for counter-clockwise: the square (0,0), (1,0), (1,1), (0,1) adds up to 2
// and returns 1.
double SignedArea(std::span<const glm::vec2> polygon) {
    double area = 0.0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2& a = polygon[i];
        const glm::vec2& b = polygon[(i + 1) % polygon.size()];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return area * 0.5;
}

} // namespace

MeshData Box() {
    MeshWriter writer;
    const float h = 0.5F;
    // Each face: corners counter-clockwise seen from outside (right-handed), so the normal points out.
    writer.Quad({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h});
    writer.Quad({-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h});
    writer.Quad({-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h});
    writer.Quad({-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h});
    writer.Quad({h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h});
    writer.Quad({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h});
    return writer.Take();
}

MeshData Cylinder() {
    const glm::vec2 profile[] = {{0.0F, -0.5F}, {0.5F, -0.5F}, {0.5F, 0.5F}, {0.0F, 0.5F}};
    return Lathe(profile);
}

MeshData Cone() {
    const glm::vec2 profile[] = {{0.0F, -0.5F}, {0.5F, -0.5F}, {0.0F, 0.5F}};
    return Lathe(profile);
}

MeshData Sphere() {
    return Capsule(1.0F);
}

MeshData Capsule(float heightRatio) {
    // Built at a diameter of 1, then squeezed into the unit box; scaled by the renderer's size (whose
    // ratio the key holds) the caps come out round again.
    const float height = std::max(heightRatio, 1.0F);
    // Half the length of the straight part. A ratio of 2 gives 0.5: caps centred at y = -0.5 and
    // 0.5 reach from -1 to 1, and the division by height below brings them back to -0.5 and 0.5.
    const float capCenter = 0.5F * height - 0.5F;
    std::vector<glm::vec2> profile = HemisphereProfile(-capCenter, -1.0F);
    // The lower half comes equator first, but Lathe needs its profile from the bottom up.
    std::reverse(profile.begin(), profile.end());
    const std::vector<glm::vec2> top = HemisphereProfile(capCenter, 1.0F);
    // Where the caps meet (a sphere) the shared equator ring appears once.
    const bool sphere = capCenter <= 0.0F;
    // In a longer capsule both equators stay as neighbours, and Lathe joins them into the straight
    // side.
    profile.insert(profile.end(), top.begin() + (sphere ? 1 : 0), top.end());
    for (glm::vec2& point : profile) {
        point.y /= height;
    }
    return Lathe(profile);
}

MeshData Plane() {
    MeshWriter writer;
    const float h = 0.5F;
    writer.Quad({-h, 0.0F, -h}, {-h, 0.0F, h}, {h, 0.0F, h}, {h, 0.0F, -h});
    return writer.Take();
}

MeshData Extrusion(std::span<const glm::vec2> outline) {
    if (outline.size() < 3) {
        return {};
    }
    std::vector<glm::vec2> polygon(outline.begin(), outline.end());
    // Triangulate finds ears only in counter-clockwise order, and the caps and walls take their
    // facing from it, so a clockwise outline is turned round first.
    if (SignedArea(polygon) < 0.0) {
        std::reverse(polygon.begin(), polygon.end());
    }
    MeshWriter writer;
    const float h = 0.5F;
    const auto at = [&](std::size_t i, float y) { return glm::vec3(polygon[i].x, y, polygon[i].y); };
    for (const auto& [a, b, c] : Triangulate(polygon)) {
        // Counter-clockwise in x and z has its normal along -y. The top therefore swaps two
        // corners to face up, while the bottom keeps the order and faces down.
        writer.Triangle(at(a, h), at(c, h), at(b, h));
        writer.Triangle(at(a, -h), at(b, -h), at(c, -h));
    }
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const std::size_t next = (i + 1) % polygon.size();
        writer.Quad(at(i, -h), at(i, h), at(next, h), at(next, -h));
    }
    return writer.Take();
}

} // namespace primitives

// Only extrusions read the outline, and they ignore the key's variant, so the caller must pass the
// outline that the key was made from. A capsule's variant of 250 becomes a ratio of 2.5.
MeshData BuildMesh(const MeshKey& key, std::span<const glm::vec2> outline) {
    switch (key.type) {
    case PrimitiveType::Box:
        return primitives::Box();
    case PrimitiveType::Cylinder:
        return primitives::Cylinder();
    case PrimitiveType::Sphere:
        return primitives::Sphere();
    case PrimitiveType::Cone:
        return primitives::Cone();
    case PrimitiveType::Capsule:
        return primitives::Capsule(static_cast<float>(key.variant) / 100.0F);
    case PrimitiveType::Plane:
        return primitives::Plane();
    case PrimitiveType::Extrusion:
        return primitives::Extrusion(outline);
    }
    return {};
}

} // namespace engine
