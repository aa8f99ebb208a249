#pragma once

#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace fuzzsupport {

// The fuzzers' game: every engine and game type registered and the headless systems of the
// executable, with the console muted. One lives for the whole fuzzing run, as one lives for a play
// session, so that each input is loaded into a running game.
class FuzzGame {
public:
    // Content from this folder (empty: no assets, templates or graphs); the save database in saveDir,
    // or in memory when it is empty.
    explicit FuzzGame(const std::filesystem::path& contentDir, const std::filesystem::path& saveDir = {});
    ~FuzzGame();
    FuzzGame(const FuzzGame&) = delete;
    FuzzGame& operator=(const FuzzGame&) = delete;

    engine::World& world() { return *world_; }
    const engine::TypeRegistry& types() const { return types_; }
    void Step(int frames);

private:
    engine::TypeRegistry types_;
    std::unique_ptr<engine::World> world_;
};

// The game's own content folder.
std::filesystem::path ContentDir();
// A folder of this process for files the loaders read; made on first use.
std::filesystem::path ScratchDir();
// A content folder whose build list holds one scene, "scenes/Fuzz.json", beside the game's own assets,
// templates, graphs and sounds.
std::filesystem::path FuzzContentDir();

std::string_view AsText(const std::uint8_t* data, std::size_t size);
void WriteFile(const std::filesystem::path& file, std::string_view text);

// Once per process: mutes the console, so that millions of rejected inputs cost no printing.
void QuietLog();

} // namespace fuzzsupport
