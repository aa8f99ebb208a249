/*
 * Adds the given amounts to the saved balances through SaveData, whose setters raise the events.
 */
#include "framework/data/MoneyCheat.h"

#include "framework/data/SaveData.h"

void MoneyCheat::AddMoney(int amount) {
    SaveData::SetMoney(SaveData::Money() + static_cast<float>(amount));
}

void MoneyCheat::AddGem(int amount) {
    SaveData::SetGem(SaveData::Gem() + amount);
}
