/*
 * Stores and fetches texts by key in the slots table, without a cache. Reads query the connection
 * directly and turn failures into empty results. WriteAll and Remove open their own transaction,
 * while WriteRecords does the actual writing and needs one already open.
 */
#include "engine/persist/SaveSlotStore.h"

#include "engine/core/Log.h"
#include "engine/persist/SaveDatabase.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>

namespace engine {

SaveSlotStore::SaveSlotStore(SaveDatabase& database) : database_(database) {}

std::optional<std::string> SaveSlotStore::Read(std::string_view key) const {
    try {
        SQLite::Statement query(database_.Connection(), "SELECT data FROM slots WHERE key = ?1");
        query.bind(1, std::string(key));
        if (query.executeStep()) {
            // A stored empty text comes back as an empty string, which differs from the nullopt of
            // a missing key.
            return query.getColumn(0).getString();
        }
    } catch (const std::exception& failure) {
        Log::Error(fmt::format("Save slots: reading '{}' from '{}' failed: {}", key,
                               database_.Path().string(), failure.what()));
    }
    return std::nullopt;
}

std::vector<std::string> SaveSlotStore::Keys() const {
    std::vector<std::string> keys;
    try {
        SQLite::Statement query(database_.Connection(), "SELECT key FROM slots ORDER BY key");
        while (query.executeStep()) {
            keys.push_back(query.getColumn(0).getString());
        }
    } catch (const std::exception& failure) {
        Log::Error(
            fmt::format("Save slots: listing '{}' failed: {}", database_.Path().string(), failure.what()));
        // Drops the keys read so far, so a failure partway does not pass for a shorter list.
        keys.clear();
    }
    return keys;
}

bool SaveSlotStore::WriteAll(const std::vector<Record>& records) {
    return database_.TryInTransaction("saving slots", [&] { WriteRecords(records); });
}

void SaveSlotStore::WriteRecords(const std::vector<Record>& records) {
    database_.ExpectTransaction("SaveSlotStore::WriteRecords");
    SQLite::Statement upsert(
        database_.Connection(),
        "INSERT INTO slots(key, data) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET data = ?2");
    // Records are written in order, so when a key occurs twice the later text wins.
    for (const auto& [key, data] : records) {
        // Needed before each new bind. Both parameters are bound every time, so nothing carries
        // over from the previous record.
        upsert.reset();
        upsert.bind(1, key);
        upsert.bind(2, data);
        upsert.exec();
    }
}

// Removing a key that has no row deletes nothing and still returns true; false means the
// transaction failed.
bool SaveSlotStore::Remove(std::string_view key) {
    return database_.TryInTransaction(fmt::format("removing slot '{}'", key), [&] {
        SQLite::Statement remove(database_.Connection(), "DELETE FROM slots WHERE key = ?1");
        remove.bind(1, std::string(key));
        remove.exec();
    });
}

} // namespace engine
