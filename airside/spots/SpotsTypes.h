#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the reservation spots and their handler.
void RegisterSpotsTypes(engine::TypeRegistry& registry);
