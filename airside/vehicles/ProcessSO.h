#pragma once

#include "engine/assets/Asset.h"

#include <string>

// One service step as authored: its id, how long it takes in game seconds, and its icon. The step id
// is not the asset's own id: several groups may each have their own "departing" step.
class ProcessSO : public engine::Asset {
public:
    std::string processId;
    float duration = 0.0F;
    std::string icon;
};
