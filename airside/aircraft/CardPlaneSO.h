#pragma once

#include "engine/assets/Asset.h"

#include <string>

class VehicleSO;

// One card of the vehicle collection: the model it stands for and how many of that model must reach
// the end of their road before the next card's model unlocks.
class CardPlaneSO : public engine::Asset {
public:
    std::string key;
    std::string cardName;
    VehicleSO* vehicleSO = nullptr;
    int neededCount = 100;
};
