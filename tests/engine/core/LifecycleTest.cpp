#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/core/HookRecorder.h"
#include "tests/support/TestWorld.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using testsupport::HookRecorder;
using testsupport::TestWorld;
using Journal = std::vector<std::string>;

// Leaves the object's active state alone, so callers make it inactive first, either directly or
// through an inactive parent. The recorder holds a pointer to the journal, not a copy, so the
// journal must outlive it.
HookRecorder& Record(engine::SceneObject& object, const std::string& label, Journal& journal) {
    auto* recorder = object.AddComponent<HookRecorder>();
    recorder->label = label;
    recorder->journal = &journal;
    return *recorder;
}

// AddComponent wakes the component at once, so the journal must be attached before the hooks run.
HookRecorder& RecordFromBirth(engine::SceneObject& object, const std::string& label, Journal& journal) {
    object.SetActive(false);
    HookRecorder& recorder = Record(object, label, journal);
    // Awake and OnEnable run inside this call, now with label and journal in place.
    object.SetActive(true);
    return recorder;
}

// Has a late update only; its other step hooks are the empty defaults.
class LateOnly : public engine::Component {
public:
    std::string label;
    Journal* journal = nullptr;

protected:
    void LateUpdate() override { journal->push_back(label + ".LateUpdate"); }
};

// Activates another object from its own OnEnable, so that one tree walk runs inside another.
class Activator : public engine::Component {
public:
    engine::SceneObject* other = nullptr;

protected:
    void OnEnable() override { other->SetActive(true); }
};

engine::SceneObject& ChildOf(TestWorld& tw, engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& child = tw->CreateObject(name);
    child.transform().SetParent(&parent.transform());
    return child;
}

TEST(Lifecycle, ATreeActivatedFromAHookWakesWithoutCuttingShortTheWalkThatRanTheHook) {
    Journal journal; // outlives the world: teardown still writes to it
    TestWorld tw;
    engine::SceneObject& other = tw->CreateObject("Other");
    other.SetActive(false);
    Record(ChildOf(tw, other, "OtherChild"), "otherChild", journal);
    Record(ChildOf(tw, other, "OtherSecond"), "otherSecond", journal);
    engine::SceneObject& parent = tw->CreateObject("Parent");
    parent.SetActive(false);
    ChildOf(tw, parent, "First").AddComponent<Activator>()->other = &other;
    Record(ChildOf(tw, parent, "Second"), "second", journal);
    Record(ChildOf(tw, parent, "Third"), "third", journal);
    parent.SetActive(true);
    EXPECT_EQ(journal,
              (Journal{"otherChild.Awake", "otherChild.OnEnable", "otherSecond.Awake", "otherSecond.OnEnable",
                       "second.Awake", "second.OnEnable", "third.Awake", "third.OnEnable"}));
}

