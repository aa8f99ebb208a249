#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/persist/PreferenceStore.h"
#include "engine/persist/SaveDatabase.h"
#include "engine/persist/SaveSlotStore.h"
#include "engine/persist/SaveSystem.h"
#include "tests/engine/core/HookRecorder.h"
#include "tests/engine/persist/PowerCutDisk.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using testsupport::PowerCutDisk;
using testsupport::SavedCounter;
using testsupport::TestWorld;

constexpr int kSavesPerRun = 3;
constexpr int kTrials = 200;
constexpr const char* kCounterKey = "Saved/Counter:SavedCounter";

// Long enough that a save rewrites several pages, different in length from save to save.
std::string Payload(int save) {
    return std::string(1500 + 700 * static_cast<std::size_t>(save % 4), static_cast<char>('a' + save % 26));
}

testsupport::TestWorldOptions SavesIn(const fs::path& folder) {
    testsupport::TestWorldOptions options;
    options.contentDir = testsupport::FixturesDir() / "loading";
    options.saveDir = folder;
    options.extraTypes = testsupport::RegisterCoreTestTypes;
    return options;
}

// The game's save path: the scene's saveables and the preferences in one transaction.
bool SaveGame(TestWorld& tw, int save) {
    tw->scenes().activeScene().FindByPath("Counter")->GetComponent<SavedCounter>()->count = save;
    tw->preferences().SetInt("save", save);
    tw->preferences().SetString("payload", Payload(save));
    return tw->saves().SaveAll();
}

// Plays one session that saves kSavesPerRun times after firstSave; returns the last save that
// committed (firstSave - 1 when none did).
int PlayAndSave(const fs::path& folder, int firstSave) {
    TestWorld tw(SavesIn(folder));
    if (!tw.LoadScene("Saved")) {
        return -1;
    }
    int committed = firstSave - 1;
    for (int save = firstSave; save < firstSave + kSavesPerRun; ++save) {
        if (!SaveGame(tw, save)) {
            break;
        }
        committed = save;
    }
    return committed;
}

struct FoundSave {
    bool persistent = false;
    bool movedAside = false;
    int save = -1;
    int counter = -1;
    std::string payload;
};

// What the next start finds, through SQLite's own file system and the game's own checks.
FoundSave OpenAfterRestart(const fs::path& folder) {
    engine::SaveDatabase database(folder / "velmora.db");
    FoundSave found;
    found.persistent = database.IsPersistent();
    found.movedAside = database.RecoveredFromCorruption() || fs::exists(folder / "velmora.db.corrupt-1");
    engine::PreferenceStore preferences(database);
    found.save = preferences.GetInt("save", -1);
    found.payload = preferences.GetString("payload");
    const std::optional<std::string> counter = engine::SaveSlotStore(database).Read(kCounterKey);
    found.counter = counter ? std::stoi(*counter) : -1;
    return found;
}

// The power goes at a random write, truncation, sync or deletion of a session that saves a few
// times: the restarted game always opens its save, which holds the last save that committed or the
// one before, whole (the preferences and the records of one save), and nothing is set aside.
TEST(PowerLoss, ARestartFindsTheLastCommittedSaveOrTheOneBefore) {
    const engine::LogCapture quiet;
    testsupport::TempDir folder;
    const fs::path disk = folder.path() / "disk";
    long operationsPerSession = 0;
    {
        // The first save of an earlier session, on the disk for good; and the session's length.
        PowerCutDisk counting;
        ASSERT_EQ(PlayAndSave(disk, 0), kSavesPerRun - 1);
        const long before = counting.Operations();
        ASSERT_EQ(PlayAndSave(disk, kSavesPerRun), 2 * kSavesPerRun - 1);
        operationsPerSession = counting.Operations() - before;
    }
    ASSERT_GT(operationsPerSession, 10);

    engine::Random random(17);
    int rolledBack = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        const long cut = random.Range(1, static_cast<int>(operationsPerSession) + 1);
        const fs::path restart = folder.path() / ("restart-" + std::to_string(trial));
        int committed = 0;
        {
            PowerCutDisk power;
            ASSERT_EQ(PlayAndSave(disk, 0), kSavesPerRun - 1);
            power.CutPowerAt(cut);
            committed = PlayAndSave(disk, kSavesPerRun);
            ASSERT_TRUE(power.PowerIsCut()) << "trial " << trial << ": the cut at " << cut << " never came";
            power.Restart();
            fs::create_directories(restart);
            power.WriteDurableFilesTo(restart);
        }
        rolledBack += fs::exists(restart / "velmora.db-journal") ? 1 : 0;
        const FoundSave found = OpenAfterRestart(restart);
        ASSERT_TRUE(found.persistent) << "trial " << trial;
        ASSERT_FALSE(found.movedAside) << "trial " << trial << ", cut at operation " << cut;
        ASSERT_TRUE(found.save == committed || found.save == committed - 1)
            << "trial " << trial << ": found save " << found.save << ", last committed " << committed;
        ASSERT_EQ(found.counter, found.save) << "trial " << trial << ": a save is one transaction";
        ASSERT_EQ(found.payload, Payload(found.save)) << "trial " << trial;
        fs::remove_all(restart);
    }
    // Cuts land inside saves, whose journals the restart rolls back, and between them, where a
    // finished save leaves no journal behind to undo it.
    EXPECT_GT(rolledBack, kTrials / 10);
    EXPECT_LT(rolledBack, kTrials);
}

} // namespace
