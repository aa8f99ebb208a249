#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace engine {

// One piece of a path between two control points as a cubic polynomial in u (0..1).
struct CubicSegment {
    glm::vec3 a{0.0F};
    glm::vec3 b{0.0F};
    glm::vec3 c{0.0F};
    glm::vec3 d{0.0F};

    glm::vec3 Position(float u) const { return ((a * u + b) * u + c) * u + d; }
    glm::vec3 Derivative(float u) const { return (3.0F * a * u + 2.0F * b) * u + c; }
    // Length of the curve between two parameters (five-point Gauss-Legendre quadrature, exact
    // enough for the short pieces of an arc-length table).
    double ArcLength(float from, float to) const;
};

// Centripetal Catmull-Rom through every point (alpha 0.5): it passes through the points, never forms
// cusps or loops on unevenly spaced points, and needs no authored tangents. An open curve gets
// mirrored end points so that it starts and ends heading along its first and last legs; a closed one
// also joins the last point back to the first. Fewer than two points give no segments.
void BuildCatmullRomSegments(const std::vector<glm::vec3>& points, bool closed,
                             std::vector<CubicSegment>& segments);

} // namespace engine
