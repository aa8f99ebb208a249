/*
 * Runs the airport program for a screenshot of the level and works out colours to compare with
 * one. LitFromAbove multiplies surface and light as floats and leaves clamping and rounding to
 * ToRgb, so rounding happens once, at the end.
 */
#include "tests/app/RenderTestSupport.h"

#include "engine/render/RenderEnvironment.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <string>

namespace rendertest {

Rgb ToRgb(const engine::Color& color) {
    // Adding 0.5 before the cast rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128, and
    // anything above 1 stops at 255.
    const auto channel = [](float v) { return static_cast<int>(std::clamp(v, 0.0F, 1.0F) * 255.0F + 0.5F); };
    return {channel(color.r), channel(color.g), channel(color.b)};
}

airporttest::RunResult ShootLevel1(int frames, int width, int height, const std::filesystem::path& saveDir,
                                   const std::filesystem::path& shotFile) {
    return airporttest::RunAirport("--scene Level1 --frames " + std::to_string(frames) + " --frame-step " +
                                       FrameStepText() + " --window " + std::to_string(width) + "x" +
                                       std::to_string(height) + " --content " +
                                       testsupport::ContentDir().string() + " --save-dir " +
                                       saveDir.string() + " --screenshot " + shotFile.string(),
                                   true);
}

Rgb LitFromAbove(const engine::Color& albedo, const engine::RenderEnvironment& environment) {
    // For a normal pointing up, the cosine is the negated y of the light's direction: 1 for light
    // straight down, 0 for light from below, which leaves the ambient part alone.
    const float facing = std::max(-environment.lightDirection().y, 0.0F);
    const auto lit = [&](float base, float ambient, float light) {
        return base * (ambient + light * environment.lightIntensity * facing);
    };
    return ToRgb({lit(albedo.r, environment.ambientColor.r, environment.lightColor.r),
                  lit(albedo.g, environment.ambientColor.g, environment.lightColor.g),
                  lit(albedo.b, environment.ambientColor.b, environment.lightColor.b), 1.0F});
}

} // namespace rendertest
