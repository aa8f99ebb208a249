#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace engine {

class RectTransform;
class Canvas;
class Transform;
struct UiTypeRegistration;

// Where a ray meets the plane z = 0 of a transform: the point in the transform's own space and the
// distance along the ray (in units of the ray's direction).
struct PlaneHit {
    glm::vec2 local{0.0F};
    float distance = 0.0F;
};

// Nothing when the ray runs along the plane, or meets it behind its origin when forwardOnly.
std::optional<PlaneHit> RayToPlane(const Transform& transform, const glm::vec3& origin,
                                   const glm::vec3& direction, bool forwardOnly);

// One layout value of a RectTransform seen as a registered field: data read into it goes through the
// setter, so an element is placed while its scene or copy is built, active or not.
class RectLayoutField {
public:
    using Getter = glm::vec2 (RectTransform::*)() const;
    using Setter = void (RectTransform::*)(const glm::vec2&);

    RectLayoutField(RectTransform& owner, Getter get, Setter set) : owner_(owner), get_(get), set_(set) {}
    RectLayoutField(const RectLayoutField&) = delete;
    RectLayoutField& operator=(const RectLayoutField&) = delete;

    glm::vec2 Get() const { return (owner_.*get_)(); }
    void Set(const glm::vec2& value) const { (owner_.*set_)(value); }

private:
    RectTransform& owner_;
    Getter get_;
    Setter set_;
};

// The rectangle of a UI element, laid out inside its parent's rectangle. The anchors are fractions of
// the parent's rectangle; the pivot is the fraction of the own rectangle that sits at the transform's
// origin. The RectTransform places its object's Transform (x and y of the local position) at the anchor
// point plus anchoredPosition, and keeps doing so when the parent's rectangle changes. Moving the
// Transform directly moves the anchored position with it. A screen-space root canvas is sized and placed
// by the screen and its CanvasScaler, in screen pixels: the world positions of its elements are screen
// positions (origin at the bottom left, y up).
//
// The rectangle's size and world corners are kept once worked out. They hold while the world's
// components, the world matrix of the element's transform (which changes with any move of it or of an
// object above it, and with reparenting) and the mode, screen and scale of the canvas at the top of its
// chain of rectangles stay as they were; a setter drops them for the element and everything laid out
// inside it.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 sizeDelta() const;
    glm::vec2 anchoredPosition() const;
    void SetAnchorMin(const glm::vec2& value);
    void SetAnchorMax(const glm::vec2& value);
    void SetAnchors(const glm::vec2& min, const glm::vec2& max);
    void SetPivot(const glm::vec2& value);
    void SetSizeDelta(const glm::vec2& value);
    void SetAnchoredPosition(const glm::vec2& value);
    // The size delta that gives the rectangle this size in the current parent.
    void SetSize(const glm::vec2& size);

    // The rectangle in the object's own space: its corner relative to the pivot, and its size.
    Rect rect() const;
    glm::vec2 size() const;
    // Bottom left, top left, top right, bottom right.
    std::array<glm::vec3, 4> WorldCorners();
    // The bounds of the world corners in x and y: screen pixels for elements of screen-space canvases.
    Rect WorldRect();
    // Where a ray meets the element's plane, in the element's own space (the rectangle's space).
    std::optional<glm::vec2> RayToLocalPoint(const glm::vec3& origin, const glm::vec3& direction,
                                             bool forwardOnly);

    // Applies the layout to the Transform: after the parents, then down the whole subtree.
    void UpdateLayout();
    // The element itself only, assuming its parents are placed. Nothing to do while the kept layout
    // holds.
    void Place();

protected:
    void Awake() override;

private:
    friend struct UiTypeRegistration;

    RectTransform* parentRect() const;
    Canvas* ownCanvas() const;
    // The root rectangle of a screen-space canvas, driven by the screen.
    bool IsDrivenByScreen() const;
    glm::vec2 AnchorReference() const;
    bool ParentChangedSincePlaced() const;
    // Writes the transform from the anchored position; the screen places a driven root itself.
    void Apply();
    // Takes moves of the transform since the last placement into the anchored position.
    void Absorb();
    void PlaceAncestors();
    void PlaceChildren();
    void Relayout();
    // Absorb and Apply, whether or not the kept layout holds.
    void PlaceNow();
    // Places the element and its ancestors unless the kept layout holds, and keeps the corners.
    void PlaceChain();
    glm::vec2 WorkedOutSize() const;
    void Resize() const;
    bool ResolvedHolds() const;
    void Forget() {
        resolved_.sized = false;
        resolved_.cornered = false;
    }

    glm::vec2 anchorMin_{0.5F, 0.5F};
    glm::vec2 anchorMax_{0.5F, 0.5F};
    glm::vec2 pivot_{0.5F, 0.5F};
    glm::vec2 sizeDelta_{100.0F, 100.0F};
    glm::vec2 anchoredPosition_{0.0F, 0.0F};
    bool placed_ = false;
    glm::vec2 placedLocal_{0.0F, 0.0F};
    ObjectId placedParent_;
    // The parent's rectangle and the own canvas as last found, for the parent and the generation of the
    // world's components they were found at: layout queries ask for both at every level up the
    // hierarchy, many times a frame.
    struct Lookups {
        std::uint64_t generation = 0;
        const Transform* parent = nullptr;
        RectTransform* parentRect = nullptr;
        Canvas* canvas = nullptr;
    };
    const Lookups& Looked() const;
    mutable Lookups lookups_;

    // The canvas on the highest rectangle of the chain up from this one: its mode decides whether the
    // chain is sized by the screen, and then the screen and its scale do.
    struct ChainTop {
        const Canvas* canvas = nullptr;
        bool screenSpace = false;
        bool driven = false;
        glm::vec2 screen{0.0F};
        float scale = 0.0F;
    };
    ChainTop TopOfChain() const;
    // The layout as last worked out, and what it was worked out from. Corners are kept only once the
    // chain was placed for them.
    struct Resolved {
        bool sized = false;
        bool cornered = false;
        std::uint64_t components = 0;
        std::uint64_t worldVersion = 0;
        ChainTop top;
        glm::vec2 size{0.0F};
        std::array<glm::vec3, 4> corners{};
        Rect worldRect;
    };
    mutable Resolved resolved_;

    RectLayoutField anchorMinField_{*this, &RectTransform::anchorMin, &RectTransform::SetAnchorMin};
    RectLayoutField anchorMaxField_{*this, &RectTransform::anchorMax, &RectTransform::SetAnchorMax};
    RectLayoutField pivotField_{*this, &RectTransform::pivot, &RectTransform::SetPivot};
    RectLayoutField sizeDeltaField_{*this, &RectTransform::sizeDelta, &RectTransform::SetSizeDelta};
    RectLayoutField anchoredPositionField_{*this, &RectTransform::anchoredPosition,
                                           &RectTransform::SetAnchoredPosition};
};

// The RectTransform of an object, added when it has none (UI components need one).
RectTransform& RequireRectTransform(SceneObject& object);

} // namespace engine
