/*
 * Checks the generated meshes by geometry instead of by listed vertices: volume, winding, normals
 * and bounds. Meshes are read as plain triangle lists, three vertices to a face. Solids are built
 * to fit a box one unit wide around the origin, and a renderer's scale gives them their real size.
 */
#include "engine/render/PrimitiveMesh.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::MeshData;

// Signed volume by the divergence theorem: positive only when every face winds outwards, and equal to
// the solid's volume only when the surface is closed.
double Volume(const MeshData& mesh) {
    double volume = 0.0;
    for (std::size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
        const glm::dvec3 a(mesh.vertices[i].position);
        const glm::dvec3 b(mesh.vertices[i + 1].position);
        const glm::dvec3 c(mesh.vertices[i + 2].position);
        // Each face forms a tetrahedron with the origin, whose signed volume is a · (b × c) / 6.
        // Parts outside the solid cancel between faces turned towards the origin and faces turned
        // away, so the origin's position does not matter on a closed surface.
        volume += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return volume;
}

// The stored normal is the face's, pointing the way its winding says.
bool NormalsMatchWinding(const MeshData& mesh) {
    for (std::size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
        const glm::vec3 a = mesh.vertices[i].position;
        const glm::vec3 cross =
            glm::cross(mesh.vertices[i + 1].position - a, mesh.vertices[i + 2].position - a);
        // A cosine of 0.999 allows about 2.6 degrees of difference. A face wound the wrong way
        // gives a value near -1 and fails.
        if (glm::dot(glm::normalize(cross), mesh.vertices[i].normal) < 0.999F) {
            return false;
        }
    }
    return true;
}

double PolygonArea(int sides, double radius) {
    // Sums the triangles from the centre to each side. With 4 sides and radius 0.5 this gives 0.5
    // * 4 * 0.25 * 1 = 0.5, the area of a square with diagonal 1.
    return 0.5 * sides * radius * radius * std::sin(2.0 * glm::pi<double>() / sides);
}

struct SolidCase {
    const char* name;
    MeshData mesh;
    double volume;
    // A share of the expected volume, not an absolute amount. Zero skips the comparison, leaving
    // only the demand for a positive volume, as in the capsule's row.
    double tolerance;
};

TEST(PrimitiveMesh, SolidsAreClosedWindOutwardsAndFillTheUnitBox) {
    // Round solids are prisms with flat sides, so the exact value to expect is the polygon's area
    // and not the circle's. The cone holds a third of the cylinder.
    const double disc = PolygonArea(engine::primitives::kRoundSegments, 0.5);
    // A unit square without its upper right quarter, hence 0.75. The inner corner also tests
    // outlines that are not convex.
    const glm::vec2 lShape[] = {{-0.5F, -0.5F}, {0.5F, -0.5F}, {0.5F, 0.0F},
                                {0.0F, 0.0F},   {0.0F, 0.5F},  {-0.5F, 0.5F}};
    // The same corners in reverse order. The extrusion has to turn its faces outwards for either
    // direction, or the volume would come out negative.
    const glm::vec2 lShapeClockwise[] = {{-0.5F, 0.5F}, {0.0F, 0.5F},  {0.0F, 0.0F},
                                         {0.5F, 0.0F},  {0.5F, -0.5F}, {-0.5F, -0.5F}};
    const std::vector<SolidCase> cases = {
        {"box", engine::primitives::Box(), 1.0, 1e-6},
        {"cylinder", engine::primitives::Cylinder(), disc, 1e-6},
        {"cone", engine::primitives::Cone(), disc / 3.0, 1e-6},
        // Rings of a sphere are polygons too: a little less than the round sphere.
        {"sphere", engine::primitives::Sphere(), glm::pi<double>() / 6.0, 0.08},
        {"capsule", engine::primitives::Capsule(2.0F), 0.0, 0.0},
        {"extrusion", engine::primitives::Extrusion(lShape), 0.75, 1e-6},
        {"clockwise extrusion", engine::primitives::Extrusion(lShapeClockwise), 0.75, 1e-6},
    };
    for (const SolidCase& solid : cases) {
        SCOPED_TRACE(solid.name);
        ASSERT_GT(solid.mesh.triangleCount(), 0U);
        EXPECT_TRUE(NormalsMatchWinding(solid.mesh));
        const double volume = Volume(solid.mesh);
        EXPECT_GT(volume, 0.0);
        if (solid.tolerance > 0.0) {
            EXPECT_NEAR(volume, solid.volume, solid.volume * solid.tolerance + 1e-9);
        }
        const engine::Bounds bounds = solid.mesh.bounds();
        EXPECT_NEAR(glm::length(bounds.center), 0.0F, 1e-5F);
        EXPECT_NEAR(bounds.extents.y, 0.5F, 1e-5F);
        // Only an upper limit, because the corners of a polygon need not reach the full 0.5 along
        // x.
        EXPECT_LE(bounds.extents.x, 0.5F + 1e-5F);
    }
}

TEST(PrimitiveMesh, CapsuleCapsStayRoundInItsRatio) {
    // Built for a height of three widths: scaled by (1, 3, 1) the caps are half spheres of radius 0.5.
    const MeshData capsule = engine::primitives::Capsule(3.0F);
    for (const engine::MeshVertex& vertex : capsule.vertices) {
        const glm::vec3 scaled = vertex.position * glm::vec3(1.0F, 3.0F, 1.0F);
        // At a height of 3 and radius 0.5 the cap centres lie at y = 1 and -1; the sign of y picks
        // the nearer one.
        const float capCenter = std::copysign(1.0F, scaled.y);
        // Vertices between the cap centres belong to the straight part and have no reason to lie
        // on a sphere. The margin leaves out those on the seam.
        if (std::abs(scaled.y) > 1.0F + 1e-4F) {
            EXPECT_NEAR(glm::length(scaled - glm::vec3(0.0F, capCenter, 0.0F)), 0.5F, 1e-4F);
        }
    }
    // A ratio below one cannot have a straight part: a sphere.
    EXPECT_NEAR(Volume(engine::primitives::Capsule(0.5F)), Volume(engine::primitives::Sphere()), 1e-6);
}

TEST(PrimitiveMesh, PlaneFacesUpAndDegenerateOutlinesAreEmpty) {
    const MeshData plane = engine::primitives::Plane();
    ASSERT_EQ(plane.triangleCount(), 2U);
    for (const engine::MeshVertex& vertex : plane.vertices) {
        EXPECT_EQ(vertex.normal, glm::vec3(0.0F, 1.0F, 0.0F));
    }
    // Two points enclose no area, and no points at all must not fail either: both give a mesh
    // without vertices.
    const glm::vec2 line[] = {{0.0F, 0.0F}, {0.5F, 0.5F}};
    EXPECT_TRUE(engine::primitives::Extrusion(line).vertices.empty());
    EXPECT_TRUE(engine::primitives::Extrusion({}).vertices.empty());
}

} // namespace
