/*
 * Keeps the list of spots below the handler and unlocks them or hands them out by their state.
 * Awake fills the list and unlocks the first locked spot, and later unlocks walk the same list in
 * order. The getters return an available spot but do not mark it busy.
 */
#include "airside/spots/ReservationSpotHandler.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/util/ExtensionMethods.h"

void ReservationSpotHandler::Awake() {
    created_ = true;
    CollectSpots();
    UnlockNextSpot();
}

void ReservationSpotHandler::CollectSpots() {
    std::vector<ReservationSpot*> found;
    // Locked spots sit on inactive objects, so the search has to include those.
    sceneObject().GetComponentsInChildren(found, true);
    allSpots.assign(found.begin(), found.end());
}

void ReservationSpotHandler::UnlockAndNotify(ReservationSpot& spot) {
    spot.Unlock();
    OnNextSpotUnlocked.Invoke();
}

// Unlocks one spot per call: with the states available, locked, locked, the second spot opens and
// the third stays locked.
void ReservationSpotHandler::UnlockNextSpot() {
    for (const auto& ref : allSpots) {
        if (ReservationSpot* spot = ref.Get(); spot && spot->currentState == ReservationSpotState::Locked) {
            UnlockAndNotify(*spot);
            return;
        }
    }
}

void ReservationSpotHandler::UnlockSpotMax() {
    for (const auto& ref : allSpots) {
        if (ReservationSpot* spot = ref.Get(); spot && spot->currentState == ReservationSpotState::Locked) {
            UnlockAndNotify(*spot);
        }
    }
}

ReservationSpot* ReservationSpotHandler::GetAvailableSpotFirst() {
    if (!created_) {
        return nullptr;
    }
    // Spots added below the handler since it was created count too.
    CollectSpots();
    for (const auto& ref : allSpots) {
        if (ReservationSpot* spot = ref.Get();
            spot && spot->currentState == ReservationSpotState::Available) {
            return spot;
        }
    }
    return nullptr;
}

// Unlike GetAvailableSpotFirst, this draws from the list as last collected and does not search
// again.
ReservationSpot* ReservationSpotHandler::GetAvailableSpotRandom() {
    if (!created_) {
        return nullptr;
    }
    std::vector<ReservationSpot*> available;
    for (const auto& ref : allSpots) {
        if (ReservationSpot* spot = ref.Get();
            spot && spot->currentState == ReservationSpotState::Available) {
            available.push_back(spot);
        }
    }
    return ExtensionMethods::Random(available);
}

void ReservationSpotHandler::SetAutomatic() {
    isAuto = true;
    OnAutomaticUpgradeApplied.Invoke();
}
