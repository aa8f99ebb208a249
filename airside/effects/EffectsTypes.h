#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the vehicle animations and effects.
void RegisterEffectsTypes(engine::TypeRegistry& registry);
