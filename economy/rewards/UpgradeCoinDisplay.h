/*
 * A counter for the saved upgrade coins, its rounded amount set between prefix and suffix.
 */
#pragma once

#include "economy/rewards/ValueDisplay.h"

#include <string>

class UpgradeCoinDisplay : public ValueDisplay {
public:
    std::string prefix;
    std::string suffix;

    float GetValue() override;
    void IncreaseValue(float value) override;
    std::string Format(float number) override;
};
