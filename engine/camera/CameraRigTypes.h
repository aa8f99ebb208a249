#pragma once

namespace engine {

class TypeRegistry;

// Registers the virtual-camera rig (virtual cameras, the brain, blends, noise, curves) and the drag and
// pinch camera controllers.
void RegisterCameraRigTypes(TypeRegistry& registry);

} // namespace engine
