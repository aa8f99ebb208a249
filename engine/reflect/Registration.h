/*
 * Turns C++ member pointers into type-erased callbacks, so that fields can be read and written and
 * methods called by name through a void pointer. A TypeRegistry function fills a TypeInfo with its
 * casts and factories, hands it to Add and returns a TypeBuilder on the stored entry, whose
 * chained calls append fields and operations to it. At call time an operation converts each Value
 * to the parameter's type, calls the method and packs what it returns into a Value again. A base
 * has to be registered before the types that name it.
 */
#pragma once

// Registers types with their fields and operations. Included by each module's type-registration
// source only.

#include "engine/core/Log.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/MethodTraits.h"

#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

namespace registration_detail {

// A handle argument must name an object of the parameter's type; a scene object stands for its
// component of that type and a component for its scene object. Anything else does not convert.
template <class RefType>
std::optional<RefType> RefArgument(ObjectId id) {
    using Target = typename RefType::element_type;
    Object* object = ResolveObject(id);
    // A handle that resolves to nothing still converts, to an empty reference, so the method is
    // called and has to cope with it. Only a live object of an unsuitable type gives nullopt.
    if (!object) {
        return RefType{};
    }
    if (auto* typed = dynamic_cast<Target*>(object)) {
        return RefType(typed);
    }
    if constexpr (std::is_same_v<Target, SceneObject>) {
        if (auto* component = dynamic_cast<Component*>(object)) {
            return RefType(component->sceneObject());
        }
    }
    // The reverse case: the scene object is searched for a component of the wanted type. Finding
    // none falls through to nullopt, which refuses the call.
    if constexpr (std::is_base_of_v<Component, Target>) {
        if (auto* sceneObject = dynamic_cast<SceneObject*>(object)) {
            if (Target* component = sceneObject->GetComponent<Target>()) {
                return RefType(component);
            }
        }
    }
    return std::nullopt;
}

// Converts one Value to a parameter type, choosing the branch at compile time. An empty optional
// means the value does not fit, and the operation then returns false without calling the method.
template <class A>
std::optional<A> Argument(const Value& value) {
    using Plain = std::decay_t<A>;
    // Enums travel as their integer: a value of 2 becomes the enumerator numbered 2. Names are not
    // looked up here.
    if constexpr (std::is_enum_v<Plain>) {
        const auto number = ValueAs<int>(value);
        return number ? std::optional<Plain>(static_cast<Plain>(*number)) : std::nullopt;
    } else if constexpr (std::is_same_v<Plain, std::string_view>) {
        // Views the caller's text, which outlives the call.
        const auto* text = std::get_if<std::string>(&value);
        return text ? std::optional<std::string_view>(*text) : std::nullopt;
    } else if constexpr (requires { Plain::FromId(ObjectId{}); }) {
        const auto id = ValueAs<ObjectId>(value);
        return id ? RefArgument<Plain>(*id) : std::nullopt;
    } else {
        return ValueAs<Plain>(value);
    }
}

// Packs a method's return value into a Value; the first branch that fits wins. Enums become
// integers, matching how Argument reads them back.
template <class R>
Value Result(R&& result) {
    using Plain = std::decay_t<R>;
    if constexpr (std::is_enum_v<Plain>) {
        return static_cast<int>(result);
    } else if constexpr (std::is_constructible_v<Value, Plain>) {
        return Value(std::forward<R>(result));
    } else if constexpr (std::is_arithmetic_v<Plain>) {
        // Reached only by arithmetic types that a Value cannot be constructed from directly; they
        // are narrowed to float.
        return static_cast<float>(result);
    } else if constexpr (requires(Plain p) { p.Id(); }) {
        return result.Id();
    } else if constexpr (std::is_pointer_v<Plain> &&
                         std::is_base_of_v<Object, std::remove_pointer_t<Plain>>) {
        // A null pointer becomes the empty handle instead of being dereferenced.
        return result ? static_cast<const Object*>(result)->Id() : ObjectId{};
    } else {
        // A type with no Value form is dropped; the call itself has still been made.
        return Value{};
    }
}

// Calls the method with the converted arguments and keeps what it returns (nothing for void).
template <class T, class M, class... A>
void Call(T& target, M method, Value& result, A&&... arguments) {
    // A void call yields nothing that could be passed to Result, so it needs its own branch.
    // Clearing the result keeps a value from an earlier call from showing through.
    if constexpr (std::is_void_v<typename MethodTraits<M>::Result>) {
        (target.*method)(std::forward<A>(arguments)...);
        result = Value{};
    } else {
        result = Result((target.*method)(std::forward<A>(arguments)...));
    }
}

} // namespace registration_detail

