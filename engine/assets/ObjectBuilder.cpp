/*
 * Turns JSON descriptions of scenes, templates and copies into live objects in two phases. The
 * first phase creates objects and components, applies object settings at once, and queues each
 * component's JSON in pendingFields_. ReadAllFields then reads the queue in order and resolves the
 * references, so a field can refer to an object described later. Includes and template instances
 * each run a nested builder to completion before the outer one adds its overrides. The queue holds
 * raw pointers into the JSON, so a document must stay alive and unchanged until its fields are
 * read.
 */
#include "engine/assets/ObjectBuilder.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/JsonFile.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

// ApplyObjectSettings reports any key outside this list as unknown. A new object key must be added
// here as well as in the method that handles it, and so must any object key that WriteTree starts
// to write.
const char* const kObjectKeys[] = {"name",  "tag",        "layer",    "active",   "position", "rotation",
                                   "scale", "components", "children", "template", "overrides"};
// What an override may set on an object besides one component's fields; names and children stay as
// the instanced file has them, since paths into it depend on them.
const char* const kOverrideObjectSettings[] = {"tag", "layer", "active", "position", "rotation", "scale"};
// ApplyOverride accepts these together with the object settings above. "path" picks the target;
// the other three are read by OverrideComponent.
const char* const kOverrideComponentKeys[] = {"path", "type", "fields", "enabled"};

// Taking the array by reference lets N be deduced, so a list can grow without a separate count.
// Entries are compared by content, not by pointer.
template <std::size_t N>
bool IsOneOf(const std::string& key, const char* const (&known)[N]) {
    return std::find(std::begin(known), std::end(known), key) != std::end(known);
}

bool IsObjectKey(const std::string& key) {
    return IsOneOf(key, kObjectKeys);
}

// Accepts an integer or one of two names. 31 is returned as it is, while 32, -1, the float 5.0 and
// the name "ui" all reach the throw at the end.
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
    throw FieldError("expected a layer number 0..31, got " + value.dump());
}

// Appends the object before its children, depth first. A root with children A and C, where A has
// child B, gives root, A, B, C. BuildObject fills built_ in the same order and WriteTree numbers
// objects by it, so the two must change together.
void CollectTree(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children()) {
        CollectTree(child->Owner(), out);
    }
}

// Avoids a stray slash when either side is empty: "" and "Door" give "Door", "House" and "" give
// "House", "House" and "Door" give "House/Door".
std::string JoinPath(const std::string& parent, const std::string& child) {
    if (parent.empty() || child.empty()) {
        return parent.empty() ? child : parent;
    }
    return parent + "/" + child;
}

// One spelling per scene file, however the including file names it.
std::string SceneOrigin(const std::filesystem::path& file) {
    // The normalisation works on the text alone, so "levels/../levels/A.json" becomes "scene
    // levels/A.json". The prefix keeps scenes apart from the "template ..." entries that share the
    // enclosing_ list.
    return "scene " + file.lexically_normal().generic_string();
}

// A root here is an object whose parent is not in the list, which includes an object with a parent
// outside it, such as a tree built under an existing object. Each object searches the whole list,
// so the cost grows with the square of its size.
std::vector<SceneObject*> RootsAmong(const std::vector<SceneObject*>& objects) {
    std::vector<SceneObject*> roots;
    for (SceneObject* object : objects) {
        const Transform* parent = object->transform().parent();
        const bool parentAmong =
            parent && std::find(objects.begin(), objects.end(), &parent->Owner()) != objects.end();
        if (!parentAmong) {
            roots.push_back(object);
        }
    }
    return roots;
}

} // namespace

ObjectBuilder::ObjectBuilder(World& world, std::string source)
    : ObjectBuilder(world, std::move(source), {}) {}

// Used for nested builds. The enclosing origins arrive as a copy, so what the nested builder adds
// to them does not show up in the outer one.
ObjectBuilder::ObjectBuilder(World& world, std::string source, std::vector<std::string> enclosing)
    : world_(world), context_(world.types(), &world.assets(), std::move(source)),
      enclosing_(std::move(enclosing)) {}

