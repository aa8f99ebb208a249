/*
 * Checks how a world of canvases and graphics is flattened into one ordered list of draw items,
 * and what an item carries: clip, hole, tint, group alpha, and screen or world space. The tests
 * build objects with MakeCanvas and AddImage, run the fixture's Build, then read the result in
 * draw order through Names or by object name through Item. Changes to components show only after
 * another Build, which refills the same list. The sprite test needs no world: it checks how sprite
 * names resolve to shapes and glyphs.
 */
#include "engine/render/UiDrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiBuilders.h"
#include "tests/support/TestWorld.h"

#include <glm/mat4x4.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using uitest::AddTo;
using uitest::At;
using uitest::MakeCanvas;
using uitest::MakeElement;

// Returns the component, not its object. Tests go through sceneObject() to add a mask, group or
// button to the same object, or to nest more images under it.
engine::Image& AddImage(engine::SceneObject& parent, const std::string& name, const uitest::Layout& layout,
                        const std::string& sprite = "") {
    engine::RectTransform& element = MakeElement(parent, name, layout);
    auto& image = AddTo<engine::Image>(element);
    image.sprite = sprite;
    return image;
}

// The names come out in draw order, so one comparison checks the order and also which graphics
// were left out.
std::vector<std::string> Names(const engine::UiDrawList& list) {
    std::vector<std::string> names;
    for (const engine::UiDrawItem& item : list.items()) {
        names.push_back(item.graphic->sceneObject().name());
    }
    return names;
}

class UiDrawListBuild : public ::testing::Test {
protected:
    // Without a camera, world-space canvases are left out. The view sits at z = -10 and faces +z,
    // so canvases at z = 2 and z = 30 are 12 and 40 units ahead of it.
    engine::UiDrawList& Build(const glm::mat4* camera = nullptr) {
        list_.Build(world_.world(), camera, glm::vec3(0.0F, 0.0F, -10.0F), glm::vec3(0.0F, 0.0F, 1.0F));
        return list_;
    }
    // Finds the first item whose object has this name, so names should be unique within a test.
    // The reference points into list_ and must not be kept across another Build.
    const engine::UiDrawItem& Item(const std::string& name) {
        for (const engine::UiDrawItem& item : list_.items()) {
            if (item.graphic->sceneObject().name() == name) {
                return item;
            }
        }
        // A fatal ASSERT can only be used in a function returning void, so the failure is recorded
        // and the function still has to return an item.
        ADD_FAILURE() << name << " is not drawn";
        return list_.items().front();
    }

    testsupport::TestWorld world_;
    // Declared after world_ and so destroyed before it, while the graphics its items point to
    // still exist.
    engine::UiDrawList list_;
};

// Top is created first but has the higher order, so creation order cannot pass for sorting order.
// Within Bottom, both panels share order 1 and follow the hierarchy.
TEST_F(UiDrawListBuild, CanvasesDrawBySortingOrderThenHierarchy) {
    engine::Canvas& top = MakeCanvas(world_.world(), "Top", 5);
    engine::Canvas& bottom = MakeCanvas(world_.world(), "Bottom", 1);
    AddImage(top.sceneObject(), "TopPanel", At(0, 0, 10, 10));
    AddImage(bottom.sceneObject(), "BottomPanel", At(0, 0, 10, 10));
    engine::Image& bottomLabelBack = AddImage(bottom.sceneObject(), "BottomLater", At(0, 0, 10, 10));
    // A nested canvas sorts by its own order.
    engine::SceneObject& nested = world_->CreateObject("Nested");
    nested.transform().SetParent(&bottomLabelBack.transform(), false);
    // Order 9 draws it last, after Top's 5, although its parent belongs to the canvas of order 1.
    nested.AddComponent<engine::Canvas>()->sortingOrder = 9;
    AddImage(nested, "NestedPanel", At(0, 0, 5, 5));
    EXPECT_EQ(Names(Build()),
              (std::vector<std::string>{"BottomPanel", "BottomLater", "TopPanel", "NestedPanel"}));
}

TEST_F(UiDrawListBuild, MaskClipsItsChildrenAndMayHideItsOwnGraphic) {
    engine::Canvas& canvas = MakeCanvas(world_.world(), "Canvas");
    engine::Image& window = AddImage(canvas.sceneObject(), "Window", At(100, 100, 50, 40));
    auto* mask = window.sceneObject().AddComponent<engine::Mask>();
    // Reaches past the window on every side, so the clip expected below can only be the window's
    // rectangle, not the content's own: 100 + 50 = 150 and 100 + 40 = 140.
    AddImage(window.sceneObject(), "Content", At(-20, -20, 200, 200));
    Build();
    const engine::UiDrawItem& content = Item("Content");
    ASSERT_TRUE(content.hasClip);
    EXPECT_TRUE(uitest::Near(content.clip.min, {100, 100}));
    EXPECT_TRUE(uitest::Near(content.clip.max, {150, 140}));
    // The mask's own graphic is not clipped by it; only what lies under it is.
    EXPECT_FALSE(Item("Window").hasClip);
    // Hiding the mask's graphic drops that one item. The children under it are still drawn.
    mask->showMaskGraphic = false;
    EXPECT_EQ(Names(Build()), std::vector<std::string>{"Content"});
}

