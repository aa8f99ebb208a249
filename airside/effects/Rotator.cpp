/*
 * Adds a turn of speed * deltaTime degrees each frame, multiplied on the right so that dir is an
 * axis of the object's own frame.
 */
#include "airside/effects/Rotator.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

void Rotator::Update() {
    // A zero dir has no direction, and normalizing it would put NaN into the rotation.
    if (glm::dot(dir, dir) <= 0.0F) {
        return;
    }
    const glm::vec3 axis = glm::normalize(clockwise ? dir : -dir);
    const float degrees = speed * world().time().deltaTime();
    transform().SetLocalRotation(transform().localRotation() * glm::angleAxis(glm::radians(degrees), axis));
}
