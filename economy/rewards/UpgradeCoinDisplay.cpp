/*
 * Reads and credits the upgrade coins in the save data; a credit loses its fraction, so 2.9 adds
 * 2.
 */
#include "economy/rewards/UpgradeCoinDisplay.h"

#include "framework/data/SaveData.h"

float UpgradeCoinDisplay::GetValue() {
    return static_cast<float>(SaveData::UpgradeCoin());
}

void UpgradeCoinDisplay::IncreaseValue(float value) {
    SaveData::SetUpgradeCoin(SaveData::UpgradeCoin() + static_cast<int>(value));
}

std::string UpgradeCoinDisplay::Format(float number) {
    return prefix + Nearest(number) + suffix;
}
