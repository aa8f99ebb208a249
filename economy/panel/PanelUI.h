#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/BindableEvent.h"
#include "engine/tween/TweenHandle.h"

#include <glm/vec3.hpp>

namespace engine {
class CanvasGroup;
}

// A panel that pops open with a grow-and-fade and closes with a shrink-and-fade. Panels sit on objects
// tagged "Panel" so that a tap into the world can close them all.
class PanelUI : public engine::Component {
public:
    engine::Ref<engine::SceneObject> panel;
    float duration = 0.185F;
    bool isActive = false;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    glm::vec3 initScale{1.0F};
    engine::SequenceHandle showSeq;
    engine::SequenceHandle hideSeq;
    engine::BindableEvent<> OnPanelShowed;
    engine::BindableEvent<> OnPanelHided;

    virtual void Initialize();
    virtual void TogglePanel();
    virtual void ShowPanel();
    virtual void HidePanel();

protected:
    void Awake() override;
};
