/*
 * Exercises the brain that picks one live virtual camera and copies its pose and lens to the real
 * camera. Tests add virtual cameras to a rig, change their priority, liveness or targets, step the
 * world and then read the real camera. Selection happens during a step, so a change shows only
 * after the next one. The blend tests count frames at 60 per second, with one extra frame for the
 * switch itself, which starts the blend at weight 0.
 */
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/MathUtil.h"
#include "engine/tween/Ease.h"
#include "tests/support/TestWorld.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::ExpectNear;
using testsupport::TestWorld;

constexpr float kTolerance = 1e-3F;

// A main camera with its brain, and virtual cameras placed by hand.
class Rig {
public:
    // The default duration of 0 makes switches immediate, so tests that are not about blending can
    // compare poses after a single step.
    explicit Rig(float blendSeconds = 0.0F, engine::Ease ease = engine::Ease::Linear) {
        engine::SceneObject& object = tw.world().CreateObject("Main Camera");
        object.SetTag("MainCamera");
        camera = object.AddComponent<engine::Camera>();
        brain = object.AddComponent<engine::CameraBrain>();
        brain->defaultBlend.duration = blendSeconds;
        brain->defaultBlend.ease = ease;
    }

    // Creates a virtual camera that is live on return. The reference is good only until its object
    // is destroyed.
    engine::VirtualCamera& Add(const std::string& name, int priority, const glm::vec3& position,
                               float fieldOfView = 60.0F) {
        engine::SceneObject& object = tw.world().CreateObject(name);
        // Kept inactive while the fields are filled in, so the camera goes live with its final
        // priority and lens. The order of Add calls is thus also the order of going live, which
        // decides ties.
        object.SetActive(false);
        object.transform().SetPosition(position);
        auto* virtualCamera = object.AddComponent<engine::VirtualCamera>();
        virtualCamera->priority = priority;
        virtualCamera->fieldOfView = fieldOfView;
        object.SetActive(true);
        return *virtualCamera;
    }

    glm::vec3 Position() const { return camera->transform().position(); }

    TestWorld tw;
    engine::Camera* camera = nullptr;
    engine::CameraBrain* brain = nullptr;
};

// Switches the whole object on or off; switching it on again counts as going live anew.
void SetLive(engine::VirtualCamera& camera, bool live) {
    camera.sceneObject().SetActive(live);
}

TEST(CameraRig, TheLiveCameraOfHighestPriorityDrivesTheCamera) {
    Rig rig;
    engine::VirtualCamera& low = rig.Add("Low", 5, {1.0F, 0.0F, 0.0F}, 40.0F);
    engine::VirtualCamera& high = rig.Add("High", 20, {2.0F, 0.0F, 0.0F}, 50.0F);
    engine::VirtualCamera& middle = rig.Add("Middle", 10, {3.0F, 0.0F, 0.0F}, 30.0F);
    struct Step {
        engine::VirtualCamera* toggled;
        bool live;
        engine::VirtualCamera* expected;
    };
    // The steps run on one rig, so each starts from the state the previous one left. The fifth
    // shows that a lower camera going live does not displace the current one, and the last that it
    // still takes over once the higher one leaves.
    const std::vector<Step> steps = {
        {nullptr, true, &high}, {&high, false, &middle}, {&middle, false, &low},
        {&high, true, &high},   {&middle, true, &high},  {&high, false, &middle},
    };
    for (const Step& step : steps) {
        // The first step toggles nothing and checks the initial choice.
        if (step.toggled) {
            SetLive(*step.toggled, step.live);
        }
        rig.tw.Step();
        SCOPED_TRACE(step.expected->sceneObject().name());
        EXPECT_EQ(rig.brain->ActiveVirtualCamera(), step.expected);
        ExpectNear(rig.Position(), step.expected->transform().position());
        EXPECT_FLOAT_EQ(rig.camera->fieldOfView, step.expected->fieldOfView);
    }
}

