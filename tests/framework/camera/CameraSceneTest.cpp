/*
 * Runs the camera parts together in a loaded scene, from bus events, manager calls and touch input
 * through the virtual cameras to the main camera that shows the result. Each test starts from a
 * newly loaded Airfield that has been stepped twice. It then triggers a change, steps long enough
 * for the blend or gesture to finish, and reads the main camera, the panned target or the
 * listener. The manager's current camera and the one the brain shows are checked separately,
 * because bus events change the second without the first.
 */
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/PinchZoomController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/input/InputSystem.h"
#include "framework/camera/CameraManager.h"
#include "framework/camera/CameraObject.h"
#include "framework/events/EventManager.h"
#include "tests/support/TestWorld.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using testsupport::ExpectNear;
using testsupport::TestWorld;
using VelmoraGame::CameraSystem::CameraManager;
using VelmoraGame::CameraSystem::CameraObject;
using VelmoraGame::EventSystem::EventManager;

constexpr float kTolerance = 1e-2F;

// The airfield fixture: an overview camera following a panned target (pinch, drag inside a border box,
// aspect-ratio zoom limit) and a higher-priority tower camera switched by bus events; the audio
// listener rides the overview's line of sight to the ground.
class Airfield : public testing::Test {
protected:
    // The steps let the main camera and the listener reach their places before a test reads them.
    // If loading fails, the fatal assertion ends the setup and the test body is not run.
    void SetUp() override {
        tw_ = std::make_unique<TestWorld>(testsupport::FixtureOptions("camera"));
        ASSERT_TRUE(tw_->LoadScene("Airfield"));
        tw_->Step(2);
    }

    TestWorld& tw() { return *tw_; }
    // The path names parents and children separated by slashes. The result is used without a null
    // check, here and in Get, so a test must name an object and a component that the scene really
    // has.
    engine::SceneObject& Object(const std::string& path) {
        return *tw_->world().scenes().activeScene().FindByPath(path);
    }
    template <class T>
    T& Get(const std::string& path) {
        return *Object(path).GetComponent<T>();
    }
    glm::vec3 CameraPosition() { return Object("Main Camera").transform().position(); }

private:
    std::unique_ptr<TestWorld> tw_;
};

TEST_F(Airfield, TheOverviewDrivesTheCameraWithTheAspectLimitedZoom) {
    CameraManager* manager = CameraManager::Instance();
    ASSERT_EQ(manager->cameraObjects.size(), 2U);
    EXPECT_EQ(manager->currentCameraObject->name, "Overview");
    // Tower's priority of 20 does not matter while its object is off, so Overview drives the main
    // camera.
    EXPECT_FALSE(Object("Cameras/Tower").activeSelf());
    EXPECT_EQ(Get<engine::VirtualCamera>("Cameras/Tower").priority, 20);

    EXPECT_FLOAT_EQ(Get<engine::PinchZoomController>("Cameras/Overview").zoomMax, 50.0F)
        << "a 1125 x 2436 phone";
    ExpectNear(CameraPosition(), {0.0F, 30.0F, -20.0F}, kTolerance);
    // The 50 above is a limit, not the lens angle, which keeps its 45 until something zooms.
    EXPECT_FLOAT_EQ(Get<engine::Camera>("Main Camera").fieldOfView, 45.0F);
    // From (0, 30, -20) the line to the ground point at the origin is (0, -30, 20). It is about 36
    // long, well within the listener ray's reach of 100 at 45 degrees.
    ExpectNear(Object("Main Camera").transform().forward(), glm::normalize(glm::vec3(0.0F, -30.0F, 20.0F)),
               kTolerance);
    // The listener sits on the ground point in view.
    ExpectNear(Object("Listener").transform().position(), {0.0F, 0.0F, 0.0F}, kTolerance);
}

