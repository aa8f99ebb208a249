/*
 * Builds menus and bottom-bar buttons in a fresh TestWorld and checks which canvases end up shown.
 * MakeMenu authors a CanvasObject with its canvas and IsShown reads the outcome from that canvas,
 * while UIManager in between opens and closes menus by name or by bus event. Buttons reach the
 * same menus through OnClick, subject to the stored "Level" preference. Events act within
 * TriggerEvent, so the checks follow without a step, whereas the lock notice is animated and needs
 * stepped time.
 */
#include "framework/ui/UIManager.h"
#include "engine/core/Log.h"
#include "engine/persist/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/events/EventManager.h"
#include "framework/ui/Alert.h"
#include "framework/ui/CanvasObject.h"
#include "framework/ui/UIButton.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TestWorld;
using VelmoraGame::EventSystem::EventManager;
using VelmoraGame::UISystem::UIManager;

struct AuthoredMenu {
    std::string objectName;
    std::string menuName;
    bool startActive = false;
    bool withCanvas = true;
    std::vector<std::string> onEvents;
    std::vector<std::string> offEvents;
};

// A menu root whose canvas sits on a child, as menus are usually authored.
CanvasObject* MakeMenu(engine::World& world, const AuthoredMenu& authored, int priority = 0) {
    engine::SceneObject& root = world.CreateObject(authored.objectName);
    // The root is inactive while its component is added and filled in. Activating it at the end
    // makes the menu start with its authored values; the blank-name test relies on this, as the
    // name is set after AddComponent.
    root.SetActive(false);
    if (authored.withCanvas) {
        engine::SceneObject& surface = world.CreateObject(authored.objectName + "Canvas");
        // The canvas has to hang below the root before activation, because a menu is expected to
        // have found it by the time this function returns.
        surface.transform().SetParent(&root.transform(), false);
        surface.AddComponent<engine::Canvas>();
    }
    auto* menu = root.AddComponent<CanvasObject>();
    menu->name = authored.menuName;
    menu->shouldStartActive = authored.startActive;
    menu->priority = priority;
    menu->eventNamesToActivate = authored.onEvents;
    menu->eventNamesToDeactivate = authored.offEvents;
    root.SetActive(true);
    return menu;
}

// Shown means both that the canvas component is enabled and that its object's own flag is on. The
// canvas is dereferenced unchecked, so pass only menus made with one.
bool IsShown(const CanvasObject& menu) {
    const engine::Canvas& canvas = *menu.canvas.Get();
    return canvas.enabled() && canvas.sceneObject().activeSelf();
}

TEST(CanvasObject, TakesItsObjectsNameAndTheFirstCanvasBelowIt) {
    TestWorld tw;
    AuthoredMenu authored;
    authored.objectName = "MapMenu";
    // A name of blanks counts as no name, so the object's name takes its place.
    authored.menuName = "   ";
    CanvasObject* menu = MakeMenu(tw.world(), authored, 7);
    EXPECT_EQ(menu->name, "MapMenu");
    ASSERT_TRUE(menu->canvas);
    EXPECT_EQ(menu->canvas->sceneObject().name(), "MapMenuCanvas");
    menu->Init();
    EXPECT_EQ(menu->canvas->sortingOrder, 7);
}

TEST(UIManager, SwitchesTheMenusOnAsAuthoredAndLeavesOutThoseWithoutACanvas) {
    TestWorld tw;
    // The braces follow the field order of AuthoredMenu: object name, menu name, startActive,
    // withCanvas, then the opening and closing events.
    CanvasObject* shop = MakeMenu(tw.world(), {"Shop", "Shop", true, true, {}, {}});
    CanvasObject* map = MakeMenu(tw.world(), {"Map", "Map", false, true, {}, {}});
    MakeMenu(tw.world(), {"Broken", "Broken", true, false, {}, {}});
    tw.Step();
    UIManager* manager = UIManager::Instance();
    // Three menus were made, but the one without a canvas is not listed, which leaves two.
    ASSERT_EQ(manager->canvasObjects.size(), 2U);
    EXPECT_TRUE(IsShown(*shop));
    EXPECT_FALSE(IsShown(*map));
    // The component itself is gone from the object after the step, so a pointer to such a menu
    // must not be kept. That is why MakeMenu's result was dropped for it.
    EXPECT_EQ(tw->Find("Broken")->GetComponent<CanvasObject>(), nullptr);
}

