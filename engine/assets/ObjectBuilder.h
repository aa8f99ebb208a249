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
class ObjectBuilder {
public:
    // templateName: the template being built, if any, so that one containing itself is refused.
    ObjectBuilder(World& world, std::string source, std::string templateName = {});

    // A scene document: {"objects": [...]}. False when the document itself is unusable.
    static bool IsSceneDocument(const nlohmann::json& document);
    bool BuildScene(const nlohmann::json& document, Scene& scene);
    // One object tree (a template or a copy) under parent; nothing when the tree is unusable.
    SceneObject* BuildTree(const nlohmann::json& tree, Scene& scene, Transform* parent);

    // Writes a live tree in the builder's format; references into the tree become local indices.
    static nlohmann::json WriteTree(SceneObject& root);

    int ErrorCount() const { return context_.ErrorCount(); }

private:
    // Deeper trees are authoring mistakes (or a damaged file); building them would exhaust the stack.
    static constexpr int kMaximumDepth = 100;

    // A template's builder: it knows the builders it is nested in, so a template that contains itself
    // is refused instead of recursing for ever.
    ObjectBuilder(World& world, std::string source, const ObjectBuilder& outer, std::string templateName);

    SceneObject* BuildObject(const nlohmann::json& description, Scene& scene, Transform* parent);
    SceneObject* BuildFromTemplate(const nlohmann::json& description, Scene& scene, Transform* parent);
    void ApplyObjectSettings(const nlohmann::json& description, SceneObject& object);
    void AddComponents(const nlohmann::json& description, SceneObject& object);
    void AddChildren(const nlohmann::json& description, SceneObject& object, Scene& scene);
    void ReadAllFields();
    void ReadFields(const nlohmann::json& description, Component& component);
    // The "name" setting, or the fallback (and an error) when it is not a text.
    std::string ReadName(const nlohmann::json& description, const std::string& parentPath,
                         const std::string& fallback);
    int Depth() const;
    bool IsBuildingTemplate(std::string_view templateName) const;

    World& world_;
    ReadContext context_;
    std::vector<std::pair<const nlohmann::json*, Component*>> pendingFields_;
    std::vector<SceneObject*> built_;
    const ObjectBuilder* outer_ = nullptr;
    std::string templateName_;
    int depth_ = 0;
};

} // namespace engine
