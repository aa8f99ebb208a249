/*
 * Registers the graph owner component, its enum and asset type, and the general-purpose graph
 * actions with the type registry. Each chain pairs a text name with a C++ member, so renaming a
 * member leaves the registered name as it was, while changing the text changes what lookups by
 * name must use.
 */
#include "engine/fsm/FsmTypes.h"

#include "engine/fsm/ActionRegistration.h"
#include "engine/fsm/GenericActions.h"
#include "engine/fsm/Graph.h"
#include "engine/fsm/GraphOwner.h"

namespace engine {

void RegisterFsmTypes(TypeRegistry& registry) {
    registry.Enum<GraphDisableAction>(
        "GraphDisableAction", {{"Stop", GraphDisableAction::Stop}, {"Pause", GraphDisableAction::Pause}});
    // Graphs come from content/graphs only; the type is registered for "@name" references.
    registry.Asset<Graph>("Graph");
    // SendEvent is overloaded, so the cast selects the version that takes a single string and
    // returns bool; a bare member pointer would be ambiguous.
    registry.Component<GraphOwner>("GraphOwner")
        .Field("graph", &GraphOwner::graph)
        .Field("startOnEnable", &GraphOwner::startOnEnable)
        .Field("disableAction", &GraphOwner::disableAction)
        .Operation("StartGraph", &GraphOwner::StartGraph)
        .Operation("StopGraph", &GraphOwner::StopGraph)
        .Operation("PauseGraph", &GraphOwner::PauseGraph)
        .Operation("SendEvent", static_cast<bool (GraphOwner::*)(std::string)>(&GraphOwner::SendEvent));
    // Param registers an action parameter, read when the action starts, while Field registers a
    // plain member such as the operation's name.
    registry.Action<CallOperationAction>("CallOperation")
        .Param("target", &CallOperationAction::target)
        .Field("component", &CallOperationAction::component)
        .Field("operation", &CallOperationAction::operation)
        .Param("argument", &CallOperationAction::argument)
        .Param("secondArgument", &CallOperationAction::secondArgument)
        .Field("store", &CallOperationAction::store)
        .Field("requireResult", &CallOperationAction::requireResult);
    registry.Action<GetFieldAction>("GetField")
        .Param("target", &GetFieldAction::target)
        .Field("component", &GetFieldAction::component)
        .Field("field", &GetFieldAction::field)
        .Field("store", &GetFieldAction::store);
    registry.Action<CheckVariableAction>("CheckVariable").Field("variable", &CheckVariableAction::variable);
    registry.Action<SetVariableAction>("SetVariable")
        .Field("variable", &SetVariableAction::variable)
        .Param("value", &SetVariableAction::value);
    // Shares its text name with the GraphOwner operation above, but is registered separately, as
    // an action that a graph state runs.
    registry.Action<SendEventAction>("SendEvent")
        .Param("event", &SendEventAction::event)
        .Param("value", &SendEventAction::value)
        .Param("target", &SendEventAction::target);
    registry.Action<WaitAction>("Wait").Param("seconds", &WaitAction::seconds);
}

} // namespace engine
