/*
 * Checks that the state hash depends on the state of a world and on nothing else. Build puts the
 * same small scene into each world: a parent, a child with a saved counter, and one preference.
 * One test expects two such worlds to hash alike; the other makes a single change per world and
 * expects a different hash.
 */
#include "engine/app/StateHash.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/persist/PreferenceStore.h"
#include "tests/engine/core/HookRecorder.h"
#include "tests/support/TestWorld.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using testsupport::SavedCounter;
using testsupport::TestWorld;

// The pointers belong to the world that Build was given and are valid only while it lives.
struct Built {
    engine::SceneObject* root;
    engine::SceneObject* child;
    SavedCounter* counter;
};

Built Build(TestWorld& tw) {
    engine::SceneObject& root = tw->CreateObject("Root");
    engine::SceneObject& child = tw->CreateObject("Child");
    child.transform().SetParent(&root.transform(), false);
    child.transform().SetLocalPosition({1, 0, 0});
    tw->preferences().SetInt("Gem", 3);
    return {&root, &child, child.AddComponent<SavedCounter>()};
}

testsupport::TestWorldOptions Options() {
    testsupport::TestWorldOptions options;
    // Registers the test component types, SavedCounter among them, which Build adds to the child.
    options.extraTypes = testsupport::RegisterCoreTestTypes;
    return options;
}

// Two separate worlds are compared, so anything that differs between runs of the same setup, such
// as a memory address, must stay out of the hash. Sixteen characters fit a 64-bit value written in
// hexadecimal.
TEST(StateHash, EqualStatesHashAlike) {
    TestWorld first(Options());
    TestWorld second(Options());
    Build(first);
    Build(second);
    EXPECT_EQ(engine::StateHash(first.world()), engine::StateHash(second.world()));
    EXPECT_EQ(engine::StateHashText(first.world()).size(), 16U);
}

TEST(StateHash, EveryPartOfTheStateCounts) {
    struct Case {
        const char* change;
        std::function<void(TestWorld&, const Built&)> apply;
    };
    // Each entry changes one thing that Build has set up or left at its default; the int
    // preference, for example, goes from 3 to 4. A new kind of state in the hash needs an entry
    // here.
    const Case cases[] = {
        {"a parent moves",
         [](TestWorld&, const Built& b) {
             b.root->transform().SetLocalPosition({0, 0, 1});
         }},
        {"a child turns",
         [](TestWorld&, const Built& b) {
             b.child->transform().SetLocalEulerAngles({0, 90, 0});
         }},
        {"a child grows",
         [](TestWorld&, const Built& b) {
             b.child->transform().SetLocalScale({2, 2, 2});
         }},
        {"an object sleeps", [](TestWorld&, const Built& b) { b.child->SetActive(false); }},
        {"an object is renamed", [](TestWorld&, const Built& b) { b.child->SetName("Other"); }},
        {"an int preference", [](TestWorld& tw, const Built&) { tw->preferences().SetInt("Gem", 4); }},
        {"a float preference",
         [](TestWorld& tw, const Built&) { tw->preferences().SetFloat("Money", 1.5F); }},
        {"a text preference", [](TestWorld& tw, const Built&) { tw->preferences().SetString("Name", "x"); }},
        {"a saved record", [](TestWorld&, const Built& b) { ++b.counter->count; }},
    };
    TestWorld reference(Options());
    Build(reference);
    const std::uint64_t unchanged = engine::StateHash(reference.world());
    for (const Case& c : cases) {
        // A new world for each case, so a difference can come only from that one change.
        TestWorld tw(Options());
        const Built built = Build(tw);
        c.apply(tw, built);
        EXPECT_NE(engine::StateHash(tw.world()), unchanged) << c.change;
    }
}

} // namespace
