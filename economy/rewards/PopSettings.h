#pragma once

#include <glm/vec3.hpp>

// One burst of pops, described by whoever grants the currency.
struct PopSettings {
    int count = 1;
    // The whole burst's amount; each pop carries an equal share.
    float value = 1.0F;
    // A world position, or a screen position when uiSpace.
    glm::vec3 source{0.0F};
    // In screen units.
    float scatterRange = 250.0F;
    // Zero flies to the counter of the pop's key.
    glm::vec3 target{0.0F};
    bool bringForward = false;
    // A random start delay per pop when interval is 0.
    bool hasInterval = true;
    float interval = 0.0F;
    bool uiSpace = false;
};
