/*
 * Checks when a hook registered for the first scene load runs. The hook is registered through the
 * world's options, looks at the world when it is called and stores what it finds in a local
 * record, which the test reads after loading scenes.
 */
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

// What the start-up hook saw when it ran.
struct HookSightings {
    int runs = 0;
    bool sceneBuilt = false;
    bool meshBuilt = false;
    // Starts at -1, which no real frame count equals, so a hook that never ran is not mistaken for
    // one at frame 0.
    int frame = -1;
};

TEST(FirstSceneLoadHook, RunsOnceAfterTheFirstSceneIsBuiltAndBeforeItsFirstFrame) {
    // Declared before the world because the hook keeps a reference to it.
    HookSightings seen;
    testsupport::TestWorldOptions options;
    options.contentDir = testsupport::FixturesDir() / "nav";
    options.extraTypes = [&seen](engine::TypeRegistry& registry) {
        registry.RunAfterFirstSceneLoad([&seen] {
            engine::World& world = engine::World::Current();
            ++seen.runs;
            const engine::SceneObject* walker = world.Find("Walker");
            seen.sceneBuilt = walker != nullptr;
            // The null test comes first, so a missing walker is recorded as false instead of
            // crashing the hook.
            seen.meshBuilt = walker && walker->GetComponent<engine::NavMeshAgent>()->isOnNavMesh();
            seen.frame = world.time().frameCount();
        });
    };
    testsupport::TestWorld tw(options);
    tw.Step(3);
    EXPECT_EQ(seen.runs, 0) << "no scene yet";

    ASSERT_TRUE(tw.LoadScene("Hall"));
    EXPECT_EQ(seen.runs, 1);
    EXPECT_TRUE(seen.sceneBuilt);
    EXPECT_TRUE(seen.meshBuilt) << "after the platform systems took the scene in";
    // Three frames were stepped before the load, and the count has not moved since.
    EXPECT_EQ(seen.frame, 3) << "before the scene's first frame";

    ASSERT_TRUE(tw.LoadScene("Yard"));
    tw.Step();
    ASSERT_TRUE(tw.LoadScene("Hall"));
    EXPECT_EQ(seen.runs, 1) << "once per run";
}

} // namespace
