/*
 * Builds a two-way table between assets and identifiers and answers lookups in both directions.
 * OnLoaded first extends the list of rows, then Initialize copies the rows into two maps, and the
 * lookups read only those maps. Rows added after Initialize are therefore not found. An asset
 * without a row is written as a fixed marker, which resolves back to null.
 */
#include "framework/util/AssetReferenceCache.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "framework/util/ISerializeReferenceByAssetGuid.h"

#include <algorithm>

namespace {

// Demands a slash right after the folder name, so "config/levels" covers "config/levels/one" but
// not "config/levels2/one".
bool InFolder(const std::string& resourceName, const std::string& folder) {
    return resourceName.size() > folder.size() && resourceName.starts_with(folder) &&
           resourceName[folder.size()] == '/';
}

} // namespace

void AssetReferenceCache::OnLoaded(engine::AssetDatabase& database) {
    for (engine::Asset* asset : database.FindAll<engine::Asset>()) {
        if (!dynamic_cast<const ISerializeReferenceByAssetGuid*>(asset)) {
            continue;
        }
        const bool searched =
            std::any_of(foldersToSearchIn.begin(), foldersToSearchIn.end(),
                        [&](const std::string& folder) { return InFolder(asset->resourceName(), folder); });
        // Compares by asset, not by identifier, so an asset that already has an authored row keeps
        // that row's identifier and gets no second one.
        const bool listed = std::any_of(cachedReferences.begin(), cachedReferences.end(),
                                        [&](const SOCacheEntry& entry) { return entry.asset == asset; });
        if (searched && !listed) {
            SOCacheEntry entry;
            entry.guid = asset->id();
            entry.asset = asset;
            cachedReferences.push_back(std::move(entry));
        }
    }
}

void AssetReferenceCache::Initialize() {
    if (IsInitialized()) {
        return;
    }
    guidToSoDict = std::make_unique<std::map<std::string, engine::Asset*, std::less<>>>();
    soToGuidDict = std::make_unique<std::map<const engine::Asset*, std::string>>();
    // Assignment through the index operator overwrites, so if two rows share an identifier or an
    // asset, the later row decides.
    for (const SOCacheEntry& entry : cachedReferences) {
        (*guidToSoDict)[entry.guid] = entry.asset;
        (*soToGuidDict)[entry.asset] = entry.guid;
    }
}

// The warning appears only when a lookup is what triggers the setup; an earlier call to Initialize
// makes this return at once.
void AssetReferenceCache::EnsureInitialized() {
    if (IsInitialized()) {
        return;
    }
    Initialize();
    engine::Log::Warning(
        "Had to initialize AssetReferenceCache lazily because it wasn't initialized before use!");
}

bool AssetReferenceCache::CanReference(const engine::Asset* value, std::string& id) {
    EnsureInitialized();
    id.clear();
    if (!value) {
        return false;
    }
    const auto it = soToGuidDict->find(value);
    // An asset missing from the table still counts as referenceable: the call returns true with
    // the marker as id. Only a null asset gives false, with id left empty.
    id = it == soToGuidDict->end() ? std::string(kNotInDatabase) : it->second;
    return true;
}

bool AssetReferenceCache::TryResolveReference(std::string_view id, engine::Asset*& value) {
    EnsureInitialized();
    value = nullptr;
    // The marker is a successful result with a null value, unlike an unknown identifier, which
    // returns false. Callers must look at both the return value and the asset.
    if (id == kNotInDatabase) {
        return true;
    }
    const auto it = guidToSoDict->find(id);
    if (it == guidToSoDict->end()) {
        return false;
    }
    value = it->second;
    return true;
}
