/*
 * Works out the size, position and world corners of UI rectangles and writes the placement to
 * their transforms. Sizes are pulled from the parents on demand, while a layout pass places
 * ancestors first, because a local position depends on the parent's rectangle. Moves made directly
 * on a transform are absorbed into the anchored position before a layout pass or a change of
 * anchors, pivot or size delta. Each placement records where it left the transform, as the base
 * for measuring the next move.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/mat4x4.hpp>

namespace engine {
namespace {

constexpr float kParallelEpsilon = 1e-8F;

glm::vec2 XY(const glm::vec3& v) {
    return {v.x, v.y};
}

} // namespace

// Solves for z = 0 in the transform's space. The direction is not normalized, so the distance also
// holds for the world ray: local origin z 10 and direction z -2 give 5.
std::optional<PlaneHit> RayToPlane(const Transform& transform, const glm::vec3& origin,
                                   const glm::vec3& direction, bool forwardOnly) {
    const glm::mat4 toLocal = transform.WorldToLocalMatrix();
    const glm::vec3 localOrigin = glm::vec3(toLocal * glm::vec4(origin, 1.0F));
    const glm::vec3 localDirection = glm::vec3(toLocal * glm::vec4(direction, 0.0F));
    if (std::abs(localDirection.z) < kParallelEpsilon) {
        return std::nullopt;
    }
    const float distance = -localOrigin.z / localDirection.z;
    if (forwardOnly && distance < 0.0F) {
        return std::nullopt;
    }
    return PlaneHit{XY(localOrigin + distance * localDirection), distance};
}

RectTransform& RequireRectTransform(SceneObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) {
        return *existing;
    }
    return *object.AddComponent<RectTransform>();
}

void RectTransform::Awake() {
    UpdateLayout();
}

const RectTransform::Lookups& RectTransform::Looked() const {
    const Transform* parent = transform().parent();
    const std::uint64_t generation = world().componentsGeneration();
    // The generation and the parent are compared first, so the kept pointers are followed only
    // when neither has changed. A null found earlier is kept as an answer too.
    const bool stale = lookups_.generation != generation || lookups_.parent != parent ||
                       (lookups_.parentRect && lookups_.parentRect->IsDestroyRequested()) ||
                       (lookups_.canvas && lookups_.canvas->IsDestroyRequested());
    if (stale) {
        lookups_.generation = generation;
        lookups_.parent = parent;
        lookups_.parentRect = parent ? parent->Owner().GetComponent<RectTransform>() : nullptr;
        lookups_.canvas = GetComponent<Canvas>();
    }
    return lookups_;
}

RectTransform* RectTransform::parentRect() const {
    return Looked().parentRect;
}

Canvas* RectTransform::ownCanvas() const {
    return Looked().canvas;
}

bool RectTransform::IsDrivenByScreen() const {
    const Canvas* canvas = ownCanvas();
    return canvas && canvas->renderMode == CanvasRenderMode::ScreenSpaceOverlay && canvas->isRootCanvas();
}

RectTransform::ChainTop RectTransform::TopOfChain() const {
    ChainTop top;
    // Goes on past the first canvas, so a higher one replaces it. The walk ends at the first
    // parent without a rectangle.
    for (const RectTransform* rect = this; rect; rect = rect->parentRect()) {
        if (const Canvas* canvas = rect->ownCanvas()) {
            top.canvas = canvas;
        }
    }
    if (!top.canvas) {
        return top;
    }
    top.screenSpace = top.canvas->renderMode == CanvasRenderMode::ScreenSpaceOverlay;
    top.driven = top.screenSpace && top.canvas->isRootCanvas();
    if (top.driven) {
        top.screen = Screen::Metrics(world()).size();
        top.scale = top.canvas->scaleFactor();
    }
    return top;
}

bool RectTransform::ResolvedHolds() const {
    const Resolved& kept = resolved_;
    // The canvas pointer used below was found at this generation, so it is followed only after
    // this test passes.
    if (kept.components != world().componentsGeneration() ||
        kept.worldVersion != transform().worldVersion()) {
        return false;
    }
    const ChainTop& top = kept.top;
    if (!top.canvas) {
        return true;
    }
    if ((top.canvas->renderMode == CanvasRenderMode::ScreenSpaceOverlay) != top.screenSpace) {
        return false;
    }
    if (!top.driven) {
        return true;
    }
    // Still the screen-space root canvas it was: its place in the hierarchy and the components above it
    // are as they were.
    const ScreenMetrics& screen = Screen::Metrics(world());
    return SameBits(screen.size(), top.screen) && SameBits(top.canvas->ScalerFactorOn(screen), top.scale);
}

void RectTransform::Resize() const {
    Resolved& kept = resolved_;
    kept.components = world().componentsGeneration();
    kept.top = TopOfChain();
    kept.size = WorkedOutSize();
    kept.worldVersion = transform().worldVersion();
    kept.sized = true;
    kept.cornered = false;
}

glm::vec2 RectTransform::size() const {
    if (!resolved_.sized || !ResolvedHolds()) {
        Resize();
    }
    return resolved_.size;
}

glm::vec2 RectTransform::WorkedOutSize() const {
    if (IsDrivenByScreen()) {
        const Canvas& canvas = *ownCanvas();
        return Screen::Metrics(world()).size() / canvas.scaleFactor();
    }
    const RectTransform* parent = parentRect();
    const glm::vec2 parentSize = parent ? parent->size() : glm::vec2(0.0F);
    // With equal anchors the size is the delta alone; otherwise the delta is added to the parent's
    // share. Anchors 0 and 1 in a parent 800 wide with a delta of -100 give 700.
    return (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
}

glm::vec2 RectTransform::sizeDelta() const {
    return IsDrivenByScreen() ? size() : sizeDelta_;
}

Rect RectTransform::rect() const {
    const glm::vec2 extent = size();
    const glm::vec2 corner = -pivot_ * extent;
    return {corner.x, corner.y, extent.x, extent.y};
}

glm::vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRect();
    if (!parent) {
        return glm::vec2(0.0F);
    }
    const Rect parentRectangle = parent->rect();
    // The pivot picks the point between the anchors: anchors 0 and 0.5 with pivot 0.5 give 0.25,
    // which in a centred parent 800 wide lies at -400 + 200 = -200.
    const glm::vec2 anchor = glm::mix(anchorMin_, anchorMax_, pivot_);
    return parentRectangle.min() + anchor * parentRectangle.size();
}

bool RectTransform::ParentChangedSincePlaced() const {
    const Transform* parent = transform().parent();
    const ObjectId current = parent ? parent->Owner().Id() : ObjectId{};
    return current != placedParent_;
}

glm::vec2 RectTransform::anchoredPosition() const {
    if (!placed_) {
        return anchoredPosition_;
    }
    const glm::vec2 local = XY(transform().localPosition());
    if (ParentChangedSincePlaced()) {
        // Under a new parent the old base no longer applies, so the local position as it stands is
        // measured from the new anchor point.
        return local - AnchorReference();
    }
    // Adding only the move since the last placement leaves the value alone when just the parent's
    // rectangle changed. Stored 10, placed at 60 and moved to 75 gives 25.
    return anchoredPosition_ + (local - placedLocal_);
}

void RectTransform::Absorb() {
    if (placed_) {
        anchoredPosition_ = anchoredPosition();
    }
}

void RectTransform::Apply() {
    Transform& own = transform();
    if (IsDrivenByScreen()) {
        const Canvas& canvas = *ownCanvas();
        const glm::vec2 screen = Screen::Metrics(world()).size();
        anchorMin_ = glm::vec2(0.0F);
        anchorMax_ = glm::vec2(0.0F);
        // A central pivot placed at half the screen lets the rectangle cover it: at 1920 pixels
        // and factor 2 it is 960 units wide, scaled by 2 around x = 960.
        pivot_ = glm::vec2(0.5F);
        own.SetRotation(glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
        own.SetLocalScale(glm::vec3(canvas.scaleFactor()));
        own.SetPosition({screen.x * 0.5F, screen.y * 0.5F, own.position().z});
        anchoredPosition_ = XY(own.localPosition()) - AnchorReference();
    } else {
        const glm::vec2 target = AnchorReference() + anchoredPosition_;
        own.SetLocalPosition({target.x, target.y, own.localPosition().z});
    }
    placedLocal_ = XY(own.localPosition());
    const Transform* parent = own.parent();
    placedParent_ = parent ? parent->Owner().Id() : ObjectId{};
    placed_ = true;
}

void RectTransform::PlaceNow() {
    Absorb();
    Apply();
}

void RectTransform::Place() {
    // The corner flag tells that the chain was placed; a mere size query can set the other flag
    // without any placement.
    if (!resolved_.cornered || !ResolvedHolds()) {
        PlaceNow();
    }
}

void RectTransform::PlaceAncestors() {
    if (RectTransform* parent = parentRect()) {
        parent->PlaceAncestors();
        parent->PlaceNow();
    }
}

// A parent's change reaches its children here, so they drop what they kept and place themselves again.
void RectTransform::PlaceChildren() {
    for (Transform* child : transform().children()) {
        if (auto* childRect = child->Owner().GetComponent<RectTransform>()) {
            // A child's world matrix can stay the same when its parent is resized, as with a
            // centred child stretched by its anchors, so the version test alone would keep the old
            // size.
            childRect->Forget();
            childRect->PlaceNow();
            childRect->PlaceChildren();
        }
    }
}

void RectTransform::UpdateLayout() {
    PlaceAncestors();
    PlaceNow();
    PlaceChildren();
}

void RectTransform::PlaceChain() {
    if (resolved_.cornered && ResolvedHolds()) {
        return;
    }
    PlaceAncestors();
    PlaceNow();
    // Read after the placement, which may change the world version. Working out a stale size again
    // clears the corner flag, so that flag is set last.
    const Rect local = rect();
    const glm::mat4 toWorld = transform().LocalToWorldMatrix();
    const auto corner = [&](float x, float y) { return glm::vec3(toWorld * glm::vec4(x, y, 0.0F, 1.0F)); };
    const glm::vec2 min = local.min();
    const glm::vec2 max = local.max();
    Resolved& kept = resolved_;
    kept.corners = {corner(min.x, min.y), corner(min.x, max.y), corner(max.x, max.y), corner(max.x, min.y)};
    // Bounds need all four corners once the element is rotated: a 2 by 2 square turned by 45
    // degrees is about 2.83 wide.
    glm::vec2 low = XY(kept.corners[0]);
    glm::vec2 high = low;
    for (const glm::vec3& point : kept.corners) {
        low = glm::min(low, XY(point));
        high = glm::max(high, XY(point));
    }
    kept.worldRect = Rect::MinMax(low, high);
    kept.cornered = true;
}

// The setters absorb under the old values before changing them, so this only applies. Forgetting
// comes first because ResolvedHolds does not compare anchors, pivot or size delta.
void RectTransform::Relayout() {
    Forget();
    Apply();
    PlaceChildren();
}

void RectTransform::SetAnchorMin(const glm::vec2& value) {
    Absorb();
    anchorMin_ = value;
    Relayout();
}

void RectTransform::SetAnchorMax(const glm::vec2& value) {
    Absorb();
    anchorMax_ = value;
    Relayout();
}

void RectTransform::SetAnchors(const glm::vec2& min, const glm::vec2& max) {
    Absorb();
    anchorMin_ = min;
    anchorMax_ = max;
    Relayout();
}

void RectTransform::SetPivot(const glm::vec2& value) {
    Absorb();
    pivot_ = value;
    Relayout();
}

void RectTransform::SetSizeDelta(const glm::vec2& value) {
    Absorb();
    sizeDelta_ = value;
    Relayout();
}

void RectTransform::SetSize(const glm::vec2& value) {
    const RectTransform* parent = parentRect();
    const glm::vec2 parentSize = parent ? parent->size() : glm::vec2(0.0F);
    SetSizeDelta(value - (anchorMax_ - anchorMin_) * parentSize);
}

void RectTransform::SetAnchoredPosition(const glm::vec2& value) {
    // Replaces the value outright, so nothing is absorbed. The size does not depend on it, and
    // children move along with this transform. For a root driven by the screen, Apply overwrites
    // it.
    anchoredPosition_ = value;
    Apply();
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() {
    PlaceChain();
    return resolved_.corners;
}

Rect RectTransform::WorldRect() {
    PlaceChain();
    return resolved_.worldRect;
}

std::optional<glm::vec2> RectTransform::RayToLocalPoint(const glm::vec3& origin, const glm::vec3& direction,
                                                        bool forwardOnly) {
    PlaceChain();
    const auto hit = RayToPlane(transform(), origin, direction, forwardOnly);
    return hit ? std::optional<glm::vec2>(hit->local) : std::nullopt;
}

} // namespace engine
