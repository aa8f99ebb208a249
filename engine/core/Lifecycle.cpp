/*
 * Delivers the component hooks and carries out destruction. Attaching, enabling and activating
 * lead to Awaken and Enable, which enter a component in one list per step hook and queue its id
 * for Start; RunStarts and the step runs then walk those. Destruction is only requested at first,
 * and ProcessDestroys later delivers the last hooks and frees the objects. Hooks may call back
 * into all of this, so the walks go by index, the queues hold ids, and a component leaving a list
 * blanks its slot until no walk is running.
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

// Parents come before their children, an order DestroyNow relies on when it frees from the back.
void CollectTree(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children()) {
        CollectTree(child->Owner(), out);
    }
}

} // namespace

Lifecycle::~Lifecycle() = default;

// While a tree is being built nothing is delivered here; WakeBuiltTree does it for the whole tree.
void Lifecycle::OnComponentAttached(Component& component) {
    if (building_ > 0 || !component.sceneObject().activeInHierarchy()) {
        return;
    }
    Awaken(component);
    // Read after Awake, since that hook may have disabled the component or asked for its
    // destruction.
    if (component.enabled_ && !component.IsDestroyRequested()) {
        Enable(component);
    }
}

// Before Awake, or on an inactive object, only the flag changes and a later activation acts on it.
// Checking enableDelivered_ keeps OnEnable and OnDisable paired.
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
        // Awake may have changed any of these, or already caused the enabling itself.
        if (component.enabled_ && !component.enableDelivered_ && !component.IsDestroyRequested() &&
            object.activeInHierarchy()) {
            Enable(component);
        }
    }
    // Walks a copy, because hooks may add, remove or move children. Each level of the recursion
    // holds its own list.
    auto children = childLists_.Borrow();
    children->assign(object.transform().children().begin(), object.transform().children().end());
    for (Transform* child : *children) {
        ActivateTree(child->Owner());
    }
}

// Routines stop even on disabled components. The enabled flag is left as it was, so activating the
// object again enables the same components.
void Lifecycle::DeactivateTree(SceneObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        world_.routines().StopAll(component.Id());
        if (component.enableDelivered_) {
            Disable(component);
        }
    }
    auto children = childLists_.Borrow();
    children->assign(object.transform().children().begin(), object.transform().children().end());
    for (Transform* child : *children) {
        // An OnDisable hook may have switched things back on; a child that is active again is left
        // alone.
        if (!child->Owner().activeInHierarchy()) {
            DeactivateTree(child->Owner());
        }
    }
}

void Lifecycle::Awaken(Component& component) {
    if (component.awoken_) {
        return;
    }
    // Set before the call, so Awake runs once even if it throws or leads back here.
    component.awoken_ = true;
    Guarded(component, "Awake", [&] { component.Awake(); });
}

// Hooks already known to be the empty default are skipped. The slot number is the size before the
// push: the fourth member gets 3.
void Lifecycle::JoinHookLists(Component& component) {
    for (std::size_t h = 0; h < kStepHookCount; ++h) {
        if (component.HookUnused(static_cast<StepHook>(h))) {
            continue;
        }
        std::vector<Component*>& members = hookLists_[h].members;
        component.hookIndex_[h] = static_cast<std::uint32_t>(members.size());
        members.push_back(&component);
    }
    ++enabledCount_;
}

void Lifecycle::LeaveHookList(Component& component, StepHook hook) {
    const auto h = static_cast<std::size_t>(hook);
    HookList& list = hookLists_[h];
    const std::uint32_t index = component.hookIndex_[h];
    // The stored index may be stale, or never set for a list the component did not join, so the
    // slot must still hold this component. Blanking keeps the other indices valid: A, B, C without
    // B becomes A, null, C, and C stays at 2.
    if (index < list.members.size() && list.members[index] == &component) {
        list.members[index] = nullptr;
        ++list.holes;
    }
}

void Lifecycle::LeaveHookLists(Component& component) {
    for (std::size_t h = 0; h < kStepHookCount; ++h) {
        LeaveHookList(component, static_cast<StepHook>(h));
    }
    --enabledCount_;
}

// The flag and the lists are settled before OnEnable runs, so a hook that disables its own
// component finds it fully entered and can take it out.
void Lifecycle::Enable(Component& component) {
    component.enableDelivered_ = true;
    JoinHookLists(component);
    if (!component.started_ && !component.startQueued_) {
        component.startQueued_ = true;
        startQueue_.push_back(component.Id());
    }
    Guarded(component, "OnEnable", [&] { component.OnEnable(); });
}

void Lifecycle::Disable(Component& component) {
    component.enableDelivered_ = false;
    LeaveHookLists(component);
    Guarded(component, "OnDisable", [&] { component.OnDisable(); });
    CompactHookLists();
}

// The size is read anew each round, so components enabled by a Start hook get their own Start in
// this same pass.
void Lifecycle::RunStarts() {
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        auto* component = static_cast<Component*>(ResolveObject(startQueue_[i]));
        if (!component) {
            continue;
        }
        // Cleared even if Start is skipped below: a component disabled by now is queued again at
        // its next enabling.
        component->startQueued_ = false;
        if (component->started_ || !component->enableDelivered_ || component->IsDestroyRequested()) {
            continue;
        }
        component->started_ = true;
        Guarded(*component, "Start", [&] { component->Start(); });
    }
    startQueue_.clear();
}

// While iterating_ is above 0 no list is compacted, so the indices hold through nested runs and
// through components being disabled midway.
template <class Call>
void Lifecycle::RunHook(StepHook hook, const char* hookName, Call call) {
    ++iterating_;
    // By index: hooks may enable components, which join the list's end and wait for the next step.
    std::vector<Component*>& members = hookLists_[static_cast<std::size_t>(hook)].members;
    const std::size_t count = members.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = members[i];
        // Blank slots belong to components that left; those without their Start yet wait for a
        // later step.
        if (!component || !component->started_) {
            continue;
        }
        Guarded(*component, hookName, [&] { call(*component); });
        // The empty default marks itself when it runs, so an unused hook costs one call and
        // JoinHookLists leaves it out from then on.
        if (component->HookUnused(hook)) {
            LeaveHookList(*component, hook);
        }
    }
    --iterating_;
    CompactHookLists();
}

void Lifecycle::RunFixedUpdate() {
    RunHook(StepHook::FixedUpdate, "FixedUpdate", [](Component& component) { component.FixedUpdate(); });
}

void Lifecycle::RunUpdate() {
    RunHook(StepHook::Update, "Update", [](Component& component) { component.Update(); });
}

void Lifecycle::RunLateUpdate() {
    RunHook(StepHook::LateUpdate, "LateUpdate", [](Component& component) { component.LateUpdate(); });
}

// Order is kept while the gaps close, so the indices must be written again: A, null, C becomes A,
// C, and C moves from 2 to 1.
void Lifecycle::CompactHookLists() {
    if (iterating_ > 0) {
        return;
    }
    for (std::size_t h = 0; h < kStepHookCount; ++h) {
        HookList& list = hookLists_[h];
        if (list.holes == 0) {
            continue;
        }
        std::erase(list.members, nullptr);
        for (std::size_t i = 0; i < list.members.size(); ++i) {
            list.members[i]->hookIndex_[h] = static_cast<std::uint32_t>(i);
        }
        list.holes = 0;
    }
}

// Only marks and queues the object, which stays in memory until ProcessDestroys; the flag makes
// repeated requests harmless.
void Lifecycle::RequestDestroy(Object& object) {
    if (object.destroyRequested_) {
        return;
    }
    object.destroyRequested_ = true;
    // Lookups stop finding a component once its destruction is asked for: what they kept is out of date.
    if (auto* component = dynamic_cast<Component*>(&object)) {
        world_.NoteComponentChanged(*component);
    }
    destroyQueue_.push_back(object.Id());
}

// The object is not marked yet and counts as alive until its time comes.
void Lifecycle::RequestDestroyAt(Object& object, double gameTime) {
    delayedDestroys_.emplace_back(gameTime, object.Id());
}

// Delayed requests that are due join the queue first, so they are carried out in this same pass.
// Their ids are nulled in the loop and erased afterwards, which keeps the walk intact.
void Lifecycle::ProcessDestroys() {
    const double now = world_.time().time();
    for (auto& [due, id] : delayedDestroys_) {
        if (due <= now) {
            if (Object* object = ResolveObject(id)) {
                RequestDestroy(*object);
            }
            id = {};
        }
    }
    std::erase_if(delayedDestroys_, [](const auto& entry) { return entry.second.IsNull(); });

    // OnDisable and OnDestroy hooks may queue more, which this loop reaches too. An id that no
    // longer resolves, such as a component freed with its object earlier in the queue, fails both
    // casts and is passed over.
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

// Delivers no hook, and may leave blank slots in the hook lists, so the callers compact
// afterwards.
void Lifecycle::ForgetComponent(Component& component) {
    world_.routines().StopAll(component.Id());
    world_.invokes().CancelAll(component.Id());
    if (component.enableDelivered_) {
        component.enableDelivered_ = false;
        LeaveHookLists(component);
    }
    world_.objects().Unregister(component);
}

// OnDestroy goes only to components that had their Awake. The world is told before the erase,
// which frees the component and ends any use of the reference.
void Lifecycle::DestroyComponentNow(Component& component) {
    if (component.enableDelivered_) {
        Disable(component);
    }
    if (component.awoken_) {
        Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
    }
    ForgetComponent(component);
    world_.NoteComponentChanged(component);
    auto& components = component.sceneObject().components_;
    std::erase_if(components,
                  [&](const std::unique_ptr<Component>& held) { return held.get() == &component; });
    CompactHookLists();
}

void Lifecycle::DestroyNow(SceneObject& object) {
    auto treeLease = treeLists_.Borrow();
    std::vector<SceneObject*>& tree = *treeLease;
    CollectTree(object, tree);
    // A pass of its own, so that OnDisable reaches the whole tree while all its objects still
    // exist and before the first OnDestroy. Marking a member also makes ActivateTree refuse it.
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
    // The parent survives, so it must let go of this child before the child is freed.
    if (Transform* parent = object.transform().parent()) {
        parent->DetachChild(object.transform());
        object.transform().parent_ = nullptr;
    }
    auto releasedLease = releaseLists_.Borrow();
    std::vector<std::unique_ptr<SceneObject>>& released = *releasedLease;
    // Every member is unregistered and taken from its scene before any is freed, so no lookup by
    // id can reach a half-freed tree.
    for (SceneObject* member : tree) {
        for (auto& component : member->components_) {
            ForgetComponent(*component);
        }
        world_.objects().Unregister(*member);
        released.push_back(member->scene().Release(*member));
    }
    CompactHookLists();
    // Children first, so that no transform outlives its parent's bookkeeping.
    while (!released.empty()) {
        released.pop_back();
    }
}

} // namespace engine
