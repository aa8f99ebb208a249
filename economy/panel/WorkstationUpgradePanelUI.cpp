/*
 * Shows a station's figures on its panel and hides the station's vault while the panel is open.
 * Station events open the panel and refresh it, and the panel's own show and hide events scale the
 * vault. RenderLevelUp sets the star colours and the bar's bounds, while UpdateUI sets the bar's
 * value and the labels.
 */
#include "economy/panel/WorkstationUpgradePanelUI.h"

#include "economy/stations/Product.h"
#include "economy/stations/Workstation.h"
#include "economy/vault/Vault.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/util/DecimalText.h"
#include "framework/util/NumberFormatter.h"

#include <string>

namespace {

void SetLabel(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* target = label.Get()) {
        target->SetText(std::move(text));
    }
}

// The pattern "#.#" in the invariant culture: 2.5 is "2.5", 3 is "3", 0.4 is ".4".
std::string ProductionTimeText(float seconds) {
    return DecimalText{1, true, '.'}.Print(seconds) + "s";
}

} // namespace

void WorkstationUpgradePanelUI::Start() {
    Workstation* station = workstation.Get();
    if (station) {
        // A click opens or closes the panel, while the opened event goes straight to ShowPanel and
        // never closes it.
        station->OnWorkstationClicked.Add<&PanelUI::TogglePanel>(*this);
        station->OnWorkstationOpened.Add<&PanelUI::ShowPanel>(*this);
    }
    OnPanelHided.AddListener(engine::Bind<&WorkstationUpgradePanelUI::OpenVault>(*this));
    OnPanelShowed.AddListener(engine::Bind<&WorkstationUpgradePanelUI::CloseVault>(*this));
    if (!station) {
        return;
    }
    if (station->stationProduct) {
        SetLabel(productTypeTMP, station->stationProduct->productName);
    }
    engine::Slider* bar = upgradeBarSlider.Get();
    // The empty check has to come before front(), which is undefined on an empty vector.
    if (bar && !station->levelBorders.empty() && station->currentLevel() < station->levelBorders.front()) {
        bar->SetMaxValue(static_cast<float>(station->levelBorders.front()));
    }
    // The bounds are set before UpdateUI writes the value, so the level is placed in the range of
    // the current star.
    RenderLevelUp();
    UpdateUI();
}

void WorkstationUpgradePanelUI::OnEnable() {
    Workstation* station = workstation.Get();
    if (!station) {
        return;
    }
    station->OnDataChanged.Add<&WorkstationUpgradePanelUI::UpdateUI>(*this);
    station->OnLevelUp.Add<&WorkstationUpgradePanelUI::RenderLevelUp>(*this);
    // Picks up changes made while the panel was disabled and not listening.
    UpdateUI();
}

void WorkstationUpgradePanelUI::OnDisable() {
    if (Workstation* station = workstation.Get()) {
        station->OnDataChanged.Remove<&WorkstationUpgradePanelUI::UpdateUI>(*this);
        station->OnLevelUp.Remove<&WorkstationUpgradePanelUI::RenderLevelUp>(*this);
    }
    OnPanelHided.RemoveListener(engine::Bind<&WorkstationUpgradePanelUI::OpenVault>(*this));
    OnPanelShowed.RemoveListener(engine::Bind<&WorkstationUpgradePanelUI::CloseVault>(*this));
}

void WorkstationUpgradePanelUI::UpdateUI() {
    const Workstation* station = workstation.Get();
    if (!station) {
        return;
    }
    SetLabel(levelTMP, "Level " + std::to_string(station->currentLevel()));
    if (engine::Slider* bar = upgradeBarSlider.Get()) {
        // Takes the plain level, because the bar's bounds are levels too: between 10 and 25, level
        // 16 stands 6 steps into 15.
        bar->SetValue(static_cast<float>(station->currentLevel()));
    }
    SetLabel(profitTMP, "+" + NumberFormatter::Do(station->currentProfit(), false));
    SetLabel(timeTMP, ProductionTimeText(station->productionTime()));
}

void WorkstationUpgradePanelUI::RenderLevelUp() {
    const Workstation* station = workstation.Get();
    if (!station) {
        return;
    }
    const int earned = station->star();
    // Stops at the shorter of the stars earned and the images present, so extra stars without an
    // image are ignored.
    for (int i = 0; i < earned && i < static_cast<int>(stars.size()); ++i) {
        if (engine::Image* image = stars[static_cast<std::size_t>(i)].Get()) {
            image->color = starFillColor;
        }
    }
    const std::vector<int>& borders = station->levelBorders;
    engine::Slider* bar = upgradeBarSlider.Get();
    // After the last star there is no next border, so the bar keeps its bounds: with three
    // borders, 3 stars return here.
    if (!bar || earned < 0 || earned >= static_cast<int>(borders.size())) {
        return;
    }
    const auto next = static_cast<std::size_t>(earned);
    // The range runs from the border already passed to the next one. With borders 10, 25 and 50,
    // no star gives 0 to 10 and one star gives 10 to 25.
    const float minimum = earned == 0 ? 0.0F : static_cast<float>(borders[next - 1]);
    const auto maximum = static_cast<float>(borders[next]);
    // Widen before narrowing, so that the bounds never cross on the way.
    if (minimum > bar->maxValue()) {
        // A jump from 0 to 10 up to 25 to 50 comes this way: the maximum goes to 50 first, then
        // the minimum to 25. Raising the minimum first would put 25 above the old maximum of 10.
        bar->SetMaxValue(maximum);
        bar->SetMinValue(minimum);
    } else {
        bar->SetMinValue(minimum);
        bar->SetMaxValue(maximum);
    }
}

void WorkstationUpgradePanelUI::OpenVault() {
    // Goes to a scale of exactly 1, whatever size the vault had before it was hidden.
    ScaleVault(1.0F);
}

void WorkstationUpgradePanelUI::CloseVault() {
    ScaleVault(0.0F);
}

void WorkstationUpgradePanelUI::ScaleVault(float scale) {
    const Workstation* station = workstation.Get();
    // The station is tested before its vault is read, so the tween is skipped if either is
    // missing.
    if (Vault* target = station ? station->vault.Get() : nullptr) {
        engine::Tween::Scale(target->transform(), scale, 0.2F);
    }
}
