#pragma once

#include "engine/core/Ref.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class RectTransform;
class SceneObject;
class World;

struct UiRay {
    glm::vec3 origin{0.0F};
    glm::vec3 direction{0.0F, 0.0F, 1.0F};
    // Camera rays hit only what lies in front of the camera; screen-space rays hit their plane anywhere.
    bool forwardOnly = false;
};

// The ray through a screen point that meets the element's canvas: straight into the screen for
// screen-space canvases, from the camera (view-projection worldCamera) for world-space ones. Nothing for
// a world-space canvas without a camera, or an element on no canvas.
std::optional<UiRay> ScreenPointRay(const RectTransform& element, const glm::vec2& screenPoint,
                                    const glm::mat4* worldCamera);

struct UiRaycastHit {
    Ref<Graphic> graphic;
    glm::vec2 screenPosition{0.0F};
    glm::vec3 worldPosition{0.0F};
    bool screenSpace = true;
    // The root canvas the graphic is drawn with.
    ObjectId rootCanvas;
    int sortingOrder = 0;
    // Along the camera ray, for world-space canvases.
    float distance = 0.0F;
    // Position in the drawing order of the hierarchy: later is drawn on top.
    int hierarchyOrder = 0;
};

// Finds the UI graphics under a screen point: graphics that are raycast targets, enabled, active, on an
// active and enabled canvas, where every canvas group above blocks raycasts, inside every mask above and
// outside the cut-outs of their overlay. Screen-space canvases lie above world-space ones; among them a
// higher sorting order is on top, then the later element in the hierarchy (world-space ones: the nearer
// first). Laying out the canvases on the way, it places their elements.
class UiRaycaster {
public:
    explicit UiRaycaster(World& world, const glm::mat4* worldCamera = nullptr)
        : world_(world), worldCamera_(worldCamera) {}

    std::optional<UiRaycastHit> Raycast(const glm::vec2& screenPoint);
    // Every graphic under the point, the top-most first.
    void RaycastAll(const glm::vec2& screenPoint, std::vector<UiRaycastHit>& out);
    bool IsPointerOverUi(const glm::vec2& screenPoint) { return Raycast(screenPoint).has_value(); }

    // Whether a drawn above b.
    static bool IsAbove(const UiRaycastHit& a, const UiRaycastHit& b);

private:
    struct Visit;
    template <class OnHit>
    void Traverse(const glm::vec2& screenPoint, OnHit&& onHit);

    World& world_;
    const glm::mat4* worldCamera_;
};

} // namespace engine
