#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class SceneObject;
}

class SideUpgradeUI;

// The side-upgrade menu: one row per upgrade, built on the first frame.
class SideUpgradesUI : public engine::Component {
public:
    engine::Ref<SideUpgradeUI> templateObject;
    engine::Ref<engine::SceneObject> parent;
    std::vector<engine::Ref<SideUpgradeUI>> sideUpgradeUIs;

    SideUpgradeUI* GetElementAt(int index) const;
    void OnClose();

protected:
    void Start() override;
};
