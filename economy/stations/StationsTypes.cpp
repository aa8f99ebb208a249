/*
 * Describes the station, vault, panel, star and side-upgrade types to the engine's type registry:
 * a name for each type, then its fields and operations. RegisterStationsTypes passes one registry
 * through the grouped helpers, which keep no state of their own. Each field or operation pairs a
 * string with a member pointer. The compiler checks the pointer but not the string, so renaming a
 * C++ member leaves the registered name as it was, and a misspelt string still builds. Order
 * matters where a type names a base, whose own entry comes first.
 */
#include "economy/stations/StationsTypes.h"

#include "airside/spots/ReservationSpotHandler.h"
#include "airside/vehicles/AtcConrol.h"
#include "economy/panel/ButtonHandlerWorkstation.h"
#include "economy/panel/ButtonHeld.h"
#include "economy/panel/ClickyButtonAnimation.h"
#include "economy/panel/WarnIcon.h"
#include "economy/panel/WorkstationLevelListener.h"
#include "economy/panel/WorkstationUpgradePanelUI.h"
#include "economy/stars/SideUpgradeSystem.h"
#include "economy/stars/SideUpgradeUI.h"
#include "economy/stars/SideUpgradesUI.h"
#include "economy/stars/StarSystem.h"
#include "economy/stations/LevelMultiplierConfig.h"
#include "economy/stations/Product.h"
#include "economy/stations/Workstation.h"
#include "economy/stations/WorkstationSaver.h"
#include "economy/vault/CollectVault.h"
#include "economy/vault/ProgressBarVault.h"
#include "economy/vault/Vault.h"
#include "engine/reflect/Registration.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

// Data types come before the types that hold them: LevelRange before LevelMultiplierConfig, which
// stores a vector of it, and both assets before Workstation. Ref fields follow no such order,
// since Workstation refers to Vault and PanelUI, which later helpers register.
void RegisterStations(engine::TypeRegistry& registry) {
    // A default range covers 0 to 0 with both multipliers at 1, a factor that means no growth. The
    // two-argument constructor sets only the bounds, so the factors still have to be filled in.
    // With ranges 1 to 10, 11 to 25 and 26 to 50, the level borders are 10, 25 and 50, which gives
    // a station three stars to earn.
    registry.Struct<LevelRange>("LevelRange")
        .Field("MinLevel", &LevelRange::MinLevel)
        .Field("MaxLevel", &LevelRange::MaxLevel)
        .Field("ExpenseMultiplier", &LevelRange::ExpenseMultiplier)
        .Field("IncomeMultiplier", &LevelRange::IncomeMultiplier);
    // The asset is exposed as data alone: AddLevelRange and OnValidate have no operation here.
    // newRange is a length in levels, not a level number.
    registry.Asset<LevelMultiplierConfig>("LevelMultiplierConfig")
        .Field("unlockCost", &LevelMultiplierConfig::unlockCost)
        .Field("firstUpgradeCost", &LevelMultiplierConfig::firstUpgradeCost)
        .Field("firstProductProfit", &LevelMultiplierConfig::firstProductProfit)
        .Field("LevelRanges", &LevelMultiplierConfig::LevelRanges)
        .Field("newRange", &LevelMultiplierConfig::newRange);
    // Workstation points to its Product, as to its economyConfig, with a raw pointer that starts
    // as null, so code that reads either has to allow for an unassigned asset.
    registry.Asset<Product>("Product")
        .Field("productName", &Product::productName)
        .Field("productionTime", &Product::productionTime);
    // The field entries reach the data members directly. A value written through level, cost,
    // profit, time or starLevel bypasses the matching setter, and with it the approximate-equality
    // test and the notification. Only public members can be named from here, which rules out
    // EarnStar, ReachMaximum, Awake and Start. The BindableEvent OnCostChanged is listed, while
    // the Callback members, such as OnLevelUp, have no entry.
    registry.Component<Workstation>("Workstation")
        .Field("currentPanel", &Workstation::currentPanel)
        .Field("OnCostChanged", &Workstation::OnCostChanged)
        .Field("economyConfig", &Workstation::economyConfig)
        .Field("areaStructureGFX", &Workstation::areaStructureGFX)
        .Field("unlockArea", &Workstation::unlockArea)
        .Field("reservationSpotHandler", &Workstation::reservationSpotHandler)
        .Field("vault", &Workstation::vault)
        .Field("atcConrol", &Workstation::atcConrol)
        .Field("taskName", &Workstation::taskName)
        .Field("stationProduct", &Workstation::stationProduct)
        .Field("levelBorders", &Workstation::levelBorders)
        .Field("profit", &Workstation::profit)
        .Field("isLoaded", &Workstation::isLoaded)
        .Field("cost", &Workstation::cost)
        .Field("level", &Workstation::level)
        .Field("time", &Workstation::time)
        .Field("starLevel", &Workstation::starLevel)
        .Field("profitMultiplier", &Workstation::profitMultiplier)
        .Field("incomeRVMultiplier", &Workstation::incomeRVMultiplier)
        .Field("isWorkStationMaxed", &Workstation::isWorkStationMaxed)
        .Operation("AddLevel", &Workstation::AddLevel)
        .Operation("Formula", &Workstation::Formula)
        .Operation("RenderProfit", &Workstation::RenderProfit)
        .Operation("ProfitUpgrade", &Workstation::ProfitUpgrade)
        .Operation("SetIncomeRVUpgrade", &Workstation::SetIncomeRVUpgrade)
        .Operation("MadeFast", &Workstation::MadeFast)
        .Operation("IncreaseMoney", &Workstation::IncreaseMoney)
        .Operation("IsVaultMaxed", &Workstation::IsVaultMaxed)
        .Operation("ClickWorkstation", &Workstation::ClickWorkstation)
        .Operation("ForceOpenPanel", &Workstation::ForceOpenPanel)
        .Operation("ClickWorkstationUnlocker", &Workstation::ClickWorkstationUnlocker)
        .Operation("Unlock", &Workstation::Unlock)
        .Operation("IsUnlocked", &Workstation::IsUnlocked);
    // Only the link to the station is listed. The saved state passes through OnSave and OnLoad as
    // text, and WorkStationData has no entry beside it.
    registry.Component<WorkstationSaver>("WorkstationSaver")
        .Field("workstation", &WorkstationSaver::workstation);
}

