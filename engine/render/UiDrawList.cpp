/*
 * Flattens the UI of the loaded scenes into one sorted list of draw items. Build starts Visit at
 * each root object; Visit walks down the tree with a State holding the canvas, alpha and clip
 * gathered so far, and AddItem turns a visible graphic into an item. State is passed by value, so
 * what an object changes reaches its descendants but not its siblings. Sorting then puts
 * world-space items before screen-space ones, and firstScreen_ marks the border between them.
 */
#include "engine/render/UiDrawList.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <limits>

namespace engine {
namespace {

// The upright box around the corners in the canvas plane. A turned rectangle gets a larger box: a
// square of side 100 at 45 degrees gives about 141 each way. For screen-space canvases the matrix
// stays the identity.
PlaneRect ToPlane(RectTransform& rect, const glm::mat4& worldToPlane) {
    PlaneRect out;
    out.min = glm::vec2(std::numeric_limits<float>::max());
    out.max = glm::vec2(std::numeric_limits<float>::lowest());
    for (const glm::vec3& corner : rect.WorldCorners()) {
        const glm::vec2 point(worldToPlane * glm::vec4(corner, 1.0F));
        out.min = glm::min(out.min, point);
        out.max = glm::max(out.max, point);
    }
    return out;
}

PlaneRect Intersect(const PlaneRect& a, const PlaneRect& b) {
    PlaneRect out;
    out.min = glm::max(a.min, b.min);
    // Keeps max from falling below min when the two do not overlap: 0 to 10 against 20 to 30 gives
    // 20 to 20, a width of zero instead of a negative one.
    out.max = glm::max(out.min, glm::min(a.max, b.max));
    return out;
}

// The hole a cut-out child makes in its parent's graphic, shaped by the cut-out's own sprite.
bool FindHole(const SceneObject& overlay, const glm::mat4& worldToPlane, PlaneRect& hole) {
    // Only direct children are looked at and the first usable one wins, so a graphic has at most
    // one hole.
    for (Transform* child : overlay.transform().children()) {
        SceneObject& cut = child->Owner();
        const auto* cutout = cut.GetComponent<CutoutMask>();
        auto* rect = cut.GetComponent<RectTransform>();
        if (!cut.activeSelf() || cut.IsDestroyRequested() || !cutout || !cutout->enabled() || !rect) {
            continue;
        }
        // Visit adds the parent's item before it reaches the children, so this rectangle has not
        // been placed yet in this walk.
        rect->Place();
        hole = ToPlane(*rect, worldToPlane);
        const auto* image = cut.GetComponent<Image>();
        const SpriteShape shape = image ? ResolveSprite(image->sprite) : SpriteShape{};
        const glm::vec2 size = hole.max - hole.min;
        if (shape.shape == UiShape::Circle) {
            hole.cornerRadius = 0.5F * std::min(size.x, size.y);
        } else if (shape.shape == UiShape::Rounded) {
            // The sprite's radius is in the rectangle's own units and is scaled to the plane: 24
            // on a rectangle 100 wide that covers 200 becomes 48, capped at half the shorter side.
            // The floor avoids a division by zero.
            const float localWidth = std::max(rect->rect().width, 1e-6F);
            hole.cornerRadius =
                std::min(shape.cornerRadius * size.x / localWidth, 0.5F * std::min(size.x, size.y));
        }
        return true;
    }
    return false;
}

bool DrawsBefore(const UiDrawItem& a, const UiDrawItem& b) {
    if (a.screenSpace != b.screenSpace) {
        return !a.screenSpace;
    }
    // World-space canvases go from far to near; items of one root canvas, or of canvases equally
    // deep, fall through to the sorting order.
    if (!a.screenSpace && a.rootCanvas != b.rootCanvas && a.depth != b.depth) {
        return a.depth > b.depth;
    }
    if (a.sortingOrder != b.sortingOrder) {
        return a.sortingOrder < b.sortingOrder;
    }
    // Each visited object has its own number, so no two items tie and std::sort need not be
    // stable.
    return a.hierarchyOrder < b.hierarchyOrder;
}

// A widget's state tint (pressed, disabled) on the graphic it targets, as its colour transition says.
Color Tinted(const SceneObject& object, const Graphic& graphic) {
    Color color = graphic.color;
    const auto* selectable = object.GetComponent<Selectable>();
    if (selectable && selectable->targetGraphic.Get() == &graphic) {
        const Color tint = selectable->CurrentTint();
        color = {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    }
    return color;
}

} // namespace

// What an object inherits from its ancestors. A null canvas means that none has been met yet.
struct UiDrawList::State {
    const Canvas* canvas = nullptr;
    ObjectId rootCanvas;
    bool screenSpace = true;
    int sortingOrder = 0;
    float depth = 0.0F;
    float alpha = 1.0F;
    glm::mat4 worldToPlane{1.0F};
    bool hasClip = false;
    PlaneRect clip;
};

void UiDrawList::Build(World& world, const glm::mat4* viewProjection, const glm::vec3& eye,
                       const glm::vec3& forward) {
    items_.clear();
    order_ = 0;
    // Here the matrix only tells whether there is a camera; without one, world-space canvases are
    // left out.
    includeWorldSpace_ = viewProjection != nullptr;
    eye_ = eye;
    forward_ = forward;
    world.scenes().ForEachLoadedScene([&](const Scene& scene) {
        for (const auto& object : scene.objects()) {
            // Children are reached through Visit alone; starting at them too would add them twice,
            // without their inherited state.
            if (object && !object->transform().parent()) {
                Visit(*object, State{});
            }
        }
    });
    std::sort(items_.begin(), items_.end(), DrawsBefore);
    // Equals the number of items when none is in screen space.
    firstScreen_ = static_cast<std::size_t>(
        std::find_if(items_.begin(), items_.end(), [](const UiDrawItem& item) { return item.screenSpace; }) -
        items_.begin());
}

void UiDrawList::Visit(SceneObject& object, State state) {
    // Returning drops the whole subtree, which is why activeSelf is enough: inactive ancestors
    // have already ended the walk.
    if (!object.activeSelf() || object.IsDestroyRequested()) {
        return;
    }
    // Parents are numbered before their children, so within one sorting order children draw on
    // top.
    const int hierarchyOrder = ++order_;
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        if (!canvas->enabled()) {
            return;
        }
        // Only the outermost canvas sets the space, plane and depth. A nested one replaces just
        // the sorting order for its subtree.
        if (!state.canvas) {
            state.screenSpace = canvas->renderMode == CanvasRenderMode::ScreenSpaceOverlay;
            if (!state.screenSpace && !includeWorldSpace_) {
                return;
            }
            state.rootCanvas = canvas->Id();
            if (!state.screenSpace) {
                const glm::mat4 canvasToWorld = object.transform().LocalToWorldMatrix();
                state.worldToPlane = glm::inverse(canvasToWorld);
                // Column 3 holds the canvas's origin. With the eye at z = 0 looking along +z, a
                // canvas at z = 5 has depth 5.
                state.depth = glm::dot(glm::vec3(canvasToWorld[3]) - eye_, forward_);
            }
        }
        state.canvas = canvas;
        state.sortingOrder = canvas->sortingOrder;
    }
    if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->enabled()) {
        // A group of 0.5 inside another of 0.5 gives 0.25, or 0.5 when it ignores its parents.
        // Groups above the canvas count too.
        state.alpha = group->ignoreParentGroups ? group->alpha : state.alpha * group->alpha;
    }
    if (!state.canvas) {
        for (Transform* child : object.transform().children()) {
            Visit(child->Owner(), state);
        }
        return;
    }
    auto* rect = object.GetComponent<RectTransform>();
    if (rect) {
        // Must come before AddItem and ToPlane read the rectangle, and before the children are
        // visited.
        rect->Place();
    }
    const Graphic* graphic = object.GetComponent<Graphic>();
    const auto* mask = object.GetComponent<Mask>();
    const bool masking = rect && mask && mask->enabled();
    const auto* cutout = object.GetComponent<CutoutMask>();
    const bool isCutout = cutout && cutout->enabled();
    // A cut-out draws nothing itself; FindHole turns it into a hole in its parent's graphic.
    // AddItem relies on the check for rect made here.
    if (rect && graphic && graphic->enabled() && !isCutout && !(masking && !mask->showMaskGraphic)) {
        AddItem(object, *graphic, state, hierarchyOrder);
    }
    // Comes after AddItem, so a mask clips its descendants while its own graphic is clipped only
    // by the masks above it.
    if (masking) {
        const PlaneRect own = ToPlane(*rect, state.worldToPlane);
        state.clip = state.hasClip ? Intersect(state.clip, own) : own;
        state.hasClip = true;
    }
    for (Transform* child : object.transform().children()) {
        Visit(child->Owner(), state);
    }
}

void UiDrawList::AddItem(SceneObject& object, const Graphic& graphic, const State& state,
                         int hierarchyOrder) {
    UiDrawItem item;
    item.color = Tinted(object, graphic);
    item.color.a *= state.alpha;
    item.groupAlpha = state.alpha;
    if (item.color.a <= 0.0F || (state.hasClip && state.clip.empty())) {
        return;
    }
    auto& rect = *object.GetComponent<RectTransform>();
    // Points at the live component, so the item must not be used after the graphic is gone.
    item.graphic = &graphic;
    item.localToWorld = object.transform().LocalToWorldMatrix();
    item.worldToPlane = state.worldToPlane;
    item.rect = rect.rect();
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
        item.sprite = ResolveSprite(image->sprite);
    }
    item.hasClip = state.hasClip;
    item.clip = state.clip;
    item.hasHole = FindHole(object, state.worldToPlane, item.hole);
    item.screenSpace = state.screenSpace;
    item.sortingOrder = state.sortingOrder;
    item.rootCanvas = state.rootCanvas;
    item.depth = state.depth;
    item.hierarchyOrder = hierarchyOrder;
    items_.push_back(item);
}

} // namespace engine
