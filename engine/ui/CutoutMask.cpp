/*
 * Fits the hole by copying a target's world placement onto the own RectTransform; SetFitTarget and
 * LateUpdate both go through FitTo.
 */
#include "engine/ui/CutoutMask.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>

namespace engine {

void CutoutMask::Awake() {
    RequireRectTransform(sceneObject());
}

void CutoutMask::LateUpdate() {
    if (fitOnLateUpdate) {
        if (RectTransform* target = fitTarget.Get()) {
            FitTo(*target);
        }
    }
}

void CutoutMask::SetFitTarget(RectTransform* target) {
    fitTarget = target;
    if (target) {
        FitTo(*target);
    }
}

void CutoutMask::FitTo(RectTransform& target) {
    RectTransform& own = RequireRectTransform(sceneObject());
    // Rectangles and scales are read below, so both layouts must be current first.
    target.UpdateLayout();
    own.UpdateLayout();
    const Rect targetRect = target.rect();
    const glm::vec3 targetScale = target.transform().lossyScale();
    const glm::vec3 ownScale = own.transform().lossyScale();
    const glm::vec2 worldSize = targetRect.size() * glm::vec2(targetScale.x, targetScale.y);
    // The floor avoids a division by zero, and abs keeps the sign of a mirrored own scale out of
    // the size.
    const glm::vec2 safeScale = glm::max(glm::abs(glm::vec2(ownScale.x, ownScale.y)), glm::vec2(1e-6F));
    own.SetSize(worldSize / safeScale);
    // The own pivot lands on the same fraction of the target's rectangle.
    const glm::vec2 pivotInTarget = targetRect.min() + own.pivot() * targetRect.size();
    own.transform().SetRotation(target.transform().rotation());
    own.transform().SetPosition(target.transform().TransformPoint({pivotInTarget.x, pivotInTarget.y, 0.0F}));
    // Takes the position written straight to the Transform into the anchored position, so later
    // layouts keep it.
    own.Place();
}

} // namespace engine
