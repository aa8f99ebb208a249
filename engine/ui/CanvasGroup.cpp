/*
 * Combines canvas groups in two directions: Then folds one group into a state on the way down the
 * hierarchy, while InheritedGroupState gathers the whole state on the way up from an object.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

namespace engine {

// Does not look at enabled, so the caller has to leave disabled groups out.
CanvasGroupState CanvasGroupState::Then(const CanvasGroup& group) const {
    if (group.ignoreParentGroups) {
        return {group.alpha, group.interactable, group.blocksRaycasts};
    }
    return {alpha * group.alpha, interactable && group.interactable, blocksRaycasts && group.blocksRaycasts};
}

CanvasGroupState InheritedGroupState(const SceneObject& object) {
    // Products and conjunctions do not depend on the order, so walking upwards is enough.
    CanvasGroupState state;
    for (const Transform* current = &object.transform(); current; current = current->parent()) {
        const auto* group = current->Owner().GetComponent<CanvasGroup>();
        // A disabled group is skipped whole, so its ignoreParentGroups does not end the walk.
        if (!group || !group->enabled()) {
            continue;
        }
        state.alpha *= group->alpha;
        state.interactable = state.interactable && group->interactable;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        if (group->ignoreParentGroups) {
            break;
        }
    }
    return state;
}

} // namespace engine
