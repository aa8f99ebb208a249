#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

struct SideUpgrade;

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace engine

// One row of the side-upgrade menu. Every widget may be left empty.
class SideUpgradeUI : public engine::Component {
public:
    static constexpr const char* kPriceIcon = "<sprite index=0> ";

    engine::Ref<engine::Text> upgradeName;
    engine::Ref<engine::Text> upgradeDescription;
    engine::Ref<engine::Text> upgradePrice;
    engine::Ref<engine::Button> purchaseButton;
    engine::Ref<engine::Image> upgradeIcon;
    // Covers the purchase button while the upgrade cannot be bought.
    engine::Ref<engine::SceneObject> noMoneyButton;
    engine::Ref<engine::Text> noMoneyText;

    // The upgrade of the side-upgrade system this row shows (its position in the list).
    SideUpgrade* sideUpgrade() const;
    int sideUpgradeIndex() const { return sideUpgradeIndex_; }

    void Init(SideUpgrade& upgrade);
    void Render();
    void OnMoneyChanged(float money);
    void OnClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int sideUpgradeIndex_ = -1;
};
