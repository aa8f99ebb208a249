#pragma once

#include "airside/vehicles/ProgressBar.h"
#include "engine/core/Ref.h"

#include <vector>

class Vault;

// The fill bar over a station: how full its vault is, framed by one graphic per capacity.
class ProgressBarVault : public ProgressBar {
public:
    engine::Ref<Vault> vault;
    // Element k frames a vault of capacity k + 1.
    std::vector<engine::Ref<engine::SceneObject>> vaultFrames;

    void UpdateProgressbarFrame();
    void CalculateTarget(int current);
    void Clear();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
};
