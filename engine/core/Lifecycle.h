#pragma once

#include "engine/core/ObjectId.h"
#include "engine/core/ScratchLists.h"
#include "engine/core/StepHook.h"

#include <array>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Object;
class SceneObject;
class Transform;
class World;

// Drives the component hooks: who has awoken, who is enabled and updated, who starts next frame, and
// what is destroyed at the end of the frame.
class Lifecycle {
public:
    explicit Lifecycle(World& world) : world_(world) {}
    ~Lifecycle();
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    void OnComponentAttached(Component& component);
    void OnComponentEnabledChanged(Component& component);
    // The object has just become active (or inactive) in the hierarchy, and so have the descendants
    // that are active themselves.
    void OnObjectActivated(SceneObject& object);
    void OnObjectDeactivated(SceneObject& object);

    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();

    void RequestDestroy(Object& object);
    void RequestDestroyAt(Object& object, double gameTime);
    // Destroys what was requested this frame, including what those destructions request in turn.
    void ProcessDestroys();
    bool HasPendingDestroys() const { return !destroyQueue_.empty(); }
    // Immediate destruction with the usual hooks, for scene unloads and shutdown.
    void DestroyNow(SceneObject& object);

    std::size_t ActiveComponentCount() const { return enabledCount_; }

    // While a scene or copy is being built, its objects wake only when the builder says so.
    class BuildScope {
    public:
        explicit BuildScope(Lifecycle& lifecycle) : lifecycle_(lifecycle) { ++lifecycle_.building_; }
        ~BuildScope() { --lifecycle_.building_; }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Lifecycle& lifecycle_;
    };
    // Wakes a freshly built tree whose root is active in the hierarchy.
    void WakeBuiltTree(SceneObject& root);

private:
    // The enabled components that answer one per-step hook, in the order they were enabled. A
    // component leaves the list for good once its hook turns out to be the empty default.
    struct HookList {
        std::vector<Component*> members;
        std::size_t holes = 0;
    };

    template <class Call>
    void RunHook(StepHook hook, const char* hookName, Call call);
    void JoinHookLists(Component& component);
    void LeaveHookLists(Component& component);
    void LeaveHookList(Component& component, StepHook hook);
    void Awaken(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);
    void ActivateTree(SceneObject& object);
    void DeactivateTree(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void ForgetComponent(Component& component);
    void CompactHookLists();

    World& world_;
    std::array<HookList, kStepHookCount> hookLists_;
    std::size_t enabledCount_ = 0;
    int iterating_ = 0;
    std::vector<ObjectId> startQueue_;
    std::vector<ObjectId> destroyQueue_;
    std::vector<std::pair<double, ObjectId>> delayedDestroys_;
    int building_ = 0;
    // Buffers of the tree walks, which hooks may start again from inside.
    ScratchLists<Transform*> childLists_;
    ScratchLists<SceneObject*> treeLists_;
    ScratchLists<std::unique_ptr<SceneObject>> releaseLists_;
};

} // namespace engine
