/*
 * A value display that reads, raises and formats the saved gem count.
 */
#pragma once

#include "economy/rewards/ValueDisplay.h"

class GemDisplay : public ValueDisplay {
public:
    float GetValue() override;
    void IncreaseValue(float value) override;
    std::string Format(float number) override;
};
