/*
 * Maps a field's C++ type to a Read and a Write at compile time, with containers, events and
 * records built on the codecs of their parts. Read fills an existing variable and throws
 * FieldError when the JSON does not fit; Write returns JSON in a form meant for copying, which can
 * differ from the authored one. Scene references are the exception to reading in one pass: most
 * are queued in the ReadContext with the address of their Ref and filled by ResolveDeferred.
 * Whatever holds a Ref must therefore stay where it is between Read and that call.
 */
#pragma once

// How each kind of field is read from authored JSON and written for copies. Included only by
// registration code: nlohmann-json is expensive to compile.

#include "engine/assets/Asset.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/BindableEvent.h"
#include "engine/reflect/JsonNumbers.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/Record.h"
#include "engine/reflect/TypeRegistry.h"

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

using Json = nlohmann::json;

// Declared without a body, so a field of a type that has no codec fails to compile. The second
// parameter is there for the enable_if specializations below.
template <class T, class = void>
struct Codec;

namespace codec_detail {

inline float Number(const Json& value) {
    return FiniteNumber<float>(value);
}

// The length must be exactly N, which is checked before any element is read. Each element goes
// through Number, so a text or an infinite value inside the list throws too.
template <int N>
std::array<float, N> Numbers(const Json& value) {
    if (!value.is_array() || value.size() != N) {
        throw FieldError("expected an array of " + std::to_string(N) + " numbers, got " +
                         DescribeJson(value));
    }
    std::array<float, N> numbers{};
    for (int i = 0; i < N; ++i) {
        numbers[static_cast<std::size_t>(i)] = Number(value[static_cast<std::size_t>(i)]);
    }
    return numbers;
}

float HexChannel(const std::string& text, std::size_t offset);

Color ParseColor(const Json& value);
Value ParseValue(const Json& value);
Json WriteValue(const Value& value);

// Finishes a deferred reference. A null component means the reference named only an object, so the
// object is asked for its own T; a named component has to be a T itself. When neither gives one,
// ref ends up null and ok is false, which ResolveDeferred reports as an unresolved reference.
template <class T>
void AssignRef(Ref<T>& ref, SceneObject& object, Component* component, bool& ok) {
    // A reference to the object itself needs no lookup and ignores any component that was named.
    if constexpr (std::is_same_v<T, SceneObject>) {
        ref = &object;
        ok = true;
    } else {
        T* typed = component ? dynamic_cast<T*>(component) : object.GetComponent<T>();
        ref = typed;
        ok = typed != nullptr;
    }
}

} // namespace codec_detail

template <>
struct Codec<bool> {
    static void Read(const Json& value, bool& out, ReadContext&) {
        if (value.is_boolean()) {
            out = value.get<bool>();
        } else if (value.is_number_integer()) {
            // Whole numbers work as flags: 0 reads as false and 1 as true. 1.0 is a float in JSON
            // and is rejected.
            out = value.get<int>() != 0;
        } else {
            throw FieldError("expected true or false, got " + DescribeJson(value));
        }
    }
    static Json Write(const bool& value, WriteContext&) { return value; }
};

// WholeNumber checks the range of T itself: for std::uint8_t, 200 and 3.0 are read, while 300, -1
// and 3.5 throw instead of wrapping or being cut.
template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const Json& value, T& out, ReadContext&) { out = WholeNumber<T>(value); }
    static Json Write(const T& value, WriteContext&) { return value; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    // For a float field, 1e300 is a valid JSON number but would be stored as infinity, so it
    // throws.
    static void Read(const Json& value, T& out, ReadContext&) { out = FiniteNumber<T>(value); }
    static Json Write(const T& value, WriteContext&) { return value; }
};

template <>
struct Codec<std::string> {
    static void Read(const Json& value, std::string& out, ReadContext&) {
        if (!value.is_string()) {
            throw FieldError("expected a text, got " + DescribeJson(value));
        }
        out = value.get<std::string>();
    }
    static Json Write(const std::string& value, WriteContext&) { return value; }
};

template <>
struct Codec<glm::vec2> {
    static void Read(const Json& value, glm::vec2& out, ReadContext&) {
        const auto n = codec_detail::Numbers<2>(value);
        out = {n[0], n[1]};
    }
    static Json Write(const glm::vec2& v, WriteContext&) { return Json::array({v.x, v.y}); }
};

