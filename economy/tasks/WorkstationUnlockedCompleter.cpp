/*
 * Sets an unlock task to its full count once its station is unlocked, testing both when the
 * component wakes and whenever a matching task starts. The second test covers tasks that start
 * after the station was already unlocked.
 */
#include "economy/tasks/WorkstationUnlockedCompleter.h"

#include "economy/stations/Workstation.h"
#include "economy/tasks/MultiMiniTaskSystem.h"

void WorkstationUnlockedCompleter::Awake() {
    MultiMiniTaskSystem::Instance()->OnMiniTaskStart.AddListener(
        engine::Bind<&WorkstationUnlockedCompleter::OnMiniTaskStart>(*this));
    Check();
}

bool WorkstationUnlockedCompleter::StationUnlocked() const {
    const Workstation* station = workstation.Get();
    return station && station->IsUnlocked();
}

void WorkstationUnlockedCompleter::Check() {
    if (miniTaskSO && StationUnlocked()) {
        MultiMiniTaskSystem::Instance()->SetStep(miniTaskSO, miniTaskSO->count);
    }
}

void WorkstationUnlockedCompleter::OnMiniTaskStart(const MiniTask& task) {
    // Tasks are matched by name, not by pointer, and the started task's own record gets the step.
    if (!miniTaskSO || !task.miniTaskSO || task.miniTaskSO->taskName != miniTaskSO->taskName ||
        !StationUnlocked()) {
        return;
    }
    MultiMiniTaskSystem::Instance()->SetStep(task.miniTaskSO, task.miniTaskSO->count);
}
