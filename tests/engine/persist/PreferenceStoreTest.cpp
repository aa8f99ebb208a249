/*
 * Checks that PreferenceStore keeps typed values in memory, marks changes as dirty and writes them
 * to the preferences table of a SaveDatabase. Many tests build a second store on the same
 * database, because a new store shows what the table holds and not what the first one remembers.
 * Tests about reopening use a file and close it by ending an inner block; others use an in-memory
 * database. The later tests cover damaged rows, failed saves and how writing fits into a
 * surrounding transaction.
 */
#include "engine/persist/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/persist/SaveDatabase.h"

#include "tests/support/TestWorld.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// GoogleTest makes a new fixture object for each test, so each one starts with its own folder and
// no database file from another test.
class PreferenceStoreTest : public ::testing::Test {
protected:
    fs::path DbPath() const { return folder_.path() / "game.db"; }

    testsupport::TempDir folder_;
};

TEST_F(PreferenceStoreTest, SavedValuesSurviveReopeningAndUnsavedOnesDoNot) {
    {
        // The inner block closes the store and then the database, so the values read further down
        // must come from the file.
        SaveDatabase db(DbPath());
        PreferenceStore prefs(db);
        prefs.SetInt("volume", 7);
        prefs.SetFloat("zoom", 1.25F);
        prefs.SetString("airport", "Velmora");
        ASSERT_TRUE(prefs.Save());
        // Neither of these is saved: one changes a stored value and the other adds a key, so the
        // reopened store must show 7 and no "unsaved".
        prefs.SetInt("volume", 9);
        prefs.SetInt("unsaved", 1);
    }

    SaveDatabase db(DbPath());
    const PreferenceStore prefs(db);

    EXPECT_EQ(prefs.GetInt("volume"), 7);
    EXPECT_EQ(prefs.GetFloat("zoom"), 1.25F);
    EXPECT_EQ(prefs.GetString("airport"), "Velmora");
    EXPECT_FALSE(prefs.HasKey("unsaved"));
    // Loading values from the table does not count as a change.
    EXPECT_FALSE(prefs.IsDirty());
}

TEST_F(PreferenceStoreTest, MissingKeysGiveTheFallback) {
    SaveDatabase db = SaveDatabase::InMemory();
    const PreferenceStore prefs(db);

    EXPECT_FALSE(prefs.HasKey("volume"));
    EXPECT_EQ(prefs.GetInt("volume"), 0);
    // With no fallback given, a missing key reads as zero or as an empty string; a given fallback
    // is returned as it is.
    EXPECT_EQ(prefs.GetInt("volume", -4), -4);
    EXPECT_EQ(prefs.GetFloat("zoom"), 0.0F);
    EXPECT_EQ(prefs.GetFloat("zoom", 2.5F), 2.5F);
    EXPECT_EQ(prefs.GetString("name"), "");
    EXPECT_EQ(prefs.GetString("name", "Guest"), "Guest");
}

enum class Kind { Int, Float, String };

// All kinds are written under the same key, so a later call replaces the value of an earlier kind.
void SetOfKind(PreferenceStore& prefs, Kind kind) {
    switch (kind) {
    case Kind::Int:
        prefs.SetInt("key", 42);
        break;
    case Kind::Float:
        prefs.SetFloat("key", 42.0F);
        break;
    case Kind::String:
        prefs.SetString("key", "42");
        break;
    }
}

// A value is read back only as the kind it was stored as: 42 is no 42.0F and no "42".
void ExpectOnlyKind(const PreferenceStore& prefs, Kind kind) {
    EXPECT_TRUE(prefs.HasKey("key"));
    // The fallbacks differ from the stored values, which makes a refused read visible. After
    // SetInt the three reads give 42, -1.0F and "none".
    EXPECT_EQ(prefs.GetInt("key", -1), kind == Kind::Int ? 42 : -1);
    EXPECT_EQ(prefs.GetFloat("key", -1.0F), kind == Kind::Float ? 42.0F : -1.0F);
    EXPECT_EQ(prefs.GetString("key", "none"), kind == Kind::String ? "42" : "none");
}