template <>
struct Codec<glm::vec3> {
    static void Read(const Json& value, glm::vec3& out, ReadContext&) {
        const auto n = codec_detail::Numbers<3>(value);
        out = {n[0], n[1], n[2]};
    }
    static Json Write(const glm::vec3& v, WriteContext&) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct Codec<glm::vec4> {
    static void Read(const Json& value, glm::vec4& out, ReadContext&) {
        const auto n = codec_detail::Numbers<4>(value);
        out = {n[0], n[1], n[2], n[3]};
    }
    static Json Write(const glm::vec4& v, WriteContext&) { return Json::array({v.x, v.y, v.z, v.w}); }
};

// Authored as Euler degrees [x, y, z] or as a quaternion [x, y, z, w].
template <>
struct Codec<glm::quat> {
    static void Read(const Json& value, glm::quat& out, ReadContext&) {
        if (value.is_array() && value.size() == 4) {
            const auto n = codec_detail::Numbers<4>(value);
            // The JSON order is x, y, z, w, but w is passed first here. Normalizing makes
            // hand-written values a unit rotation: [0, 0, 0, 2] becomes [0, 0, 0, 1].
            out = glm::normalize(glm::quat(n[3], n[0], n[1], n[2]));
        } else {
            // Anything but a list of four lands here, so a wrong shape is reported as a missing
            // array of 3 numbers.
            const auto n = codec_detail::Numbers<3>(value);
            out = EulerDegreesToQuat({n[0], n[1], n[2]});
        }
    }
    // Four numbers select the quaternion branch of Read, so a copy does not go through Euler
    // angles.
    static Json Write(const glm::quat& q, WriteContext&) { return Json::array({q.x, q.y, q.z, q.w}); }
};

// "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] in 0..1.
template <>
struct Codec<Color> {
    static void Read(const Json& value, Color& out, ReadContext&) { out = codec_detail::ParseColor(value); }
    // Written as floats, not as hex text, so a copy is not rounded to 8 bits per channel.
    static Json Write(const Color& c, WriteContext&) { return Json::array({c.r, c.g, c.b, c.a}); }
};

template <>
struct Codec<Value> {
    static void Read(const Json& value, Value& out, ReadContext&) { out = codec_detail::ParseValue(value); }
    static Json Write(const Value& value, WriteContext&) { return codec_detail::WriteValue(value); }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const Json& value, E& out, ReadContext& context) {
        // Write emits the number, so copies take this path and work without a registered EnumInfo.
        // Names are for authored files.
        if (value.is_number_integer()) {
            out = static_cast<E>(value.get<int>());
            return;
        }
        const EnumInfo* info = context.types().FindEnum(typeid(E));
        // An enum type that was not registered ends here as well, even when the value is a text.
        if (!value.is_string() || !info) {
            throw FieldError("expected a value name, got " + DescribeJson(value));
        }
        const int* found = info->Find(value.get<std::string>());
        if (!found) {
            throw FieldError("'" + value.get<std::string>() + "' is not a value of " + info->name);
        }
        out = static_cast<E>(*found);
    }
    static Json Write(const E& value, WriteContext&) { return static_cast<int>(value); }
};

// The vector must not grow or be replaced before ResolveDeferred has run. An element that throws
// ends the read, leaving the elements after it in their default state. std::vector<bool> cannot
// use this codec, because its elements do not bind to bool&.
template <class T>
struct Codec<std::vector<T>> {
    static void Read(const Json& value, std::vector<T>& out, ReadContext& context) {
        if (!value.is_array()) {
            throw FieldError("expected a list, got " + DescribeJson(value));
        }
        // Sized first: deferred references keep the addresses of the elements.
        out.clear();
        out.resize(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            Codec<T>::Read(value[i], out[i], context);
        }
    }
    static Json Write(const std::vector<T>& values, WriteContext& context) {
        Json array = Json::array();
        for (const T& element : values) {
            array.push_back(Codec<T>::Write(element, context));
        }
        return array;
    }
};

template <class T>
struct Codec<Ref<T>> {
    static void Read(const Json& value, Ref<T>& out, ReadContext& context) {
        // Cleared first, so a reference that is null, fails or is still waiting reads as empty and
        // not as its former target.
        out.Reset();
        if (value.is_null()) {
            return;
        }
        // Captures the address of out, not a copy: the Ref has to be alive and in the same place
        // when the assign runs.
        ReadContext::Assign assign = [&out](SceneObject& object, Component* component) {
            bool ok = false;
            codec_detail::AssignRef(out, object, component, ok);
            return ok;
        };
        if (value.is_string() && value.get<std::string>().starts_with('#')) {
            context.DeferReference(value.get<std::string>(), std::move(assign));
        } else if (value.is_object() && value.contains("$local")) {
            // The pair is object index, then component index, as Write stores it. The objects may
            // not be built yet, so it waits like a path does.
            const auto& local = value.at("$local");
            context.DeferLocal(WholeNumber<int>(local.at(0)), WholeNumber<int>(local.at(1)),
                               std::move(assign));
        } else if (value.is_object() && value.contains("$id")) {
            // An id names an object that exists outside the copied tree, so it is resolved at
            // once. If that object is gone or is not a T, the reference becomes null without an
            // error.
            const ObjectId id{WholeNumber<std::uint32_t>(value.at("$id").at(0)),
                              WholeNumber<std::uint32_t>(value.at("$id").at(1))};
            Object* target = ResolveObject(id);
            if constexpr (std::is_same_v<T, SceneObject>) {
                out = dynamic_cast<SceneObject*>(target);
            } else {
                out = dynamic_cast<T*>(target);
            }
        } else {
            throw FieldError("expected a reference \"#path\" or null, got " + DescribeJson(value));
        }
    }
    static Json Write(const Ref<T>& ref, WriteContext& context) {
        T* target = ref.Get();
        if (!target) {
            return nullptr;
        }
        const ObjectId id = static_cast<const Object*>(target)->Id();
        // The local form is tried first, so a reference inside the copied tree leads to the
        // matching object in the copy. A target outside the tree keeps its id, and original and
        // copy then share it.
        if (const auto* local = context.FindLocal(id)) {
            return Json{{"$local", Json::array({local->first, local->second})}};
        }
        return Json{{"$id", Json::array({id.slot, id.serial})}};
    }
};

