#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/PrimitiveMesh.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

// Draws one low-poly primitive at its object: the mesh fills a box of the given size (before the
// transform's scale), centred on the object's origin offset by center. Colour and alpha tint it; an
// alpha below 1 draws it see-through (a roof fading out), and 0 skips it.
class MeshRenderer : public Component {
public:
    PrimitiveType mesh = PrimitiveType::Box;
    glm::vec3 size{1.0F};
    glm::vec3 center{0.0F};
    Color color = Color::White();
    // Multiplies the colour's alpha; tweens fade this one.
    float alpha = 1.0F;
    bool castShadows = true;
    // The shape of an extrusion: a simple polygon in x and z, in units of size.x and size.z.
    std::vector<glm::vec2> outline;

    float EffectiveAlpha() const;
    void SetAlpha(float value) { alpha = value; }

    // Where the mesh of this renderer lies in the world: its box, carried by the transform.
    Bounds worldBounds() const;
    // The mesh's box in the object's own space.
    Bounds localBounds() const;
    // Unit mesh to object space (size and centre), and unit mesh to world.
    glm::mat4 MeshToLocalMatrix() const;
    glm::mat4 MeshToWorldMatrix() const;
    MeshKey meshKey() const;
};

} // namespace engine
