#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the framework's components and assets under their game names.
void RegisterFrameworkTypes(engine::TypeRegistry& registry);
