/*
 * Carries out the general-purpose steps of a graph: calling an operation, reading a component
 * field, setting or testing a blackboard variable, sending an event and waiting. Validate reports
 * authoring mistakes while the graph is read; OnStart does the work later and passes the outcome
 * to EndAction. Calls and field reads share ComponentFor to find the component they reach, and
 * IsSomething judges both required call results and variable checks. Everything but the wait ends
 * within OnStart, and the wait may go on to end in OnUpdate.
 */
#include "engine/fsm/GenericActions.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/fsm/Blackboard.h"
#include "engine/fsm/GraphOwner.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/routines/Messages.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// A result a graph can branch on: false, zero, an empty text and no object count as nothing.
bool IsSomething(const Value& value) {
    return std::visit(
        [](const auto& held) -> bool {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return false;
            } else if constexpr (std::is_same_v<T, bool>) {
                return held;
            } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float>) {
                return held != 0;
            } else if constexpr (std::is_same_v<T, std::string>) {
                return !held.empty();
            } else if constexpr (std::is_same_v<T, ObjectId>) {
                // The id is resolved at the moment of the test, so an id that no longer leads to
                // an object counts as nothing, even though the variable still holds it.
                return ResolveObject(held) != nullptr;
            } else {
                // Kinds without a test of their own count as something whatever they hold, so an
                // all-zero vector passes.
                return true;
            }
        },
        value);
}

SceneObject& HolderOf(Object& object) {
    if (auto* component = dynamic_cast<Component*>(&object)) {
        return component->sceneObject();
    }
    return static_cast<SceneObject&>(object);
}

bool HasOperation(const Component& component, std::string_view operation) {
    return component.Type() && component.Type()->FindOperation(operation);
}

// The component of the object that a call or a field read reaches: the held component itself, or the
// object's component of the named type, or (no type named) the first one that passes the test.
template <class Test>
Component* ComponentFor(Object& object, const std::string& component, const TypeRegistry& types, Test test) {
    // A named type is matched by exact name against a held component first; if that is not the
    // one, the search moves to the other components of the same scene object.
    SceneObject* sceneObject = dynamic_cast<SceneObject*>(&object);
    if (auto* held = dynamic_cast<Component*>(&object)) {
        if (component.empty() || (held->Type() && held->Type()->Name() == component)) {
            return held;
        }
        sceneObject = &held->sceneObject();
    }
    if (!sceneObject) {
        return nullptr;
    }
    if (!component.empty()) {
        // An unknown type name gives null here instead of falling back to the test, so a
        // misspelled component never reaches some other component that happens to fit.
        const TypeInfo* type = types.Find(component);
        return type ? sceneObject->GetComponent(*type) : nullptr;
    }
    // The order of components() decides between several that pass, and those already marked for
    // destruction are passed over. The test applies on this path only, so callers must check a
    // held or named component themselves.
    for (const auto& candidate : sceneObject->components()) {
        if (!candidate->IsDestroyRequested() && test(*candidate)) {
            return candidate.get();
        }
    }
    return nullptr;
}

// Names the receiver for warnings. With no receiver and no component named, an object at path
// Yard/Gate reads "any component of 'Yard/Gate'"; with the component Mover named, it reads "Mover
// of 'Yard/Gate'".
std::string ReceiverText(const Component* receiver, const std::string& component, Object& object) {
    if (receiver && receiver->Type()) {
        return receiver->Type()->Name();
    }
    return (component.empty() ? std::string("any component") : component) + " of '" +
           HolderOf(object).Path() + "'";
}

