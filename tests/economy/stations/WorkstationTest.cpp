/*
 * Pins down the rules of a Workstation: how level and factors give profit and cost, what buying a
 * level charges, and what happens at the level borders. Most tests build a fixture that fills the
 * reference economy, creates a station in code and runs one frame, then act on the station and
 * read its values, the balance or a journal of its events. The balance is reached through static
 * SaveData calls, so tests that depend on it set it first. The closing tests check the level
 * ranges themselves, from adding and validating them to looking up their factors.
 */
#include "economy/stations/Workstation.h"
#include "economy/stars/StarSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/haptics/RecordingHapticBackend.h"
#include "framework/data/SaveData.h"
#include "framework/events/EventManager.h"
#include "framework/util/ExtensionMethods.h"
#include "tests/economy/EconomyRig.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using economytest::BuildStation;
using economytest::FillReferenceEconomy;
using economytest::StationRig;
using testsupport::TestWorld;
using VelmoraGame::EventSystem::EventManager;

// The boosted profit has its own column because rounding up comes after the multiplication. At
// level 1, 2 x 1.1 = 2.2 gives 3, while 2 x 1.1 x 2 = 4.4 gives 5, not 6.
struct EconomyRow {
    int level;
    float profit;
    float cost;
    float boostedProfit;
};

// The balance table of the reference economy: profit and cost per level, and the profit while the
// income boost doubles it (costs do not change with the boost).
const EconomyRow kEconomyTable[] = {
    {1, 3, 12, 5},   {2, 3, 15, 5},    {9, 5, 52, 10},    {10, 6, 62, 11},
    {11, 6, 81, 12}, {12, 7, 105, 14}, {20, 21, 854, 42},
};

class StationEconomy : public ::testing::TestWithParam<EconomyRow> {};

TEST_P(StationEconomy, ProfitAndCostFollowTheLevelRanges) {
    const EconomyRow row = GetParam();
    LevelMultiplierConfig config;
    FillReferenceEconomy(config);
    TestWorld tw;
    StationRig rig = BuildStation(tw.world(), config);
    tw.Step();
    Workstation& station = *rig.station;
    // Sets the level without a purchase, so no money is needed; Formula then brings profit and
    // cost in line with it.
    station.SetCurrentLevel(row.level);
    station.Formula();
    EXPECT_EQ(station.currentProfit(), row.profit);
    EXPECT_EQ(station.currentCost(), row.cost);

    // Unlike the level setter above, this needs no separate Formula call here: the new profit is
    // read straight afterwards.
    station.SetIncomeRVUpgrade(2.0F);
    EXPECT_EQ(station.currentProfit(), row.boostedProfit);
    EXPECT_EQ(station.currentCost(), row.cost);

    // Going back to 1 restores the plain profit, which shows that the boost replaces the previous
    // factor instead of multiplying into it.
    station.SetIncomeRVUpgrade(1.0F);
    EXPECT_EQ(station.currentProfit(), row.profit);
}

