/*
 * Builds in code the objects that economy task tests work on: task assets, tasks that refer to
 * them, child objects, workstations and a money popper with its counter. Assets are moved into the
 * world's asset database, and the callers get references to the stored objects. Where a component
 * needs wiring, its object is switched off first and back on last, so that its fields are set by
 * the time it becomes active.
 */
#include "tests/economy/tasks/TaskTestSupport.h"

#include "economy/rewards/MoneyDisplay.h"
#include "economy/rewards/MoneyPopper.h"
#include "economy/rewards/PopUI.h"
#include "economy/rewards/PoppedSO.h"
#include "economy/stations/LevelMultiplierConfig.h"
#include "economy/stations/Workstation.h"
#include "engine/assets/AssetDatabase.h"

namespace tasktest {

// The id is the database key and is separate from the task name. The description is derived from
// the name, so "Clean" becomes "do Clean".
MiniTaskSO& AddTask(engine::World& world, const std::string& id, const std::string& taskName, int count,
                    int reward) {
    auto asset = std::make_unique<MiniTaskSO>();
    asset->taskName = taskName;
    asset->description = "do " + taskName;
    asset->count = count;
    asset->reward = reward;
    return static_cast<MiniTaskSO&>(world.assets().Add(std::move(asset), id));
}

// The task refers to the caller's asset, so the asset has to outlive it.
MiniTask TaskOf(MiniTaskSO& asset) {
    MiniTask task;
    task.miniTaskSO = &asset;
    return task;
}

engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& object = parent.world().CreateObject(name);
    object.transform().SetParent(&parent.transform(), false);
    return object;
}

namespace {

LevelMultiplierConfig& PlainEconomy(engine::World& world) {
    // Stations in one world share a single config, so changing it for one station changes it for
    // the others.
    if (auto* existing = world.assets().Find<LevelMultiplierConfig>("test-plain-economy")) {
        return *existing;
    }
    auto config = std::make_unique<LevelMultiplierConfig>();
    config->firstUpgradeCost = 10.0F;
    config->firstProductProfit = 5.0F;
    config->LevelRanges = {LevelRange(1, 10), LevelRange(11, 20), LevelRange(21, 30)};
    return static_cast<LevelMultiplierConfig&>(world.assets().Add(std::move(config), "test-plain-economy"));
}

} // namespace

Workstation& MakeStation(engine::World& world, const std::string& name, int level) {
    engine::SceneObject& object = world.CreateObject(name);
    // Off until the config and level are set, so that activation finds both in place.
    object.SetActive(false);
    auto* station = object.AddComponent<Workstation>();
    station->economyConfig = &PlainEconomy(world);
    station->level = level;
    object.SetActive(true);
    return *station;
}

PopperRig MakePopper(engine::World& world) {
    PopperRig rig;
    engine::SceneObject& popTemplate = world.CreateObject("PopTemplate");
    // The template is never switched on here. It only serves as the popper's model.
    popTemplate.SetActive(false);
    auto* pop = popTemplate.AddComponent<PopUI>();
    pop->icon = Child(popTemplate, "Icon").AddComponent<engine::Image>();
    engine::SceneObject& popperObject = world.CreateObject("MoneyPopper");
    popperObject.SetActive(false);
    rig.popper = popperObject.AddComponent<MoneyPopper>();
    rig.popper->popTemplate = pop;
    // The asset id carries a prefix while the key does not: "Gem" is stored as "pop-Gem".
    for (const char* key : {"Money", "Gem", "UpgradeCoin"}) {
        auto popped = std::make_unique<PoppedSO>();
        popped->key = key;
        rig.popper->poppeds.push_back(
            static_cast<PoppedSO*>(&world.assets().Add(std::move(popped), std::string("pop-") + key)));
    }
    popperObject.SetActive(true);
    engine::SceneObject& counter = world.CreateObject("MoneyCounter");
    counter.SetActive(false);
    auto* display = counter.AddComponent<MoneyDisplay>();
    display->key = "Money";
    display->valueField = Child(counter, "Value").AddComponent<engine::Text>();
    display->icon = Child(counter, "Icon").AddComponent<engine::Image>();
    counter.SetActive(true);
    rig.moneyDisplay = display;
    return rig;
}

} // namespace tasktest
