/*
 * Checks how SaveDatabase opens, creates and replaces an SQLite save file and how its transactions
 * nest. Helpers write good saves and spoil them in different ways, and one parameterised test runs
 * the same checks on each kind of damage. A damaged file is moved aside under a numbered name and
 * replaced by a new database, whereas a path that cannot be used is left alone and the session
 * runs in memory. The transaction tests work in memory and look through SaveSlotStore and
 * PreferenceStore at what was kept or undone.
 */
#include "engine/persist/SaveDatabase.h"

#include "engine/core/Log.h"
#include "engine/persist/PreferenceStore.h"
#include "engine/persist/SaveSlotStore.h"

#include "tests/support/TestWorld.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
    fs::path result = path;
    // The += operator appends to the file name itself, so game.db becomes game.db-journal; the /
    // operator would add a new path component.
    result += suffix;
    return result;
}

// A file that cannot be opened gives an empty string, the same as an empty file, so callers that
// need the difference must check for it.
std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Compares without printing the bytes: a save file in a failure message buries everything else.
::testing::AssertionResult HoldsBytes(const fs::path& path, const std::string& expected) {
    const std::string actual = ReadBytes(path);
    if (actual == expected) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << path << " holds " << actual.size()
                                         << " bytes that differ from the " << expected.size() << " expected";
}

std::string Messages(const LogCapture& log) {
    std::string all;
    for (const LogEntry& entry : log.Entries()) {
        all += entry.message + "\n";
    }
    return all;
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
}

// The bytes depend on the seed and position alone, so a test can make the same content again. With
// seed '1' the first bytes are 13 and 20, with seed '2' they are 44 and 51.
std::string Garbage(char seed, std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((static_cast<std::size_t>(seed) * 31U + i * 7U) % 251U);
    }
    return bytes;
}

// A save with a preference and enough slot data to span many pages.
void WriteRealSave(const fs::path& path) {
    // The database closes when this function returns, so the functions that cut or overwrite the
    // file work on a finished save.
    SaveDatabase db(path);
    PreferenceStore prefs(db);
    prefs.SetInt("volume", 3);
    ASSERT_TRUE(prefs.Save());
    std::vector<SaveSlotStore::Record> records;
    // 64 slots of 1500 bytes make 96000 bytes, more than 23 pages of 4096, so cutting the file or
    // overwriting one page hits stored data.
    for (int i = 0; i < 64; ++i) {
        records.emplace_back("slot" + std::to_string(i), std::string(1500, static_cast<char>('a' + i % 26)));
    }
    ASSERT_TRUE(SaveSlotStore(db).WriteAll(records));
}

void MakeGarbageFile(const fs::path& path) {
    WriteBytes(path, Garbage('g', 3000));
}

void MakeTruncatedSave(const fs::path& path) {
    WriteRealSave(path);
    // The first half stays as it was, header included, so the file still looks like a database at
    // its start.
    fs::resize_file(path, fs::file_size(path) / 2);
}

void MakeScrambledPage(const fs::path& path) {
    WriteRealSave(path);
    // Opening for both reading and writing keeps the existing content; a plain output stream would
    // empty the file first.
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    // The offset 12288 skips three blocks of 4096 bytes and the next 4096 are overwritten. The
    // header and the file size stay as they were, so the damage has to be found by checking the
    // content.
    file.seekp(4096 * 3);
    file << Garbage('s', 4096);
}

void MakeHeaderOnly(const fs::path& path) {
    WriteRealSave(path);
    // An SQLite header is 100 bytes long, so 60 bytes end inside it.
    fs::resize_file(path, 60);
}

void MakeTooNewSave(const fs::path& path) {
    WriteRealSave(path);
    // The tables and data stay good and only the version number is raised, so the number alone
    // must lead to the refusal.
    SQLite::Database(path.string(), SQLite::OPEN_READWRITE).exec("PRAGMA user_version = 2");
}

