/*
 * Hands out copies of a template, preferring idle ones over new instances. Take places and
 * activates a copy, Return switches it off and queues its handle, and TakeIdle pops from the back,
 * so the latest returned goes out first. Handles, not pointers, let a copy destroyed while idle
 * read as empty and be passed over.
 */
#include "engine/core/ObjectPool.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

void ObjectPool::SetTemplate(SceneObject* templateObject) {
    if (template_.Get() == templateObject) {
        return;
    }
    template_ = templateObject;
    idle_.clear();
}

SceneObject* ObjectPool::TakeIdle() {
    while (!idle_.empty()) {
        SceneObject* object = idle_.back().Get();
        idle_.pop_back();
        if (object && !object->IsDestroyRequested()) {
            return object;
        }
    }
    return nullptr;
}

SceneObject* ObjectPool::Take(const glm::vec3& position, const glm::quat& rotation, Transform* parent) {
    if (SceneObject* reused = TakeIdle()) {
        Transform& transform = reused->transform();
        // The parent goes first because SetPosition and SetRotation convert world values through
        // the current parent. Activation comes last, so the lifecycle hears of the copy only once
        // it is placed.
        transform.SetParent(parent);
        transform.SetPosition(position);
        transform.SetRotation(rotation);
        transform.SetLocalScale(glm::vec3(0.0F));
        reused->SetActive(true);
        return reused;
    }
    SceneObject* original = template_.Get();
    if (!original) {
        return nullptr;
    }
    SceneObject& copy = original->world().Instantiate(*original, parent);
    ++created_;
    copy.transform().SetPosition(position);
    copy.transform().SetRotation(rotation);
    copy.SetActive(true);
    return &copy;
}

bool ObjectPool::IsIdle(const SceneObject& object) const {
    const auto ref = Ref<SceneObject>::FromId(object.Id());
    return std::find(idle_.begin(), idle_.end(), ref) != idle_.end();
}

void ObjectPool::Return(SceneObject& object) {
    if (IsIdle(object)) {
        return;
    }
    object.SetActive(false);
    idle_.emplace_back(&object);
}

} // namespace engine
