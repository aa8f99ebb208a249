/*
 * Turns a JSON document into a checked, shareable graph and later makes fresh actions from it.
 * Load reads the file and hands it to Parse, which runs a GraphReader once; the reader goes
 * through variables, then states, then the start and the any-state transitions, because each step
 * looks up names collected before it. Errors are counted along the way, and one is enough to
 * withhold the graph. Action documents are kept in the graph, so CreateAction can read the same
 * fields again for each owner through the helper used during checking.
 */
#include "engine/fsm/Graph.h"

#include "engine/assets/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/fsm/ActionTask.h"
#include "engine/fsm/Param.h"
#include "engine/reflect/Codec.h"

#include <algorithm>
#include <set>

namespace engine {

// Defined here so that the header needs only the forward declaration of the JSON type.
// GraphAction::document is an index into this list, so entries must keep their positions.
struct Graph::Documents {
    std::vector<Json> actions;
};

namespace {

// Reads the action's fields from its document; every field that does not read is reported.
template <class OnError>
std::unique_ptr<ActionTask> ReadActionFields(const TypeInfo& type, const Json& document, ReadContext& context,
                                             OnError onError) {
    // Fields the document leaves out keep the values CreateAction gave them.
    std::unique_ptr<ActionTask> action = type.CreateAction();
    for (const auto& [key, value] : document.items()) {
        if (key == "type") {
            continue;
        }
        const FieldInfo* field = type.FindField(key);
        if (!field) {
            onError(key, "unknown field of " + type.Name());
            continue;
        }
        try {
            // The field may belong to a base of the action's type, so the address is taken through
            // the declaring type. A value that does not read throws; the error is passed on under
            // its key and the loop continues with the next one.
            field->read(field->declaringType->FromRoot(action.get()), value, context);
        } catch (const std::exception& error) {
            onError(key, error.what());
        }
    }
    return action;
}

// Names must match exactly, "Success" does not. TransitionTrigger::Event has no name here, because
// event transitions are written with the "event" key instead.
std::optional<TransitionTrigger> TriggerNamed(std::string_view name) {
    if (name == "success") {
        return TransitionTrigger::Success;
    }
    if (name == "failure") {
        return TransitionTrigger::Failure;
    }
    if (name == "finish") {
        return TransitionTrigger::Finish;
    }
    return std::nullopt;
}

} // namespace

// Checks a graph document and builds the graph. Every problem is logged with the file, the place
// ("state 'Walk'", "variable 'speed'") and the field, and reading goes on so that one load reports
// them all; a graph with any problem is not used.
class GraphReader {
public:
    GraphReader(std::string source, const TypeRegistry& types, AssetDatabase* assets)
        : source_(std::move(source)), types_(types), assets_(assets),
          graph_(std::make_unique<Graph>(Graph::Key{})) {
        // The graph gets a copy because the reader goes on using its own source_ for messages and
        // for reading actions.
        graph_->source_ = source_;
        graph_->documents_ = std::make_unique<Graph::Documents>();
    }

    // Runs once per reader: on success the graph is moved out and graph_ is left empty. The order
    // matters, since states check their variables, and the start and the transitions need the list
    // of states to be complete.
    std::unique_ptr<Graph> Read(const Json& document) {
        if (!document.is_object()) {
            Error({}, {}, "a graph is one object");
            return nullptr;
        }
        CheckKeys(document, {"variables", "states", "start", "anyState"}, {}, {});
        ReadVariables(document);
        ReadStates(document);
        ReadStart(document);
        if (const auto it = document.find("anyState"); it != document.end()) {
            graph_->anyState_ = ReadTransitions(*it, "any state", "anyState", true);
        }
        // Earlier steps leave broken parts out and carry on, so graph_ may be incomplete by now;
        // the error count is what keeps such a graph from being returned.
        return errors_ == 0 ? std::move(graph_) : nullptr;
    }

