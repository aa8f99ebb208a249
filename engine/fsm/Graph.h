#pragma once

#include "engine/assets/Asset.h"
#include "engine/fsm/ValueType.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ActionTask;
class AssetDatabase;
class TypeInfo;
class TypeRegistry;

enum class TransitionTrigger { Event, Success, Failure, Finish };

struct GraphTransition {
    TransitionTrigger trigger = TransitionTrigger::Event;
    std::string event;
    std::size_t target = 0;
    // Variables that receive the event's value and its sender; empty: not kept.
    std::string valueVariable;
    std::string senderVariable;
};

struct GraphAction {
    const TypeInfo* type = nullptr;
    // Index of the action's fields among the graph's stored documents.
    std::size_t document = 0;
};

// A state runs its actions one after another (or all at once when parallel). It succeeds when every
// action succeeded and fails with the first action that fails.
struct GraphState {
    std::string name;
    bool parallel = false;
    std::vector<GraphAction> actions;
    std::vector<GraphTransition> transitions;
};

struct GraphVariable {
    std::string name;
    ValueType type;
    Value initial;
};

// An authored agent state machine (content/graphs/<name>.json), shared by every owner that runs it;
// each owner runs its own actions. The file:
//   "variables": [{"name": "speed", "type": "float", "value": 4}, {"name": "npc", "type": "NPC"}]
//       types: bool, int, float, string, vector2/3/4, any, SceneObject (or Transform), a component type;
//       object variables start empty.
//   "start": "Idle"                                        (default: the first state)
//   "states": [{"name": "Idle", "parallel": false,
//               "actions": [{"type": "Wait", "seconds": 2}, {"type": "Walk", "target": {"var": "point"}}],
//               "transitions": [{"event": "OnGoEntry", "to": "Enter", "value": "var", "sender": "var"},
//                               {"on": "success" | "failure" | "finish", "to": "Next"}]}]
//   "anyState": [{"event": "OnDestroyed", "to": "Leave"}]  (event transitions taken in every state)
// An action's other keys are its registered fields and parameters; a parameter is a constant or
// {"var": "name"}. A state's own transitions come before the any-state ones.
class Graph final : public Asset {
    struct Key {
        explicit Key() = default;
    };

public:
    // Graphs come from files only (Load, Parse): an asset file cannot make one.
    explicit Graph(Key);
    ~Graph() override;

    // Reads and checks a graph file; nothing when it has errors, each logged with the file, the state
    // (or variable) and the field.
    static std::unique_ptr<Graph> Load(const std::filesystem::path& file, const TypeRegistry& types,
                                       AssetDatabase* assets);
    static std::unique_ptr<Graph> Parse(const nlohmann::json& document, std::string source,
                                        const TypeRegistry& types, AssetDatabase* assets);

    const std::string& source() const { return source_; }
    const std::vector<GraphVariable>& variables() const { return variables_; }
    const std::vector<GraphState>& states() const { return states_; }
    const std::vector<GraphTransition>& anyStateTransitions() const { return anyState_; }
    std::size_t startState() const { return start_; }
    std::optional<std::size_t> FindState(std::string_view name) const;

    // A new action of the entry for one owner, its fields read from the file; nothing (and an error)
    // when they no longer read.
    std::unique_ptr<ActionTask> CreateAction(const GraphAction& entry, const TypeRegistry& types,
                                             AssetDatabase* assets) const;

private:
    friend class GraphReader;
    struct Documents;

    std::string source_;
    std::vector<GraphVariable> variables_;
    std::vector<GraphState> states_;
    std::vector<GraphTransition> anyState_;
    std::size_t start_ = 0;
    std::unique_ptr<Documents> documents_;
};

} // namespace engine
