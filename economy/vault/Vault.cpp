/*
 * Holds earnings as a list of separate deposits, so the fill level is the number of entries and
 * not their sum. Increase adds entries until the capacity is reached, and Collect then pays out
 * the whole sum and empties the list through Reset. Callbacks announce these changes to listeners,
 * whereas loading a save swaps the list silently. The helpers at the top convert the list to and
 * from JSON.
 */
#include "economy/vault/Vault.h"

#include "economy/rewards/MoneyPopper.h"
#include "economy/tasks/MultiMiniTaskSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

namespace {

// Written the shortest way that reads back as the same float ("3.8", not "3.7999999523").
double ShortestDecimal(float value) {
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    // Parsing the short text as a double is what makes the JSON writer print those same few
    // digits. The widened float stays as the result if the parse fails.
    double shortest = value;
    std::from_chars(buffer, written.ptr, shortest);
    return shortest;
}

std::string WriteVaultData(const VaultData& data) {
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const float entry : data.currentMoneyList) {
        entries.push_back(ShortestDecimal(entry));
    }
    nlohmann::ordered_json record;
    record["currentMoneyList"] = std::move(entries);
    return record.dump();
}

std::optional<VaultData> ReadVaultData(const std::string& text) {
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so fails the first test below.
    const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
    if (!record.is_object() || !record.contains("currentMoneyList") ||
        !record.at("currentMoneyList").is_array()) {
        return std::nullopt;
    }
    VaultData data;
    for (const auto& entry : record.at("currentMoneyList")) {
        // Beyond a float's range a deposit would read as infinite money.
        if (!entry.is_number() || !std::isfinite(entry.get<float>())) {
            return std::nullopt;
        }
        data.currentMoneyList.push_back(entry.get<float>());
    }
    return data;
}

} // namespace

void Vault::Increase(float amount) {
    if (GetCurrentCount() >= currentMaxCount) {
        return;
    }
    // The multiplier is applied at deposit time, so a later change to it leaves stored entries
    // alone.
    currentMoneyList.push_back(multiplier * amount);
    OnVaultIncreased.Invoke(GetCurrentCount());
    // Counted again after the callback, since a listener may have changed the content. At capacity
    // 2, the second deposit reports 2 and then full, and a third is ignored without any callback.
    if (GetCurrentCount() >= currentMaxCount) {
        OnVaultFulled.Invoke();
    }
}

void Vault::Collect() {
    if (!CheckIsMaxed()) {
        return;
    }
    const float total = GetTotalMoneyValue();
    PopSettings settings;
    settings.count = 10;
    settings.value = total;
    settings.source = transform().position();
    MoneyPopper::Spawn("Money", settings);
    // The task counts whole units, so a total of 12.75 adds 12.
    MultiMiniTaskSystem::Instance()->IncreaseStep("EarnMoney", static_cast<int>(total));
    // Runs before Reset, so listeners can still read the entries that made up the total.
    OnVaultCollected.Invoke(total);
    Reset();
}

void Vault::Reset() {
    OnVaultCleared.Invoke();
    currentMoneyList.clear();
}

void Vault::Pop() {
    if (currentMoneyList.empty()) {
        return;
    }
    currentMoneyList.pop_back();
    OnVaultDecreased.Invoke(GetCurrentCount());
}

void Vault::IncreaseMaxCount(int value) {
    if (currentMaxCount >= maxCount) {
        return;
    }
    currentMaxCount += value;
    OnVaultCurrentCountIncreased.Invoke();
}

int Vault::GetCurrentCount() const {
    return static_cast<int>(currentMoneyList.size());
}

float Vault::GetTotalMoneyValue() const {
    float total = 0.0F;
    for (const float entry : currentMoneyList) {
        total += entry;
    }
    return total;
}

// At or above capacity: a vault restored from a save made with a higher capacity holds more entries than
// it has room for now, and must still be collectable.
bool Vault::CheckIsMaxed() const {
    return GetCurrentCount() >= currentMaxCount;
}

std::string Vault::OnSave() {
    VaultData data;
    data.currentMoneyList = currentMoneyList;
    return WriteVaultData(data);
}

void Vault::OnLoad(const std::string& text) {
    std::optional<VaultData> data = ReadVaultData(text);
    if (!data) {
        engine::Log::Error("Vault '" + sceneObject().Path() +
                           "': saved data is not a VaultData record: " + text);
        return;
    }
    currentMoneyList = std::move(data->currentMoneyList);
}