    // Counts the problem as well as logging it, so each call makes the load fail. For source
    // npc.json, place state 'Walk' and field actions[0].seconds, the text starts "npc.json: state
    // 'Walk', field 'actions[0].seconds': ". An empty place or field is left out along with its
    // punctuation.
    void Error(std::string_view where, std::string_view field, std::string_view message) {
        ++errors_;
        std::string text = source_;
        if (!where.empty()) {
            text += ": ";
            text += where;
        }
        if (!field.empty()) {
            text += where.empty() ? ": field '" : ", field '";
            text += field;
            text += "'";
        }
        text += ": ";
        text += message;
        Log::Error(text);
    }

    const TypeRegistry& types() const { return types_; }
    // Knows only the variables read so far, which is why ReadVariables comes first. ReadVariable
    // also uses it to notice a name declared before.
    std::optional<ValueType> VariableType(std::string_view name) const {
        for (const GraphVariable& variable : graph_->variables_) {
            if (variable.name == name) {
                return variable.type;
            }
        }
        return std::nullopt;
    }

private:
    // Lets an action's Validate report by bare field name. With the prefix "actions[0]." an error
    // on "seconds" is logged for "actions[0].seconds" of the given state, and it counts in the
    // reader like any other error. It holds a reference to the reader, so it must not outlive it.
    class Check final : public ActionCheck {
    public:
        Check(GraphReader& reader, std::string where, std::string prefix)
            : reader_(reader), where_(std::move(where)), prefix_(std::move(prefix)) {}
        const TypeRegistry& types() const override { return reader_.types(); }
        std::optional<ValueType> VariableType(std::string_view name) const override {
            return reader_.VariableType(name);
        }
        void Error(std::string_view field, const std::string& message) override {
            reader_.Error(where_, prefix_ + std::string(field), message);
        }

    private:
        GraphReader& reader_;
        std::string where_;
        std::string prefix_;
    };

    static std::string Quoted(std::string_view kind, std::string_view name) {
        return std::string(kind) + " '" + std::string(name) + "'";
    }

    // Unknown keys are errors, not ignored, so a misspelled key fails the load instead of silently
    // leaving a default in place. A new key in the format must be added to the list its caller
    // passes.
    void CheckKeys(const Json& object, std::initializer_list<std::string_view> known, std::string_view where,
                   const std::string& prefix) {
        for (const auto& [key, value] : object.items()) {
            if (std::find(known.begin(), known.end(), key) == known.end()) {
                Error(where, prefix + key, "unknown field");
            }
        }
    }

    void ReadVariables(const Json& document) {
        const auto it = document.find("variables");
        if (it == document.end()) {
            return;
        }
        if (!it->is_array()) {
            Error({}, "variables", "expected a list of variables");
            return;
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            ReadVariable((*it)[i], "variables[" + std::to_string(i) + "]");
        }
    }

    void ReadVariable(const Json& entry, const std::string& field) {
        // Without a name the entry can be reported only by its position, as in variables[2]; later
        // errors use the name.
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
            Error({}, field, "a variable needs a \"name\"");
            return;
        }
        const std::string name = entry["name"].get<std::string>();
        const std::string where = Quoted("variable", name);
        CheckKeys(entry, {"name", "type", "value"}, where, {});
        // The first declaration stays, and the repeated one is dropped without reading its type or
        // value.
        if (VariableType(name)) {
            Error(where, "name", "declared twice");
            return;
        }
        const auto typeName = entry.find("type");
        const auto type = typeName != entry.end() && typeName->is_string()
                              ? ValueType::Parse(typeName->get<std::string>(), types_)
                              : std::nullopt;
        if (!type) {
            Error(where, "type",
                  "unknown type " +
                      (typeName == entry.end() ? std::string("(none)") : DescribeJson(*typeName)));
            return;
        }
        Value initial = DefaultValue(*type);
        // An explicit null is the same as no value: the variable starts with the default of its
        // type.
        if (const auto value = entry.find("value"); value != entry.end() && !value->is_null()) {
            try {
                // Object variables skip parsing and always end up in the error below, since a file
                // cannot give them a starting object. Other values are converted to the declared
                // type, and those that cannot be are refused.
                const auto fitted =
                    type->IsObject() ? std::nullopt : CoerceValue(codec_detail::ParseValue(*value), *type);
                if (!fitted) {
                    throw FieldError(DescribeJson(*value) + " does not fit " + type->Name() +
                                     (type->IsObject() ? " (object variables start empty)" : ""));
                }
                initial = *fitted;
            } catch (const std::exception& error) {
                Error(where, "value", error.what());
            }
        }
        // Reached even when the value was refused, so the name counts as declared and later uses
        // of it do not add misleading errors.
        graph_->variables_.push_back({name, *type, initial});
    }

