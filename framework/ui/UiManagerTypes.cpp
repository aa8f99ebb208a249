/*
 * Describes the UI components to the engine's type registry, pairing a string with a member
 * pointer for each exposed field and operation. RegisterUiManagerTypes is the single entry point
 * and runs three local helpers, one per group of types. The strings are independent of the C++
 * names: renaming a member breaks the pointer at compile time but leaves the string as it was, so
 * whatever looks the member up by that string depends on it staying the same.
 */
#include "framework/ui/UiManagerTypes.h"

#include "economy/panel/PanelUI.h"
#include "engine/camera/Camera.h"
#include "engine/reflect/Registration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/Alert.h"
#include "framework/ui/CanvasObject.h"
#include "framework/ui/Clock.h"
#include "framework/ui/CloseOnBack.h"
#include "framework/ui/MenuManager.h"
#include "framework/ui/PrivacyPolicy.h"
#include "framework/ui/UIButton.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/WorldLabels.h"

namespace {

using VelmoraGame::UISystem::UIManager;

// Several of these fields feed UIManager directly: name is what its lookup compares,
// shouldStartActive picks the state applied in OnEnable, and the two event lists supply the names
// it subscribes to. Changing the lists at run time does not move listeners that are already
// registered.
void RegisterCanvases(engine::TypeRegistry& registry) {
    registry.Component<CanvasObject>("CanvasObject")
        .Field("name", &CanvasObject::name)
        .Field("canvas", &CanvasObject::canvas)
        .Field("shouldStartActive", &CanvasObject::shouldStartActive)
        .Field("priority", &CanvasObject::priority)
        .Field("eventNamesToActivate", &CanvasObject::eventNamesToActivate)
        .Field("eventNamesToDeactivate", &CanvasObject::eventNamesToDeactivate)
        .Operation("Init", &CanvasObject::Init)
        .Operation("ActivateCanvas", &CanvasObject::ActivateCanvas)
        .Operation("DeactivateCanvas", &CanvasObject::DeactivateCanvas);
    // The second string spells out the namespaces with dots. The canvasObjects list is left out,
    // and a value put there would not last anyway, since OnEnable rebuilds it. The
    // dontDestroyOnLoad member is inherited, not declared in UIManager itself.
    registry.Component<UIManager>("UIManager", "VelmoraGame.UISystem.UIManager")
        .Field("dontDestroyOnLoad", &UIManager::dontDestroyOnLoad)
        .Operation("ActivateWithName", &UIManager::ActivateWithName)
        .Operation("DeactivateWithName", &UIManager::DeactivateWithName);
    registry.Component<CloseOnBack>("CloseOnBack")
        .Field("panel", &CloseOnBack::panel)
        .Field("shownObject", &CloseOnBack::shownObject)
        .Field("closeButton", &CloseOnBack::closeButton)
        .Operation("Close", &CloseOnBack::Close);
    registry.Component<BackKeyHandler>("BackKeyHandler")
        .Operation("CloseTopmost", &BackKeyHandler::CloseTopmost);
    registry.Component<MenuManager>("MenuManager")
        .Operation("HidePanelAll", &MenuManager::HidePanelAll)
        .Operation("HidePanelAllExcept", &MenuManager::HidePanelAllExcept);
}

// For buttons that add no fields of their own to UIButton. The class is a template argument and
// its registered name a separate string, so the two must be kept in step by hand.
template <class Button>
void RegisterMenuButton(engine::TypeRegistry& registry, const char* name) {
    // The word template before Base is required: the type returned by Component<Button> depends on
    // the parameter, and without it the compiler would read the angle bracket as a less-than sign.
    registry.Component<Button>(name).template Base<UIButton>();
}

void RegisterButtons(engine::TypeRegistry& registry) {
    // OnClick is virtual, so a call through this member pointer on a ButtonMap runs
    // ButtonMap::OnClick. CheckLock differs in shape from its neighbours, being const and
    // returning a bool, so a change to Operation must keep accepting both kinds.
    registry.Component<UIButton>("UIButton")
        .Field("buttonBG", &UIButton::buttonBG)
        .Field("buttonIcon", &UIButton::buttonIcon)
        .Field("neededLevel", &UIButton::neededLevel)
        .Field("lockColors", &UIButton::lockColors)
        .Field("defaultColors", &UIButton::defaultColors)
        .Field("lockPanel", &UIButton::lockPanel)
        .Field("isShowLockPanel", &UIButton::isShowLockPanel)
        .Operation("OnClick", &UIButton::OnClick)
        .Operation("CheckLock", &UIButton::CheckLock)
        .Operation("SetLock", &UIButton::SetLock)
        .Operation("ShowLockPanel", &UIButton::ShowLockPanel);
    RegisterMenuButton<ButtonMap>(registry, "ButtonMap");
    // Written out instead of using RegisterMenuButton because it adds the warnIcon field on top of
    // the base.
    registry.Component<ButtonPlanes>("ButtonPlanes")
        .Base<UIButton>()
        .Field("warnIcon", &ButtonPlanes::warnIcon);
    RegisterMenuButton<ButtonRoutes>(registry, "ButtonRoutes");
    RegisterMenuButton<ButtonSafe>(registry, "ButtonSafe");
    RegisterMenuButton<ButtonUpgrade>(registry, "ButtonUpgrade");
    // Derives from Component and not from UIButton, so it names no base and must register its own
    // OnClick.
    registry.Component<ButtonSettings>("ButtonSettings").Operation("OnClick", &ButtonSettings::OnClick);
}

void RegisterSmallComponents(engine::TypeRegistry& registry) {
    registry.Component<Alert>("Alert")
        .Field("warnIcon", &Alert::warnIcon)
        .Operation("OnNewAircraftUnlocked", &Alert::OnNewAircraftUnlocked);
    registry.Component<MaintainCanvasScale>("MaintainCanvasScale")
        .Field("mainCamera", &MaintainCanvasScale::mainCamera)
        .Field("baseDistance", &MaintainCanvasScale::baseDistance)
        .Field("defaultScale", &MaintainCanvasScale::defaultScale);
    // The public mainCamera is not listed; LookAtCamera::Start overwrites it in any case, so a
    // value set before then would be lost.
    registry.Component<LookAtCamera>("LookAtCamera");
    // The mainCamera and label fields may stay empty, as Start and Awake fill them in. The resting
    // position is not a field: Awake takes it from the transform.
    registry.Component<KeepLabelInView>("KeepLabelInView")
        .Field("mainCamera", &KeepLabelInView::mainCamera)
        .Field("label", &KeepLabelInView::label)
        .Field("canvasGroup", &KeepLabelInView::canvasGroup)
        .Field("topBar", &KeepLabelInView::topBar)
        .Field("bottomBar", &KeepLabelInView::bottomBar)
        .Field("edgeMargin", &KeepLabelInView::edgeMargin)
        .Field("maxShift", &KeepLabelInView::maxShift);
    registry.Component<PrivacyPolicy>("PrivacyPolicy").Operation("OpenUrl", &PrivacyPolicy::OpenUrl);
    registry.Component<Clock>("Clock")
        .Field("hour", &Clock::hour)
        .Field("minutes", &Clock::minutes)
        .Field("seconds", &Clock::seconds)
        .Field("msecs", &Clock::msecs)
        .Field("realTime", &Clock::realTime)
        .Field("clockSpeed", &Clock::clockSpeed)
        .Field("pointerHours", &Clock::pointerHours)
        .Field("pointerMinutes", &Clock::pointerMinutes)
        .Field("pointerSeconds", &Clock::pointerSeconds);
    registry.Component<SpriteSheetPlayer>("SpriteSheetPlayer")
        .Field("image", &SpriteSheetPlayer::image)
        .Field("frames", &SpriteSheetPlayer::frames)
        .Field("framesPerSecond", &SpriteSheetPlayer::framesPerSecond);
}

} // namespace

// No Base link crosses from one group to another: UIButton and the classes built on it are all in
// RegisterButtons, with UIButton first.
void RegisterUiManagerTypes(engine::TypeRegistry& registry) {
    RegisterCanvases(registry);
    RegisterButtons(registry);
    RegisterSmallComponents(registry);
}
