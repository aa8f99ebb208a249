#pragma once

#include "engine/assets/Asset.h"

#include <string>

// What a station produces, as its upgrade panel shows it.
class Product : public engine::Asset {
public:
    std::string productName;
    float productionTime = 0.0F;
};
