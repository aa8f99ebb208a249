#pragma once

#include <string>

namespace engine {

class AssetDatabase;
class TypeInfo;

// A configuration asset from content/assets: shared by everything that refers to it and alive for the
// whole run, so it may carry live state. Refer to assets by pointer; the database owns them.
class Asset {
public:
    Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;
    virtual ~Asset() = default;

    // The stable id that saved records and "@id" references use.
    const std::string& id() const { return id_; }
    // The path under content/assets without extension, for loading by resource name.
    const std::string& resourceName() const { return resourceName_; }
    const TypeInfo* Type() const { return type_; }

    // Runs once after every asset of the database has its fields.
    virtual void OnLoaded(AssetDatabase&) {}

private:
    friend class AssetDatabase;
    std::string id_;
    std::string resourceName_;
    const TypeInfo* type_ = nullptr;
};

} // namespace engine
