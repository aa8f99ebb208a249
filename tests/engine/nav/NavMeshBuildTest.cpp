/*
 * Builds navigation meshes from small scenes or bare geometry and checks where they can be walked
 * on, which areas they carry and what a build logs. Tests lay out surfaces and obstacles, call
 * Rebuild, or Build with their own geometry and settings, and then query through
 * NavMesh::SamplePosition or go through the polygons. The static queries use the mesh of the
 * current world, so they only mean something while a TestWorld is alive and after its build.
 */
#include "engine/core/Log.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "tests/engine/nav/NavTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::NavAreas;
using engine::NavMesh;
using testsupport::TestWorld;

// Area indices become single-bit masks, so they can be combined with | in a query.
constexpr int kWalkableMask = 1 << NavAreas::kWalkable;
constexpr int kJumpMask = 1 << NavAreas::kJump;

struct Probe {
    const char* what;
    glm::vec3 point;
    // Kept small in most probes, so that a hit means the mesh is at the point and not merely near
    // it.
    float maxDistance;
    bool found;
};

void ExpectProbes(const std::vector<Probe>& probes, int areaMask = NavMesh::AllAreas) {
    for (const Probe& probe : probes) {
        const engine::NavMeshHit hit = NavMesh::SamplePosition(probe.point, probe.maxDistance, areaMask);
        EXPECT_EQ(hit.hit, probe.found) << probe.what;
        if (hit.hit) {
            // The distance is checked only for a hit; a miss has no point to measure.
            EXPECT_LE(hit.distance, probe.maxDistance) << probe.what;
        }
    }
}

TEST(NavMeshBuild, FloorWithObstacleLeavesTheObstacleAndAnAgentRadiusAroundItOut) {
    TestWorld tw;
    navtest::MakeFloor(tw.world(), {0, 0, 0}, {20, 0, 12});
    navtest::MakeObstacle(tw.world(), {0, 0, 0}, {2, 3, 8});
    ASSERT_TRUE(navtest::Nav(tw).Rebuild());

    // The obstacle's side is at x = 1 and the agent radius of 0.5 moves the mesh back to 1.5. From
    // 1.3 a reach of 0.1 gets to 1.4 and finds nothing, while 2.0 is on the mesh. The floor's rim
    // works alike: it ends at -10, the mesh at about -9.5.
    ExpectProbes({
        {"open floor, left", {-6, 0, 0}, 0.2F, true},
        {"open floor, right", {6, 0, 3}, 0.2F, true},
        {"past the obstacle's end", {0, 0, 5.2F}, 0.2F, true},
        {"under the obstacle", {0, 0, 0}, 0.2F, false},
        {"within an agent radius of its side", {1.3F, 0, 0}, 0.1F, false},
        {"clear of its side", {2.0F, 0, 0}, 0.1F, true},
        {"the floor's own rim", {-9.9F, 0, 0}, 0.1F, false},
    });
}

TEST(NavMeshBuild, HollowBoxesGrowNoWalkableIslandInsideOrOnTop) {
    TestWorld tw;
    navtest::MakeFloor(tw.world(), {0, 0, 0}, {30, 0, 14});
    // Taller than an agent and wider than its radius: Recast alone would walk its inside floor and top.
    navtest::MakeObstacle(tw.world(), {-7, 0, 0}, {5, 3, 5});
    engine::SceneObject& platform = tw->CreateObject("Platform");
    platform.transform().SetPosition({7, 0, 0});
    auto* surface = platform.AddComponent<engine::NavMeshSurface>();
    surface->shape = engine::NavSurfaceShape::Box;
    // Half the height of 3, so the box stands on the floor and its top is at y = 3, like the
    // obstacle's.
    surface->center = {0, 1.5F, 0};
    surface->size = {5, 3, 5};
    ASSERT_TRUE(navtest::Nav(tw).Rebuild());

    // The two solids have the same size and differ only in kind: the surface box gets a walkable
    // top, the obstacle none. Reaches of up to 0.4 keep a probe from finding the floor outside or
    // another level.
    ExpectProbes({
        {"obstacle top", {-7, 3, 0}, 0.4F, false},
        {"obstacle top, off centre", {-6, 3, 1}, 0.4F, false},
        {"obstacle inside floor", {-7, 0.05F, 0}, 0.4F, false},
        {"obstacle inside, half way up", {-7, 1.5F, 0}, 0.4F, false},
        {"walkable box top", {7, 3, 0}, 0.3F, true},
        {"walkable box inside floor", {7, 0.05F, 0}, 0.4F, false},
        {"walkable box inside, half way up", {7, 1.5F, 0}, 0.4F, false},
        {"floor between them", {0, 0, 0}, 0.2F, true},
    });
    // The probes test single points; this goes through the whole mesh, so an island anywhere over
    // the obstacle's footprint shows up.
    for (const engine::NavPolygon& polygon : navtest::Nav(tw).mesh()->Polygons()) {
        const bool overObstacle =
            polygon.centroid.x > -9.5F && polygon.centroid.x < -4.5F && std::abs(polygon.centroid.z) < 2.5F;
        EXPECT_FALSE(overObstacle) << "polygon at " << polygon.centroid.x << ", " << polygon.centroid.y
                                   << ", " << polygon.centroid.z;
    }
}