    void ReadStates(const Json& document) {
        const auto it = document.find("states");
        // An empty list is refused too, so a finished graph has at least one state and the default
        // start index 0 is valid.
        if (it == document.end() || !it->is_array() || it->empty()) {
            Error({}, "states", "a graph needs a list of states");
            return;
        }
        // Names first: transitions may lead to states further down.
        std::set<std::string, std::less<>> names;
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& state = (*it)[i];
            const std::string field = "states[" + std::to_string(i) + "]";
            if (!state.is_object() || !state.contains("name") || !state["name"].is_string()) {
                Error({}, field, "a state needs a \"name\"");
                continue;
            }
            const std::string name = state["name"].get<std::string>();
            if (!names.insert(name).second) {
                Error(Quoted("state", name), "name", "two states have this name");
                continue;
            }
            GraphState added;
            added.name = name;
            // Both lists grow together, because skipped entries shift the positions. If states[1]
            // has no name, the entry states[2] becomes state 1, and stateDocuments_[1] points to
            // it.
            graph_->states_.push_back(std::move(added));
            stateDocuments_.push_back(&state);
        }
        // Each state is filled in place by reference and transitions store state indexes, so no
        // state may be added or removed from here on.
        for (std::size_t i = 0; i < graph_->states_.size(); ++i) {
            ReadState(*stateDocuments_[i], graph_->states_[i]);
        }
    }

    void ReadState(const Json& document, GraphState& state) {
        const std::string where = Quoted("state", state.name);
        CheckKeys(document, {"name", "actions", "parallel", "transitions"}, where, {});
        if (const auto parallel = document.find("parallel"); parallel != document.end()) {
            if (parallel->is_boolean()) {
                state.parallel = parallel->get<bool>();
            } else {
                Error(where, "parallel", "expected true or false, got " + DescribeJson(*parallel));
            }
        }
        if (const auto actions = document.find("actions"); actions != document.end()) {
            if (!actions->is_array()) {
                Error(where, "actions", "expected a list of actions");
            } else {
                for (std::size_t i = 0; i < actions->size(); ++i) {
                    ReadAction((*actions)[i], where, "actions[" + std::to_string(i) + "]", state);
                }
            }
        }
        if (const auto transitions = document.find("transitions"); transitions != document.end()) {
            state.transitions = ReadTransitions(*transitions, where, "transitions", false);
        }
    }

    // Builds the action once just to check it. The object is dropped at the end; the graph keeps
    // only the type and a copy of the document, from which CreateAction builds the ones that run.
    void ReadAction(const Json& document, const std::string& where, const std::string& field,
                    GraphState& state) {
        if (!document.is_object() || !document.contains("type") || !document["type"].is_string()) {
            Error(where, field, "an action needs a \"type\"");
            return;
        }
        const std::string typeName = document["type"].get<std::string>();
        const TypeInfo* type = types_.Find(typeName);
        if (!type || type->Kind() != TypeKind::Action) {
            Error(where, field + ".type", "unknown action type '" + typeName + "'");
            return;
        }
        const std::string prefix = field + ".";
        ReadContext context(types_, assets_, source_);
        const auto action =
            ReadActionFields(*type, document, context, [&](std::string_view key, const std::string& message) {
                Error(where, prefix + std::string(key), message);
            });
        Check check(*this, where, prefix);
        // Bindings are checked here for every action type, so a Validate needs to look only at
        // variables it names in plain text fields, such as store.
        for (const ParamBase* param : action->params()) {
            if (param->isBound() && !VariableType(param->variable())) {
                check.Error(param->name(), "the graph declares no variable '" + param->variable() + "'");
            }
        }
        // Runs even when some fields did not read, so one load can report both kinds of problem.
        action->Validate(check);
        // The index is taken before the document is added, so it is the position the next line
        // fills.
        state.actions.push_back({type, graph_->documents_->actions.size()});
        graph_->documents_->actions.push_back(document);
    }

    std::vector<GraphTransition> ReadTransitions(const Json& list, const std::string& where,
                                                 const std::string& field, bool eventsOnly) {
        std::vector<GraphTransition> transitions;
        if (!list.is_array()) {
            Error(where, field, "expected a list of transitions");
            return transitions;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Messages use the position in the file, which can differ from the position in the
            // result once a faulty entry has been left out.
            const std::string entryField = field + "[" + std::to_string(i) + "]";
            if (auto transition = ReadTransition(list[i], where, entryField, eventsOnly)) {
                transitions.push_back(std::move(*transition));
            }
        }
        return transitions;
    }

    std::optional<GraphTransition> ReadTransition(const Json& entry, const std::string& where,
                                                  const std::string& field, bool eventsOnly) {
        if (!entry.is_object()) {
            Error(where, field, "expected a transition object");
            return std::nullopt;
        }
        const std::string prefix = field + ".";
        CheckKeys(entry, {"event", "on", "to", "value", "sender"}, where, prefix);
        GraphTransition transition;
        const bool hasEvent = entry.contains("event");
        // Equal answers mean both keys or neither: {"event": "Go", "on": "finish", "to": "Idle"}
        // is refused, and so is {"to": "Idle"}.
        if (hasEvent == entry.contains("on")) {
            Error(where, field, "a transition has either an \"event\" or an \"on\" result");
            return std::nullopt;
        }
        if (hasEvent) {
            if (!entry["event"].is_string() || entry["event"].get<std::string>().empty()) {
                Error(where, prefix + "event", "expected an event name");
                return std::nullopt;
            }
            transition.event = entry["event"].get<std::string>();
        } else {
            const auto trigger =
                entry["on"].is_string() ? TriggerNamed(entry["on"].get<std::string>()) : std::nullopt;
            // For any-state transitions every "on" is refused, even a valid one such as "finish".
            if (!trigger || eventsOnly) {
                Error(where, prefix + "on",
                      eventsOnly ? "transitions of any state are on events only"
                                 : "expected \"success\", \"failure\" or \"finish\", got " +
                                       DescribeJson(entry["on"]));
                return std::nullopt;
            }
            transition.trigger = *trigger;
        }
        const auto to = entry.find("to");
        // The name is resolved to an index once, here. It may be that of a later state or of the
        // same one, because all names were collected beforehand.
        const auto target =
            to != entry.end() && to->is_string() ? graph_->FindState(to->get<std::string>()) : std::nullopt;
        if (!target) {
            Error(where, prefix + "to",
                  "no state named " + (to == entry.end() ? std::string("(none)") : DescribeJson(*to)));
            return std::nullopt;
        }
        transition.target = *target;
        transition.valueVariable = KeptVariable(entry, "value", where, prefix, hasEvent);
        transition.senderVariable = KeptVariable(entry, "sender", where, prefix, hasEvent);
        if (!transition.senderVariable.empty()) {
            const auto type = VariableType(transition.senderVariable);
            // A sender is an object, so it needs an object variable or one of type any. An
            // undeclared name never gets this far, as KeptVariable has already reported it and
            // returned an empty text.
            if (type && !type->IsObject() && type->kind != VariableKind::Any) {
                Error(where, prefix + "sender",
                      "variable '" + transition.senderVariable + "' holds " + type->Name() +
                          ", not an object");
            }
        }
        return transition;
    }

    // Returns the variable that receives one part of the event, or an empty text, meaning not
    // kept, when the key is absent or was reported as an error.
    std::string KeptVariable(const Json& entry, const char* key, const std::string& where,
                             const std::string& prefix, bool hasEvent) {
        const auto it = entry.find(key);
        if (it == entry.end()) {
            return {};
        }
        if (!hasEvent) {
            Error(where, prefix + key, "only event transitions carry a value and a sender");
            return {};
        }
        if (!it->is_string() || !VariableType(it->get<std::string>())) {
            Error(where, prefix + key, "the graph declares no variable " + DescribeJson(*it));
            return {};
        }
        return it->get<std::string>();
    }

    void ReadStart(const Json& document) {
        const auto it = document.find("start");
        // Without a "start" key start_ stays 0, the first state in the list.
        if (it == document.end()) {
            return;
        }
        const auto start = it->is_string() ? graph_->FindState(it->get<std::string>()) : std::nullopt;
        if (!start) {
            Error({}, "start", "no state named " + DescribeJson(*it));
            return;
        }
        graph_->start_ = *start;
    }

    std::string source_;
    const TypeRegistry& types_;
    AssetDatabase* assets_;
    std::unique_ptr<Graph> graph_;
    // Points into the document passed to Read and is used only during that call, so the document
    // must stay unchanged until it returns.
    std::vector<const Json*> stateDocuments_;
    int errors_ = 0;
};

