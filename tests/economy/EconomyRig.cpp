/*
 * Builds a working station in code for economy tests, together with a config of known numbers.
 * BuildStation creates the objects while the root is inactive, connects the components and only
 * then switches the root on. The returned rig holds plain pointers to objects that belong to the
 * world.
 */
#include "tests/economy/EconomyRig.h"

#include <algorithm>
#include <string>

namespace economytest {

void FillReferenceEconomy(LevelMultiplierConfig& config) {
    config.firstUpgradeCost = 10.0F;
    config.firstProductProfit = 2.0F;
    // Clears old ranges first, so that the two added next are numbers 0 and 1 whatever the config
    // held before.
    config.LevelRanges.clear();
    config.AddLevelRange();
    config.AddLevelRange();
    config.LevelRanges[0].ExpenseMultiplier = 1.2F;
    config.LevelRanges[0].IncomeMultiplier = 1.1F;
    config.LevelRanges[1].ExpenseMultiplier = 1.3F;
    config.LevelRanges[1].IncomeMultiplier = 1.15F;
}

int StationRig::AvailableSpots() const {
    return static_cast<int>(std::count_if(spotList.begin(), spotList.end(), [](const ReservationSpot* spot) {
        return spot->currentState == ReservationSpotState::Available;
    }));
}

// The station keeps the addresses of config and product, so both must outlive it. The product may
// be null, which is the default.
StationRig BuildStation(engine::World& world, LevelMultiplierConfig& config, Product* product,
                        int spotCount) {
    StationRig rig;
    engine::SceneObject& root = world.CreateObject("Station");
    // Stays inactive while the fields are filled in, so the station never runs half connected.
    root.SetActive(false);
    engine::SceneObject& vaultObject = world.CreateObject("Vault");
    vaultObject.transform().SetParent(&root.transform(), false);
    rig.vault = vaultObject.AddComponent<Vault>();
    engine::SceneObject& spotsObject = world.CreateObject("Spots");
    spotsObject.transform().SetParent(&root.transform(), false);
    for (int i = 0; i < spotCount; ++i) {
        engine::SceneObject& spot = world.CreateObject("Spot" + std::to_string(i));
        spot.transform().SetParent(&spotsObject.transform(), false);
        // Switched off individually, so activating the root at the end does not by itself activate
        // the spots.
        spot.SetActive(false);
        rig.spotList.push_back(spot.AddComponent<ReservationSpot>());
    }
    rig.spots = spotsObject.AddComponent<ReservationSpotHandler>();
    rig.station = root.AddComponent<Workstation>();
    rig.station->economyConfig = &config;
    rig.station->stationProduct = product;
    rig.station->vault = rig.vault;
    rig.station->reservationSpotHandler = rig.spots;
    rig.station->taskName = "UpgradeStation";
    root.SetActive(true);
    return rig;
}

} // namespace economytest
