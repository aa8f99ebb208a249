/*
 * Turns a screen point into a ray and finds the graphics it meets. Traverse picks the scene roots
 * that hold a canvas and walks each depth first through Visit, which lays out an element, tests
 * its rectangle and hands a hit to a callback. Canvas and group settings travel down by value,
 * while one running counter records drawing order across roots. Raycast keeps the top-most hit and
 * RaycastAll sorts them, both by IsAbove.
 */
#include "engine/ui/UiRaycaster.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine {
namespace {

UiRay ScreenRay(const glm::vec2& point) {
    return {{point.x, point.y, 0.0F}, {0.0F, 0.0F, 1.0F}, false};
}

// Unprojects the point at clip depths -1 and 1 and joins the two. On a 1125 x 2436 screen, (562.5,
// 1218) becomes (0, 0) and (0, 0) becomes (-1, -1), so y is not flipped. The matrix must be
// invertible and the screen size non-zero.
UiRay CameraRay(const glm::mat4& viewProjection, const glm::vec2& point, const ScreenMetrics& screen) {
    const glm::mat4 inverse = glm::inverse(viewProjection);
    const glm::vec2 ndc = 2.0F * point / screen.size() - 1.0F;
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0F, 1.0F);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0F, 1.0F);
    // The inverse yields homogeneous points, so each is divided by its w before subtracting;
    // otherwise the direction would be wrong under perspective.
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint)), true};
}

// The rectangle must have been placed already. planeHit may be null and is written only on a hit.
bool HitsRect(RectTransform& rect, const UiRay& ray, PlaneHit* planeHit) {
    const auto hit = RayToPlane(rect.transform(), ray.origin, ray.direction, ray.forwardOnly);
    if (!hit || !rect.rect().Contains(hit->local)) {
        return false;
    }
    if (planeHit) {
        *planeHit = *hit;
    }
    return true;
}

// A graphic whose child cut-out contains the point lets the point through.
bool InsideCutout(const SceneObject& overlay, const UiRay& ray) {
    for (Transform* child : overlay.transform().children()) {
        SceneObject& hole = child->Owner();
        const auto* cutout = hole.GetComponent<CutoutMask>();
        auto* rect = hole.GetComponent<RectTransform>();
        if (!hole.activeSelf() || !cutout || !cutout->enabled() || !rect) {
            continue;
        }
        // The walk visits children after their parent, so a hole has not been placed yet in this
        // pass.
        rect->Place();
        if (HitsRect(*rect, ray, nullptr)) {
            return true;
        }
    }
    return false;
}

// What an element inherits from the objects above it. It is copied on each descent, so one branch
// cannot affect its siblings.
struct TraversalState {
    const Canvas* canvas = nullptr;
    ObjectId rootCanvas;
    bool screenSpace = true;
    int sortingOrder = 0;
    CanvasGroupState groups;
};

} // namespace

std::optional<UiRay> ScreenPointRay(const RectTransform& element, const glm::vec2& screenPoint,
                                    const glm::mat4* worldCamera) {
    const Canvas* canvas = element.sceneObject().GetComponentInParent<Canvas>(true);
    if (!canvas) {
        return std::nullopt;
    }
    if (canvas->isScreenSpace()) {
        return ScreenRay(screenPoint);
    }
    if (!worldCamera) {
        return std::nullopt;
    }
    return CameraRay(*worldCamera, screenPoint, Screen::Metrics(element.world()));
}

// The order counter lives here and not in TraversalState, so that it keeps counting across
// siblings and roots.
struct UiRaycaster::Visit {
    glm::vec2 point;
    UiRay screenRay;
    std::optional<UiRay> cameraRay;
    int order = 0;