// Returns false only before anything has been built. Later problems, a failed include among them,
// are logged and the result is still true. The builder's source has to be the scene's file path,
// because both the include lookup and the cycle check derive from it.
bool ObjectBuilder::BuildScene(const Json& document, Scene& scene) {
    const bool includes = document.is_object() && document.contains("include");
    const bool hasObjects = document.is_object() && document.contains("objects");
    if (!document.is_object() || (!hasObjects && !includes) ||
        (hasObjects && !document["objects"].is_array())) {
        context_.SetLocation({}, {});
        context_.Error("a scene needs an \"objects\" list or an \"include\"");
        return false;
    }
    if (!includes && document.contains("overrides")) {
        context_.SetLocation({}, "overrides");
        context_.Error("overrides reach into an included scene, and this scene includes none");
    }
    // Must come before IncludeScene, which passes this list on. If A includes B and B includes A,
    // the builder for B already holds "scene A" and refuses the second include.
    enclosing_.push_back(SceneOrigin(context_.source()));
    if (includes) {
        IncludeScene(document, scene);
    }
    if (hasObjects) {
        for (const Json& description : document["objects"]) {
            BuildObject(description, scene, nullptr);
        }
    }
    // Waits until the included objects, their overrides and this file's own objects are all in
    // place.
    ReadAllFields();
    return true;
}

void ObjectBuilder::IncludeScene(const Json& document, Scene& scene) {
    context_.SetLocation({}, "include");
    const Json& include = document["include"];
    if (!include.is_string()) {
        context_.Error("expected the file name of a scene, got " + include.dump());
        return;
    }
    const std::string name = include.get<std::string>();
    // Relative to the folder of the including file: "Other.json" named in "scenes/Main.json" is
    // read from "scenes/Other.json".
    const std::filesystem::path file = std::filesystem::path(context_.source()).parent_path() / name;
    const std::string origin = SceneOrigin(file);
    if (Encloses(origin)) {
        context_.Error("scene '" + name + "' includes itself");
        return;
    }
    std::string error;
    const auto included = ReadJsonFile(file, error);
    if (!included) {
        context_.Error("cannot include '" + name + "': " + error);
        return;
    }
    ObjectBuilder includedBuilder(world_, file.generic_string(), enclosing_);
    // This call also reads the included scene's fields, which has to happen before the local JSON
    // goes out of scope. On false nothing was built, so there is nothing to take over.
    if (!includedBuilder.BuildScene(*included, scene)) {
        return;
    }
    // Objects from deeper includes are already in the nested list, so overrides here can reach
    // them too. This file's own objects are left out of the scope.
    built_.insert(built_.end(), includedBuilder.built_.begin(), includedBuilder.built_.end());
    ApplyOverrides(document, {"scene '" + name + "'", nullptr, RootsAmong(includedBuilder.built_)});
}

SceneObject* ObjectBuilder::BuildTree(const Json& tree, Scene& scene, Transform* parent) {
    SceneObject* root = BuildObject(tree, scene, parent);
    ReadAllFields();
    return root;
}

// Returns null for an unusable description after logging it. The parent and the siblings are still
// built.
SceneObject* ObjectBuilder::BuildObject(const Json& description, Scene& scene, Transform* parent) {
    if (!description.is_object()) {
        context_.SetLocation(parent ? parent->Owner().Path() : std::string{}, {});
        context_.Error("an object must be a JSON object, got " + description.dump());
        return nullptr;
    }
    if (description.contains("template")) {
        return BuildFromTemplate(description, scene, parent);
    }
    const std::string name = description.value("name", std::string("GameObject"));
    auto created = std::make_unique<SceneObject>(world_, scene, name);
    SceneObject& object = scene.Adopt(std::move(created));
    if (parent) {
        object.transform().SetParent(parent, false);
    }
    // Recorded before the children are built, which keeps built_ in parent-first order.
    built_.push_back(&object);
    ApplyObjectSettings(description, object);
    AddComponents(description, object);
    AddChildren(description, object, scene);
    return &object;
}

