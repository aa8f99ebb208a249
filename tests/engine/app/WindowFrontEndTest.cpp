/*
 * Checks the pure calculations and the parsing behind the game window, without opening one:
 * fitting the game's aspect into a drawable area, choosing a default size for a desktop, and
 * reading or refusing window flags.
 */
#include "engine/app/WindowFrontEnd.h"
#include "engine/app/CommandLine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(WindowLayout, GameScreenKeepsItsAspectInAnyWindow) {
    struct Case {
        const char* what;
        glm::ivec2 drawable;
        float aspect;
        engine::Letterbox expected;
    };
    // The spare space is split evenly: (1000 - 450) / 2 = 275 at the sides, (1200 - 974) / 2 = 113
    // above and below. An empty drawable must give an empty box.
    const Case cases[] = {
        {"same shape", {450, 974}, 450.0F / 974.0F, {{0, 0}, {450, 974}}},
        {"wider: bars left and right", {1000, 974}, 450.0F / 974.0F, {{275, 0}, {450, 974}}},
        {"taller: bars top and bottom", {450, 1200}, 450.0F / 974.0F, {{0, 113}, {450, 974}}},
        {"one pixel", {1, 1}, 0.5F, {{0, 0}, {1, 1}}},
        {"minimized to nothing", {0, 0}, 0.5F, {{0, 0}, {0, 0}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(engine::FitAspect(test.drawable, test.aspect), test.expected);
    }
}

TEST(WindowLayout, DefaultWindowFitsTheDesktopInPortrait) {
    // The height is nine tenths of 1080, which is 972, and the width follows from the reference
    // shape: 972 x 1125 / 2436 is about 449.
    EXPECT_EQ(engine::DefaultWindowSize({1920, 1080}), glm::ivec2(449, 972));
    // Never larger than the reference.
    EXPECT_EQ(engine::DefaultWindowSize({8000, 8000}), glm::ivec2(1125, 2436));
    // Without a known desktop size, only the portrait shape is required.
    const glm::ivec2 unknown = engine::DefaultWindowSize({0, 0});
    EXPECT_GT(unknown.y, unknown.x);
}

TEST(WindowCommandLine, WindowFlagsParse) {
    std::string error;
    const auto line = engine::CommandLine::Parse(
        {"--window", "600x1300", "--fullscreen", "--screenshot", "out.png", "--seconds", "2"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->windowWidth, 600);
    EXPECT_EQ(line->windowHeight, 1300);
    EXPECT_TRUE(line->fullscreen);
    EXPECT_EQ(line->screenshotFile, "out.png");
}

TEST(WindowCommandLine, BadSizesAndHeadlessScreenshotsAreRefused) {
    const std::vector<std::vector<std::string>> bad = {
        {"--window", "600"},
        {"--window", "0x100"},
        {"--window", "axb"},
        {"--window", "600x-1"},
        {"--window"},
        {"--screenshot"},
        {"--headless", "--screenshot", "a.png"},
    };
    // Each refusal must also explain itself, so an empty error text fails too.
    for (const auto& arguments : bad) {
        std::string error;
        EXPECT_FALSE(engine::CommandLine::Parse(arguments, error)) << arguments.front();
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
