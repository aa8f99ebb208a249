#pragma once

#include "tutorial/system/TutorialStepChecker.h"

class Vault;

namespace engine {
class RectTransform;
class VirtualCamera;
} // namespace engine

namespace VelmoraGame::TutorialSystem {

// The iris and the hand stay on the vault until the player collects it.
class CollectFromVault : public TutorialStepChecker {
public:
    engine::Ref<engine::VirtualCamera> vCam;
    engine::Ref<Vault> vault;
    // The on-screen control that collects the vault, when it is not the vault itself: the hand points
    // there, where the player taps, while the iris stays on the vault.
    engine::Ref<engine::RectTransform> collectButton;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Follow();
    void OnVaultCollected(float amount);
    void StopListening();
};

} // namespace VelmoraGame::TutorialSystem
