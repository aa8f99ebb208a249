#pragma once

#include "airside/spots/ReservationSpot.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Callback.h"

#include <vector>

// The spots of one station. It starts with one unlocked spot; the station unlocks one more per star.
class ReservationSpotHandler : public engine::Component {
public:
    engine::Callback<> OnNextSpotUnlocked;
    std::vector<engine::Ref<ReservationSpot>> allSpots;
    engine::Callback<> OnAutomaticUpgradeApplied;
    bool triggerable = false;
    bool isAuto = false;

    ReservationSpot* GetAvailableSpotFirst();
    ReservationSpot* GetAvailableSpotRandom();
    void UnlockNextSpot();
    void UnlockSpotMax();
    void SetAutomatic();

protected:
    void Awake() override;

private:
    void CollectSpots();
    void UnlockAndNotify(ReservationSpot& spot);

    // The spot list exists only once the handler has been created.
    bool created_ = false;
};
