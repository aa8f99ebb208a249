/*
 * Keeps typed preferences in a hash map and tracks which keys differ from the database table.
 * Setting or deleting a key changes the map at once and gives the key a fresh change number.
 * WriteDirty turns the pending keys into upserts and deletes inside a transaction, and a callback
 * after the commit clears those whose number has not moved on. Loading fills the map directly, so
 * values just read do not count as changes.
 */
#include "engine/persist/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/persist/SaveDatabase.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace engine {
namespace {

// Stored in the kind column; never renumber, saves on players' machines carry them.
constexpr int kKindInt = 1;
constexpr int kKindFloat = 2;
constexpr int kKindString = 3;

// Positions in the result of kSelectAll, counted from 0. The upsert's parameters follow the same
// order but count from 1, hence the + 1 at each bind. Reordering either statement means changing
// these too.
constexpr int kKeyColumn = 0;
constexpr int kKindColumn = 1;
constexpr int kIntColumn = 2;
constexpr int kFloatColumn = 3;
constexpr int kTextColumn = 4;

constexpr const char* kSelectAll = "SELECT key, kind, int_value, float_value, text_value FROM preferences";
// All value columns are overwritten, so a key that changes kind does not keep its old value in
// another column.
constexpr const char* kUpsert = R"sql(
INSERT INTO preferences(key, kind, int_value, float_value, text_value) VALUES(?1, ?2, ?3, ?4, ?5)
ON CONFLICT(key) DO UPDATE SET kind = ?2, int_value = ?3, float_value = ?4, text_value = ?5
)sql";

// Binds the kind and the one value column a kind uses; the other two stay NULL.
struct ValueBinder {
    SQLite::Statement& statement;

    void operator()(int value) const { Bind(kKindInt, kIntColumn, value); }
    // Every float fits a double exactly, so widening loses nothing.
    void operator()(float value) const { Bind(kKindFloat, kFloatColumn, static_cast<double>(value)); }
    void operator()(const std::string& value) const { Bind(kKindString, kTextColumn, value); }

    template <typename T>
    void Bind(int kind, int column, const T& value) const {
        // A string binds parameter 2 to its kind and parameter 5 to its text. Parameters 3 and 4
        // are NULL only because the caller clears the bindings before each row.
        statement.bind(kKindColumn + 1, kind);
        statement.bind(column + 1, value);
    }
};

// Each decoder returns what is wrong with the row, or an empty text once it has set value.
std::string DecodeInt(const SQLite::Column& column, PreferenceStore::Value& value) {
    if (!column.isInteger()) {
        return "int_value is not an integer";
    }
    // SQLite integers have 64 bits, so the range is checked before narrowing: 3000000000 is
    // refused instead of turning into some other int.
    const std::int64_t stored = column.getInt64();
    if (stored < std::numeric_limits<int>::min() || stored > std::numeric_limits<int>::max()) {
        return fmt::format("int_value {} is out of range", stored);
    }
    value = static_cast<int>(stored);
    return {};
}

std::string DecodeFloat(const SQLite::Column& column, PreferenceStore::Value& value) {
    if (!column.isFloat()) {
        return "float_value is not a number";
    }
    const double stored = column.getDouble();
    // Infinity passes, since it converts to float unchanged. A finite 1e39 is above the float
    // maximum of about 3.4e38 and is refused, because converting it would be undefined.
    if (std::isfinite(stored) && std::abs(stored) > std::numeric_limits<float>::max()) {
        return fmt::format("float_value {} is out of range", stored);
    }
    value = static_cast<float>(stored);
    return {};
}

std::string DecodeString(const SQLite::Column& column, PreferenceStore::Value& value) {
    if (!column.isText()) {
        return "text_value is not text";
    }
    value = column.getString();
    return {};
}

std::string DecodeRow(SQLite::Statement& row, PreferenceStore::Value& value) {
    if (!row.getColumn(kKeyColumn).isText()) {
        return "key is not text";
    }
    const SQLite::Column kind = row.getColumn(kKindColumn);
    // A kind that is not an integer becomes 0, which no kind uses, and so ends in the default
    // branch with the unknown ones.
    switch (kind.isInteger() ? kind.getInt() : 0) {
    case kKindInt:
        return DecodeInt(row.getColumn(kIntColumn), value);
    case kKindFloat:
        return DecodeFloat(row.getColumn(kFloatColumn), value);
    case kKindString:
        return DecodeString(row.getColumn(kTextColumn), value);
    default:
        return fmt::format("unknown kind '{}'", kind.getString());
    }
}

} // namespace

PreferenceStore::PreferenceStore(SaveDatabase& database) : database_(database) {
    Load();
}

// Null means either that the key is missing or that it holds another kind, so the getters treat
// both alike. After SetInt of 5, GetFloat on the same key returns its fallback. The pointer refers
// into the map and must not be kept across a change to it.
template <typename T>
const T* PreferenceStore::Find(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : std::get_if<T>(&found->second);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    const int* value = Find<int>(key);
    return value == nullptr ? fallback : *value;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    const float* value = Find<float>(key);
    return value == nullptr ? fallback : *value;
}

