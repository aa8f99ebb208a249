#pragma once

#include <filesystem>
#include <memory>

namespace engine {

class AssetDatabase;
class AudioClip;

// The game's sounds: every recipe of a folder synthesized into a clip and added to the asset database
// under its file name ("pop.json" is the asset "pop"). A bad recipe is logged with its file and field
// and skipped; the others still load.
class SoundLibrary {
public:
    // Returns the number of recipes that failed.
    static int LoadFolder(const std::filesystem::path& folder, AssetDatabase& assets);
    // Nothing (and a logged error) when the file cannot be read or is not a valid recipe.
    static std::unique_ptr<AudioClip> LoadRecipe(const std::filesystem::path& file);
};

} // namespace engine
