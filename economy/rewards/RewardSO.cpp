/*
 * Turns prizes into MoneyPopper bursts. The variants differ only in the key and in how the amount
 * is split: 5 gems fly as 5 pops of 1, while 1000 money flies as 25 pops of 40.
 */
#include "economy/rewards/RewardSO.h"

#include "economy/rewards/MoneyPopper.h"

namespace {

void Burst(const char* popKey, int pops, int total, const glm::vec3& position, bool uiSpace) {
    PopSettings settings;
    settings.count = pops;
    settings.value = static_cast<float>(total);
    settings.source = position;
    settings.uiSpace = uiSpace;
    MoneyPopper::Spawn(popKey, settings);
}

} // namespace

// The plain reward grants nothing; the variants override this.
void RewardSO::RewardPlayer(const glm::vec3&, bool) {}

void GemRewardSO::RewardPlayer(const glm::vec3& screenPosition, bool uiSpace) {
    Burst("Gem", count, count, screenPosition, uiSpace);
}

void MoneyRewardSO::RewardPlayer(const glm::vec3& screenPosition, bool uiSpace) {
    Burst("Money", kPops, count, screenPosition, uiSpace);
}

void UpgradeCoinRewardSO::RewardPlayer(const glm::vec3& screenPosition, bool uiSpace) {
    Burst("UpgradeCoin", count, count, screenPosition, uiSpace);
}
