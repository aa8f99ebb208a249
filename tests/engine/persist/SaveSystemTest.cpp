/*
 * Checks that component records and preferences written to a save folder come back in a later
 * world or a later scene load. The usual path is to build a world on a folder, load a scene, set a
 * counter, save, and then either open a second world on the same folder or load the scene again.
 * The two worlds of a test share nothing but that folder, so the first is closed, by ending its
 * block, before the second opens.
 */
#include "engine/persist/SaveSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/persist/PreferenceStore.h"
#include "engine/persist/SaveDatabase.h"
#include "engine/persist/SaveSlotStore.h"
#include "tests/engine/core/HookRecorder.h"
#include "tests/support/TestWorld.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using testsupport::SavedCounter;
using testsupport::TestWorld;

// Two worlds given the same folder see the same saves, which is how a test plays a restart.
testsupport::TestWorldOptions SavedFixture(const std::filesystem::path& saveDir) {
    testsupport::TestWorldOptions options;
    options.contentDir = testsupport::FixturesDir() / "loading";
    options.saveDir = saveDir;
    options.extraTypes = testsupport::RegisterCoreTestTypes;
    return options;
}

// The path must name an object in the active scene that has a SavedCounter, as both lookups are
// dereferenced at once. The tests ask again after a scene load instead of keeping the reference.
SavedCounter& CounterAt(engine::World& world, std::string_view path) {
    return *world.scenes().activeScene().FindByPath(path)->GetComponent<SavedCounter>();
}

TEST(SaveSlots, RestoreAfterCreationHooksAndBeforeTheFirstFrame) {
    testsupport::TempDir saves;
    {
        TestWorld tw(SavedFixture(saves.path()));
        ASSERT_TRUE(tw.LoadScene("Saved"));
        CounterAt(tw.world(), "Counter").count = 12;
        CounterAt(tw.world(), "Other").count = 3;
        tw->SaveNow();
    }
    TestWorld tw(SavedFixture(saves.path()));
    ASSERT_TRUE(tw.LoadScene("Saved"));
    SavedCounter& counter = CounterAt(tw.world(), "Counter");
    EXPECT_EQ(counter.count, 12);
    EXPECT_EQ(CounterAt(tw.world(), "Other").count, 3);
    // Start comes with the first frame, so the restored counts are read before this step and the
    // order of the hooks after it.
    tw.Step();
    EXPECT_EQ(counter.journal, (std::vector<std::string>{"Awake", "OnEnable", "OnLoad", "Start"}));
}

TEST(SaveSlots, KeysAreSceneObjectAndTypeUnlessAuthored) {
    TestWorld tw(SavedFixture({}));
    ASSERT_TRUE(tw.LoadScene("Saved"));
    tw->SaveNow();
    EXPECT_EQ(tw->slots().Keys(), (std::vector<std::string>{"Saved/Counter:SavedCounter", "authored-key"}));
}

TEST(SaveSlots, ASceneLoadSavesTheSceneItLeaves) {
    testsupport::TempDir saves;
    TestWorld tw(SavedFixture(saves.path()));
    ASSERT_TRUE(tw.LoadScene("Saved"));
    CounterAt(tw.world(), "Counter").count = 5;
    // Nothing calls SaveNow here: leaving the scene has to write the 5, and the second load of
    // Saved has to read it back.
    ASSERT_TRUE(tw.LoadScene("Linked"));
    ASSERT_TRUE(tw.LoadScene("Saved"));
    EXPECT_EQ(CounterAt(tw.world(), "Counter").count, 5);
}

TEST(SaveSlots, ASceneSavingAsAnotherSharesItsRecords) {
    testsupport::TempDir saves;
    TestWorld tw(SavedFixture(saves.path()));
    ASSERT_TRUE(tw.LoadScene("SavedAsSaved"));
    CounterAt(tw.world(), "Counter").count = 8;
    ASSERT_TRUE(tw.LoadScene("Saved"));
    EXPECT_EQ(CounterAt(tw.world(), "Counter").count, 8);
    // The keys start with "Saved/" although the count was set in SavedAsSaved, so both scenes use
    // one set of records.
    EXPECT_EQ(tw->slots().Keys(), (std::vector<std::string>{"Saved/Counter:SavedCounter", "authored-key"}));
}

