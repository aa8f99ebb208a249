/*
 * Turns folders of JSON files into typed assets and named template trees. Assets load in three
 * passes over the batch: each usable file gets its object created and registered, then the fields
 * of the whole batch are read, then OnLoaded runs. One vector owns the assets, and the id and
 * resource maps hold plain pointers to them. Templates are kept as JSON trees with a source text
 * for error messages, and are handed out by name.
 */
#include "engine/assets/AssetDatabase.h"

#include "engine/assets/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {

struct AssetDatabase::Template {
    nlohmann::json tree;
    std::string source;
};

// Lives for one LoadAssets call. The document is held so that the field pass can run after the
// whole batch is registered; the asset pointer does not own.
struct AssetDatabase::PendingAsset {
    Asset* asset;
    nlohmann::json document;
    std::string source;
};

AssetDatabase::AssetDatabase(const TypeRegistry& types) : types_(types) {}

// Defined here because destroying the template map needs the complete Template type, which the
// header only declares.
AssetDatabase::~AssetDatabase() = default;

namespace {

// A missing folder gives an empty list, so loading from it counts as zero errors.
std::vector<std::filesystem::path> JsonFilesBelow(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        return files;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Directory order differs between file systems; loading order must not.
    std::sort(files.begin(), files.end());
    return files;
}

// Below the given folder, "ui/Menu.json" becomes "ui/Menu". The generic form uses forward slashes
// on every platform, so names in content do not depend on where the game runs.
std::string ResourceNameOf(const std::filesystem::path& file, const std::filesystem::path& folder) {
    std::filesystem::path relative = std::filesystem::relative(file, folder);
    relative.replace_extension();
    return relative.generic_string();
}

} // namespace

int AssetDatabase::LoadAssets(const std::filesystem::path& folder) {
    int errors = 0;
    std::vector<PendingAsset> pending;
    for (const auto& file : JsonFilesBelow(folder)) {
        std::string error;
        auto document = ReadJsonFile(file, error);
        const std::string source = file.generic_string();
        if (!document) {
            Log::Error(source + ": " + error);
            ++errors;
            continue;
        }
        if (!document->is_object() || !document->contains("type") || !(*document)["type"].is_string()) {
            Log::Error(source + ": an asset needs a \"type\"");
            ++errors;
            continue;
        }
        const std::string typeName = (*document)["type"].get<std::string>();
        const TypeInfo* type = types_.Find(typeName);
        // An unknown type name and a type that creates nothing both leave this null and share the
        // error below.
        std::unique_ptr<Asset> asset = type ? type->CreateAsset() : nullptr;
        if (!asset) {
            Log::Error(source + ": unknown asset type '" + typeName + "'");
            ++errors;
            continue;
        }
        const std::string resourceName = ResourceNameOf(file, folder);
        // Without a string "id" the asset goes by its resource name.
        std::string id = resourceName;
        if (const auto it = document->find("id"); it != document->end() && it->is_string()) {
            id = it->get<std::string>();
        }
        // Must come before Add, which would redirect the id to the newer asset. The file that
        // sorts first keeps the id.
        if (byId_.contains(id)) {
            Log::Error(source + ": asset id '" + id + "' is used twice");
            ++errors;
            continue;
        }
        Asset& added = Add(std::move(asset), id, resourceName);
        // Replaces the type that Add looked up from the C++ class with the one named in the file.
        added.type_ = type;
        pending.push_back({&added, std::move(*document), source});
    }
    // Fields last: assets may refer to each other by id.
    ReadPendingFields(pending, errors);
    for (PendingAsset& entry : pending) {
        entry.asset->OnLoaded(*this);
    }
    return errors;
}

// A bad field costs only that field: the error is recorded, the remaining fields are still read,
// and the asset stays registered.
void AssetDatabase::ReadPendingFields(std::vector<PendingAsset>& pending, int& errors) {
    for (PendingAsset& entry : pending) {
        ReadContext context(types_, this, entry.source);
        const TypeInfo& type = *entry.asset->Type();
        for (const auto& [name, value] : entry.document.items()) {
            if (name == "type" || name == "id") {
                continue;
            }
            context.SetLocation(entry.asset->id(), name);
            const FieldInfo* field = type.FindField(name);
            if (!field) {
                context.Error("unknown field of " + type.Name());
                continue;
            }
            try {
                // The field's declaring type may be a base of the asset's type, so that type
                // converts the root pointer into the address its reader expects.
                field->read(field->declaringType->FromRoot(entry.asset), value, context);
            } catch (const std::exception& error) {
                context.Error(error.what());
            }
        }
        errors += context.ErrorCount();
    }
}

Asset& AssetDatabase::Add(std::unique_ptr<Asset> asset, std::string id, std::string resourceName) {
    Asset& added = *asset;
    added.id_ = std::move(id);
    added.resourceName_ = std::move(resourceName);
    if (!added.type_) {
        added.type_ = types_.Find(std::type_index(typeid(added)));
    }
    // A repeated id makes Find return the newer asset, while the older one stays owned and still
    // shows up in FindAll.
    byId_[added.id_] = &added;
    if (!added.resourceName_.empty()) {
        byResource_[added.resourceName_] = &added;
    }
    // Only the pointer moves into the vector, not the asset, so the reference returned below and
    // the map entries stay valid as the vector grows.
    assets_.push_back(std::move(asset));
    return added;
}

Asset* AssetDatabase::Find(std::string_view id) const {
    const auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

Asset* AssetDatabase::FindResource(std::string_view resourceName) const {
    const auto it = byResource_.find(resourceName);
    return it == byResource_.end() ? nullptr : it->second;
}

int AssetDatabase::LoadTemplates(const std::filesystem::path& folder) {
    int errors = 0;
    for (const auto& file : JsonFilesBelow(folder)) {
        std::string error;
        auto document = ReadJsonFile(file, error);
        if (!document || !document->is_object()) {
            Log::Error(file.generic_string() + ": " +
                       (document ? std::string("a template is one object") : error));
            ++errors;
            continue;
        }
        // The name is the bare file name: "props/Crate.json" is found as "Crate", without its
        // folder.
        AddTemplate(file.stem().string(), *document, file.generic_string());
    }
    return errors;
}

void AssetDatabase::AddTemplate(std::string name, const nlohmann::json& tree, std::string source) {
    auto entry = std::make_unique<Template>();
    entry->tree = tree;
    // This reads name, so it has to run before the next line moves name into the map key.
    entry->source = source.empty() ? "template '" + name + "'" : std::move(source);
    // Adding under an existing name destroys the old entry, which ends any pointer FindTemplate
    // gave out for it.
    templates_[std::move(name)] = std::move(entry);
}

const nlohmann::json* AssetDatabase::FindTemplate(std::string_view name) const {
    const auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : &it->second->tree;
}

std::string AssetDatabase::TemplateSource(std::string_view name) const {
    const auto it = templates_.find(name);
    return it == templates_.end() ? std::string(name) : it->second->source;
}

} // namespace engine
