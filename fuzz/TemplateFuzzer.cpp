// Templates: each input is a template file read as the game reads its templates folder, then
// instantiated into the running game, played for a few frames and destroyed.
#include "fuzz/FuzzSupport.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/SceneObject.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzsupport::FuzzGame game(fuzzsupport::ContentDir());
    static const std::filesystem::path folder = [] {
        auto path = fuzzsupport::ScratchDir() / "templates";
        std::filesystem::create_directories(path);
        return path;
    }();
    fuzzsupport::WriteFile(folder / "Fuzz.json", fuzzsupport::AsText(data, size));
    if (game.world().assets().LoadTemplates(folder) != 0) {
        return 0;
    }
    engine::SceneObject* object = game.world().InstantiateTemplate("Fuzz");
    game.Step(3);
    if (object != nullptr) {
        game.world().Destroy(*object);
        game.Step(1);
    }
    return 0;
}