TEST_F(PreferenceStoreTest, KindsAreKeptApartInMemoryAndOnDisk) {
    // The file is kept between rounds, so the second and third rounds also check that a saved row
    // can change its kind.
    for (const Kind kind : {Kind::Int, Kind::Float, Kind::String}) {
        SCOPED_TRACE(static_cast<int>(kind));
        {
            SaveDatabase db(DbPath());
            PreferenceStore prefs(db);
            SetOfKind(prefs, kind);
            ExpectOnlyKind(prefs, kind);
            ASSERT_TRUE(prefs.Save());
        }
        SaveDatabase db(DbPath());
        ExpectOnlyKind(PreferenceStore(db), kind);
    }
}

// A stale value in another column would not be read today, but it is a second truth waiting for a bug.
TEST_F(PreferenceStoreTest, EachRowHoldsOnlyTheColumnOfItsKind) {
    SaveDatabase db(DbPath());
    PreferenceStore prefs(db);
    // This row is saved as an integer first and then becomes a string, so the second save has to
    // empty its int_value as well as fill text_value.
    prefs.SetInt("changes kind", 5);
    ASSERT_TRUE(prefs.Save());
    prefs.SetString("changes kind", "five");
    for (int i = 0; i < 12; ++i) {
        const std::string key = "mixed" + std::to_string(i);
        // The kinds take turns, four keys each: mixed0 is an integer, mixed1 a float, mixed2 a
        // string, mixed3 an integer again.
        if (i % 3 == 0) {
            prefs.SetInt(key, i);
        } else if (i % 3 == 1) {
            prefs.SetFloat(key, static_cast<float>(i));
        } else {
            prefs.SetString(key, key);
        }
    }
    ASSERT_TRUE(prefs.Save());

    // In SQL each IS NOT NULL yields 0 or 1, so the sum is the number of filled columns. A row
    // with both an integer and a text gives 2 and is counted, as is an empty row with 0; no such
    // row may exist.
    EXPECT_EQ(db.Connection()
                  .execAndGet("SELECT count(*) FROM preferences WHERE (int_value IS NOT NULL) + "
                              "(float_value IS NOT NULL) + (text_value IS NOT NULL) != 1")
                  .getInt(),
              0);
    EXPECT_EQ(PreferenceStore(db).GetInt("changes kind", -1), -1);
    EXPECT_EQ(PreferenceStore(db).GetString("changes kind"), "five");
}

TEST_F(PreferenceStoreTest, ExtremeValuesRoundTripExactly) {
    const std::vector<int> ints{0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    // NaN is left out because the store refuses it, and it would not compare equal to itself
    // anyway.
    const std::vector<float> floats{0.1F,
                                    std::numeric_limits<float>::denorm_min(),
                                    std::numeric_limits<float>::max(),
                                    std::numeric_limits<float>::lowest(),
                                    std::numeric_limits<float>::infinity(),
                                    -std::numeric_limits<float>::infinity()};
    // The explicit length of 10 keeps the zero byte and the text after it; built from the plain
    // literal, the string would end after "nul". It shows that lengths survive storage and not
    // just text up to the first zero.
    const std::vector<std::string> strings{"", "Terminal ✈ Ankunft – naïve", std::string("nul\0inside", 10),
                                           std::string(100000, 'x')};
    {
        SaveDatabase db(DbPath());
        PreferenceStore prefs(db);
        for (std::size_t i = 0; i < ints.size(); ++i) {
            prefs.SetInt("int" + std::to_string(i), ints[i]);
        }
        for (std::size_t i = 0; i < floats.size(); ++i) {
            prefs.SetFloat("float" + std::to_string(i), floats[i]);
        }
        for (std::size_t i = 0; i < strings.size(); ++i) {
            prefs.SetString("string" + std::to_string(i), strings[i]);
        }
        ASSERT_TRUE(prefs.Save());
    }
    SaveDatabase db(DbPath());
    const PreferenceStore prefs(db);
    for (std::size_t i = 0; i < ints.size(); ++i) {
        // The fallback 12345 is not among the stored values, so a lost key cannot pass as a
        // correct read.
        EXPECT_EQ(prefs.GetInt("int" + std::to_string(i), 12345), ints[i]);
    }
    for (std::size_t i = 0; i < floats.size(); ++i) {
        EXPECT_EQ(prefs.GetFloat("float" + std::to_string(i), 12345.0F), floats[i]);
    }
    for (std::size_t i = 0; i < strings.size(); ++i) {
        // Comparing with == inside EXPECT_TRUE keeps a failure from printing 100000 characters;
        // the index says which string it was.
        EXPECT_TRUE(prefs.GetString("string" + std::to_string(i), "missing") == strings[i]) << i;
    }
}

TEST_F(PreferenceStoreTest, NaNIsRefusedWithAWarning) {
    SaveDatabase db = SaveDatabase::InMemory();
    PreferenceStore prefs(db);
    prefs.SetFloat("zoom", 2.0F);
    // Saving here makes the store clean, so the IsDirty check below can show that the refused
    // value left no pending change.
    ASSERT_TRUE(prefs.Save());
    const LogCapture log;

    prefs.SetFloat("zoom", std::numeric_limits<float>::quiet_NaN());

    // The refused call keeps the earlier value; it neither stores NaN nor removes the key.
    EXPECT_EQ(prefs.GetFloat("zoom"), 2.0F);
    EXPECT_FALSE(prefs.IsDirty());
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1U);
    EXPECT_TRUE(log.Contains("'zoom'"));
}

