#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/TypeConverters.h"
#include "engine/reflect/TypeRegistry.h"

#include <optional>
#include <string>
#include <type_traits>

namespace engine {

class ActionTask;
class Blackboard;

template <class T, class>
struct Codec;

// Where a parameter reads its bound variable from when its action starts.
struct ParamSource {
    Blackboard& blackboard;
    const TypeConverters& converters;
    const TypeRegistry& types;
    const ActionTask& action;
};

namespace param_detail {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

template <class C>
bool RefFromValue(const Value& value, Ref<C>& out) {
    if (std::holds_alternative<std::monostate>(value)) {
        out.Reset();
        return true;
    }
    const auto id = ValueAs<ObjectId>(value);
    if (!id) {
        return false;
    }
    Object* object = ResolveObject(*id);
    if (!object) {
        out.Reset();
        return true;
    }
    if (auto* typed = dynamic_cast<C*>(object)) {
        out = typed;
        return true;
    }
    SceneObject* sceneObject = dynamic_cast<SceneObject*>(object);
    if (auto* component = dynamic_cast<Component*>(object)) {
        sceneObject = &component->sceneObject();
    }
    if constexpr (std::is_same_v<C, SceneObject>) {
        out = sceneObject;
        return sceneObject != nullptr;
    } else if constexpr (std::is_base_of_v<Component, C>) {
        if (C* found = sceneObject ? sceneObject->GetComponent<C>() : nullptr) {
            out = found;
            return true;
        }
    }
    return false;
}

// The value as T, with the same leniency as calls by name; false when it does not fit.
template <class T>
bool FromValue(const Value& value, T& out) {
    if constexpr (std::is_same_v<T, Value>) {
        out = value;
        return true;
    } else if constexpr (IsRef<T>::value) {
        return RefFromValue(value, out);
    } else if constexpr (std::is_enum_v<T>) {
        const auto number = ValueAs<int>(value);
        if (number) {
            out = static_cast<T>(*number);
        }
        return number.has_value();
    } else {
        const auto converted = ValueAs<T>(value);
        if (converted) {
            out = *converted;
        }
        return converted.has_value();
    }
}

template <class T>
Value ToValue(const T& value) {
    if constexpr (std::is_same_v<T, Value>) {
        return value;
    } else if constexpr (IsRef<T>::value) {
        return value.Id();
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<int>(value);
    } else {
        return Value(value);
    }
}

template <class T>
ValueType TypeOf(const TypeRegistry& types) {
    if constexpr (std::is_enum_v<T>) {
        return ValueType::Of(VariableKind::Int);
    } else if constexpr (IsRef<T>::value) {
        using Target = typename T::element_type;
        if constexpr (std::is_same_v<Target, SceneObject> || std::is_same_v<Target, Object>) {
            return ValueType::Of(VariableKind::SceneObject);
        } else {
            return ValueType::ComponentOf(types.template Find<Target>());
        }
    } else {
        (void)types;
        return ValueType::Of(PlainKindOf<T>());
    }
}

} // namespace param_detail

// A constant as a graph description shows it.
std::string ParamValueText(const Value& value);

// What an action parameter has in common whatever its type: a constant from the graph file or a
// blackboard variable it is bound to, read when the action starts.
class ParamBase {
public:
    ParamBase() = default;
    // A parameter belongs to its action, which knows it by address.
    ParamBase(const ParamBase&) = delete;
    ParamBase& operator=(const ParamBase&) = delete;
    virtual ~ParamBase() = default;

    const std::string& name() const { return name_; }
    bool isBound() const { return !variable_.empty(); }
    const std::string& variable() const { return variable_; }
    // Whether the graph file gives it at all (a constant or a variable).
    bool authored() const { return authored_; }
    // "$variable" when bound, else the constant as text; for descriptions.
    std::string Text() const;
    virtual ValueType Type(const TypeRegistry& types) const = 0;

protected:
    virtual void Read(const ParamSource& source) = 0;
    virtual std::string ConstantText() const = 0;

    // The bound variable's value; nothing (and a warning) when the blackboard lacks it.
    const Value* BoundValue(const ParamSource& source);
    // The bound variable's value converted to this parameter's type; nothing (and a warning) when no
    // converter offers it.
    const Value* ConvertedValue(const ParamSource& source, Value& scratch);
    void WriteBack(const Value& value);
    void Warn(const ParamSource& source, const std::string& message);

private:
    friend class ActionTask;
    friend struct ActionFactoryAccess;
    template <class, class>
    friend struct Codec;

    std::string name_;
    std::string variable_;
    bool authored_ = false;
    bool warned_ = false;
    std::optional<std::size_t> index_;
    // The owner's blackboard, which outlives the owner's actions.
    Blackboard* blackboard_ = nullptr;
    TypeConverters::Converter converter_;
    ValueType converterFrom_;
    std::uint32_t converterVersion_ = 0;
};

// A typed action parameter. value() is what it read when its action started; Set writes the value and,
// when bound, the variable too.
template <class T>
class Param final : public ParamBase {
public:
    Param() = default;
    Param(T constant) : constant_(constant), value_(constant) {}

    const T& value() const { return value_; }
    const T& constant() const { return constant_; }
    void Set(const T& value) {
        value_ = value;
        WriteBack(param_detail::ToValue(value_));
    }
    ValueType Type(const TypeRegistry& types) const override { return param_detail::TypeOf<T>(types); }

protected:
    void Read(const ParamSource& source) override {
        if (!isBound()) {
            ReadConstant(source);
            return;
        }
        const Value* bound = BoundValue(source);
        if (bound && param_detail::FromValue(*bound, value_)) {
            return;
        }
        const Value* converted = bound ? ConvertedValue(source, scratch_) : nullptr;
        if (!converted || !param_detail::FromValue(*converted, value_)) {
            value_ = constant_;
        }
    }

    std::string ConstantText() const override {
        if constexpr (param_detail::IsRef<T>::value) {
            return constantName_.empty() ? std::string("none") : constantName_;
        } else {
            return ParamValueText(param_detail::ToValue(constant_));
        }
    }

private:
    template <class, class>
    friend struct Codec;

    void ReadConstant(const ParamSource& source) {
        if constexpr (param_detail::IsRef<T>::value) {
            value_.Reset();
            if (!constantName_.empty()) {
                const auto converter =
                    source.converters.Find(ValueType::Of(VariableKind::String), Type(source.types));
                if (converter) {
                    param_detail::FromValue(converter(Value(constantName_)), value_);
                }
            }
        } else {
            (void)source;
            value_ = constant_;
        }
    }

    T constant_{};
    T value_{};
    // Object parameters hold no scene reference in a graph file, only the name of an object to find.
    std::string constantName_;
    Value scratch_;
};

} // namespace engine
