/*
 * Pins down how SaveData maps named game values onto the preference store and which events its
 * setters raise. Each test builds a TestWorld before it touches the static SaveData and
 * EventManager functions, since these work on state that belongs to the world. Results are read
 * back through SaveData, by raw key through the world's preferences, or through probe components
 * bound to an event name. A probe has to listen before the setter runs, or the event passes it by.
 */
#include "framework/data/SaveData.h"
#include "engine/core/World.h"
#include "engine/persist/PreferenceStore.h"
#include "framework/data/MoneyCheat.h"
#include "framework/events/EventManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using testsupport::TestWorld;
using VelmoraGame::EventSystem::EventManager;

// Collects the payloads raised under one float event name.
class FloatProbe : public engine::Component {
public:
    std::vector<float> values;
    void OnValue(float value) { values.push_back(value); }
};

// Counts an event that carries no value, so that a repeated raise still shows.
class PlainProbe : public engine::Component {
public:
    int count = 0;
    void OnRaised() { ++count; }
};

// The probe belongs to an object in the world, so the returned reference holds only while tw
// lives. Call this after any preparing write whose event must not be recorded.
FloatProbe& ListenFloat(TestWorld& tw, std::string_view eventName) {
    FloatProbe& probe = *tw->CreateObject("Probe").AddComponent<FloatProbe>();
    EventManager::StartListening(eventName, engine::Bind<&FloatProbe::OnValue>(probe));
    return probe;
}

TEST(SaveData, AFreshInstallReadsTheDefaults) {
    TestWorld tw;
    EXPECT_FLOAT_EQ(SaveData::Money(), 5.0F);
    EXPECT_EQ(SaveData::Energy(), 5);
    EXPECT_EQ(SaveData::CurrentLevel(), 1);
    EXPECT_EQ(SaveData::AttemptCount(), 1);
    EXPECT_TRUE(SaveData::IsFirstLaunch());
    EXPECT_FALSE(SaveData::IsTutorialFinished());
    for (const int value :
         {SaveData::Gem(), SaveData::UpgradeCoin(), SaveData::Experience(), SaveData::GoldenButton(),
          SaveData::Day(), SaveData::InterstitialCount(), SaveData::AdFrequency()}) {
        EXPECT_EQ(value, 0);
    }
    EXPECT_FLOAT_EQ(SaveData::Fairy(), 0.0F);
    // A name that was never stored reads as 1 for upgrades and settings but as 0 for vehicle
    // counts, so the default depends on the kind of value.
    EXPECT_EQ(SaveData::GetUpgradeLevel("anything"), 1);
    EXPECT_EQ(SaveData::GetSettingState("music"), 1);
    EXPECT_FALSE(SaveData::GetTutorialFinish("Main"));
    EXPECT_FALSE(SaveData::GetPlaytimeMark(5));
    EXPECT_EQ(SaveData::GetVehicleCount("Jet"), 0);
}