// Appends to one TypeInfo through references to it and to its registry, so a builder must not
// outlive either. Its registering methods return the builder itself for chaining.
template <class T>
class TypeBuilder {
public:
    TypeBuilder(TypeRegistry& registry, TypeInfo& info) : registry_(registry), info_(info) {}

    // The registered base whose fields and operations this type inherits.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        // Looked up right away, so registration order matters. If the base is missing, base_ stays
        // null after the logged error, and lookups by name end at this type without reaching
        // inherited members.
        info_.base_ = registry_.Find<B>();
        if (!info_.base_) {
            Log::Error("TypeRegistry: base of " + info_.Name() + " is not registered yet.");
        }
        return *this;
    }

    // C is deduced apart from T because a pointer to an inherited member has the base's class in
    // its type: &T::x is an F Base::* when Base declares x.
    template <class C, class F>
    TypeBuilder& Field(std::string name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the type or a base");
        FieldInfo field;
        field.name = std::move(name);
        // The address stays valid because the registry holds each TypeInfo through a unique_ptr,
        // which does not move it when the list grows.
        field.declaringType = &info_;
        // The cast from void* adjusts nothing, so self must already point to a T, as FromRoot
        // delivers it, and not to its Component or Asset base.
        field.read = [member](void* self, const Json& value, ReadContext& context) {
            Codec<F>::Read(value, static_cast<T*>(self)->*member, context);
        };
        field.write = [member](const void* self, WriteContext& context) {
            return Codec<F>::Write(static_cast<const T*>(self)->*member, context);
        };
        // Only types with a static FromId count as references; for other fields the callback stays
        // unset, which callers can test.
        if constexpr (requires { F::FromId(ObjectId{}); }) {
            field.reference = [member](const void* self) {
                const F& ref = static_cast<const T*>(self)->*member;
                return ref.Get() ? ref.Id() : ObjectId{};
            };
        }
        info_.fields_.push_back(std::move(field));
        return *this;
    }

    // Picks the callbacks by the method's number of parameters. The method pointer is captured by
    // value, so nothing of the registering call needs to stay alive.
    template <class M>
    TypeBuilder& Operation(std::string name, M method) {
        using Traits = MethodTraits<M>;
        static_assert(Traits::Arity <= 2, "operations take at most two arguments");
        OperationInfo operation;
        operation.name = std::move(name);
        operation.declaringType = &info_;
        operation.arity = Traits::Arity;
        if constexpr (Traits::Arity == 2) {
            // One argument cannot fill two parameters.
            operation.invoke = [](void*, const Value&, Value&) { return false; };
            operation.invokeTwo = [method](void* self, const Value& first, const Value& second,
                                           Value& result) {
                // Decayed types let the converted values live in these locals for the length of
                // the call, even for parameters taken by reference.
                auto a = registration_detail::Argument<
                    std::decay_t<std::tuple_element_t<0, typename Traits::Args>>>(first);
                auto b = registration_detail::Argument<
                    std::decay_t<std::tuple_element_t<1, typename Traits::Args>>>(second);
                // Both arguments are converted before the call, so a bad second one cannot leave
                // the method half done.
                if (!a || !b) {
                    return false;
                }
                registration_detail::Call(*static_cast<T*>(self), method, result, *a, *b);
                return true;
            };
        } else if constexpr (Traits::Arity == 1) {
            operation.invoke = [method](void* self, const Value& argument, Value& result) {
                auto converted =
                    registration_detail::Argument<std::tuple_element_t<0, typename Traits::Args>>(argument);
                if (!converted) {
                    return false;
                }
                registration_detail::Call(*static_cast<T*>(self), method, result, *converted);
                return true;
            };
        } else {
            // Without parameters there is nothing to convert: the argument is ignored and the call
            // always counts as made.
            operation.invoke = [method](void* self, const Value&, Value& result) {
                registration_detail::Call(*static_cast<T*>(self), method, result);
                return true;
            };
        }
        info_.operations_.push_back(std::move(operation));
        return *this;
    }

    const TypeInfo& Info() const { return info_; }

