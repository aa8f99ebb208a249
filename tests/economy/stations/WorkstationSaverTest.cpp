/*
 * Runs a Workstation's progress through a save slot and back, covering the exact text written, the
 * state restored from it and the handling of text that cannot be read. Most tests open two worlds
 * on one temporary directory: the first plays or writes a slot, the second loads the scene and is
 * inspected. What passes between the worlds is the slot on disk, so the directory object has to
 * outlive both. The last test leaves the slots out and hands text straight to OnLoad, to count the
 * notifications a load raises.
 */
#include "economy/stations/WorkstationSaver.h"
#include "economy/stars/StarSystem.h"
#include "economy/stations/Workstation.h"
#include "engine/core/Log.h"
#include "engine/persist/SaveSlotStore.h"
#include "framework/data/SaveData.h"
#include "tests/economy/EconomyRig.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TestWorld;

// Tests read and write the slot under this exact key, so it has to match what the saver on the
// CheckIn object uses in the Station scene.
constexpr const char* kSaverSlot = "Station/CheckIn:WorkstationSaver";

// Two worlds built with the same saveDir share their slots, which is how a test reloads what an
// earlier world saved.
testsupport::TestWorldOptions StationFixture(const std::filesystem::path& saveDir) {
    testsupport::TestWorldOptions options;
    options.contentDir = testsupport::FixturesDir() / "economy";
    options.saveDir = saveDir;
    return options;
}

Workstation& StationOf(TestWorld& tw) {
    return *tw->Find("CheckIn")->GetComponent<Workstation>();
}

// Adds each comparison as 0 or 1, giving a result from 0 to 3. The Station scene must be loaded
// first, because the desks are looked up by path in the active scene.
int AvailableDesks(TestWorld& tw) {
    int available = 0;
    for (const char* desk : {"CheckIn/Desks/Desk0", "CheckIn/Desks/Desk1", "CheckIn/Desks/Desk2"}) {
        const engine::SceneObject* object = tw->scenes().activeScene().FindByPath(desk);
        available += object->GetComponent<ReservationSpot>()->currentState == ReservationSpotState::Available;
    }
    return available;
}

// Plays a session: loads the station, buys levels with plenty of money, saves.
void PlayAndSave(const std::filesystem::path& saveDir, int levelsToBuy) {
    TestWorld tw(StationFixture(saveDir));
    ASSERT_TRUE(tw.LoadScene("Station"));
    // One frame runs before buying, so the purchases start from an initialised station.
    tw.Step();
    SaveData::SetMoney(1'000'000.0F);
    for (int i = 0; i < levelsToBuy; ++i) {
        StationOf(tw).AddLevel(false);
    }
    tw->SaveNow();
}

TEST(WorkstationSaver, TheSavedTextListsTheFieldsInTheirOrder) {
    testsupport::TempDir saves;
    // Eleven purchases lift the station from level 1 to 12, past the border that earns the first
    // star.
    PlayAndSave(saves.path(), 11);
    TestWorld tw(StationFixture(saves.path()));
    EXPECT_EQ(tw->slots().Read(kSaverSlot),
              R"({"currentLevel":12,"star":1,"isUnlocked":false,"isWorkStationMaxed":false})");
}

TEST(WorkstationSaver, AReloadedStationHasItsLevelStarsSpotsAndEconomyBack) {
    testsupport::TempDir saves;
    PlayAndSave(saves.path(), 11);
    TestWorld tw(StationFixture(saves.path()));
    ASSERT_TRUE(tw.LoadScene("Station"));
    Workstation& station = StationOf(tw);
    // Checked ahead of Step on purpose: LoadScene alone must already have applied the save.
    EXPECT_TRUE(station.isLoaded) << "restored before the first frame";
    tw.Step();
    EXPECT_EQ(station.currentLevel(), 12);
    EXPECT_EQ(station.star(), 1);
    // Profit and cost are not part of the saved text, so 7 and 105 have to be recalculated from
    // the restored level 12.
    EXPECT_EQ(station.currentProfit(), 7.0F);
    EXPECT_EQ(station.currentCost(), 105.0F);
    // One desk is open by default and the restored star opens a second.
    EXPECT_EQ(AvailableDesks(tw), 2);
    EXPECT_EQ(StarSystem::Instance()->GetStar(), 1);
}

TEST(WorkstationSaver, AMaxedStationStaysMaxedAndReopensASpotPerStarTheLastIncluded) {
    testsupport::TempDir saves;
    // Nineteen purchases go from level 1 to 20, the level at which the station is maxed.
    PlayAndSave(saves.path(), 19);
    TestWorld tw(StationFixture(saves.path()));
    EXPECT_EQ(tw->slots().Read(kSaverSlot),
              R"({"currentLevel":20,"star":2,"isUnlocked":false,"isWorkStationMaxed":true})");
    ASSERT_TRUE(tw.LoadScene("Station"));
    tw.Step();
    Workstation& station = StationOf(tw);
    EXPECT_TRUE(station.isWorkStationMaxed);
    // One default desk plus one for each of the two stars gives 3. Reaching the last border in
    // play opens no desk, so a reload can show one more than the session that saved it.
    EXPECT_EQ(AvailableDesks(tw), 3);
    EXPECT_EQ(StarSystem::Instance()->GetStar(), 2);
    // With this much money the maxed state is what refuses the purchase, not the price.
    SaveData::SetMoney(1'000'000.0F);
    station.AddLevel(false);
    EXPECT_EQ(station.currentLevel(), 20);
}

