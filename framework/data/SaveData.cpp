/*
 * Reads and writes the game's progress in the current world's preference store, holding no copy
 * here, so a read after a write asks the store again. Getters supply a default for an absent key
 * without storing it. The balance setters, from money to golden buttons, and the vehicle count
 * setter write first and then trigger a bus event, so a listener that reads back finds the new
 * value; the other setters write silently. Per-item values live under keys built from a prefix,
 * the item's key and sometimes a suffix.
 */
#include "framework/data/SaveData.h"

#include "engine/core/MathUtil.h"
#include "engine/persist/PreferenceStore.h"
#include "framework/events/EventManager.h"

#include <chrono>
#include <ctime>
#include <iomanip>
#include <sstream>

using VelmoraGame::EventSystem::EventManager;

namespace {

engine::PreferenceStore& Store() {
    return engine::World::Current().preferences();
}

std::string Composite(std::string_view prefix, std::string_view key, std::string_view suffix = {}) {
    std::string composite;
    composite.reserve(prefix.size() + key.size() + suffix.size());
    composite.append(prefix).append(key).append(suffix);
    return composite;
}

int IntOr(std::string_view key, int fallback) {
    return Store().GetInt(key, fallback);
}

// HasKey tells an absent flag from a stored 0, which matters when the fallback is true: an absent
// first-launch flag reads true, a stored 0 reads false. Any non-zero number counts as true.
bool FlagOr(std::string_view key, bool fallback) {
    return Store().HasKey(key) ? Store().GetInt(key, 0) != 0 : fallback;
}

// The local date and time in the user's conventional format.
std::string LocalDateTimeText() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    std::ostringstream text;
    text << std::put_time(&local, "%x %X");
    return text.str();
}

} // namespace

float SaveData::Money() {
    return Store().GetFloat(MoneyKey, 5.0F);
}

// The event carries the clamped amount, not the requested one: SetMoney(-3) stores and sends 0.
void SaveData::SetMoney(float value) {
    const float stored = value < 0.0F ? 0.0F : value;
    Store().SetFloat(MoneyKey, stored);
    EventManager::TriggerEvent("OnMoneyChanged", stored);
}

int SaveData::Gem() {
    return IntOr(GemKey, 0);
}

// Negative values are stored as given, unlike money. A float holds every whole number exactly only
// up to 16,777,216, so a listener that needs a larger exact count should read Gem().
void SaveData::SetGem(int value) {
    Store().SetInt(GemKey, value);
    EventManager::TriggerEvent("OnGemChanged", static_cast<float>(value));
}

int SaveData::UpgradeCoin() {
    return IntOr(UpgradeCoinKey, 0);
}

void SaveData::SetUpgradeCoin(int value) {
    Store().SetInt(UpgradeCoinKey, value);
    EventManager::TriggerEvent("OnUpgradeCoinChanged", static_cast<float>(value));
}

int SaveData::Experience() {
    return IntOr(ExperienceKey, 0);
}

void SaveData::SetExperience(int value) {
    Store().SetInt(ExperienceKey, value);
    EventManager::TriggerEvent("OnExperienceChanged", static_cast<float>(value));
}

int SaveData::Energy() {
    return IntOr(EnergyKey, 5);
}

void SaveData::SetEnergy(int value) {
    const int stored = value < 0 ? 0 : value;
    Store().SetInt(EnergyKey, stored);
    // Every set restamps the time, even when the amount is unchanged, and does so before the event
    // so that a listener finds both entries up to date.
    Store().SetString(LastEnergyCheckKey, LocalDateTimeText());
    EventManager::TriggerEvent("OnEnergyChanged", static_cast<float>(stored));
}

float SaveData::Fairy() {
    return Store().GetFloat(FairyKey, 0.0F);
}

void SaveData::SetFairy(float value) {
    const float stored = value < 0.0F ? 0.0F : value;
    Store().SetFloat(FairyKey, stored);
    EventManager::TriggerEvent("OnFairyChanged", stored);
}

int SaveData::GoldenButton() {
    return IntOr(GoldenButtonKey, 0);
}

void SaveData::SetGoldenButton(int value) {
    Store().SetInt(GoldenButtonKey, value);
    // The value goes out as an int, where the other balance events send a float.
    EventManager::TriggerEvent("OnGoldenButtonChanged", value);
}

int SaveData::Day() {
    return IntOr(DayKey, 0);
}
void SaveData::SetDay(int value) {
    Store().SetInt(DayKey, value);
}
int SaveData::CurrentLevel() {
    return IntOr(CurrentLevelKey, 1);
}
void SaveData::SetCurrentLevel(int value) {
    Store().SetInt(CurrentLevelKey, value);
}
int SaveData::AttemptCount() {
    return IntOr(AttemptCountKey, 1);
}
void SaveData::SetAttemptCount(int value) {
    Store().SetInt(AttemptCountKey, value);
}
int SaveData::InterstitialCount() {
    return IntOr(InterstitialCountKey, 0);
}
void SaveData::SetInterstitialCount(int value) {
    Store().SetInt(InterstitialCountKey, value);
}
int SaveData::AdFrequency() {
    return IntOr(AdFrequencyKey, 0);
}
void SaveData::SetAdFrequency(int value) {
    Store().SetInt(AdFrequencyKey, value);
}
bool SaveData::IsTutorialFinished() {
    return FlagOr(TutorialKey, false);
}
void SaveData::SetIsTutorialFinished(bool value) {
    SetBool(TutorialKey, value);
}
bool SaveData::IsFirstLaunch() {
    return FlagOr(FirstLaunchKey, true);
}
void SaveData::SetIsFirstLaunch(bool value) {
    SetBool(FirstLaunchKey, value);
}

