/*
 * Finds a function that turns values of one declared type into another. Providers are asked in
 * turn and BuiltIn is the fallback, which handles text to an object reference and nothing else.
 * The built-in converters search the current World each time they run, so a cached one keeps no
 * object from an earlier lookup.
 */
#include "engine/fsm/TypeConverters.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// By name or path among the active objects of the loaded scenes.
SceneObject* FindNamed(const Value& value) {
    const std::string* name = std::get_if<std::string>(&value);
    World* world = World::TryCurrent();
    return name && world && !name->empty() ? world->Find(*name) : nullptr;
}

// A value that is not text, an empty text, a missing world and a name not found all end as the
// empty id.
Value NamedSceneObject(const Value& value) {
    SceneObject* object = FindNamed(value);
    return object ? object->Id() : ObjectId{};
}

} // namespace

void TypeConverters::Add(Provider provider) {
    providers_.push_back(std::move(provider));
    ++version_;
}

TypeConverters::Converter TypeConverters::Find(const ValueType& from, const ValueType& to) const {
    for (const Provider& provider : providers_) {
        // The first non-empty converter wins, so a provider can replace the built-in one.
        if (Converter converter = provider(from, to)) {
            return converter;
        }
    }
    return BuiltIn(from, to);
}

TypeConverters::Converter TypeConverters::BuiltIn(const ValueType& from, const ValueType& to) {
    if (from.kind != VariableKind::String || !to.IsObject()) {
        return {};
    }
    if (to.kind == VariableKind::SceneObject) {
        return NamedSceneObject;
    }
    // The target type is captured by copy because the converter can outlive the reference passed
    // in.
    return [wanted = to](const Value& value) -> Value {
        const auto component = CoerceValue(NamedSceneObject(value), wanted);
        return component ? *component : Value(ObjectId{});
    };
}

} // namespace engine
