/*
 * Checks the rectangle that GetRect reports on a canvas for a box seen by a camera. HighlightRig
 * supplies the scene, and each test compares the result with a size worked out from perspective by
 * PixelsPerUnitAt, to within half a pixel. The tests also cover which camera is used and when the
 * result is an empty rectangle.
 */
#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "framework/util/ExtensionMethods.h"
#include "tests/support/TestWorld.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using testsupport::TestWorld;

// A camera at the origin looking along +z with a 60 degree view, an overlay canvas and a 2-unit box ten
// units ahead: its front face (z = 9) sets the screen extent.
struct HighlightRig {
    TestWorld tw;
    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::SceneObject* box = nullptr;

    HighlightRig() {
        engine::SceneObject& eye = tw->CreateObject("MainCamera");
        eye.SetTag("MainCamera");
        camera = eye.AddComponent<engine::Camera>();
        camera->fieldOfView = 60.0F;
        engine::SceneObject& root = tw->CreateObject("Overlay");
        root.AddComponent<engine::RectTransform>();
        canvas = root.AddComponent<engine::Canvas>();
        box = &tw->CreateObject("Counter");
        box->transform().SetPosition({0.0F, 0.0F, 10.0F});
        box->AddComponent<engine::MeshRenderer>()->size = glm::vec3{2.0F};
        tw.Step();
    }

    // At a given depth half the screen height covers depth * tan 30 units, for instance 5.2 units
    // at depth 9. The 30 is half of the rig's 60 degree view, so the helper is valid only for
    // cameras with that field of view.
    float PixelsPerUnitAt(float depth) const {
        const float halfHeight = engine::Screen::Metrics(camera->world()).size().y * 0.5F;
        return halfHeight / (depth * std::tan(glm::radians(30.0F)));
    }
};

TEST(GetRect, ACentredObjectSpansItsNearFaceAroundTheCanvasCentre) {
    HighlightRig rig;
    const engine::Rect rect = ExtensionMethods::GetRect(*rig.canvas, *rig.box);
    const float expected = 2.0F * rig.PixelsPerUnitAt(9.0F);
    EXPECT_NEAR(rect.width, expected, 0.5F);
    EXPECT_NEAR(rect.height, expected, 0.5F);
    // Positions count from the canvas centre and x and y name the rectangle's lowest corner, so a
    // centred box starts at minus half its size.
    EXPECT_NEAR(rect.x, -rect.width * 0.5F, 0.5F);
    EXPECT_NEAR(rect.y, -rect.height * 0.5F, 0.5F);
}

TEST(GetRect, AnObjectToTheRightStartsRightOfTheCentre) {
    HighlightRig rig;
    // The box now spans x = 2 to 4 and z = 9 to 11.
    rig.box->transform().SetPosition({3.0F, 0.0F, 10.0F});
    const engine::Rect rect = ExtensionMethods::GetRect(*rig.canvas, *rig.box);
    // The left edge x = 2 is closest to the centre on the far face.
    EXPECT_NEAR(rect.x, 2.0F * rig.PixelsPerUnitAt(11.0F), 0.5F);
    EXPECT_NEAR(rect.y, -rect.height * 0.5F, 0.5F);
}

TEST(GetRect, WithoutRendererOrCameraTheRectangleIsZero) {
    HighlightRig rig;
    engine::SceneObject& bare = rig.tw->CreateObject("Empty");
    EXPECT_EQ(ExtensionMethods::GetRect(*rig.canvas, bare), engine::Rect{});
    // The canvas has no camera of its own in this rig, so taking the tag away leaves GetRect with
    // none to use.
    rig.camera->sceneObject().SetTag("Untagged");
    EXPECT_EQ(ExtensionMethods::GetRect(*rig.canvas, *rig.box), engine::Rect{});
}

TEST(GetRect, TheCanvasWorldCameraWinsOverTheMainCamera) {
    HighlightRig rig;
    engine::SceneObject& side = rig.tw->CreateObject("SideCamera");
    side.transform().SetPosition({0.0F, 0.0F, -10.0F});
    auto* sideCamera = side.AddComponent<engine::Camera>();
    sideCamera->fieldOfView = 60.0F;
    rig.canvas->worldCamera = sideCamera;
    const engine::Rect rect = ExtensionMethods::GetRect(*rig.canvas, *rig.box);
    // From z = -10 the front face at z = 9 is 19 units away, while the main camera, which is still
    // tagged, would see it at 9 and give a rectangle about twice as wide.
    EXPECT_NEAR(rect.width, 2.0F * rig.PixelsPerUnitAt(19.0F), 0.5F);
}

} // namespace
