#pragma once

#include "engine/core/Object.h"

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class AssetDatabase;
class Component;
class Object;
class SceneObject;
class TypeRegistry;

// Thrown by codecs for a value that does not fit its field; the loader logs it with its location.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value as error messages show it: as written when short, else its kind and size. Never walks deeper
// than a few levels, so a damaged file's deep nesting cannot exhaust the stack.
std::string DescribeJson(const nlohmann::json& value);

// State of one load: where we are (for messages), the assets to resolve "@id" against, and the
// scene references that resolve once every object of the file exists.
class ReadContext {
public:
    using Assign = std::function<bool(SceneObject& object, Component* component)>;

    ReadContext(const TypeRegistry& types, AssetDatabase* assets, std::string source)
        : types_(types), assets_(assets), source_(std::move(source)) {}

    const TypeRegistry& types() const { return types_; }
    AssetDatabase* assets() const { return assets_; }
    const std::string& source() const { return source_; }

    void SetLocation(std::string objectPath, std::string field) {
        objectPath_ = std::move(objectPath);
        field_ = std::move(field);
    }
    // Logs "<source>: object '<path>', field '<field>': <message>".
    void Error(std::string_view message);
    int ErrorCount() const { return errors_; }

    // "#path/to/object" or "#path/to/object:Type".
    void DeferReference(std::string reference, Assign assign);
    // An object or component of the tree being built, by its index in build order.
    void DeferLocal(int objectIndex, int componentIndex, Assign assign);

    // The objects of the tree in build order (for local indices) and its roots (for "#" paths).
    void SetBuiltObjects(std::vector<SceneObject*> objects, std::vector<SceneObject*> roots) {
        built_ = std::move(objects);
        roots_ = std::move(roots);
    }
    // Resolves everything deferred; unresolved references are errors with their location.
    void ResolveDeferred();

private:
    struct Pending {
        std::string reference;
        int objectIndex = -1;
        int componentIndex = -1;
        Assign assign;
        std::string objectPath;
        std::string field;
    };
    bool ResolvePath(const Pending& pending);
    bool ResolveLocal(const Pending& pending);
    SceneObject* FindByPath(std::string_view path) const;

    const TypeRegistry& types_;
    AssetDatabase* assets_;
    std::string source_;
    std::string objectPath_;
    std::string field_;
    int errors_ = 0;
    std::vector<Pending> pending_;
    std::vector<SceneObject*> built_;
    std::vector<SceneObject*> roots_;
};

// State of writing a tree for copying: references into the tree become local indices.
class WriteContext {
public:
    explicit WriteContext(const TypeRegistry& types) : types_(types) {}
    const TypeRegistry& types() const { return types_; }
    void AddLocal(const Object& object, int objectIndex, int componentIndex) {
        local_[object.Id()] = {objectIndex, componentIndex};
    }
    const std::pair<int, int>* FindLocal(ObjectId id) const {
        const auto it = local_.find(id);
        return it == local_.end() ? nullptr : &it->second;
    }

private:
    const TypeRegistry& types_;
    std::unordered_map<ObjectId, std::pair<int, int>> local_;
};

} // namespace engine