TEST_F(PreferenceStoreTest, DeletionsPersist) {
    {
        SaveDatabase db(DbPath());
        PreferenceStore prefs(db);
        prefs.SetInt("volume", 7);
        prefs.SetInt("music", 3);
        ASSERT_TRUE(prefs.Save());
        prefs.DeleteKey("volume");
        // A deletion shows in reads at once, before it is saved. The second save then has to
        // remove the row, or the value would come back on reopening.
        EXPECT_FALSE(prefs.HasKey("volume"));
        EXPECT_EQ(prefs.GetInt("volume", -1), -1);
        ASSERT_TRUE(prefs.Save());
    }
    SaveDatabase db(DbPath());
    const PreferenceStore prefs(db);
    EXPECT_FALSE(prefs.HasKey("volume"));
    EXPECT_EQ(prefs.GetInt("music"), 3);
}

TEST_F(PreferenceStoreTest, DeleteAllClearsTheTableButKeepsLaterValues) {
    {
        SaveDatabase db(DbPath());
        PreferenceStore prefs(db);
        prefs.SetInt("volume", 7);
        prefs.SetString("name", "Ada");
        ASSERT_TRUE(prefs.Save());
        prefs.DeleteAll();
        EXPECT_FALSE(prefs.HasKey("name"));
        // This value is set after DeleteAll but saved together with it. The save must clear the
        // table first and write "music" afterwards; the other way round it would be wiped too.
        prefs.SetInt("music", 2);
        ASSERT_TRUE(prefs.Save());
    }
    SaveDatabase db(DbPath());
    const PreferenceStore prefs(db);
    EXPECT_FALSE(prefs.HasKey("volume"));
    EXPECT_FALSE(prefs.HasKey("name"));
    EXPECT_EQ(prefs.GetInt("music"), 2);
}

TEST_F(PreferenceStoreTest, DirtyUntilEveryKindOfChangeIsSaved) {
    SaveDatabase db = SaveDatabase::InMemory();
    PreferenceStore prefs(db);
    EXPECT_FALSE(prefs.IsDirty());

    // The changes run in this order on one store, each starting from a saved state. "delete"
    // removes the key that "set" has stored, and "delete all" runs when no key is left, yet still
    // has to mark the store dirty.
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"set", [&] { prefs.SetInt("volume", 1); }},
        {"delete", [&] { prefs.DeleteKey("volume"); }},
        {"delete all", [&] { prefs.DeleteAll(); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        EXPECT_TRUE(prefs.IsDirty());
        EXPECT_TRUE(prefs.Save());
        EXPECT_FALSE(prefs.IsDirty());
    }
}