// A field as written for copies, read back as a value; nothing for kinds a variable cannot hold.
std::optional<Value> FieldValue(const nlohmann::json& written) {
    // An object reference is written as its two id numbers: {"$id": [7, 2]} becomes ObjectId{7,
    // 2}.
    if (written.is_object() && written.contains("$id")) {
        return Value(
            ObjectId{written["$id"][0].get<std::uint32_t>(), written["$id"][1].get<std::uint32_t>()});
    }
    // The leading '@' is a mark of the written form, so "@door" reaches the variable as "door".
    if (written.is_string() && written.get<std::string>().starts_with('@')) {
        return Value(written.get<std::string>().substr(1));
    }
    try {
        return codec_detail::ParseValue(written);
    } catch (const FieldError&) {
        return std::nullopt;
    }
}

// A reference field as its handle, without writing it out; any other field as written for copies.
std::optional<Value> ReadField(const FieldInfo& info, const void* self, const TypeRegistry& types) {
    if (info.reference) {
        const ObjectId id = info.reference(self);
        // A null reference is a successful read of an empty value. That differs from std::nullopt,
        // which tells OnStart that the field's kind cannot be kept at all.
        if (id.IsNull()) {
            return Value{};
        }
        return Value(id);
    }
    WriteContext context(types);
    return FieldValue(info.write(self, context));
}

} // namespace

std::string CallOperationAction::Description() const {
    return "Call " + (component.empty() ? std::string() : component + ".") + operation;
}

void CallOperationAction::Validate(ActionCheck& check) const {
    if (operation.empty()) {
        check.Error("operation", "names the operation to call");
    }
    // Without a component type the operation cannot be checked yet, because the receiver depends
    // on the object found when the action starts.
    if (!component.empty()) {
        const TypeInfo* type = check.types().Find(component);
        if (!type || type->Kind() != TypeKind::Component) {
            check.Error("component", "unknown component type '" + component + "'");
        } else if (!operation.empty() && !type->FindOperation(operation)) {
            check.Error("operation", "'" + operation + "' is not an operation of " + component);
        }
    }
    if (!store.empty() && !check.VariableType(store)) {
        check.Error("store", "the graph declares no variable '" + store + "'");
    }
}

Component* CallOperationAction::Receiver(Object& object) const {
    return ComponentFor(object, component, world().types(),
                        [this](const Component& candidate) { return HasOperation(candidate, operation); });
}

void CallOperationAction::OnStart() {
    // An authored target that leads to no object fails the action; it does not fall back to the
    // agent, which stands in only when no target was authored.
    Object* object = target.authored() ? target.value().Get() : &agent();
    if (!object) {
        Log::Warning(Where() + ": there is no object to call '" + operation + "' on.");
        EndAction(false);
        return;
    }
    Component* receiver = Receiver(*object);
    // HasOperation is asked again because ComponentFor returns a held or named component without
    // testing it.
    if (!receiver || !HasOperation(*receiver, operation)) {
        const std::string whose = ReceiverText(receiver, component, *object);
        Log::Warning(Where() + ": '" + operation + "' is not an operation of " + whose + ".");
        EndAction(false);
        return;
    }
    Value result;
    // Whether the second argument was authored, not what it holds, picks the call with two
    // arguments.
    const bool called =
        secondArgument.authored()
            ? CallOperation(*receiver, operation, argument.value(), secondArgument.value(), &result)
            : CallOperation(*receiver, operation, argument.value(), &result);
    if (!called) {
        EndAction(false);
        return;
    }
    // A failed call has already returned, so the variable keeps its earlier value then. After a
    // successful call the result is stored first, even if requireResult goes on to fail the
    // action.
    if (!store.empty()) {
        blackboard().Set(store, result);
    }
    // With requireResult a result of 0 fails the action; without it the same 0 succeeds.
    EndAction(!requireResult || IsSomething(result));
}

std::string GetFieldAction::Description() const {
    return "Get " + (component.empty() ? std::string() : component + ".") + field + " into $" + store;
}