TEST(UIManager, ANameOpensOnlyTheFirstMenuOfThatName) {
    TestWorld tw;
    CanvasObject* first = MakeMenu(tw.world(), {"MapA", "Map", false, true, {}, {}});
    CanvasObject* second = MakeMenu(tw.world(), {"MapB", "Map", false, true, {}, {}});
    CanvasObject* other = MakeMenu(tw.world(), {"Shop", "Shop", true, true, {}, {}});
    UIManager* manager = UIManager::Instance();
    manager->ActivateWithName("Map");
    EXPECT_TRUE(IsShown(*first));
    EXPECT_FALSE(IsShown(*second));
    EXPECT_TRUE(IsShown(*other)) << "other menus are not touched";
    // A name that no menu has must be tolerated, and the manager must still obey the call after
    // it.
    manager->ActivateWithName("Nowhere");
    manager->DeactivateWithName("Map");
    EXPECT_FALSE(IsShown(*first));
}

TEST(UIManager, BusEventsSwitchMenusWhileTheManagerIsEnabled) {
    TestWorld tw;
    CanvasObject* menu = MakeMenu(
        tw.world(), {"Shop", "Shop", false, true, {"OnShopOpened"}, {"OnShopClosed", "OnAnyStationMaxed"}});
    UIManager* manager = UIManager::Instance();
    EventManager::TriggerEvent("OnShopOpened");
    EXPECT_TRUE(IsShown(*menu));
    // This is the second entry of the closing list, so the check fails if just the first event
    // name is hooked up.
    EventManager::TriggerEvent("OnAnyStationMaxed");
    EXPECT_FALSE(IsShown(*menu));
    // The menu is closed at this point, so if it stays hidden after its opening event, the
    // disabled manager did not react.
    manager->SetEnabled(false);
    EventManager::TriggerEvent("OnShopOpened");
    EXPECT_FALSE(IsShown(*menu));
}

// A bottom-bar button with its images and lock notice, opening the "Map" menu.
struct ButtonRig {
    TestWorld tw;
    CanvasObject* map = nullptr;
    ButtonMap* button = nullptr;
    engine::SceneObject* notice = nullptr;

    explicit ButtonRig(int neededLevel) {
        map = MakeMenu(tw.world(), {"Map", "Map", false, true, {}, {}});
        // The result is not needed; the call has the manager in place, after the menu exists,
        // before a button is clicked.
        UIManager::Instance();
        engine::SceneObject& object = tw->CreateObject("MapButton");
        object.SetActive(false);
        button = object.AddComponent<ButtonMap>();
        button->buttonBG = object.AddComponent<engine::Image>();
        button->buttonIcon = tw->CreateObject("Icon").AddComponent<engine::Image>();
        button->neededLevel = neededLevel;
        // In both colour lists entry 0 goes to the background and entry 1 to the icon.
        button->lockColors = {engine::Color::Black(), engine::Color{0.5F, 0.5F, 0.5F, 1.0F}};
        button->defaultColors = {engine::Color::White(), engine::Color{1.0F, 0.8F, 0.0F, 1.0F}};
        notice = &tw->CreateObject("LockNotice");
        // Scale zero and height 150 are the notice's resting state, to which it must return after
        // each run.
        notice->transform().SetLocalScale(glm::vec3(0.0F));
        notice->transform().SetLocalPosition({0.0F, 150.0F, 0.0F});
        button->lockPanel = notice;
        object.SetActive(true);
        tw.Step();
    }
};

TEST(UIButton, AButtonNeedingLevelOneIsNeverLockedByDefault) {
    ButtonRig rig(1);
    // The test stores no level itself, so the default level has to be enough for a needed level of
    // 1.
    EXPECT_FALSE(rig.button->CheckLock());
    EXPECT_EQ(rig.button->buttonBG->color, rig.button->defaultColors[0]);
    EXPECT_EQ(rig.button->buttonIcon->color, rig.button->defaultColors[1]);
    rig.button->OnClick();
    EXPECT_TRUE(IsShown(*rig.map));
}

