/*
 * Loads a folder of JSON recipes into the asset database: each file is read, parsed, synthesized
 * and added under its stem. A failure at one of these stages is logged and counted without ending
 * the loop.
 */
#include "engine/audio/SoundLibrary.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/JsonFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

namespace engine {
namespace {

std::vector<std::filesystem::path> RecipeFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting makes load order and log order repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

std::unique_ptr<AudioClip> SoundLibrary::LoadRecipe(const std::filesystem::path& file) {
    const std::string source = file.generic_string();
    std::string error;
    const auto document = ReadJsonFile(file, error);
    if (!document) {
        Log::Error(source + ": " + error);
        return nullptr;
    }
    const auto recipe = SoundRecipe::Parse(*document, file.stem().string(), source);
    // Parse has already logged the reason when it returns nothing.
    return recipe ? Synthesize(*recipe) : nullptr;
}

int SoundLibrary::LoadFolder(const std::filesystem::path& folder, AssetDatabase& assets) {
    int errors = 0;
    for (const auto& file : RecipeFiles(folder)) {
        const std::string name = file.stem().string();
        // Checked before loading, so that a taken name costs no synthesis and the existing asset
        // stays.
        if (assets.Find(name)) {
            Log::Error(file.generic_string() + ": the asset id '" + name + "' is already taken");
            ++errors;
            continue;
        }
        std::unique_ptr<AudioClip> clip = LoadRecipe(file);
        if (!clip) {
            ++errors;
            continue;
        }
        assets.Add(std::move(clip), name);
    }
    return errors;
}

} // namespace engine