bool SaveData::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
int SaveData::GetInt(std::string_view key) {
    return Store().GetInt(key, 0);
}
void SaveData::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}
float SaveData::GetFloat(std::string_view key) {
    return Store().GetFloat(key, 0.0F);
}
void SaveData::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}
bool SaveData::GetBool(std::string_view key) {
    return FlagOr(key, false);
}
void SaveData::SetBool(std::string_view key, bool value) {
    Store().SetInt(key, value ? 1 : 0);
}
int SaveData::GetUpgradeLevel(std::string_view key) {
    return IntOr(key, 1);
}
void SaveData::SetUpgradeLevel(std::string_view key, int level) {
    Store().SetInt(key, level);
}
int SaveData::GetSettingState(std::string_view key) {
    return IntOr(key, 1);
}
void SaveData::SetSettingState(std::string_view key, int state) {
    Store().SetInt(key, state);
}

// A vehicle has three entries: for the key "Bus" the count is under the prefix plus "Bus", and the
// unlock flag and level add "Unlocked" and "Level" to that.
int SaveData::GetVehicleCount(std::string_view key) {
    return IntOr(Composite(VehicleKey, key), 0);
}

void SaveData::SetVehicleCount(std::string_view key, int value) {
    Store().SetInt(Composite(VehicleKey, key), value);
    // The event carries no value, so a listener has to read the count it needs.
    EventManager::TriggerEvent("OnVehicleCountChanged");
}

bool SaveData::IsVehicleUnlocked(std::string_view key) {
    // Only a stored 1 counts, unlike the flags read through FlagOr, which accept any non-zero
    // number.
    return IntOr(Composite(VehicleKey, key, "Unlocked"), 0) == 1;
}

void SaveData::UnlockVehicle(std::string_view key) {
    Store().SetInt(Composite(VehicleKey, key, "Unlocked"), 1);
}

int SaveData::GetVehicleLevel(std::string_view key) {
    return IntOr(Composite(VehicleKey, key, "Level"), 0);
}

// Counts up: a level that only ever rewrites itself would be a counter that never counts.
void SaveData::IncreaseVehicleLevel(std::string_view key) {
    // An absent level reads 0, so the first call stores 1; the saturating add holds at the largest
    // int instead of overflowing.
    Store().SetInt(Composite(VehicleKey, key, "Level"), engine::SaturatingAdd(GetVehicleLevel(key), 1));
}

// Each number of minutes has a flag of its own: 30 is kept under the prefix plus "30".
bool SaveData::GetPlaytimeMark(int minutes) {
    return GetBool(Composite(PlaytimeMarkKey, std::to_string(minutes)));
}

void SaveData::SetPlaytimeMark(int minutes, bool value) {
    SetBool(Composite(PlaytimeMarkKey, std::to_string(minutes)), value);
}

bool SaveData::GetTutorialFinish(std::string_view key) {
    return GetBool(Composite("Tutorial_", key));
}
void SaveData::SetTutorialFinish(std::string_view key, bool value) {
    SetBool(Composite("Tutorial_", key), value);
}
bool SaveData::IsSkinUnlocked(std::string_view key) {
    return GetBool(Composite(SkinKey(), key));
}
void SaveData::UnlockSkin(std::string_view key) {
    Store().SetInt(Composite(SkinKey(), key), 1);
}
bool SaveData::IsItemUnlocked(std::string_view key) {
    return GetBool(Composite(ItemKey(), key));
}
void SaveData::UnlockItem(std::string_view key) {
    Store().SetInt(Composite(ItemKey(), key), 1);
}

int SaveData::WatchedAdsFor(std::string_view key) {
    return key.empty() ? 0 : IntOr(Composite(WATCHED_ADS_KEY, key), 0);
}

// Adds to the stored total instead of replacing it: 2 watched and a value of 3 give 5. An empty
// key is ignored, matching the 0 that WatchedAdsFor returns for it.
void SaveData::IncrementWatchedAdsFor(std::string_view key, int value) {
    if (key.empty()) {
        return;
    }
    Store().SetInt(Composite(WATCHED_ADS_KEY, key), engine::SaturatingAdd(WatchedAdsFor(key), value));
}

// An exact match is affordable: 5 money and a cost of 5 give true and, with substract, leave 0.
// Paying goes through SetMoney, so the money event fires; when the cost is too high nothing is
// written.
bool SaveData::CanAfford(float cost, bool substract) {
    const float money = Money();
    const bool affordable = money >= cost;
    if (affordable && substract) {
        SetMoney(Money() - cost);
    }
    return affordable;
}
