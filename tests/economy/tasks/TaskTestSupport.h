/*
 * Declares the builders that economy task tests use to set up a world without scene files, and
 * defines the two that must be templates. MakeRow wires a complete task row, while MakeComponent
 * only puts a bare component on a new object.
 */
#pragma once

#include "economy/tasks/MiniTask.h"
#include "economy/tasks/MiniTaskSO.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

// Forward declarations are enough here because these types appear only behind pointers and
// references. A test that uses their members includes their headers itself.
class LevelMultiplierConfig;
class MoneyPopper;
class ValueDisplay;
class Workstation;

namespace tasktest {

MiniTaskSO& AddTask(engine::World& world, const std::string& id, const std::string& taskName, int count,
                    int reward = 10);
MiniTask TaskOf(MiniTaskSO& asset);

engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name);

// A row with every widget, wired before its creation hook runs.
template <class Row>
Row& MakeRow(engine::World& world, const std::string& name) {
    engine::SceneObject& object = world.CreateObject(name);
    // The row's fields are filled while the object is off, and switching it on comes last.
    object.SetActive(false);
    auto* row = object.AddComponent<Row>();
    row->description = Child(object, "Description").AddComponent<engine::Text>();
    row->count = Child(object, "Count").AddComponent<engine::Text>();
    row->reward = Child(object, "Reward").AddComponent<engine::Text>();
    row->countSlider = Child(object, "Slider").AddComponent<engine::Slider>();
    row->icon = Child(object, "Icon").AddComponent<engine::Image>();
    // The hand and the search icon are held as whole objects, unlike the other widgets, which are
    // held as components.
    row->hand = &Child(object, "Hand");
    row->taskGroup = Child(object, "TaskFace").AddComponent<engine::CanvasGroup>();
    engine::SceneObject& claimFace = Child(object, "ClaimFace");
    row->claimGroup = claimFace.AddComponent<engine::CanvasGroup>();
    // The claim button sits under the claim face, not directly under the row, so it belongs to the
    // part that claimGroup covers.
    row->claimButton = Child(claimFace, "ClaimButton").AddComponent<engine::Button>();
    row->focusButton = Child(object, "FocusButton").AddComponent<engine::Button>();
    row->searchIcon = &Child(object, "SearchIcon");
    object.SetActive(true);
    return *row;
}

// A station with a plain economy: profit 5 and cost 10 at level 1, ten levels per range.
Workstation& MakeStation(engine::World& world, const std::string& name, int level = 1);

// The object is not switched off here, so fields the caller sets on the result are assigned after
// the component has been added.
template <class T>
T& MakeComponent(engine::World& world, const std::string& name) {
    return *world.CreateObject(name).AddComponent<T>();
}

// A popper with "Money", "Gem" and "UpgradeCoin" pops and a money counter that credits them.
struct PopperRig {
    // Both pointers refer to components that belong to the world, so the rig is usable only while
    // that world lives.
    MoneyPopper* popper = nullptr;
    ValueDisplay* moneyDisplay = nullptr;
};
PopperRig MakePopper(engine::World& world);

} // namespace tasktest
