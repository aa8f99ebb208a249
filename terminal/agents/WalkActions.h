#pragma once

#include "engine/core/Ref.h"
#include "engine/fsm/ActionTask.h"
#include "engine/fsm/Param.h"

#include <glm/vec3.hpp>
#include <optional>
#include <string>

namespace engine {
class Animator;
class NavMeshAgent;
class SceneObject;
} // namespace engine

// Walks the owner's navigation agent to a target and succeeds on arrival; fails when the target is
// missing or the agent refuses the destination. While it walks, the bool "Walk" is set on the
// override animator, or else on the owner's own animator.
class WalkBase : public engine::ActionTask {
public:
    engine::Param<float> speed{4.0F};
    engine::Param<float> keepDistance{0.1F};
    engine::Param<engine::Ref<engine::Animator>> overrideAnimator;

    // Two destinations closer than this (squared) are one request.
    static constexpr float kSameRequestSquared = 1e-10F;
    static constexpr const char* kWalkParameter = "Walk";

protected:
    // The target's position now; nothing when the target is gone.
    virtual std::optional<glm::vec3> TargetPosition() const = 0;
    // Picks where exactly to go once the early checks passed.
    virtual void ChooseSpot(const glm::vec3& targetPosition) { (void)targetPosition; }
    // Where to send the agent this frame.
    virtual glm::vec3 Destination(const glm::vec3& targetPosition) const { return targetPosition; }

    void OnStart() override;
    void OnUpdate() override;
    void OnStop() override { Halt(); }
    void OnPause() override { Halt(); }

private:
    void Step();
    void Halt();
    engine::Animator* WalkAnimator() const;
    float Reach(const engine::NavMeshAgent& agent) const;

    engine::Ref<engine::NavMeshAgent> agent_;
    std::optional<glm::vec3> lastRequest;
    // Whether this run set "Walk", so that an immediate arrival leaves the animator alone.
    bool animating_ = false;
};

class Walk : public WalkBase {
public:
    engine::Param<engine::Ref<engine::SceneObject>> target;

    std::string Description() const override { return "Walk to " + target.Text(); }

protected:
    std::optional<glm::vec3> TargetPosition() const override;
};

// Walks to a random spot on the navigation surface near the target, which it keeps following.
class WalkNear : public Walk {
public:
    static constexpr float kNearRadius = 2.0F;

    std::string Description() const override { return "Walk near to " + target.Text(); }

protected:
    void ChooseSpot(const glm::vec3& targetPosition) override;
    glm::vec3 Destination(const glm::vec3& targetPosition) const override;

private:
    glm::vec3 randomPoint{0.0F};
    // The spot found on the surface rides along in the target's own frame; an offset with no surface
    // point near stays a plain world offset.
    bool randomPointIsLocal_ = false;
};

// Walks to a fixed position (or, bound to an object variable, the object's position at the start).
class WalkVector3 : public WalkBase {
public:
    engine::Param<glm::vec3> target;

    std::string Description() const override { return "Walk to " + target.Text(); }

protected:
    std::optional<glm::vec3> TargetPosition() const override { return target.value(); }
};
