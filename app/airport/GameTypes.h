#pragma once

namespace engine {
class TypeRegistry;
}

// Every type of the engine and of the game, as the executable and the scenario tests use them.
void RegisterGameTypes(engine::TypeRegistry& registry);
