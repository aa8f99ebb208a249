#include "engine/assets/ObjectBuilder.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

const char* const kObjectKeys[] = {"name",     "tag",   "layer",      "active",   "position",
                                   "rotation", "scale", "components", "children", "template"};

bool IsObjectKey(const std::string& key) {
    for (const char* known : kObjectKeys) {
        if (key == known) {
            return true;
        }
    }
    return false;
}

int LayerFromJson(const Json& value) {
    if (value.is_number_integer()) {
        const int layer = value.get<int>();
        if (layer >= 0 && layer < 32) {
            return layer;
        }
    }
    if (value.is_string()) {
        const std::string name = value.get<std::string>();
        if (name == "Default") {
            return 0;
        }
        if (name == "UI") {
            return 5;
        }
    }
    throw FieldError("expected a layer number 0..31, got " + DescribeJson(value));
}

class DepthScope {
public:
    explicit DepthScope(int& depth) : depth_(depth) { ++depth_; }
    ~DepthScope() { --depth_; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;

private:
    int& depth_;
};

void CollectTree(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children()) {
        CollectTree(child->Owner(), out);
    }
}

} // namespace

ObjectBuilder::ObjectBuilder(World& world, std::string source, std::string templateName)
    : world_(world), context_(world.types(), &world.assets(), std::move(source)),
      templateName_(std::move(templateName)) {}

ObjectBuilder::ObjectBuilder(World& world, std::string source, const ObjectBuilder& outer,
                             std::string templateName)
    : world_(world), context_(world.types(), &world.assets(), std::move(source)), outer_(&outer),
      templateName_(std::move(templateName)) {}

bool ObjectBuilder::IsSceneDocument(const Json& document) {
    return document.is_object() && document.contains("objects") && document["objects"].is_array();
}

bool ObjectBuilder::BuildScene(const Json& document, Scene& scene) {
    if (!IsSceneDocument(document)) {
        context_.SetLocation({}, {});
        context_.Error("a scene needs an \"objects\" list");
        return false;
    }
    for (const Json& description : document["objects"]) {
        BuildObject(description, scene, nullptr);
    }
    ReadAllFields();
    return true;
}

SceneObject* ObjectBuilder::BuildTree(const Json& tree, Scene& scene, Transform* parent) {
    SceneObject* root = BuildObject(tree, scene, parent);
    ReadAllFields();
    return root;
}

SceneObject* ObjectBuilder::BuildObject(const Json& description, Scene& scene, Transform* parent) {
    const std::string parentPath = parent ? parent->Owner().Path() : std::string{};
    if (!description.is_object()) {
        context_.SetLocation(parentPath, {});
        context_.Error("an object must be a JSON object, got " + DescribeJson(description));
        return nullptr;
    }
    if (Depth() >= kMaximumDepth) {
        context_.SetLocation(parentPath, "children");
        context_.Error("objects nest deeper than " + std::to_string(kMaximumDepth) +
                       " levels; the deeper ones are left out");
        return nullptr;
    }
    const DepthScope nested(depth_);
    if (description.contains("template")) {
        return BuildFromTemplate(description, scene, parent);
    }
    const std::string name = ReadName(description, parentPath, "GameObject");
    auto created = std::make_unique<SceneObject>(world_, scene, name);
    SceneObject& object = scene.Adopt(std::move(created));
    if (parent) {
        object.transform().SetParent(parent, false);
    }
    built_.push_back(&object);
    ApplyObjectSettings(description, object);
    AddComponents(description, object);
    AddChildren(description, object, scene);
    return &object;
}

