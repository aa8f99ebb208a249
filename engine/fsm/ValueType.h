#pragma once

#include "engine/reflect/Value.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class TypeInfo;
class TypeRegistry;

enum class VariableKind { Any, Bool, Int, Float, String, Vector2, Vector3, Vector4, SceneObject, Component };

// The declared type of a blackboard variable or an action parameter. Object references name a scene
// object, or a component of a registered type (none: any component).
struct ValueType {
    VariableKind kind = VariableKind::Any;
    const TypeInfo* component = nullptr;

    static ValueType Of(VariableKind kind) {
        ValueType type;
        type.kind = kind;
        return type;
    }
    static ValueType ComponentOf(const TypeInfo* component) {
        ValueType type;
        type.kind = VariableKind::Component;
        type.component = component;
        return type;
    }

    bool IsObject() const { return kind == VariableKind::SceneObject || kind == VariableKind::Component; }
    // "float", "vector3", "SceneObject", the component type's name, ...
    std::string Name() const;
    // A type name as graph files write it; "Transform" stands for the scene object.
    static std::optional<ValueType> Parse(std::string_view name, const TypeRegistry& types);

    friend bool operator==(const ValueType&, const ValueType&) = default;
};

// The kind a plain value type declares; Any for object references and types a variable cannot hold.
template <class T>
constexpr VariableKind PlainKindOf() {
    if constexpr (std::is_same_v<T, bool>) {
        return VariableKind::Bool;
    } else if constexpr (std::is_same_v<T, int>) {
        return VariableKind::Int;
    } else if constexpr (std::is_same_v<T, float>) {
        return VariableKind::Float;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return VariableKind::String;
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
        return VariableKind::Vector2;
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        return VariableKind::Vector3;
    } else if constexpr (std::is_same_v<T, glm::vec4>) {
        return VariableKind::Vector4;
    } else {
        return VariableKind::Any;
    }
}

// What a value holds, as the narrowest declared type it fits.
ValueType ValueTypeOf(const Value& value);

// The value made to fit the type: numbers read as each other, a component stands for its scene object
// and a scene object for its component of the type; nothing when it does not fit.
std::optional<Value> CoerceValue(const Value& value, const ValueType& type);

// The default of a declared type: false, 0, "", zero vectors, no object.
Value DefaultValue(const ValueType& type);

} // namespace engine
