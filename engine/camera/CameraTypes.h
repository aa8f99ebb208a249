#pragma once

namespace engine {

class TypeRegistry;

// Registers the camera component and its fields.
void RegisterCameraTypes(TypeRegistry& registry);

} // namespace engine
