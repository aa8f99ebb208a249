#pragma once

#include "engine/reflect/TypeInfo.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

template <class T>
class TypeBuilder;
template <class T>
class ActionBuilder;

// Every type the engine can create by name or read from authored data. Filled once at start-up by
// the modules' registration functions, read-only afterwards.
class TypeRegistry {
public:
    template <class T>
    TypeBuilder<T> Component(std::string name, std::string fullName = {});
    template <class T>
    TypeBuilder<T> Asset(std::string name, std::string fullName = {});
    template <class T>
    TypeBuilder<T> Struct(std::string name, std::string fullName = {});
    // Graph actions; defined in engine/fsm/ActionRegistration.h.
    template <class T>
    ActionBuilder<T> Action(std::string name, std::string fullName = {});
    template <class E>
    void Enum(std::string name, std::vector<std::pair<std::string, E>> values);

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(std::type_index(typeid(T)));
    }
    const EnumInfo* FindEnum(std::type_index type) const;

    // Registered names, sorted, one per type (components, assets, structs and enums alike).
    std::vector<std::string> Names() const;
    std::vector<const TypeInfo*> Types() const;

    // Kinds of graph actions and the like register names here so that listings show them.
    void AddListedName(std::string name) { listedNames_.push_back(std::move(name)); }

    // Start-up work of a module, run once per world right after its first scene has loaded: after that
    // scene's objects were created and restored, before their first frames.
    void RunAfterFirstSceneLoad(std::function<void()> hook) {
        afterFirstSceneLoad_.push_back(std::move(hook));
    }
    const std::vector<std::function<void()>>& afterFirstSceneLoad() const { return afterFirstSceneLoad_; }

private:
    TypeInfo& Add(std::unique_ptr<TypeInfo> info);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::map<std::string, TypeInfo*, std::less<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::unordered_map<std::type_index, EnumInfo> enums_;
    std::vector<std::string> listedNames_;
    std::vector<std::function<void()>> afterFirstSceneLoad_;
};

} // namespace engine
