#pragma once

#include "airside/effects/VehicleAnimations.h"

// A car's body: a punch when tapped, and the shrink at the end of its road.
class CarAnimations : public VehicleAnimations {
protected:
    // Without an authored vehicle it animates the first one among its ancestors.
    void OnEnable() override;
    void OnDisable() override;
};