// Names the cases by level, so the levels in the table must stay unique.
INSTANTIATE_TEST_SUITE_P(ReferenceEconomy, StationEconomy, ::testing::ValuesIn(kEconomyTable),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// Counts notifications, so a test can check how often an event fired and not just that it did. It
// is a component because the station's events bind to methods of one.
class Journal : public engine::Component {
public:
    int dataChanged = 0;
    int levelUps = 0;
    int maxed = 0;
    int initialized = 0;
    int clicked = 0;
    // Keeps the announced costs in order, which lets a test see intermediate values and not only
    // the final one.
    std::vector<float> costs;

    void DataChanged() { ++dataChanged; }
    void LevelUp() { ++levelUps; }
    void Maxed() { ++maxed; }
    void Initialized() { ++initialized; }
    void Clicked() { ++clicked; }
    void CostChanged(float cost) { costs.push_back(cost); }

    void Watch(Workstation& station) {
        station.OnDataChanged.Add<&Journal::DataChanged>(*this);
        station.OnLevelUp.Add<&Journal::LevelUp>(*this);
        station.OnMaxed.Add<&Journal::Maxed>(*this);
        station.OnInitialized.Add<&Journal::Initialized>(*this);
        station.OnWorkstationClicked.Add<&Journal::Clicked>(*this);
        station.OnCostChanged.AddListener(engine::Bind<&Journal::CostChanged>(*this));
    }
};

// Member order matters: members are destroyed in reverse, so the config and the counter declared
// above the world outlive it and whatever in it still refers to them.
struct ReferenceStation {
    LevelMultiplierConfig config;
    int stationsMaxed = 0;
    TestWorld tw;
    StationRig rig;
    Journal* journal = nullptr;

    ReferenceStation() {
        FillReferenceEconomy(config);
        rig = BuildStation(tw.world(), config);
        journal = tw->CreateObject("Journal").AddComponent<Journal>();
        // Watching starts before the first frame; otherwise the initialisation event and the first
        // cost changes would be missed.
        journal->Watch(*rig.station);
        // The listener captures this, so the fixture must stay where it was constructed and must
        // not be copied or moved.
        EventManager::StartListening("OnAnyStationMaxed",
                                     engine::Listener<>::Function([this] { ++stationsMaxed; }));
        tw.Step();
    }

    // These are paid purchases, and one that cannot be afforded leaves the level as it is. Set the
    // balance first if the count has to be reached.
    void BuyLevels(int count) {
        for (int i = 0; i < count; ++i) {
            rig.station->AddLevel(false);
        }
    }
};

TEST(Workstation, TheFirstFrameReplacesTheAuthoredBasesByTheLevelOneValues) {
    ReferenceStation s;
    EXPECT_EQ(s.journal->initialized, 1);
    EXPECT_EQ(s.rig.station->currentProfit(), 3.0F);
    EXPECT_EQ(s.rig.station->currentCost(), 12.0F);
    // The authored base cost of 10 is announced first and the level 1 cost of 12 after it, both by
    // the end of the first frame.
    EXPECT_EQ(s.journal->costs, (std::vector<float>{10.0F, 12.0F}));
    EXPECT_EQ(s.rig.station->levelBorders, (std::vector<int>{10, 20}));
}

TEST(Workstation, BuyingALevelTakesThePriceOfTheLevelJustBought) {
    ReferenceStation s;
    SaveData::SetMoney(100.0F);
    s.rig.station->AddLevel(false);
    EXPECT_EQ(s.rig.station->currentLevel(), 2);
    // The charge is 12, the cost shown while the station was at level 1: 100 - 12 = 88. Only
    // afterwards does the cost become 15, the price of the next purchase.
    EXPECT_EQ(SaveData::Money(), 88.0F);
    EXPECT_EQ(s.rig.station->currentCost(), 15.0F);
}

TEST(Workstation, WithoutEnoughMoneyNothingIsBought) {
    ReferenceStation s;
    // One less than the level 1 cost of 12, so this sits just below the limit.
    SaveData::SetMoney(11.0F);
    s.rig.station->AddLevel(false);
    EXPECT_EQ(s.rig.station->currentLevel(), 1);
    EXPECT_EQ(SaveData::Money(), 11.0F);
}

TEST(Workstation, AFreeLevelSkipsOnlyTheAffordabilityTestAndTheBalanceStopsAtZero) {
    ReferenceStation s;
    SaveData::SetMoney(5.0F);
    s.rig.station->AddLevel(true);
    EXPECT_EQ(s.rig.station->currentLevel(), 2);
    // The cost of 12 is still charged although the level counts as free; 5 - 12 would be negative,
    // so the balance ends at 0.
    EXPECT_EQ(SaveData::Money(), 0.0F);
}

TEST(Workstation, TheFirstBorderEarnsAStarAndUnlocksASpot) {
    ReferenceStation s;
    SaveData::SetMoney(1'000'000.0F);
    EXPECT_EQ(s.rig.AvailableSpots(), 1);
    // Eight purchases reach level 9, one short of the border at 10. The ninth then has to bring
    // the star, the event and the spot together.
    s.BuyLevels(8);
    EXPECT_EQ(s.rig.station->star(), 0);
    s.BuyLevels(1);
    EXPECT_EQ(s.rig.station->currentLevel(), 10);
    EXPECT_EQ(s.rig.station->star(), 1);
    EXPECT_EQ(s.journal->levelUps, 1);
    EXPECT_EQ(s.rig.AvailableSpots(), 2);
    EXPECT_FALSE(s.rig.station->isWorkStationMaxed);
    EXPECT_EQ(s.journal->maxed, 0);
}

TEST(Workstation, TheLastBorderMaxesTheStationWithoutUnlockingASpot) {
    ReferenceStation s;
    SaveData::SetMoney(1'000'000.0F);
    // From level 1, nineteen purchases pass the border at 10 and land on the last one at 20.
    s.BuyLevels(19);
    EXPECT_EQ(s.rig.station->currentLevel(), 20);
    EXPECT_EQ(s.rig.station->star(), 2);
    EXPECT_TRUE(s.rig.station->isWorkStationMaxed);
    EXPECT_EQ(s.journal->maxed, 1);
    // Maxing is announced twice over, by the station's own event and by the global
    // OnAnyStationMaxed event.
    EXPECT_EQ(s.stationsMaxed, 1);
    // One default spot plus the one from the first border; the second star adds none.
    EXPECT_EQ(s.rig.AvailableSpots(), 2);

    // A maxed station refuses paid and free levels alike, and the balance is compared to make sure
    // the refused calls charge nothing.
    const float money = SaveData::Money();
    s.rig.station->AddLevel(false);
    s.rig.station->AddLevel(true);
    EXPECT_EQ(s.rig.station->currentLevel(), 20);
    EXPECT_EQ(SaveData::Money(), money);
    EXPECT_EQ(s.journal->maxed, 1);
}

TEST(Workstation, AValueEqualToTheStoredOneNotifiesNothing) {
    ReferenceStation s;
    // The first frame has already raised events, so the test compares against these snapshots
    // instead of 0.
    const int dataChanges = s.journal->dataChanged;
    const std::size_t costChanges = s.journal->costs.size();
    s.rig.station->SetStar(0);
    s.rig.station->SetCurrentLevel(1);
    s.rig.station->Formula();
    EXPECT_EQ(s.journal->levelUps, 0);
    EXPECT_EQ(s.journal->dataChanged, dataChanges);
    EXPECT_EQ(s.journal->costs.size(), costChanges);
    // Star jumps from 0 to 3 in one call and gives one notification, not one per star.
    s.rig.station->SetStar(3);
    EXPECT_EQ(s.journal->levelUps, 1);
}

TEST(Workstation, ApproximateEqualityIsRelativeToTheLargerMagnitude) {
    // The gap of 0.5 is 5e-7 of a million and passes, while 0.00001 next to 1 is 1e-5 and does
    // not.
    EXPECT_TRUE(Approximately(1'000'000.0F, 1'000'000.5F));
    EXPECT_FALSE(Approximately(1.0F, 1.00001F));
    EXPECT_TRUE(Approximately(0.0F, 0.0F));
    // There is no absolute tolerance: next to 0 even 1e-30 counts as different.
    EXPECT_FALSE(Approximately(0.0F, 1e-30F));
}

// The reference economy on a product that takes 8 seconds, after its first frame.
struct TimedStation {
    // Declared above the world, like the config, so that both are destroyed after the station
    // built on them.
    Product product;
    LevelMultiplierConfig config;
    TestWorld tw;
    StationRig rig;

    TimedStation() {
        // The time is set before the station is built and before its first frame, so the station
        // starts out with 8 seconds.
        product.productionTime = 8.0F;
        FillReferenceEconomy(config);
        rig = BuildStation(tw.world(), config, &product);
        tw.Step();
    }
};

TEST(Workstation, ProfitUpgradesReplaceTheFactorAndSpeedUpsDivideTheTime) {
    TimedStation timed;
    StationRig& rig = timed.rig;
    EXPECT_EQ(rig.station->productionTime(), 8.0F);
    // Repeating the upgrade must leave the factor at 1.5. Had it compounded to 2.25, the profit
    // would be ceil(4.95) = 5 instead of 4.
    rig.station->ProfitUpgrade(1.5F);
    rig.station->ProfitUpgrade(1.5F);
    EXPECT_EQ(rig.station->profitMultiplier, 1.5F);
    EXPECT_EQ(rig.station->currentProfit(), 4.0F) << "ceil(2 x 1.1 x 1.5)";
    // Speed-ups do compound, each dividing the current time: 8 / 2 = 4, then 4 / 2 = 2.
    rig.station->MadeFast(2.0F);
    rig.station->MadeFast(2.0F);
    EXPECT_EQ(rig.station->productionTime(), 2.0F);
}

TEST(Workstation, ASpeedUpOfZeroOrLessIsRefusedAndKeepsTheTime) {
    TimedStation timed;
    StationRig& rig = timed.rig;
    for (const float factor : {0.0F, -2.0F}) {
        // A new capture for each factor, so the message logged for 0 cannot satisfy the check for
        // -2.
        engine::LogCapture log;
        rig.station->MadeFast(factor);
        EXPECT_EQ(rig.station->productionTime(), 8.0F) << factor;
        EXPECT_TRUE(log.Contains("MadeFast needs a factor above 0")) << factor;
    }
}

TEST(Workstation, ServedVehiclesPayTheCurrentProfitIntoTheVault) {
    ReferenceStation s;
    s.rig.vault->currentMaxCount = 3;
    s.rig.station->IncreaseMoney();
    s.rig.station->SetIncomeRVUpgrade(2.0F);
    s.rig.station->IncreaseMoney();
    // Each payment keeps the profit in force when it was made: the boost raises the second to 5
    // and leaves the earlier 3 alone.
    EXPECT_EQ(s.rig.vault->currentMoneyList, (std::vector<float>{3.0F, 5.0F}));
    EXPECT_FALSE(s.rig.station->IsVaultMaxed());
    // The third payment fills the limit of 3 set above; with two entries the vault was not yet
    // full.
    s.rig.station->IncreaseMoney();
    EXPECT_TRUE(s.rig.station->IsVaultMaxed());
}

TEST(Workstation, ATapOnTheStationNotifiesAndPlaysTheSoftImpact) {
    ReferenceStation s;
    auto* haptics = s.tw->GetSystem<engine::HapticsSystem>();
    ASSERT_NE(haptics, nullptr);
    // The cast yields a usable pointer only if the world runs on the recording backend, hence the
    // check before its counts are read.
    auto* recorder = haptics->backendAs<engine::RecordingHapticBackend>();
    ASSERT_NE(recorder, nullptr);
    s.rig.station->ClickWorkstation();
    EXPECT_EQ(s.journal->clicked, 1);
    EXPECT_EQ(recorder->Count(engine::HapticPreset::SoftImpact), 1U);
}

TEST(Workstation, AStationWithoutEconomyIsReportedAndStaysInert) {
    engine::LogCapture log;
    TestWorld tw;
    engine::SceneObject& object = tw->CreateObject("Bare");
    Workstation* station = object.AddComponent<Workstation>();
    tw.Step();
    EXPECT_TRUE(log.Contains("Workstation 'Bare' has no economyConfig."));
    // 100 would cover the reference price of 12, so the refused purchase comes from the absent
    // economy and not from a lack of money.
    SaveData::SetMoney(100.0F);
    station->AddLevel(false);
    EXPECT_EQ(station->currentLevel(), 1);
    EXPECT_EQ(SaveData::Money(), 100.0F);
}

TEST(LevelMultiplierConfig, AddingRangesContinuesAfterTheLastOne) {
    LevelMultiplierConfig config;
    // newRange is a width, not an end level. Two ranges of 5 give 1 to 5 and 6 to 10, and a width
    // of 10 then gives 11 to 20.
    config.newRange = 5;
    config.AddLevelRange();
    config.AddLevelRange();
    config.newRange = 10;
    config.AddLevelRange();
    ASSERT_EQ(config.LevelRanges.size(), 3U);
    const std::pair<int, int> expected[] = {{1, 5}, {6, 10}, {11, 20}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(config.LevelRanges[i].MinLevel, expected[i].first);
        EXPECT_EQ(config.LevelRanges[i].MaxLevel, expected[i].second);
        // New ranges start with neutral factors of 1, so they change neither cost nor income until
        // someone edits them.
        EXPECT_EQ(config.LevelRanges[i].ExpenseMultiplier, 1.0F);
        EXPECT_EQ(config.LevelRanges[i].IncomeMultiplier, 1.0F);
    }
}

TEST(LevelMultiplierConfig, EveryOverlappingRangeIsReportedAndNothingChanges) {
    LevelMultiplierConfig config;
    // Bounds are inclusive, so the range at index 1 overlaps by sharing level 10, and index 3 by
    // starting at 25 before 30. Index 2 starts at 21, right after 20, and is not reported.
    config.LevelRanges = {LevelRange(1, 10), LevelRange(10, 20), LevelRange(21, 30), LevelRange(25, 40)};
    engine::LogCapture log;
    config.OnValidate();
    EXPECT_EQ(log.Count("Level Range 1 overlaps with previous range. Please adjust the levels."), 1U);
    EXPECT_EQ(log.Count("Level Range 3 overlaps with previous range. Please adjust the levels."), 1U);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 2U);
    // Validation only reports: the overlapping start of 10 is left as authored.
    EXPECT_EQ(config.LevelRanges[1].MinLevel, 10);
}