TEST_F(PreferenceStoreTest, FailedSaveWritesNothingAndKeepsTheChangesPending) {
    SaveDatabase db(DbPath());
    PreferenceStore prefs(db);
    prefs.SetInt("volume", 1);
    ASSERT_TRUE(prefs.Save());
    // The trigger lets other keys through and aborts the insert of 'bad', so the save fails on one
    // row among many. It is added after the first save, which leaves volume = 1 in the table to
    // compare with.
    db.Connection().exec("CREATE TRIGGER refuse BEFORE INSERT ON preferences WHEN NEW.key = 'bad' "
                         "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    for (int i = 0; i < 10; ++i) {
        prefs.SetInt("key" + std::to_string(i), i);
    }
    // This update has to be undone along with the new keys when the save fails.
    prefs.SetInt("volume", 2);
    prefs.SetInt("bad", 3);
    const LogCapture log;

    EXPECT_FALSE(prefs.Save());

    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1U);
    EXPECT_TRUE(log.Contains("saving preferences failed"));
    EXPECT_TRUE(log.Contains("refused by the test"));
    EXPECT_TRUE(prefs.IsDirty());
    // A fresh store reads the table itself: volume is still 1 and key0 is absent, so rows written
    // before the failing one, if any, were rolled back.
    EXPECT_EQ(PreferenceStore(db).GetInt("volume"), 1);
    EXPECT_FALSE(PreferenceStore(db).HasKey("key0"));

    db.Connection().exec("DROP TRIGGER refuse");
    // Nothing is set again before this second try; that all values arrive shows that the failed
    // save kept them pending.
    EXPECT_TRUE(prefs.Save());
    EXPECT_FALSE(prefs.IsDirty());
    const PreferenceStore reloaded(db);
    EXPECT_EQ(reloaded.GetInt("volume"), 2);
    EXPECT_EQ(reloaded.GetInt("bad"), 3);
    EXPECT_EQ(reloaded.GetInt("key9"), 9);
}

TEST_F(PreferenceStoreTest, CorruptRowsAreSkippedWithAWarningWhileTheOthersLoad) {
    // One row that cannot be loaded: its key, its remaining columns as SQL text, and the part of
    // the warning that names the problem.
    struct CorruptRow {
        const char* key;
        const char* values; // kind, int_value, float_value, text_value
        const char* problem;
    };
    // Kinds 1, 2 and 3 stand for integer, float and string, so 9 is unknown. 1099511627776 is 2 to
    // the power of 40 and does not fit a 32-bit int, whose largest value is 2147483647; 1e300 is a
    // valid double but lies far above the largest float, about 3.4e38.
    const std::vector<CorruptRow> corrupt{
        {"unknown_kind", "9, 1, NULL, NULL", "unknown kind '9'"},
        {"text_kind", "'int', 1, NULL, NULL", "unknown kind 'int'"},
        {"int_null", "1, NULL, NULL, NULL", "int_value is not an integer"},
        {"int_as_text", "1, 'seven', NULL, NULL", "int_value is not an integer"},
        {"int_too_big", "1, 1099511627776, NULL, NULL", "int_value 1099511627776 is out of range"},
        {"float_as_text", "2, NULL, 'abc', NULL", "float_value is not a number"},
        {"float_too_big", "2, NULL, 1e300, NULL", "float_value 1e+300 is out of range"},
        {"string_null", "3, NULL, NULL, NULL", "text_value is not text"},
        {"string_as_blob", "3, NULL, NULL, X'0102'", "text_value is not text"},
    };
    {
        SaveDatabase db(DbPath());
        PreferenceStore prefs(db);
        prefs.SetInt("volume", 7);
        prefs.SetFloat("zoom", 1.5F);
        prefs.SetString("name", "Ada");
        ASSERT_TRUE(prefs.Save());
        // The rows go in by plain SQL, past the store's typed setters, which would not produce
        // them.
        for (const CorruptRow& row : corrupt) {
            db.Connection().exec(std::string("INSERT INTO preferences VALUES('") + row.key + "', " +
                                 row.values + ")");
        }
        // A row without a key has no name to look up, so it stays out of the list and is checked
        // by its own message.
        db.Connection().exec("INSERT INTO preferences VALUES(NULL, 1, 5, NULL, NULL)");
    }
    SaveDatabase db(DbPath());
    // The capture has to start before the store is built, since the rows are read and complained
    // about while it loads.
    const LogCapture log;

    const PreferenceStore prefs(db);

    EXPECT_EQ(prefs.GetInt("volume"), 7);
    EXPECT_EQ(prefs.GetFloat("zoom"), 1.5F);
    EXPECT_EQ(prefs.GetString("name"), "Ada");
    // There is one warning per bad row: nine from the list plus the one without a key make ten.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), corrupt.size() + 1);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0U);
    EXPECT_TRUE(log.Contains("key is not text"));
    for (const CorruptRow& row : corrupt) {
        SCOPED_TRACE(row.key);
        EXPECT_FALSE(prefs.HasKey(row.key));
        // The expected text starts with the quoted key and an opening bracket, for example
        // 'int_null' (int_value is not an integer, which ties each problem to its own row.
        EXPECT_TRUE(log.Contains(std::string("'") + row.key + "' (" + row.problem));
    }
}