TEST(SaveData, CurrencySettersClampWhereTheyShouldAndRaiseTheStoredValue) {
    struct Case {
        const char* eventName;
        // Every setter is wrapped to take a float, so that int and float currencies fit one table;
        // the int ones cast inside the lambda.
        void (*set)(float);
        float written;
        float raised;
    };
    // Money, fairy and energy stop at zero, while gems and upgrade coins may go negative. The
    // event carries the value after clamping: asking for -10 money raises 0, asking for -3 gems
    // raises -3.
    const Case cases[] = {
        {"OnMoneyChanged", [](float v) { SaveData::SetMoney(v); }, -10.0F, 0.0F},
        {"OnMoneyChanged", [](float v) { SaveData::SetMoney(v); }, 12.5F, 12.5F},
        {"OnFairyChanged", [](float v) { SaveData::SetFairy(v); }, -1.0F, 0.0F},
        {"OnGemChanged", [](float v) { SaveData::SetGem(static_cast<int>(v)); }, -3.0F, -3.0F},
        {"OnUpgradeCoinChanged", [](float v) { SaveData::SetUpgradeCoin(static_cast<int>(v)); }, -2.0F,
         -2.0F},
        {"OnExperienceChanged", [](float v) { SaveData::SetExperience(static_cast<int>(v)); }, 40.0F, 40.0F},
        {"OnEnergyChanged", [](float v) { SaveData::SetEnergy(static_cast<int>(v)); }, -4.0F, 0.0F},
    };
    // Each row gets a new world, so neither stored values nor listeners carry over from the row
    // before.
    for (const Case& c : cases) {
        TestWorld tw;
        FloatProbe& probe = ListenFloat(tw, c.eventName);
        c.set(c.written);
        // Comparing the whole vector also proves that one write raises exactly one event.
        EXPECT_EQ(probe.values, (std::vector<float>{c.raised})) << c.eventName << " " << c.written;
    }
    TestWorld tw;
    SaveData::SetMoney(-10.0F);
    EXPECT_FLOAT_EQ(SaveData::Money(), 0.0F);
    SaveData::SetGem(-3);
    EXPECT_EQ(SaveData::Gem(), -3);
    SaveData::SetEnergy(2);
    // Writing the energy also leaves a lastEnergyCheck entry in the store, a side effect the
    // setter's name does not show.
    EXPECT_TRUE(tw->preferences().HasKey("lastEnergyCheck"));
}

TEST(SaveData, GoldenButtonRaisesAnIntEvent) {
    TestWorld tw;
    // This listener takes the same event name with a float payload. It must stay silent, because
    // the count goes out as an int and the bus keeps the two kinds apart.
    FloatProbe& asFloat = ListenFloat(tw, "OnGoldenButtonChanged");
    int raised = 0;
    EventManager::StartListening("OnGoldenButtonChanged",
                                 engine::Listener<int>::Function([&raised](int value) { raised = value; }));
    SaveData::SetGoldenButton(4);
    EXPECT_EQ(raised, 4);
    EXPECT_TRUE(asFloat.values.empty());
}

TEST(SaveData, CanAffordTable) {
    struct Case {
        float balance;
        float cost;
        bool substract;
        bool affordable;
        float after;
    };
    // A cost equal to the balance is affordable and leaves 0, while 5.01 against 5 is refused and
    // leaves 5. With substract false the question is answered but the balance stays as it was.
    const Case cases[] = {
        {5.0F, 5.0F, true, true, 0.0F},   {5.0F, 5.01F, true, false, 5.0F}, {5.0F, 3.0F, false, true, 5.0F},
        {5.0F, 9.0F, false, false, 5.0F}, {0.0F, 0.0F, true, true, 0.0F},
    };
    for (const Case& c : cases) {
        TestWorld tw;
        SaveData::SetMoney(c.balance);
        // Listening starts after the balance is written, so the probe sees only what CanAfford
        // itself raises.
        FloatProbe& probe = ListenFloat(tw, "OnMoneyChanged");
        EXPECT_EQ(SaveData::CanAfford(c.cost, c.substract), c.affordable) << c.balance << " vs " << c.cost;
        EXPECT_FLOAT_EQ(SaveData::Money(), c.after);
        // The event follows the payment, not a change of balance: the row that pays 0 out of 0
        // still expects one event.
        EXPECT_EQ(probe.values.size(), c.affordable && c.substract ? 1U : 0U);
    }
}

TEST(SaveData, VehicleKeys) {
    TestWorld tw;
    PlainProbe& probe = *tw->CreateObject("Probe").AddComponent<PlainProbe>();
    EventManager::StartListening("OnVehicleCountChanged", engine::Bind<&PlainProbe::OnRaised>(probe));
    SaveData::SetVehicleCount("Jet", 3);
    SaveData::SetVehicleCount("Jet", 3);
    EXPECT_EQ(probe.count, 2) << "raised also when the count did not change";
    EXPECT_EQ(tw->preferences().GetInt("Vehicle_Jet"), 3);

    EXPECT_FALSE(SaveData::IsVehicleUnlocked("Jet"));
    SaveData::UnlockVehicle("Jet");
    EXPECT_TRUE(SaveData::IsVehicleUnlocked("Jet"));
    EXPECT_EQ(tw->preferences().GetInt("Vehicle_JetUnlocked"), 1);
    // Written by raw key because UnlockVehicle stores 1, and the check needs another non-zero
    // value.
    SaveData::SetInt("Vehicle_PropUnlocked", 2);
    EXPECT_FALSE(SaveData::IsVehicleUnlocked("Prop")) << "only exactly 1 reads as unlocked";

    SaveData::IncreaseVehicleLevel("Jet");
    SaveData::IncreaseVehicleLevel("Jet");
    // A vehicle level that was never stored counts from 0, unlike an upgrade level, so two
    // increases give 2.
    EXPECT_EQ(SaveData::GetVehicleLevel("Jet"), 2);
}

