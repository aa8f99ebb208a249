/*
 * Runs the executable with an offscreen window and checks what it draws: the saved screenshot's
 * size and sky colour, and how many frames reach the renderer. Both tests skip when the program
 * reports that it could not open a window.
 */
#include "tests/app/AirportProcess.h"
#include "tests/support/TestWorld.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

namespace {

using airporttest::RunAirport;
using airporttest::RunResult;

TEST(RenderAirport, ScriptedRunSavesTheLastFrameAsPng) {
    testsupport::TempDir dir;
    const auto shot = dir.path() / "shot.png";
    const auto content = testsupport::FixturesDir() / "render";
    const RunResult run =
        RunAirport("--frames 3 --window 150x300 --content " + content.string() + " --save-dir " +
                       dir.path().string() + " --screenshot " + shot.string(),
                   true);
    // Must come before the exit code check, or a machine that cannot open the window would fail
    // the test instead of skipping it.
    if (run.output.find("No window (") != std::string::npos) {
        GTEST_SKIP() << run.output;
    }
    ASSERT_EQ(run.exitCode, 0) << run.output;
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 3 asks for three bytes per pixel whatever the file holds, so the first three bytes
    // are the red, green and blue of the top-left pixel.
    unsigned char* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << run.output;
    EXPECT_EQ(width, 150);
    EXPECT_EQ(height, 300);
    // The top-left pixel is the fixture's sky (#3366CC at the top).
    const int r = pixels[0];
    // Copied out before the image is freed; the comparisons below no longer touch the buffer.
    const int g = pixels[1];
    const int b = pixels[2];
    stbi_image_free(pixels);
    EXPECT_NEAR(r, 0x33, 8);
    EXPECT_NEAR(g, 0x66, 8);
    EXPECT_NEAR(b, 0xCC, 8);
}

// A capture run of given frames draws only the one it saves; a run without a capture draws each.
TEST(RenderAirport, ACaptureRunDrawsOnlyItsLastFrame) {
    struct Case {
        bool capture;
        // Both runs advance four frames; with a capture one of them is drawn, without it all four.
        int framesDrawn;
    };
    for (const Case& c : {Case{true, 1}, Case{false, 4}}) {
        testsupport::TempDir dir;
        const auto report = dir.path() / "report.json";
        const std::string capture = c.capture ? " --screenshot " + (dir.path() / "shot.png").string() : "";
        const RunResult run = RunAirport(
            "--frames 4 --window 150x300 --content " + (testsupport::FixturesDir() / "render").string() +
                " --save-dir " + dir.path().string() + " --report " + report.string() + capture,
            true);
        if (run.output.find("No window (") != std::string::npos) {
            // Skipping returns from the whole test, so the remaining case is not run either.
            GTEST_SKIP() << run.output;
        }
        ASSERT_EQ(run.exitCode, 0) << run.output;
        std::ifstream in(report);
        // With exceptions off, a bad report gives a discarded value, and the assertion can then
        // print the program's output.
        const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << run.output;
        EXPECT_EQ(json["frames"], 4) << "capture " << c.capture;
        EXPECT_EQ(json["framesDrawn"], c.framesDrawn) << "capture " << c.capture;
    }
}

} // namespace