// Configuration assets by "@id".
template <class T>
struct Codec<T*, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static void Read(const Json& value, T*& out, ReadContext& context) {
        out = nullptr;
        if (value.is_null()) {
            return;
        }
        if (!value.is_string()) {
            throw FieldError("expected an asset reference \"@id\", got " + DescribeJson(value));
        }
        std::string id = value.get<std::string>();
        // The '@' is optional when reading: "@sword" and "sword" look up the same id.
        if (id.starts_with('@')) {
            id.erase(0, 1);
        }
        // A context without a database behaves as if the asset did not exist.
        Asset* asset = context.assets() ? context.assets()->Find(id) : nullptr;
        out = dynamic_cast<T*>(asset);
        // The cast gives null both for a missing asset and for one of another type; asset itself
        // tells the two apart for the message.
        if (!out) {
            throw FieldError(asset ? "asset '" + id + "' has another type" : "no asset with id '" + id + "'");
        }
    }
    static Json Write(T* const& asset, WriteContext&) {
        return asset ? Json("@" + asset->id()) : Json(nullptr);
    }
};

template <class... Args>
struct Codec<BindableEvent<Args...>> {
    static void Read(const Json& value, BindableEvent<Args...>& out, ReadContext& context) {
        if (!value.is_array()) {
            throw FieldError("expected a list of listeners, got " + DescribeJson(value));
        }
        out.persistentCalls.clear();
        // Sized before any call is read, because the target of each call may be deferred by
        // address and growing the list would move it.
        out.persistentCalls.resize(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            ReadCall(value[i], out.persistentCalls[i], context);
        }
    }
    static Json Write(const BindableEvent<Args...>& event, WriteContext& context) {
        Json array = Json::array();
        for (const PersistentCall& call : event.persistentCalls) {
            // The keys must match those in ReadCall. The target goes through the Ref codec, so a
            // listener inside the copied tree is redirected to the copy.
            array.push_back({{"target", Codec<Ref<SceneObject>>::Write(call.target, context)},
                             {"component", call.componentType},
                             {"method", call.operation},
                             {"argument", codec_detail::WriteValue(call.argument)},
                             {"dynamic", call.passEventArgument}});
        }
        return array;
    }

private:
    static void ReadCall(const Json& value, PersistentCall& call, ReadContext& context) {
        if (!value.is_object() || !value.contains("component") || !value.contains("method")) {
            throw FieldError("a listener needs \"target\", \"component\" and \"method\"");
        }
        call.componentType = value.at("component").get<std::string>();
        call.operation = value.at("method").get<std::string>();
        // Type and operation are looked up while reading, so a misspelled name fails here and not
        // when the event fires.
        const TypeInfo* type = context.types().Find(call.componentType);
        if (!type) {
            throw FieldError("unknown component type '" + call.componentType + "'");
        }
        if (!type->FindOperation(call.operation)) {
            throw FieldError("'" + call.operation + "' is not an operation of " + call.componentType);
        }
        // A missing argument gives an empty Value, and a missing "dynamic" means false.
        call.argument = value.contains("argument") ? codec_detail::ParseValue(value.at("argument")) : Value{};
        call.passEventArgument = value.value("dynamic", false);
        // Read last, so no assign is queued for a listener whose component or method was rejected
        // above.
        Codec<Ref<SceneObject>>::Read(value.value("target", Json(nullptr)), call.target, context);
    }
};

void ReadStructFields(const TypeInfo& type, void* self, const Json& value, ReadContext& context);
Json WriteStructFields(const TypeInfo& type, const void* self, WriteContext& context);

// Registered records (structs deriving from Record) by their fields.
template <class T>
struct Codec<T, std::enable_if_t<std::is_base_of_v<Record, T>>> {
    static void Read(const Json& value, T& out, ReadContext& context) {
        ReadStructFields(RecordType(context.types()), &out, value, context);
    }
    static Json Write(const T& value, WriteContext& context) {
        return WriteStructFields(RecordType(context.types()), &value, context);
    }

private:
    // Looked up by T itself, since the field walk receives the record only as an untyped pointer
    // and relies on this description to find its fields. An unregistered record throws on writing
    // as well as on reading.
    static const TypeInfo& RecordType(const TypeRegistry& types) {
        const TypeInfo* type = types.template Find<T>();
        if (!type) {
            throw FieldError("the record type of this field is not registered");
        }
        return *type;
    }
};

} // namespace engine
