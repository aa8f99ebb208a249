#pragma once

#include "engine/reflect/ReadContext.h"

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Scene;
class SceneObject;
class Transform;
class World;

// Builds object trees from scene files, templates and copies: objects first, then component fields,
// then references. Problems are logged with file, object path and field, and the build goes on. The
// built objects are not woken; the caller does that once the whole tree stands.
//
// A template instance and a scene that includes another scene may list "overrides": field values or
// object settings for objects inside what they instance. Overrides are read by the instancing file,
// after the instanced objects have read their own values, so their references resolve in that file.
class ObjectBuilder {
public:
    ObjectBuilder(World& world, std::string source);

    // A scene document: {"include": "Other.json", "overrides": [...], "objects": [...]}, where the
    // included scene (beside this file) and its overrides are optional. False when the document
    // itself is unusable.
    bool BuildScene(const nlohmann::json& document, Scene& scene);
    // One object tree (a template or a copy) under parent; nothing when the tree is unusable.
    SceneObject* BuildTree(const nlohmann::json& tree, Scene& scene, Transform* parent);

    // Writes a live tree in the builder's format; references into the tree become local indices.
    static nlohmann::json WriteTree(SceneObject& root);

    int ErrorCount() const { return context_.ErrorCount(); }

private:
    // What an override list reaches into: a template instance (paths relative to its root) or an
    // included scene (paths from one of its roots).
    struct OverrideScope {
        std::string origin;
        SceneObject* instance = nullptr;
        std::vector<SceneObject*> roots;
    };

    ObjectBuilder(World& world, std::string source, std::vector<std::string> enclosing);

    void IncludeScene(const nlohmann::json& document, Scene& scene);
    SceneObject* BuildObject(const nlohmann::json& description, Scene& scene, Transform* parent);
    SceneObject* BuildFromTemplate(const nlohmann::json& description, Scene& scene, Transform* parent);
    void ApplyObjectSettings(const nlohmann::json& description, SceneObject& object);
    void AddComponents(const nlohmann::json& description, SceneObject& object);
    void AddChildren(const nlohmann::json& description, SceneObject& object, Scene& scene);
    void ApplyOverrides(const nlohmann::json& description, const OverrideScope& scope);
    void ApplyOverride(const nlohmann::json& entry, const OverrideScope& scope);
    static SceneObject* FindOverrideTarget(const OverrideScope& scope, std::string_view path);
    void OverrideObjectSettings(const nlohmann::json& entry, SceneObject& target);
    void OverrideComponent(const nlohmann::json& entry, SceneObject& target);
    bool Encloses(const std::string& origin) const;
    std::vector<std::string> EnclosingWith(const std::string& origin) const;
    void ReadAllFields();
    void ReadFields(const nlohmann::json& description, Component& component);

    World& world_;
    ReadContext context_;
    std::vector<std::pair<const nlohmann::json*, Component*>> pendingFields_;
    std::vector<SceneObject*> built_;
    // The templates and scenes being built around this build, so that one that contains itself is
    // refused instead of recursing without end.
    std::vector<std::string> enclosing_;
};

} // namespace engine
