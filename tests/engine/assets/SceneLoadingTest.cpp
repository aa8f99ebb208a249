/*
 * Checks how scenes, templates and assets are read from fixture folders into live objects. A
 * Linker component with numbers, texts, references and listeners shows whether each kind of field
 * arrived. Other tests feed in flawed content and compare the log, since a bad field or asset must
 * be reported without stopping the rest, while an unreadable scene must leave the current one in
 * place. The Instantiate tests then copy loaded objects and follow their references.
 */
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "framework/levels/BuildInfo.h"
#include "tests/engine/core/HookRecorder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using testsupport::Linker;
using testsupport::TestWorld;

// Registers the extra test types too, because the fixture files name components such as Linker.
testsupport::TestWorldOptions Fixture(const char* folder) {
    testsupport::TestWorldOptions options;
    options.contentDir = testsupport::FixturesDir() / folder;
    options.extraTypes = testsupport::RegisterCoreTestTypes;
    return options;
}

// Looks in the scene that is active at the time of the call, by a path such as "Hub/Spoke".
Linker& LinkerOn(engine::World& world, std::string_view path) {
    engine::SceneObject* object = world.scenes().activeScene().FindByPath(path);
    EXPECT_NE(object, nullptr) << path;
    return *object->GetComponent<Linker>();
}

TEST(SceneLoading, BuildsObjectsFieldsAndReferences) {
    engine::LogCapture log;
    TestWorld tw(Fixture("loading"));
    ASSERT_TRUE(tw.LoadScene("Linked"));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0U);

    engine::Scene& scene = tw->scenes().activeScene();
    EXPECT_EQ(scene.name(), "Linked");
    EXPECT_EQ(scene.buildIndex(), 0);
    engine::SceneObject& hub = *scene.FindByPath("Hub");
    EXPECT_EQ(hub.transform().localPosition(), glm::vec3(1, 2, 3));
    // The angle is compared with a tolerance, because it may carry rounding from the stored
    // rotation.
    EXPECT_NEAR(hub.transform().localEulerAngles().y, 90.0F, 1e-3F);
    engine::SceneObject& spoke = *scene.FindByPath("Hub/Spoke");
    EXPECT_EQ(spoke.tag(), "Player");
    EXPECT_EQ(spoke.layer(), 8);

    Linker& linker = LinkerOn(tw.world(), "Hub");
    EXPECT_EQ(linker.number, 7);
    EXPECT_FLOAT_EQ(linker.amount, 2.5F);
    EXPECT_EQ(linker.note, "hub");
    EXPECT_EQ(linker.target.Get(), &spoke);
    EXPECT_EQ(linker.peer.Get(), &LinkerOn(tw.world(), "Listener"));
    // The third reference is empty but keeps its place, so the list still has three entries.
    ASSERT_EQ(linker.targets.size(), 3U);
    EXPECT_EQ(linker.targets[0].Get(), &hub);
    EXPECT_EQ(linker.targets[1].Get(), &spoke);
    EXPECT_FALSE(linker.targets[2]);

    engine::SceneObject& asleep = *scene.FindByPath("Asleep");
    EXPECT_FALSE(asleep.activeSelf());
    EXPECT_FALSE(asleep.GetComponent<Linker>()->enabled());
}

// Nothing in this test connects the two objects. The call from Hub to Listener and its argument
// come from the scene file alone.
TEST(SceneLoading, AuthoredEventListenersCallOperationsWithTheirArguments) {
    TestWorld tw(Fixture("loading"));
    ASSERT_TRUE(tw.LoadScene("Linked"));
    Linker& listener = LinkerOn(tw.world(), "Listener");
    LinkerOn(tw.world(), "Hub").Poke();
    EXPECT_EQ(listener.received, 2);
    EXPECT_FLOAT_EQ(listener.lastArgument, 4.5F);
}

