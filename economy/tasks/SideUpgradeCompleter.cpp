/*
 * Drives one task from the purchase state of one side upgrade. A purchase event reports step 1 at
 * once, and a task start reads the stored state, so buying before or after the task appears both
 * count.
 */
#include "economy/tasks/SideUpgradeCompleter.h"

#include "economy/stars/SideUpgradeSystem.h"
#include "economy/tasks/MultiMiniTaskSystem.h"

void SideUpgradeCompleter::Start() {
    MultiMiniTaskSystem::Instance()->OnMiniTaskStart.AddListener(
        engine::Bind<&SideUpgradeCompleter::OnMiniTaskStart>(*this));
    SideUpgradeSystem::Instance()->OnUpgradePurchased.AddListener(
        engine::Bind<&SideUpgradeCompleter::OnUpgradePurchased>(*this));
}

void SideUpgradeCompleter::OnUpgradePurchased(int index) {
    if (index == sideUpgradeIndex) {
        MultiMiniTaskSystem::Instance()->SetStep(miniTaskSO, 1);
    }
}

void SideUpgradeCompleter::OnMiniTaskStart(const MiniTask& task) {
    if (!task.miniTaskSO || task.miniTaskSO->taskName != taskName) {
        return;
    }
    const bool purchased = SideUpgradeSystem::Instance()->IsPurchased(sideUpgradeIndex);
    // An upgrade not yet bought sets the step to 0.
    MultiMiniTaskSystem::Instance()->SetStep(miniTaskSO, purchased ? 1 : 0);
}
