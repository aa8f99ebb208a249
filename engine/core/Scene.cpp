/*
 * Owns a scene's objects in one list and finds them by root or path. Release empties an object's
 * slot but leaves it in the list, so walks must skip null entries until CompactObjects removes
 * them.
 */
#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

Scene::~Scene() = default;

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& object : objects_) {
        if (object && !object->transform().parent()) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

// For "A/B/C" the root name is "A" and "B/C" is looked up below it. When several roots share the
// name, a failed search moves on to the next one.
SceneObject* Scene::FindByPath(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& object : objects_) {
        if (!object || object->transform().parent() || object->name() != rootName) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return object.get();
        }
        if (Transform* found = object->transform().Find(path.substr(slash + 1))) {
            return &found->Owner();
        }
    }
    return nullptr;
}

SceneObject& Scene::Adopt(std::unique_ptr<SceneObject> object) {
    object->world().NoteObjectEntered(*object);
    object->scene_ = this;
    // Growing the list moves only the owning pointers, so references to objects stay valid.
    objects_.push_back(std::move(object));
    return *objects_.back();
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject& object) {
    const auto it =
        std::find_if(objects_.begin(), objects_.end(),
                     [&](const std::unique_ptr<SceneObject>& held) { return held.get() == &object; });
    if (it == objects_.end()) {
        return nullptr;
    }
    hasReleased_ = true;
    object.world().NoteObjectLeaving(object);
    // Moving out leaves a null slot rather than shifting the later entries; ownership passes to
    // the caller.
    return std::move(*it);
}

void Scene::CompactObjects() {
    if (!hasReleased_) {
        return;
    }
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& held) { return !held; });
    hasReleased_ = false;
}

} // namespace engine