// The vault goes first, then the two components that list a field named vault. Names belong to the
// type that lists them, so the repeated field does not clash.
void RegisterVaults(engine::TypeRegistry& registry) {
    // A bare pointer such as &Vault::Reset works only while the method has a single overload.
    // Adding a second makes it ambiguous, and the entry then needs a cast that picks one.
    registry.Component<Vault>("Vault")
        .Field("multiplier", &Vault::multiplier)
        .Field("currentMaxCount", &Vault::currentMaxCount)
        .Field("maxCount", &Vault::maxCount)
        .Field("vfx", &Vault::vfx)
        .Field("currentMoneyList", &Vault::currentMoneyList)
        .Operation("Increase", &Vault::Increase)
        .Operation("Collect", &Vault::Collect)
        .Operation("Reset", &Vault::Reset)
        .Operation("Pop", &Vault::Pop)
        .Operation("IncreaseMaxCount", &Vault::IncreaseMaxCount)
        .Operation("GetCurrentCount", &Vault::GetCurrentCount)
        .Operation("GetTotalMoneyValue", &Vault::GetTotalMoneyValue)
        .Operation("CheckIsMaxed", &Vault::CheckIsMaxed);
    // The progress bar base registers with the airside types, after these: its fields are listed here.
    registry.Component<ProgressBarVault>("ProgressBarVault")
        .Field("iconImage", &ProgressBarVault::iconImage)
        .Field("slider", &ProgressBarVault::slider)
        .Field("vault", &ProgressBarVault::vault)
        .Field("vaultFrames", &ProgressBarVault::vaultFrames)
        .Operation("Activate", &ProgressBarVault::Activate)
        .Operation("Deactivate", &ProgressBarVault::Deactivate)
        .Operation("RenderSlider", &ProgressBarVault::RenderSlider)
        .Operation("UpdateProgressbarFrame", &ProgressBarVault::UpdateProgressbarFrame)
        .Operation("CalculateTarget", &ProgressBarVault::CalculateTarget)
        .Operation("Clear", &ProgressBarVault::Clear);
    // Collect binds this component's method here, not the one of the same name listed for Vault,
    // so a caller has to choose the right component as well as the name.
    registry.Component<CollectVault>("CollectVault")
        .Field("vault", &CollectVault::vault)
        .Field("graphic", &CollectVault::graphic)
        .Field("valueText", &CollectVault::valueText)
        .Operation("OnVaultFulled", &CollectVault::OnVaultFulled)
        .Operation("Collect", &CollectVault::Collect);
}

