#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace engine {

// The look of a scene's world: the sky behind everything (a gradient from the horizon up), the one
// directional light and the ambient light that fills the shadows. A scene without one gets the
// defaults below; with several, the first active one counts.
class RenderEnvironment : public Component {
public:
    Color skyTopColor{0.38F, 0.70F, 0.96F, 1.0F};
    Color skyHorizonColor{0.78F, 0.90F, 0.99F, 1.0F};
    // The light's rotation as Euler angles in degrees: it shines along the rotated forward axis.
    glm::vec3 lightEulerAngles{50.0F, -30.0F, 0.0F};
    Color lightColor{1.0F, 0.97F, 0.90F, 1.0F};
    float lightIntensity = 1.0F;
    Color ambientColor{0.55F, 0.60F, 0.70F, 1.0F};
    // 0: no shadows; 1: shadowed surfaces get ambient light only.
    float shadowStrength = 0.6F;

    // The unit direction the light travels in.
    glm::vec3 lightDirection() const;
};

// The settings a renderer uses: those of the scene's environment, or the defaults.
struct EnvironmentSettings {
    Color skyTopColor;
    Color skyHorizonColor;
    glm::vec3 lightDirection{0.0F, -1.0F, 0.0F};
    Color lightColor;
    float lightIntensity = 1.0F;
    Color ambientColor;
    float shadowStrength = 0.0F;

    static EnvironmentSettings From(const RenderEnvironment& environment);
};

} // namespace engine
