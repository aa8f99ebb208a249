#pragma once

#include "economy/rewards/ValueDisplay.h"

// The star counter: stars inside the current star level over its width, and the star level.
class StarDisplay : public ValueDisplay {
public:
    engine::Ref<engine::Text> levelField;

    float GetValue() override;
    void IncreaseValue(float value) override;
    std::string Format(float number) override;
    void Render() override;
};
