/*
 * Gathers the entry names and the static calls through which game code reads and changes saved
 * progress. Single entries have a key constant and a typed pair of calls, while families such as
 * vehicles or skins take the item's key and put a prefix before it. The generic calls use the
 * caller's key unchanged, so they can reach the same entries but skip the clamping and the events
 * of the named setters.
 */
#pragma once

#include "framework/events/SingletonComponent.h"

#include <string>
#include <string_view>

// The player's currencies, counters and flags over the preference store. Everything is static and
// stateless, so it works before any scene object exists; currency setters raise their change events.
class SaveData : public VelmoraGame::Singleton::SingletonComponent<SaveData> {
public:
    // These strings name the stored entries, so changing one leaves an existing player's value
    // unread and the getter falls back to its default.
    static constexpr std::string_view MoneyKey = "money";
    static constexpr std::string_view GemKey = "Gem";
    static constexpr std::string_view UpgradeCoinKey = "UpgradeCoin";
    static constexpr std::string_view ExperienceKey = "Experience";
    static constexpr std::string_view EnergyKey = "Energy";
    // Holds text, the local date and time that SetEnergy writes; the other keys here lead to
    // numbers.
    static constexpr std::string_view LastEnergyCheckKey = "lastEnergyCheck";
    static constexpr std::string_view FairyKey = "Fairy";
    static constexpr std::string_view GoldenButtonKey = "GoldenButton";
    static constexpr std::string_view DayKey = "Day";
    static constexpr std::string_view CurrentLevelKey = "CurrentLevel";
    static constexpr std::string_view AttemptCountKey = "AttemptCount";
    static constexpr std::string_view InterstitialCountKey = "InterstitialCount";
    static constexpr std::string_view AdFrequencyKey = "AdFrequency";
    // A separate entry from the per-tutorial flags, whose keys start with "Tutorial_".
    static constexpr std::string_view TutorialKey = "Tutorial";
    static constexpr std::string_view FirstLaunchKey = "FirstLaunch";
    // A vehicle's count sits directly under this prefix and its key; its level and unlocked state
    // add a suffix.
    static constexpr std::string_view VehicleKey = "Vehicle_";
    static constexpr std::string_view PlaytimeMarkKey = "PlaytimeMark_";
    static constexpr std::string_view WATCHED_ADS_KEY = "WatchedAdsFor_";
    static std::string_view SkinKey() { return "Skin_"; }
    static std::string_view ItemKey() { return "Item_"; }

    // A player without an entry starts with 5.
    static float Money();
    static void SetMoney(float value);
    static int Gem();
    static void SetGem(int value);
    static int UpgradeCoin();
    static void SetUpgradeCoin(int value);
    static int Experience();
    static void SetExperience(int value);
    // Starts at 5 as well, while the other currencies start at 0.
    static int Energy();
    static void SetEnergy(int value);
    static float Fairy();
    static void SetFairy(float value);
    static int GoldenButton();
    static void SetGoldenButton(int value);
    static int Day();
    static void SetDay(int value);
    static int CurrentLevel();
    static void SetCurrentLevel(int value);
    static int AttemptCount();
    static void SetAttemptCount(int value);
    static int InterstitialCount();
    static void SetInterstitialCount(int value);
    static int AdFrequency();
    static void SetAdFrequency(int value);
    static bool IsTutorialFinished();
    static void SetIsTutorialFinished(bool value);
    static bool IsFirstLaunch();
    static void SetIsFirstLaunch(bool value);

    // The plain getters below return 0 or false for a missing key, so HasKey is the way to tell a
    // stored 0 from no entry.
    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key);
    static void SetFloat(std::string_view key, float value);
    static bool GetBool(std::string_view key);
    static void SetBool(std::string_view key, bool value);
    // A missing upgrade level or setting state reads as 1, not 0 as GetInt would give for the same
    // key.
    static int GetUpgradeLevel(std::string_view key);
    static void SetUpgradeLevel(std::string_view key, int level);
    static int GetSettingState(std::string_view key);
    static void SetSettingState(std::string_view key, int state);

    static int GetVehicleCount(std::string_view key);
    static void SetVehicleCount(std::string_view key, int value);
    static bool IsVehicleUnlocked(std::string_view key);
    static void UnlockVehicle(std::string_view key);
    // Starts at 0, unlike upgrade levels, and has no setter: it rises by one for each
    // IncreaseVehicleLevel call.
    static int GetVehicleLevel(std::string_view key);
    static void IncreaseVehicleLevel(std::string_view key);
    static bool GetPlaytimeMark(int minutes);
    static void SetPlaytimeMark(int minutes, bool value);
    static bool GetTutorialFinish(std::string_view key);
    static void SetTutorialFinish(std::string_view key, bool value);
    static bool IsSkinUnlocked(std::string_view key);
    static void UnlockSkin(std::string_view key);
    static bool IsItemUnlocked(std::string_view key);
    static void UnlockItem(std::string_view key);
    static int WatchedAdsFor(std::string_view key);
    static void IncrementWatchedAdsFor(std::string_view key, int value);

    // True when the balance covers the cost (a cost equal to the balance is affordable); with
    // substract, the cost is then taken from the balance.
    static bool CanAfford(float cost, bool substract);
};