// Each base precedes the types built on it: PanelUI before WorkstationUpgradePanelUI,
// ButtonHandlerBase before ButtonHandlerWorkstation, and WarnIcon before its two variants. The
// derived blocks list only what they add and leave the rest to Base, so moving one above its base
// would break the scheme.
void RegisterPanels(engine::TypeRegistry& registry) {
    // Workstation::currentPanel refers to this type, so it can hold a derived panel too. A name
    // changed here also changes for the panels that give PanelUI as their Base.
    registry.Component<PanelUI>("PanelUI")
        .Field("panel", &PanelUI::panel)
        .Field("duration", &PanelUI::duration)
        .Field("isActive", &PanelUI::isActive)
        .Field("canvasGroup", &PanelUI::canvasGroup)
        .Field("initScale", &PanelUI::initScale)
        .Field("OnPanelShowed", &PanelUI::OnPanelShowed)
        .Field("OnPanelHided", &PanelUI::OnPanelHided)
        .Operation("Initialize", &PanelUI::Initialize)
        .Operation("TogglePanel", &PanelUI::TogglePanel)
        .Operation("ShowPanel", &PanelUI::ShowPanel)
        .Operation("HidePanel", &PanelUI::HidePanel);
    // TogglePanel, ShowPanel and HidePanel are absent because they come with PanelUI.
    registry.Component<WorkstationUpgradePanelUI>("WorkstationUpgradePanelUI")
        .Base<PanelUI>()
        .Field("workstation", &WorkstationUpgradePanelUI::workstation)
        .Field("levelTMP", &WorkstationUpgradePanelUI::levelTMP)
        .Field("productTypeTMP", &WorkstationUpgradePanelUI::productTypeTMP)
        .Field("profitTMP", &WorkstationUpgradePanelUI::profitTMP)
        .Field("timeTMP", &WorkstationUpgradePanelUI::timeTMP)
        .Field("upgradeBarSlider", &WorkstationUpgradePanelUI::upgradeBarSlider)
        .Field("stars", &WorkstationUpgradePanelUI::stars)
        .Field("starFillColor", &WorkstationUpgradePanelUI::starFillColor)
        .Field("starDefaultColor", &WorkstationUpgradePanelUI::starDefaultColor)
        .Operation("UpdateUI", &WorkstationUpgradePanelUI::UpdateUI)
        .Operation("RenderLevelUp", &WorkstationUpgradePanelUI::RenderLevelUp)
        .Operation("OpenVault", &WorkstationUpgradePanelUI::OpenVault)
        .Operation("CloseVault", &WorkstationUpgradePanelUI::CloseVault);
    registry.Component<ButtonHandlerBase>("ButtonHandlerBase")
        .Field("normalButton", &ButtonHandlerBase::normalButton)
        .Field("normalIndicator", &ButtonHandlerBase::normalIndicator)
        .Field("canAfford", &ButtonHandlerBase::canAfford)
        .Field("cost", &ButtonHandlerBase::cost)
        .Operation("UpdateButtonState", &ButtonHandlerBase::UpdateButtonState)
        .Operation("OnNormalButtonDown", &ButtonHandlerBase::OnNormalButtonDown);
    // The two halves of a button press sit in different blocks: OnNormalButtonUp is added here,
    // while OnNormalButtonDown belongs to ButtonHandlerBase.
    registry.Component<ButtonHandlerWorkstation>("ButtonHandlerWorkstation")
        .Base<ButtonHandlerBase>()
        .Field("workstation", &ButtonHandlerWorkstation::workstation)
        .Field("costTMP", &ButtonHandlerWorkstation::costTMP)
        .Field("buttonHeld", &ButtonHandlerWorkstation::buttonHeld)
        .Field("clickyButtonAnimation", &ButtonHandlerWorkstation::clickyButtonAnimation)
        .Field("costColor", &ButtonHandlerWorkstation::costColor)
        .Field("costDisabledColor", &ButtonHandlerWorkstation::costDisabledColor)
        .Operation("UpdateCost", &ButtonHandlerWorkstation::UpdateCost)
        .Operation("OnNormalButtonUp", &ButtonHandlerWorkstation::OnNormalButtonUp)
        .Operation("Upgrade", &ButtonHandlerWorkstation::Upgrade)
        .Operation("HandleTick", &ButtonHandlerWorkstation::HandleTick);
    // This ResetButton and the one in ClickyButtonAnimation are separate operations that share a
    // name.
    registry.Component<ButtonHeld>("ButtonHeld")
        .Field("isButtonHeld", &ButtonHeld::isButtonHeld)
        .Field("holdTime", &ButtonHeld::holdTime)
        .Field("incrementInterval", &ButtonHeld::incrementInterval)
        .Field("nextIncrementTime", &ButtonHeld::nextIncrementTime)
        .Operation("StartHold", &ButtonHeld::StartHold)
        .Operation("StopHold", &ButtonHeld::StopHold)
        .Operation("ResetButton", &ButtonHeld::ResetButton);
    // The leading underscores are part of the registered names, so a field must be asked for as
    // _button, not button.
    registry.Component<ClickyButtonAnimation>("ClickyButtonAnimation")
        .Field("_button", &ClickyButtonAnimation::_button)
        .Field("_img", &ClickyButtonAnimation::_img)
        .Field("_default", &ClickyButtonAnimation::_default)
        .Field("_pressed", &ClickyButtonAnimation::_pressed)
        .Field("_buttonContentTransform", &ClickyButtonAnimation::_buttonContentTransform)
        .Field("_buttonContentInitPosY", &ClickyButtonAnimation::_buttonContentInitPosY)
        .Field("_buttonContentTargetPosY", &ClickyButtonAnimation::_buttonContentTargetPosY)
        .Operation("PressAnimationStart", &ClickyButtonAnimation::PressAnimationStart)
        .Operation("PressAnimationStop", &ClickyButtonAnimation::PressAnimationStop)
        .Operation("ResetButton", &ClickyButtonAnimation::ResetButton);
    // It has the same four field names as StarLevelUpObjects, but it is a separate C++ type with
    // its own entry. A field added to one does not appear in the other.
    registry.Struct<LevelUpObjects>("LevelUpObjects")
        .Field("level", &LevelUpObjects::level)
        .Field("objectsToActivate", &LevelUpObjects::objectsToActivate)
        .Field("objectsToDeactivate", &LevelUpObjects::objectsToDeactivate)
        .Field("OnActivate", &LevelUpObjects::OnActivate);
    // currentLevel is the listener's own member, stored apart from the station's level, so the two
    // values can differ.
    registry.Component<WorkstationLevelListener>("WorkstationLevelListener")
        .Field("workstation", &WorkstationLevelListener::workstation)
        .Field("levelUpObjects", &WorkstationLevelListener::levelUpObjects)
        .Field("currentLevel", &WorkstationLevelListener::currentLevel)
        .Operation("OnLevelUp", &WorkstationLevelListener::OnLevelUp);
    // Both variants below get canvasGroup and Toggle from this entry.
    registry.Component<WarnIcon>("WarnIcon")
        .Field("canvasGroup", &WarnIcon::canvasGroup)
        .Operation("Toggle", &WarnIcon::Toggle);
    registry.Component<WorkstationWarnIcon>("WorkstationWarnIcon")
        .Base<WarnIcon>()
        .Field("workstation", &WorkstationWarnIcon::workstation)
        .Operation("UpdateUI", &WorkstationWarnIcon::UpdateUI)
        .Operation("OnMoneyChanged", &WorkstationWarnIcon::OnMoneyChanged);
    // This variant adds no field. OnMoneyChanged is listed in both variants because the WarnIcon
    // entry does not have it.
    registry.Component<SideUpgradeWarnIcon>("SideUpgradeWarnIcon")
        .Base<WarnIcon>()
        .Operation("OnMoneyChanged", &SideUpgradeWarnIcon::OnMoneyChanged);
}

