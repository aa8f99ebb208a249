#pragma once

#include "engine/core/Color.h"
#include "tests/app/RenderShot.h"

namespace engine {
class RenderEnvironment;
}

// What the offscreen screenshot tests of the shipped level add to a read-back frame: colours as the PNG
// holds them, and the colour the level's light gives a face.
namespace rendertest {

Rgb ToRgb(const engine::Color& color);

// The colour the mesh shader gives an unshadowed face looking up.
Rgb LitFromAbove(const engine::Color& albedo, const engine::RenderEnvironment& environment);

} // namespace rendertest
