#pragma once

#include "engine/assets/Asset.h"

#include <string>

// One kind of pop: the key it is granted under and how each pop looks.
class PoppedSO : public engine::Asset {
public:
    std::string key;
    std::string sprite;
    // The picture's width and height.
    float size = 100.0F;
    // Show each pop's amount on it.
    bool hasText = false;
};