TEST(NavMeshBuild, EveryPolygonCarriesTheFlagsOfItsArea) {
    TestWorld tw;
    navtest::MakeFloor(tw.world(), {0, 0, 0}, {10, 0, 10});
    navtest::MakeFloor(tw.world(), {0, 0, 9}, {4, 0, 4}, "Jump");
    ASSERT_TRUE(navtest::Nav(tw).Rebuild());

    int jumpPolygons = 0;
    const std::vector<engine::NavPolygon> polygons = navtest::Nav(tw).mesh()->Polygons();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(polygons.empty());
    for (const engine::NavPolygon& polygon : polygons) {
        // A polygon with no flags would match no mask, so no query could ever find it.
        ASSERT_NE(polygon.flags, 0);
        // The floor ends at z = 5 and the pad begins at 7, so a centroid beyond 6 can only belong
        // to the pad.
        const int expectedArea = polygon.centroid.z > 6.0F ? NavAreas::kJump : NavAreas::kWalkable;
        EXPECT_EQ(polygon.area, expectedArea);
        EXPECT_EQ(polygon.flags, NavAreas::Flags(expectedArea));
        jumpPolygons += polygon.area == NavAreas::kJump ? 1 : 0;
    }
    EXPECT_GT(jumpPolygons, 0);
}

TEST(NavMeshBuild, SamplingKeepsToTheAreasOfTheMask) {
    TestWorld tw;
    navtest::MakeFloor(tw.world(), {0, 0, 0}, {10, 0, 10});
    navtest::MakeFloor(tw.world(), {0, 0, 9}, {4, 0, 4}, "Jump");
    ASSERT_TRUE(navtest::Nav(tw).Rebuild());

    struct Case {
        const char* what;
        glm::vec3 point;
        float maxDistance;
        int mask;
        int expectedMask; // 0: no hit
    };
    // From the gap's centre at z = 6 both meshes are about 1.5 away, an agent radius behind their
    // edges at 5 and 7. A reach of 2.5 therefore gets to either and the mask decides; 0.5 gets to
    // neither.
    const std::vector<Case> cases{
        {"jump pad, walkable only", {0, 0, 9}, 1.0F, kWalkableMask, 0},
        {"jump pad, jump only", {0, 0, 9}, 1.0F, kJumpMask, kJumpMask},
        {"jump pad, all areas", {0, 0, 9}, 1.0F, NavMesh::AllAreas, kJumpMask},
        {"floor, jump only", {0, 0, 0}, 1.0F, kJumpMask, 0},
        {"floor, all areas", {0, 0, 0}, 1.0F, NavMesh::AllAreas, kWalkableMask},
        {"floor, both named areas", {0, 0, 0}, 1.0F, kWalkableMask | kJumpMask, kWalkableMask},
        {"gap, walkable within reach", {0, 0, 6}, 2.5F, kWalkableMask, kWalkableMask},
        {"gap, jump within reach", {0, 0, 6}, 2.5F, kJumpMask, kJumpMask},
        {"gap, nothing that close", {0, 0, 6}, 0.5F, NavMesh::AllAreas, 0},
        {"no areas at all", {0, 0, 0}, 1.0F, 0, 0},
    };
    for (const Case& c : cases) {
        const engine::NavMeshHit hit = NavMesh::SamplePosition(c.point, c.maxDistance, c.mask);
        EXPECT_EQ(hit.hit, c.expectedMask != 0) << c.what;
        if (c.expectedMask != 0) {
            EXPECT_EQ(hit.mask, c.expectedMask) << c.what;
            EXPECT_LE(hit.distance, c.maxDistance) << c.what;
            // The reported distance must be the real one between the query point and the returned
            // position.
            EXPECT_NEAR(hit.distance, glm::distance(hit.position, c.point), 1e-4F) << c.what;
        }
    }
    const engine::NavMeshHit gap = NavMesh::SamplePosition({0, 0, 6}, 2.5F, kWalkableMask);
    EXPECT_LT(gap.position.z, 5.0F) << "the nearest walkable point lies on the floor's edge";
}

