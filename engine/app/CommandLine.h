#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct CommandLine {
    bool headless = false;
    bool listTypes = false;
    bool help = false;
    // The game plays itself as a simple player would, through the same input as a player's.
    bool autoplay = false;
    std::optional<int> frames;
    std::optional<double> seconds;
    std::uint64_t seed = 1;
    std::filesystem::path saveDir;
    std::filesystem::path contentDir;
    std::filesystem::path reportFile;
    // Where the game writes one CSV row per game minute; empty writes none.
    std::filesystem::path timelineFile;
    std::string scene;
    static constexpr float kDefaultFrameStep = 1.0F / 60.0F;
    // Seconds per frame when given; without it a windowed game steps at its frame-rate target.
    std::optional<float> frameStep;
    float publisherDelay = 0.5F;
    // The window's size in screen coordinates; 0 picks one that fits the desktop.
    int windowWidth = 0;
    int windowHeight = 0;
    bool fullscreen = false;
    // Where the window's last frame is saved at the end of the run; empty saves none.
    std::filesystem::path screenshotFile;

    // Fills error and returns nothing for an unknown flag or a bad value.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& arguments, std::string& error);
    static std::string Usage();
};

} // namespace engine