TEST(Lifecycle, ActiveObjectRunsHooksInEngineOrder) {
    Journal journal; // outlives the world: teardown still writes to it
    TestWorld tw;
    RecordFromBirth(tw->CreateObject("A"), "a", journal);
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
    journal.clear();
    // 1/60 s is less than one fixed step of 0.02 s: the first frame has no fixed step.
    tw.Step();
    EXPECT_EQ(journal, (Journal{"a.Start", "a.Update", "a.LateUpdate"}));
    journal.clear();
    // Two frames make 2/60 s, about 0.033 s, which passes one fixed step of 0.02 s, so FixedUpdate
    // now comes ahead of Update. Start is absent because it ran in the first frame.
    tw.Step();
    EXPECT_EQ(journal, (Journal{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, InactiveObjectWakesOnlyWhenActivated) {
    Journal journal; // outlives the world: teardown still writes to it
    TestWorld tw;
    engine::SceneObject& object = tw->CreateObject("A");
    object.SetActive(false);
    Record(object, "a", journal);
    tw.Step(3);
    EXPECT_TRUE(journal.empty());
    object.SetActive(true);
    // Activation runs both hooks at once, without waiting for a step; Start is left for the next
    // frame.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
}

TEST(Lifecycle, InactiveParentKeepsChildrenAsleep) {
    Journal journal; // outlives the world: teardown still writes to it
    TestWorld tw;
    engine::SceneObject& parent = tw->CreateObject("Parent");
    parent.SetActive(false);
    engine::SceneObject& child = tw->CreateObject("Child");
    // Parenting comes before Record, so AddComponent finds the child asleep and wakes nothing,
    // although the child's own flag is still on.
    child.transform().SetParent(&parent.transform());
    Record(child, "child", journal);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    tw.Step();
    EXPECT_TRUE(journal.empty());
    parent.SetActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_EQ(journal, (Journal{"child.Awake", "child.OnEnable"}));
}

TEST(Lifecycle, DisabledComponentAwakesButNeverUpdatesUntilEnabled) {
    Journal journal; // outlives the world: teardown still writes to it
    TestWorld tw;
    engine::SceneObject& object = tw->CreateObject("A");
    object.SetActive(false);
    HookRecorder& recorder = Record(object, "a", journal);
    // Disabled before it first wakes, so activation runs Awake alone and OnEnable is held back
    // until the component is enabled.
    recorder.SetEnabled(false);
    object.SetActive(true);
    tw.Step(2);
    EXPECT_EQ(journal, (Journal{"a.Awake"}));
    journal.clear();
    recorder.SetEnabled(true);
    EXPECT_EQ(journal, (Journal{"a.OnEnable"}));
    journal.clear();
    tw.Step();
    // This is the third frame: 3/60 s is 0.05 s, which makes the second fixed step, at 0.04 s,
    // due. Start in front therefore shows that it runs ahead of FixedUpdate, not merely ahead of
    // Update.
    EXPECT_EQ(journal.front(), "a.Start");
}

TEST(Lifecycle, DeactivationDisablesAndReactivationDoesNotWakeAgain) {
    Journal journal; // outlives the world: teardown still writes to it
    TestWorld tw;
    engine::SceneObject& parent = tw->CreateObject("Parent");
    engine::SceneObject& child = tw->CreateObject("Child");
    child.transform().SetParent(&parent.transform());
    RecordFromBirth(child, "child", journal);
    // Uses up Start, so it cannot appear in the later comparisons.
    tw.Step();
    journal.clear();
    parent.SetActive(false);
    EXPECT_EQ(journal, (Journal{"child.OnDisable"}));
    journal.clear();
    tw.Step();
    EXPECT_TRUE(journal.empty());
    parent.SetActive(true);
    // Awake belongs to the first activation; coming back brings just OnEnable.
    EXPECT_EQ(journal, (Journal{"child.OnEnable"}));
    journal.clear();
    tw.Step();
    EXPECT_EQ(journal, (Journal{"child.FixedUpdate", "child.Update", "child.LateUpdate"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    Journal journal; // outlives the world: teardown still writes to it
    TestWorld tw;
    engine::SceneObject& parent = tw->CreateObject("Parent");
    engine::SceneObject& child = tw->CreateObject("Child");
    child.transform().SetParent(&parent.transform());
    RecordFromBirth(parent, "parent", journal);
    RecordFromBirth(child, "child", journal);
    // A reference can still be asked about its object after the object is destroyed, when the
    // plain C++ references above must no longer be used.
    const engine::Ref<engine::SceneObject> parentRef(parent);
    const engine::Ref<engine::SceneObject> childRef(child);
    tw.Step();
    journal.clear();

    // Marks the parent and leaves it alive until the step ends. The child is not named here, yet
    // it goes too, because destruction takes the whole subtree.
    tw->Destroy(parent);
    EXPECT_TRUE(parentRef);
    EXPECT_TRUE(parent.IsDestroyRequested());
    tw.Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    // The frame still updates them; then every component is disabled before any is destroyed.
    EXPECT_EQ(journal, (Journal{"parent.FixedUpdate", "child.FixedUpdate", "parent.Update", "child.Update",
                                "parent.LateUpdate", "child.LateUpdate", "parent.OnDisable",
                                "child.OnDisable", "parent.OnDestroy", "child.OnDestroy"}));
}

TEST(Lifecycle, NeverWokenComponentGetsNoDestroyHook) {
    Journal journal; // outlives the world: teardown still writes to it
    TestWorld tw;
    engine::SceneObject& object = tw->CreateObject("Sleeper");
    object.SetActive(false);
    Record(object, "sleeper", journal);
    tw->Destroy(object);
    tw.Step();
    // OnDestroy pairs with Awake: a component that never woke is removed without a hook.
    EXPECT_TRUE(journal.empty());
}

TEST(Lifecycle, DestroyingOneComponentKeepsItsObject) {
    Journal journal; // outlives the world: teardown still writes to it
    TestWorld tw;
    engine::SceneObject& object = tw->CreateObject("A");
    HookRecorder& first = RecordFromBirth(object, "first", journal);
    tw.Step();
    journal.clear();
    tw->Destroy(first);
    tw.Step();
    EXPECT_EQ(object.GetComponent<HookRecorder>(), nullptr);
    EXPECT_EQ(ResolveObject(object.Id()), &object);
    // Just the last entry is compared, since the frame's update hooks and OnDisable come before
    // it.
    EXPECT_EQ(journal.back(), "first.OnDestroy");
}

TEST(Lifecycle, DelayedDestroyWaitsGameTime) {
    TestWorld tw;
    engine::SceneObject& object = tw->CreateObject("Later");
    const engine::Ref<engine::SceneObject> ref(object);
    tw->Destroy(object, 0.5F);
    // 0.45 s falls short of the 0.5 s delay; the next 0.1 s brings the total to 0.55 s and passes
    // it.
    tw.StepSeconds(0.45);
    EXPECT_TRUE(ref);
    tw.StepSeconds(0.1);
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, QueriesFindInactiveObjectsOnlyWhenAsked) {
    Journal journal; // outlives the world: teardown still writes to it
    TestWorld tw;
    engine::SceneObject& object = tw->CreateObject("Hidden");
    object.SetTag("Marker");
    object.SetActive(false);
    Record(object, "hidden", journal);
    // Type queries skip inactive objects by default, and passing true includes them. The tag query
    // below is made without such a flag and misses the object until it is active.
    EXPECT_EQ(tw->FindObjectOfType<HookRecorder>(), nullptr);
    EXPECT_NE(tw->FindObjectOfType<HookRecorder>(true), nullptr);
    EXPECT_EQ(tw->FindObjectsOfType<HookRecorder>(true).size(), 1U);
    EXPECT_EQ(tw->FindWithTag("Marker"), nullptr);
    object.SetActive(true);
    EXPECT_EQ(tw->FindWithTag("Marker"), &object);
    EXPECT_EQ(tw->Find("Hidden"), &object);
}

TEST(Lifecycle, SurvivorsOfASceneLoadKeepTheirObjects) {
    // Declared before the world, so the folder is cleaned up after the world that reads from it.
    testsupport::TempDir content;
    std::filesystem::create_directories(content.path() / "scenes");
    // The temporary stream closes at the end of this statement, so the scene is written out before
    // the world is built.
    std::ofstream(content.path() / "scenes" / "Empty.json") << R"({"objects": []})";
    testsupport::TestWorldOptions options;
    options.contentDir = content.path();
    TestWorld tw(options);
    tw->scenes().SetBuildList({{"Empty", "scenes/Empty.json"}});

    engine::SceneObject& kept = tw->CreateObject("Kept");
    engine::SceneObject& child = tw->CreateObject("Child");
    child.transform().SetParent(&kept.transform());
    engine::SceneObject& dropped = tw->CreateObject("Dropped");
    // Marks the root alone; the child survives as part of its subtree.
    tw->DontDestroyOnLoad(kept);
    const engine::Ref<engine::SceneObject> keptRef(kept);
    const engine::Ref<engine::SceneObject> childRef(child);
    const engine::Ref<engine::SceneObject> droppedRef(dropped);

    // 0 is the position in the build list set above, so this asks for Empty.json.
    tw->scenes().LoadScene(0);
    EXPECT_TRUE(droppedRef) << "a scene load waits for the end of the frame";
    tw.Step();
    EXPECT_EQ(tw->scenes().activeScene().name(), "Empty");
    EXPECT_TRUE(keptRef);
    EXPECT_TRUE(childRef);
    EXPECT_FALSE(droppedRef);
    // A kept object leaves the scene it was created in and belongs to the persistent one after the
    // load.
    EXPECT_EQ(&keptRef->scene(), &tw->scenes().persistentScene());
}

// The frame stops calling step hooks that a component does not have; those it has keep running, in the
// order the components were enabled, across disabling and enabling again.
TEST(Lifecycle, ComponentsKeepTheStepHooksTheyHaveInEnableOrder) {
    Journal journal; // outlives the world: teardown still writes to it
    TestWorld tw;
    RecordFromBirth(tw->CreateObject("A"), "a", journal);
    auto* late = tw->CreateObject("B").AddComponent<LateOnly>();
    late->label = "b";
    late->journal = &journal;
    RecordFromBirth(tw->CreateObject("C"), "c", journal);
    tw.Step(2);
    journal.clear();
    tw.Step();
    const Journal inOrder{"a.FixedUpdate", "c.FixedUpdate", "a.Update",    "c.Update",
                          "a.LateUpdate",  "b.LateUpdate",  "c.LateUpdate"};
    EXPECT_EQ(journal, inOrder);
    late->SetEnabled(false);
    late->SetEnabled(true);
    journal.clear();
    tw.Step();
    EXPECT_EQ(journal, (Journal{"a.FixedUpdate", "c.FixedUpdate", "a.Update", "c.Update", "a.LateUpdate",
                                "c.LateUpdate", "b.LateUpdate"}));
}

// The world's type queries follow components as they are added, destroyed and deactivated.
TEST(Lifecycle, TypeQueriesFollowComponentsAsTheyComeAndGo) {
    using Found = std::vector<HookRecorder*>;
    TestWorld tw;
    engine::SceneObject& a = tw->CreateObject("A");
    EXPECT_TRUE(tw->FindObjectsOfType<HookRecorder>().empty());
    auto* first = a.AddComponent<HookRecorder>();
    EXPECT_EQ(tw->FindObjectsOfType<HookRecorder>(), Found{first});
    engine::SceneObject& b = tw->CreateObject("B");
    auto* second = b.AddComponent<HookRecorder>();
    EXPECT_EQ(tw->FindObjectsOfType<HookRecorder>(), (Found{first, second}));
    tw->Destroy(*first);
    EXPECT_EQ(tw->FindObjectOfType<HookRecorder>(), second) << "a destroy request counts at once";
    tw.Step();
    EXPECT_EQ(tw->FindObjectsOfType<HookRecorder>(), Found{second});
    b.SetActive(false);
    EXPECT_TRUE(tw->FindObjectsOfType<HookRecorder>().empty());
    EXPECT_EQ(tw->FindObjectsOfType<HookRecorder>(true), Found{second});
}

// An unregistered kind of recorder: it is found by what C++ knows of it alone.
class QuietRecorder : public HookRecorder {};

// A query for a base type follows components of the types derived from it, registered or not, while a
// query for one derived type keeps to it; GetComponent answers the same.
TEST(Lifecycle, TypeQueriesOfABaseTypeFollowTheTypesDerivedFromIt) {
    TestWorld tw;
    engine::SceneObject& a = tw->CreateObject("A");
    engine::SceneObject& b = tw->CreateObject("B");
    EXPECT_TRUE(tw->FindObjectsOfType<engine::Collider>().empty());
    EXPECT_TRUE(tw->FindObjectsOfType<HookRecorder>().empty());
    auto* box = a.AddComponent<engine::BoxCollider>();
    auto* quiet = a.AddComponent<QuietRecorder>();
    auto* sphere = b.AddComponent<engine::SphereCollider>();
    EXPECT_EQ(tw->FindObjectsOfType<engine::Collider>(), (std::vector<engine::Collider*>{box, sphere}));
    EXPECT_EQ(tw->FindObjectsOfType<engine::BoxCollider>(), std::vector<engine::BoxCollider*>{box});
    EXPECT_EQ(tw->FindObjectsOfType<HookRecorder>(), std::vector<HookRecorder*>{quiet});
    EXPECT_EQ(b.GetComponent<engine::Collider>(), sphere);
    EXPECT_EQ(b.GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(a.GetComponent<HookRecorder>(), quiet);
    tw->Destroy(*box);
    tw.Step();
    EXPECT_EQ(tw->FindObjectsOfType<engine::Collider>(), std::vector<engine::Collider*>{sphere});
    EXPECT_TRUE(tw->FindObjectsOfType<engine::BoxCollider>().empty());
}

// Components leave the queries with the object that holds them, children included, and a query lists
// the active scene's components before those of the scene that outlives loads.
TEST(Lifecycle, TypeQueriesFollowObjectsAsTheyLeaveOrMoveBetweenScenes) {
    using Found = std::vector<HookRecorder*>;
    TestWorld tw;
    engine::SceneObject& a = tw->CreateObject("A");
    engine::SceneObject& b = tw->CreateObject("B");
    engine::SceneObject& parent = tw->CreateObject("Parent");
    engine::SceneObject& child = tw->CreateObject("Child");
    child.transform().SetParent(&parent.transform(), false);
    auto* first = a.AddComponent<HookRecorder>();
    auto* second = b.AddComponent<HookRecorder>();
    auto* held = child.AddComponent<HookRecorder>();
    EXPECT_EQ(tw->FindObjectsOfType<HookRecorder>(), (Found{first, second, held}));
    tw->DontDestroyOnLoad(a);
    EXPECT_EQ(tw->FindObjectsOfType<HookRecorder>(), (Found{second, held, first}));
    tw->Destroy(parent);
    tw.Step();
    EXPECT_EQ(tw->FindObjectsOfType<HookRecorder>(), (Found{second, first}));
}

} // namespace
