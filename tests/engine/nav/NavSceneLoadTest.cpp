/*
 * Loads small scenes from the nav fixtures folder into a TestWorld and checks the navigation mesh
 * built from them: its settings, where it has ground, and how agents stand and walk on it. Each
 * test makes its own world, so builds are counted from that world's start. Points are probed
 * through NavMesh's static SamplePosition, while build counts and settings come from the world's
 * NavSystem by way of navtest::Nav.
 */
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "tests/engine/nav/NavTestSupport.h"

#include <gtest/gtest.h>

namespace {

using engine::NavMesh;
using testsupport::TestWorld;

testsupport::TestWorldOptions NavFixture() {
    testsupport::TestWorldOptions options;
    options.contentDir = testsupport::FixturesDir() / "nav";
    return options;
}

engine::NavMeshAgent& Walker(TestWorld& tw) {
    engine::SceneObject* object = tw->scenes().activeScene().FindByPath("Walker");
    EXPECT_NE(object, nullptr);
    return *object->GetComponent<engine::NavMeshAgent>();
}

TEST(NavSceneLoad, TheMeshIsBuiltFromTheSceneAndItsAgentsStandOnIt) {
    // The capture has to exist before the scene is loaded, or errors logged during the load would
    // go uncounted.
    engine::LogCapture log;
    TestWorld tw(NavFixture());
    ASSERT_TRUE(tw.LoadScene("Hall"));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);
    EXPECT_EQ(navtest::Nav(tw).buildCount(), 1);
    EXPECT_FLOAT_EQ(navtest::Nav(tw).buildSettings().agentRadius, 0.4F);
    EXPECT_EQ(navtest::Nav(tw).buildSettings().tileSize, 48);

    engine::NavMeshAgent& walker = Walker(tw);
    EXPECT_FLOAT_EQ(walker.speed(), 4.0F);
    EXPECT_FLOAT_EQ(walker.angularSpeed(), 360.0F);
    EXPECT_FLOAT_EQ(walker.acceleration(), 20.0F);
    EXPECT_FLOAT_EQ(walker.stoppingDistance(), 0.5F);
    EXPECT_FLOAT_EQ(walker.radius(), 0.4F);
    EXPECT_FLOAT_EQ(walker.height(), 1.8F);
    EXPECT_EQ(walker.areaMask(), 1);
    EXPECT_TRUE(walker.isOnNavMesh()) << "agents woken before the build stand on the mesh once it is built";

    EXPECT_FALSE(walker.SetDestination({0, 0, 9})) << "the jump pad is not among its areas";
    // Sampling the same point with all areas allowed finds mesh there, so the refusal above comes
    // from the agent's mask of 1 and not from a hole in the mesh.
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 9}, 0.5F, NavMesh::AllAreas).hit);
    EXPECT_FALSE(NavMesh::SamplePosition({0, 3, 0}, 0.5F, NavMesh::AllAreas).hit) << "nothing on the counter";

    ASSERT_TRUE(walker.SetDestination({6, 0, 0}));
    // The reach of 0.6 lies just above the stopping distance of 0.5, so an agent that halts at its
    // stopping distance still counts as arrived. A result of -1 would mean 600 frames were not
    // enough.
    EXPECT_GT(navtest::WalkUntilArrived(tw, walker, 0.6F, 600), 0);
    EXPECT_LT(navtest::HorizontalDistance(walker.transform().position(), {6, 0, 0}), 0.6F);
}

TEST(NavSceneLoad, LoadingAnotherSceneRebuildsTheMeshFromIt) {
    TestWorld tw(NavFixture());
    ASSERT_TRUE(tw.LoadScene("Hall"));
    // This hit is what gives the later miss at the same point its meaning: the spot had mesh until
    // the second scene replaced it.
    ASSERT_TRUE(NavMesh::SamplePosition({-6, 0, 0}, 0.2F, NavMesh::AllAreas).hit);

    tw->scenes().LoadScene("Yard");
    // The new scene's mesh and agents are checked after one full frame, not straight after the
    // load call.
    tw.Step();
    EXPECT_EQ(navtest::Nav(tw).buildCount(), 2);
    EXPECT_EQ(navtest::Nav(tw).agentCount(), 2U) << "the hall's walker went with its scene";
    EXPECT_FALSE(NavMesh::SamplePosition({-6, 0, 0}, 0.2F, NavMesh::AllAreas).hit);
    const engine::NavMeshHit lawn = NavMesh::SamplePosition({100, 0.2F, 100}, 0.5F, NavMesh::AllAreas);
    ASSERT_TRUE(lawn.hit);
    EXPECT_NEAR(lawn.position.y, 0.0F, 0.15F) << "on the box's top";
    EXPECT_FLOAT_EQ(navtest::Nav(tw).buildSettings().agentRadius, 0.5F)
        << "a scene without settings: defaults";

    auto agentAt = [&](const char* name) -> engine::NavMeshAgent& {
        return *tw->scenes().activeScene().FindByPath(name)->GetComponent<engine::NavMeshAgent>();
    };
    engine::NavMeshAgent& stray = agentAt("Stray");
    EXPECT_FALSE(stray.isOnNavMesh()) << "where the hall's floor was, there is no mesh now";
    // The comparison is exact on purpose: being put on the old floor would have changed the height
    // of 0.5.
    EXPECT_EQ(stray.transform().position(), glm::vec3(-6, 0.5F, 0)) << "never placed on the hall's old mesh";
    engine::NavMeshAgent& gardener = agentAt("Gardener");
    EXPECT_TRUE(gardener.isOnNavMesh());
    EXPECT_NEAR(gardener.transform().position().y, 0.0F, 0.15F);
}

TEST(NavSceneLoad, BadSurfacesAreLoggedAndTheRestIsBuilt) {
    engine::LogCapture log;
    TestWorld tw(NavFixture());
    ASSERT_TRUE(tw.LoadScene("BadArea"));
    // The whole text is matched and must occur once, so a changed wording or a repeated message
    // fails the test.
    EXPECT_EQ(log.Count("NavMeshSurface 'Swamp': unknown area 'Swamp'; the surface is left out of the "
                        "navigation mesh."),
              1U);
    EXPECT_EQ(log.Count("NavMeshObstacle 'Flat': its size must be positive; the obstacle is left out of the "
                        "navigation mesh."),
              1U);
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, 0.2F, NavMesh::AllAreas).hit);
    EXPECT_FALSE(NavMesh::SamplePosition({20, 0, 0}, 1.0F, NavMesh::AllAreas).hit);
}

} // namespace
