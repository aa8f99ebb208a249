/*
 * Declares a task record that joins a shared progress asset to objects in the scene, and the
 * chapter that groups such records.
 */
#pragma once

#include "economy/tasks/MiniTaskSO.h"
#include "engine/core/Ref.h"
#include "engine/reflect/BindableEvent.h"
#include "engine/reflect/Record.h"

#include <vector>

namespace engine {
class SceneObject;
}

// A task as placed in a chapter: the asset plus what the scene says about offering it.
struct MiniTask : engine::Record {
    // Copies of this record point to the same asset, so they all see one currentCount.
    MiniTaskSO* miniTaskSO = nullptr;
    engine::Ref<engine::SceneObject> target;
    std::vector<engine::Ref<engine::SceneObject>> targetOrder;
    bool overrideCamera = false;
    engine::Ref<engine::SceneObject> camera;
    bool isCompleted = false;
    bool focusOnStart = false;
    bool hasGoalPath = false;
    bool skippable = false;
    bool reverseActive = false;
    engine::Ref<engine::SceneObject> skipIfActive;
    bool hasOnStartEvent = false;
    engine::BindableEvent<> OnStartEvent;
    bool hasOnCompleteEvent = false;
    engine::BindableEvent<> OnCompleteEvent;

    bool ShouldSkip() const;
    bool HasTarget() const;
    bool TargetIsInactive() const;
    bool IsMaxed() const;
};

// MultiMiniTaskSystem keeps pointers to these elements, so the vector must not be resized while
// its chapter is running.
struct Chapter : engine::Record {
    std::vector<MiniTask> miniTasks;
};