TEST(SaveData, CompositeFlagsAndCounters) {
    TestWorld tw;
    SaveData::SetTutorialFinish("Main", true);
    // The raw keys are checked as well as the getters, because existing saves are found by these
    // exact names; a renamed prefix would lose the player's progress.
    EXPECT_TRUE(tw->preferences().HasKey("Tutorial_Main"));
    EXPECT_TRUE(SaveData::GetTutorialFinish("Main"));
    SaveData::SetPlaytimeMark(10, true);
    EXPECT_EQ(tw->preferences().GetInt("PlaytimeMark_10"), 1);
    SaveData::UnlockSkin("red");
    SaveData::UnlockItem("hat");
    EXPECT_TRUE(SaveData::IsSkinUnlocked("red"));
    EXPECT_TRUE(tw->preferences().HasKey("Skin_red"));
    EXPECT_TRUE(SaveData::IsItemUnlocked("hat"));

    SaveData::IncrementWatchedAdsFor("bonus", 2);
    SaveData::IncrementWatchedAdsFor("bonus", 3);
    EXPECT_EQ(SaveData::WatchedAdsFor("bonus"), 5);
    // An empty name is ignored altogether: no key consisting of the bare prefix appears, and the
    // count still reads 0.
    SaveData::IncrementWatchedAdsFor("", 4);
    EXPECT_FALSE(tw->preferences().HasKey("WatchedAdsFor_"));
    EXPECT_EQ(SaveData::WatchedAdsFor(""), 0);
}

// A save may hold any int: a damaged or edited file, or a very long game.
TEST(SaveData, CountersFromASaveStopAtTheLargestInt) {
    TestWorld tw;
    constexpr int kLargest = std::numeric_limits<int>::max();
    // Both values go straight into the store, as a loaded save would bring them, without passing
    // through the SaveData functions.
    tw->preferences().SetInt("Vehicle_JetLevel", kLargest);
    tw->preferences().SetInt("WatchedAdsFor_bonus", kLargest - 1);
    SaveData::IncreaseVehicleLevel("Jet");
    // The plain sum, largest - 1 + 5, would overflow a signed int, which is undefined behaviour in
    // C++. The counter has to stop at the largest value instead.
    SaveData::IncrementWatchedAdsFor("bonus", 5);
    EXPECT_EQ(SaveData::GetVehicleLevel("Jet"), kLargest);
    EXPECT_EQ(SaveData::WatchedAdsFor("bonus"), kLargest);
    // The limit acts only on sums that leave the range. With a 32-bit int, 2147483647 +
    // (-2147483648) is -1, which fits and is stored unchanged.
    SaveData::IncrementWatchedAdsFor("bonus", std::numeric_limits<int>::min());
    EXPECT_EQ(SaveData::WatchedAdsFor("bonus"), -1);
}

TEST(MoneyCheat, AddsToTheBalances) {
    TestWorld tw;
    MoneyCheat& cheat = *tw->CreateObject("Cheat").AddComponent<MoneyCheat>();
    cheat.AddMoney(100);
    cheat.AddGem(7);
    // The fresh balance of 5 plus 100 gives 105; gems start from 0.
    EXPECT_FLOAT_EQ(SaveData::Money(), 105.0F);
    EXPECT_EQ(SaveData::Gem(), 7);
}

} // namespace
