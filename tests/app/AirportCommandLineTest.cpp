/*
 * Runs the game's executable without a window and checks what a caller can see: exit code, printed
 * text, JSON report and save file. Tests that start a scene pass a temporary save directory, so
 * runs share progress only where a test reuses the directory.
 */
#include "tests/app/AirportProcess.h"
#include "tests/support/TestWorld.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using airporttest::RunAirport;
using airporttest::RunResult;

// A missing or malformed report makes parse throw, which fails the test, so callers assert the
// exit code first to get the program's output in the message.
nlohmann::json ReadReport(const std::filesystem::path& file) {
    std::ifstream stream(file);
    return nlohmann::json::parse(stream);
}

TEST(ScenarioAirport, AFreshSaveBootsIntoTheTutorialAndReports) {
    testsupport::TempDir saves;
    const auto report = saves.path() / "report.json";
    const RunResult run = RunAirport("--headless --seconds 3 --save-dir " + saves.path().string() +
                                     " --report " + report.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json json = ReadReport(report);
    EXPECT_EQ(json["scene"], "Tutorial");
    EXPECT_EQ(json["buildIndex"], 2);
    EXPECT_EQ(json["tutorialFinished"], false);
    EXPECT_EQ(json["tutorialStep"], 0);
    // Three seconds at 60 frames a second give 180 frames.
    EXPECT_EQ(json["frames"], 180);
    EXPECT_NEAR(json["gameSeconds"].get<double>(), 3.0, 1e-6);
    EXPECT_FLOAT_EQ(json["money"].get<float>(), 5.0F);
    EXPECT_EQ(json["errors"], 0);
    EXPECT_EQ(json["warnings"], 0);
    // Real time depends on the machine, so only the field's presence is checked.
    EXPECT_TRUE(json.contains("wallSeconds"));
    EXPECT_TRUE(std::filesystem::exists(saves.path() / "velmora.db"));
}

TEST(ScenarioAirport, TheSecondRunRemembersTheFirstLaunch) {
    testsupport::TempDir saves;
    const auto report = saves.path() / "report.json";
    // Both runs use the same directory, so the second opens the save left by the first. Only the
    // second writes a report.
    ASSERT_EQ(RunAirport("--headless --frames 90 --save-dir " + saves.path().string()).exitCode, 0);
    const RunResult run = RunAirport("--headless --frames 2 --scene Level1 --save-dir " +
                                     saves.path().string() + " --report " + report.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ReadReport(report)["scene"], "Level1");
}

TEST(ScenarioAirport, TypesListsTheRegisteredNames) {
    const RunResult run = RunAirport("--types");
    ASSERT_EQ(run.exitCode, 0);
    for (const char* name : {"EventManager", "LevelManager", "LevelSelector", "SplashScreen",
                             "VersionDisplay", "BuildInfo", "SaveData", "MoneyCheat"}) {
        // The newline makes the name end its line, so "SaveData" is not satisfied by a longer name
        // that merely begins with it.
        EXPECT_NE(run.output.find(std::string(name) + "\n"), std::string::npos) << name;
    }
}

TEST(ScenarioAirport, BadArgumentsAndUnknownScenesFailClearly) {
    const RunResult badFlag = RunAirport("--headless --frames many");
    // Exit code 2 stands for arguments that cannot be parsed; 1, below, for a valid command line
    // whose scene cannot be found.
    EXPECT_EQ(badFlag.exitCode, 2);
    EXPECT_NE(badFlag.output.find("--frames: 'many' is not a valid number"), std::string::npos);
    testsupport::TempDir saves;
    const RunResult badScene =
        RunAirport("--headless --frames 1 --scene Nowhere --save-dir " + saves.path().string());
    EXPECT_EQ(badScene.exitCode, 1);
    EXPECT_NE(badScene.output.find("scene 'Nowhere' is not in the build list"), std::string::npos);
}

} // namespace
