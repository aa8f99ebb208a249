/*
 * Checks how camera objects set themselves up and how the manager picks, switches, shakes and
 * retargets them. Each test makes its cameras through MakeCamera in a fresh world, and the manager
 * tests then ask for the manager, act by name, by virtual camera or by bus event, and compare two
 * separate states. One is whether a camera's lens object is switched on; the other is which camera
 * the manager records as current. The two can disagree, and much of the file pins down when they
 * do. Cameras should exist before the manager is first asked for, since a later one is picked up
 * by switching the manager off and on.
 */
#include "framework/camera/CameraManager.h"
#include "engine/camera/VirtualCamera.h"
#include "framework/camera/CameraObject.h"
#include "framework/events/EventManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testsupport::TestWorld;
using VelmoraGame::CameraSystem::CameraManager;
using VelmoraGame::CameraSystem::CameraObject;
using VelmoraGame::EventSystem::EventManager;

// The tests fill this by position, so the order of the fields matters: swapping the two names or
// the two event lists would still compile and quietly change what is tested.
struct CameraSetup {
    std::string objectName;
    std::string cameraName;
    bool startActive = false;
    int priority = 10;
    std::vector<std::string> onEvents;
    std::vector<std::string> offEvents;
};

// A camera rig whose virtual camera sits on a child, as rigs are usually authored.
CameraObject* MakeCamera(engine::World& world, const CameraSetup& setup, bool withVirtualCamera = true) {
    engine::SceneObject& root = world.CreateObject(setup.objectName);
    // The root stays inactive until the lens child and all fields are in place, because
    // CameraObject resolves its name and its camera on activation. Setting the fields on a live
    // object would come too late for that.
    root.SetActive(false);
    if (withVirtualCamera) {
        engine::SceneObject& lens = world.CreateObject(setup.objectName + "Lens");
        lens.transform().SetParent(&root.transform(), false);
        lens.AddComponent<engine::VirtualCamera>();
    }
    auto* camera = root.AddComponent<CameraObject>();
    camera->name = setup.cameraName;
    camera->shouldStartActive = setup.startActive;
    camera->priority = setup.priority;
    camera->eventNamesToActivate = setup.onEvents;
    camera->eventNamesToDeactivate = setup.offEvents;
    root.SetActive(true);
    return camera;
}

// Reads the lens object's own flag, not the rig root's, since the lens is what gets switched. It
// follows the camera reference without a check, so it must not be used on a rig built without a
// virtual camera.
bool IsLive(const CameraObject& camera) {
    return camera.camera->sceneObject().activeSelf();
}

// A name made of blanks counts as no name and is replaced by the scene object's. No manager takes
// part here, so Init is called by hand before the priority of 25 is looked for on the lens.
TEST(CameraObject, TakesItsObjectsNameAndTheFirstVirtualCameraBelowIt) {
    TestWorld tw;
    CameraObject* camera = MakeCamera(tw.world(), {"Overview", " \t ", false, 25, {}, {}});
    EXPECT_EQ(camera->name, "Overview");
    ASSERT_TRUE(camera->camera);
    EXPECT_EQ(camera->camera->sceneObject().name(), "OverviewLens");
    camera->Init();
    EXPECT_EQ(camera->camera->priority, 25);
}

// Just the component goes; the scene object stays and can still be found after the step. The
// pointer from MakeCamera is dropped on purpose, as it would no longer be valid.
TEST(CameraObject, WithoutAVirtualCameraItRemovesItself) {
    TestWorld tw;
    MakeCamera(tw.world(), {"Empty", "Empty", true, 10, {}, {}}, false);
    tw.Step();
    EXPECT_EQ(tw->Find("Empty")->GetComponent<CameraObject>(), nullptr);
}

TEST(CameraObject, ShakeSetsAndClearsTheNoiseGain) {
    TestWorld tw;
    CameraObject* camera = MakeCamera(tw.world(), {"Shaky", "Shaky", true, 10, {}, {}});
    camera->ShakeCamera(2.5F);
    EXPECT_FLOAT_EQ(camera->camera->noise.amplitudeGain, 2.5F);
    camera->ClearCameraShake();
    EXPECT_FLOAT_EQ(camera->camera->noise.amplitudeGain, 0.0F);
}

