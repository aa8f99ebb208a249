#pragma once

#include "economy/rewards/ValueDisplay.h"

// The money counter: compact money text (9999, 10K, 15.4K, 2.5M).
class MoneyDisplay : public ValueDisplay {
public:
    float GetValue() override;
    void IncreaseValue(float value) override;
    std::string Format(float number) override;
};