void GetFieldAction::Validate(ActionCheck& check) const {
    if (field.empty()) {
        check.Error("field", "names the field to read");
    }
    if (!component.empty()) {
        const TypeInfo* type = check.types().Find(component);
        if (!type || type->Kind() != TypeKind::Component) {
            check.Error("component", "unknown component type '" + component + "'");
        } else if (!field.empty() && !type->FindField(field)) {
            check.Error("field", "'" + field + "' is not a field of " + component);
        }
    }
    // The store is not optional here as it is for a call, since a read without a variable would
    // have no effect.
    if (!check.VariableType(store)) {
        check.Error("store", "the graph declares no variable '" + store + "'");
    }
}

void GetFieldAction::OnStart() {
    Object* object = target.authored() ? target.value().Get() : &agent();
    if (!object) {
        Log::Warning(Where() + ": there is no object to read '" + field + "' of.");
        EndAction(false);
        return;
    }
    const auto hasField = [this](const Component& candidate) {
        return candidate.Type() && candidate.Type()->FindField(field);
    };
    Component* holder = ComponentFor(*object, component, world().types(), hasField);
    const FieldInfo* info = holder && holder->Type() ? holder->Type()->FindField(field) : nullptr;
    if (!info) {
        Log::Warning(Where() + ": '" + field + "' is not a field of " +
                     ReceiverText(holder, component, *object) + ".");
        EndAction(false);
        return;
    }
    // The field may be declared by another type than the holder's own, so the address to read from
    // comes from the declaring type.
    const auto value = ReadField(*info, info->declaringType->FromRoot(holder), world().types());
    if (!value) {
        Log::Warning(Where() + ": field '" + field + "' holds nothing a variable can keep.");
        EndAction(false);
        return;
    }
    EndAction(blackboard().Set(store, *value));
}

std::string CheckVariableAction::Description() const {
    return "Check $" + variable;
}

void CheckVariableAction::Validate(ActionCheck& check) const {
    if (!check.VariableType(variable)) {
        check.Error("variable", "the graph declares no variable '" + variable + "'");
    }
}

void CheckVariableAction::OnStart() {
    // A variable the blackboard does not know fails just like one that holds nothing.
    const Blackboard::Variable* held = blackboard().Find(variable);
    EndAction(held && IsSomething(held->value));
}

std::string SetVariableAction::Description() const {
    return "Set $" + variable + " to " + value.Text();
}

void SetVariableAction::Validate(ActionCheck& check) const {
    if (!check.VariableType(variable)) {
        check.Error("variable", "the graph declares no variable '" + variable + "'");
    }
}

void SetVariableAction::OnStart() {
    EndAction(blackboard().Set(variable, value.value()));
}

std::string SendEventAction::Description() const {
    return "Send " + event.Text() + (target.authored() ? " to " + target.Text() : std::string());
}

void SendEventAction::Validate(ActionCheck& check) const {
    // Only a constant name can be checked here; a bound one is known when the action starts.
    if (!event.isBound() && event.constant().empty()) {
        check.Error("event", "names the event to send");
    }
}

void SendEventAction::OnStart() {
    // An authored target that is gone gives null, which fails the action instead of sending the
    // event to the owner's own graph.
    GraphOwner* receiver = target.authored() ? target.value().Get() : &owner();
    EndAction(receiver && receiver->SendEvent(event.value(), value.value(), &owner()));
}

std::string WaitAction::Description() const {
    return "Wait " + seconds.Text() + " sec.";
}

void WaitAction::OnStart() {
    // Zero or negative times end at once, without waiting for an update.
    if (seconds.value() <= 0.0F) {
        EndAction(true);
    }
}

void WaitAction::OnUpdate() {
    // A little slack: sixty steps of 1/60 s add up to a hair under one second in floats.
    constexpr float kSlack = 1e-5F;
    // The time is read again on each update, so changing a bound variable during the wait moves
    // its end. For 1 second the wait is over once about 0.99999 seconds have passed.
    if (elapsedTime() + kSlack >= seconds.value()) {
        EndAction(true);
    }
}

} // namespace engine
