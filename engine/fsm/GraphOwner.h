#pragma once

#include "engine/core/Component.h"
#include "engine/fsm/Blackboard.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Graph;
class GraphRunner;
class TypeConverters;

enum class GraphDisableAction { Stop, Pause };

// Runs an authored graph (content/graphs) for its scene object: on enable when startOnEnable is set,
// or when StartGraph is called. Code sets the blackboard's variables by name and sends the graph
// named events; the graph's actions call the object's operations. Disabling stops the graph (or
// pauses it, by disableAction); events reach only a running graph.
class GraphOwner : public Component {
public:
    GraphOwner();
    ~GraphOwner() override;

    Graph* graph = nullptr;
    bool startOnEnable = true;
    GraphDisableAction disableAction = GraphDisableAction::Stop;

    // By the graph's asset name; false (and an error) when there is no such graph.
    bool SetGraph(std::string_view name);
    // Stops the running graph first; the new graph's variables are declared on the blackboard.
    void SetGraph(Graph* newGraph);
    // Starts the graph at its start state, or resumes it when paused. False without a graph.
    bool StartGraph();
    void StopGraph();
    void PauseGraph();
    bool isRunning() const;
    bool isPaused() const;
    // The current state's name; empty when the graph is not running.
    std::string_view currentStateName() const;

    // Sends a named event with an optional value and sender. Ignored (false) when the graph is not
    // running or the owner is being destroyed; an event the graph has no transition for is dropped.
    bool SendEvent(std::string name);
    bool SendEvent(std::string_view name, const Value& value, const Object* sender = nullptr);

    Blackboard& blackboard() { return blackboard_; }
    const Blackboard& blackboard() const { return blackboard_; }
    const TypeConverters& converters() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ActionTask;

    void NotifyActionEnded();
    void DeclareVariables();
    bool IsGoing() const;

    Blackboard blackboard_;
    std::unique_ptr<GraphRunner> runner_;
    const Graph* declared_ = nullptr;
};

} // namespace engine
