/*
 * Ties a scene object's components and activity to the world. Construction registers the object,
 * Attach prepares and registers a component before the lifecycle hears of it, and destruction
 * unregisters them all. Activity is recomputed from an object down through its descendants, but
 * the lifecycle is told just about the object where the change began.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

#include <typeindex>

namespace engine {

SceneObject::SceneObject(World& world, Scene& scene, std::string name)
    : world_(world), scene_(&scene), name_(std::move(name)), transform_(*this) {
    world_.objects().Register(*this);
}

SceneObject::~SceneObject() {
    // The components are freed after this body, when components_ is destroyed, so here they are
    // still alive to be unregistered.
    for (auto& component : components_) {
        world_.objects().Unregister(*component);
    }
    world_.objects().Unregister(*this);
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    // Stays valid after the move below: the component keeps its place on the heap and just its
    // ownership passes to components_.
    Component& attached = *component;
    attached.owner_ = this;
    // typeid on a reference gives the dynamic type, so a component handed over as its base is
    // still found under its real type.
    attached.type_ = world_.types().Find(std::type_index(typeid(attached)));
    world_.objects().Register(attached);
    components_.push_back(std::move(component));
    world_.NoteComponentChanged(attached);
    world_.lifecycle().OnComponentAttached(attached);
    return attached;
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
    std::unique_ptr<Component> component = type.CreateComponent();
    if (!component) {
        return nullptr;
    }
    return &Attach(std::move(component));
}

Component* SceneObject::GetComponent(const TypeInfo& type) const {
    for (const auto& component : components_) {
        // A component without a known type cannot match, and one about to be destroyed no longer
        // counts.
        if (component->Type() && component->Type()->IsA(type) && !component->IsDestroyRequested()) {
            return component.get();
        }
    }
    return nullptr;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    UpdateActiveInHierarchy();
}

void SceneObject::UpdateActiveInHierarchy() {
    // Read before the refresh overwrites it. Switching on an object under an inactive parent
    // leaves both values false, so no hook runs.
    const bool wasActive = activeInHierarchy_;
    RefreshActiveInHierarchy();
    if (!wasActive && activeInHierarchy_) {
        world_.lifecycle().OnObjectActivated(*this);
    } else if (wasActive && !activeInHierarchy_) {
        world_.lifecycle().OnObjectDeactivated(*this);
    }
}

void SceneObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    // Set before the loop, because the children read this flag through their parent.
    activeInHierarchy_ = activeSelf_ && (!parent || parent->Owner().activeInHierarchy());
    for (Transform* child : transform_.children()) {
        child->Owner().RefreshActiveInHierarchy();
    }
}

std::string SceneObject::Path() const {
    const Transform* parent = transform_.parent();
    return parent ? parent->Owner().Path() + "/" + name_ : name_;
}

SceneObject* FindAmongRoots(const std::vector<SceneObject*>& roots, std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (SceneObject* root : roots) {
        if (root->name() != rootName) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return root;
        }
        // When several roots share the name, one lacking the rest of the path does not end the
        // search; the next is tried.
        if (Transform* found = root->transform().Find(path.substr(slash + 1))) {
            return &found->Owner();
        }
    }
    return nullptr;
}

} // namespace engine
