/*
 * Describes the economy types to the engine's type registry by name, pairing each string with a
 * pointer to a member or method. RegisterRewardsTypes is the single entry point and runs two local
 * helpers, one for pops and counters, one for purchases, areas and rewards. The strings are
 * independent of the C++ names, so renaming a member leaves its registered name unchanged until
 * the string is edited too. Only public members can be listed, which leaves out protected hooks
 * such as OnEnable.
 */
#include "economy/rewards/RewardsTypes.h"

#include "economy/rewards/ConstructionArea.h"
#include "economy/rewards/ExperienceDisplay.h"
#include "economy/rewards/GemDisplay.h"
#include "economy/rewards/IncomeRV.h"
#include "economy/rewards/MoneyDisplay.h"
#include "economy/rewards/MoneyPerSecondDisplay.h"
#include "economy/rewards/MoneyPopper.h"
#include "economy/rewards/PopUI.h"
#include "economy/rewards/PurchaseSystem.h"
#include "economy/rewards/Purchaser.h"
#include "economy/rewards/RewardSO.h"
#include "economy/rewards/RewardUI.h"
#include "economy/rewards/Roof.h"
#include "economy/rewards/StarDisplay.h"
#include "economy/rewards/TicketDisplay.h"
#include "economy/rewards/UpgradeCoinDisplay.h"
#include "economy/stations/Workstation.h"
#include "engine/reflect/Registration.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

void RegisterPopsAndDisplays(engine::TypeRegistry& registry) {
    // Registered as an asset, not a component: MoneyPopper's poppeds list points at these shared
    // descriptions, and bursts look them up there by key.
    registry.Asset<PoppedSO>("PoppedSO")
        .Field("key", &PoppedSO::key)
        .Field("sprite", &PoppedSO::sprite)
        .Field("size", &PoppedSO::size)
        .Field("hasText", &PoppedSO::hasText);
    // The valueDisplays map is not listed, because counters fill it at run time through
    // AddValueDisplayer.
    registry.Component<MoneyPopper>("MoneyPopper")
        .Field("dontDestroyOnLoad", &MoneyPopper::dontDestroyOnLoad)
        .Field("popTemplate", &MoneyPopper::popTemplate)
        .Field("moneyPopperParent", &MoneyPopper::moneyPopperParent)
        .Field("popperParentCanvas", &MoneyPopper::popperParentCanvas)
        .Field("poppeds", &MoneyPopper::poppeds);
    // Only the widgets and the full size are listed. The sequence and the audio manager are set by
    // the running component, and the stored settings belong to a single flight.
    registry.Component<PopUI>("PopUI")
        .Field("icon", &PopUI::icon)
        .Field("amountField", &PopUI::amountField)
        .Field("scale", &PopUI::scale);
    // The counters below name this type as their base, so what they share is listed once here.
    // GetValue and IncreaseValue are virtual, and a call through a pointer to a virtual method
    // reaches the override, so on a MoneyDisplay these operations work on the saved money.
    registry.Component<ValueDisplay>("ValueDisplay")
        .Field("key", &ValueDisplay::key)
        .Field("eventKeyToListen", &ValueDisplay::eventKeyToListen)
        .Field("parentCanvas", &ValueDisplay::parentCanvas)
        .Field("valueField", &ValueDisplay::valueField)
        .Field("icon", &ValueDisplay::icon)
        .Operation("OnValueChanged", &ValueDisplay::OnValueChanged)
        .Operation("PoppedUIReached", &ValueDisplay::PoppedUIReached)
        .Operation("Render", &ValueDisplay::Render)
        .Operation("GetValue", &ValueDisplay::GetValue)
        .Operation("IncreaseValue", &ValueDisplay::IncreaseValue)
        .Operation("BringForward", &ValueDisplay::BringForward);
    // This counter and the next add no fields of their own to the base.
    registry.Component<MoneyDisplay>("MoneyDisplay").Base<ValueDisplay>();
    registry.Component<GemDisplay>("GemDisplay").Base<ValueDisplay>();
    registry.Component<UpgradeCoinDisplay>("UpgradeCoinDisplay")
        .Base<ValueDisplay>()
        .Field("prefix", &UpgradeCoinDisplay::prefix)
        .Field("suffix", &UpgradeCoinDisplay::suffix);
    // Four fields come on top of the base's, the list levelExpList among them.
    registry.Component<ExperienceDisplay>("ExperienceDisplay")
        .Base<ValueDisplay>()
        .Field("levelText", &ExperienceDisplay::levelText)
        .Field("slider", &ExperienceDisplay::slider)
        .Field("levelExpList", &ExperienceDisplay::levelExpList)
        .Field("prevLevel", &ExperienceDisplay::prevLevel);
    registry.Component<StarDisplay>("StarDisplay")
        .Base<ValueDisplay>()
        .Field("levelField", &StarDisplay::levelField);
    registry.Component<TicketDisplay>("TicketDisplay")
        .Base<ValueDisplay>()
        .Field("graphics", &TicketDisplay::graphics);
    // No base is named here: this component derives straight from Component and has no key, so
    // pops cannot be aimed at it. Its handler is listed as an operation besides being bound to the
    // event in OnEnable.
    registry.Component<MoneyPerSecondDisplay>("MoneyPerSecondDisplay")
        .Field("textField", &MoneyPerSecondDisplay::textField)
        .Operation("OnMoneyPerSecondChanged", &MoneyPerSecondDisplay::OnMoneyPerSecondChanged);
}