TEST(CameraRig, ARaisedPriorityTakesOverAtTheNextFrame) {
    Rig rig;
    rig.Add("Overview", 10, {0.0F, 5.0F, 0.0F});
    engine::VirtualCamera& focus = rig.Add("Focus", 1, {4.0F, 5.0F, 0.0F});
    rig.tw.Step();
    EXPECT_NE(rig.brain->ActiveVirtualCamera(), &focus);
    // The priority is changed on a camera that is already live, with no toggle, so the brain has
    // to compare priorities anew in each frame instead of only when a camera goes live.
    focus.priority = 11;
    rig.tw.Step();
    EXPECT_EQ(rig.brain->ActiveVirtualCamera(), &focus);
}

TEST(CameraRig, ATieGoesToTheCameraMadeLiveLast) {
    Rig rig;
    engine::VirtualCamera& first = rig.Add("First", 10, {1.0F, 0.0F, 0.0F});
    engine::VirtualCamera& second = rig.Add("Second", 10, {2.0F, 0.0F, 0.0F});
    rig.tw.Step();
    EXPECT_EQ(rig.brain->ActiveVirtualCamera(), &second);
    // Off and on again makes the first camera the latest to go live, which reverses the tie
    // although neither priority changed.
    SetLive(first, false);
    SetLive(first, true);
    rig.tw.Step();
    EXPECT_EQ(rig.brain->ActiveVirtualCamera(), &first);
}

TEST(CameraRig, VirtualCamerasMadeBeforeTheBrainAreDrivenToo) {
    TestWorld tw;
    engine::SceneObject& early = tw->CreateObject("Early");
    early.transform().SetPosition({7.0F, 8.0F, 9.0F});
    // This camera goes live while no brain exists, so the brain must find it later and cannot rely
    // on being told when it went live.
    early.AddComponent<engine::VirtualCamera>();
    engine::SceneObject& main = tw->CreateObject("Main Camera");
    main.AddComponent<engine::Camera>();
    auto* brain = main.AddComponent<engine::CameraBrain>();
    tw.Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), early.GetComponent<engine::VirtualCamera>());
    ExpectNear(main.transform().position(), {7.0F, 8.0F, 9.0F});
}

TEST(CameraRig, WithoutALiveCameraTheViewStaysAndAGoneCameraIsForgotten) {
    Rig rig;
    engine::VirtualCamera& only = rig.Add("Only", 10, {3.0F, 4.0F, 5.0F});
    rig.tw.Step();
    rig.tw->Destroy(only.sceneObject());
    // After the destruction the brain must report no camera rather than a stale pointer, while the
    // real camera keeps the last pose it was given.
    rig.tw.Step(2);
    EXPECT_EQ(rig.brain->ActiveVirtualCamera(), nullptr);
    ExpectNear(rig.Position(), {3.0F, 4.0F, 5.0F});
}

TEST(CameraRig, TheFirstCameraCutsInAndLaterSwitchesBlendOverTheDuration) {
    // The duration of one second applies from the start, yet the first camera must not blend,
    // since there is no earlier virtual camera to blend from.
    Rig rig(1.0F, engine::Ease::Linear);
    rig.Add("From", 10, {0.0F, 0.0F, 0.0F}, 40.0F);
    rig.tw.Step();
    EXPECT_FALSE(rig.brain->IsBlending());
    ExpectNear(rig.Position(), {0.0F, 0.0F, 0.0F});

    engine::VirtualCamera& to = rig.Add("To", 20, {10.0F, 0.0F, 0.0F}, 60.0F);
    rig.tw.Step();
    EXPECT_EQ(rig.brain->ActiveVirtualCamera(), &to);
    EXPECT_TRUE(rig.brain->IsBlending());
    // The frame of the switch already names the new camera as active, but the view is still at the
    // old pose.
    ExpectNear(rig.Position(), {0.0F, 0.0F, 0.0F});
    // 30 frames are half a second, so the linear weight is 0.5: x is halfway from 0 to 10 and the
    // field of view halfway from 40 to 60.
    rig.tw.Step(30);
    ExpectNear(rig.Position(), {5.0F, 0.0F, 0.0F}, 0.01F);
    EXPECT_NEAR(rig.camera->fieldOfView, 50.0F, 0.01F);
    rig.tw.Step(30);
    EXPECT_FALSE(rig.brain->IsBlending());
    ExpectNear(rig.Position(), {10.0F, 0.0F, 0.0F});
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 60.0F);
}