TEST(NavMeshBuild, ALaterAreaWinsWhereSurfacesOverlap) {
    TestWorld tw;
    navtest::MakeFloor(tw.world(), {0, 0, 0}, {12, 0, 12});
    navtest::MakeFloor(tw.world(), {0, 0, 0}, {2, 0, 12}, "Jump");
    ASSERT_TRUE(navtest::Nav(tw).Rebuild());

    EXPECT_EQ(NavMesh::SamplePosition({0, 0, 0}, 0.2F, NavMesh::AllAreas).mask, kJumpMask);
    // With the strip closed to the query, the nearest walkable ground lies beyond its edge, one
    // unit from the centre. The 0.9 allows for the mesh's cell size.
    const engine::NavMeshHit walkable = NavMesh::SamplePosition({0, 0, 0}, 3.0F, kWalkableMask);
    ASSERT_TRUE(walkable.hit);
    EXPECT_GE(walkable.distance, 0.9F);
}

TEST(NavMeshBuild, NothingToBuildOnGivesNoMeshAndQueriesFindNothing) {
    engine::LogCapture log;
    TestWorld tw;
    EXPECT_FALSE(navtest::Nav(tw).Rebuild());
    EXPECT_EQ(navtest::Nav(tw).mesh(), nullptr);
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 100.0F, NavMesh::AllAreas).hit);
    // An empty scene makes Rebuild return false but is a normal state, so no error may be logged.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
}

TEST(NavMeshBuild, UnusableInputIsLoggedAndLeftOut) {
    engine::LogCapture log;
    TestWorld tw;
    navtest::MakeFloor(tw.world(), {0, 0, 0}, {10, 0, 10});
    navtest::MakeFloor(tw.world(), {30, 0, 0}, {10, 0, 10}, "Swamp").SetName("Swamp");
    navtest::MakeFloor(tw.world(), {60, 0, 0}, {-4, 0, 10}).SetName("Inverted");
    // One good floor is enough for the build to succeed; the two bad surfaces are skipped one by
    // one.
    ASSERT_TRUE(navtest::Nav(tw).Rebuild());
    EXPECT_EQ(log.Count("NavMeshSurface 'Swamp': unknown area 'Swamp'; the surface is left out of the "
                        "navigation mesh."),
              1U);
    EXPECT_TRUE(log.Contains("NavMeshSurface 'Inverted': its size must be positive"));
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, 0.2F, NavMesh::AllAreas).hit);
    EXPECT_FALSE(NavMesh::SamplePosition({30, 0, 0}, 1.0F, NavMesh::AllAreas).hit);

    engine::NavGeometry geometry;
    geometry.AddPlane(glm::mat4(1.0F), {0, 0, 0}, {10, 0, 10}, 1);
    engine::NavBuildSettings settings;
    settings.cellSize = 0.0F;
    // Drops the messages of the first build so that the count below covers only this one.
    log.Clear();
    EXPECT_FALSE(navtest::Nav(tw).Build(geometry, settings));
    EXPECT_EQ(log.Count("Navigation mesh not built: the build settings are out of range."), 1U);
    // The floor at the origin was found a moment ago; a failed build leaves no mesh at all rather
    // than the previous one.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 0.2F, NavMesh::AllAreas).hit) << "the old mesh is gone";
}

TEST(NavMeshBuild, LargeBuildsReportTheirProgress) {
    engine::LogCapture log;
    TestWorld tw;
    engine::NavGeometry geometry;
    geometry.AddPlane(glm::mat4(1.0F), {0, 0, 0}, {40, 0, 40}, 1);
    engine::NavBuildSettings settings;
    settings.tileSize = 32; // 4.8 units: 9 by 9 tiles
    ASSERT_TRUE(navtest::Nav(tw).Build(geometry, settings));
    std::vector<std::string> progress;
    for (const engine::LogEntry& entry : log.Entries()) {
        if (entry.message.starts_with("Building navigation mesh: ")) {
            progress.push_back(entry.message);
        }
    }
    // Progress is logged every 21 tiles, which is 81 / 4 rounded up, and once more at the end.
    // Percentages are cut, not rounded: 21 / 81 is 25.9 and reads 25%.
    EXPECT_EQ(progress, (std::vector<std::string>{"Building navigation mesh: 25% (21/81 tiles)",
                                                  "Building navigation mesh: 51% (42/81 tiles)",
                                                  "Building navigation mesh: 77% (63/81 tiles)",
                                                  "Building navigation mesh: 100% (81/81 tiles)"}));
    EXPECT_EQ(navtest::Nav(tw).mesh()->tileCount(), 81);

    log.Clear();
    // Empties the geometry first, or the large plane would be built again along with the small
    // one.
    geometry = {};
    geometry.AddPlane(glm::mat4(1.0F), {0, 0, 0}, {10, 0, 10}, 1);
    ASSERT_TRUE(navtest::Nav(tw).Build(geometry, settings));
    // Ten units at 4.8 a tile need only 3 by 3 tiles.
    EXPECT_FALSE(log.Contains("Building navigation mesh")) << "small builds stay quiet";
}

} // namespace
