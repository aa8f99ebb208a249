#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}

class Workstation;

// A small icon that lights up when something can be bought.
class WarnIcon : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;

    void Toggle(bool active);
};

// Lit while the station's next level is affordable and the station is not maxed.
class WorkstationWarnIcon : public WarnIcon {
public:
    engine::Ref<Workstation> workstation;

    void UpdateUI();
    void OnMoneyChanged(float money);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

// Lit while some side upgrade is affordable, not yet bought, and its station (if it needs one) unlocked.
class SideUpgradeWarnIcon : public WarnIcon {
public:
    void OnMoneyChanged(float money);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
