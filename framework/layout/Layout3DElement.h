#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace VelmoraGame::LayoutSystem {

enum class LayoutAxis3D { X = 0, Y = 1, Z = 2 };

// A child that a Layout3D places: its size, where its visual centre lies, and its own extra rotation.
class Layout3DElement : public engine::Component {
public:
    glm::vec3 dimensions{1.0F, 1.0F, 1.0F};
    glm::vec3 centerOffset{0.0F};
    glm::vec3 rotationOffset{0.0F};

    glm::vec3 localPosition() const { return transform().localPosition(); }
    void SetLocalPosition(const glm::vec3& position) { transform().SetLocalPosition(position); }
    glm::quat localRotation() const { return transform().localRotation(); }
    void SetLocalRotation(const glm::quat& rotation) { transform().SetLocalRotation(rotation); }
};

} // namespace VelmoraGame::LayoutSystem