Graph::Graph(Key) {}

// Defaulted here and not in the header, because destroying documents_ needs the complete Documents
// type.
Graph::~Graph() = default;

std::unique_ptr<Graph> Graph::Load(const std::filesystem::path& file, const TypeRegistry& types,
                                   AssetDatabase* assets) {
    std::string error;
    const auto document = ReadJsonFile(file, error);
    if (!document) {
        Log::Error(file.generic_string() + ": " + error);
        return nullptr;
    }
    // The path in its generic form, with forward slashes, becomes the source and so appears the
    // same way in later messages.
    return Parse(*document, file.generic_string(), types, assets);
}

// The finished graph keeps copies of the action documents and no pointers into the given one, so
// the caller may discard it afterwards.
std::unique_ptr<Graph> Graph::Parse(const nlohmann::json& document, std::string source,
                                    const TypeRegistry& types, AssetDatabase* assets) {
    return GraphReader(std::move(source), types, assets).Read(document);
}

// Gives a position, not a pointer, which is the form transitions and the start state store. Names
// are unique in a finished graph, so the first match is the only one.
std::optional<std::size_t> Graph::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) {
            return i;
        }
    }
    return std::nullopt;
}

// The entry must come from this graph, since its document index means nothing in another. Each
// call makes a separate action, so owners can share the graph without sharing the progress of its
// actions.
std::unique_ptr<ActionTask> Graph::CreateAction(const GraphAction& entry, const TypeRegistry& types,
                                                AssetDatabase* assets) const {
    ReadContext context(types, assets, source_);
    bool failed = false;
    auto action = ReadActionFields(*entry.type, documents_->actions[entry.document], context,
                                   [&](std::string_view key, const std::string& message) {
                                       failed = true;
                                       Log::Error(source_ + ": action " + entry.type->Name() + ", field '" +
                                                  std::string(key) + "': " + message);
                                   });
    // All failing fields are logged before the action is dropped, so a half-read action never
    // reaches an owner.
    return failed ? nullptr : std::move(action);
}

} // namespace engine