TEST(CameraManager, StartsTheCamerasAsAuthoredAndTheHighestPriorityIsCurrent) {
    TestWorld tw;
    CameraObject* low = MakeCamera(tw.world(), {"Low", "Low", true, 5, {}, {}});
    CameraObject* off = MakeCamera(tw.world(), {"Off", "Off", false, 99, {}, {}});
    CameraObject* high = MakeCamera(tw.world(), {"High", "High", true, 30, {}, {}});
    MakeCamera(tw.world(), {"Broken", "Broken", true, 50, {}, {}}, false);
    // During this step Broken drops its own CameraObject, which leaves three of the four rigs for
    // the manager to hold.
    tw.Step();
    CameraManager* manager = CameraManager::Instance();
    EXPECT_EQ(manager->cameraObjects.size(), 3U) << "the one without a camera is left out";
    EXPECT_TRUE(IsLive(*low));
    EXPECT_FALSE(IsLive(*off));
    EXPECT_TRUE(IsLive(*high));
    // Off has the highest number, 99, but does not start active and so is no candidate. Among
    // those that do, High with 30 beats Low with 5.
    EXPECT_EQ(manager->currentCameraObject.Get(), high);
    EXPECT_EQ(high->camera->priority, 30) << "Init copied the priority";
}

// A later camera needs a strictly higher priority to take over, so on a tie the one found first
// stays current.
TEST(CameraManager, OfTwoEqualPrioritiesTheFirstFoundIsCurrent) {
    TestWorld tw;
    CameraObject* first = MakeCamera(tw.world(), {"First", "First", true, 10, {}, {}});
    MakeCamera(tw.world(), {"Second", "Second", true, 10, {}, {}});
    EXPECT_EQ(CameraManager::Instance()->currentCameraObject.Get(), first);
}

// The current camera is switched off before the name is looked up. A hit turns on the first match
// and records it as current; a miss returns false but has already switched the old camera off, so
// a mistyped name can leave no camera live.
TEST(CameraManager, ActivatingByNameSwitchesTheCurrentCameraOffFirst) {
    TestWorld tw;
    CameraObject* overview = MakeCamera(tw.world(), {"Overview", "Overview", true, 10, {}, {}});
    CameraObject* firstRunway = MakeCamera(tw.world(), {"RunwayA", "Runway", false, 10, {}, {}});
    CameraObject* secondRunway = MakeCamera(tw.world(), {"RunwayB", "Runway", false, 10, {}, {}});
    CameraManager* manager = CameraManager::Instance();

    EXPECT_TRUE(manager->ActivateWithName("Runway"));
    EXPECT_FALSE(IsLive(*overview));
    EXPECT_TRUE(IsLive(*firstRunway));
    EXPECT_FALSE(IsLive(*secondRunway)) << "only the first of that name";
    EXPECT_EQ(manager->currentCameraObject.Get(), firstRunway);

    EXPECT_FALSE(manager->ActivateWithName("Nowhere"));
    EXPECT_FALSE(IsLive(*firstRunway)) << "the current camera went off all the same";
    EXPECT_EQ(manager->currentCameraObject.Get(), firstRunway) << "and stays recorded as current";
    EXPECT_FALSE(manager->ActivateWithName("runway")) << "names match exactly";
}

// Switching a camera off by name does not touch the record, so a current camera is not necessarily
// a live one. Code that needs both has to check both.
TEST(CameraManager, DeactivatingLeavesTheCurrentCameraRecorded) {
    TestWorld tw;
    CameraObject* overview = MakeCamera(tw.world(), {"Overview", "Overview", true, 10, {}, {}});
    CameraManager* manager = CameraManager::Instance();
    EXPECT_TRUE(manager->DeactivateWithName("Overview"));
    EXPECT_FALSE(IsLive(*overview));
    EXPECT_EQ(manager->currentCameraObject.Get(), overview);
    EXPECT_FALSE(manager->DeactivateWithName("Nowhere"));
}

TEST(CameraManager, VirtualCamerasAreMatchedByIdentity) {
    TestWorld tw;
    CameraObject* overview = MakeCamera(tw.world(), {"Overview", "Overview", true, 10, {}, {}});
    CameraObject* bay = MakeCamera(tw.world(), {"Bay", "Bay", false, 10, {}, {}});
    engine::SceneObject& stray = tw->CreateObject("Stray");
    // This lens has no CameraObject around it, so the manager has no entry to match it with and
    // must report false.
    auto* strayCamera = stray.AddComponent<engine::VirtualCamera>();
    CameraManager* manager = CameraManager::Instance();

    EXPECT_TRUE(manager->ActivateWithVirtualCamera(bay->camera));
    EXPECT_FALSE(IsLive(*overview));
    // As with names, activating through the lens switches the old camera off and moves the record
    // to the new one, while deactivating leaves the record alone.
    EXPECT_TRUE(IsLive(*bay));
    EXPECT_EQ(manager->currentCameraObject.Get(), bay);
    EXPECT_TRUE(manager->DeactivateWithVirtualCamera(bay->camera));
    EXPECT_FALSE(IsLive(*bay));
    EXPECT_EQ(manager->currentCameraObject.Get(), bay);
    EXPECT_FALSE(manager->DeactivateWithVirtualCamera(strayCamera));
    EXPECT_FALSE(manager->ActivateWithVirtualCamera(nullptr)) << "no camera matches no entry";
}

