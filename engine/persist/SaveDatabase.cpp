#include "engine/persist/SaveDatabase.h"

#include "engine/core/Log.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <fstream>
#include <sqlite3.h>
#include <stdexcept>
#include <utility>

namespace engine {
namespace fs = std::filesystem;

namespace {

// Short enough that a second running instance makes us fall back at once instead of hanging the start.
constexpr int kBusyTimeoutMs = 100;
// The explicit length keeps the terminating zero, which is part of the header: 15 visible
// characters plus one zero byte make 16.
constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};
constexpr std::array<std::string_view, 3> kCompanionSuffixes{"-journal", "-wal", "-shm"};

struct Column {
    std::string_view name;
    std::string_view type;
};

// Must list the same columns, in the same order and with the same type spelling, as kCreateSchema;
// CheckLayout compares them one by one and rejects the file on a difference.
constexpr std::array<Column, 5> kPreferenceColumns{{{"key", "TEXT"},
                                                    {"kind", "INTEGER"},
                                                    {"int_value", "INTEGER"},
                                                    {"float_value", "REAL"},
                                                    {"text_value", "TEXT"}}};
constexpr std::array<Column, 2> kSlotColumns{{{"key", "TEXT"}, {"data", "TEXT"}}};

static_assert(SaveDatabase::kSchemaVersion == 1, "a new schema version needs a migration from version 1");
// One transaction covers both tables and the version, so an interrupted creation leaves the
// version at 0 and the next start runs it again. The literal 1 has to match kSchemaVersion.
constexpr const char* kCreateSchema = R"sql(
BEGIN IMMEDIATE;
CREATE TABLE IF NOT EXISTS preferences(
    key TEXT PRIMARY KEY, kind INTEGER NOT NULL, int_value INTEGER, float_value REAL, text_value TEXT);
CREATE TABLE IF NOT EXISTS slots(key TEXT PRIMARY KEY, data TEXT NOT NULL);
PRAGMA user_version = 1;
COMMIT;
)sql";

// Content we cannot read: the file gets moved aside.
class DamagedFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Decides what happens to the file: Damaged has it moved aside and replaced, Unavailable leaves it
// in place and uses memory.
enum class Problem { None, Damaged, Unavailable };

// Locks, permissions, full disks and the like say nothing about the file's content, so such a file is left
// alone.
Problem Classify(const SQLite::Exception& error) {
    // Extended result codes keep the primary code in the low byte. A read error, 266, is 10 + 256,
    // so the mask gives 10, SQLITE_IOERR.
    switch (error.getErrorCode() & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_INTERRUPT:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_PROTOCOL:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return Problem::Unavailable;
    default:
        return Problem::Damaged;
    }
}

// Appends to the name itself, without a path separator: "save.db" and "-wal" give "save.db-wal".
fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

bool Exists(const fs::path& path) {
    std::error_code error;
    // Does not follow symbolic links, so a dangling link also counts as an existing name.
    return fs::exists(fs::symlink_status(path, error));
}

// Checked before SQLite touches the file: SQLite would otherwise treat a stray journal beside a foreign file
// as a hot journal and roll it into (or delete it beside) the file we want to keep as it is.
void CheckHeader(const fs::path& path) {
    std::error_code error;
    // A missing or empty file is acceptable, since SQLite makes a new database of it.
    if (!fs::is_regular_file(path, error) || fs::file_size(path, error) == 0 || error) {
        return;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        return; // No permission, say: SQLite reports it, and the file is left alone.
    }
    std::array<char, kSqliteMagic.size()> header{};
    // A file shorter than 16 bytes fails the read and is rejected just like one with a different
    // header.
    if (!file.read(header.data(), header.size()) ||
        std::string_view(header.data(), header.size()) != kSqliteMagic) {
        throw DamagedFile("not an SQLite database: unrecognised file header");
    }
}

