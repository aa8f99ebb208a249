#pragma once

namespace engine {
class TypeRegistry;
}

// Registers audio, haptics, settings and notification components.
void RegisterAudioManagerTypes(engine::TypeRegistry& registry);