TEST(SaveSlots, AutosaveRunsOnItsRealTimeInterval) {
    testsupport::TempDir saves;
    testsupport::TestWorldOptions options = SavedFixture(saves.path());
    options.autosaveInterval = 1.0F;
    TestWorld tw(options);
    ASSERT_TRUE(tw.LoadScene("Saved"));
    CounterAt(tw.world(), "Counter").count = 9;
    const int savesBefore = tw->saves().SavesWritten();
    // At 60 frames a second, 59 frames stop just short of the one second interval and two more
    // pass it (61/60 s), so exactly one save is due.
    tw.Step(59);
    EXPECT_FALSE(tw->slots().Read("Saved/Counter:SavedCounter"));
    tw.Step(2);
    EXPECT_EQ(tw->slots().Read("Saved/Counter:SavedCounter"), "9");
    EXPECT_EQ(tw->saves().SavesWritten(), savesBefore + 1);
}

TEST(SaveSlots, ARecordThatCannotBeReadIsLoggedAndTheComponentKeepsItsDefaults) {
    testsupport::TempDir saves;
    {
        TestWorld tw(SavedFixture(saves.path()));
        // One unreadable record and one good one: the bad one must not keep the other from being
        // restored.
        tw->slots().WriteAll({{"Saved/Counter:SavedCounter", "not a number"}, {"authored-key", "4"}});
    }
    engine::LogCapture log;
    TestWorld tw(SavedFixture(saves.path()));
    ASSERT_TRUE(tw.LoadScene("Saved"));
    EXPECT_EQ(CounterAt(tw.world(), "Counter").count, 0);
    EXPECT_EQ(CounterAt(tw.world(), "Other").count, 4);
    EXPECT_TRUE(log.Contains("Saved record 'Saved/Counter:SavedCounter' could not be restored"));
}

TEST(Preferences, SurviveReopeningTheWorld) {
    testsupport::TempDir saves;
    {
        TestWorld tw(SavedFixture(saves.path()));
        tw->preferences().SetInt("coins", 41);
        tw->preferences().SetString("name", "Velmora");
        tw->SaveNow();
        // Set after the save and not followed by another, so closing the world must not write it.
        tw->preferences().SetInt("unsaved", 1);
    }
    TestWorld tw(SavedFixture(saves.path()));
    EXPECT_EQ(tw->preferences().GetInt("coins"), 41);
    EXPECT_EQ(tw->preferences().GetString("name"), "Velmora");
    EXPECT_FALSE(tw->preferences().HasKey("unsaved"));
}

TEST(Preferences, ACorruptSaveFileIsKeptAsideAndTheGameStartsFresh) {
    testsupport::TempDir saves;
    const std::filesystem::path file = saves.path() / "velmora.db";
    {
        // The block closes the stream, so the bytes are in the file before the world opens it.
        std::ofstream garbage(file, std::ios::binary);
        garbage << "this is not a database, just bytes the disk gave back";
    }
    // The capture has to start before the world is built, because the damaged file is reported
    // during construction.
    engine::LogCapture log;
    TestWorld tw(SavedFixture(saves.path()));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1U);
    EXPECT_TRUE(tw->database().RecoveredFromCorruption());
    EXPECT_TRUE(std::filesystem::exists(saves.path() / "velmora.db.corrupt-1"));
    ASSERT_TRUE(tw.LoadScene("Saved"));
    EXPECT_EQ(CounterAt(tw.world(), "Counter").count, 0);
    // The fresh database must also take writes, not just open.
    CounterAt(tw.world(), "Counter").count = 2;
    tw->SaveNow();
    EXPECT_EQ(tw->slots().Read("Saved/Counter:SavedCounter"), "2");
}

} // namespace