SceneObject* ObjectBuilder::BuildFromTemplate(const Json& description, Scene& scene, Transform* parent) {
    const std::string parentPath = parent ? parent->Owner().Path() : std::string{};
    const Json& templateField = description["template"];
    const std::string templateName = templateField.is_string() ? templateField.get<std::string>() : "";
    const std::string name =
        ReadName(description, parentPath, templateField.is_string() ? templateName : "GameObject");
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    context_.SetLocation(path, "template");
    if (!templateField.is_string()) {
        context_.Error("expected a template name, got " + DescribeJson(templateField));
        return nullptr;
    }
    const Json* tree = world_.assets().FindTemplate(templateName);
    if (!tree) {
        context_.Error("unknown template '" + templateName + "'");
        return nullptr;
    }
    if (IsBuildingTemplate(templateName)) {
        context_.Error("template '" + templateName + "' contains itself");
        return nullptr;
    }
    // The template's own references resolve inside the template.
    ObjectBuilder templateBuilder(world_, world_.assets().TemplateSource(templateName), *this, templateName);
    SceneObject* object = templateBuilder.BuildTree(*tree, scene, parent);
    if (!object) {
        return nullptr;
    }
    CollectTree(*object, built_);
    if (description.contains("name")) {
        object->SetName(name);
    }
    ApplyObjectSettings(description, *object);
    AddComponents(description, *object);
    AddChildren(description, *object, scene);
    return object;
}

std::string ObjectBuilder::ReadName(const Json& description, const std::string& parentPath,
                                    const std::string& fallback) {
    const auto it = description.find("name");
    if (it == description.end()) {
        return fallback;
    }
    if (it->is_string()) {
        return it->get<std::string>();
    }
    context_.SetLocation(parentPath.empty() ? fallback : parentPath + "/" + fallback, "name");
    context_.Error("expected a name, got " + DescribeJson(*it) + "; it is called '" + fallback + "'");
    return fallback;
}

int ObjectBuilder::Depth() const {
    return depth_ + (outer_ ? outer_->Depth() : 0);
}

bool ObjectBuilder::IsBuildingTemplate(std::string_view templateName) const {
    for (const ObjectBuilder* builder = this; builder; builder = builder->outer_) {
        if (builder->templateName_ == templateName) {
            return true;
        }
    }
    return false;
}

void ObjectBuilder::ApplyObjectSettings(const Json& description, SceneObject& object) {
    const std::string path = object.Path();
    for (const auto& [key, value] : description.items()) {
        context_.SetLocation(path, key);
        if (!IsObjectKey(key)) {
            context_.Error("unknown object setting");
            continue;
        }
        try {
            if (key == "tag") {
                object.SetTag(value.get<std::string>());
            } else if (key == "layer") {
                object.SetLayer(LayerFromJson(value));
            } else if (key == "active") {
                bool active = true;
                Codec<bool>::Read(value, active, context_);
                object.SetActive(active);
            } else if (key == "position") {
                glm::vec3 position{};
                Codec<glm::vec3>::Read(value, position, context_);
                object.transform().SetLocalPosition(position);
            } else if (key == "rotation") {
                glm::quat rotation{};
                Codec<glm::quat>::Read(value, rotation, context_);
                object.transform().SetLocalRotation(rotation);
            } else if (key == "scale") {
                glm::vec3 scale{};
                Codec<glm::vec3>::Read(value, scale, context_);
                object.transform().SetLocalScale(scale);
            }
        } catch (const std::exception& error) {
            context_.Error(error.what());
        }
    }
}

void ObjectBuilder::AddComponents(const Json& description, SceneObject& object) {
    const auto it = description.find("components");
    if (it == description.end()) {
        return;
    }
    const std::string path = object.Path();
    if (!it->is_array()) {
        context_.SetLocation(path, "components");
        context_.Error("expected a list of components");
        return;
    }
    for (const Json& entry : *it) {
        context_.SetLocation(path, "components");
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            context_.Error("a component needs a \"type\"");
            continue;
        }
        const std::string typeName = entry["type"].get<std::string>();
        const TypeInfo* type = world_.types().Find(typeName);
        if (!type || type->Kind() != TypeKind::Component || !type->IsCreatable()) {
            context_.Error("unknown component type '" + typeName + "'");
            continue;
        }
        Component* component = object.AddComponent(*type);
        if (entry.contains("enabled") && entry["enabled"].is_boolean()) {
            component->SetEnabled(entry["enabled"].get<bool>());
        }
        pendingFields_.emplace_back(&entry, component);
    }
}

