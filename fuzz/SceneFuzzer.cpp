// Scene files: each input is the build list's one scene, loaded as the game loads a level and played
// for a few frames.
#include "fuzz/FuzzSupport.h"

#include "engine/core/SceneManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzsupport::FuzzGame game(fuzzsupport::FuzzContentDir());
    static const bool listed =
        game.world().scenes().LoadBuildList(fuzzsupport::FuzzContentDir() / "build.json");
    if (!listed) {
        return 0;
    }
    fuzzsupport::WriteFile(fuzzsupport::FuzzContentDir() / "scenes" / "Fuzz.json",
                           fuzzsupport::AsText(data, size));
    game.world().scenes().LoadSceneNow(0);
    game.Step(3);
    return 0;
}