void CheckIntegrity(const SQLite::Database& db) {
    // The argument stops the check at the first problem, as one is enough to reject the file. A
    // sound database yields the single row "ok".
    SQLite::Statement check(db, "PRAGMA quick_check(1)");
    std::string verdict = check.executeStep() ? check.getColumn(0).getString() : "no verdict";
    if (verdict != "ok") {
        std::replace(verdict.begin(), verdict.end(), '\n', ' '); // one log line per problem
        throw DamagedFile("integrity check failed: " + verdict);
    }
}

int ReadVersion(SQLite::Database& db) {
    // SQLite reports 0 for a database whose version was never set, so a new file passes both
    // checks and returns 0.
    const int version = db.execAndGet("PRAGMA user_version").getInt();
    if (version > SaveDatabase::kSchemaVersion) {
        throw DamagedFile(
            fmt::format("written by a newer version of the game (schema {}, this build reads up to {})",
                        version, SaveDatabase::kSchemaVersion));
    }
    if (version < 0) {
        throw DamagedFile(fmt::format("unknown schema version {}", version));
    }
    return version;
}

// A missing table is fine (it is created next); one of ours with other columns is not.
template <std::size_t N>
void CheckLayout(const SQLite::Database& db, std::string_view table, const std::array<Column, N>& expected) {
    if (!db.tableExists(std::string(table))) {
        return;
    }
    SQLite::Statement info(db, fmt::format("PRAGMA table_info({})", table));
    std::size_t index = 0;
    bool matches = true;
    while (info.executeStep()) {
        // Column 1 of table_info is the name and column 2 the declared type. Testing index < N
        // first keeps expected[index] in bounds when the table has extra columns.
        matches = matches && index < N && info.getColumn(1).getString() == expected[index].name &&
                  info.getColumn(2).getString() == expected[index].type;
        ++index;
    }
    // The count catches tables with too few columns, whose rows all matched: four of five leaves
    // index at 4.
    if (!matches || index != N) {
        throw DamagedFile(fmt::format("table '{}' has an unexpected layout", table));
    }
}

// Every check that can reject the file runs before the first write, so that a rejected file is moved aside as
// it was found.
void Prepare(SQLite::Database& db) {
    CheckIntegrity(db);
    const int version = ReadVersion(db);
    CheckLayout(db, "preferences", kPreferenceColumns);
    CheckLayout(db, "slots", kSlotColumns);
    // Saves must survive a power cut, not only a killed process. With a rollback journal and EXTRA, the
    // pages a save replaces are synced into the journal before the file changes, the file is synced
    // before the journal goes, and the folder is synced once it has gone: a cut at any moment leaves
    // the new save, or a hot journal that rolls the file back to the one before. NORMAL syncs less, and
    // SQLite allows that a cut may then damage a database in this mode; WAL would keep two more files
    // beside the save, which the corrupt-file handling would have to keep together.
    db.exec("PRAGMA journal_mode = DELETE");
    db.exec("PRAGMA synchronous = EXTRA");
    if (version < SaveDatabase::kSchemaVersion) {
        db.exec(kCreateSchema);
    }
}

// A name is free when neither it nor any of its companion files exist, so that no rename replaces a file.
fs::path FirstFreeAsidePath(const fs::path& path) {
    const auto isFree = [](const fs::path& candidate) {
        return !Exists(candidate) &&
               std::none_of(kCompanionSuffixes.begin(), kCompanionSuffixes.end(),
                            [&](std::string_view suffix) { return Exists(WithSuffix(candidate, suffix)); });
    };
    // Takes the lowest free number. If ".corrupt-1" is gone but ".corrupt-1-wal" remains, the
    // result is ".corrupt-2", provided that name and its companions are free.
    for (int n = 1;; ++n) {
        fs::path candidate = WithSuffix(path, ".corrupt-" + std::to_string(n));
        if (isFree(candidate)) {
            return candidate;
        }
    }
}

