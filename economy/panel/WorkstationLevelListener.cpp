/*
 * Applies the scene changes tied to a station's star count. At start and on each level-up the
 * stars are compared with currentLevel, and the entries between the two are run in list order, so
 * a station that already has stars catches up in one pass.
 */
#include "economy/panel/WorkstationLevelListener.h"

#include "economy/stations/Workstation.h"
#include "engine/core/SceneObject.h"

namespace {

void SetAllActive(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool active) {
    for (const auto& ref : objects) {
        if (engine::SceneObject* object = ref.Get()) {
            object->SetActive(active);
        }
    }
}

} // namespace

void WorkstationLevelListener::OnEnable() {
    if (Workstation* station = workstation.Get()) {
        station->OnLevelUp.Add<&WorkstationLevelListener::OnLevelUp>(*this);
    }
}

void WorkstationLevelListener::OnDisable() {
    if (Workstation* station = workstation.Get()) {
        station->OnLevelUp.Remove<&WorkstationLevelListener::OnLevelUp>(*this);
    }
}

void WorkstationLevelListener::Start() {
    OnLevelUp();
}

void WorkstationLevelListener::OnLevelUp() {
    const Workstation* station = workstation.Get();
    if (!station) {
        return;
    }
    const int stars = station->star();
    if (stars == currentLevel) {
        return;
    }
    for (LevelUpObjects& entry : levelUpObjects) {
        // Excludes the old count and includes the new: going from 1 star to 3 runs the entries for
        // 2 and 3. A falling count matches nothing, but currentLevel still follows it down, so
        // those entries can run again on the next rise.
        if (currentLevel < entry.level && entry.level <= stars) {
            SetAllActive(entry.objectsToActivate, true);
            // Comes second, so an object in both lists ends up inactive.
            SetAllActive(entry.objectsToDeactivate, false);
            entry.OnActivate.Invoke();
        }
    }
    currentLevel = stars;
}
