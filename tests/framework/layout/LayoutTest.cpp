/*
 * Checks the positions and rotations that two layout components compute for their children.
 * Layout3D packs children carrying a Layout3DElement by their individual sizes, while
 * LayoutGroup3D places plain children in linear, grid, Euclidean or radial patterns using one
 * common element size. Nothing is expected to move until RebuildLayout is called, so tests set the
 * fields and add the children first, then rebuild and compare local positions. Slots follow the
 * order in which children were added.
 */
#include "engine/core/World.h"
#include "framework/layout/Layout3D.h"
#include "framework/layout/LayoutGroup3D.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TestWorld;
using VelmoraGame::LayoutSystem::Layout3D;
using VelmoraGame::LayoutSystem::Layout3DElement;

// Parents the new object under the given one and returns it. The order of calls matters, because
// it decides which slot a child receives.
engine::SceneObject& Child(TestWorld& tw, engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& child = tw->CreateObject(name);
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

// Only the width varies, which is enough for layouts along X. The other two sizes stay at 1, and
// that 1 is what counts when a test lays out along Z.
Layout3DElement& Element(TestWorld& tw, engine::SceneObject& parent, float width) {
    engine::SceneObject& child = Child(tw, parent, "Element");
    auto* element = child.AddComponent<Layout3DElement>();
    element->dimensions = {width, 1.0F, 1.0F};
    return *element;
}

TEST(Layout3D, PacksEdgesSpacingApart) {
    for (const bool reverse : {false, true}) {
        TestWorld tw;
        engine::SceneObject& row = tw->CreateObject("Row");
        auto* layout = row.AddComponent<Layout3D>();
        layout->spacing = 0.5F;
        layout->reverse = reverse;
        Layout3DElement& a = Element(tw, row, 1.0F);
        Layout3DElement& b = Element(tw, row, 2.0F);
        Layout3DElement& c = Element(tw, row, 1.0F);
        layout->RebuildLayout();
        const float sign = reverse ? -1.0F : 1.0F;
        // Positions are centres, and the first one sits at the origin. With widths 1, 2, 1 and a
        // gap of 0.5, the second centre is 0.5 + 0.5 + 1 = 2, and the third is 2 + 1 + 0.5 + 0.5 =
        // 4. Reversing mirrors these values to -2 and -4.
        EXPECT_FLOAT_EQ(a.localPosition().x, 0.0F);
        EXPECT_FLOAT_EQ(b.localPosition().x, 2.0F * sign);
        EXPECT_FLOAT_EQ(c.localPosition().x, 4.0F * sign);
    }
}

TEST(Layout3D, OffsetsRotationsAndSkippedChildren) {
    TestWorld tw;
    engine::SceneObject& row = tw->CreateObject("Row");
    auto* layout = row.AddComponent<Layout3D>();
    layout->axis = VelmoraGame::LayoutSystem::LayoutAxis3D::Z;
    layout->startPositionOffset = {0.0F, 1.0F, 0.0F};
    layout->defaultRotation = {0.0F, 90.0F, 0.0F};
    Layout3DElement& first = Element(tw, row, 1.0F);
    engine::SceneObject& plain = Child(tw, row, "NoElement");
    // The odd starting positions here and on the hidden element make any unwanted move visible.
    plain.transform().SetLocalPosition({9.0F, 9.0F, 9.0F});
    Layout3DElement& hidden = Element(tw, row, 1.0F);
    hidden.transform().SetLocalPosition({7.0F, 7.0F, 7.0F});
    hidden.sceneObject().SetActive(false);
    Layout3DElement& second = Element(tw, row, 1.0F);
    second.centerOffset = {0.5F, 0.0F, 0.25F};
    second.rotationOffset = {0.0F, 90.0F, 0.0F};
    layout->RebuildLayout();

    // The list counts the inactive element but not the child without a Layout3DElement, so being
    // listed does not mean taking up a slot.
    EXPECT_EQ(layout->layoutElements.size(), 3U);
    EXPECT_EQ(first.localPosition(), glm::vec3(0.0F, 1.0F, 0.0F));
    EXPECT_EQ(plain.transform().localPosition(), glm::vec3(9.0F)) << "no element, not laid out";
    EXPECT_EQ(hidden.localPosition(), glm::vec3(7.0F)) << "inactive: keeps its place and takes no slot";
    // The hidden element takes no room, so this one gets the slot at z = 1, giving (0, 1, 1) with
    // the start offset. Its centre offset is subtracted: (0, 1, 1) minus (0.5, 0, 0.25) is (-0.5,
    // 1, 0.75).
    EXPECT_EQ(second.localPosition(), glm::vec3(-0.5F, 1.0F, 0.75F));
    // The rotation offset is added to the default rotation, 90 + 90 degrees, while the first
    // element has just the default 90.
    EXPECT_NEAR(second.transform().localEulerAngles().y, 180.0F, 1e-3F);
    EXPECT_NEAR(first.transform().localEulerAngles().y, 90.0F, 1e-3F);
}

TEST(Layout3D, LockedChangesNothing) {
    TestWorld tw;
    engine::SceneObject& row = tw->CreateObject("Row");
    auto* layout = row.AddComponent<Layout3D>();
    Element(tw, row, 1.0F);
    Layout3DElement& second = Element(tw, row, 1.0F);
    // Deliberately off its slot, so a rebuild that ignored the lock would move it.
    second.SetLocalPosition({3.0F, 3.0F, 3.0F});
    layout->locked = true;
    layout->RebuildLayout();
    EXPECT_EQ(second.localPosition(), glm::vec3(3.0F));
    // An empty list shows that a locked layout does not even collect its elements.
    EXPECT_TRUE(layout->layoutElements.empty());
}

// Adds children after those already present, so a second call extends a group instead of starting
// over. The returned pointers belong to the world.
std::vector<engine::Transform*> Children(TestWorld& tw, engine::SceneObject& parent, int count) {
    std::vector<engine::Transform*> children;
    for (int i = 0; i < count; ++i) {
        children.push_back(&Child(tw, parent, "Item").transform());
    }
    return children;
}

TEST(LayoutGroup3D, LinearCentredRow) {
    TestWorld tw;
    engine::SceneObject& group = tw->CreateObject("Group");
    auto* layout = group.AddComponent<LayoutGroup3D>();
    layout->alignToCenter = true;
    const auto items = Children(tw, group, 3);
    layout->RebuildLayout();
    // Neighbouring centres are 1 apart, so three items span 2. Centring shifts the row by half of
    // that, which moves 0, 1, 2 to -1, 0, 1.
    EXPECT_FLOAT_EQ(items[0]->localPosition().x, -1.0F);
    EXPECT_FLOAT_EQ(items[1]->localPosition().x, 0.0F);
    EXPECT_FLOAT_EQ(items[2]->localPosition().x, 1.0F);
}

TEST(LayoutGroup3D, GridFillsRowByRow) {
    TestWorld tw;
    engine::SceneObject& group = tw->CreateObject("Group");
    auto* layout = group.AddComponent<LayoutGroup3D>();
    layout->Style = LayoutStyle::Grid;
    // Four items per line. One step is the element size plus spacing, so 3 + 1 = 4 along Z and 2 +
    // 1 = 3 along Y.
    layout->GridConstraintCount = 4;
    layout->ElementDimensions = {1.0F, 2.0F, 3.0F};
    layout->Spacing = 1.0F;
    const auto items = Children(tw, group, 10);
    layout->RebuildLayout();
    EXPECT_EQ(items[0]->localPosition(), glm::vec3(0.0F, 0.0F, 0.0F));
    EXPECT_EQ(items[3]->localPosition(), glm::vec3(0.0F, 0.0F, 12.0F));
    EXPECT_EQ(items[4]->localPosition(), glm::vec3(0.0F, 3.0F, 0.0F));
    EXPECT_EQ(items[9]->localPosition(), glm::vec3(0.0F, 6.0F, 4.0F)) << "third row holds two";
    // Lines now run along Y and stack along Z, so the same index 9 lands at y = 1 * 3 = 3 and z =
    // 2 * 4 = 8.
    layout->GridLayoutAxis = LayoutAxis2D::Y;
    layout->RebuildLayout();
    EXPECT_EQ(items[9]->localPosition(), glm::vec3(0.0F, 3.0F, 8.0F));
}

TEST(LayoutGroup3D, EuclideanLayersRowsAndColumns) {
    TestWorld tw;
    engine::SceneObject& group = tw->CreateObject("Group");
    auto* layout = group.AddComponent<LayoutGroup3D>();
    layout->Style = LayoutStyle::Euclidean;
    // Two items per row along X and two rows per layer along Z make four items per layer.
    layout->GridConstraintCount = 2;
    layout->SecondaryConstraintCount = 2;
    layout->LayoutAxis = LayoutAxis3D::X;
    layout->SecondaryLayoutAxis = LayoutAxis3D::Z;
    layout->SecondaryPositionOffset = {0.0F, 0.0F, 0.5F};
    const auto items = Children(tw, group, 5);
    layout->RebuildLayout();
    EXPECT_EQ(items[1]->localPosition(), glm::vec3(1.0F, 0.0F, 0.0F));
    // Index 2 opens the second row: one unit along Z plus the secondary offset of 0.5 gives 1.5.
    // The offset counts per row, which is why index 4, back in the first row of the next layer,
    // has z = 0 again.
    EXPECT_EQ(items[2]->localPosition(), glm::vec3(0.0F, 0.0F, 1.5F));
    EXPECT_EQ(items[4]->localPosition(), glm::vec3(0.0F, 1.0F, 0.0F))
        << "the fifth starts the next layer along Y";
}

TEST(LayoutGroup3D, RadialArc) {
    TestWorld tw;
    engine::SceneObject& group = tw->CreateObject("Group");
    auto* layout = group.AddComponent<LayoutGroup3D>();
    layout->Style = LayoutStyle::Radial;
    layout->Radius = 2.0F;
    layout->StartAngleOffset = 90.0F;
    layout->MaxArcAngle = 180.0F;
    // The arc is divided by the gaps between elements. A single element has no gap, so this case
    // guards the division; the expected place is radius 2 at 90 degrees, (0, 2).
    auto single = Children(tw, group, 1);
    layout->RebuildLayout();
    EXPECT_NEAR(single[0]->localPosition().x, 0.0F, 1e-5F);
    EXPECT_NEAR(single[0]->localPosition().y, 2.0F, 1e-5F) << "one element sits at the start angle";

    // With three elements the 180 degree arc has two gaps of 90, so they stand at 90, 180 and 270
    // degrees: (0, 2), (-2, 0) and (0, -2). The first one does not move when others join.
    const auto more = Children(tw, group, 2);
    layout->AlignToRadius = true;
    layout->RebuildLayout();
    EXPECT_NEAR(single[0]->localPosition().y, 2.0F, 1e-5F);
    EXPECT_NEAR(more[0]->localPosition().x, -2.0F, 1e-5F);
    EXPECT_NEAR(more[1]->localPosition().y, -2.0F, 1e-5F);
    // This element sits on the negative X side of the centre, so pointing outward means an up
    // vector of (-1, 0).
    const glm::vec3 up = more[0]->up();
    EXPECT_NEAR(up.x, -1.0F, 1e-5F) << "aligned: up points outward";
}

} // namespace
