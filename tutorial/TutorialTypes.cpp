/*
 * Fills the type registry with the tutorial's records, components and steps by pairing name
 * strings with member pointers. RegisterTutorialTypes is the only entry point with external
 * linkage, and it runs three helpers in turn: the manager and its records, the on-screen
 * presentation, then the individual steps. Every entry gets a short name plus a qualified one
 * built by FullName. Field exposes data, Operation exposes a method that can be called by name,
 * and Base ties a step to TutorialStepChecker. Nothing here creates a tutorial object or runs a
 * step.
 */
#include "tutorial/TutorialTypes.h"

#include "airside/aircraft/Aircraft.h"
#include "economy/stars/SideUpgradesUI.h"
#include "economy/stations/Workstation.h"
#include "economy/vault/Vault.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/reflect/Registration.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Typewriter.h"
#include "terminal/people/Passenger.h"
#include "tutorial/presentation/CursorScript.h"
#include "tutorial/presentation/TutorialHand.h"
#include "tutorial/presentation/TutorialText.h"
#include "tutorial/steps/CollectFromVault.h"
#include "tutorial/steps/LandAirplane.h"
#include "tutorial/steps/OpenAirport.h"
#include "tutorial/steps/OpenCollections.h"
#include "tutorial/steps/OpenSideUpgrades.h"
#include "tutorial/steps/SceneObjectActivation.h"
#include "tutorial/steps/SendAirplane.h"
#include "tutorial/steps/StartingTalk.h"
#include "tutorial/steps/UpgradeGroundCrew.h"
#include "tutorial/steps/WaitBoardingPassenger.h"
#include "tutorial/steps/WaitForClick.h"
#include "tutorial/steps/WaitForSec.h"
#include "tutorial/system/TutorialArrow.h"
#include "tutorial/system/TutorialChecker.h"
#include "tutorial/system/TutorialManager.h"
#include "tutorial/system/TutorialSystem.h"

