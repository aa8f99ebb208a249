// Configuration assets: each input is one asset file, loaded as the game loads content/assets.
#include "fuzz/FuzzSupport.h"

#include "engine/assets/AssetDatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzsupport::FuzzGame game({});
    static const std::filesystem::path folder = [] {
        auto path = fuzzsupport::ScratchDir() / "assets";
        std::filesystem::create_directories(path);
        return path;
    }();
    fuzzsupport::WriteFile(folder / "Fuzz.json", fuzzsupport::AsText(data, size));
    engine::AssetDatabase assets(game.types());
    assets.LoadAssets(folder);
    return 0;
}
