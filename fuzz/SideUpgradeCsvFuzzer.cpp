// The side-upgrade CSV: each input is the text an authored LoadSideUpgradesFromCSV call reads; the
// loaded list is then saved and restored as a player's game does.
#include "fuzz/FuzzSupport.h"

#include "economy/stars/SideUpgradeSystem.h"
#include "engine/core/SceneObject.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzsupport::FuzzGame game(fuzzsupport::FuzzContentDir());
    static SideUpgradeSystem& upgrades =
        *game.world().CreateObject("SideUpgrades").AddComponent<SideUpgradeSystem>();
    fuzzsupport::WriteFile(fuzzsupport::FuzzContentDir() / "upgrades.csv", fuzzsupport::AsText(data, size));
    upgrades.LoadSideUpgradesFromCSV("upgrades.csv");
    upgrades.OnLoad(upgrades.OnSave());
    game.Step(1);
    return 0;
}
