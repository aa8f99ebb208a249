#pragma once

#include "engine/core/Component.h"

namespace engine {

// Fades, locks or lets touches through a whole subtree of UI elements. Nested groups combine: alphas
// multiply and a subtree is interactable (or blocks raycasts) only when every group above agrees, up to
// and including the first group that ignores its parents.
class CanvasGroup : public Component {
public:
    float alpha = 1.0F;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// What the enabled canvas groups around an object (its own and its parents') allow.
struct CanvasGroupState {
    float alpha = 1.0F;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Folds in the next group below in the hierarchy.
    CanvasGroupState Then(const CanvasGroup& group) const;
};

CanvasGroupState InheritedGroupState(const SceneObject& object);

} // namespace engine
