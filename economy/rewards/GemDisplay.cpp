/*
 * Ties the value display to the saved gem count and shortens large counts to thousands or
 * millions.
 */
#include "economy/rewards/GemDisplay.h"

#include "framework/data/SaveData.h"

float GemDisplay::GetValue() {
    return static_cast<float>(SaveData::Gem());
}

void GemDisplay::IncreaseValue(float value) {
    SaveData::SetGem(SaveData::Gem() + static_cast<int>(value));
}

std::string GemDisplay::Format(float number) {
    if (number >= 1'000'000.0F) {
        return Nearest(number / 1'000'000.0F) + "M";
    }
    // Thousands are shortened only from 10,000, so 9,500 takes the plain path below.
    if (number >= 10'000.0F) {
        return Nearest(number / 1'000.0F) + "K";
    }
    return Nearest(number);
}
