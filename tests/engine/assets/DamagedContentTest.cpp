/*
 * Checks that damaged content leads to a logged error or a failed result and never to an exception
 * or a lost scene. The template tests register JSON trees directly, instantiate them and look at
 * both the log and the objects that were built. The JSON test calls the text parser alone, and the
 * scene test loads fixture files. LogCapture is opened before the world in each test that reads
 * the log, so that messages from its creation on are caught.
 */
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "tests/engine/core/HookRecorder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;
using testsupport::TestWorld;

// Registers the test component types, since the templates below use Linker for its text,
// whole-number and float fields.
testsupport::TestWorldOptions WithTestTypes() {
    testsupport::TestWorldOptions options;
    options.extraTypes = testsupport::RegisterCoreTestTypes;
    return options;
}

// Nested(3) gives "[[[]]]": the number of levels is the number of lists inside one another.
std::string Nested(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') +
           std::string(static_cast<std::size_t>(levels), ']');
}

// Values of the wrong kind where the builder expects a name, a template or an object: each is an
// error naming the template, the object and the field, and the rest of the tree still builds.
TEST(DamagedTemplates, WrongKindsAreReportedAndTheTreeStillBuilds) {
    struct Case {
        const char* name;
        Json child;
        const char* expected;
    };
    // The expected paths show which name an object goes by when its own cannot be used: a plain
    // object is called GameObject, an instance takes the name of its template, hence
    // 'Crate/Crate'. The deep child is described by its size, "a list of 1 values", and not
    // printed in full.
    const std::vector<Case> cases = {
        {"null name", Json{{"name", nullptr}},
         "template 'Crate': object 'Crate/GameObject', field 'name': expected a name, got null"},
        {"number name", Json{{"name", 5}, {"tag", "Player"}},
         "template 'Crate': object 'Crate/GameObject', field 'name': expected a name, got 5"},
        {"template not a text", Json{{"template", Json::array({1})}},
         "template 'Crate': object 'Crate/GameObject', field 'template': expected a template name, got [1]"},
        {"name of a template instance", Json{{"template", "Crate"}, {"name", false}},
         "template 'Crate': object 'Crate/Crate', field 'name': expected a name, got false"},
        {"template inside itself", Json{{"template", "Crate"}},
         "field 'template': template 'Crate' contains an instance of itself"},
        {"child not an object", Json(nullptr),
         "template 'Crate': object 'Crate': an object must be a JSON object, got null"},
        {"deep child", Json::parse(Nested(200)),
         "template 'Crate': object 'Crate': an object must be a JSON object, got a list of 1 values"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        TestWorld tw(WithTestTypes());
        // The damaged child stands between a component with a set field and a sound sibling, so
        // the checks on "kept" and "Lid" show that building went on both around and after it.
        const Json crate{{"name", "Crate"},
                         {"components", Json::array({Json{{"type", "Linker"}, {"note", "kept"}}})},
                         {"children", Json::array({c.child, Json{{"name", "Lid"}}})}};
        tw->assets().AddTemplate("Crate", crate);
        engine::SceneObject* object = nullptr;
        ASSERT_NO_THROW(object = tw->InstantiateTemplate("Crate")) << c.name;
        ASSERT_NE(object, nullptr) << c.name;
        EXPECT_TRUE(log.Contains(c.expected)) << c.name << "\n"
                                              << (log.Entries().empty() ? "" : log.Entries()[0].message);
        EXPECT_EQ(object->GetComponent<testsupport::Linker>()->note, "kept") << c.name;
        EXPECT_NE(object->transform().Find("Lid"), nullptr) << c.name;
        // The partly built tree must also get through a few frames.
        tw.Step(2);
    }
}

// Converting such numbers would be undefined (whole numbers) or give infinity (floats).
TEST(DamagedTemplates, NumbersBeyondTheirFieldAreErrorsAndTheFieldKeepsItsValue) {
    struct Case {
        const char* field;
        Json value;
        const char* expected;
    };
    // 4294967296 is 2 to the power 32, just too wide for 32 bits, and 2.5 would lose its fraction.
    // 1e39 fits a double but not a float, whose largest value is about 3.4e38.
    const std::vector<Case> cases = {
        {"number", 1e300, "expected a whole number from -2147483648 to 2147483647, got 1e+300"},
        {"number", 4294967296LL, "expected a whole number from -2147483648 to 2147483647, got 4294967296"},
        {"number", 2.5, "expected a whole number from -2147483648 to 2147483647, got 2.5"},
        {"amount", 1e39, "the number 1e+39 is out of range"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        TestWorld tw(WithTestTypes());
        tw->assets().AddTemplate(
            "Gauge", Json{{"name", "Gauge"},
                          {"components", Json::array({Json{{"type", "Linker"}, {c.field, c.value}}})}});
        engine::SceneObject* gauge = tw->InstantiateTemplate("Gauge");
        ASSERT_NE(gauge, nullptr) << c.expected;
        // The message names component and field together, as in "field 'Linker.number': expected a
        // whole number".
        EXPECT_TRUE(log.Contains(std::string("field 'Linker.") + c.field + "': " + c.expected)) << c.expected;
        const auto& linker = *gauge->GetComponent<testsupport::Linker>();
        EXPECT_EQ(linker.number, 0);
        EXPECT_EQ(linker.amount, 0.0F);
    }
    engine::LogCapture log;
    TestWorld tw(WithTestTypes());
    // What counts is the value and not how it is written: 7.0 has no fraction to lose, so a
    // whole-number field takes it.
    tw->assets().AddTemplate(
        "Gauge",
        Json{{"name", "Gauge"}, {"components", Json::array({Json{{"type", "Linker"}, {"number", 7.0}}})}});
    EXPECT_EQ(tw->InstantiateTemplate("Gauge")->GetComponent<testsupport::Linker>()->number, 7)
        << "3.0 reads as 3";
}

TEST(DamagedTemplates, TemplatesNestedTooDeepStopAtTheLimit) {
    engine::LogCapture log;
    TestWorld tw(WithTestTypes());
    // The tree grows from the leaf outwards: 150 wrappings around it make 151 levels, well past
    // the limit of 100. The instance must still be created, cut off at the limit.
    Json tree{{"name", "Leaf"}};
    for (int level = 0; level < 150; ++level) {
        tree = Json{{"name", "Level"}, {"children", Json::array({tree})}};
    }
    tw->assets().AddTemplate("Tower", tree);
    ASSERT_NE(tw->InstantiateTemplate("Tower"), nullptr);
    EXPECT_TRUE(
        log.Contains("field 'children': objects nest deeper than 100 levels; the deeper ones are left out"));
}

TEST(DamagedJson, TextsThatCannotBecomeATreeAreErrorsNotExceptions) {
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    // 1e999 is beyond the range of a double, and the byte 0xff cannot occur in UTF-8. The 300
    // levels exceed the parser's limit of 256.
    const std::vector<Case> cases = {
        {"number out of range", R"({"speed": 1e999})", "number overflow"},
        {"truncated", R"({"speed": )", "syntax error"},
        {"nested too deep", Nested(300), "nested deeper than 256 levels"},
        {"not UTF-8", "{\"name\": \"\xff\"}", "syntax error"},
    };
    for (const Case& c : cases) {
        std::string error;
        // An empty result marks the failure, and the error text carries the reason.
        std::optional<Json> parsed;
        ASSERT_NO_THROW(parsed = engine::ParseJsonText(c.text, error)) << c.name;
        EXPECT_FALSE(parsed) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
    std::string error;
    // The limit itself is still allowed, so 256 levels parse where 257 would not.
    EXPECT_TRUE(engine::ParseJsonText(Nested(256), error)) << "as deep as allowed: " << error;
}

// As for a file that does not read: the scene being played stays.
TEST(DamagedScenes, ADocumentThatIsNoSceneKeepsTheCurrentOne) {
    engine::LogCapture log;
    TestWorld tw(testsupport::FixtureOptions("damaged"));
    // A good scene has to be running first, so that there is something for the failed load to
    // leave in place.
    ASSERT_TRUE(tw.LoadScene("Good"));
    EXPECT_FALSE(tw.LoadScene("NotAScene"));
    EXPECT_EQ(tw->scenes().activeScene().name(), "Good");
    EXPECT_NE(tw->scenes().activeScene().FindByPath("Keeper"), nullptr);
    // The path is built with generic_string, which uses forward slashes on every platform, to
    // match the form used in the message.
    EXPECT_TRUE(log.Contains("Scene 'NotAScene' (" +
                             (testsupport::FixturesDir() / "damaged/scenes/NotAScene.json").generic_string() +
                             ") cannot load: a scene needs an \"objects\" list or an \"include\""));
}

} // namespace