std::string PreferenceStore::GetString(std::string_view key, std::string fallback) const {
    const std::string* value = Find<std::string>(key);
    if (value == nullptr) {
        return fallback;
    }
    return *value;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Warning(fmt::format("Preference '{}': NaN cannot be stored; the value is left unchanged", key));
        return;
    }
    Set(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    // The string is built explicitly because a string_view does not convert to the variant by
    // itself.
    Set(key, std::string(value));
}

// Storing an equal value still marks the key as changed, and so costs a write at the next save.
void PreferenceStore::Set(std::string_view key, Value value) {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        // Assigning the whole variant replaces the kind along with the value.
        found->second = std::move(value);
    }
    MarkChanged(key);
}

// Also for keys the cache does not hold: the table may still have a row for it that was skipped as corrupt.
void PreferenceStore::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        values_.erase(found);
    }
    MarkChanged(key);
}

// Earlier pending changes are dropped because emptying the table covers them. Keys set afterwards
// are recorded as usual and survive, since WriteDirty empties the table before it writes rows.
void PreferenceStore::DeleteAll() {
    values_.clear();
    changes_.clear();
    clearedAt_ = ++changeCount_;
}

// Numbers grow with every change and are never reused. A key set twice may go from 5 to 6, which
// lets MarkWritten tell the value that was written from a newer one.
void PreferenceStore::MarkChanged(std::string_view key) {
    const auto found = changes_.find(key);
    if (found == changes_.end()) {
        changes_.emplace(std::string(key), ++changeCount_);
    } else {
        found->second = ++changeCount_;
    }
}

std::vector<std::pair<std::string, PreferenceStore::Value>> PreferenceStore::Entries() const {
    std::vector<std::pair<std::string, Value>> entries(values_.begin(), values_.end());
    // The hash map has no useful order. Keys are unique, so comparing them alone settles it.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

bool PreferenceStore::IsDirty() const {
    return !changes_.empty() || clearedAt_.has_value();
}

bool PreferenceStore::Save() {
    if (!IsDirty()) {
        return true;
    }
    // WriteDirty reports failure by throwing; since it leaves the pending changes untouched, a
    // failed save can be repeated.
    return database_.TryInTransaction("saving preferences", [this] { WriteDirty(); });
}

void PreferenceStore::WriteDirty() {
    // The pending state is cleared by a commit callback, so this must run inside a transaction.
    database_.ExpectTransaction("PreferenceStore::WriteDirty");
    SQLite::Database& db = database_.Connection();
    // This has to come before the rows are written, or it would delete them again.
    if (clearedAt_.has_value()) {
        db.exec("DELETE FROM preferences");
    }
    SQLite::Statement upsert(db, kUpsert);
    SQLite::Statement remove(db, "DELETE FROM preferences WHERE key = ?1");
    ChangeList written;
    written.reserve(changes_.size());
    for (const auto& [key, change] : changes_) {
        const auto found = values_.find(key);
        // A pending key that is missing from values_ was deleted; any other one was set.
        SQLite::Statement& statement = found == values_.end() ? remove : upsert;
        statement.reset();
        // Resetting a statement keeps its bindings. Without this, an int written after a string
        // would also store that string's text.
        statement.clearBindings();
        statement.bind(kKeyColumn + 1, key);
        if (found != values_.end()) {
            std::visit(ValueBinder{upsert}, found->second);
        }
        statement.exec();
        // Remembers the number that was written. The entry stays in changes_ for now, because the
        // transaction can still roll back.
        written.emplace_back(key, change);
    }
    // The callback works on its own copies, so changes made before the commit do not alter what it
    // compares. It also holds this, so the store must live until the commit.
    database_.AfterCommit(
        [this, written = std::move(written), clearedAt = clearedAt_] { MarkWritten(written, clearedAt); });
}

void PreferenceStore::MarkWritten(const ChangeList& written, std::optional<std::uint64_t> clearedAt) {
    for (const auto& [key, change] : written) {
        const auto found = changes_.find(key);
        // If a key was written as change 7 and set again before the commit, it now carries 8 and
        // stays pending with the newer value.
        if (found != changes_.end() && found->second == change) {
            changes_.erase(found);
        }
    }
    // A DeleteAll made after the write has a newer number, so its clearing is still due.
    if (clearedAt == clearedAt_) {
        clearedAt_.reset();
    }
}

// A corrupt row costs the player that one preference, never the others.
void PreferenceStore::Load() {
    try {
        SQLite::Statement query(database_.Connection(), kSelectAll);
        while (query.executeStep()) {
            Value value;
            const std::string problem = DecodeRow(query, value);
            // The key is read as text even when DecodeRow rejected it, so that the warning can
            // name the row.
            std::string key = query.getColumn(kKeyColumn).getString();
            if (problem.empty()) {
                // Goes past Set, which would mark every loaded key as changed.
                values_.emplace(std::move(key), std::move(value));
            } else {
                Log::Warning(fmt::format("Preferences: skipped corrupt record '{}' ({})", key, problem));
            }
        }
    } catch (const std::exception& failure) {
        // A failed read does not stop construction; the rows decoded before it stay available, and
        // other keys give their fallbacks.
        Log::Error(
            fmt::format("Preferences: reading '{}' failed: {}", database_.Path().string(), failure.what()));
    }
}

} // namespace engine
