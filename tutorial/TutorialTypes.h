#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the tutorial's components and records under their game names.
void RegisterTutorialTypes(engine::TypeRegistry& registry);
