/*
 * Keeps a graph's variables in one growing list that is searched by name. Names and indexes lead
 * to the same entries: the named Set looks up the index and hands over to the indexed one, where
 * the value is fitted to the declared type. Object references are stored as ids and looked up
 * again on each read.
 */
#include "engine/fsm/Blackboard.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// A second declaration keeps the entry's index, so indexes handed out earlier still lead to it;
// initial is used only when the held value does not fit the new type.
std::size_t Blackboard::Declare(std::string name, const ValueType& type, const Value& initial) {
    if (const auto index = IndexOf(name)) {
        Variable& existing = variables_[*index];
        const auto kept = CoerceValue(existing.value, type);
        existing.type = type;
        existing.value = kept ? *kept : initial;
        return *index;
    }
    variables_.push_back({std::move(name), type, initial});
    return variables_.size() - 1;
}

bool Blackboard::Set(std::string_view name, const Value& value) {
    if (const auto index = IndexOf(name)) {
        return Set(*index, value);
    }
    variables_.push_back({std::string(name), ValueTypeOf(value), value});
    return true;
}

bool Blackboard::Set(std::size_t index, const Value& value) {
    // The index is not range-checked; it has to come from Declare or IndexOf of this blackboard.
    Variable& variable = variables_[index];
    auto converted = CoerceValue(value, variable.type);
    if (!converted) {
        Log::Warning("Blackboard: variable '" + variable.name + "' holds " + variable.type.Name() + "; " +
                     ValueTypeOf(value).Name() + " does not fit.");
        return false;
    }
    variable.value = std::move(*converted);
    return true;
}

bool Blackboard::SetObject(std::string_view name, const Object* object) {
    return Set(name, object ? object->Id() : ObjectId{});
}

std::optional<std::size_t> Blackboard::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < variables_.size(); ++i) {
        if (variables_[i].name == name) {
            return i;
        }
    }
    return std::nullopt;
}

const Blackboard::Variable* Blackboard::Find(std::string_view name) const {
    const auto index = IndexOf(name);
    return index ? &variables_[*index] : nullptr;
}

// Null when the variable is missing, holds another kind, or its id no longer leads to an object.
Object* Blackboard::GetObject(std::string_view name) const {
    const auto id = Get<ObjectId>(name);
    return id ? ResolveObject(*id) : nullptr;
}

} // namespace engine
