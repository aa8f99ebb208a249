/*
 * Holds a node of the scene hierarchy and its typed component lookups. A SceneObject owns its
 * components and embeds its Transform, whose links form the tree that the InChildren and InParent
 * searches walk. Lookups pass over components whose destruction was requested, and the tree
 * searches pass over inactive objects unless told otherwise. The template bodies come last, after
 * Component.h, because they need the complete Component type.
 */
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Scene;
class TypeInfo;
class World;
template <class T>
T* ComponentCast(Component& component);

// A node of a scene: name, tag, layer, active flag, transform and components.
class SceneObject final : public Object {
public:
    // Registers the object with the world but does not add it to the scene's list; Scene::Adopt
    // takes the ownership.
    SceneObject(World& world, Scene& scene, std::string name);
    ~SceneObject() override;

    World& world() const { return world_; }
    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    // Cached by RefreshActiveInHierarchy: true when this object and all its ancestors have their
    // own flag set.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <class T>
    T* AddComponent();
    // Null when the type cannot create a component.
    Component* AddComponent(const TypeInfo& type);

    template <class T>
    T* GetComponent() const;
    // Appends to out without clearing it, so results of several calls can be gathered in one list.
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    // The search starts with this object itself, then goes down.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // The search starts with this object itself, then goes up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    Component* GetComponent(const TypeInfo& type) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Names from the root down, joined with '/'.
    std::string Path() const;

private:
    friend class Transform;
    friend class Lifecycle;
    friend class Scene;
    friend class SceneManager;

    // Both AddComponent forms end here; it takes ownership, sets owner and type, and runs the
    // lifecycle's attach step.
    Component& Attach(std::unique_ptr<Component> component);
    // After the own flag or the parent changed: recomputes the activity down the hierarchy and tells
    // the lifecycle when this object's flipped.
    void UpdateActiveInHierarchy();
    // Recomputes the flags of this object and its descendants without calling the lifecycle.
    void RefreshActiveInHierarchy();

    World& world_;
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Starts true like activeSelf_, which agrees with the rule for an object that has no parent
    // yet.
    bool activeInHierarchy_ = true;
    // Declared before components_, so it is destroyed after them and a component's destructor can
    // still reach its owner's transform.
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

// The object at "Root/Child/..." whose first name is one of the roots; none when a name is missing.
SceneObject* FindAmongRoots(const std::vector<SceneObject*>& roots, std::string_view path);

} // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <class T>
T* SceneObject::AddComponent() {
    // The cast holds because Attach returns the very object made here as a T.
    return static_cast<T*>(&Attach(std::make_unique<T>()));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& component : components_) {
        if (T* typed = ComponentCast<T>(*component); typed && !component->IsDestroyRequested()) {
            return typed;
        }
    }
    return nullptr;
}

template <class T>
void SceneObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& component : components_) {
        if (T* typed = ComponentCast<T>(*component); typed && !component->IsDestroyRequested()) {
            out.push_back(typed);
        }
    }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    // Ends the whole branch: below an inactive object nothing is active in the hierarchy.
    if (!includeInactive && !activeInHierarchy_) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    // Depth first: with children B (holding C) and D, the objects are tried in the order this, B,
    // C, D.
    for (const Transform* child : transform_.children()) {
        if (T* found = child->Owner().GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return;
    }
    // Own components go in before those of the children, so a parent's come ahead of its
    // descendants' in the list.
    GetComponents(out);
    for (const Transform* child : transform_.children()) {
        child->Owner().GetComponentsInChildren(out, includeInactive);
    }
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* current = &transform_; current; current = current->parent()) {
        const SceneObject& object = current->Owner();
        // An inactive object is skipped but the climb goes on, unlike the downward searches: a
        // parent can be active while its child is not.
        if (!includeInactive && !object.activeInHierarchy()) {
            continue;
        }
        if (T* found = object.GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

} // namespace engine