// The cutout image is not drawn itself. Its rectangle travels as a hole on the parent's item, and
// a sibling of the parent gets none.
TEST_F(UiDrawListBuild, CutoutMakesAHoleInItsParentOnly) {
    engine::Canvas& canvas = MakeCanvas(world_.world(), "Canvas");
    engine::Image& overlay = AddImage(canvas.sceneObject(), "Overlay", At(0, 0, 400, 800));
    engine::Image& hole = AddImage(overlay.sceneObject(), "Hole", At(100, 200, 60, 40), "circle");
    hole.sceneObject().AddComponent<engine::CutoutMask>();
    AddImage(canvas.sceneObject(), "Beside", At(0, 0, 10, 10));
    Build();
    EXPECT_EQ(Names(list_), (std::vector<std::string>{"Overlay", "Beside"}));
    const engine::UiDrawItem& item = Item("Overlay");
    ASSERT_TRUE(item.hasHole);
    EXPECT_TRUE(uitest::Near(item.hole.min, {100, 200}));
    EXPECT_TRUE(uitest::Near(item.hole.max, {160, 240}));
    // A circle sprite rounds the hole by half its shorter side: min(60, 40) / 2 = 20.
    EXPECT_FLOAT_EQ(item.hole.cornerRadius, 20.0F);
    EXPECT_FALSE(Item("Beside").hasHole);
}

TEST_F(UiDrawListBuild, CanvasGroupsFadeAndHide) {
    engine::Canvas& canvas = MakeCanvas(world_.world(), "Canvas");
    engine::Image& panel = AddImage(canvas.sceneObject(), "Panel", At(0, 0, 10, 10));
    panel.color.a = 0.8F;
    auto* group = panel.sceneObject().AddComponent<engine::CanvasGroup>();
    group->alpha = 0.5F;
    Build();
    // The item's colour already includes the group: 0.8 * 0.5 = 0.4. The group's factor is also
    // reported alone, as 0.5.
    EXPECT_FLOAT_EQ(Item("Panel").color.a, 0.4F);
    EXPECT_FLOAT_EQ(Item("Panel").groupAlpha, 0.5F);
    // Three separate causes each empty the list: a fully faded group, a disabled image and a
    // disabled canvas. Each one is undone before the next is tried, so that no check passes
    // because of an earlier one.
    group->alpha = 0.0F;
    EXPECT_TRUE(Build().items().empty());
    group->alpha = 1.0F;
    panel.SetEnabled(false);
    EXPECT_TRUE(Build().items().empty());
    panel.SetEnabled(true);
    canvas.SetEnabled(false);
    EXPECT_TRUE(Build().items().empty());
}

// A widget's colour transition shows on the graphic it targets: its normal, pressed and disabled tints
// multiply the graphic's own colour; other graphics keep theirs.
TEST_F(UiDrawListBuild, AWidgetsStateTintsTheGraphicItTargets) {
    engine::Canvas& canvas = MakeCanvas(world_.world(), "Canvas");
    engine::Image& face = AddImage(canvas.sceneObject(), "Face", At(0, 0, 10, 10));
    engine::Image& label = AddImage(face.sceneObject(), "Label", At(0, 0, 5, 5));
    auto* button = face.sceneObject().AddComponent<engine::Button>();
    button->colors.normalColor = {0.2F, 0.7F, 0.4F, 1.0F};
    button->colors.disabledColor = {0.7F, 0.7F, 0.7F, 1.0F};
    // Blue at 0.5 makes the multiplication visible: the normal tint gives 0.4 * 0.5 = 0.2, the
    // disabled one 0.7 * 0.5 = 0.35.
    face.color = {1.0F, 1.0F, 0.5F, 1.0F};
    Build();
    EXPECT_EQ(Item("Face").color, (engine::Color{0.2F, 0.7F, 0.2F, 1.0F}));
    // Label is a child of the button's object but not the graphic it targets, so the tint does not
    // pass down the hierarchy.
    EXPECT_EQ(Item("Label").color, label.color);
    button->interactable = false;
    Build();
    EXPECT_EQ(Item("Face").color, (engine::Color{0.7F, 0.7F, 0.35F, 1.0F}));
    // With no transition the button, though still not interactable, leaves the graphic's own
    // colour untouched.
    button->transition = engine::SelectableTransition::None;
    Build();
    EXPECT_EQ(Item("Face").color, face.color);
}

