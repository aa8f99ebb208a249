#pragma once

#include "engine/core/Component.h"

// Debug buttons in test builds of a scene give money and gems with these.
class MoneyCheat : public engine::Component {
public:
    void AddMoney(int amount);
    void AddGem(int amount);
};