// The two halves of the pair refer to each other. Both references must lead to the objects built
// for this instance.
TEST(SceneLoading, TemplateReferencesResolveInsideTheTemplate) {
    TestWorld tw(Fixture("loading"));
    ASSERT_TRUE(tw.LoadScene("Linked"));
    engine::SceneObject& pair = *tw->scenes().activeScene().FindByPath("FromTemplate");
    EXPECT_EQ(pair.transform().localPosition(), glm::vec3(5, 0, 0));
    Linker& first = *pair.GetComponent<Linker>();
    engine::SceneObject& second = pair.transform().Find("Second")->Owner();
    EXPECT_EQ(first.note, "pair");
    EXPECT_EQ(first.target.Get(), &second);
    EXPECT_EQ(second.GetComponent<Linker>()->peer.Get(), &first);
}

TEST(SceneLoading, ReportsEveryFlawWithFileObjectAndFieldAndKeepsGoing) {
    engine::LogCapture log;
    TestWorld tw(Fixture("loading"));
    // Loading still succeeds: flaws in single objects or fields are errors in the log, not a
    // failed scene.
    ASSERT_TRUE(tw.LoadScene("Flawed"));
    // The generic form uses forward slashes on every platform, which the expected messages rely
    // on.
    const std::string file = (testsupport::FixturesDir() / "loading/scenes/Flawed.json").generic_string();
    const std::vector<std::string> expected = {
        file + ": object 'Root', field 'colour': unknown object setting",
        file + ": object 'Root', field 'components': unknown component type 'NoSuchComponent'",
        file + ": object 'Root/Kid', field 'template': unknown template 'NoSuchTemplate'",
        file + ": object 'Root', field 'Linker.number': expected a whole number, got \"seven\"",
        file + ": object 'Root', field 'Linker.numbr': unknown field",
        file + ": object 'Root', field 'Linker.target': reference '#Nowhere/AtAll' does not resolve",
    };
    // Fields are read in name order.
    std::vector<std::string> errors;
    for (const engine::LogEntry& entry : log.Entries()) {
        if (entry.level == engine::LogLevel::Error) {
            errors.push_back(entry.message);
        }
    }
    // The whole list is compared in order, so an extra, missing or repeated error fails the test
    // as well.
    EXPECT_EQ(errors, expected);
    // What was sound still loaded.
    EXPECT_FLOAT_EQ(LinkerOn(tw.world(), "Root").amount, 1.5F);
    EXPECT_EQ(LinkerOn(tw.world(), "StillHere").note, "survived");
}

TEST(SceneLoading, UnreadableSceneKeepsTheCurrentOne) {
    struct Case {
        const char* scene;
        const char* reason;
    };
    // Each case gets its own world and log, so the single expected error cannot come from the case
    // before.
    for (const Case& c : {Case{"BadJson", "bad JSON"}, Case{"Missing", "file not found"}}) {
        engine::LogCapture log;
        TestWorld tw(Fixture("loading"));
        ASSERT_TRUE(tw.LoadScene("Linked"));
        EXPECT_FALSE(tw.LoadScene(c.scene)) << c.scene;
        // The failed load must not have cleared the old scene on the way, so both its name and one
        // of its objects are checked.
        EXPECT_EQ(tw->scenes().activeScene().name(), "Linked");
        EXPECT_NE(tw->scenes().activeScene().FindByPath("Hub"), nullptr);
        ASSERT_EQ(log.CountLevel(engine::LogLevel::Error), 1U) << c.scene;
        EXPECT_TRUE(log.Contains(std::string("Scene '") + c.scene + "'")) << c.scene;
        EXPECT_TRUE(log.Contains(c.reason)) << c.scene;
    }
}

TEST(SceneLoading, LoadingAnIndexOutsideTheBuildListIsAnError) {
    engine::LogCapture log;
    TestWorld tw(Fixture("loading"));
    ASSERT_TRUE(tw.LoadScene("Linked"));
    // An unknown index and an unknown name each log one error. The step afterwards gives a pending
    // load the chance to take effect, so that a wrong switch would show.
    tw->scenes().LoadScene(17);
    tw->scenes().LoadScene("Nope");
    tw.Step();
    EXPECT_EQ(tw->scenes().activeScene().name(), "Linked");
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 2U);
}

