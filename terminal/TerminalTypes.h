#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the terminal components (queue lines, customers and passengers, toilets, walkers) under
// their game names.
void RegisterTerminalTypes(engine::TypeRegistry& registry);
