#include "airside/aircraft/Aircraft.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "tests/app/LevelTestSupport.h"
#include "tests/support/TestWorld.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// The game's content with one template replaced: the rest are links to the shipped files.
fs::path ContentWithTemplate(const fs::path& folder, const std::string& name, const nlohmann::json& tree) {
    const fs::path content = testsupport::ContentDir();
    for (const char* part : {"assets", "graphs", "scenes", "sounds", "build.json"}) {
        fs::create_symlink(content / part, folder / part);
    }
    fs::create_directory(folder / "templates");
    for (const auto& entry : fs::directory_iterator(content / "templates")) {
        if (entry.path().filename() != name + ".json") {
            fs::create_symlink(entry.path(), folder / "templates" / entry.path().filename());
        }
    }
    std::ofstream(folder / "templates" / (name + ".json")) << tree.dump(1);
    return folder;
}

nlohmann::json ShippedTemplate(const std::string& name) {
    std::ifstream file(testsupport::ContentDir() / "templates" / (name + ".json"));
    return nlohmann::json::parse(file);
}

// A modder's aircraft template with a null where its door's name belongs: the spawner builds it in
// the middle of play. The loader reports the file, the object and the field, the aircraft flies with
// a default name on that part, and the level plays on.
TEST(ScenarioDamagedContent, AnAircraftTemplateWithANullNameStillFliesInLevel1) {
    nlohmann::json aircraft = ShippedTemplate("Aircraft");
    for (nlohmann::json& child : aircraft["children"]) {
        if (child["name"] == "Door") {
            child["name"] = nullptr;
        }
    }
    testsupport::TempDir folder;
    testsupport::TestWorldOptions options;
    options.contentDir = ContentWithTemplate(folder.path(), "Aircraft", aircraft);
    engine::LogCapture log;
    testsupport::TestWorld tw(options);
    ASSERT_TRUE(tw.LoadScene("Level1"));

    const auto aircraftFlying = [&] {
        for (const auto& object : tw->scenes().activeScene().objects()) {
            if (object && object->activeInHierarchy() && object->GetComponent<Aircraft>()) {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(leveltest::StepUntil(tw, aircraftFlying, 20.0));
    const std::string file = (options.contentDir / "templates/Aircraft.json").generic_string();
    EXPECT_TRUE(
        log.Contains(file + ": object 'Aircraft/GameObject', field 'name': expected a name, got null"));
    EXPECT_TRUE(log.Contains("'#Aircraft/Door' does not resolve"));
    tw.StepSeconds(10.0);
    EXPECT_TRUE(aircraftFlying());
}

} // namespace