void ObjectBuilder::AddChildren(const Json& description, SceneObject& object, Scene& scene) {
    const auto it = description.find("children");
    if (it == description.end()) {
        return;
    }
    if (!it->is_array()) {
        context_.SetLocation(object.Path(), "children");
        context_.Error("expected a list of children");
        return;
    }
    for (const Json& child : *it) {
        BuildObject(child, scene, &object.transform());
    }
}

void ObjectBuilder::ReadAllFields() {
    for (const auto& [description, component] : pendingFields_) {
        ReadFields(*description, *component);
    }
    pendingFields_.clear();
    std::vector<SceneObject*> roots;
    for (SceneObject* object : built_) {
        const Transform* parent = object->transform().parent();
        const bool parentBuiltHere =
            parent && std::find(built_.begin(), built_.end(), &parent->Owner()) != built_.end();
        if (!parentBuiltHere) {
            roots.push_back(object);
        }
    }
    context_.SetBuiltObjects(built_, std::move(roots));
    context_.ResolveDeferred();
}

void ObjectBuilder::ReadFields(const Json& description, Component& component) {
    const TypeInfo& type = *component.Type();
    const std::string path = component.sceneObject().Path();
    for (const auto& [name, value] : description.items()) {
        if (name == "type" || name == "enabled") {
            continue;
        }
        context_.SetLocation(path, type.Name() + "." + name);
        const FieldInfo* field = type.FindField(name);
        if (!field) {
            context_.Error("unknown field");
            continue;
        }
        try {
            field->read(field->declaringType->FromRoot(&component), value, context_);
        } catch (const std::exception& error) {
            context_.Error(error.what());
        }
    }
}

Json ObjectBuilder::WriteTree(SceneObject& root) {
    WriteContext context(root.world().types());
    std::vector<SceneObject*> tree;
    CollectTree(root, tree);
    for (std::size_t o = 0; o < tree.size(); ++o) {
        context.AddLocal(*tree[o], static_cast<int>(o), -1);
        const auto& components = tree[o]->components();
        for (std::size_t c = 0; c < components.size(); ++c) {
            context.AddLocal(*components[c], static_cast<int>(o), static_cast<int>(c));
        }
    }
    const auto write = [&](auto& self, SceneObject& object) -> Json {
        Json description{{"name", object.name()},
                         {"tag", object.tag()},
                         {"layer", object.layer()},
                         {"active", object.activeSelf()},
                         {"position", Codec<glm::vec3>::Write(object.transform().localPosition(), context)},
                         {"rotation", Codec<glm::quat>::Write(object.transform().localRotation(), context)},
                         {"scale", Codec<glm::vec3>::Write(object.transform().localScale(), context)}};
        Json components = Json::array();
        for (const auto& component : object.components()) {
            const TypeInfo* type = component->Type();
            if (!type || !type->IsCreatable()) {
                Log::Warning("Copy of '" + object.name() + "' leaves out an unregistered component.");
                continue;
            }
            Json entry{{"type", type->Name()}, {"enabled", component->enabled()}};
            for (const FieldInfo* field : type->AllFields()) {
                entry[field->name] = field->write(field->declaringType->FromRoot(component.get()), context);
            }
            components.push_back(std::move(entry));
        }
        description["components"] = std::move(components);
        Json children = Json::array();
        for (Transform* child : object.transform().children()) {
            children.push_back(self(self, child->Owner()));
        }
        description["children"] = std::move(children);
        return description;
    };
    return write(write, root);
}

} // namespace engine
