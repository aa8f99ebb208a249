/*
 * Delivers the component hooks and keeps the bookkeeping that decides who gets them. Enabling a
 * component puts it in active_ and queues its Start; RunStarts works through that queue, and the
 * update passes call only entries of active_ that have started. Disabling blanks the slot, and
 * CompactActive closes the gaps once no pass is running. Destruction is queued for ProcessDestroys
 * or done at once by DestroyNow. A component's flags change before its Awake, OnEnable, Start and
 * OnDisable run, so these hooks can call back into this class.
 */
#include "engine/core/Lifecycle.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/routines/InvokeScheduler.h"
#include "engine/routines/RoutineScheduler.h"

#include <algorithm>
#include <exception>

namespace engine {
namespace {

// A hook that throws must not take the frame down with it.
template <class Hook>
void Guarded(Component& component, const char* hookName, Hook&& hook) {
    try {
        hook();
    } catch (const std::exception& error) {
        Log::Error(std::string(hookName) + " of '" + component.sceneObject().name() +
                   "' failed: " + error.what());
    }
}

// Parents come before their children in out; DestroyNow frees from the back and relies on this
// order.
void CollectTree(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children()) {
        CollectTree(child->Owner(), out);
    }
}

} // namespace

void Lifecycle::OnComponentAttached(Component& component) {
    // While a BuildScope is open, waking is left to WakeBuiltTree. On an inactive object the
    // component waits for ActivateTree.
    if (building_ > 0 || !component.sceneObject().activeInHierarchy()) {
        return;
    }
    Awaken(component);
    if (component.enabled_ && !component.IsDestroyRequested()) {
        Enable(component);
    }
}

void Lifecycle::OnComponentEnabledChanged(Component& component) {
    if (!component.awoken_ || !component.sceneObject().activeInHierarchy() ||
        component.IsDestroyRequested()) {
        return;
    }
    if (component.enabled_ && !component.enableDelivered_) {
        Enable(component);
    } else if (!component.enabled_ && component.enableDelivered_) {
        Disable(component);
    }
}

void Lifecycle::OnObjectActivated(SceneObject& object) {
    if (building_ == 0) {
        ActivateTree(object);
    }
}

void Lifecycle::OnObjectDeactivated(SceneObject& object) {
    if (building_ == 0) {
        DeactivateTree(object);
    }
}

void Lifecycle::WakeBuiltTree(SceneObject& root) {
    if (root.activeInHierarchy()) {
        ActivateTree(root);
    }
}

void Lifecycle::ActivateTree(SceneObject& object) {
    // The recursion stops at a child that is switched off itself, and its descendants stay asleep
    // with it.
    if (!object.activeInHierarchy() || object.IsDestroyRequested()) {
        return;
    }
    // By index and by handle: hooks may add components, activate others or request destruction.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (component.IsDestroyRequested()) {
            continue;
        }
        Awaken(component);
        // Awake may have disabled the component, requested its destruction, deactivated the object
        // or already led to Enable, so all of this is checked afterwards.
        if (component.enabled_ && !component.enableDelivered_ && !component.IsDestroyRequested() &&
            object.activeInHierarchy()) {
            Enable(component);
        }
    }
    // A copy, because hooks further down may attach or detach children during the loop.
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) {
        ActivateTree(child->Owner());
    }
}

void Lifecycle::DeactivateTree(SceneObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        // Routines stop even for a disabled component, since StartRoutine needs only an active
        // object. Pending invokes stay scheduled.
        world_.routines().StopAll(component.Id());
        if (component.enableDelivered_) {
            Disable(component);
        }
    }
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) {
        if (!child->Owner().activeInHierarchy()) {
            DeactivateTree(child->Owner());
        }
    }
}

void Lifecycle::Awaken(Component& component) {
    if (component.awoken_) {
        return;
    }
    // Set before the hook, so Awake is not repeated when it throws or causes a nested activation.
    component.awoken_ = true;
    Guarded(component, "Awake", [&] { component.Awake(); });
}

void Lifecycle::Enable(Component& component) {
    component.enableDelivered_ = true;
    component.activeIndex_ = active_.size();
    active_.push_back(&component);
    // startQueued_ keeps a component that is disabled and enabled again before its Start from
    // being queued twice.
    if (!component.started_ && !component.startQueued_) {
        component.startQueued_ = true;
        startQueue_.push_back(component.Id());
    }
    Guarded(component, "OnEnable", [&] { component.OnEnable(); });
}

void Lifecycle::Disable(Component& component) {
    component.enableDelivered_ = false;
    // The slot is blanked, not erased, since RunActive may be walking the vector: disabling B in
    // [A, B, C] leaves [A, null, C] with holes_ at 1.
    if (component.activeIndex_ < active_.size() && active_[component.activeIndex_] == &component) {
        active_[component.activeIndex_] = nullptr;
        ++holes_;
    }
    Guarded(component, "OnDisable", [&] { component.OnDisable(); });
    CompactActive();
}

void Lifecycle::RunStarts() {
    // The size is read on each turn, so a component enabled by another's Start is started in the
    // same run.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        auto* component = static_cast<Component*>(ResolveObject(startQueue_[i]));
        if (!component) {
            continue;
        }
        // A component that is disabled when its turn comes is passed over; clearing the flag lets
        // the next Enable queue it again.
        component->startQueued_ = false;
        if (component->started_ || !component->enableDelivered_ || component->IsDestroyRequested()) {
            continue;
        }
        component->started_ = true;
        Guarded(*component, "Start", [&] { component->Start(); });
    }
    startQueue_.clear();
}

