#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
struct Finger;
} // namespace engine

class PanelUI;

// Closes the station panels when the player taps into the 3D world: all of them, or all but the panel of
// the station that was tapped.
class MenuManager : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    void HidePanelAll();
    void HidePanelAllExcept(engine::Ref<PanelUI> targetPanel);
    // A world tap whose ray hit this object's collider (nothing when it hit nothing).
    void OnWorldTapHit(engine::SceneObject* hitObject);

private:
    void OnFingerTap(const engine::Finger& finger);
};
