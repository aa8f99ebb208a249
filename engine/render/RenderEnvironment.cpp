/*
 * Turns the editable environment component into the plain settings renderers read, replacing the
 * light's angles with a direction.
 */
#include "engine/render/RenderEnvironment.h"

#include "engine/core/MathUtil.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace engine {

glm::vec3 RenderEnvironment::lightDirection() const {
    // At zero angles the light travels along +z.
    return EulerDegreesToQuat(lightEulerAngles) * glm::vec3(0.0F, 0.0F, 1.0F);
}

EnvironmentSettings EnvironmentSettings::From(const RenderEnvironment& environment) {
    EnvironmentSettings settings;
    settings.skyTopColor = environment.skyTopColor;
    settings.skyHorizonColor = environment.skyHorizonColor;
    settings.lightDirection = environment.lightDirection();
    settings.lightColor = environment.lightColor;
    settings.lightIntensity = environment.lightIntensity;
    settings.ambientColor = environment.ambientColor;
    // Limited here rather than in the component, so a strength of 1.5 counts as 1.
    settings.shadowStrength = std::clamp(environment.shadowStrength, 0.0F, 1.0F);
    return settings;
}

} // namespace engine
