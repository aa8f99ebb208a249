/*
 * Turns a list of control points into cubic pieces that can be evaluated and measured. Each piece
 * needs four points: its two ends and one neighbour on either side, wrapped around for a closed
 * path and mirrored at the ends of an open one. The neighbours shape the two end tangents, which
 * are then converted to polynomial coefficients.
 */
#include "engine/spline/SplineCurve.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine {
namespace {

constexpr float kMinimumKnotSpan = 1e-4F;

struct QuadraturePoint {
    float node;
    float weight;
};
// Five-point Gauss-Legendre rule on [-1, 1].
constexpr QuadraturePoint kGaussLegendre[] = {{0.0F, 0.5688888888888889F},
                                              {-0.5384693101056831F, 0.4786286704993665F},
                                              {0.5384693101056831F, 0.4786286704993665F},
                                              {-0.9061798459386640F, 0.2369268850561891F},
                                              {0.9061798459386640F, 0.2369268850561891F}};

// Knot spacing of the centripetal parameterisation: the square root of the leg length.
float KnotSpan(const glm::vec3& from, const glm::vec3& to) {
    return std::sqrt(glm::distance(from, to));
}

// The Hermite form of one non-uniform Catmull-Rom piece from p1 to p2.
CubicSegment Segment(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3) {
    CubicSegment segment;
    segment.d = p1;
    const float t12 = KnotSpan(p1, p2);
    // Coinciding ends give a constant piece at p1. It is still added to the list, so segment i
    // keeps starting at point i.
    if (t12 < kMinimumKnotSpan) {
        return segment;
    }
    // A repeated neighbour carries no direction; fall back to the spacing of the middle leg.
    const float t01 = std::max(KnotSpan(p0, p1), kMinimumKnotSpan);
    const float t23 = std::max(KnotSpan(p2, p3), kMinimumKnotSpan);
    // Tangents are scaled to u over 0..1. On a line with p0 = 0, p1 = 1, p2 = 5 the spans are 1
    // and 2, so m1 = 4 + 2 * (1 - 5/3), about 2.67.
    const glm::vec3 m1 = p2 - p1 + t12 * ((p1 - p0) / t01 - (p2 - p0) / (t01 + t12));
    const glm::vec3 m2 = p2 - p1 + t12 * ((p3 - p2) / t23 - (p3 - p1) / (t12 + t23));
    segment.a = 2.0F * (p1 - p2) + m1 + m2;
    segment.b = -3.0F * (p1 - p2) - 2.0F * m1 - m2;
    segment.c = m1;
    return segment;
}

} // namespace

double CubicSegment::ArcLength(float from, float to) const {
    const float half = 0.5F * (to - from);
    const float middle = 0.5F * (to + from);
    float sum = 0.0F;
    for (const QuadraturePoint& point : kGaussLegendre) {
        sum += point.weight * glm::length(Derivative(middle + half * point.node));
    }
    // The weights add up to 2, so a constant speed s gives s * (to - from).
    return static_cast<double>(sum * half);
}

void BuildCatmullRomSegments(const std::vector<glm::vec3>& points, bool closed,
                             std::vector<CubicSegment>& segments) {
    segments.clear();
    const std::size_t n = points.size();
    if (n < 2) {
        return;
    }
    const std::size_t count = closed ? n : n - 1;
    const auto at = [&](std::size_t i) -> const glm::vec3& { return points[i % n]; };
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec3& p1 = at(i);
        const glm::vec3& p2 = at(i + 1);
        // Adding n keeps the unsigned index from wrapping below zero at i = 0. For an open start
        // at 0 with the next point at 3, the mirrored point is -3.
        const glm::vec3 p0 = (closed || i > 0) ? at(i + n - 1) : 2.0F * p1 - p2;
        const glm::vec3 p3 = (closed || i + 2 < n) ? at(i + 2) : 2.0F * p2 - p1;
        segments.push_back(Segment(p0, p1, p2, p3));
    }
}

} // namespace engine
