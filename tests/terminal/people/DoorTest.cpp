/*
 * Checks that the doors open for the first walker who counts and close once the last one has left.
 * Most tests call the trigger handlers directly and then step past the length of the movement, so
 * they test the counting and the motion without physics. The last test moves a collider through a
 * real trigger volume instead, to show that physics makes the same calls.
 */
#include "terminal/people/Door.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

using testsupport::TestWorld;

engine::Collider& Walker(TestWorld& tw, const std::string& tag) {
    engine::SceneObject& object = tw->CreateObject("Walker " + tag);
    object.SetTag(tag);
    return *object.AddComponent<engine::SphereCollider>();
}

// Works for both kinds of door, as each has a left and a right leaf. The leaves are children of
// the door, so the tests read their local position and angles, which do not depend on where the
// door stands.
template <class D>
D& DoorPair(TestWorld& tw) {
    engine::SceneObject& door = tw->CreateObject("Door");
    auto* component = door.AddComponent<D>();
    for (const char* side : {"Left", "Right"}) {
        engine::SceneObject& leaf = tw->CreateObject(side);
        leaf.transform().SetParent(&door.transform());
        (std::string(side) == "Left" ? component->doorLeft : component->doorRight) = leaf;
    }
    return *component;
}

float LeftX(const Door& door) {
    return door.doorLeft->transform().localPosition().x;
}
float RightX(const Door& door) {
    return door.doorRight->transform().localPosition().x;
}
// In [0, 360), however the angles read back.
float Yaw(const engine::SceneObject& leaf) {
    // A leaf turned by -90 may read back as -90 or 270: -90 + 360 = 270, and 270 + 360 = 630
    // leaves 270 as well, so both compare equal.
    return std::fmod(leaf.transform().localEulerAngles().y + 360.0F, 360.0F);
}
float LeftYaw(const InsideDoor& door) {
    return Yaw(*door.doorLeft);
}
float RightYaw(const InsideDoor& door) {
    return Yaw(*door.doorRight);
}

TEST(Door, SlidesOpenForTheFirstWalkerAndClosesOnlyAfterTheLastHasLeft) {
    TestWorld tw;
    Door& door = DoorPair<Door>(tw);
    door.openX = 1.2F;
    engine::Collider& first = Walker(tw, "Untagged");
    engine::Collider& second = Walker(tw, "Car");
    door.OnTriggerEnter(first);
    door.OnTriggerEnter(second);
    EXPECT_EQ(door.count, 2) << "every collider counts";
    // The extra 0.05 s is three more frames, so the leaves are at rest when they are measured.
    tw.StepSeconds(Door::kMoveSeconds + 0.05);
    EXPECT_NEAR(LeftX(door), -1.2F, 1e-4F);
    EXPECT_NEAR(RightX(door), 1.2F, 1e-4F);

    // The count falls from 2 to 1, which must not start the closing movement.
    door.OnTriggerExit(first);
    tw.StepSeconds(Door::kMoveSeconds + 0.05);
    EXPECT_NEAR(LeftX(door), -1.2F, 1e-4F) << "the second walker is still inside";
    door.OnTriggerExit(second);
    EXPECT_EQ(door.count, 0);
    tw.StepSeconds(Door::kMoveSeconds + 0.05);
    EXPECT_NEAR(LeftX(door), 0.0F, 1e-4F);
    EXPECT_NEAR(RightX(door), 0.0F, 1e-4F);
}

TEST(InsideDoor, SwingsOpenOnlyForValesAndCustomers) {
    TestWorld tw;
    InsideDoor& door = DoorPair<InsideDoor>(tw);
    engine::Collider& stranger = Walker(tw, "Car");
    door.OnTriggerEnter(stranger);
    tw.StepSeconds(InsideDoor::kSwingSeconds + 0.05);
    EXPECT_EQ(door.count, 0);
    EXPECT_NEAR(LeftYaw(door), 0.0F, 1e-3F);

    engine::Collider& customer = Walker(tw, "Customer");
    engine::Collider& vale = Walker(tw, "Vale");
    door.OnTriggerEnter(customer);
    door.OnTriggerEnter(vale);
    EXPECT_EQ(door.count, 2);
    tw.StepSeconds(InsideDoor::kSwingSeconds + 0.05);
    EXPECT_NEAR(LeftYaw(door), 90.0F, 1e-3F);
    EXPECT_NEAR(RightYaw(door), 270.0F, 1e-3F) << "-90 degrees";
    // The stranger was not counted on entering, so leaving must not count either. Otherwise this
    // exit and the customer's would bring the count from 2 to 0 and shut the door on the vale.
    door.OnTriggerExit(stranger);
    door.OnTriggerExit(customer);
    tw.StepSeconds(InsideDoor::kSwingSeconds + 0.05);
    EXPECT_NEAR(LeftYaw(door), 90.0F, 1e-3F) << "the vale is still inside";
    door.OnTriggerExit(vale);
    tw.StepSeconds(InsideDoor::kSwingSeconds + 0.05);
    EXPECT_NEAR(LeftYaw(door), 0.0F, 1e-3F);
    EXPECT_NEAR(RightYaw(door), 0.0F, 1e-3F);
}

// Through the physics: a walker's trigger sphere that moves into the door's volume and out again.
TEST(Door, OpensAndClosesAsAWalkerPassesThroughItsVolume) {
    TestWorld tw;
    Door& door = DoorPair<Door>(tw);
    auto* volume = door.sceneObject().AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    // Reaches one unit to each side of its centre, so the walker is well outside at z = -5 and z =
    // 5 and inside at 0.
    volume->size = {2.0F, 2.0F, 2.0F};
    engine::Collider& walker = Walker(tw, "Customer");
    walker.transform().SetPosition({0.0F, 0.0F, -5.0F});
    tw.Step(3);
    EXPECT_EQ(door.count, 0);
    // The walker is placed, not swept, so it needs this stop inside the volume; a jump straight
    // from -5 to 5 would never overlap it. The steps after each move give physics the frames to
    // notice.
    walker.transform().SetPosition({0.0F, 0.0F, 0.0F});
    tw.Step(3);
    EXPECT_EQ(door.count, 1);
    walker.transform().SetPosition({0.0F, 0.0F, 5.0F});
    tw.Step(3);
    EXPECT_EQ(door.count, 0);
}

} // namespace