void MakeForeignLayout(const fs::path& path) {
    // This is a healthy SQLite file that happens to have a table called slots with other columns,
    // so checking for the table's name would not be enough.
    SQLite::Database(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)
        .exec("CREATE TABLE slots(id INTEGER PRIMARY KEY, payload BLOB)");
}

// One kind of damage: a function that creates the file and the text that the logged error must
// contain. The name becomes part of the test's name, so it has to be unique and made of letters
// and digits.
struct DamageCase {
    const char* name;
    void (*make)(const fs::path&);
    const char* reason;
};

class SaveDatabaseTest : public ::testing::Test {
protected:
    // The two folders do not exist at first, so opening a database has to create them. Tests that
    // put a plain file there must create them beforehand.
    fs::path DbPath() const { return folder_.path() / "profile" / "saves" / "game.db"; }
    // Numbering starts at 1, as in game.db.corrupt-1.
    fs::path AsidePath(int n) const { return WithSuffix(DbPath(), ".corrupt-" + std::to_string(n)); }

    testsupport::TempDir folder_;
};

class DamagedSaveTest : public SaveDatabaseTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_F(SaveDatabaseTest, NewFileGetsFoldersAndSchema) {
    const LogCapture log;
    const SaveDatabase db(DbPath());

    EXPECT_TRUE(fs::is_regular_file(DbPath()));
    EXPECT_TRUE(db.IsPersistent());
    EXPECT_FALSE(db.RecoveredFromCorruption());
    EXPECT_TRUE(db.MovedAsidePath().empty());
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0U);

    // A second, plain SQLite connection reads the file directly, so the result does not depend on
    // what SaveDatabase says about itself.
    SQLite::Database raw(DbPath().string());
    EXPECT_EQ(raw.execAndGet("PRAGMA user_version").getInt(), SaveDatabase::kSchemaVersion);
    // WAL mode is recorded in the file and would be reported here. With a rollback journal the
    // companion file is the one ending in -journal, which the tests below expect to be handled.
    EXPECT_EQ(raw.execAndGet("PRAGMA journal_mode").getString(), "delete");
    EXPECT_TRUE(raw.tableExists("preferences"));
    EXPECT_TRUE(raw.tableExists("slots"));
}

TEST_F(SaveDatabaseTest, ReopeningAGoodFileKeepsItsData) {
    WriteRealSave(DbPath());
    const LogCapture log;

    SaveDatabase db(DbPath());
    EXPECT_FALSE(db.RecoveredFromCorruption());
    EXPECT_EQ(PreferenceStore(db).GetInt("volume"), 3);
    EXPECT_EQ(SaveSlotStore(db).Keys().size(), 64U);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0U);
    EXPECT_FALSE(fs::exists(AsidePath(1)));
}

