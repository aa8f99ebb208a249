#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

// A button that stands for a price: interactable exactly while the player's money covers it.
class ButtonHandlerBase : public engine::Component {
public:
    engine::Ref<engine::Button> normalButton;
    engine::Ref<engine::SceneObject> normalIndicator;
    bool canAfford = false;
    float cost = 0.0F;

    virtual void UpdateButtonState(float money);
    virtual void OnNormalButtonDown() = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void SetInteractable(bool interactable) const;
};
