#pragma once

#include "airside/vehicles/ProgressBar.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Callback.h"
#include "engine/tween/TweenHandle.h"

#include <cstddef>
#include <vector>

class Process;
class Vault;
class Vehicle;

// The bar over a vehicle: fills once per service step, then tells the player the vehicle is ready to
// dispatch, or that the station's vault is full and must be collected first. It asks the station's
// air-traffic control to dispatch whenever the vehicle may have become dispatchable.
class ProgressBarVehicle : public ProgressBar {
public:
    engine::Ref<Vehicle> vehicle;
    engine::Ref<engine::SceneObject> progressUI;
    engine::Ref<engine::SceneObject> readyUI;
    engine::Ref<engine::SceneObject> vaultFullUI;
    // One per spot kind: 0 apron, 1 bay, 2 lot.
    std::vector<engine::Ref<engine::SceneObject>> progressIcons;
    std::vector<engine::Ref<engine::SceneObject>> readyIcons;

    // Waits 0.01 s of real time, for the vehicle to have its steps.
    void SubscribeToVehicleProcessEvents();
    void UnsubscribeToVehicleProcessEvents();
    void OnProcessStarted(const Process& process);
    void OnProcessFinished();
    void OnVaultFulled();
    void OnVaultCollected(float val);
    void DeactivateUI();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SubscribeNow();
    void SubscribeToVault();
    void UnsubscribeFromVault();
    Vault* StationVault() const;
    void AskAirTrafficControl();
    void ShowSpotIcons();
    void OnStepStarted(std::size_t index);
    engine::TweenHandle ScaleUI(const engine::Ref<engine::SceneObject>& group, float scale);

    // The step-start listeners added, for removal: each knows its step by index.
    std::vector<engine::Listener<>> startedListeners_;
};