void RegisterPurchasesAndRewards(engine::TypeRegistry& registry) {
    // A plain struct, since its values exist only as elements of the purchasables list. Both
    // events are fields, so the effect of a purchase is attached to its entry and not written in
    // PurchaseSystem.
    registry.Struct<Purchasable>("Purchasable")
        .Field("price", &Purchasable::price)
        .Field("OnPurchaseCompleted", &Purchasable::OnPurchaseCompleted)
        .Field("OnAlreadyPurchased", &Purchasable::OnAlreadyPurchased);
    // The current index is left out because ChildAwake reads it from the preferences.
    registry.Component<PurchaseSystem>("PurchaseSystem")
        .Field("dontDestroyOnLoad", &PurchaseSystem::dontDestroyOnLoad)
        .Field("purchasables", &PurchaseSystem::purchasables)
        .Operation("OpenPurchasables", &PurchaseSystem::OpenPurchasables)
        .Operation("Purchase", static_cast<bool (PurchaseSystem::*)()>(&PurchaseSystem::Purchase));
    // OnClick takes no arguments and its result is void, so a refused purchase shows only in the
    // panel staying open.
    registry.Component<Purchaser>("Purchaser")
        .Field("purchaseIndex", &Purchaser::purchaseIndex)
        .Field("panel", &Purchaser::panel)
        .Field("priceText", &Purchaser::priceText)
        .Operation("OnClick", &Purchaser::OnClick);
    // The operations are listed without casts, which works only while each name has a single
    // overload. Adding a second one to ConstructionArea calls for a cast here, as with Purchase
    // above.
    registry.Component<ConstructionArea>("ConstructionArea")
        .Field("lockMaterial", &ConstructionArea::lockMaterial)
        .Field("unlockMaterial", &ConstructionArea::unlockMaterial)
        .Field("orjBuilding", &ConstructionArea::orjBuilding)
        .Field("meshTransforms", &ConstructionArea::meshTransforms)
        .Field("meshRenderers", &ConstructionArea::meshRenderers)
        .Field("lockUI", &ConstructionArea::lockUI)
        .Field("StarFX", &ConstructionArea::StarFX)
        .Field("particleParent", &ConstructionArea::particleParent)
        .Field("isPurchasable", &ConstructionArea::isPurchasable)
        .Field("purchaseUI", &ConstructionArea::purchaseUI)
        .Field("lockArea", &ConstructionArea::lockArea)
        .Field("lockObjects", &ConstructionArea::lockObjects)
        .Field("unlockObjects", &ConstructionArea::unlockObjects)
        .Field("OnUnlocked", &ConstructionArea::OnUnlocked)
        .Operation("GetMeshRenderers", &ConstructionArea::GetMeshRenderers)
        .Operation("AreaColorChange", &ConstructionArea::AreaColorChange)
        .Operation("UnlockArea", &ConstructionArea::UnlockArea)
        .Operation("UnlockWithoutAnimation", &ConstructionArea::UnlockWithoutAnimation)
        .Operation("ColorChangeAndUnlockArea", &ConstructionArea::ColorChangeAndUnlockArea);
    registry.Component<Roof>("Roof")
        .Field("mat", &Roof::mat)
        .Operation("ChangeTransparency", &Roof::ChangeTransparency);
    // The base carries all the authored data, and the variants below differ only in RewardPlayer,
    // so they list no fields. The 25 pops of a money reward are a compile-time constant and cannot
    // be set per asset.
    registry.Asset<RewardSO>("RewardSO")
        .Field("key", &RewardSO::key)
        .Field("description", &RewardSO::description)
        .Field("icon", &RewardSO::icon)
        .Field("count", &RewardSO::count);
    registry.Asset<GemRewardSO>("GemRewardSO").Base<RewardSO>();
    registry.Asset<MoneyRewardSO>("MoneyRewardSO").Base<RewardSO>();
    registry.Asset<UpgradeCoinRewardSO>("UpgradeCoinRewardSO").Base<RewardSO>();
    // UpdateVisuals is not listed as an operation; it is called from C++ with the prize's values.
    registry.Component<RewardUI>("RewardUI")
        .Field("descriptionText", &RewardUI::descriptionText)
        .Field("countText", &RewardUI::countText)
        .Field("icon", &RewardUI::icon);
    // The durations and references are listed, but the time left, the cooldown timer and the two
    // state flags are not: they belong to the routines and start from their defaults.
    registry.Component<IncomeRV>("IncomeRV")
        .Field("rewardedPlacementID", &IncomeRV::rewardedPlacementID)
        .Field("maxSeconds", &IncomeRV::maxSeconds)
        .Field("secondsOnReward", &IncomeRV::secondsOnReward)
        .Field("coolDownSeconds", &IncomeRV::coolDownSeconds)
        .Field("timeLeftSlider", &IncomeRV::timeLeftSlider)
        .Field("timeLeftText", &IncomeRV::timeLeftText)
        .Field("button", &IncomeRV::button)
        .Field("workstations", &IncomeRV::workstations)
        .Operation("OnClick", &IncomeRV::OnClick)
        .Operation("OnRewarded", &IncomeRV::OnRewarded)
        .Operation("SetWorkstationMultipliers", &IncomeRV::SetWorkstationMultipliers)
        .Operation("OnTimeUp", &IncomeRV::OnTimeUp);
}

} // namespace

// The helpers have internal linkage, so other code reaches these registrations only through this
// function. A new type goes into one of the helpers, after the type it names as its base.
void RegisterRewardsTypes(engine::TypeRegistry& registry) {
    RegisterPopsAndDisplays(registry);
    RegisterPurchasesAndRewards(registry);
}
