#pragma once

#include "engine/assets/Asset.h"
#include "engine/reflect/Record.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One row of the reference table: an identifier and the asset it names.
struct SOCacheEntry : engine::Record {
    std::string guid;
    engine::Asset* asset = nullptr;

    const std::string& Guid() const { return guid; }
    engine::Asset* Asset() const { return asset; }
};

// Turns references to configuration assets into stable identifiers and back, for saved records.
class AssetReferenceCache : public engine::Asset {
public:
    static constexpr std::string_view kNotInDatabase = "not_in_database";

    // Folders (below content/assets) whose marked assets join the table at load, identified by their
    // asset ids; authored rows come first and win.
    std::vector<std::string> foldersToSearchIn;
    std::vector<SOCacheEntry> cachedReferences;
    std::unique_ptr<std::map<std::string, engine::Asset*, std::less<>>> guidToSoDict;
    std::unique_ptr<std::map<const engine::Asset*, std::string>> soToGuidDict;
    const AssetReferenceCache* NextResolver = nullptr;

    bool IsInitialized() const { return guidToSoDict && soToGuidDict; }
    void Initialize();
    bool CanReference(const engine::Asset* value, std::string& id);
    bool TryResolveReference(std::string_view id, engine::Asset*& value);

    void OnLoaded(engine::AssetDatabase& database) override;

private:
    void EnsureInitialized();
};
