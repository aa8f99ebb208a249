/*
 * Turns a vehicle's notifications into what the player sees above it. Enabling hooks arrival and
 * departure at once and the service steps a moment later; a step's start refills the slider, and
 * its finish swaps the progress group for either the ready or the vault-full group. From the first
 * finish on, the station's vault can swap those two groups as it fills or is collected. Departure
 * shrinks the whole bar, switches it off and drops the vault listeners.
 */
#include "airside/vehicles/ProgressBarVehicle.h"

#include "airside/vehicles/AtcConrol.h"
#include "airside/vehicles/Vehicle.h"
#include "economy/stations/Workstation.h"
#include "economy/vault/Vault.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

#include <string>

namespace {

constexpr float kUiScaleSeconds = 0.1F;
constexpr float kSubscribeDelaySeconds = 0.01F;
constexpr float kIconDelaySeconds = 1.0F;

std::size_t SpotKindIndex(const std::string& reservationID) {
    if (reservationID == "bay") {
        return 1;
    }
    if (reservationID == "lot") {
        return 2;
    }
    // Any id other than the two above counts as apron.
    return 0;
}

} // namespace

void ProgressBarVehicle::OnEnable() {
    if (Vehicle* owner = vehicle.Get()) {
        owner->OnArrivedAtSpot.Add<&ProgressBar::Activate>(*this);
        owner->OnLeavingFromSpot.Add<&ProgressBar::Deactivate>(*this);
        owner->OnLeavingFromSpot.Add<&ProgressBarVehicle::DeactivateUI>(*this);
    } else {
        engine::Log::Error("ProgressBarVehicle '" + sceneObject().Path() + "' has no vehicle.");
    }
    // Both this subscription and the icons below are delayed, because the vehicle's steps and
    // reservation id may be set after this component is enabled.
    SubscribeToVehicleProcessEvents();
    const engine::Ref<ProgressBarVehicle> self(this);
    engine::Tween::DelayedCall(kIconDelaySeconds, [self] {
        if (self) {
            self->ShowSpotIcons();
        }
    }).SetLink(*this);
}

void ProgressBarVehicle::OnDisable() {
    if (Vehicle* owner = vehicle.Get()) {
        owner->OnArrivedAtSpot.Remove<&ProgressBar::Activate>(*this);
        owner->OnLeavingFromSpot.Remove<&ProgressBar::Deactivate>(*this);
        owner->OnLeavingFromSpot.Remove<&ProgressBarVehicle::DeactivateUI>(*this);
    }
    UnsubscribeToVehicleProcessEvents();
}

void ProgressBarVehicle::ShowSpotIcons() {
    const Vehicle* owner = vehicle.Get();
    if (progressIcons.empty() || !owner) {
        return;
    }
    const std::size_t index = SpotKindIndex(owner->reservationID);
    // The two lists are checked separately, so one that is too short logs an error and the other
    // still shows its icon. For "lot" the index is 2, so a list needs at least three entries.
    for (const auto* icons : {&progressIcons, &readyIcons}) {
        if (index >= icons->size()) {
            engine::Log::Error("ProgressBarVehicle '" + sceneObject().Path() + "' has no icon " +
                               std::to_string(index) + " for spot kind '" + owner->reservationID + "'.");
            continue;
        }
        if (engine::SceneObject* icon = (*icons)[index].Get()) {
            icon->SetActive(true);
        }
    }
}

void ProgressBarVehicle::SubscribeToVehicleProcessEvents() {
    const engine::Ref<ProgressBarVehicle> self(this);
    engine::Tween::DelayedCall(kSubscribeDelaySeconds, [self] {
        if (self) {
            self->SubscribeNow();
        }
    }).SetLink(*this);
}

void ProgressBarVehicle::SubscribeNow() {
    Vehicle* owner = vehicle.Get();
    if (!owner) {
        return;
    }
    const engine::Ref<ProgressBarVehicle> self(this);
    // OnStarted carries no argument, so each listener captures the index of its step. An index
    // stays valid when the vector grows, where a pointer to the step might not. Steps appended
    // after this loop get no listeners from it.
    for (std::size_t i = 0; i < owner->processes.size(); ++i) {
        const engine::Listener<> started = engine::Listener<>::Function(
            [self, i] {
                if (self) {
                    self->OnStepStarted(i);
                }
            },
            this);
        startedListeners_.push_back(started);
        owner->processes[i].OnStarted.Add(started);
        owner->processes[i].OnFinished.Add<&ProgressBarVehicle::OnProcessFinished>(*this);
    }
}

void ProgressBarVehicle::UnsubscribeToVehicleProcessEvents() {
    if (Vehicle* owner = vehicle.Get()) {
        for (Process& process : owner->processes) {
            // The stored listeners do not record which step they were added to, so each one is
            // tried on each step: three steps make nine removals.
            for (const engine::Listener<>& started : startedListeners_) {
                process.OnStarted.Remove(started);
            }
            process.OnFinished.Remove<&ProgressBarVehicle::OnProcessFinished>(*this);
        }
    }
    startedListeners_.clear();
}

