#pragma once

#include "engine/assets/Asset.h"

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TypeRegistry;

// Configuration assets (content/assets/**.json, one typed object each, found by id, type or resource
// name) and object templates (content/templates/*.json, by file name).
class AssetDatabase {
public:
    explicit AssetDatabase(const TypeRegistry& types);
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    // Loads every asset below the folder; bad files are logged and skipped. Returns the error count.
    int LoadAssets(const std::filesystem::path& folder);
    int LoadTemplates(const std::filesystem::path& folder);

    Asset* Find(std::string_view id) const;
    template <class T>
    T* Find(std::string_view id) const {
        return dynamic_cast<T*>(Find(id));
    }
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> found;
        for (const auto& asset : assets_) {
            if (auto* typed = dynamic_cast<T*>(asset.get())) {
                found.push_back(typed);
            }
        }
        return found;
    }
    // By path under the assets folder without extension ("BuildInfo").
    Asset* FindResource(std::string_view resourceName) const;
    template <class T>
    T* LoadResource(std::string_view resourceName) const {
        return dynamic_cast<T*>(FindResource(resourceName));
    }

    // Adds an asset built in code (tests, generated content).
    Asset& Add(std::unique_ptr<Asset> asset, std::string id, std::string resourceName = {});

    const nlohmann::json* FindTemplate(std::string_view name) const;
    std::string TemplateSource(std::string_view name) const;
    void AddTemplate(std::string name, const nlohmann::json& tree, std::string source = {});

private:
    struct Template;
    struct PendingAsset;
    void ReadPendingFields(std::vector<PendingAsset>& pending, int& errors);

    const TypeRegistry& types_;
    std::vector<std::unique_ptr<Asset>> assets_;
    std::map<std::string, Asset*, std::less<>> byId_;
    std::map<std::string, Asset*, std::less<>> byResource_;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
};

} // namespace engine
