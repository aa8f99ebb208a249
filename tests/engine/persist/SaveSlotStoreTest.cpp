/*
 * Checks, against SQLite databases on disk and in memory, that slot texts come back unchanged and
 * that a batch is stored whole or not at all. WriteAll brings its own transaction, while
 * WriteRecords joins one the caller opens through TryInTransaction. Failures inside WriteAll, Read
 * and Keys come back as false or an empty result plus a logged error. The persistence tests end a
 * scope to destroy the first SaveDatabase before they open the same path again.
 */
#include "engine/persist/SaveSlotStore.h"

#include "engine/core/Log.h"
#include "engine/persist/SaveDatabase.h"

#include "tests/support/TestWorld.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

using Keys = std::vector<std::string>;

// GoogleTest builds a new fixture for each test, so no test sees records left by another.
class SaveSlotStoreTest : public ::testing::Test {
protected:
    // Gives the same path on each call within a test, which is what lets a second SaveDatabase
    // find the first one's records.
    fs::path DbPath() const { return folder_.path() / "game.db"; }

    testsupport::TempDir folder_;
};

TEST_F(SaveSlotStoreTest, RecordsRoundTripAcrossReopening) {
    {
        SaveDatabase db(DbPath());
        SaveSlotStore slots(db);
        ASSERT_TRUE(slots.WriteAll(
            {{"Terminal/Gate2.Saveable", R"({"open":true})"}, {"Economy.Bank", R"({"c":5})"}}));
        // A second write to an existing key replaces its text and leaves the other record alone.
        ASSERT_TRUE(slots.WriteAll({{"Economy.Bank", R"({"c":9})"}}));
    }
    SaveDatabase db(DbPath());
    const SaveSlotStore slots(db);

    // Keys come back sorted, not in the order written: the Terminal record went in first.
    EXPECT_EQ(slots.Keys(), (Keys{"Economy.Bank", "Terminal/Gate2.Saveable"}));
    EXPECT_EQ(slots.Read("Economy.Bank"), R"({"c":9})");
    EXPECT_EQ(slots.Read("Terminal/Gate2.Saveable"), R"({"open":true})");
    EXPECT_FALSE(slots.Read("Missing.Slot").has_value());
}

TEST_F(SaveSlotStoreTest, TextsAreKeptByteForByte) {
    // The explicit length 3 keeps the zero byte and the b, where a plain C string would end after
    // the a. The run of braces is not valid JSON, so the store must not parse what it keeps.
    const std::vector<std::string> texts{"", R"({"name":"Flughafen ✈ Süd"})", std::string("a\0b", 3),
                                         std::string(200000, '{')};
    std::vector<SaveSlotStore::Record> records;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        records.emplace_back("slot" + std::to_string(i), texts[i]);
    }
    {
        SaveDatabase db(DbPath());
        ASSERT_TRUE(SaveSlotStore(db).WriteAll(records));
    }
    SaveDatabase db(DbPath());
    const SaveSlotStore slots(db);
    for (const auto& [key, text] : records) {
        const std::optional<std::string> read = slots.Read(key);
        // The empty text of slot0 has to come back as a present, empty string, distinct from a
        // missing record.
        ASSERT_TRUE(read.has_value()) << key;
        EXPECT_TRUE(*read == text) << key;
    }
}

TEST_F(SaveSlotStoreTest, WriteAllHasReachedTheFileWhenItReturns) {
    SaveDatabase db(DbPath());
    SaveSlotStore slots(db);

    ASSERT_TRUE(slots.WriteAll({{"a", "1"}}));

    // A second connection sees committed data only, so this would fail if WriteAll returned with
    // its transaction still open.
    SQLite::Database other(DbPath().string());
    EXPECT_EQ(other.execAndGet("SELECT data FROM slots WHERE key = 'a'").getString(), "1");
}

TEST_F(SaveSlotStoreTest, BatchWithAFailingRecordStoresNothing) {
    SaveDatabase db(DbPath());
    SaveSlotStore slots(db);
    ASSERT_TRUE(slots.WriteAll({{"a", "old"}}));
    // The trigger makes SQLite refuse the third record of the batch, after "a" has been replaced
    // and "b" inserted, so both changes must be rolled back.
    db.Connection().exec("CREATE TRIGGER refuse BEFORE INSERT ON slots WHEN NEW.key = 'bad' "
                         "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    const LogCapture log;

    EXPECT_FALSE(slots.WriteAll({{"a", "new"}, {"b", "2"}, {"bad", "3"}, {"c", "4"}}));

    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1U);
    EXPECT_TRUE(log.Contains("saving slots failed"));
    EXPECT_TRUE(log.Contains("refused by the test"));
    EXPECT_EQ(slots.Keys(), (Keys{"a"}));
    EXPECT_EQ(slots.Read("a"), "old");
    // A transaction left open here would swallow later writes into the failed batch.
    EXPECT_FALSE(db.InTransaction());
}

TEST_F(SaveSlotStoreTest, FailingWorkAfterWriteRecordsStoresNothing) {
    SaveDatabase db = SaveDatabase::InMemory();
    SaveSlotStore slots(db);

    // The exception ends inside TryInTransaction, which rolls back both records and reports false
    // instead of passing it on.
    EXPECT_FALSE(db.TryInTransaction("saving the airport", [&] {
        slots.WriteRecords({{"a", "1"}, {"b", "2"}});
        throw std::runtime_error("a component failed to serialise");
    }));

    EXPECT_TRUE(slots.Keys().empty());
}

TEST_F(SaveSlotStoreTest, WriteRecordsNeedsTheCallersTransaction) {
    SaveDatabase db = SaveDatabase::InMemory();
    SaveSlotStore slots(db);

    // Without a transaction there would be nothing to roll back, so the call is refused before it
    // stores the record.
    EXPECT_THROW(slots.WriteRecords({{"a", "1"}}), std::logic_error);

    EXPECT_TRUE(slots.Keys().empty());
}

TEST_F(SaveSlotStoreTest, RemovalPersists) {
    {
        SaveDatabase db(DbPath());
        SaveSlotStore slots(db);
        ASSERT_TRUE(slots.WriteAll({{"a", "1"}, {"b", "2"}}));
        EXPECT_TRUE(slots.Remove("a"));
        // True means that the removal did not fail, not that a record existed.
        EXPECT_TRUE(slots.Remove("never there"));
    }
    SaveDatabase db(DbPath());
    const SaveSlotStore slots(db);
    EXPECT_EQ(slots.Keys(), (Keys{"b"}));
    EXPECT_FALSE(slots.Read("a").has_value());
}

TEST_F(SaveSlotStoreTest, ReadErrorsAreLoggedNotThrown) {
    SaveDatabase db = SaveDatabase::InMemory();
    const SaveSlotStore slots(db);
    // With the table gone, each later statement on it fails inside SQLite.
    db.Connection().exec("DROP TABLE slots");
    const LogCapture log;

    EXPECT_FALSE(slots.Read("a").has_value());
    EXPECT_TRUE(slots.Keys().empty());
    EXPECT_FALSE(SaveSlotStore(db).WriteAll({{"a", "1"}}));

    // One error each from Read, Keys and WriteAll.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 3U);
    EXPECT_TRUE(log.Contains("no such table"));
}

} // namespace
} // namespace engine
