/*
 * Places the direct children that carry a Layout3DElement in a row along one axis, collecting them
 * afresh on each rebuild unless the layout is locked.
 */
#include "framework/layout/Layout3D.h"

#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"

namespace VelmoraGame::LayoutSystem {

void Layout3D::RebuildLayout() {
    if (locked) {
        return;
    }
    CollectElements();
    LayOutActiveElements();
}

void Layout3D::CollectElements() {
    layoutElements.clear();
    for (const engine::Transform* child : transform().children()) {
        if (auto* element = child->Owner().GetComponent<Layout3DElement>()) {
            layoutElements.emplace_back(element);
        }
    }
}

void Layout3D::LayOutActiveElements() {
    const auto a = static_cast<glm::length_t>(axis);
    float cursor = 0.0F;
    int index = 0;
    for (const engine::Ref<Layout3DElement>& ref : layoutElements) {
        Layout3DElement* element = ref.Get();
        // Skipped elements take up no space and do not count as the first.
        if (!element || !element->sceneObject().activeInHierarchy()) {
            continue;
        }
        glm::vec3 position = -element->centerOffset;
        const float half = element->dimensions[a] * 0.5F;
        // The first element is centred on the start. With sizes 2 and 4 and spacing 1, the centres
        // fall at 0 and 4, leaving a gap of 1; reverse makes the second -4.
        if (index > 0) {
            cursor += half;
        }
        position[a] = (reverse ? -cursor : cursor) - element->centerOffset[a];
        cursor += half + spacing;
        element->SetLocalRotation(engine::EulerDegreesToQuat(defaultRotation + element->rotationOffset));
        element->SetLocalPosition(position + startPositionOffset);
        ++index;
    }
}

} // namespace VelmoraGame::LayoutSystem