TEST_F(Airfield, BusEventsBlendToTheTowerAndBack) {
    EventManager::TriggerEvent("OnAnyStationMaxed");
    // One step is needed for the brain to notice that Tower is live; its higher priority then
    // starts the blend.
    tw().Step();
    auto& brain = Get<engine::CameraBrain>("Main Camera");
    EXPECT_EQ(brain.ActiveVirtualCamera(), &Get<engine::VirtualCamera>("Cameras/Tower"));
    EXPECT_TRUE(brain.IsBlending());
    tw().StepSeconds(0.5);
    EXPECT_FALSE(brain.IsBlending());
    ExpectNear(CameraPosition(), {50.0F, 20.0F, 0.0F}, kTolerance);
    EXPECT_FLOAT_EQ(Get<engine::Camera>("Main Camera").fieldOfView, 35.0F);
    EXPECT_EQ(CameraManager::Instance()->currentCameraObject->name, "Overview");

    // The shake goes to the recorded camera, so Overview's noise changes although the picture
    // comes from Tower.
    CameraManager::Instance()->ShakeCurrentCamera(1.0F);
    EXPECT_FLOAT_EQ(Get<engine::VirtualCamera>("Cameras/Overview").noise.amplitudeGain, 1.0F);

    // In this scene the event switches Tower off, which lets the brain fall back to Overview.
    EventManager::TriggerEvent("OnTutorialFinished");
    tw().StepSeconds(0.6);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &Get<engine::VirtualCamera>("Cameras/Overview"));
    EXPECT_FALSE(Object("Cameras/Tower").activeSelf());
}

TEST_F(Airfield, ActivatingTheTowerByNameMakesItCurrentAndSwitchesTheOverviewOff) {
    // TowerView is the camera object's own name, while its scene object is called Tower; the
    // manager searches by the former, and paths use the latter.
    ASSERT_TRUE(CameraManager::Instance()->ActivateWithName("TowerView"));
    tw().StepSeconds(0.6);
    EXPECT_FALSE(Object("Cameras/Overview").activeSelf());
    EXPECT_EQ(CameraManager::Instance()->currentCameraObject->name, "TowerView");
    ExpectNear(CameraPosition(), {50.0F, 20.0F, 0.0F}, 0.5F);
}

TEST_F(Airfield, DraggingPansTheFollowedTargetInsideTheBorder) {
    auto* input = tw()->GetSystem<engine::InputSystem>();
    // Starts at the centre of a 1125 x 2436 screen and drags left far past its edge. Dragging left
    // moves the target right, and the distance is large enough to push it against the border at x
    // = 10.
    input->Drag({562.5F, 1218.0F}, {-4000.0F, 1218.0F}, 8);
    tw().Step(12);
    const glm::vec3 target = Object("CameraTarget").transform().position();
    EXPECT_NEAR(target.x, 10.0F, 1e-3F) << "held at the border's edge";
    EXPECT_NEAR(target.y, 0.0F, 1e-3F);
    // The camera keeps its starting offset from the target, so it has moved along with it and has
    // not stayed behind or overshot the border.
    ExpectNear(CameraPosition(), target + glm::vec3(0.0F, 30.0F, -20.0F), kTolerance);
}

TEST_F(Airfield, PinchingZoomsTheOverviewWithinItsLimits) {
    auto* input = tw()->GetSystem<engine::InputSystem>();
    // Bringing the fingers together from 600 to 100 widens the view from 45 to the limit of 50 set
    // by the screen's shape. Spreading them from 100 to 900 then narrows it until it stops at 25.
    input->Pinch({562.5F, 1218.0F}, 600.0F, 100.0F, 6);
    tw().Step(10);
    EXPECT_FLOAT_EQ(Get<engine::Camera>("Main Camera").fieldOfView, 50.0F);
    input->Pinch({562.5F, 1218.0F}, 100.0F, 900.0F, 6);
    tw().Step(10);
    EXPECT_FLOAT_EQ(Get<engine::Camera>("Main Camera").fieldOfView, 25.0F);
}

} // namespace