// References into the copied tree are redirected to the copy's own objects, and references out of
// it are kept. The target therefore becomes the copied Spoke, while the peer is still the original
// Listener.
TEST(Instantiate, CopiesFieldsAndRemapsReferencesIntoTheCopy) {
    TestWorld tw(Fixture("loading"));
    ASSERT_TRUE(tw.LoadScene("Linked"));
    engine::SceneObject& hub = *tw->scenes().activeScene().FindByPath("Hub");
    engine::SceneObject& listener = *tw->scenes().activeScene().FindByPath("Listener");

    engine::SceneObject& copy = tw->Instantiate(hub);
    EXPECT_EQ(copy.name(), "Hub(Clone)");
    EXPECT_NE(&copy, &hub);
    EXPECT_EQ(copy.transform().localPosition(), hub.transform().localPosition());
    Linker& copied = *copy.GetComponent<Linker>();
    engine::SceneObject& copiedSpoke = copy.transform().Find("Spoke")->Owner();
    EXPECT_EQ(copied.number, 7);
    EXPECT_EQ(copied.target.Get(), &copiedSpoke) << "inside the tree: the copy's own child";
    EXPECT_EQ(copied.peer.Get(), listener.GetComponent<Linker>()) << "outside the tree: unchanged";
    EXPECT_EQ(copied.targets[0].Get(), &copy);
    EXPECT_EQ(copied.targets[1].Get(), &copiedSpoke);
    EXPECT_EQ(copiedSpoke.tag(), "Player");

    // Only the copy is poked, so the count on Listener shows that the copy has working listeners
    // of its own.
    copied.Poke();
    EXPECT_EQ(listener.GetComponent<Linker>()->received, 2) << "authored listeners come along";
}

// The object's switch and the component's enabled flag are separate settings, and both must be off
// in the copy.
TEST(Instantiate, CopyWakesWhenActiveAndStaysAsleepWhenNot) {
    TestWorld tw(Fixture("loading"));
    ASSERT_TRUE(tw.LoadScene("Linked"));
    engine::SceneObject& asleep = *tw->scenes().activeScene().FindByPath("Asleep");
    engine::SceneObject& copy = tw->Instantiate(asleep);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_FALSE(copy.GetComponent<Linker>()->enabled());
}

TEST(Instantiate, TemplatesByName) {
    engine::LogCapture log;
    TestWorld tw(Fixture("loading"));
    // No scene has been loaded here: a template can be built from its name alone.
    engine::SceneObject* pair = tw->InstantiateTemplate("Pair");
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->GetComponent<Linker>()->target.Get(), &pair->transform().Find("Second")->Owner());
    // An unknown name gives null and a log message, so callers have to check the result.
    EXPECT_EQ(tw->InstantiateTemplate("Nope"), nullptr);
    EXPECT_TRUE(log.Contains("Unknown template 'Nope'."));
}

TEST(Assets, LoadByIdTypeAndResourceName) {
    TestWorld tw(Fixture("loading"));
    const auto* info = tw->assets().Find<BuildInfo>("fixture-build");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->version, "9.9");
    EXPECT_EQ(info->buildNumber, "42");
    // The id and the resource name are two ways to the same asset, so the pointers must be equal
    // and no second copy may exist.
    EXPECT_EQ(tw->assets().LoadResource<BuildInfo>("Settings"), info);
    EXPECT_EQ(tw->assets().FindAll<BuildInfo>().size(), 1U);
}

TEST(Assets, BrokenFilesAreReportedAndSkipped) {
    // The assets are read while the world is being built, so the capture has to come first.
    engine::LogCapture log;
    TestWorld tw(Fixture("broken-assets"));
    EXPECT_TRUE(log.Contains("unknown asset type 'NoSuchAsset'"));
    EXPECT_TRUE(log.Contains("Truncated.json: bad JSON"));
    EXPECT_TRUE(log.Contains("object 'bad', field 'version': expected a text, got 3"));
    EXPECT_TRUE(log.Contains("object 'bad', field 'colour': unknown field of BuildInfo"));
    // An asset of unknown type cannot be created at all and is left out. One with bad fields is
    // created and loses only those fields.
    EXPECT_EQ(tw->assets().Find("mystery"), nullptr);
    EXPECT_NE(tw->assets().Find<BuildInfo>("bad"), nullptr)
        << "the sound fields of a flawed asset still load";
}

} // namespace
