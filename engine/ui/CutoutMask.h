#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

// A hole in an overlay: the element's rectangle (shaped by the sprite of its own image) is cut out of
// the graphic of its parent object, which is then neither drawn nor hit inside it, so the player sees
// and taps what lies beneath. The element's own image only gives the hole its shape; it is never a
// raycast target. The hole can be fitted to another element's rectangle, once or after every frame.
class CutoutMask : public Component {
public:
    Ref<RectTransform> fitTarget;
    // Refit to fitTarget after every frame's updates, so that the hole follows a moving target.
    bool fitOnLateUpdate = false;

    // Makes target the fit target and fits the hole to it at once.
    void SetFitTarget(RectTransform* target);
    // Gives the hole the target's world rectangle: position, rotation and size.
    void FitTo(RectTransform& target);

protected:
    void Awake() override;
    void LateUpdate() override;
};

} // namespace engine
