/*
 * Tells the type registry about the render types by pairing each registered name with an
 * enumerator, a member pointer or a method.
 */
#include "engine/render/RenderTypes.h"

#include "engine/reflect/Registration.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderEnvironment.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& registry) {
    // The pairs are written by hand: a new primitive needs an entry here as well as a case in
    // BuildMesh.
    registry.Enum<PrimitiveType>("PrimitiveType", {{"Box", PrimitiveType::Box},
                                                   {"Cylinder", PrimitiveType::Cylinder},
                                                   {"Sphere", PrimitiveType::Sphere},
                                                   {"Cone", PrimitiveType::Cone},
                                                   {"Capsule", PrimitiveType::Capsule},
                                                   {"Plane", PrimitiveType::Plane},
                                                   {"Extrusion", PrimitiveType::Extrusion}});
    // Names and member pointers are separate, so renaming a member in C++ leaves its registered
    // name as it was until the string is changed too.
    registry.Component<MeshRenderer>("MeshRenderer")
        .Field("mesh", &MeshRenderer::mesh)
        .Field("size", &MeshRenderer::size)
        .Field("center", &MeshRenderer::center)
        .Field("color", &MeshRenderer::color)
        .Field("alpha", &MeshRenderer::alpha)
        .Field("castShadows", &MeshRenderer::castShadows)
        .Field("outline", &MeshRenderer::outline)
        .Operation("SetAlpha", &MeshRenderer::SetAlpha);
    registry.Asset<Material>("Material").Field("color", &Material::color);
    // The light is registered by its angles, as its direction is computed from them. Fields point
    // straight at the members, and the limit on shadowStrength is applied later, in
    // EnvironmentSettings::From.
    registry.Component<RenderEnvironment>("RenderEnvironment")
        .Field("skyTopColor", &RenderEnvironment::skyTopColor)
        .Field("skyHorizonColor", &RenderEnvironment::skyHorizonColor)
        .Field("lightEulerAngles", &RenderEnvironment::lightEulerAngles)
        .Field("lightColor", &RenderEnvironment::lightColor)
        .Field("lightIntensity", &RenderEnvironment::lightIntensity)
        .Field("ambientColor", &RenderEnvironment::ambientColor)
        .Field("shadowStrength", &RenderEnvironment::shadowStrength);
}

} // namespace engine
