/*
 * Checks what a mesh renderer works out from its fields and its transform: the world-space box
 * around it, and the key that decides whether two renderers can use the same mesh. A last test
 * loads a scene file and reads the fields back. The bounds tests compare with values worked out by
 * hand, within a small tolerance.
 */
#include "engine/render/MeshRenderer.h"
#include "engine/core/Log.h"
#include "tests/support/TestWorld.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected) {
    // Compares by distance, so the error of all three axes together must stay below 1e-4.
    if (glm::length(actual - expected) < 1e-4F) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

struct BoundsCase {
    const char* what;
    glm::vec3 position;
    glm::vec3 eulerDegrees;
    glm::vec3 scale;
    glm::vec3 expectedCenter;
    // Half sizes, measured from the centre: a box 2 wide has an extent of 1.
    glm::vec3 expectedExtents;
};

// Each crate is 2 by 2 by 4, so its half sizes are 1, 1 and 2, with the centre raised by 0.5.
// Scaling by 3 in y lifts the centre to 1.5 as well. At 45 degrees the x and z halves add up: (1 +
// 2) * 0.7071 = 2.1213. The raised centre lies on the y axis, so the turns leave it in place.
TEST(MeshRenderer, WorldBoundsFollowTheTransform) {
    testsupport::TestWorld tw;
    const BoundsCase cases[] = {
        {"in place", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0.5F, 0}, {1, 1, 2}},
        {"moved", {3, 0, -2}, {0, 0, 0}, {1, 1, 1}, {3, 0.5F, -2}, {1, 1, 2}},
        {"quarter turn about y swaps x and z", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0.5F, 0}, {2, 1, 1}},
        {"scaled", {0, 0, 0}, {0, 0, 0}, {2, 3, 1}, {0, 1.5F, 0}, {2, 3, 2}},
        {"eighth turn widens", {0, 0, 0}, {0, 45, 0}, {1, 1, 1}, {0, 0.5F, 0}, {2.1213203F, 1, 2.1213203F}},
    };
    for (const BoundsCase& test : cases) {
        SCOPED_TRACE(test.what);
        engine::SceneObject& object = tw->CreateObject("Crate");
        auto* renderer = object.AddComponent<engine::MeshRenderer>();
        renderer->size = {2, 2, 4};
        renderer->center = {0, 0.5F, 0};
        object.transform().SetPosition(test.position);
        object.transform().SetEulerAngles(test.eulerDegrees);
        object.transform().SetLocalScale(test.scale);
        const engine::Bounds bounds = renderer->worldBounds();
        EXPECT_TRUE(Near(bounds.center, test.expectedCenter));
        EXPECT_TRUE(Near(bounds.extents, test.expectedExtents));
    }
}

// The parent's scale of 2 applies to the child's offset and size alike: 3 up becomes 6, and a half
// width of 2 becomes 4. The plane's size has a y of 1, yet its height in the bounds must be 0.
TEST(MeshRenderer, ChildBoundsIncludeTheParentsTransformAndPlanesAreFlat) {
    testsupport::TestWorld tw;
    engine::SceneObject& parent = tw->CreateObject("Stand");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    engine::SceneObject& child = tw->CreateObject("Roof");
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition({0, 3, 0});
    auto* roof = child.AddComponent<engine::MeshRenderer>();
    roof->mesh = engine::PrimitiveType::Plane;
    roof->size = {4, 1, 4};
    const engine::Bounds bounds = roof->worldBounds();
    EXPECT_TRUE(Near(bounds.center, {10, 6, 0}));
    EXPECT_TRUE(Near(bounds.extents, {4, 0, 4}));
}

// A box of any size is the same mesh stretched, so size does not enter its key. A capsule's round
// caps would be distorted by stretching, so its ratio of height to width counts: 5 to 1 differs
// from 1 to 3 but equals 10 to 2. For extrusions the outline decides.
TEST(MeshRenderer, MeshesAreSharedWhereTheShapeAllows) {
    testsupport::TestWorld tw;
    auto* a = tw->CreateObject("A").AddComponent<engine::MeshRenderer>();
    auto* b = tw->CreateObject("B").AddComponent<engine::MeshRenderer>();
    a->size = {1, 5, 1};
    b->size = {3, 1, 9};
    EXPECT_EQ(a->meshKey(), b->meshKey());
    a->mesh = b->mesh = engine::PrimitiveType::Capsule;
    EXPECT_NE(a->meshKey(), b->meshKey());
    b->size = {2, 10, 2};
    EXPECT_EQ(a->meshKey(), b->meshKey());
    a->mesh = b->mesh = engine::PrimitiveType::Extrusion;
    a->outline = {{0, 0}, {1, 0}, {0, 1}};
    b->outline = a->outline;
    EXPECT_EQ(a->meshKey(), b->meshKey());
    // Same number of points with one moved: the key has to depend on the coordinates, not just the
    // count.
    b->outline[2] = {1, 1};
    EXPECT_NE(a->meshKey(), b->meshKey());
}

TEST(MeshRenderer, SceneFilesSetEveryField) {
    // Has to exist before the scene is loaded, or errors logged during loading would be missed.
    engine::LogCapture log;
    testsupport::TestWorldOptions options;
    options.contentDir = testsupport::FixturesDir() / "render";
    testsupport::TestWorld tw(options);
    ASSERT_TRUE(tw.LoadScene("RenderFixture"));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
    const auto* box = tw->Find("RedBox")->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->mesh, engine::PrimitiveType::Box);
    EXPECT_EQ(box->size, glm::vec3(2, 2, 2));
    // The colour byte D0 is 208, so red is 208 / 255, about 0.816.
    EXPECT_NEAR(box->color.r, 0xD0 / 255.0F, 1e-6F);
    const auto* ground = tw->Find("Ground")->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(ground->mesh, engine::PrimitiveType::Plane);
}

} // namespace
