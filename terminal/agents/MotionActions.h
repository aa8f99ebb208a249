#pragma once

#include "engine/core/Ref.h"
#include "engine/fsm/ActionTask.h"
#include "engine/fsm/Param.h"
#include "engine/tween/TweenHandle.h"
#include "terminal/agents/ActionRunGuard.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>

namespace engine {
class SceneObject;
}

// Graph actions that move or turn their owner with a tween and succeed when it completes.
class TweenAction : public engine::ActionTask {
public:
    // The rotation that looks along direction with up as up (+Z forward); from when direction is
    // too short to look along.
    static glm::quat LookRotation(const glm::vec3& direction, const glm::vec3& up, const glm::quat& from);

protected:
    // Ends this run with success when the tween completes.
    template <class Handle>
    Handle& SucceedOnComplete(Handle& tween) {
        return tween.OnComplete(guard_.Guard([this] { EndAction(true); }));
    }
    void NewRun() { guard_.NewRun(); }
    // Turns the owner to the rotation over time, ending with success.
    engine::TweenHandle TurnTo(const glm::quat& rotation, float seconds);

private:
    ActionRunGuard guard_;
};

// Carries the owner onto the target's position.
class DOMove : public TweenAction {
public:
    static constexpr float kSeconds = 0.5F;
    engine::Param<engine::Ref<engine::SceneObject>> target;

    std::string Description() const override { return "DOMove to " + target.Text(); }

protected:
    void OnStart() override;
};

// Carries the owner onto the target's position, then turns it to the target's rotation.
class DOMoveAndRotate : public TweenAction {
public:
    static constexpr float kSeconds = 0.5F;
    engine::Param<engine::Ref<engine::SceneObject>> target;

    std::string Description() const override { return "DOMoveAndRotate to " + target.Text(); }

protected:
    void OnStart() override;
};

// A turn that stopping or pausing the action stops.
class StoppableTurnAction : public TweenAction {
protected:
    void OnStop() override { rotateTween.Kill(); }
    void OnPause() override { rotateTween.Kill(); }

    engine::TweenHandle rotateTween;
};

// Turns the owner to face the way the target faces.
class FaceDirection : public StoppableTurnAction {
public:
    engine::Param<engine::Ref<engine::SceneObject>> target;
    engine::Param<float> time{0.5F};

    std::string Description() const override { return "Face to " + target.Text(); }

protected:
    void OnStart() override;
};

// Turns the owner to look along a direction, world up as up.
class FaceDirectionVector3 : public StoppableTurnAction {
public:
    engine::Param<glm::vec3> target;
    engine::Param<float> time{0.5F};

    std::string Description() const override { return "Face to " + target.Text(); }

protected:
    void OnStart() override;
};

// Turns the owner to look at a point, tilting as needed.
class DOLookAt : public TweenAction {
public:
    engine::Param<glm::vec3> vector;
    engine::Param<float> time{0.5F};

protected:
    void OnStart() override;
};

// Turns the owner about the vertical only, to face a point.
class DOLookAtXZ : public TweenAction {
public:
    engine::Param<glm::vec3> vector;
    engine::Param<float> time{0.5F};

    std::string Description() const override { return "DO Look At XZ " + vector.Text(); }

protected:
    void OnStart() override;
};

// Turns the owner to look along a direction.
class DODirection : public TweenAction {
public:
    engine::Param<glm::vec3> vector;
    engine::Param<float> time{0.5F};

    std::string Description() const override { return "DO Direction " + vector.Text(); }

protected:
    void OnStart() override;
};

// Circles the owner about the vertical axis through a pivot, for as long as the state lasts.
class RotateAround : public engine::ActionTask {
public:
    engine::Param<glm::vec3> vector;
    // Degrees per second.
    engine::Param<float> speed{0.0F};
    engine::Param<bool> repeat{false};

protected:
    void OnUpdate() override;
};