// Builds the template as its own complete tree, then layers the instance's name, settings,
// components, children and overrides on top, in that order.
SceneObject* ObjectBuilder::BuildFromTemplate(const Json& description, Scene& scene, Transform* parent) {
    const std::string templateName = description.value("template", std::string{});
    const Json* tree = world_.assets().FindTemplate(templateName);
    if (!tree) {
        const std::string name = description.value("name", templateName);
        // No object exists yet to ask for its path, so the location is put together from the
        // parent and the intended name.
        context_.SetLocation(parent ? parent->Owner().Path() + "/" + name : name, "template");
        context_.Error("unknown template '" + templateName + "'");
        return nullptr;
    }
    const std::string origin = "template " + templateName;
    if (Encloses(origin)) {
        const std::string name = description.value("name", templateName);
        context_.SetLocation(parent ? parent->Owner().Path() + "/" + name : name, "template");
        context_.Error("template '" + templateName + "' contains an instance of itself");
        return nullptr;
    }
    // The template's own references resolve inside the template.
    ObjectBuilder templateBuilder(world_, world_.assets().TemplateSource(templateName),
                                  EnclosingWith(origin));
    // On return the template's own fields are read and its references resolved, so whatever the
    // instance sets afterwards replaces finished values.
    SceneObject* object = templateBuilder.BuildTree(*tree, scene, parent);
    if (!object) {
        return nullptr;
    }
    // Has to precede AddChildren: BuildObject records the added children itself, and collecting
    // later would list them twice.
    CollectTree(*object, built_);
    if (description.contains("name")) {
        // Renamed before the steps below, because they take the object's path for their error
        // messages.
        object->SetName(description["name"].get<std::string>());
    }
    ApplyObjectSettings(description, *object);
    AddComponents(description, *object);
    AddChildren(description, *object, scene);
    // Comes last so that a path can also name a child the instance itself added.
    ApplyOverrides(description, {"template '" + templateName + "'", object, {}});
    return object;
}

void ObjectBuilder::ApplyOverrides(const Json& description, const OverrideScope& scope) {
    const auto it = description.find("overrides");
    if (it == description.end()) {
        return;
    }
    if (!it->is_array()) {
        context_.SetLocation(scope.instance ? scope.instance->Path() : std::string{}, "overrides");
        context_.Error("expected a list of overrides");
        return;
    }
    for (const Json& entry : *it) {
        ApplyOverride(entry, scope);
    }
}

// Object settings take effect at once, while field values only join the queue. A bad entry is
// logged and the entries after it still apply.
void ObjectBuilder::ApplyOverride(const Json& entry, const OverrideScope& scope) {
    const std::string instancePath = scope.instance ? scope.instance->Path() : std::string{};
    context_.SetLocation(instancePath, "overrides");
    if (!entry.is_object() || !entry.contains("path") || !entry["path"].is_string()) {
        context_.Error("an override needs a \"path\", got " + entry.dump());
        return;
    }
    const std::string path = entry["path"].get<std::string>();
    SceneObject* target = FindOverrideTarget(scope, path);
    if (!target) {
        context_.SetLocation(JoinPath(instancePath, path), "overrides");
        context_.Error("no such object in " + scope.origin);
        return;
    }
    // Unknown keys are reported without dropping the rest of the entry. "name" and "children" end
    // up here, since neither list has them.
    for (const auto& [key, value] : entry.items()) {
        if (!IsOneOf(key, kOverrideObjectSettings) && !IsOneOf(key, kOverrideComponentKeys)) {
            context_.SetLocation(target->Path(), "overrides");
            context_.Error("unknown override setting '" + key + "'");
        }
    }
    OverrideObjectSettings(entry, *target);
    OverrideComponent(entry, *target);
}

SceneObject* ObjectBuilder::FindOverrideTarget(const OverrideScope& scope, std::string_view path) {
    if (!scope.instance) {
        return FindAmongRoots(scope.roots, path);
    }
    Transform* found = scope.instance->transform().Find(path);
    return found ? &found->Owner() : nullptr;
}

// Copies just the object settings, because ApplyObjectSettings would report "path", "type",
// "fields" and "enabled" as unknown.
void ObjectBuilder::OverrideObjectSettings(const Json& entry, SceneObject& target) {
    Json settings = Json::object();
    for (const auto& [key, value] : entry.items()) {
        if (IsOneOf(key, kOverrideObjectSettings)) {
            settings[key] = value;
        }
    }
    ApplyObjectSettings(settings, target);
}

