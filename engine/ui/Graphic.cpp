/*
 * Gives a graphic what it takes from its hierarchy, its canvas and its groups' alpha, looked up
 * anew on each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() {
    RequireRectTransform(sceneObject());
}

Canvas* Graphic::canvas() const {
    return sceneObject().GetComponentInParent<Canvas>(true);
}

float Graphic::InheritedAlpha() const {
    return color.a * InheritedGroupState(sceneObject()).alpha;
}

} // namespace engine
