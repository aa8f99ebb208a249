#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class SaveDatabase;

// Named text records in the save database: the saved JSON texts of saveable components, by slot key.
// Reads go to the database, so they always see what the last committed write left.
class SaveSlotStore {
public:
    using Record = std::pair<std::string, std::string>; // slot key, saved text

    explicit SaveSlotStore(SaveDatabase& database);

    // Empty for a missing key, and for a read that failed (logged).
    std::optional<std::string> Read(std::string_view key) const;
    // Sorted; empty (logged) if the read failed.
    std::vector<std::string> Keys() const;

    // Stores all records, replacing those with the same keys, in one transaction of its own: all of them or,
    // on failure (logged), none. They are in the file when it returns true.
    bool WriteAll(const std::vector<Record>& records);
    // Stores the records as part of the caller's SaveDatabase::RunInTransaction. Throws on failure.
    void WriteRecords(const std::vector<Record>& records);
    bool Remove(std::string_view key);

private:
    SaveDatabase& database_;
};

} // namespace engine
