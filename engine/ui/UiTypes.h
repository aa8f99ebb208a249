#pragma once

namespace engine {

class TypeRegistry;

// Registers the UI components, their fields and operations, and the enums their data uses.
void RegisterUiTypes(TypeRegistry& registry);

} // namespace engine
