/*
 * Fills one registry by passing it to each module's registration function in turn, the engine's
 * types first and then those of the game's modules.
 */
#include "app/airport/GameTypes.h"

#include "airside/AirsideTypes.h"
#include "economy/EconomyTypes.h"
#include "engine/reflect/EngineTypes.h"
#include "framework/FrameworkTypes.h"
#include "terminal/TerminalTypes.h"
#include "tutorial/TutorialTypes.h"

void RegisterGameTypes(engine::TypeRegistry& registry) {
    engine::RegisterEngineTypes(registry);
    RegisterFrameworkTypes(registry);
    RegisterEconomyTypes(registry);
    RegisterAirsideTypes(registry);
    RegisterTerminalTypes(registry);
    RegisterTutorialTypes(registry);
}
