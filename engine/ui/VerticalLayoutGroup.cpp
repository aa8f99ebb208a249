/*
 * Walks the children in order every late update with a running offset, and writes anchors, pivot
 * or position only where they differ from the wanted ones.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void VerticalLayoutGroup::LateUpdate() {
    float top = -paddingTop;
    for (Transform* child : transform().children()) {
        SceneObject& object = child->Owner();
        auto* rect = object.GetComponent<RectTransform>();
        if (!rect || !object.activeSelf()) {
            continue;
        }
        const float height = rect->size().y;
        if (rect->anchorMin().y != 1.0F || rect->anchorMax().y != 1.0F || rect->pivot().y != 1.0F) {
            rect->SetAnchors({rect->anchorMin().x, 1.0F}, {rect->anchorMax().x, 1.0F});
            rect->SetPivot({rect->pivot().x, 1.0F});
        }
        const glm::vec2 position{rect->anchoredPosition().x, top};
        if (rect->anchoredPosition() != position) {
            rect->SetAnchoredPosition(position);
        }
        // With paddingTop 10, spacing 5 and heights 40 and 20, the two children land at -10 and
        // -55.
        top -= height + spacing;
    }
}

} // namespace engine
