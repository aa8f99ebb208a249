/*
 * Answers from live scene state and the shared asset whether a task can be offered or is full.
 */
#include "economy/tasks/MiniTask.h"

#include "engine/core/SceneObject.h"

bool MiniTask::ShouldSkip() const {
    const engine::SceneObject* watched = skipIfActive.Get();
    if (!skippable || !watched) {
        return false;
    }
    // An active object skips the task when reverseActive is false, an inactive one when it is
    // true.
    return watched->activeSelf() != reverseActive;
}

bool MiniTask::HasTarget() const {
    const engine::SceneObject* object = target.Get();
    return object && object->activeSelf();
}

// Without a target, both this and HasTarget are false.
bool MiniTask::TargetIsInactive() const {
    const engine::SceneObject* object = target.Get();
    return object && !object->activeSelf();
}

bool MiniTask::IsMaxed() const {
    return miniTaskSO && miniTaskSO->currentCount == miniTaskSO->count;
}
