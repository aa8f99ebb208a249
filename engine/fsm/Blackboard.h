#pragma once

#include "engine/fsm/ValueType.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

// Named, typed variables of one running graph. Variables are only ever added, so an index found once
// stays valid for the blackboard's life.
class Blackboard {
public:
    struct Variable {
        std::string name;
        ValueType type;
        Value value;
    };

    // Adds the variable, or gives an existing one this type (keeping its value when it still fits).
    std::size_t Declare(std::string name, const ValueType& type, const Value& initial);

    // Writes a variable, converting the value to its declared type; an unknown name adds a variable
    // typed after the value. False (and a warning) when the value does not fit.
    bool Set(std::string_view name, const Value& value);
    bool Set(std::size_t index, const Value& value);
    bool SetObject(std::string_view name, const Object* object);

    std::optional<std::size_t> IndexOf(std::string_view name) const;
    const Variable* Find(std::string_view name) const;
    const Variable& At(std::size_t index) const { return variables_[index]; }
    const std::vector<Variable>& variables() const { return variables_; }

    // Reads a variable as T; nothing when it is missing or holds another kind.
    template <class T>
    std::optional<T> Get(std::string_view name) const {
        const Variable* variable = Find(name);
        return variable ? ValueAs<T>(variable->value) : std::nullopt;
    }
    Object* GetObject(std::string_view name) const;

private:
    std::vector<Variable> variables_;
};

} // namespace engine
