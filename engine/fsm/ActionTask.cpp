/*
 * Runs the life of a graph action, from Attach through Begin and Tick to EndAction or Interrupt.
 * Attach must come first, since Begin and the accessors use the owner without checking it. The
 * status gates the rest: ticks, pauses and stops have an effect only while the action is running,
 * so OnStop runs once per run.
 */
#include "engine/fsm/ActionTask.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/fsm/Graph.h"
#include "engine/fsm/GraphOwner.h"
#include "engine/fsm/Param.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

// Here rather than with the other factories: the registry knows actions only by declaration.
std::unique_ptr<ActionTask> TypeInfo::CreateAction() const {
    // Types registered without an action factory give null.
    return createAction_ ? createAction_() : nullptr;
}

const ParamBase* ActionTask::FindParam(std::string_view name) const {
    for (const ParamBase* param : params_) {
        if (param->name() == name) {
            return param;
        }
    }
    return nullptr;
}

std::string ActionTask::Description() const {
    return type_ ? type_->Name() : std::string("Action");
}

// Builds the location text for messages, such as "graph 'patrol' on 'Guard', state 'Idle', action
// Wait". Before Attach it shrinks to "graph, action Wait".
std::string ActionTask::Where() const {
    std::string text = "graph";
    if (owner_) {
        const Graph* graph = owner_->graph;
        text += " '" + (graph ? graph->id() : std::string()) + "' on '" + owner_->sceneObject().Path() + "'";
    }
    if (stateName_) {
        text += ", state '" + *stateName_ + "'";
    }
    return text + ", action " + Description();
}

SceneObject& ActionTask::agent() const {
    return owner_->sceneObject();
}

Transform& ActionTask::agentTransform() const {
    return owner_->sceneObject().transform();
}

Blackboard& ActionTask::blackboard() const {
    return owner_->blackboard();
}

World& ActionTask::world() const {
    return owner_->world();
}

void ActionTask::EndAction(bool success) {
    if (status_ != ActionStatus::Running) {
        return;
    }
    // The status changes before OnStop, so an EndAction call from inside it returns at once. The
    // owner is told last, after the action has cleaned up.
    status_ = success ? ActionStatus::Success : ActionStatus::Failure;
    OnStop();
    owner_->NotifyActionEnded();
}

// Keeps the address of the state name, not a copy, so the string must outlive the action's use of
// it.
void ActionTask::Attach(GraphOwner& owner, const std::string& stateName) {
    owner_ = &owner;
    stateName_ = &stateName;
}

void ActionTask::Begin() {
    elapsed_ = 0.0;
    status_ = ActionStatus::Running;
    const ParamSource source{owner_->blackboard(), owner_->converters(), owner_->world().types(), *this};
    // Parameters are read afresh on each start, before OnStart, which may already use them or call
    // EndAction.
    for (ParamBase* param : params_) {
        param->Read(source);
    }
    OnStart();
}

void ActionTask::Tick(float deltaSeconds) {
    if (status_ != ActionStatus::Running) {
        return;
    }
    // Time is added first, so OnUpdate sees the current tick included.
    elapsed_ += deltaSeconds;
    OnUpdate();
}

// Stops without a result and without notifying the owner, unlike EndAction.
void ActionTask::Interrupt() {
    if (status_ != ActionStatus::Running) {
        return;
    }
    status_ = ActionStatus::Idle;
    OnStop();
}

void ActionTask::Pause() {
    if (status_ == ActionStatus::Running) {
        OnPause();
    }
}

} // namespace engine