TEST(WorkstationSaver, ASavedUnlockedFlagIsIgnoredAndWrittenBackAsFalse) {
    testsupport::TempDir saves;
    {
        // The inner scope closes this world after writing, before the next one opens the same
        // directory.
        TestWorld tw(StationFixture(saves.path()));
        tw->slots().WriteAll(
            {{kSaverSlot, R"({"currentLevel":3,"star":0,"isUnlocked":true,"isWorkStationMaxed":false})"}});
    }
    TestWorld tw(StationFixture(saves.path()));
    ASSERT_TRUE(tw.LoadScene("Station"));
    tw.Step();
    EXPECT_EQ(StationOf(tw).currentLevel(), 3);
    tw->SaveNow();
    // Level 3 came through while the true flag did not, so the record was accepted and just that
    // field was dropped.
    EXPECT_EQ(tw->slots().Read(kSaverSlot),
              R"({"currentLevel":3,"star":0,"isUnlocked":false,"isWorkStationMaxed":false})");
}

// The parameter is the raw slot text, written unchanged before the scene is loaded.
class MalformedStationSave : public ::testing::TestWithParam<const char*> {};

TEST_P(MalformedStationSave, IsLoggedAndTheStationKeepsItsDefaults) {
    testsupport::TempDir saves;
    {
        TestWorld tw(StationFixture(saves.path()));
        tw->slots().WriteAll({{kSaverSlot, GetParam()}});
    }
    // Capturing starts before the second world exists, so messages logged while the scene loads
    // are included.
    engine::LogCapture log;
    TestWorld tw(StationFixture(saves.path()));
    ASSERT_TRUE(tw.LoadScene("Station"));
    tw.Step();
    Workstation& station = StationOf(tw);
    EXPECT_TRUE(log.Contains("WorkstationSaver 'CheckIn': saved data is not a WorkStationData record"));
    EXPECT_FALSE(station.isLoaded);
    // Level 1, no stars, profit 3 and one open desk are the values of a station that was never
    // saved. Several texts carry a readable level 12, so this also shows that a bad record is not
    // applied in part.
    EXPECT_EQ(station.currentLevel(), 1);
    EXPECT_EQ(station.star(), 0);
    EXPECT_EQ(station.currentProfit(), 3.0F);
    EXPECT_EQ(AvailableDesks(tw), 1);
}

// In order: text that is not JSON, an array instead of an object, a string where the level number
// belongs, a record without star, and one that ends before its closing brace.
INSTANTIATE_TEST_SUITE_P(Texts, MalformedStationSave,
                         ::testing::Values("not json at all", "[12, 1]",
                                           R"({"currentLevel":"twelve","star":1})",
                                           R"({"currentLevel":12,"isWorkStationMaxed":false})",
                                           R"({"currentLevel":12,"star":1,"isWorkStationMaxed":1)"));

class DataJournal : public engine::Component {
public:
    int dataChanged = 0;
    int levelUps = 0;
    void DataChanged() { ++dataChanged; }
    void LevelUp() { ++levelUps; }
};

TEST(WorkstationSaver, LoadingTheCurrentValuesNotifiesNothingButMarksTheStationLoaded) {
    LevelMultiplierConfig config;
    economytest::FillReferenceEconomy(config);
    TestWorld tw;
    economytest::StationRig rig = economytest::BuildStation(tw.world(), config);
    auto* saver = rig.station->sceneObject().AddComponent<WorkstationSaver>();
    // The saver is wired by hand and OnLoad called directly, so no slot store takes part in the
    // counts.
    saver->workstation = rig.station;
    auto* journal = tw->CreateObject("Journal").AddComponent<DataJournal>();
    rig.station->OnDataChanged.Add<&DataJournal::DataChanged>(*journal);
    rig.station->OnLevelUp.Add<&DataJournal::LevelUp>(*journal);

    // These are the values a new station already has, so the setters find no change and stay
    // silent, yet isLoaded must still be set.
    saver->OnLoad(R"({"currentLevel":1,"star":0,"isUnlocked":false,"isWorkStationMaxed":false})");
    EXPECT_EQ(journal->dataChanged, 0);
    EXPECT_EQ(journal->levelUps, 0);
    EXPECT_TRUE(rig.station->isLoaded);

    // Level goes from 1 to 4 and star from 0 to 2, but each event fires once: a load jumps to the
    // saved values instead of replaying the steps between them. The counters were still 0, so both
    // ones belong to this call.
    saver->OnLoad(R"({"currentLevel":4,"star":2,"isUnlocked":false,"isWorkStationMaxed":false})");
    EXPECT_EQ(journal->dataChanged, 1);
    EXPECT_EQ(journal->levelUps, 1);
}

} // namespace
