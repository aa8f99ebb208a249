/*
 * Fills one type registry by passing it through the registration functions of the engine's modules
 * in a fixed sequence.
 */
#include "engine/reflect/EngineTypes.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioTypes.h"
#include "engine/camera/CameraTypes.h"
#include "engine/fsm/FsmTypes.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/reflect/Registration.h"
#include "engine/render/RenderTypes.h"
#include "engine/spline/SplineTypes.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    // Order counts where types inherit across modules: TypeBuilder::Base looks its type up at
    // once, so the base must already be registered.
    RegisterAudioTypes(registry);
    RegisterUiTypes(registry);
    RegisterSplineTypes(registry);
    RegisterNavTypes(registry);
    RegisterPhysicsTypes(registry);
    RegisterFsmTypes(registry);
    RegisterCameraTypes(registry);
    RegisterRenderTypes(registry);
    RegisterAnimTypes(registry);
}

} // namespace engine
