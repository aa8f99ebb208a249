#pragma once

namespace engine {

class TypeRegistry;

// Registers graph owners, graphs and the generic graph actions.
void RegisterFsmTypes(TypeRegistry& registry);

} // namespace engine