TEST(UIButton, ALockedButtonShowsItsNoticeInsteadOfTheMenuAndUnlocksOnLevelUp) {
    ButtonRig rig(3);
    EXPECT_TRUE(rig.button->CheckLock());
    EXPECT_EQ(rig.button->buttonBG->color, rig.button->lockColors[0]);
    rig.button->OnClick();
    EXPECT_FALSE(IsShown(*rig.map));
    EXPECT_TRUE(rig.button->isShowLockPanel);

    // Reaching exactly the needed level is enough to unlock. The stored number alone does not
    // repaint the button, so code that raises the level must also trigger LevelUp.
    rig.tw->preferences().SetInt("Level", 3);
    EXPECT_EQ(rig.button->buttonBG->color, rig.button->lockColors[0]) << "colours follow the LevelUp event";
    EventManager::TriggerEvent("LevelUp");
    EXPECT_EQ(rig.button->buttonBG->color, rig.button->defaultColors[0]);
    EXPECT_EQ(rig.button->buttonIcon->color, rig.button->defaultColors[1]);
}

TEST(UIButton, ALockedButtonPressedTwiceQuicklyRunsTheNoticeOnce) {
    ButtonRig rig(5);
    rig.button->OnClick();
    // A quarter of a second in, the notice has grown to 0.85 and risen by 90, from 150 to 240, so
    // the second press lands in the middle of its run.
    rig.tw.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(rig.notice->transform().localScale().x, 0.85F);
    EXPECT_FLOAT_EQ(rig.notice->transform().localPosition().y, 240.0F);
    rig.button->OnClick();
    // This is 1.55 seconds after the first press but 1.3 after the second. The notice is finished
    // only if the second press was ignored.
    rig.tw.StepSeconds(1.3);
    EXPECT_FLOAT_EQ(rig.notice->transform().localScale().x, 0.0F) << "a restarted notice would still show";
    EXPECT_FLOAT_EQ(rig.notice->transform().localPosition().y, 150.0F);
    EXPECT_FALSE(rig.button->isShowLockPanel);
    rig.button->OnClick();
    EXPECT_TRUE(rig.button->isShowLockPanel) << "once done it can run again";
}

TEST(UIButton, ThePlanesButtonClearsTheNewAircraftDotWhenItOpensTheMenu) {
    TestWorld tw;
    CanvasObject* planes = MakeMenu(tw.world(), {"Planes", "Planes", false, true, {}, {}});
    engine::SceneObject& dot = tw->CreateObject("Dot");
    dot.SetActive(false);
    engine::SceneObject& alertObject = tw->CreateObject("Alert");
    alertObject.SetActive(false);
    // The alert and the button share one dot: the unlock event turns it on through the alert, and
    // the click turns it off through the button.
    alertObject.AddComponent<Alert>()->warnIcon = &dot;
    alertObject.SetActive(true);
    engine::SceneObject& buttonObject = tw->CreateObject("PlanesButton");
    buttonObject.SetActive(false);
    auto* button = buttonObject.AddComponent<ButtonPlanes>();
    button->warnIcon = &dot;
    buttonObject.SetActive(true);
    tw.Step();

    EventManager::TriggerEvent("OnNewAircraftUnlocked");
    EXPECT_TRUE(dot.activeSelf());
    button->OnClick();
    EXPECT_TRUE(IsShown(*planes));
    EXPECT_FALSE(dot.activeSelf());
}

TEST(UIButton, TheSettingsButtonOpensItsMenuWithoutALock) {
    TestWorld tw;
    CanvasObject* settings = MakeMenu(tw.world(), {"Settings", "Settings", false, true, {}, {}});
    // Level 0 shows that opening the settings does not depend on the player's progress.
    tw->preferences().SetInt("Level", 0);
    // The click follows AddComponent directly, with no frame between and no image or lock panel
    // assigned, so this OnClick must work without them.
    tw->CreateObject("SettingsButton").AddComponent<ButtonSettings>()->OnClick();
    EXPECT_TRUE(IsShown(*settings));
}

} // namespace
