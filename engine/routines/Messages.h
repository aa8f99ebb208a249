#pragma once

#include "engine/reflect/Value.h"

#include <string_view>

namespace engine {

class Component;
class SceneObject;

// Calls the operation of that name on every component of the object that has one, with the argument
// (ignored by operations without a parameter). No error when nobody answers. Returns how many answered.
int SendMessage(SceneObject& object, std::string_view operation, const Value& argument = {});

// Calls a registered operation of one component by name; false (and a warning) when it has none.
bool CallOperation(Component& component, std::string_view operation, const Value& argument,
                   Value* result = nullptr);
// The same for an operation of two parameters.
bool CallOperation(Component& component, std::string_view operation, const Value& first, const Value& second,
                   Value* result = nullptr);

} // namespace engine
