/*
 * Loads small JSON scenes from the overrides fixtures and checks what template overrides and scene
 * includes left on the built objects. A test makes a TestWorld from the shared options, loads a
 * scene by name, then looks objects up by slash-separated path, mostly to compare their Linker
 * fields. References are compared by address, which tells one instance's object from its twin in
 * another. Where the log is captured, the errors must match an exact, ordered list, so a flaw
 * reported twice or out of turn also fails.
 */
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/engine/core/HookRecorder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using testsupport::Linker;
using testsupport::TestWorld;

// The scene files name component types such as Linker that exist only for the tests, so these have
// to be registered along with the content folder.
testsupport::TestWorldOptions Fixture() {
    testsupport::TestWorldOptions options;
    options.contentDir = testsupport::FixturesDir() / "overrides";
    options.extraTypes = testsupport::RegisterCoreTestTypes;
    return options;
}

engine::SceneObject& ObjectAt(engine::World& world, std::string_view path) {
    engine::SceneObject* object = world.scenes().activeScene().FindByPath(path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
}

Linker& LinkerAt(engine::World& world, std::string_view path) {
    return *ObjectAt(world, path).GetComponent<Linker>();
}

std::vector<std::string> Errors(const engine::LogCapture& log) {
    std::vector<std::string> errors;
    for (const engine::LogEntry& entry : log.Entries()) {
        if (entry.level == engine::LogLevel::Error) {
            errors.push_back(entry.message);
        }
    }
    return errors;
}

// Gives forward slashes on every platform, because the result is compared as text with the start
// of the logged messages.
std::string FixtureFile(const std::string& relative) {
    return (testsupport::FixturesDir() / "overrides" / relative).generic_string();
}

TEST(TemplateOverrides, SetOnlyTheNamedFieldsOfTheNamedDescendants) {
    engine::LogCapture log;
    TestWorld tw(Fixture());
    ASSERT_TRUE(tw.LoadScene("Overridden"));
    EXPECT_EQ(Errors(log), std::vector<std::string>{});

    // Gold is the instance with overrides and Plain, further down, the one without. Comparing them
    // shows what changed: note 'card' became 'gold', and on Face 'face' became 'gold face'.
    Linker& root = LinkerAt(tw.world(), "Gold");
    EXPECT_EQ(root.note, "gold");
    EXPECT_EQ(root.number, 1);
    EXPECT_EQ(root.target.Get(), &ObjectAt(tw.world(), "Gold/Face"));
    EXPECT_EQ(ObjectAt(tw.world(), "Gold").transform().localPosition(), glm::vec3(4, 0, 0));

    Linker& face = LinkerAt(tw.world(), "Gold/Face");
    EXPECT_EQ(face.note, "gold face");
    EXPECT_FLOAT_EQ(face.amount, 0.5F);

    engine::SceneObject& badge = ObjectAt(tw.world(), "Gold/Face/Badge");
    // The badge is inactive in Plain, so an override has reached an object two levels down. The
    // two flags are independent: the object is on while the Linker it carries is off.
    EXPECT_TRUE(badge.activeSelf());
    EXPECT_EQ(badge.transform().localPosition(), glm::vec3(0, 1, 0));
    EXPECT_FALSE(badge.GetComponent<Linker>()->enabled());
    EXPECT_EQ(badge.GetComponent<Linker>()->note, "badge");

    // Another instance of the same template keeps the template's values.
    EXPECT_EQ(LinkerAt(tw.world(), "Plain").note, "card");
    EXPECT_EQ(LinkerAt(tw.world(), "Plain/Face").note, "face");
    EXPECT_FALSE(ObjectAt(tw.world(), "Plain/Face/Badge").activeSelf());
}

TEST(TemplateOverrides, ReferencesResolveInTheInstancingScene) {
    TestWorld tw(Fixture());
    ASSERT_TRUE(tw.LoadScene("Overridden"));
    engine::SceneObject& elsewhere = ObjectAt(tw.world(), "Elsewhere");
    Linker& face = LinkerAt(tw.world(), "Gold/Face");
    // Elsewhere stands outside the Gold instance, so a lookup confined to the template's own
    // objects would not find it.
    EXPECT_EQ(face.target.Get(), &elsewhere);
    EXPECT_EQ(face.peer.Get(), elsewhere.GetComponent<Linker>());
    // The template's own reference is untouched where no override names it.
    EXPECT_EQ(LinkerAt(tw.world(), "Plain/Face").peer.Get(), &LinkerAt(tw.world(), "Plain"));
}

TEST(TemplateOverrides, NestedInstancesTakeEveryLevelsOverridesOutermostLast) {
    engine::LogCapture log;
    TestWorld tw(Fixture());
    ASSERT_TRUE(tw.LoadScene("Nested"));
    EXPECT_EQ(Errors(log), std::vector<std::string>{});

    // The shelf template overrides its top card; the scene overrides it again, and reaches into
    // the bottom card, which the shelf left as the card template has it.
    Linker& topFace = LinkerAt(tw.world(), "Shelf/Top/Face");
    EXPECT_EQ(topFace.note, "top face");
    EXPECT_FLOAT_EQ(topFace.amount, 9.0F);
    // One reference leads to a sibling card within the shelf and the other to Target outside it,
    // so both kinds of lookup must work on the same nested component.
    EXPECT_EQ(topFace.target.Get(), &ObjectAt(tw.world(), "Shelf/Bottom"));
    EXPECT_EQ(topFace.peer.Get(), &LinkerAt(tw.world(), "Target"));
    EXPECT_EQ(LinkerAt(tw.world(), "Shelf/Top/Face/Badge").number, 3);

    EXPECT_EQ(LinkerAt(tw.world(), "Shelf/Bottom/Face").note, "face");
    // As in Plain/Face, the peer is the root of this same card: a template's inner reference is
    // resolved for each instance, even one nested in another template.
    EXPECT_EQ(LinkerAt(tw.world(), "Shelf/Bottom/Face").peer.Get(), &LinkerAt(tw.world(), "Shelf/Bottom"));
    EXPECT_EQ(LinkerAt(tw.world(), "Shelf/Bottom/Face/Badge").note, "bottom badge");
}

TEST(TemplateOverrides, FlawsAreReportedWithFileObjectAndFieldAndTheRestLoads) {
    engine::LogCapture log;
    TestWorld tw(Fixture());
    ASSERT_TRUE(tw.LoadScene("FlawedOverrides"));
    const std::string file = FixtureFile("scenes/FlawedOverrides.json");
    // Messages stand in the order they must be logged. Each names the file that holds the flaw, so
    // the loop is reported against templates/Loop.json and not against the scene being loaded.
    const std::vector<std::string> expected = {
        file + ": object 'Broken/Face/Nowhere', field 'overrides': no such object in template 'Card'",
        file + ": object 'Broken/Face', field 'overrides': unknown component type 'NoSuchType'",
        file + ": object 'Broken/Face', field 'overrides': no HookRecorder to override",
        file + ": object 'Broken/Face', field 'overrides': unknown override setting 'colour'",
        file +
            ": object 'Broken/Face', field 'overrides': an override of fields needs the component's \"type\"",
        file +
            ": object 'Broken', field 'overrides': an override needs a \"path\", got {\"type\":\"Linker\"}",
        FixtureFile("templates/Loop.json") +
            ": object 'Loop/Again', field 'template': template 'Loop' contains an instance of itself",
        // Fields are read once every object stands, after the objects' own flaws.
        file + ": object 'Broken/Face', field 'Linker.nte': unknown field",
    };
    EXPECT_EQ(Errors(log), expected);
    // A flawed override does not spoil its neighbours: number still comes out as 5, while the
    // misspelt 'nte' leaves note at 'face', the value Plain/Face has in the first test.
    EXPECT_EQ(LinkerAt(tw.world(), "Broken/Face").number, 5);
    EXPECT_EQ(LinkerAt(tw.world(), "Broken/Face").note, "face");
    EXPECT_NE(tw->scenes().activeScene().FindByPath("Looping"), nullptr);
}

TEST(SceneIncludes, BuildTheIncludedObjectsWithOverridesThatSeeTheIncludingScene) {
    engine::LogCapture log;
    TestWorld tw(Fixture());
    ASSERT_TRUE(tw.LoadScene("Including"));
    EXPECT_EQ(Errors(log), std::vector<std::string>{});

    engine::SceneObject& desk = ObjectAt(tw.world(), "Hall/Desk");
    EXPECT_EQ(LinkerAt(tw.world(), "Hall").target.Get(), &desk);
    Linker& deskLinker = LinkerAt(tw.world(), "Hall/Desk");
    EXPECT_EQ(deskLinker.note, "tutorial desk");
    EXPECT_EQ(deskLinker.number, 2);
    // Guide belongs to the including scene, so this reference leads out of the included objects;
    // the last check of this test leads back in.
    EXPECT_EQ(deskLinker.peer.Get(), &LinkerAt(tw.world(), "Guide"));
    EXPECT_EQ(LinkerAt(tw.world(), "Counter/Face").target.Get(), &ObjectAt(tw.world(), "Hall"));
    EXPECT_EQ(LinkerAt(tw.world(), "Counter/Face").peer.Get(), &LinkerAt(tw.world(), "Counter"));
    // The including scene's own objects reach the included ones.
    EXPECT_EQ(LinkerAt(tw.world(), "Guide").target.Get(), &desk);
}

TEST(SceneIncludes, AMissingOrSelfIncludedSceneIsAnErrorAndTheSceneStillLoads) {
    struct Case {
        const char* scene;
        const char* message;
        const char* survivor;
    };
    for (const Case& c :
         {Case{"FlawedIncludes", ", field 'include': cannot include 'Missing.json': file not found",
               "StillHere"},
          Case{"SelfIncluding", ", field 'include': scene './SelfIncluding.json' includes itself", "Once"}}) {
        engine::LogCapture log;
        TestWorld tw(Fixture());
        ASSERT_TRUE(tw.LoadScene(c.scene));
        const std::string file = FixtureFile(std::string("scenes/") + c.scene + ".json");
        // Exactly one error is allowed, so a scene that includes itself must be stopped at once
        // and not reported again at deeper levels.
        EXPECT_EQ(Errors(log), std::vector<std::string>{file + c.message}) << c.scene;
        EXPECT_NE(tw->scenes().activeScene().FindByPath(c.survivor), nullptr) << c.scene;
    }
}

} // namespace