// The journal belongs to the damaged file: it stays with it rather than have SQLite apply it to, or delete it
// beside, the fresh database.
void MoveCompanions(const fs::path& from, const fs::path& to) {
    for (const std::string_view suffix : kCompanionSuffixes) {
        const fs::path companion = WithSuffix(from, suffix);
        if (!Exists(companion)) {
            continue;
        }
        std::error_code error;
        fs::rename(companion, WithSuffix(to, suffix), error);
        // Logged and not returned, because the main file has already been moved and recovery goes
        // on.
        if (error) {
            Log::Warning(fmt::format("Save database '{}': could not move '{}' aside: {}", from.string(),
                                     companion.string(), error.message()));
        }
    }
}

// Counts one open transaction level. The destructor lowers the count when work throws too, so
// depth_ is already restored when the catch block or the after-commit actions run.
class DepthScope {
public:
    explicit DepthScope(int& depth) : depth_(depth) { ++depth_; }
    ~DepthScope() { --depth_; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;

private:
    int& depth_;
};

} // namespace

// Problem::None means connection_ is open and prepared; otherwise reason holds the text for the
// log.
struct SaveDatabase::OpenResult {
    Problem problem = Problem::None;
    std::string reason;
};

SaveDatabase::SaveDatabase(fs::path path) : path_(std::move(path)) {
    OpenResult result = OpenFile();
    // Recovery is tried once. If the fresh file fails as well, even as Damaged, the next check
    // switches to memory.
    if (result.problem == Problem::Damaged) {
        result = Recover(result.reason);
    }
    if (result.problem != Problem::None) {
        FallBackToMemory(result.reason);
    }
}

SaveDatabase::SaveDatabase(InMemoryTag) : path_(":memory:") {
    OpenInMemory();
}

std::unique_ptr<SaveDatabase> SaveDatabase::CreateInMemory() {
    return std::make_unique<SaveDatabase>(InMemoryTag{});
}

SaveDatabase SaveDatabase::InMemory() {
    // Returned as a temporary, which C++17 constructs directly in the caller's object. A named
    // local would need the deleted move constructor.
    return SaveDatabase(InMemoryTag{});
}

// Defined here because destroying connection_ needs the complete SQLite::Database type, which the
// header only declares.
SaveDatabase::~SaveDatabase() = default;

SaveDatabase::OpenResult SaveDatabase::OpenFile() {
    std::error_code error;
    // A bare file name has an empty parent path, and there is no folder to create.
    if (!path_.parent_path().empty()) {
        fs::create_directories(path_.parent_path(), error);
    }
    if (error) {
        return {Problem::Unavailable, "cannot create its folder: " + error.message()};
    }
    try {
        CheckHeader(path_);
        connection_ = std::make_unique<SQLite::Database>(
            path_.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, kBusyTimeoutMs);
        Prepare(*connection_);
        // Set last, so a file that fails any step of Prepare never counts as persistent.
        persistent_ = true;
        return {};
    } catch (const DamagedFile& damage) {
        // Closes the file before Recover renames it; Windows, for one, can refuse to rename an
        // open file.
        connection_.reset();
        return {Problem::Damaged, damage.what()};
    } catch (const SQLite::Exception& failure) {
        connection_.reset();
        return {Classify(failure), failure.what()};
    }
}

SaveDatabase::OpenResult SaveDatabase::Recover(const std::string& reason) {
    const std::string moveFailure = MoveAside();
    if (!moveFailure.empty()) {
        // Reported as Unavailable so that the constructor goes to memory and the file stays where
        // it is.
        return {Problem::Unavailable, fmt::format("{}, and moving it aside failed: {}", reason, moveFailure)};
    }
    Log::Error(
        fmt::format("Save database '{}' is unreadable ({}); moved it aside to '{}' and started a fresh one",
                    path_.string(), reason, movedAside_.string()));
    return OpenFile();
}

