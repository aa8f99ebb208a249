#pragma once

#include "engine/fsm/ValueType.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Blackboard;
class GraphOwner;
class ParamBase;
class SceneObject;
class Transform;
class TypeInfo;
class TypeRegistry;
class World;

enum class ActionStatus { Idle, Running, Success, Failure };

// What a graph file is checked against while it loads, for checks an action makes of its own fields.
class ActionCheck {
public:
    virtual ~ActionCheck() = default;
    virtual const TypeRegistry& types() const = 0;
    // The declared type of a blackboard variable of the graph; nothing when it declares none such.
    virtual std::optional<ValueType> VariableType(std::string_view name) const = 0;
    virtual void Error(std::string_view field, const std::string& message) = 0;
};

// One action of a graph state, run for one graph owner. It starts when its state reaches it, is
// updated every frame while it runs, and finishes itself with success or failure; the graph may stop
// it early (state left, graph stopped) or pause it. Its parameters are read when it starts.
class ActionTask {
public:
    ActionTask() = default;
    ActionTask(const ActionTask&) = delete;
    ActionTask& operator=(const ActionTask&) = delete;
    virtual ~ActionTask() = default;

    const TypeInfo* Type() const { return type_; }
    ActionStatus status() const { return status_; }
    bool isRunning() const { return status_ == ActionStatus::Running; }
    // Game seconds since it started, not counting paused time.
    float elapsedTime() const { return static_cast<float>(elapsed_); }
    const std::vector<ParamBase*>& params() const { return params_; }
    const ParamBase* FindParam(std::string_view name) const;

    // What a graph listing shows for it; the type's name unless the action says more.
    virtual std::string Description() const;
    // Checks of authored data beyond what the field types check (variable and operation names).
    virtual void Validate(ActionCheck& check) const { (void)check; }
    // "graph 'name' on 'object path', state 'name', action Type", for messages.
    std::string Where() const;

protected:
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    // After it finished itself, or when the graph stops it while it runs.
    virtual void OnStop() {}
    // The graph pauses while it runs; it goes on updating when the graph resumes.
    virtual void OnPause() {}

    // Finishes a running action; ignored once it has finished or been stopped.
    void EndAction(bool success);

    GraphOwner& owner() const { return *owner_; }
    SceneObject& agent() const;
    Transform& agentTransform() const;
    Blackboard& blackboard() const;
    World& world() const;

private:
    friend class GraphRunner;
    friend struct ActionFactoryAccess;

    void Attach(GraphOwner& owner, const std::string& stateName);
    void Begin();
    void Tick(float deltaSeconds);
    void Interrupt();
    void Pause();

    // The action belongs to its owner's running graph and never outlives it.
    GraphOwner* owner_ = nullptr;
    const std::string* stateName_ = nullptr;
    const TypeInfo* type_ = nullptr;
    std::vector<ParamBase*> params_;
    ActionStatus status_ = ActionStatus::Idle;
    double elapsed_ = 0.0;
};

} // namespace engine