private:
    TypeRegistry& registry_;
    TypeInfo& info_;
};

namespace registration_detail {

template <class T>
std::unique_ptr<TypeInfo> MakeInfo(std::string name, std::string fullName, TypeKind kind) {
    // Must come before name is moved from below. Without a full name the short one serves as both:
    // "Door" and "" give "Door" twice.
    std::string qualified = fullName.empty() ? name : std::move(fullName);
    return std::make_unique<TypeInfo>(std::move(name), std::move(qualified), kind,
                                      std::type_index(typeid(T)));
}

} // namespace registration_detail

// Inside the registry the name Component means this function, hence the engine:: qualification of
// the class.
template <class T>
TypeBuilder<T> TypeRegistry::Component(std::string name, std::string fullName) {
    static_assert(std::is_base_of_v<engine::Component, T>);
    auto info = registration_detail::MakeInfo<T>(std::move(name), std::move(fullName), TypeKind::Component);
    // The void pointer holds a Component address, so it goes back to Component first and only then
    // down to T. If that base lay 16 bytes into T, the second cast would subtract 16; casting
    // straight to T would miss this.
    info->fromRoot_ = [](void* root) -> void* {
        return static_cast<T*>(static_cast<engine::Component*>(root));
    };
    // Types that cannot be built without arguments get no factory; they can still be looked up,
    // but CreateComponent returns null for them.
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info->createComponent_ = [] { return std::unique_ptr<engine::Component>(std::make_unique<T>()); };
    }
    TypeInfo& stored = Add(std::move(info));
    return TypeBuilder<T>(*this, stored);
}

// Works as Component does, with Asset as the root that the void pointer holds.
template <class T>
TypeBuilder<T> TypeRegistry::Asset(std::string name, std::string fullName) {
    static_assert(std::is_base_of_v<engine::Asset, T>);
    auto info = registration_detail::MakeInfo<T>(std::move(name), std::move(fullName), TypeKind::Asset);
    info->fromRoot_ = [](void* root) -> void* { return static_cast<T*>(static_cast<engine::Asset*>(root)); };
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info->createAsset_ = [] { return std::unique_ptr<engine::Asset>(std::make_unique<T>()); };
    }
    TypeInfo& stored = Add(std::move(info));
    return TypeBuilder<T>(*this, stored);
}

template <class T>
TypeBuilder<T> TypeRegistry::Struct(std::string name, std::string fullName) {
    static_assert(std::is_base_of_v<Record, T>, "records derive from engine::Record");
    auto info = registration_detail::MakeInfo<T>(std::move(name), std::move(fullName), TypeKind::Struct);
    // A record is its own root, so the pointer passes through unchanged.
    info->fromRoot_ = [](void* root) -> void* { return root; };
    TypeInfo& stored = Add(std::move(info));
    return TypeBuilder<T>(*this, stored);
}

// Stores the values as plain integers under the C++ type. Registering the same enum again replaces
// its entry, whereas Add keeps the first one.
template <class E>
void TypeRegistry::Enum(std::string name, std::vector<std::pair<std::string, E>> values) {
    EnumInfo info;
    info.name = std::move(name);
    for (auto& [valueName, value] : values) {
        info.values.emplace_back(std::move(valueName), static_cast<int>(value));
    }
    enums_[std::type_index(typeid(E))] = std::move(info);
}

} // namespace engine