TEST_P(DamagedSaveTest, IsMovedAsideIntactAndReplacedByAFreshDatabase) {
    // Some of the damage functions write the file directly and do not create its folders.
    fs::create_directories(DbPath().parent_path());
    GetParam().make(DbPath());
    // The bytes are read before SaveDatabase touches the file, so that the copy moved aside can be
    // compared with them.
    const std::string original = ReadBytes(DbPath());
    ASSERT_FALSE(original.empty());
    const LogCapture log;
    {
        SaveDatabase db(DbPath());
        EXPECT_TRUE(db.RecoveredFromCorruption());
        EXPECT_TRUE(db.IsPersistent());
        EXPECT_EQ(db.MovedAsidePath(), AsidePath(1));
        // The whole recovery is reported as one error that names the old path, the new path and
        // the reason.
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1U);
        EXPECT_TRUE(log.Contains(DbPath().string()));
        EXPECT_TRUE(log.Contains(AsidePath(1).string()));
        EXPECT_TRUE(log.Contains(GetParam().reason)) << Messages(log);

        PreferenceStore prefs(db);
        EXPECT_FALSE(prefs.HasKey("volume"));
        EXPECT_TRUE(SaveSlotStore(db).Keys().empty());
        // Writing to the replacement shows that it is usable and gives the reopened database a
        // value to find.
        prefs.SetInt("volume", 8);
        EXPECT_TRUE(prefs.Save());
    }
    EXPECT_TRUE(HoldsBytes(AsidePath(1), original));

    // The replacement must open as a good file: the error count stays at 1 over both openings and
    // no second file is moved aside.
    SaveDatabase reopened(DbPath());
    EXPECT_FALSE(reopened.RecoveredFromCorruption());
    EXPECT_EQ(PreferenceStore(reopened).GetInt("volume"), 8);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1U);
    EXPECT_FALSE(fs::exists(AsidePath(2)));
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedSaveTest,
    ::testing::Values(DamageCase{"GarbageBytes", MakeGarbageFile, "not an SQLite database"},
                      DamageCase{"TruncatedToHalf", MakeTruncatedSave, "malformed"},
                      DamageCase{"ScrambledPage", MakeScrambledPage, "integrity check failed"},
                      DamageCase{"CutInsideTheHeader", MakeHeaderOnly, "malformed"},
                      DamageCase{"NewerSchemaVersion", MakeTooNewSave, "newer version"},
                      DamageCase{"ForeignTableLayout", MakeForeignLayout,
                                 "table 'slots' has an unexpected layout"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveDatabaseTest, SecondCorruptionTakesTheNextName) {
    fs::create_directories(DbPath().parent_path());
    const std::string first = Garbage('1', 2000);
    const std::string second = Garbage('2', 2500);
    WriteBytes(DbPath(), first);
    // The temporary database is destroyed at the end of this statement, so its file is closed
    // before the next line overwrites it.
    EXPECT_EQ(SaveDatabase(DbPath()).MovedAsidePath(), AsidePath(1));
    WriteBytes(DbPath(), second);

    const SaveDatabase db(DbPath());

    EXPECT_EQ(db.MovedAsidePath(), AsidePath(2));
    EXPECT_TRUE(HoldsBytes(AsidePath(1), first));
    EXPECT_TRUE(HoldsBytes(AsidePath(2), second));
}

TEST_F(SaveDatabaseTest, NamesTakenByOlderFilesOrTheirJournalsAreSkipped) {
    fs::create_directories(DbPath().parent_path());
    WriteBytes(AsidePath(1), "kept by the player");
    // Number 2 is blocked by a journal alone. A database moved to that name would sit next to a
    // journal that belongs to another file, and SQLite might apply it, so number 3 is the first
    // free one.
    WriteBytes(WithSuffix(AsidePath(2), "-journal"), "an old journal");
    MakeGarbageFile(DbPath());

    const SaveDatabase db(DbPath());

    EXPECT_EQ(db.MovedAsidePath(), AsidePath(3));
    EXPECT_EQ(ReadBytes(AsidePath(1)), "kept by the player");
    EXPECT_EQ(ReadBytes(WithSuffix(AsidePath(2), "-journal")), "an old journal");
    EXPECT_FALSE(fs::exists(AsidePath(2)));
}

TEST_F(SaveDatabaseTest, JournalMovesAsideWithItsFile) {
    fs::create_directories(DbPath().parent_path());
    const std::string journal = Garbage('j', 1024);
    MakeGarbageFile(DbPath());
    // A journal left behind would lie beside the new database under the name SQLite looks for, so
    // it has to move with the file it belongs to.
    WriteBytes(WithSuffix(DbPath(), "-journal"), journal);

    const SaveDatabase db(DbPath());

    EXPECT_TRUE(HoldsBytes(WithSuffix(AsidePath(1), "-journal"), journal));
    EXPECT_FALSE(fs::exists(WithSuffix(DbPath(), "-journal")));
}

TEST_F(SaveDatabaseTest, UnusablePathIsLeftAloneAndTheSessionRunsInMemory) {
    // A folder stands where the file should be. It cannot be opened, but it is no damaged save
    // either, so nothing may be moved or deleted.
    fs::create_directories(DbPath());
    WriteBytes(DbPath() / "note.txt", "a folder where the file should be");
    const LogCapture log;

    SaveDatabase db(DbPath());

    EXPECT_FALSE(db.IsPersistent());
    EXPECT_FALSE(db.RecoveredFromCorruption());
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1U);
    EXPECT_TRUE(log.Contains("cannot be used"));
    EXPECT_EQ(ReadBytes(DbPath() / "note.txt"), "a folder where the file should be");
    EXPECT_FALSE(fs::exists(AsidePath(1)));
    // Saving still works for the rest of the session, though the values live in memory and end
    // with it.
    PreferenceStore prefs(db);
    prefs.SetString("name", "Ada");
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(PreferenceStore(db).GetString("name"), "Ada");
}