TEST(CameraRig, TheBlendFollowsItsEasingCurve) {
    for (const engine::Ease ease : {engine::Ease::InOutSine, engine::Ease::OutQuart, engine::Ease::InCirc}) {
        SCOPED_TRACE(std::string(engine::EaseName(ease)));
        Rig rig(1.0F, ease);
        rig.Add("From", 10, {0.0F, 0.0F, 0.0F});
        rig.tw.Step();
        rig.Add("To", 20, {0.0F, 0.0F, 8.0F});
        // One frame starts the blend and 15 more advance it by 15 / 60 = 0.25 of its second, the
        // point at which the easing is evaluated below.
        rig.tw.Step(1 + 15);
        const float weight = engine::EvaluateEase(ease, 0.25F);
        EXPECT_NEAR(rig.brain->BlendWeight(), weight, 1e-3F);
        ExpectNear(rig.Position(), {0.0F, 0.0F, 8.0F * weight}, 0.01F);
    }
}

TEST(CameraRig, SwitchingBackMidBlendStartsFromWhereTheViewIs) {
    Rig rig(1.0F, engine::Ease::Linear);
    engine::VirtualCamera& home = rig.Add("Home", 10, {0.0F, 0.0F, 0.0F});
    rig.tw.Step();
    engine::VirtualCamera& away = rig.Add("Away", 20, {10.0F, 0.0F, 0.0F});
    rig.tw.Step(1 + 30);
    // Halfway through the blend the view is near x = 5, a place that belongs to neither virtual
    // camera.
    const glm::vec3 midway = rig.Position();
    // The new blend has to start from the current view. Starting from the pose of the camera just
    // left would jump to x = 10.
    SetLive(away, false);
    rig.tw.Step();
    EXPECT_EQ(rig.brain->ActiveVirtualCamera(), &home);
    SCOPED_TRACE("no jump back to the old camera");
    ExpectNear(rig.Position(), midway);
    // The return takes the full second again, although only half of the way is left to cover.
    rig.tw.Step(60);
    ExpectNear(rig.Position(), {0.0F, 0.0F, 0.0F});
}

TEST(CameraRig, AFollowTargetCarriesTheCameraAndALookAtTargetTurnsIt) {
    Rig rig;
    engine::SceneObject& plane = rig.tw->CreateObject("Plane");
    engine::SceneObject& tower = rig.tw->CreateObject("Tower");
    tower.transform().SetPosition({0.0F, 0.0F, 50.0F});
    engine::VirtualCamera& chase = rig.Add("Chase", 10, {0.0F, 0.0F, 0.0F});
    chase.follow = &plane;
    chase.followOffset = {0.0F, 10.0F, -10.0F};
    chase.lookAt = &tower;
    // One step per spot must be enough: the virtual camera has to move and turn before the brain
    // copies it, or the real camera would lag a frame behind.
    for (const glm::vec3& spot :
         {glm::vec3(0.0F), glm::vec3(5.0F, 0.0F, 3.0F), glm::vec3(-20.0F, 2.0F, 40.0F)}) {
        plane.transform().SetPosition(spot);
        rig.tw.Step();
        const glm::vec3 expected = spot + chase.followOffset;
        ExpectNear(chase.transform().position(), expected);
        ExpectNear(rig.Position(), expected);
        ExpectNear(rig.camera->transform().forward(),
                   glm::normalize(tower.transform().position() - expected));
    }
}

