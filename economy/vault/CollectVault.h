#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class Vault;

// The control over a full vault that the player taps to collect it.
class CollectVault : public engine::Component {
public:
    engine::Ref<Vault> vault;
    // Shown by scaling it to 1, hidden by scaling it to 0.
    engine::Ref<engine::SceneObject> graphic;
    engine::Ref<engine::Text> valueText;

    void OnVaultFulled();
    void Collect();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
};