TEST(LevelMultiplierConfig, AuthoredEconomiesAreCheckedWhenTheContentLoads) {
    // The test never calls OnValidate itself, so the capture has to be open before the world loads
    // its content.
    engine::LogCapture log;
    testsupport::TestWorldOptions options;
    options.contentDir = testsupport::FixturesDir() / "economy-overlap";
    TestWorld tw(options);
    EXPECT_EQ(log.Count("Level Range 2 overlaps with previous range. Please adjust the levels."), 1U);
    EXPECT_NE(tw->assets().Find("overlapping-economy"), nullptr) << "reported, still loaded";
}

TEST(LevelMultiplierConfig, TheFirstRangeContainingTheLevelGivesTheFactors) {
    std::vector<LevelRange> ranges = {LevelRange(1, 10), LevelRange(5, 20)};
    ranges[0].IncomeMultiplier = 1.1F;
    ranges[0].ExpenseMultiplier = 1.2F;
    ranges[1].IncomeMultiplier = 1.5F;
    ranges[1].ExpenseMultiplier = 1.6F;
    // Level 7 lies in both ranges and the earlier one in the list wins, so the order of the ranges
    // matters.
    EXPECT_EQ(ExtensionMethods::GetProfitMultiplier(ranges, 7), 1.1F);
    EXPECT_EQ(ExtensionMethods::GetCostMultiplier(ranges, 7), 1.2F);
    EXPECT_EQ(ExtensionMethods::GetProfitMultiplier(ranges, 15), 1.5F);
    EXPECT_EQ(ExtensionMethods::GetCostMultiplier(ranges, 20), 1.6F);
    // Levels outside the ranges, here 21 above and 0 below, fall back to a factor of 1. Level 20
    // still counts as inside.
    EXPECT_EQ(ExtensionMethods::GetProfitMultiplier(ranges, 21), 1.0F);
    EXPECT_EQ(ExtensionMethods::GetCostMultiplier(ranges, 0), 1.0F);
}

} // namespace
