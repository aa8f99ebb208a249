/*
 * Names declared types, parses them back, and fits runtime values to them. CoerceValue picks a
 * helper by kind: numbers convert among themselves, text and vectors must match exactly, and
 * object references are resolved to a live object first. That object may be swapped for its owner
 * or for another component of the same owner. An empty result means that the value does not fit,
 * while an empty id is a valid "no object".
 */
#include "engine/fsm/ValueType.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// Name and Parse both read this table, so a kind's two directions stay in step. Component is
// absent because its name depends on the registered type. Matching is case-sensitive.
constexpr std::array<std::pair<std::string_view, VariableKind>, 9> kKindNames{{
    {"any", VariableKind::Any},
    {"bool", VariableKind::Bool},
    {"int", VariableKind::Int},
    {"float", VariableKind::Float},
    {"string", VariableKind::String},
    {"vector2", VariableKind::Vector2},
    {"vector3", VariableKind::Vector3},
    {"vector4", VariableKind::Vector4},
    {"SceneObject", VariableKind::SceneObject},
}};

// An empty value becomes the empty id and a component becomes its owner's id. Other kinds of
// object do not fit.
std::optional<Value> CoerceToSceneObject(const Value& value) {
    if (std::holds_alternative<std::monostate>(value)) {
        return Value(ObjectId{});
    }
    const auto id = ValueAs<ObjectId>(value);
    if (!id) {
        return std::nullopt;
    }
    Object* object = ResolveObject(*id);
    // An id that resolves to nothing is passed through and still counts as a fit.
    if (!object || dynamic_cast<SceneObject*>(object)) {
        return Value(*id);
    }
    if (auto* component = dynamic_cast<Component*>(object)) {
        return Value(component->sceneObject().Id());
    }
    return std::nullopt;
}

std::optional<Value> CoerceToComponent(const Value& value, const TypeInfo* wanted) {
    if (std::holds_alternative<std::monostate>(value)) {
        return Value(ObjectId{});
    }
    const auto id = ValueAs<ObjectId>(value);
    if (!id) {
        return std::nullopt;
    }
    Object* object = ResolveObject(*id);
    if (!object) {
        // A destroyed object reads as none whatever its type was.
        return Value(*id);
    }
    SceneObject* sceneObject = dynamic_cast<SceneObject*>(object);
    if (auto* component = dynamic_cast<Component*>(object)) {
        // Without a wanted type any component fits. Otherwise IsA decides, so a derived component
        // is accepted as its base.
        if (!wanted || (component->Type() && component->Type()->IsA(*wanted))) {
            return Value(*id);
        }
        // A component of the wrong type still leads to its owner, which is searched below. A
        // reference to one component can thus yield the id of a sibling that has the wanted type.
        sceneObject = &component->sceneObject();
    }
    if (sceneObject && wanted) {
        if (Component* found = sceneObject->GetComponent(*wanted)) {
            return Value(found->Id());
        }
    }
    return std::nullopt;
}

// No conversion takes place: the number 5 does not become the text "5".
template <class T>
std::optional<Value> Exactly(const Value& value) {
    if (std::holds_alternative<T>(value)) {
        return value;
    }
    return std::nullopt;
}

// ValueAs decides what converts, and the result is stored again as T, so a fitted value holds the
// declared type.
template <class T>
std::optional<Value> Numeric(const Value& value) {
    const auto converted = ValueAs<T>(value);
    return converted ? std::optional<Value>(Value(*converted)) : std::nullopt;
}

} // namespace

std::string ValueType::Name() const {
    // A component type without type information is named "Component", which Parse reads back as
    // any component.
    if (kind == VariableKind::Component) {
        return component ? component->Name() : std::string("Component");
    }
    for (const auto& [name, candidate] : kKindNames) {
        if (candidate == kind) {
            return std::string(name);
        }
    }
    return "any";
}

std::optional<ValueType> ValueType::Parse(std::string_view name, const TypeRegistry& types) {
    for (const auto& [candidateName, kind] : kKindNames) {
        if (candidateName == name) {
            return Of(kind);
        }
    }
    // Tested before the registry, so this name gives the scene object kind whatever is registered.
    // Name then writes it as "SceneObject", not as it was read.
    if (name == "Transform") {
        return Of(VariableKind::SceneObject);
    }
    if (name == "Component") {
        return ComponentOf(nullptr);
    }
    const TypeInfo* type = types.Find(name);
    // Registered types that are not components are refused like unknown names.
    if (type && type->Kind() == TypeKind::Component) {
        return ComponentOf(type);
    }
    return std::nullopt;
}

ValueType ValueTypeOf(const Value& value) {
    return std::visit(
        [](const auto& held) -> ValueType {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, ObjectId>) {
                // The cast of a null object is null, so an empty or stale id reports SceneObject,
                // as does an object that is not a component.
                if (auto* component = dynamic_cast<Component*>(ResolveObject(held))) {
                    return ValueType::ComponentOf(component->Type());
                }
                return ValueType::Of(VariableKind::SceneObject);
            } else {
                return ValueType::Of(PlainKindOf<T>());
            }
        },
        value);
}

std::optional<Value> CoerceValue(const Value& value, const ValueType& type) {
    switch (type.kind) {
    case VariableKind::Any:
        return value;
    case VariableKind::Bool:
        return Numeric<bool>(value);
    case VariableKind::Int:
        return Numeric<int>(value);
    case VariableKind::Float:
        return Numeric<float>(value);
    case VariableKind::String:
        return Exactly<std::string>(value);
    case VariableKind::Vector2:
        return Exactly<glm::vec2>(value);
    case VariableKind::Vector3:
        return Exactly<glm::vec3>(value);
    case VariableKind::Vector4:
        return Exactly<glm::vec4>(value);
    case VariableKind::SceneObject:
        return CoerceToSceneObject(value);
    case VariableKind::Component:
        return CoerceToComponent(value, type.component);
    }
    return std::nullopt;
}

// Object kinds start as an empty id rather than an empty value, so the variable already holds a
// reference.
Value DefaultValue(const ValueType& type) {
    switch (type.kind) {
    case VariableKind::Any:
        return Value{};
    case VariableKind::Bool:
        return false;
    case VariableKind::Int:
        return 0;
    case VariableKind::Float:
        return 0.0F;
    case VariableKind::String:
        return std::string();
    case VariableKind::Vector2:
        return glm::vec2(0.0F);
    case VariableKind::Vector3:
        return glm::vec3(0.0F);
    case VariableKind::Vector4:
        return glm::vec4(0.0F);
    case VariableKind::SceneObject:
    case VariableKind::Component:
        return ObjectId{};
    }
    return Value{};
}

} // namespace engine
