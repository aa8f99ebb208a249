/*
 * Registers action types so that graph files can name them, fill their parameters and create
 * instances. TypeRegistry::Action stores a factory and returns an ActionBuilder, whose Param and
 * Field calls describe the members. The builder and the factory share one parameter list, so
 * parameters added after Action returns still reach every instance created later. The codec reads
 * and writes each parameter as a constant or a variable binding, while the factory hands each new
 * action pointers to its own parameters.
 */
#pragma once

// Registers graph action types with their parameters and fields. Included by type-registration
// sources only (it brings in the JSON codecs).

#include "engine/fsm/ActionTask.h"
#include "engine/fsm/Param.h"
#include "engine/reflect/Registration.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

// A parameter in a graph file: a constant of its type, or {"var": "name"} to bind a variable. Object
// parameters take no scene reference, only null or the name of an object to look up when the action
// starts.
template <class T>
struct Codec<Param<T>> {
    static void Read(const Json& value, Param<T>& out, ReadContext& context) {
        // Marks the parameter as given in the file, before its form is known. The old binding is
        // cleared too, so reading a constant over a bound parameter unbinds it.
        out.authored_ = true;
        out.variable_.clear();
        if (value.is_object() && value.contains("var")) {
            const Json& name = value.at("var");
            // The object must hold "var" and nothing else: {"var": "speed"} binds, while {"var":
            // "speed", "scale": 2} is an error. An object without "var" is left to the constant's
            // own reader.
            if (value.size() != 1 || !name.is_string() || name.get<std::string>().empty()) {
                throw FieldError("a bound parameter is {\"var\": \"name of a variable\"}, got " +
                                 value.dump());
            }
            out.variable_ = name.get<std::string>();
            return;
        }
        if constexpr (param_detail::IsRef<T>::value) {
            (void)context;
            // Only the name is stored here, because no object is looked up while reading. A
            // leading '#' is refused as a scene reference, and an empty string ends up the same as
            // null.
            if (value.is_null()) {
                out.constantName_.clear();
            } else if (value.is_string() && !value.get<std::string>().starts_with('#')) {
                out.constantName_ = value.get<std::string>();
            } else {
                throw FieldError("a graph holds no scene references: give null, an object's name or "
                                 "{\"var\": \"name\"}, got " +
                                 value.dump());
            }
        } else {
            Codec<T>::Read(value, out.constant_, context);
            // The authored constant is kept apart from the working value. Write uses constant_, so
            // changes to value_ do not reach the file.
            out.value_ = out.constant_;
        }
    }

    static Json Write(const Param<T>& param, WriteContext& context) {
        if (param.isBound()) {
            return Json{{"var", param.variable()}};
        }
        if constexpr (param_detail::IsRef<T>::value) {
            (void)context;
            return param.constantName_.empty() ? Json(nullptr) : Json(param.constantName_);
        } else {
            return Codec<T>::Write(param.constant_, context);
        }
    }
};

// Gives the factory its way to an action's private name, parameter list and type. The stored
// pointer refers to a member of the action itself, so it holds as long as the action stays at its
// address.
struct ActionFactoryAccess {
    static void AddParam(ActionTask& action, const std::string& name, ParamBase& param) {
        param.name_ = name;
        action.params_.push_back(&param);
    }
    static void SetType(ActionTask& action, const TypeInfo* type) { action.type_ = type; }
};

template <class T>
struct ActionParamList {
    struct Entry {
        std::string name;
        // Finds the parameter inside a given instance, which lets one entry serve all instances of
        // T.
        std::function<ParamBase&(T&)> access;
    };
    std::vector<Entry> entries;
};

// Like TypeBuilder, for action types: Param registers a parameter (a field of type Param<U> that is
// read when the action starts), Field a plain constant field.
template <class T>
class ActionBuilder {
public:
    ActionBuilder(TypeBuilder<T> fields, std::shared_ptr<ActionParamList<T>> params)
        : fields_(fields), params_(std::move(params)) {}

    template <class C, class U>
    ActionBuilder& Param(std::string name, engine::Param<U> C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the parameter must belong to the action or a base");
        // Each parameter is registered twice: here for new instances, so that Begin can read it,
        // and below as a field, so that the codec handles it.
        params_->entries.push_back({name, [member](T& action) -> ParamBase& { return action.*member; }});
        fields_.Field(std::move(name), member);
        return *this;
    }

    template <class C, class F>
    ActionBuilder& Field(std::string name, F C::*member) {
        // A Param registered as a plain field would load from the file but be missing from the
        // list that Begin reads.
        static_assert(!std::is_base_of_v<ParamBase, F>, "register parameters with Param");
        fields_.Field(std::move(name), member);
        return *this;
    }

    const TypeInfo& Info() const { return fields_.Info(); }

private:
    TypeBuilder<T> fields_;
    std::shared_ptr<ActionParamList<T>> params_;
};

template <class T>
ActionBuilder<T> TypeRegistry::Action(std::string name, std::string fullName) {
    static_assert(std::is_base_of_v<ActionTask, T> && std::is_default_constructible_v<T>);
    auto info = registration_detail::MakeInfo<T>(std::move(name), std::move(fullName), TypeKind::Action);
    // The incoming pointer is to the ActionTask part, so it must pass through that type. Casting
    // straight to T would give a wrong address when ActionTask is not at the start of T.
    info->fromRoot_ = [](void* root) -> void* { return static_cast<T*>(static_cast<ActionTask*>(root)); };
    auto params = std::make_shared<ActionParamList<T>>();
    const TypeInfo* type = info.get();
    // The list is still empty at this point; the lambda reads it on each call. It also keeps the
    // raw type pointer, which relies on the registry holding on to the same TypeInfo.
    info->createAction_ = [params, type]() -> std::unique_ptr<ActionTask> {
        auto action = std::make_unique<T>();
        ActionFactoryAccess::SetType(*action, type);
        for (const auto& entry : params->entries) {
            ActionFactoryAccess::AddParam(*action, entry.name, entry.access(*action));
        }
        return action;
    };
    TypeInfo& stored = Add(std::move(info));
    return ActionBuilder<T>(TypeBuilder<T>(*this, stored), std::move(params));
}

} // namespace engine
