#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the camera manager, camera objects and the camera helpers with their fields and operations.
void RegisterCameraSystemTypes(engine::TypeRegistry& registry);
