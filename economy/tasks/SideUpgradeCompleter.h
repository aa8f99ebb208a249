#pragma once

#include "engine/core/Component.h"

#include <string>

struct MiniTask;
class MiniTaskSO;

// Completes a "buy this side upgrade" task, also when the upgrade was bought before the task came up.
class SideUpgradeCompleter : public engine::Component {
public:
    std::string taskName;
    int sideUpgradeIndex = 0;
    MiniTaskSO* miniTaskSO = nullptr;

    void OnUpgradePurchased(int index);
    void OnMiniTaskStart(const MiniTask& task);

protected:
    void Start() override;
};
