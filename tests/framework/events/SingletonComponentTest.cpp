/*
 * Checks the lifecycle that SingletonComponent gives its subclasses: creation on first use,
 * removal of duplicates, replacement after destruction and survival across scene loads. Instance()
 * looks for an existing component, including one on an inactive object, before it makes a new one.
 * Destruction is observed after a world step, so tests step before looking at what is left.
 */
#include "framework/events/SingletonComponent.h"
#include "engine/core/World.h"
#include "framework/data/SaveData.h"
#include "framework/levels/LevelManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TestWorld;
using VelmoraGame::LevelSystem::LevelManager;

// Passes itself as the template argument, which gives it an instance of its own, apart from
// LevelManager and SaveData. The counter shows whether the creation hook ran, and how often.
class Manager : public VelmoraGame::Singleton::SingletonComponent<Manager> {
public:
    int childAwakes = 0;

protected:
    void ChildAwake() override { ++childAwakes; }
};

TEST(SingletonComponent, InstanceCreatesAnObjectNamedAfterTheTypeWithChildAwakeDone) {
    TestWorld tw;
    LevelManager* manager = LevelManager::Instance();
    ASSERT_NE(manager, nullptr);
    // The object name includes the namespaces joined with dots. SaveData sits in the global
    // namespace, so its name has no prefix.
    EXPECT_EQ(manager->sceneObject().name(), "VelmoraGame.LevelSystem.LevelManager");
    EXPECT_EQ(LevelManager::Instance(), manager);
    EXPECT_EQ(SaveData::Instance()->sceneObject().name(), "SaveData");

    Manager* local = Manager::Instance();
    // A count of 1 right after Instance() shows that the hook finished before the pointer was
    // handed out.
    EXPECT_EQ(local->childAwakes, 1);
}

TEST(SingletonComponent, ASecondOneDestroysOnlyItsComponent) {
    TestWorld tw;
    engine::SceneObject& first = tw->CreateObject("First");
    Manager* survivor = first.AddComponent<Manager>();
    engine::SceneObject& second = tw->CreateObject("Second");
    second.AddComponent<Manager>();
    // The duplicate component goes away with this step, while the first one keeps its role and
    // does not run its hook again.
    tw.Step();
    EXPECT_EQ(Manager::Instance(), survivor);
    EXPECT_EQ(second.GetComponent<Manager>(), nullptr);
    EXPECT_EQ(ResolveObject(second.Id()), &second) << "the duplicate's object stays";
    EXPECT_EQ(survivor->childAwakes, 1);
}

TEST(SingletonComponent, FoundOnAnInactiveObject) {
    TestWorld tw;
    engine::SceneObject& sleeping = tw->CreateObject("Sleeping");
    // Must come before AddComponent, since on an active object the hook would run at once.
    sleeping.SetActive(false);
    Manager* asleep = sleeping.AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), asleep);
    EXPECT_EQ(asleep->childAwakes, 0) << "its creation hook waits for activation";
}

TEST(SingletonComponent, ADestroyedInstanceIsReplacedByAFreshOne) {
    TestWorld tw;
    Manager* first = Manager::Instance();
    tw->Destroy(first->sceneObject());
    tw.Step();
    Manager* second = Manager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->childAwakes, 1);
    // Finding a single component rules out a leftover from the destroyed one.
    EXPECT_EQ(tw->FindObjectsOfType<Manager>(true).size(), 1U);
}

TEST(SingletonComponent, DontDestroyOnLoadMovesItToTheRootOfTheSurvivingScene) {
    TestWorld tw;
    engine::SceneObject& parent = tw->CreateObject("Parent");
    engine::SceneObject& holder = tw->CreateObject("Holder");
    holder.transform().SetParent(&parent.transform());
    // Keeping the object inactive holds back the creation hook until dontDestroyOnLoad is set. The
    // hook acts on the flag at activation, detaching the object from its parent and moving it to
    // the persistent scene.
    holder.SetActive(false);
    Manager* manager = holder.AddComponent<Manager>();
    manager->dontDestroyOnLoad = true;
    holder.SetActive(true);
    EXPECT_EQ(holder.transform().parent(), nullptr);
    EXPECT_EQ(&holder.scene(), &tw->scenes().persistentScene());
}

} // namespace