TEST(CameraManager, BusEventsSwitchCamerasWithoutMakingThemCurrent) {
    TestWorld tw;
    CameraObject* overview = MakeCamera(tw.world(), {"Overview", "Overview", true, 10, {}, {}});
    // Tower outranks Overview by 20 to 10, so if an event updated the current camera, the check
    // below would show it. Two off events are listed, and either one on its own is enough; the
    // second is the one fired here.
    CameraObject* tower = MakeCamera(
        tw.world(),
        {"Tower", "Tower", false, 20, {"OnTutorialFinished"}, {"OnAnyStationMaxed", "OnTowerClosed"}});
    CameraManager* manager = CameraManager::Instance();
    EventManager::TriggerEvent("OnTutorialFinished");
    EXPECT_TRUE(IsLive(*tower));
    EXPECT_EQ(manager->currentCameraObject.Get(), overview);
    EventManager::TriggerEvent("OnTowerClosed");
    EXPECT_FALSE(IsLive(*tower));

    // Disabling the manager clears the record and ends its listening. Tower is off at this point,
    // so a handler still in place would show up by turning it on.
    manager->SetEnabled(false);
    EXPECT_EQ(manager->currentCameraObject.Get(), nullptr);
    EventManager::TriggerEvent("OnTutorialFinished");
    EXPECT_FALSE(IsLive(*tower)) << "a disabled manager no longer listens";
}

TEST(CameraManager, ShakesOnlyAnExistingCurrentCamera) {
    TestWorld tw;
    MakeCamera(tw.world(), {"Idle", "Idle", false, 10, {}, {}});
    CameraManager* manager = CameraManager::Instance();
    // Idle does not start active, so there is no current camera yet, and the shake is refused with
    // false.
    EXPECT_FALSE(manager->ShakeCurrentCamera(1.0F));
    CameraObject* overview = MakeCamera(tw.world(), {"Overview", "Overview", false, 10, {}, {}});
    // Overview was made after the manager. Switching it off and on lets it gather the cameras
    // again; Overview does not start active either, so activating it by name is what makes it
    // current.
    manager->SetEnabled(false);
    manager->SetEnabled(true);
    ASSERT_TRUE(manager->ActivateWithName("Overview"));
    EXPECT_TRUE(manager->ShakeCurrentCamera(3.0F));
    EXPECT_FLOAT_EQ(overview->camera->noise.amplitudeGain, 3.0F);
}

TEST(CameraManager, ChangesTheTargetsOfTheFirstCameraOfThatName) {
    TestWorld tw;
    CameraObject* first = MakeCamera(tw.world(), {"ChaseA", "Chase", true, 10, {}, {}});
    CameraObject* second = MakeCamera(tw.world(), {"ChaseB", "Chase", true, 10, {}, {}});
    engine::SceneObject& plane = tw->CreateObject("Plane");
    engine::SceneObject& tower = tw->CreateObject("Tower");
    CameraManager* manager = CameraManager::Instance();
    manager->ChangeTarget("Chase", &plane.transform());
    manager->ChangeLookAt("Chase", &tower.transform());
    // The unknown name must be ignored. Tower is passed so that a stray write would show, since
    // the first camera has to be following Plane still.
    manager->ChangeTarget("Nowhere", &tower.transform());
    // Targets are handed in as transforms but compared here as the scene objects they belong to.
    EXPECT_EQ(first->camera->follow.Get(), &plane);
    EXPECT_EQ(first->camera->lookAt.Get(), &tower);
    EXPECT_FALSE(second->camera->follow);
    EXPECT_FALSE(second->camera->lookAt);
    // Passing null is the way to clear a target, and it leaves the camera with nothing to follow.
    manager->ChangeTarget("Chase", nullptr);
    EXPECT_FALSE(first->camera->follow);
}

} // namespace
