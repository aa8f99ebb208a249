/*
 * Listens for started tasks and, when the name matches, sets the task's step to the station's
 * current level.
 */
#include "economy/tasks/WorkstationUpgradeCompleter.h"

#include "economy/stations/Workstation.h"
#include "economy/tasks/MultiMiniTaskSystem.h"

void WorkstationUpgradeCompleter::Awake() {
    MultiMiniTaskSystem::Instance()->OnMiniTaskStart.AddListener(
        engine::Bind<&WorkstationUpgradeCompleter::OnMiniTaskStart>(*this));
}

void WorkstationUpgradeCompleter::OnMiniTaskStart(const MiniTask& task) {
    const Workstation* station = airport.Get();
    if (!station || !task.miniTaskSO || task.miniTaskSO->taskName != taskName) {
        return;
    }
    // Sets the step outright instead of adding: a station at level 4 puts the task at 4.
    MultiMiniTaskSystem::Instance()->SetStep(task.miniTaskSO, station->currentLevel());
}
