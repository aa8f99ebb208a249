// Saved records of every Saveable: the first byte picks one (in the order of their slot keys), the
// rest is its stored text, restored by the save system into the running first level, played for a
// few frames, saved and restored again (what the next start does with it).
#include "fuzz/FuzzSupport.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/persist/SaveSlotStore.h"
#include "engine/persist/SaveSystem.h"
#include "engine/persist/Saveable.h"

#include <algorithm>
#include <vector>

namespace {

// Level1 holds most kinds; the others join it on an object of their own, as a scene would hold them.
constexpr const char* kKindsLevel1Lacks[] = {"SideUpgradeSystem", "MinitaskStageHandler", "StageSystemSaver",
                                             "MiniTaskSystem"};

struct RecordGame {
    fuzzsupport::FuzzGame game{fuzzsupport::ContentDir()};
    std::vector<std::string> keys;

    RecordGame() {
        engine::SceneManager& scenes = game.world().scenes();
        if (!scenes.LoadBuildList(fuzzsupport::ContentDir() / "build.json") ||
            !scenes.LoadSceneNow(scenes.BuildIndexOf("Level1"))) {
            std::abort();
        }
        engine::SceneObject& extra = game.world().CreateObject("FuzzRecords");
        for (const char* kind : kKindsLevel1Lacks) {
            extra.AddComponent(*game.types().Find(kind));
        }
        game.Step(2);
        for (const auto& object : scenes.activeScene().objects()) {
            for (const auto& component : object->components()) {
                if (dynamic_cast<engine::Saveable*>(component.get()) != nullptr) {
                    keys.push_back(game.world().saves().SlotKeyOf(*component));
                }
            }
        }
        std::sort(keys.begin(), keys.end());
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static RecordGame records;
    if (size == 0) {
        return 0;
    }
    engine::World& world = records.game.world();
    const std::string& key = records.keys[data[0] % records.keys.size()];
    world.slots().WriteAll({{key, std::string(fuzzsupport::AsText(data + 1, size - 1))}});
    world.saves().RestoreScene(world.scenes().activeScene());
    world.slots().Remove(key);
    records.game.Step(2);
    world.saves().SaveAll();
    world.saves().RestoreScene(world.scenes().activeScene());
    for (const std::string& saved : world.slots().Keys()) {
        world.slots().Remove(saved);
    }
    return 0;
}
