#pragma once

namespace engine {

class TypeRegistry;

// Audio clips, sources and the listener, for scene data and calls by name.
void RegisterAudioTypes(TypeRegistry& registry);

} // namespace engine
