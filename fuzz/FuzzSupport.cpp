/*
 * Builds the headless game that fuzz inputs are loaded into, and the folders and files they are
 * read from. A FuzzGame fills its type registry first, then creates its world from a command line
 * set up in code, and Step advances that world by fixed frames. The folders are made on first use
 * and kept for the process: FuzzContentDir sits inside ScratchDir, which carries the process id so
 * that parallel fuzzers stay apart.
 */
#include "fuzz/FuzzSupport.h"

#include "app/airport/GameTypes.h"
#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/core/Log.h"

#include <fstream>
#include <unistd.h>

namespace fuzzsupport {
namespace {

// Removed with everything in it when the process ends.
struct Scratch {
    std::filesystem::path path;

    Scratch()
        : path(std::filesystem::temp_directory_path() / ("velmora-fuzz-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~Scratch() {
        // With an error code remove_all reports failure without throwing; an exception leaving a
        // destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    // A copy would delete the folder while the other object still names it.
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
};

} // namespace

FuzzGame::FuzzGame(const std::filesystem::path& contentDir, const std::filesystem::path& saveDir) {
    QuietLog();
    RegisterGameTypes(types_);
    engine::CommandLine commandLine;
    commandLine.headless = true;
    commandLine.contentDir = contentDir;
    commandLine.saveDir = saveDir;
    commandLine.publisherDelay = 0.0F;
    world_ = engine::Application::CreateWorld(types_, commandLine);
}

FuzzGame::~FuzzGame() = default;

void FuzzGame::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        world_->Step(engine::CommandLine::kDefaultFrameStep);
    }
}

std::filesystem::path ContentDir() {
    return VELMORA_CONTENT_DIR;
}

std::filesystem::path ScratchDir() {
    static const Scratch scratch;
    return scratch.path;
}

std::filesystem::path FuzzContentDir() {
    static const std::filesystem::path folder = [] {
        const auto path = ScratchDir() / "content";
        std::filesystem::create_directories(path / "scenes");
        for (const char* part : {"assets", "templates", "graphs", "sounds"}) {
            std::error_code ignored;
            std::filesystem::create_directory_symlink(ContentDir() / part, path / part, ignored);
        }
        // The scene gets build index 0 and starts as a valid empty one.
        WriteFile(path / "build.json", R"({"scenes": ["scenes/Fuzz.json"]})");
        WriteFile(path / "scenes" / "Fuzz.json", R"({"objects": []})");
        return path;
    }();
    return folder;
}

std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

void WriteFile(const std::filesystem::path& file, std::string_view text) {
    // Truncation matters: a 5-byte input after a 9-byte one must not keep the last 4 old bytes.
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void QuietLog() {
    static const bool muted = [] {
        engine::Log::MuteConsole();
        return true;
    }();
    (void)muted;
}

} // namespace fuzzsupport