// Returns why the move failed, or an empty text.
std::string SaveDatabase::MoveAside() {
    const fs::path target = FirstFreeAsidePath(path_);
    std::error_code error;
    // The main file goes first. If this rename fails, its journal has not been touched and the two
    // stay together.
    fs::rename(path_, target, error);
    if (error) {
        return error.message();
    }
    movedAside_ = target;
    MoveCompanions(path_, target);
    return {};
}

void SaveDatabase::OpenInMemory() {
    persistent_ = false;
    connection_ =
        std::make_unique<SQLite::Database>(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    connection_->exec(kCreateSchema);
}

void SaveDatabase::FallBackToMemory(const std::string& reason) {
    Log::Error(
        fmt::format("Save database '{}' cannot be used ({}); progress of this session will not be saved",
                    path_.string(), reason));
    OpenInMemory();
}

// The statement that begins the level runs outside the try block: if it fails there is nothing to
// undo. The commit runs inside it, so a failed commit is rolled back like a failure in work.
void SaveDatabase::RunInTransaction(const std::function<void()>& work) {
    const bool outermost = depth_ == 0;
    const std::size_t pendingBefore = afterCommit_.size();
    // Deeper levels can share one savepoint name, since SQLite applies RELEASE and ROLLBACK TO to
    // the most recent savepoint with that name.
    connection_->exec(outermost ? "BEGIN IMMEDIATE" : "SAVEPOINT nested");
    try {
        const DepthScope scope(depth_);
        work();
        connection_->exec(outermost ? "COMMIT" : "RELEASE nested");
    } catch (...) {
        RollBack(outermost);
        // Drops only what this level queued. With two actions queued by the outer level and one by
        // a failing inner level, the list shrinks from three back to two.
        afterCommit_.erase(afterCommit_.begin() + static_cast<std::ptrdiff_t>(pendingBefore),
                           afterCommit_.end());
        throw;
    }
    // A nested level leaves its actions queued, because the outer transaction can still roll back
    // its data.
    if (outermost) {
        RunAfterCommit();
    }
}

bool SaveDatabase::TryInTransaction(std::string_view what, const std::function<void()>& work) {
    try {
        RunInTransaction(work);
        return true;
    } catch (const std::exception& failure) {
        Log::Error(fmt::format("Save database '{}': {} failed: {}", path_.string(), what, failure.what()));
    } catch (...) {
        Log::Error(
            fmt::format("Save database '{}': {} failed with an unknown exception", path_.string(), what));
    }
    return false;
}

void SaveDatabase::ExpectTransaction(std::string_view caller) const {
    if (!InTransaction()) {
        throw std::logic_error(
            fmt::format("{} needs an open transaction (SaveDatabase::RunInTransaction)", caller));
    }
}

void SaveDatabase::AfterCommit(std::function<void()> action) {
    ExpectTransaction("SaveDatabase::AfterCommit");
    afterCommit_.push_back(std::move(action));
}

// Runs while another exception is being handled, so its own failure is logged rather than thrown
// and the caller sees the original error.
void SaveDatabase::RollBack(bool outermost) noexcept {
    try {
        if (!outermost) {
            // ROLLBACK TO undoes the writes but leaves the savepoint open, so it must also be
            // released.
            connection_->exec("ROLLBACK TO nested; RELEASE nested");
        } else if (sqlite3_get_autocommit(connection_->getHandle()) == 0) {
            // Some failures (a full disk, for one) already ended the transaction.
            connection_->exec("ROLLBACK");
        }
    } catch (const std::exception& failure) {
        Log::Error(fmt::format("Save database '{}': rollback failed: {}", path_.string(), failure.what()));
    }
}

void SaveDatabase::RunAfterCommit() {
    // Empties the queue before running it, so an action that starts its own transaction neither
    // alters the list being walked nor runs these actions again.
    const std::vector<std::function<void()>> actions = std::exchange(afterCommit_, {});
    for (const auto& action : actions) {
        action();
    }
}

} // namespace engine
