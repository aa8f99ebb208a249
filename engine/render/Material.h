#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"

namespace engine {

class MeshRenderer;

// A surface look shared by the meshes that wear it. Putting it on a renderer copies its colour into
// the renderer, so later fades of one mesh (its alpha) leave the shared asset and other meshes alone.
class Material : public Asset {
public:
    Color color = Color::White();

    void ApplyTo(MeshRenderer& renderer) const;
};

} // namespace engine
