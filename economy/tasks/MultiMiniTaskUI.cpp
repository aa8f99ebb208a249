/*
 * Handles a task row's claim and jump: a claim is passed on to MultiMiniTaskSystem, and a jump
 * opens the station or upgrade panel that the task asset asks for.
 */
#include "economy/tasks/MultiMiniTaskUI.h"

#include "economy/stations/Workstation.h"
#include "economy/tasks/MultiMiniTaskSystem.h"
#include "engine/core/SceneObject.h"
#include "framework/ui/UIManager.h"
#include "framework/util/ExtensionMethods.h"

void MultiMiniTaskUI::Claim() {
    // Goes first, so that whatever the system's Claim does to this row is not undone here
    // afterwards.
    DeactivateClaimButton();
    if (miniTask) {
        MultiMiniTaskSystem::Instance()->Claim(*miniTask);
    }
}

void MultiMiniTaskUI::Focus() {
    if (!HasTask()) {
        return;
    }
    const MiniTaskSO& asset = *miniTask->miniTaskSO;
    for (const NameToWorkstation& entry : nameToWorkstations) {
        if (entry.name != asset.workstationName) {
            continue;
        }
        if (Workstation* station = entry.workstation.Get();
            station && station->sceneObject().activeInHierarchy()) {
            station->ForceOpenPanel();
        }
        // The first matching name ends the search, even when its station is gone or inactive.
        break;
    }
    if (asset.isSideUpgradeRelated) {
        VelmoraGame::UISystem::UIManager::Instance()->ActivateWithName("Upgrade");
    }
}

std::string MultiMiniTaskUI::CountText(const MiniTaskSO& task) const {
    return ExtensionMethods::Format(static_cast<float>(task.currentCount)) + "/" +
           ExtensionMethods::Format(static_cast<float>(task.count));
}
