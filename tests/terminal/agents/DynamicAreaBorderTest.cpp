/*
 * Tests how the camera area's box collider changes with the pinch zoom. The first test steps a
 * world with a rig and an area and reads the box after each zoom change; the second calls the
 * blend function directly, without any frame.
 */
#include "terminal/agents/DynamicAreaBorder.h"
#include "engine/camera/PinchZoomController.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TestWorld;

TEST(DynamicAreaBorder, FollowsTheZoomBetweenTheZoomedInAndZoomedOutBoxes) {
    TestWorld tw;
    engine::SceneObject& rig = tw->CreateObject("CameraRig");
    auto* pinch = rig.AddComponent<engine::PinchZoomController>();
    pinch->zoomMin = 20.0F;
    pinch->zoomMax = 60.0F;
    pinch->zoom = 40.0F;
    engine::SceneObject& area = tw->CreateObject("CameraArea");
    auto* box = area.AddComponent<engine::BoxCollider>();
    box->size = {9, 7, 9};
    box->center = {4, 3, 4};
    auto* border = area.AddComponent<DynamicAreaBorder>();
    border->areaCollider = box;
    border->pinchCamera = pinch;
    tw.Step();
    // The border was given no bounds here; the first frame takes them from the pinch camera.
    EXPECT_EQ(border->zoomFOVMin, 20.0F);
    EXPECT_EQ(border->zoomFovMax, 60.0F);

    struct Case {
        float zoom;
        float sizeX;
        float sizeZ;
        float centerZ;
    };
    // The values blend linearly. At zoom 30 the zoomed-in share is (60 - 30) / 40 = 0.75, so size
    // x is 0.75 * 2.1 = 1.575 and centre z is 0.75 * 1 - 0.25 * 2.25 = 0.1875.
    const Case cases[] = {
        {20.0F, 2.1F, 4.0F, 1.0F},      // fully zoomed in
        {60.0F, 0.0F, 2.0F, -2.25F},    // fully zoomed out
        {40.0F, 1.05F, 3.0F, -0.625F},  // half way
        {30.0F, 1.575F, 3.5F, 0.1875F}, // a quarter of the way out
    };
    for (const Case& c : cases) {
        pinch->zoom = c.zoom;
        tw.Step();
        EXPECT_NEAR(box->size.x, c.sizeX, 1e-4F) << c.zoom;
        EXPECT_NEAR(box->size.z, c.sizeZ, 1e-4F) << c.zoom;
        EXPECT_NEAR(box->center.z, c.centerZ, 1e-4F) << c.zoom;
        EXPECT_EQ(box->size.y, 7.0F) << "height untouched";
        EXPECT_EQ(box->center.x, 4.0F) << "x and y of the centre untouched";
        EXPECT_EQ(box->center.y, 3.0F);
    }
}

TEST(DynamicAreaBorder, ZoomOutsideTheBoundsUsesTheNearestBoxAndNoRangeMeansZoomedIn) {
    TestWorld tw;
    auto& border = *tw->CreateObject("CameraArea").AddComponent<DynamicAreaBorder>();
    border.zoomFOVMin = 20.0F;
    border.zoomFovMax = 60.0F;
    // Unclamped, zoom 10 would give 50 / 40 = 1.25 and zoom 80 would give -0.5.
    EXPECT_EQ(border.ZoomInAmount(10.0F), 1.0F);
    EXPECT_EQ(border.ZoomInAmount(80.0F), 0.0F);
    // Equal bounds leave a range of zero, which cannot be divided by.
    border.zoomFovMax = 20.0F;
    EXPECT_EQ(border.ZoomInAmount(20.0F), 1.0F);
}

} // namespace