TEST_F(SaveDatabaseTest, FileLockedByAnotherInstanceIsNotMovedAside) {
    WriteRealSave(DbPath());
    const std::string original = ReadBytes(DbPath());
    {
        SQLite::Database other(DbPath().string(), SQLite::OPEN_READWRITE);
        // The exclusive lock keeps other connections from reading the file. That says nothing
        // about its content, so the save must not be treated as damaged.
        other.exec("BEGIN EXCLUSIVE");
        const LogCapture log;

        const SaveDatabase db(DbPath());

        EXPECT_FALSE(db.IsPersistent());
        EXPECT_FALSE(db.RecoveredFromCorruption());
        EXPECT_TRUE(log.Contains("cannot be used"));
        // The lock is given up before the bytes are compared after the block.
        other.exec("ROLLBACK");
    }
    EXPECT_FALSE(fs::exists(AsidePath(1)));
    EXPECT_TRUE(HoldsBytes(DbPath(), original));
}

TEST(SaveDatabaseInMemoryTest, IsReadyAndPrivate) {
    SaveDatabase first = SaveDatabase::InMemory();
    // Each call gives a separate database, so a slot written to the first must not appear in the
    // second.
    SaveDatabase second = SaveDatabase::InMemory();
    EXPECT_FALSE(first.IsPersistent());

    EXPECT_TRUE(SaveSlotStore(first).WriteAll({{"a", "1"}}));

    EXPECT_EQ(SaveSlotStore(first).Read("a"), "1");
    EXPECT_FALSE(SaveSlotStore(second).Read("a").has_value());
}

class TransactionTest : public ::testing::Test {
protected:
    // The database is declared before the slot store because members are built in this order and
    // the store is built from it; on destruction the store goes first.
    SaveDatabase db_ = SaveDatabase::InMemory();
    SaveSlotStore slots_{db_};
};