void ObjectBuilder::OverrideComponent(const Json& entry, SceneObject& target) {
    context_.SetLocation(target.Path(), "overrides");
    const auto type = entry.find("type");
    const auto fields = entry.find("fields");
    // An entry without a type is fine as long as it changes only object settings.
    if (type == entry.end()) {
        if (fields != entry.end() || entry.contains("enabled")) {
            context_.Error("an override of fields needs the component's \"type\"");
        }
        return;
    }
    // A type that is not a string is turned into text so that the error can show it, for example
    // 42.
    const std::string typeName = type->is_string() ? type->get<std::string>() : type->dump();
    const TypeInfo* info = world_.types().Find(typeName);
    // Unlike AddComponents, this does not ask for a creatable type, since the component already
    // exists.
    if (!info || info->Kind() != TypeKind::Component) {
        context_.Error("unknown component type '" + typeName + "'");
        return;
    }
    Component* component = target.GetComponent(*info);
    if (!component) {
        context_.Error("no " + info->Name() + " to override");
        return;
    }
    if (const auto enabled = entry.find("enabled"); enabled != entry.end()) {
        bool value = component->enabled();
        try {
            Codec<bool>::Read(*enabled, value, context_);
            component->SetEnabled(value);
        } catch (const std::exception& error) {
            context_.Error(error.what());
        }
    }
    if (fields == entry.end()) {
        return;
    }
    if (!fields->is_object()) {
        context_.Error("expected the overridden fields as an object, got " + fields->dump());
        return;
    }
    // Queued behind the fields this builder already holds, so for the same field the override is
    // read later. Only the "fields" object is queued, not the whole entry as in AddComponents.
    pendingFields_.emplace_back(&*fields, component);
}

bool ObjectBuilder::Encloses(const std::string& origin) const {
    return std::find(enclosing_.begin(), enclosing_.end(), origin) != enclosing_.end();
}

// Returns a copy and leaves enclosing_ alone, so two sibling instances of one template are allowed
// and only nesting is refused.
std::vector<std::string> ObjectBuilder::EnclosingWith(const std::string& origin) const {
    std::vector<std::string> enclosing = enclosing_;
    enclosing.push_back(origin);
    return enclosing;
}

// Touches only the settings that are present, which lets instances and overrides change one value
// and keep the others. Each key has its own try block, and values are read into a local first, so
// a value that throws leaves that setting as it was and the loop goes on.
void ObjectBuilder::ApplyObjectSettings(const Json& description, SceneObject& object) {
    const std::string path = object.Path();
    for (const auto& [key, value] : description.items()) {
        context_.SetLocation(path, key);
        // Known keys without a branch below, such as "components" or "overrides", pass silently
        // because other methods handle them.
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

// Creates the components but leaves their fields for ReadAllFields. An entry that fails a check is
// logged and skipped.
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
        // Points into the caller's document, not at a copy.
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
        // A null result is ignored: the child has already logged its problem.
        BuildObject(child, scene, &object.transform());
    }
}

// Reads fields in queue order, so later entries win. The built objects are handed over before the
// deferred references are resolved, since those need the full list to look in.
void ObjectBuilder::ReadAllFields() {
    for (const auto& [description, component] : pendingFields_) {
        ReadFields(*description, *component);
    }
    // The pointers must not outlive this call; IncludeScene, for one, discards its parsed document
    // soon after.
    pendingFields_.clear();
    context_.SetBuiltObjects(built_, RootsAmong(built_));
    context_.ResolveDeferred();
}

void ObjectBuilder::ReadFields(const Json& description, Component& component) {
    const TypeInfo& type = *component.Type();
    const std::string path = component.sceneObject().Path();
    for (const auto& [name, value] : description.items()) {
        // These keys belong to the entry itself and were handled when the component was created. A
        // reflected field with either name would therefore never be read.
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
            // The field may be declared by a base type, so the pointer is converted through the
            // declaring type rather than the component's own.
            field->read(field->declaringType->FromRoot(&component), value, context_);
        } catch (const std::exception& error) {
            context_.Error(error.what());
        }
    }
}

// The result uses the same keys that BuildTree reads, with every template instance written out as
// plain objects.
Json ObjectBuilder::WriteTree(SceneObject& root) {
    WriteContext context(root.world().types());
    std::vector<SceneObject*> tree;
    CollectTree(root, tree);
    // Registers the whole tree before anything is written, so a field can refer to an object
    // further on. A root with one component and one bare child registers (0, -1), (0, 0) and (1,
    // -1), where -1 marks the object itself.
    for (std::size_t o = 0; o < tree.size(); ++o) {
        context.AddLocal(*tree[o], static_cast<int>(o), -1);
        const auto& components = tree[o]->components();
        for (std::size_t c = 0; c < components.size(); ++c) {
            context.AddLocal(*components[c], static_cast<int>(o), static_cast<int>(c));
        }
    }
    // A lambda cannot call itself by name, so it receives itself as an argument. The explicit
    // return type is required because the recursive call comes before the return statement.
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
            // AddComponents would refuse such a type when the copy is built, so it is left out
            // with a warning.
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
