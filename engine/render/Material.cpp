/*
 * Overwrites a renderer's colour, including its alpha channel, but not its separate alpha factor.
 */
#include "engine/render/Material.h"

#include "engine/render/MeshRenderer.h"

namespace engine {

void Material::ApplyTo(MeshRenderer& renderer) const {
    renderer.color = color;
}

} // namespace engine
