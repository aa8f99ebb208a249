#pragma once

#include "engine/core/Ref.h"

#include <cstddef>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

class SceneObject;
class Transform;

// Copies of one template object, handed out and taken back instead of being made and destroyed each
// time. A copy handed out again comes back active at scale zero (so whatever shows it grows it from
// nothing); a returned copy is deactivated and waits for the next Take. Once the pool holds as many
// copies as are ever out at once, taking and returning allocate nothing.
class ObjectPool {
public:
    ObjectPool() = default;
    explicit ObjectPool(SceneObject& templateObject) : template_(&templateObject) {}

    SceneObject* templateObject() const { return template_.Get(); }
    // Forgets the idle copies of an earlier template; copies still out are left to their holders.
    void SetTemplate(SceneObject* templateObject);

    // An idle copy, or a new one when none is left (nothing without a template). Placed at the world
    // position and rotation under the parent, and active.
    SceneObject* Take(const glm::vec3& position, const glm::quat& rotation, Transform* parent);
    // Deactivates the copy and keeps it for reuse; returning an idle copy again changes nothing.
    void Return(SceneObject& object);

    // Copies waiting to be taken (destroyed ones are dropped as they are met).
    std::size_t IdleCount() const { return idle_.size(); }
    // Copies this pool has made.
    std::size_t CreatedCount() const { return created_; }
    void Reserve(std::size_t count) { idle_.reserve(count); }

private:
    SceneObject* TakeIdle();
    bool IsIdle(const SceneObject& object) const;

    Ref<SceneObject> template_;
    std::vector<Ref<SceneObject>> idle_;
    std::size_t created_ = 0;
};

} // namespace engine