namespace {

using namespace VelmoraGame::TutorialSystem;
namespace ts = VelmoraGame::TutorialSystem;

// Prefixes the dotted namespace, so "WaitForSec" becomes "VelmoraGame.TutorialSystem.WaitForSec".
// The prefix is a plain string, separate from the C++ namespace: renaming the namespace does not
// change it.
std::string FullName(const std::string& name) {
    return "VelmoraGame.TutorialSystem." + name;
}

// In each entry the member pointer is checked by the compiler but the string beside it is not.
// Renaming a member breaks the build here until the pointer is updated, while a changed string
// compiles and silently changes the registered name. A member added to a class stays unregistered
// until it gets a line here.
void RegisterManager(engine::TypeRegistry& registry) {
    // Tutorial and TutorialData go through Struct rather than Component because they are records.
    // Tutorial is registered first, ahead of the record that has a tutorials field.
    registry.Struct<Tutorial>("Tutorial", FullName("Tutorial"))
        .Field("message", &Tutorial::message)
        .Field("stepChecker", &Tutorial::stepChecker)
        .Field("bottomText", &Tutorial::bottomText)
        .Field("textPosition", &Tutorial::textPosition);
    // OnTutorialStarted and OnTutorialFinished read like methods but are registered with Field, so
    // they are data members of the record and not operations.
    registry.Struct<TutorialData>("TutorialData", FullName("TutorialData"))
        .Field("key", &TutorialData::key)
        .Field("tutorials", &TutorialData::tutorials)
        .Field("OnTutorialStarted", &TutorialData::OnTutorialStarted)
        .Field("OnTutorialFinished", &TutorialData::OnTutorialFinished);
    // Only the methods listed with Operation are exposed by name. C++ callers do not depend on
    // this list, but removing a line takes that name out of the registry.
    registry.Component<TutorialManager>("TutorialManager", FullName("TutorialManager"))
        .Field("dontDestroyOnLoad", &TutorialManager::dontDestroyOnLoad)
        .Field("tutorialDatas", &TutorialManager::tutorialDatas)
        .Field("objToActivated", &TutorialManager::objToActivated)
        .Operation("StartTutorial", &TutorialManager::StartTutorial)
        .Operation("NextTutorial", &TutorialManager::NextTutorial)
        .Operation("CloseTutorialSystem", &TutorialManager::CloseTutorialSystem)
        .Operation("ForceFinishTutorial", &TutorialManager::ForceFinishTutorial)
        .Operation("ForceFinish", &TutorialManager::ForceFinish);
    // This is the base that the steps in RegisterSteps name. Next is listed once here, and the
    // steps add only their own fields.
    registry.Component<TutorialStepChecker>("TutorialStepChecker", FullName("TutorialStepChecker"))
        .Operation("Next", &TutorialStepChecker::Next);
    // Despite the similar name, this is a separate component from TutorialStepChecker, and no step
    // registered below names it as a base.
    registry.Component<TutorialChecker>("TutorialChecker", FullName("TutorialChecker"))
        .Field("onTutorialFinished", &TutorialChecker::onTutorialFinished);
    registry.Component<TutorialArrow>("TutorialArrow", FullName("TutorialArrow"))
        .Field("target", &TutorialArrow::target);
}

void RegisterPresentation(engine::TypeRegistry& registry) {
    // The class has the same name as its namespace, so the ts alias spells out which one is meant.
    // SetCursorTarget, which CollectFromVault calls directly, has no entry: being callable from
    // C++ does not require one.
    registry.Component<ts::TutorialSystem>("TutorialSystem", FullName("TutorialSystem"))
        .Field("tutorialCanvas", &ts::TutorialSystem::tutorialCanvas)
        .Field("irisShot", &ts::TutorialSystem::irisShot)
        .Field("irisShotObject", &ts::TutorialSystem::irisShotObject)
        .Field("tutorialButton", &ts::TutorialSystem::tutorialButton)
        .Field("tutorialButtonObject", &ts::TutorialSystem::tutorialButtonObject)
        .Field("tutorialText", &ts::TutorialSystem::tutorialText)
        .Field("cursor", &ts::TutorialSystem::cursor)
        .Operation("ToggleTutorialText", &ts::TutorialSystem::ToggleTutorialText)
        .Operation("SetTextPositon", &ts::TutorialSystem::SetTextPositon)
        .Operation("ShowText", &ts::TutorialSystem::ShowText)
        .Operation("ToggleIrisShot", &ts::TutorialSystem::ToggleIrisShot)
        .Operation("ToggleTutorialButton", &ts::TutorialSystem::ToggleTutorialButton)
        .Operation("ToggleCursor", &ts::TutorialSystem::ToggleCursor);
    // The operations take different arguments: a float for SetTextPositon, none for ShowNextText,
    // an int for ShowTextByIndex and a bool for EnableBubble. currentTextIndex is left out, so its
    // starting value comes from the class's own initializer, 0.
    registry.Component<TutorialText>("TutorialText", FullName("TutorialText"))
        .Field("tutorialTexts", &TutorialText::tutorialTexts)
        .Field("mainText", &TutorialText::mainText)
        .Field("typewriter", &TutorialText::typewriter)
        .Field("circleBubble", &TutorialText::circleBubble)
        .Field("chatFrameBubble", &TutorialText::chatFrameBubble)
        .Field("textParent", &TutorialText::textParent)
        .Field("topPositionReference", &TutorialText::topPositionReference)
        .Field("bottomPositionReference", &TutorialText::bottomPositionReference)
        .Operation("SetTextPositon", &TutorialText::SetTextPositon)
        .Operation("ShowNextText", &TutorialText::ShowNextText)
        .Operation("ShowTextByIndex", &TutorialText::ShowTextByIndex)
        .Operation("EnableBubble", &TutorialText::EnableBubble);
    // Only the sprite list is registered. handImage is looked up in OnEnable and seq is created
    // when an animation starts, so neither is set up through the registry.
    registry.Component<TutorialHand>("TutorialHand", FullName("TutorialHand"))
        .Field("fingerSprites", &TutorialHand::fingerSprites);
    // The operation named "OnClick" is bound to Click, which starts the OnClick routine. OnClick
    // itself only returns a routine object for someone to run. The field "onClick" differs from
    // the operation by case alone and holds the pressed sprite.
    registry.Component<CursorScript>("CursorScript", FullName("CursorScript"))
        .Field("cursorCanvas", &CursorScript::cursorCanvas)
        .Field("cursor", &CursorScript::cursor)
        .Field("defaultCursor", &CursorScript::defaultCursor)
        .Field("onClick", &CursorScript::onClick)
        .Operation("OnClick", &CursorScript::Click);
}

// Each step lists its own fields and names TutorialStepChecker directly as its base.
// ButtonClickStep, the shared helper class for button steps, has no entry of its own.
void RegisterSteps(engine::TypeRegistry& registry) {
    registry.Component<StartingTalk>("StartingTalk", FullName("StartingTalk"))
        .Base<TutorialStepChecker>()
        .Field("vCam", &StartingTalk::vCam)
        .Field("typewriter", &StartingTalk::typewriter);
    registry.Component<WaitForClick>("WaitForClick", FullName("WaitForClick"))
        .Base<TutorialStepChecker>()
        .Field("vCam", &WaitForClick::vCam);
    registry.Component<OpenAirport>("OpenAirport", FullName("OpenAirport"))
        .Base<TutorialStepChecker>()
        .Field("airport", &OpenAirport::airport)
        .Field("handPointer", &OpenAirport::handPointer)
        .Field("vCam", &OpenAirport::vCam);
    registry.Component<SceneObjectActivation>("SceneObjectActivation", FullName("SceneObjectActivation"))
        .Base<TutorialStepChecker>()
        .Field("target", &SceneObjectActivation::target);
    // checkComplete is both registered and used as the step's running state. If it is already true
    // when the step begins, CheckStep does not retry the spawn and OnArrivedAtSpot returns before
    // calling Next.
    registry.Component<LandAirplane>("LandAirplane", FullName("LandAirplane"))
        .Base<TutorialStepChecker>()
        .Field("vCam", &LandAirplane::vCam)
        .Field("passenger", &LandAirplane::passenger)
        .Field("checkComplete", &LandAirplane::checkComplete);
    registry.Component<WaitBoardingPassenger>("WaitBoardingPassenger", FullName("WaitBoardingPassenger"))
        .Base<TutorialStepChecker>()
        .Field("vCam", &WaitBoardingPassenger::vCam)
        .Field("passenger", &WaitBoardingPassenger::passenger)
        .Field("station", &WaitBoardingPassenger::station);
    // collectButton may stay empty: the step then still points at the vault but makes no separate
    // SetCursorTarget call.
    registry.Component<CollectFromVault>("CollectFromVault", FullName("CollectFromVault"))
        .Base<TutorialStepChecker>()
        .Field("vCam", &CollectFromVault::vCam)
        .Field("vault", &CollectFromVault::vault)
        .Field("collectButton", &CollectFromVault::collectButton);
    registry.Component<SendAirplane>("SendAirplane", FullName("SendAirplane"))
        .Base<TutorialStepChecker>()
        .Field("vCam", &SendAirplane::vCam)
        .Field("station", &SendAirplane::station);
    registry.Component<OpenCollections>("OpenCollections", FullName("OpenCollections"))
        .Base<TutorialStepChecker>()
        .Field("collectionsButton", &OpenCollections::collectionsButton);
    registry.Component<OpenSideUpgrades>("OpenSideUpgrades", FullName("OpenSideUpgrades"))
        .Base<TutorialStepChecker>()
        .Field("sideUpgradesButton", &OpenSideUpgrades::sideUpgradesButton);
    registry.Component<UpgradeGroundCrew>("UpgradeGroundCrew", FullName("UpgradeGroundCrew"))
        .Base<TutorialStepChecker>()
        .Field("sideUpgradesUI", &UpgradeGroundCrew::sideUpgradesUI)
        .Field("groundCrew", &UpgradeGroundCrew::groundCrew);
    registry.Component<WaitForSec>("WaitForSec", FullName("WaitForSec"))
        .Base<TutorialStepChecker>()
        .Field("exitButton", &WaitForSec::exitButton)
        .Field("sec", &WaitForSec::sec);
}

} // namespace

// RegisterManager comes first, so TutorialStepChecker is already registered when RegisterSteps
// names it as a base.
void RegisterTutorialTypes(engine::TypeRegistry& registry) {
    RegisterManager(registry);
    RegisterPresentation(registry);
    RegisterSteps(registry);
}