void ProgressBarVehicle::OnStepStarted(std::size_t index) {
    const Vehicle* owner = vehicle.Get();
    // The index was captured at subscription, so it is checked against the list as it is now.
    if (owner && index < owner->processes.size()) {
        OnProcessStarted(owner->processes[index]);
    }
}

void ProgressBarVehicle::OnProcessStarted(const Process& process) {
    // The vehicle's routine waits the same duration between start and finish, so the linear fill
    // from 0 to 1 reaches the end as the step does.
    RenderSliderAnimation(process.duration, 1.0F, true);
}

void ProgressBarVehicle::OnProcessFinished() {
    ScaleUI(progressUI, 0.0F);
    // Listening starts before the fullness check, so that a vault found full here can later report
    // its collection and bring the ready group back.
    SubscribeToVault();
    const Vault* vault = StationVault();
    if (vault && vault->CheckIsMaxed()) {
        ScaleUI(vaultFullUI, 1.0F);
        ScaleUI(readyUI, 0.0F);
        // No dispatch is asked for while the vault is full; OnVaultCollected asks once it has been
        // collected.
        return;
    }
    ScaleUI(readyUI, 1.0F);
    AskAirTrafficControl();
}

void ProgressBarVehicle::OnVaultFulled() {
    ScaleUI(readyUI, 0.0F);
    ScaleUI(vaultFullUI, 1.0F);
}

// The vault empties right after telling its listeners, so the dispatch waits for the ready group.
void ProgressBarVehicle::OnVaultCollected(float /*val*/) {
    const engine::Ref<ProgressBarVehicle> self(this);
    const auto dispatch = [self] {
        if (self) {
            self->AskAirTrafficControl();
        }
    };
    // An empty handle means there is no ready group to animate. The dispatch then waits on a plain
    // delay of the same 0.1 s, so it still comes after the vault has emptied.
    if (engine::TweenHandle shown = ScaleUI(readyUI, 1.0F)) {
        shown.OnComplete(dispatch);
    } else {
        engine::Tween::DelayedCall(kUiScaleSeconds, dispatch, false).SetLink(*this);
    }
    ScaleUI(vaultFullUI, 0.0F);
}

void ProgressBarVehicle::DeactivateUI() {
    ScaleUI(progressUI, 0.0F);
    ScaleUI(readyUI, 0.0F);
    ScaleUI(vaultFullUI, 0.0F);
    const engine::Ref<engine::SceneObject> bar(sceneObject());
    // The object is switched off after the shrink, not before it, so the player sees the bar
    // close. ProgressBar::Deactivate answers the same event and hides the slider on its own.
    engine::Tween::Scale(transform(), 0.0F, kUiScaleSeconds).SetLink(*this).OnComplete([bar] {
        if (engine::SceneObject* object = bar.Get()) {
            object->SetActive(false);
        }
    });
    UnsubscribeFromVault();
}

// Removed first, so that every later step's finish keeps it at one subscription each.
void ProgressBarVehicle::SubscribeToVault() {
    Vault* vault = StationVault();
    if (!vault) {
        return;
    }
    // Needs the same station as when the listeners were added, because the vault is looked up
    // again through the vehicle.
    UnsubscribeFromVault();
    vault->OnVaultCollected.Add<&ProgressBarVehicle::OnVaultCollected>(*this);
    vault->OnVaultFulled.Add<&ProgressBarVehicle::OnVaultFulled>(*this);
}

void ProgressBarVehicle::UnsubscribeFromVault() {
    if (Vault* vault = StationVault()) {
        vault->OnVaultCollected.Remove<&ProgressBarVehicle::OnVaultCollected>(*this);
        vault->OnVaultFulled.Remove<&ProgressBarVehicle::OnVaultFulled>(*this);
    }
}

// Null when the vehicle, its station or the station's vault is absent. OnProcessFinished treats
// that as not full, so such a vehicle goes straight to ready.
Vault* ProgressBarVehicle::StationVault() const {
    const Vehicle* owner = vehicle.Get();
    const Workstation* station = owner ? owner->targetWorkstation.Get() : nullptr;
    return station ? station->vault.Get() : nullptr;
}

void ProgressBarVehicle::AskAirTrafficControl() {
    const Vehicle* owner = vehicle.Get();
    const Workstation* station = owner ? owner->targetWorkstation.Get() : nullptr;
    if (!station) {
        return;
    }
    if (AtcConrol* atc = station->atcConrol.Get()) {
        // The result is ignored: a locked control or a car simply leaves the ready group showing.
        atc->AtcControl(vehicle);
    }
}

// Returns an empty handle for an absent group, which OnVaultCollected relies on to choose its
// fallback.
engine::TweenHandle ProgressBarVehicle::ScaleUI(const engine::Ref<engine::SceneObject>& group, float scale) {
    engine::SceneObject* object = group.Get();
    if (!object) {
        return {};
    }
    return engine::Tween::Scale(object->transform(), scale, kUiScaleSeconds).SetLink(*this);
}
