#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace SQLite {
class Database;
} // namespace SQLite

namespace engine {

// The player's save file: one SQLite database holding the preference store and the save slots.
//
// Constructing one never fails. A file whose content we cannot read (not a database, damaged, written by a
// newer build) is logged, moved aside as "<name>.corrupt-<N>" and replaced by a fresh database: the player
// loses progress but never the evidence, and a newer build's save is never overwritten. A file we may not use
// right now (locked by another instance, no permission) is left alone and the session runs on an in-memory
// database.
class SaveDatabase {
public:
    static constexpr int kSchemaVersion = 1;

    explicit SaveDatabase(std::filesystem::path path);
    // A private database that lives as long as this object; for tests and tools.
    static SaveDatabase InMemory();
    static std::unique_ptr<SaveDatabase> CreateInMemory();

    // Selects the in-memory database; CreateInMemory and InMemory are the usual ways in.
    struct InMemoryTag {
        explicit InMemoryTag() = default;
    };
    explicit SaveDatabase(InMemoryTag);
    ~SaveDatabase();

    // The stores keep a reference to their database, so it stays where it was made.
    SaveDatabase(const SaveDatabase&) = delete;
    SaveDatabase& operator=(const SaveDatabase&) = delete;
    SaveDatabase(SaveDatabase&&) = delete;
    SaveDatabase& operator=(SaveDatabase&&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // False when nothing reaches a file: in-memory mode, or the file could not be used.
    bool IsPersistent() const { return persistent_; }
    bool RecoveredFromCorruption() const { return !movedAside_.empty(); }
    std::filesystem::path MovedAsidePath() const { return movedAside_; }

    // Runs work as one transaction (BEGIN IMMEDIATE ... COMMIT). If work or the commit throws, everything it
    // wrote is rolled back and the exception rethrown. Inside another transaction it becomes a savepoint of
    // that one, so a failing part can be undone alone while the outer transaction goes on.
    void RunInTransaction(const std::function<void()>& work);
    // RunInTransaction for callers that must not see exceptions: a failure is logged as "<what> failed".
    bool TryInTransaction(std::string_view what, const std::function<void()>& work);

    bool InTransaction() const { return depth_ > 0; }
    // Throws std::logic_error naming the caller when no transaction is open.
    void ExpectTransaction(std::string_view caller) const;
    // Runs action once the outermost transaction has committed, so that caches only count data as saved when
    // it is. Dropped when the part of the transaction that registered it rolls back.
    void AfterCommit(std::function<void()> action);

    SQLite::Database& Connection() { return *connection_; }
    const SQLite::Database& Connection() const { return *connection_; }

private:
    struct OpenResult;

    OpenResult OpenFile();
    OpenResult Recover(const std::string& reason);
    std::string MoveAside();
    void OpenInMemory();
    void FallBackToMemory(const std::string& reason);
    void RollBack(bool outermost) noexcept;
    void RunAfterCommit();

    std::filesystem::path path_;
    std::filesystem::path movedAside_;
    std::unique_ptr<SQLite::Database> connection_;
    std::vector<std::function<void()>> afterCommit_;
    int depth_ = 0;
    bool persistent_ = false;
};

} // namespace engine
