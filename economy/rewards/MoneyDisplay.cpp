/*
 * Ties the money counter to the saved balance; reads and additions go straight to SaveData, so no
 * copy is held here.
 */
#include "economy/rewards/MoneyDisplay.h"

#include "framework/data/SaveData.h"
#include "framework/util/ExtensionMethods.h"

float MoneyDisplay::GetValue() {
    return SaveData::Money();
}

void MoneyDisplay::IncreaseValue(float value) {
    SaveData::SetMoney(SaveData::Money() + value);
}

std::string MoneyDisplay::Format(float number) {
    return ExtensionMethods::Format(number);
}
