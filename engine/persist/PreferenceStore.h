#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class SaveDatabase;

// Player preferences: typed int, float and string values by key, in the save database.
//
// Reads and writes go to an in-memory copy loaded once at construction; Save() flushes what changed in one
// transaction. A key holds one kind at a time: reading it as another kind gives the fallback, never a
// conversion.
class PreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;

    explicit PreferenceStore(SaveDatabase& database);

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0F) const;
    std::string GetString(std::string_view key, std::string fallback = "") const;

    void SetInt(std::string_view key, int value);
    // NaN is refused with a warning: SQLite would store it as NULL and lose the key. Every other value comes
    // back exactly, except that a zero loses its sign.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Every key with its value, sorted by key.
    std::vector<std::pair<std::string, Value>> Entries() const;

    // True while some change has not reached the database.
    bool IsDirty() const;
    // Writes every change in one transaction of its own. On failure it logs, writes nothing and the changes
    // stay pending for the next Save().
    bool Save();
    // Writes every change as part of the caller's SaveDatabase::RunInTransaction, which can also hold other
    // stores' writes; the changes count as saved once that transaction commits. Throws on failure.
    void WriteDirty();

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    template <typename T>
    using KeyMap = std::unordered_map<std::string, T, KeyHash, std::equal_to<>>;
    using ChangeList = std::vector<std::pair<std::string, std::uint64_t>>;

    template <typename T>
    const T* Find(std::string_view key) const;
    void Set(std::string_view key, Value value);
    void MarkChanged(std::string_view key);
    void MarkWritten(const ChangeList& written, std::optional<std::uint64_t> clearedAt);
    void Load();

    SaveDatabase& database_;
    KeyMap<Value> values_;
    // Keys set or deleted since their last write, each with the number of its latest change: a change made
    // after WriteDirty but before the commit keeps its key pending.
    KeyMap<std::uint64_t> changes_;
    // Set by DeleteAll until the table has been cleared.
    std::optional<std::uint64_t> clearedAt_;
    std::uint64_t changeCount_ = 0;
};

} // namespace engine
