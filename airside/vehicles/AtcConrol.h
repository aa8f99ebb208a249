#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Vehicle;

// Air-traffic control of an aircraft station: while unlocked it dispatches ready aircraft for the
// player. The station's upgrade unlocks it by enabling the component; disabling locks it again.
class AtcConrol : public engine::Component {
public:
    bool isLock = true;

    // Taps the vehicle for the player; false when locked or for cars, which it never dispatches.
    bool AtcControl(engine::Ref<Vehicle> vehicle);
    bool IsLock() const { return isLock; }

protected:
    void OnEnable() override { isLock = false; }
    void OnDisable() override { isLock = true; }
};
