/*
 * Ties a scene object's life to one graph run: Awake declares the graph's variables, OnEnable
 * starts or resumes, Update passes the frame time on, OnDisable pauses or stops, and OnDestroy
 * stops. The run lives in a GraphRunner that StartGraph makes on first need and keeps for later
 * starts, while the blackboard belongs to the owner and outlasts a change of graph. Starts and
 * events are refused once the object or an ancestor is due for destruction.
 */
#include "engine/fsm/GraphOwner.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fsm/Graph.h"
#include "engine/fsm/GraphRunner.h"
#include "engine/fsm/GraphSystem.h"

namespace engine {

GraphOwner::GraphOwner() = default;

// Defined here because deleting runner_ needs the full GraphRunner type, which the header only
// declares.
GraphOwner::~GraphOwner() = default;

bool GraphOwner::SetGraph(std::string_view name) {
    Graph* found = world().assets().Find<Graph>(name);
    if (!found) {
        Log::Error("GraphOwner on '" + sceneObject().Path() + "': no graph named '" + std::string(name) +
                   "'.");
        return false;
    }
    SetGraph(found);
    return true;
}

void GraphOwner::SetGraph(Graph* newGraph) {
    if (newGraph == graph && runner_) {
        return;
    }
    // A busy runner has its own methods on the call stack, so resetting runner_ here would destroy
    // it under them.
    if (runner_ && runner_->busy()) {
        Log::Warning("GraphOwner on '" + sceneObject().Path() +
                     "': the graph cannot change while one of its actions runs.");
        return;
    }
    StopGraph();
    runner_.reset();
    graph = newGraph;
    DeclareVariables();
}

bool GraphOwner::StartGraph() {
    if (IsGoing()) {
        return false;
    }
    if (!graph) {
        Log::Error("GraphOwner on '" + sceneObject().Path() + "' has no graph to start.");
        return false;
    }
    // The field graph is public and may have been assigned without SetGraph; a runner made for
    // another graph is stopped and replaced.
    if (!runner_ || &runner_->graph() != graph) {
        if (runner_ && runner_->busy()) {
            return false;
        }
        if (runner_) {
            runner_->Stop();
        }
        DeclareVariables();
        runner_ = std::make_unique<GraphRunner>(*this, *graph);
    }
    runner_->Start();
    return true;
}

void GraphOwner::StopGraph() {
    if (runner_) {
        runner_->Stop();
    }
}

void GraphOwner::PauseGraph() {
    if (runner_) {
        runner_->Pause();
    }
}

bool GraphOwner::isRunning() const {
    return runner_ && runner_->running() && !runner_->paused();
}

bool GraphOwner::isPaused() const {
    return runner_ && runner_->paused();
}

std::string_view GraphOwner::currentStateName() const {
    const GraphState* state = runner_ && runner_->running() ? runner_->currentState() : nullptr;
    return state ? std::string_view(state->name) : std::string_view();
}

bool GraphOwner::SendEvent(std::string name) {
    return SendEvent(name, Value{}, nullptr);
}

bool GraphOwner::SendEvent(std::string_view name, const Value& value, const Object* sender) {
    if (!runner_ || IsGoing()) {
        return false;
    }
    return runner_->SendEvent(name, value, sender ? sender->Id() : ObjectId{});
}

const TypeConverters& GraphOwner::converters() const {
    if (const auto* system = world().GetSystem<GraphSystem>()) {
        return system->converters();
    }
    // Static because the method returns a reference, which must stay valid in a world without a
    // GraphSystem.
    static const TypeConverters none;
    return none;
}

void GraphOwner::Awake() {
    DeclareVariables();
}

void GraphOwner::OnEnable() {
    // A paused run resumes even when startOnEnable is false.
    if (graph && (isPaused() || startOnEnable)) {
        StartGraph();
    }
}

void GraphOwner::Update() {
    if (runner_) {
        runner_->Update(world().time().deltaTime());
    }
}

void GraphOwner::OnDisable() {
    if (disableAction == GraphDisableAction::Pause) {
        PauseGraph();
    } else {
        StopGraph();
    }
}

void GraphOwner::OnDestroy() {
    StopGraph();
}

void GraphOwner::NotifyActionEnded() {
    if (runner_) {
        runner_->ActionEnded();
    }
}

void GraphOwner::DeclareVariables() {
    // Nothing is redeclared while the graph stays the same, so stopping and starting it keeps the
    // values the blackboard holds.
    if (!graph || declared_ == graph) {
        return;
    }
    declared_ = graph;
    for (const GraphVariable& variable : graph->variables()) {
        blackboard_.Declare(variable.name, variable.type, variable.initial);
    }
}

bool GraphOwner::IsGoing() const {
    if (IsDestroyRequested()) {
        return true;
    }
    for (const Transform* at = &transform(); at; at = at->parent()) {
        if (at->Owner().IsDestroyRequested()) {
            return true;
        }
    }
    return false;
}

} // namespace engine
