#pragma once

#include "engine/core/Color.h"
#include "tests/app/AirportProcess.h"
#include "tests/app/RenderShot.h"

#include <filesystem>

namespace engine {
class RenderEnvironment;
}

// What the offscreen screenshot tests of the shipped level add to a read-back frame: colours as the PNG
// holds them, the level's screenshot run, and the colour the level's light gives a face.
namespace rendertest {

Rgb ToRgb(const engine::Color& color);

// The shipped level in an offscreen window of that size, run for that many frames at the game's
// default step, its last frame saved to the shot file.
airporttest::RunResult ShootLevel1(int frames, int width, int height, const std::filesystem::path& saveDir,
                                   const std::filesystem::path& shotFile);

// The colour the mesh shader gives an unshadowed face looking up.
Rgb LitFromAbove(const engine::Color& albedo, const engine::RenderEnvironment& environment);

} // namespace rendertest
