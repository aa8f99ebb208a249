#pragma once

#include "airside/spots/ReservationSpot.h"
#include "airside/spots/ReservationSpotHandler.h"
#include "economy/stations/LevelMultiplierConfig.h"
#include "economy/stations/Product.h"
#include "economy/stations/Workstation.h"
#include "economy/vault/Vault.h"
#include "engine/core/World.h"

#include <vector>

namespace economytest {

// First cost 10, first profit 2; levels 1-10 grow cost by 1.2 and profit by 1.1, levels 11-20 by 1.3
// and 1.15. The balance tables of the station economy are written against it.
void FillReferenceEconomy(LevelMultiplierConfig& config);

// A station built in code the way a scene builds it: its vault, and spots below a spot handler.
struct StationRig {
    Workstation* station = nullptr;
    Vault* vault = nullptr;
    ReservationSpotHandler* spots = nullptr;
    std::vector<ReservationSpot*> spotList;

    int AvailableSpots() const;
};

StationRig BuildStation(engine::World& world, LevelMultiplierConfig& config, Product* product = nullptr,
                        int spotCount = 3);

} // namespace economytest
