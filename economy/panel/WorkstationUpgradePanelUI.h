#pragma once

#include "economy/panel/PanelUI.h"
#include "engine/core/Color.h"

#include <vector>

namespace engine {
class Image;
class Slider;
class Text;
} // namespace engine

class Workstation;

// A station's own panel: level, product, profit per service, production time, the stars earned and a bar
// towards the next star. The station's vault graphic hides while the panel is open.
class WorkstationUpgradePanelUI : public PanelUI {
public:
    engine::Ref<Workstation> workstation;
    engine::Ref<engine::Text> levelTMP;
    engine::Ref<engine::Text> productTypeTMP;
    engine::Ref<engine::Text> profitTMP;
    engine::Ref<engine::Text> timeTMP;
    engine::Ref<engine::Slider> upgradeBarSlider;
    std::vector<engine::Ref<engine::Image>> stars;
    engine::Color starFillColor = engine::Color::White();
    engine::Color starDefaultColor = engine::Color::White();

    void UpdateUI();
    void RenderLevelUp();
    void OpenVault();
    void CloseVault();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ScaleVault(float scale);
};
