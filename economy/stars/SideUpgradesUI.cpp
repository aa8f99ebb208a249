/*
 * Fills the menu by copying a template row for each upgrade, then hides the menu when the system
 * asks for closing. Rows are built once, in Start, so later changes to the list add or remove
 * none.
 */
#include "economy/stars/SideUpgradesUI.h"

#include "economy/stars/SideUpgradeSystem.h"
#include "economy/stars/SideUpgradeUI.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <cstddef>

void SideUpgradesUI::Start() {
    SideUpgradeSystem* system = SideUpgradeSystem::Instance();
    SideUpgradeUI* rowTemplate = templateObject.Get();
    if (!rowTemplate) {
        engine::Log::Error("SideUpgradesUI :: no row template; the side-upgrade menu stays empty.");
    }
    engine::Transform* rowParent = parent ? &parent->transform() : nullptr;
    for (std::size_t i = 0; rowTemplate && i < system->sideUpgrades.size(); ++i) {
        engine::SceneObject& copy = world().Instantiate(rowTemplate->sceneObject(), rowParent);
        // The template may be kept hidden in the menu; every row is live until Init decides.
        copy.SetActive(true);
        auto* row = copy.GetComponent<SideUpgradeUI>();
        // Must follow the activation above, because Init hides rows already bought and activating
        // afterwards would show them again.
        row->Init(system->sideUpgrades[i]);
        // Hidden rows are stored too, so row i keeps belonging to upgrade i.
        sideUpgradeUIs.emplace_back(row);
    }
    // Runs even without a template, so an empty menu still closes.
    system->onClose.AddListener(engine::Bind<&SideUpgradesUI::OnClose>(*this));
}

SideUpgradeUI* SideUpgradesUI::GetElementAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= sideUpgradeUIs.size()) {
        return nullptr;
    }
    return sideUpgradeUIs[static_cast<std::size_t>(index)].Get();
}

void SideUpgradesUI::OnClose() {
    sceneObject().SetActive(false);
}