// Near is created before Far and both have order 0, so only the distance can put FarBar first.
TEST_F(UiDrawListBuild, WorldSpaceCanvasesNeedACameraAndDrawFirstFarthestFirst) {
    engine::Canvas& near = MakeCanvas(world_.world(), "Near", 0, engine::CanvasRenderMode::WorldSpace);
    engine::Canvas& far = MakeCanvas(world_.world(), "Far", 0, engine::CanvasRenderMode::WorldSpace);
    near.transform().SetPosition({0, 0, 2});
    far.transform().SetPosition({0, 0, 30});
    AddImage(near.sceneObject(), "NearBar", At(0, 0, 1, 1));
    AddImage(far.sceneObject(), "FarBar", At(0, 0, 1, 1));
    engine::Canvas& screen = MakeCanvas(world_.world(), "Screen");
    AddImage(screen.sceneObject(), "Hud", At(0, 0, 1, 1));
    EXPECT_EQ(Names(Build()), std::vector<std::string>{"Hud"});
    EXPECT_EQ(list_.firstScreenItem(), 0U);
    const glm::mat4 camera(1.0F);
    EXPECT_EQ(Names(Build(&camera)), (std::vector<std::string>{"FarBar", "NearBar", "Hud"}));
    // The index splits the list: items 0 and 1 are in world space, and screen items start at 2.
    // Without a camera it was 0, as there was nothing before the screen items.
    EXPECT_EQ(list_.firstScreenItem(), 2U);
    EXPECT_FALSE(Item("FarBar").screenSpace);
}

// Names match exactly, including case and separators: "money" is an icon but "Money" is not, and
// "upgrade-coin" is but "upgrade_coin" is not. A name that matches nothing falls back to Solid
// instead of failing.
TEST_F(UiDrawListBuild, SpritesNameShapesAndIcons) {
    // The radius is expected to be 0 unless the shape is Rounded, and the glyph 0 unless it is
    // Glyph.
    struct SpriteCase {
        const char* name;
        engine::UiShape shape;
        float radius;
        char32_t glyph;
    };
    // A suffix is parsed: "rounded-12.5" gives radius 12.5 and "icon-f005" reads hexadecimal
    // 0xF005. A suffix that does not parse, as in "rounded-x" or "icon-zz", makes the whole name
    // Solid.
    const SpriteCase cases[] = {
        {"", engine::UiShape::Solid, 0.0F, 0},
        {"rounded", engine::UiShape::Rounded, engine::SpriteShape::kDefaultCornerRadius, 0},
        {"rounded-12.5", engine::UiShape::Rounded, 12.5F, 0},
        {"rounded-x", engine::UiShape::Solid, 0.0F, 0},
        {"circle", engine::UiShape::Circle, 0.0F, 0},
        {"money", engine::UiShape::Glyph, 0.0F, 0xF0D6},
        {"icon-f005", engine::UiShape::Glyph, 0.0F, 0xF005},
        {"gem", engine::UiShape::Glyph, 0.0F, 0xF219},
        {"upgrade-coin", engine::UiShape::Glyph, 0.0F, 0xF0AA},
        {"jet", engine::UiShape::Glyph, 0.0F, 0xF0FB},
        {"catering", engine::UiShape::Glyph, 0.0F, 0xF0F5},
        {"task_getmoney", engine::UiShape::Glyph, 0.0F, 0xF19C},
        {"upgrade_coin", engine::UiShape::Solid, 0.0F, 0},
        {"Money", engine::UiShape::Solid, 0.0F, 0},
        {"icon-zz", engine::UiShape::Solid, 0.0F, 0},
        {"button_green", engine::UiShape::Solid, 0.0F, 0},
    };
    for (const SpriteCase& test : cases) {
        // Adds the sprite name to any failure message, since all cases share the same checks.
        SCOPED_TRACE(test.name);
        const engine::SpriteShape shape = engine::ResolveSprite(test.name);
        EXPECT_EQ(shape.shape, test.shape);
        EXPECT_FLOAT_EQ(shape.cornerRadius, test.radius);
        EXPECT_EQ(shape.glyph, test.glyph);
    }
    EXPECT_EQ(engine::DefaultSpriteGlyph(0), engine::NamedIcon("money"));
    // An index with no default sprite gives 0, meaning no glyph.
    EXPECT_EQ(engine::DefaultSpriteGlyph(7), 0U);
}

} // namespace