TEST(CameraRig, LookingStraightDownStaysWellDefined) {
    Rig rig;
    engine::SceneObject& ground = rig.tw->CreateObject("Ground");
    engine::VirtualCamera& top = rig.Add("Top", 10, {0.0F, 30.0F, 0.0F});
    // The view direction is parallel to the world's up axis here. Their cross product is zero, so
    // a look rotation built from it alone would have no defined right axis and could yield NaN.
    top.lookAt = &ground;
    rig.tw.Step();
    ExpectNear(rig.camera->transform().forward(), {0.0F, -1.0F, 0.0F});
}

TEST(CameraRig, FollowDampingCoversMostOfAJumpWithinItsTime) {
    Rig rig;
    engine::SceneObject& target = rig.tw->CreateObject("Target");
    engine::VirtualCamera& chase = rig.Add("Chase", 10, {0.0F, 0.0F, 0.0F});
    chase.follow = &target;
    chase.followOffset = glm::vec3(0.0F);
    chase.followDamping = 1.0F;
    // Settles the camera on its target first, so that what follows measures only the jump.
    rig.tw.Step();
    target.transform().SetPosition({100.0F, 0.0F, 0.0F});
    rig.tw.Step();
    EXPECT_LT(rig.Position().x, 10.0F) << "damped, not snapped";
    EXPECT_GT(rig.Position().x, 0.0F);
    // A decay that leaves 1 percent of the gap after the damping time fits these bounds: about 7.4
    // units after the first frame and about 99.07 after 61 frames.
    rig.tw.StepSeconds(1.0);
    EXPECT_NEAR(rig.Position().x, 99.0F, 0.2F);
}

TEST(CameraRig, NoiseShakesTheViewWithinItsAmplitudeAndLeavesTheRigStill) {
    Rig rig;
    engine::VirtualCamera& shaky = rig.Add("Shaky", 10, {0.0F, 0.0F, 0.0F});
    shaky.noise.positionAmplitude = glm::vec3(0.5F);
    // Without rotation noise, the position alone shows the shake.
    shaky.noise.rotationAmplitude = glm::vec3(0.0F);
    // The gain has not been set yet, so this also checks that noise is off by default.
    rig.tw.Step(10);
    {
        SCOPED_TRACE("no shake at a gain of 0");
        ExpectNear(rig.Position(), glm::vec3(0.0F));
    }

    // The limit per axis is amplitude times gain, 0.5 * 2 = 1.
    shaky.noise.amplitudeGain = 2.0F;
    float largest = 0.0F;
    for (int frame = 0; frame < 240; ++frame) {
        rig.tw.Step();
        const glm::vec3 offset = rig.Position();
        largest = std::max(largest, glm::length(offset));
        EXPECT_LE(std::abs(offset.x), 1.0F + kTolerance);
        EXPECT_LE(std::abs(offset.y), 1.0F + kTolerance);
        EXPECT_LE(std::abs(offset.z), 1.0F + kTolerance);
        // The shake belongs to the view alone. If it were written to the virtual camera's own
        // transform, the offsets could add up from frame to frame.
        ExpectNear(shaky.transform().position(), glm::vec3(0.0F));
    }
    // Guards against the bounds above passing merely because nothing moves.
    EXPECT_GT(largest, 0.2F) << "the view does shake";

    shaky.noise.amplitudeGain = 0.0F;
    rig.tw.Step();
    ExpectNear(rig.Position(), glm::vec3(0.0F));
}

TEST(CameraRig, NoiseRepeatsExactlyFromRunToRun) {
    // Each run builds a new world, so equal results mean that the noise depends on neither the
    // wall clock nor state left over from the first run.
    const auto run = [] {
        Rig rig;
        engine::VirtualCamera& shaky = rig.Add("Shaky", 10, {0.0F, 0.0F, 0.0F});
        shaky.noise.amplitudeGain = 1.0F;
        std::vector<glm::vec3> positions;
        for (int frame = 0; frame < 30; ++frame) {
            rig.tw.Step();
            positions.push_back(rig.Position());
            positions.push_back(rig.camera->transform().forward());
        }
        return positions;
    };
    // Compares the floats exactly, without a tolerance.
    EXPECT_EQ(run(), run());
}

} // namespace
