#pragma once

#include "economy/rewards/ValueDisplay.h"

#include <vector>

namespace engine {
class Slider;
}

// The experience level with the progress inside it, as text and as a bar. The stored experience is
// expected between the first and the last threshold; outside them only the level is shown.
class ExperienceDisplay : public ValueDisplay {
public:
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Slider> slider;
    std::vector<int> levelExpList;
    int prevLevel = 0;

    // How many leading thresholds the experience has reached.
    int CalculateLevel(int exp) const;

    float GetValue() override;
    void IncreaseValue(float value) override;
    void Render() override;

protected:
    void Start() override;
    void OnEnable() override;

private:
    void ShowProgress(int exp, int level);
};