template <class Hook>
void Lifecycle::RunActive(Hook hook) {
    ++iterating_;
    // Components enabled by a hook are appended past this count and wait for the next pass.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = active_[i];
        if (component && component->started_) {
            hook(*component);
        }
    }
    --iterating_;
    CompactActive();
}

void Lifecycle::RunFixedUpdate() {
    RunActive(
        [](Component& component) { Guarded(component, "FixedUpdate", [&] { component.FixedUpdate(); }); });
}

void Lifecycle::RunUpdate() {
    RunActive([](Component& component) { Guarded(component, "Update", [&] { component.Update(); }); });
}

void Lifecycle::RunLateUpdate() {
    RunActive(
        [](Component& component) { Guarded(component, "LateUpdate", [&] { component.LateUpdate(); }); });
}

void Lifecycle::CompactActive() {
    // Erasing during a pass would shift entries under RunActive's index.
    if (iterating_ > 0 || holes_ == 0) {
        return;
    }
    std::erase(active_, nullptr);
    // Later entries have moved down: [A, null, C] becomes [A, C], and C's activeIndex_ goes from 2
    // to 1.
    for (std::size_t i = 0; i < active_.size(); ++i) {
        active_[i]->activeIndex_ = i;
    }
    holes_ = 0;
}

void Lifecycle::RequestDestroy(Object& object) {
    if (object.destroyRequested_) {
        return;
    }
    object.destroyRequested_ = true;
    destroyQueue_.push_back(object.Id());
}

void Lifecycle::RequestDestroyAt(Object& object, double gameTime) {
    delayedDestroys_.emplace_back(gameTime, object.Id());
}

void Lifecycle::ProcessDestroys() {
    const double now = world_.time().time();
    // Due entries move to the ordinary queue and get a null id for the erase below. With now at
    // 5.0, one due at 5.0 goes and one due at 5.1 stays.
    for (auto& [due, id] : delayedDestroys_) {
        if (due <= now) {
            if (Object* object = ResolveObject(id)) {
                RequestDestroy(*object);
            }
            id = {};
        }
    }
    std::erase_if(delayedDestroys_, [](const auto& entry) { return entry.second.IsNull(); });

    // Indexing up to the current size picks up requests made by hooks during the loop. An id that
    // no longer resolves gives null and matches neither cast.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        Object* object = ResolveObject(destroyQueue_[i]);
        if (auto* sceneObject = dynamic_cast<SceneObject*>(object)) {
            DestroyNow(*sceneObject);
        } else if (auto* component = dynamic_cast<Component*>(object)) {
            DestroyComponentNow(*component);
        }
    }
    destroyQueue_.clear();
    world_.scenes().activeScene().CompactObjects();
    world_.scenes().persistentScene().CompactObjects();
}

// Calls no hooks and frees nothing: the caller releases the component afterwards and then compacts
// active_.
void Lifecycle::ForgetComponent(Component& component) {
    world_.routines().StopAll(component.Id());
    world_.invokes().CancelAll(component.Id());
    if (component.enableDelivered_) {
        component.enableDelivered_ = false;
        if (component.activeIndex_ < active_.size() && active_[component.activeIndex_] == &component) {
            active_[component.activeIndex_] = nullptr;
            ++holes_;
        }
    }
    world_.objects().Unregister(component);
}

void Lifecycle::DestroyComponentNow(Component& component) {
    if (component.enableDelivered_) {
        Disable(component);
    }
    if (component.awoken_) {
        Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
    }
    // Must come before the erase, which frees the component; otherwise the registry and schedulers
    // would still know it.
    ForgetComponent(component);
    auto& components = component.sceneObject().components_;
    std::erase_if(components,
                  [&](const std::unique_ptr<Component>& held) { return held.get() == &component; });
    CompactActive();
}

void Lifecycle::DestroyNow(SceneObject& object) {
    std::vector<SceneObject*> tree;
    CollectTree(object, tree);
    // OnDisable goes through the whole tree before the first OnDestroy, and no object is freed
    // until both passes are over.
    for (SceneObject* member : tree) {
        member->destroyRequested_ = true;
        for (std::size_t i = 0; i < member->components_.size(); ++i) {
            Component& component = *member->components_[i];
            if (component.enableDelivered_) {
                Disable(component);
            }
        }
    }
    for (SceneObject* member : tree) {
        for (std::size_t i = 0; i < member->components_.size(); ++i) {
            Component& component = *member->components_[i];
            if (component.awoken_) {
                Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
            }
        }
    }
    // The hooks may have grown the tree; collect it again before freeing it.
    tree.clear();
    CollectTree(object, tree);
    // Only the root can have a parent that survives, and that parent must not keep a freed child.
    if (Transform* parent = object.transform().parent()) {
        parent->DetachChild(object.transform());
        object.transform().parent_ = nullptr;
    }
    // Holding ownership here keeps the objects in memory until the whole tree is unregistered.
    std::vector<std::unique_ptr<SceneObject>> released;
    for (SceneObject* member : tree) {
        for (auto& component : member->components_) {
            ForgetComponent(*component);
        }
        world_.objects().Unregister(*member);
        released.push_back(member->scene().Release(*member));
    }
    CompactActive();
    // Children first, so that no transform outlives its parent's bookkeeping.
    while (!released.empty()) {
        released.pop_back();
    }
}

} // namespace engine
