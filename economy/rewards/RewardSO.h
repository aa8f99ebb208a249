#pragma once

#include "engine/assets/Asset.h"

#include <glm/vec3.hpp>
#include <string>

// A prize as authored: what it is called, its picture and amount. The variants grant their currency
// as a burst of pops; the currency arrives as the pops land.
class RewardSO : public engine::Asset {
public:
    std::string key;
    std::string description;
    std::string icon;
    int count = 1;

    // A screen position when uiSpace, else a world position.
    virtual void RewardPlayer(const glm::vec3& screenPosition, bool uiSpace);
};

class GemRewardSO : public RewardSO {
public:
    void RewardPlayer(const glm::vec3& screenPosition, bool uiSpace) override;
};

class MoneyRewardSO : public RewardSO {
public:
    static constexpr int kPops = 25;
    void RewardPlayer(const glm::vec3& screenPosition, bool uiSpace) override;
};

class UpgradeCoinRewardSO : public RewardSO {
public:
    void RewardPlayer(const glm::vec3& screenPosition, bool uiSpace) override;
};