TEST_F(TransactionTest, CommitsWhatTheWorkWrote) {
    db_.RunInTransaction([&] {
        EXPECT_TRUE(db_.InTransaction());
        slots_.WriteRecords({{"a", "1"}, {"b", "2"}});
    });

    EXPECT_FALSE(db_.InTransaction());
    EXPECT_EQ(slots_.Keys(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(TransactionTest, ThrowingWorkRollsBackAndRethrows) {
    // The exception must reach the caller after the rollback, not be swallowed by it.
    EXPECT_THROW(db_.RunInTransaction([&] {
        slots_.WriteRecords({{"a", "1"}});
        throw std::runtime_error("boom");
    }),
                 std::runtime_error);

    EXPECT_FALSE(db_.InTransaction());
    EXPECT_TRUE(slots_.Keys().empty());
    // A second transaction succeeds, which shows that the failed one was ended and not left open.
    db_.RunInTransaction([&] { slots_.WriteRecords({{"b", "2"}}); });
    EXPECT_EQ(slots_.Keys(), (std::vector<std::string>{"b"}));
}

TEST_F(TransactionTest, FailingInnerPartIsUndoneAloneAndTheOuterCommits) {
    const LogCapture log;
    db_.RunInTransaction([&] {
        slots_.WriteRecords({{"a", "1"}});
        // The inner failure is caught and reported as false, so the outer work goes on. The undo
        // reaches back to the start of the inner part: "b" is lost, while "a" from before and "c"
        // from after are committed.
        EXPECT_FALSE(db_.TryInTransaction("inner part", [&] {
            slots_.WriteRecords({{"b", "2"}});
            throw std::runtime_error("inner boom");
        }));
        slots_.WriteRecords({{"c", "3"}});
    });

    EXPECT_EQ(slots_.Keys(), (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(log.Contains("inner part failed: inner boom"));
}

TEST_F(TransactionTest, TryInTransactionLogsInsteadOfThrowing) {
    const LogCapture log;

    const bool saved =
        db_.TryInTransaction("saving the test", [] { throw std::runtime_error("disk on fire"); });

    EXPECT_FALSE(saved);
    EXPECT_FALSE(db_.InTransaction());
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1U);
    EXPECT_TRUE(log.Contains("saving the test failed: disk on fire"));
    // An int is not a std::exception and has no message, so it must be caught separately and gets
    // its own log text.
    EXPECT_FALSE(db_.TryInTransaction("saving the test", [] { throw 42; }));
    EXPECT_TRUE(log.Contains("saving the test failed with an unknown exception"));
    EXPECT_TRUE(db_.TryInTransaction("saving the test", [] {}));
}

TEST_F(TransactionTest, AfterCommitActionsRunOnlyOnceCommitted) {
    std::vector<std::string> ran;

    db_.RunInTransaction([&] {
        db_.AfterCommit([&] { ran.emplace_back("outer"); });
        // An action registered in a part that is undone must be dropped with it.
        db_.TryInTransaction("inner", [&] {
            db_.AfterCommit([&] { ran.emplace_back("undone inner"); });
            throw std::runtime_error("inner fails");
        });
        // The end of this inner transaction is not yet a commit, so its action waits for the outer
        // one, as the empty list on the next line shows.
        db_.RunInTransaction([&] { db_.AfterCommit([&] { ran.emplace_back("kept inner"); }); });
        EXPECT_TRUE(ran.empty());
    });
    // The surviving actions run in the order in which they were registered.
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "kept inner"}));

    ran.clear();
    EXPECT_THROW(db_.RunInTransaction([&] {
        db_.AfterCommit([&] { ran.emplace_back("rolled back"); });
        throw std::runtime_error("fails");
    }),
                 std::runtime_error);
    // An empty transaction commits here to show that the action of the failed one was discarded
    // and not left waiting for the next commit.
    db_.RunInTransaction([] {});
    EXPECT_TRUE(ran.empty());
}

TEST_F(TransactionTest, TransactionOnlyCallsRefuseToRunOutsideOne) {
    // Without an open transaction there is no commit to wait for, so AfterCommit throws and does
    // not run the action at once.
    EXPECT_THROW(db_.AfterCommit([] {}), std::logic_error);
    EXPECT_THROW(db_.ExpectTransaction("caller"), std::logic_error);
    EXPECT_NO_THROW(db_.RunInTransaction([&] { db_.ExpectTransaction("caller"); }));
}

TEST_F(TransactionTest, PreferencesAndSlotsShareOneTransaction) {
    PreferenceStore prefs(db_);
    prefs.SetInt("volume", 5);

    // Both stores write through the same database, so one exception undoes both. The preference
    // becomes pending again, which lets the second attempt below write it without a new SetInt.
    EXPECT_THROW(db_.RunInTransaction([&] {
        prefs.WriteDirty();
        slots_.WriteRecords({{"terminal", "{}"}});
        throw std::runtime_error("quit interrupted");
    }),
                 std::runtime_error);
    EXPECT_TRUE(prefs.IsDirty());
    EXPECT_FALSE(PreferenceStore(db_).HasKey("volume"));
    EXPECT_TRUE(slots_.Keys().empty());

    db_.RunInTransaction([&] {
        prefs.WriteDirty();
        slots_.WriteRecords({{"terminal", "{}"}});
    });
    EXPECT_FALSE(prefs.IsDirty());
    EXPECT_EQ(PreferenceStore(db_).GetInt("volume"), 5);
    EXPECT_EQ(slots_.Read("terminal"), "{}");
}

} // namespace
} // namespace engine
