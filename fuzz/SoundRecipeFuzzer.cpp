// Sound recipes: each input is a recipe file, read and synthesized as the game does at start-up.
#include "fuzz/FuzzSupport.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::QuietLog();
    const std::filesystem::path file = fuzzsupport::ScratchDir() / "fuzz.json";
    fuzzsupport::WriteFile(file, fuzzsupport::AsText(data, size));
    engine::SoundLibrary::LoadRecipe(file);
    return 0;
}