// No Base link crosses from one of these groups to another. A type that gained a base from a
// different group would need that group to run first.
void RegisterStationsVaultsAndPanels(engine::TypeRegistry& registry) {
    RegisterStations(registry);
    RegisterVaults(registry);
    RegisterPanels(registry);
}

// Structs precede the components that use them: StarLevelUpObjects before StarSystem, and
// SideUpgrade before SideUpgradeSystem. SideUpgradeUI likewise precedes SideUpgradesUI, which
// refers to it for its template and its rows.
void RegisterStarsAndSideUpgrades(engine::TypeRegistry& registry) {
    // A record's level is one higher than the index of its threshold: with levelStarCounts of 5
    // and 12, the record with level 2 belongs to 12.
    registry.Struct<StarLevelUpObjects>("StarLevelUpObjects")
        .Field("level", &StarLevelUpObjects::level)
        .Field("objectsToActivate", &StarLevelUpObjects::objectsToActivate)
        .Field("objectsToDeactivate", &StarLevelUpObjects::objectsToDeactivate)
        .Field("OnActivate", &StarLevelUpObjects::OnActivate);
    // dontDestroyOnLoad comes from the SingletonComponent base and is listed directly, since this
    // entry names no Base. With thresholds 5 and 12 and a total of 7, the current level spans 5 to
    // 12, so GetNeededStarCount gives 7 and GetCurrentStarCount gives 2. Writing currentStar as a
    // field changes the total without running AddStar, SetStar or CheckLevelUp.
    registry.Component<StarSystem>("StarSystem")
        .Field("dontDestroyOnLoad", &StarSystem::dontDestroyOnLoad)
        .Field("currentStar", &StarSystem::currentStar)
        .Field("levelStarCounts", &StarSystem::levelStarCounts)
        .Field("starLevelUpObjects", &StarSystem::starLevelUpObjects)
        .Field("previousStar", &StarSystem::previousStar)
        .Operation("AddStar", &StarSystem::AddStar)
        .Operation("RemoveStar", &StarSystem::RemoveStar)
        .Operation("SetStar", &StarSystem::SetStar)
        .Operation("ResetStar", &StarSystem::ResetStar)
        .Operation("GetStar", &StarSystem::GetStar)
        .Operation("CheckLevelUp", &StarSystem::CheckLevelUp)
        .Operation("GetLevelCount", &StarSystem::GetLevelCount)
        .Operation("GetNeededStarCount", &StarSystem::GetNeededStarCount)
        .Operation("GetCurrentStarCount", &StarSystem::GetCurrentStarCount);
    // Of these fields, only upgradeName and isPurchased have a counterpart in SideUpgradeSave. The
    // others are not part of the saved text.
    registry.Struct<SideUpgrade>("SideUpgrade")
        .Field("upgradeName", &SideUpgrade::upgradeName)
        .Field("description", &SideUpgrade::description)
        .Field("icon", &SideUpgrade::icon)
        .Field("upgradePrice", &SideUpgrade::upgradePrice)
        .Field("isPurchased", &SideUpgrade::isPurchased)
        .Field("closeAfterPurchase", &SideUpgrade::closeAfterPurchase)
        .Field("onPurchase", &SideUpgrade::onPurchase)
        .Field("onAlreadyPurchased", &SideUpgrade::onAlreadyPurchased)
        .Field("neededWorkstation", &SideUpgrade::neededWorkstation);
    // The operation IsPurchased differs only in case from SideUpgrade's field isPurchased, so the
    // spelling matters when looking either up.
    registry.Component<SideUpgradeSystem>("SideUpgradeSystem")
        .Field("dontDestroyOnLoad", &SideUpgradeSystem::dontDestroyOnLoad)
        .Field("sideUpgrades", &SideUpgradeSystem::sideUpgrades)
        .Field("onClose", &SideUpgradeSystem::onClose)
        .Field("OnUpgradePurchased", &SideUpgradeSystem::OnUpgradePurchased)
        .Operation("IsPurchased", &SideUpgradeSystem::IsPurchased)
        .Operation("LoadSideUpgradesFromCSV", &SideUpgradeSystem::LoadSideUpgradesFromCSV);
    // upgradeName and upgradePrice are also field names of SideUpgrade, but these entries bind the
    // row's own members.
    registry.Component<SideUpgradeUI>("SideUpgradeUI")
        .Field("upgradeName", &SideUpgradeUI::upgradeName)
        .Field("upgradeDescription", &SideUpgradeUI::upgradeDescription)
        .Field("upgradePrice", &SideUpgradeUI::upgradePrice)
        .Field("purchaseButton", &SideUpgradeUI::purchaseButton)
        .Field("upgradeIcon", &SideUpgradeUI::upgradeIcon)
        .Field("noMoneyButton", &SideUpgradeUI::noMoneyButton)
        .Field("noMoneyText", &SideUpgradeUI::noMoneyText)
        .Operation("Render", &SideUpgradeUI::Render)
        .Operation("OnMoneyChanged", &SideUpgradeUI::OnMoneyChanged)
        .Operation("OnClick", &SideUpgradeUI::OnClick);
    // GetElementAt has no operation, so by name the rows are reached through sideUpgradeUIs. They
    // are built on the first frame, and the list is not complete before Start has run.
    registry.Component<SideUpgradesUI>("SideUpgradesUI")
        .Field("templateObject", &SideUpgradesUI::templateObject)
        .Field("parent", &SideUpgradesUI::parent)
        .Field("sideUpgradeUIs", &SideUpgradesUI::sideUpgradeUIs)
        .Operation("OnClose", &SideUpgradesUI::OnClose);
}

} // namespace

// The helpers sit in an unnamed namespace, so other sources can reach them only through this
// function.
void RegisterStationsTypes(engine::TypeRegistry& registry) {
    RegisterStationsVaultsAndPanels(registry);
    RegisterStarsAndSideUpgrades(registry);
}