    template <class OnHit>
    void Object(SceneObject& object, TraversalState state, OnHit& onHit) {
        if (!object.activeSelf() || object.IsDestroyRequested()) {
            return;
        }
        // Numbered before its children: a root gets 1, its first child 2, that child's child 3 and
        // the next sibling 4, so later drawing means a larger number.
        const int hierarchyOrder = ++order;
        if (const Canvas* canvas = object.GetComponent<Canvas>()) {
            if (!canvas->enabled()) {
                return;
            }
            // The outermost canvas alone decides the space and the root id. A nested one replaces
            // the sorting order, so order 5 inside a root of order 0 sorts its elements at 5.
            if (!state.canvas) {
                state.screenSpace = canvas->renderMode == CanvasRenderMode::ScreenSpaceOverlay;
                state.rootCanvas = canvas->Id();
            }
            state.canvas = canvas;
            state.sortingOrder = canvas->sortingOrder;
        }
        if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->enabled()) {
            state.groups = state.groups.Then(*group);
        }
        RectTransform* rect = state.canvas ? object.GetComponent<RectTransform>() : nullptr;
        if (rect) {
            rect->Place();
            // World-space elements without a camera get no ray: they are still placed but not hit,
            // and an enabled mask among them ends the descent.
            const UiRay* ray = state.screenSpace ? &screenRay : (cameraRay ? &*cameraRay : nullptr);
            PlaneHit hit;
            const bool inside = ray && HitsRect(*rect, *ray, &hit);
            // Only a mask cuts off the children of a missed element; otherwise they are visited,
            // since they may reach outside their parent.
            if (const auto* mask = object.GetComponent<Mask>(); mask && mask->enabled() && !inside) {
                return;
            }
            // A group that lets rays through silences this element only; the descent goes on
            // because a group further down can change the state.
            if (inside && state.groups.blocksRaycasts) {
                Test(object, *ray, hit, state, hierarchyOrder, onHit);
            }
        }
        for (Transform* child : object.transform().children()) {
            Object(child->Owner(), state, onHit);
        }
    }

    template <class OnHit>
    void Test(SceneObject& object, const UiRay& ray, const PlaneHit& hit, const TraversalState& state,
              int hierarchyOrder, OnHit& onHit) const {
        Graphic* graphic = object.GetComponent<Graphic>();
        if (!graphic || !graphic->enabled() || !graphic->raycastTarget) {
            return;
        }
        if (const auto* cutout = object.GetComponent<CutoutMask>(); cutout && cutout->enabled()) {
            return;
        }
        if (InsideCutout(object, ray)) {
            return;
        }
        UiRaycastHit found;
        found.graphic = graphic;
        found.screenPosition = point;
        found.worldPosition = ray.origin + hit.distance * ray.direction;
        found.screenSpace = state.screenSpace;
        found.rootCanvas = state.rootCanvas;
        found.sortingOrder = state.sortingOrder;
        found.distance = hit.distance;
        found.hierarchyOrder = hierarchyOrder;
        onHit(found);
    }
};

template <class OnHit>
void UiRaycaster::Traverse(const glm::vec2& screenPoint, OnHit&& onHit) {
    Visit visit{screenPoint, ScreenRay(screenPoint), std::nullopt};
    if (worldCamera_) {
        visit.cameraRay = CameraRay(*worldCamera_, screenPoint, Screen::Metrics(world_));
    }
    // Only the hierarchies that hold a canvas have anything to hit or lay out; the others (the level's
    // buildings, vehicles and walkers) are most of the scene. Skipping them keeps the order of the rest.
    std::vector<const SceneObject*> canvasRoots;
    for (const Canvas* canvas : world_.FindObjectsOfType<Canvas>(true)) {
        const Transform* root = &canvas->transform();
        while (root->parent()) {
            root = root->parent();
        }
        canvasRoots.push_back(&root->Owner());
    }
    // std::less gives unrelated pointers a total order, which the plain operator does not promise;
    // the search below must use the same one.
    std::sort(canvasRoots.begin(), canvasRoots.end(), std::less<>());
    world_.scenes().ForEachLoadedScene([&](const Scene& scene) {
        for (const auto& object : scene.objects()) {
            if (object && !object->transform().parent() &&
                std::binary_search(canvasRoots.begin(), canvasRoots.end(), object.get(), std::less<>())) {
                visit.Object(*object, TraversalState{}, onHit);
            }
        }
    });
}

bool UiRaycaster::IsAbove(const UiRaycastHit& a, const UiRaycastHit& b) {
    if (a.screenSpace != b.screenSpace) {
        return a.screenSpace;
    }
    if (a.sortingOrder != b.sortingOrder) {
        return a.sortingOrder > b.sortingOrder;
    }
    // Within one canvas the drawing order decides; between world-space canvases, the nearer one.
    if (!a.screenSpace && a.rootCanvas != b.rootCanvas && a.distance != b.distance) {
        return a.distance < b.distance;
    }
    // Numbers are unique within one traversal, so two different hits cannot tie here.
    return a.hierarchyOrder > b.hierarchyOrder;
}

std::optional<UiRaycastHit> UiRaycaster::Raycast(const glm::vec2& screenPoint) {
    std::optional<UiRaycastHit> best;
    Traverse(screenPoint, [&](const UiRaycastHit& hit) {
        if (!best || IsAbove(hit, *best)) {
            best = hit;
        }
    });
    return best;
}

void UiRaycaster::RaycastAll(const glm::vec2& screenPoint, std::vector<UiRaycastHit>& out) {
    out.clear();
    Traverse(screenPoint, [&](const UiRaycastHit& hit) { out.push_back(hit); });
    std::stable_sort(out.begin(), out.end(), IsAbove);
}

} // namespace engine
