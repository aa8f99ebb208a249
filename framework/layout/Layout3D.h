#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/layout/Layout3DElement.h"

#include <glm/vec3.hpp>
#include <vector>

namespace VelmoraGame::LayoutSystem {

// Packs the children that carry a Layout3DElement edge to edge along one axis, spacing apart.
class Layout3D : public engine::Component {
public:
    bool locked = false;
    std::vector<engine::Ref<Layout3DElement>> layoutElements;
    LayoutAxis3D axis = LayoutAxis3D::X;
    bool reverse = false;
    float spacing = 0.0F;
    glm::vec3 startPositionOffset{0.0F};
    glm::vec3 defaultRotation{0.0F};

    void RebuildLayout();
    void ClearElements() { layoutElements.clear(); }
    glm::vec3 GetNextOffset() const { return startPositionOffset; }
    glm::vec3 GetNextRotation() const { return defaultRotation; }

private:
    void CollectElements();
    void LayOutActiveElements();
};

} // namespace VelmoraGame::LayoutSystem