TEST_F(PreferenceStoreTest, DeletingACorruptRowsKeyRemovesTheRow) {
    SaveDatabase db = SaveDatabase::InMemory();
    db.Connection().exec("INSERT INTO preferences VALUES('broken', 9, NULL, NULL, NULL)");
    PreferenceStore prefs(db);

    // The row has an unknown kind, so it was skipped on loading and the store does not have the
    // key. The deletion must be recorded all the same, or the row would stay in the table and be
    // warned about at each load.
    prefs.DeleteKey("broken");
    ASSERT_TRUE(prefs.Save());

    EXPECT_EQ(db.Connection().execAndGet("SELECT count(*) FROM preferences").getInt(), 0);
}

TEST_F(PreferenceStoreTest, WriteDirtyNeedsTheCallersTransaction) {
    SaveDatabase db = SaveDatabase::InMemory();
    PreferenceStore prefs(db);
    prefs.SetInt("volume", 4);

    // WriteDirty does not open a transaction itself. Called outside one it throws before anything
    // is written, and the change stays pending.
    EXPECT_THROW(prefs.WriteDirty(), std::logic_error);
    EXPECT_TRUE(prefs.IsDirty());
    EXPECT_FALSE(PreferenceStore(db).HasKey("volume"));

    // Inside a transaction the same call writes the value, and after the commit the store is
    // clean.
    db.RunInTransaction([&] { prefs.WriteDirty(); });
    EXPECT_FALSE(prefs.IsDirty());
    EXPECT_EQ(PreferenceStore(db).GetInt("volume"), 4);
}

TEST_F(PreferenceStoreTest, ChangesMadeAfterWriteDirtyInTheSameTransactionStayPending) {
    SaveDatabase db = SaveDatabase::InMemory();
    PreferenceStore prefs(db);
    prefs.SetInt("volume", 4);
    prefs.SetInt("music", 1);

    // WriteDirty writes volume = 4 and music = 1; the three later calls change memory only. The
    // commit may therefore clear just the changes that WriteDirty wrote, or the later ones would
    // never be saved.
    db.RunInTransaction([&] {
        prefs.WriteDirty();
        prefs.SetInt("volume", 5);
        prefs.DeleteAll();
        prefs.SetInt("volume", 6);
    });

    EXPECT_TRUE(prefs.IsDirty());
    // The table holds the state at the time of WriteDirty, not the 6 that the first store already
    // returns.
    EXPECT_EQ(PreferenceStore(db).GetInt("volume"), 4);
    EXPECT_TRUE(PreferenceStore(db).HasKey("music"));
    ASSERT_TRUE(prefs.Save());
    // The pending DeleteAll is now applied before the last value: music is gone and volume is 6.
    EXPECT_EQ(PreferenceStore(db).GetInt("volume"), 6);
    EXPECT_FALSE(PreferenceStore(db).HasKey("music"));
}

TEST_F(PreferenceStoreTest, SaveInsideAnotherTransactionJoinsIt) {
    SaveDatabase db = SaveDatabase::InMemory();
    PreferenceStore prefs(db);
    prefs.SetInt("volume", 4);

    // Save reports success inside the open transaction, but its rows become final only with the
    // outer commit. The exception rolls them back, so the change has to be pending again, or the
    // store would take a lost value for a saved one.
    EXPECT_THROW(db.RunInTransaction([&] {
        EXPECT_TRUE(prefs.Save());
        throw std::runtime_error("the outer save fails");
    }),
                 std::runtime_error);

    EXPECT_TRUE(prefs.IsDirty());
    EXPECT_FALSE(PreferenceStore(db).HasKey("volume"));
}

} // namespace
} // namespace engine
