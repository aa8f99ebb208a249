#pragma once

#include "engine/reflect/BoundCall.h"
#include "engine/reflect/Value.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

class ActionTask;
class Component;
class Asset;
class ReadContext;
class WriteContext;
class TypeInfo;

enum class TypeKind { Component, Asset, Struct, Action };

struct FieldInfo {
    std::string name;
    const TypeInfo* declaringType = nullptr;
    // self points to an object of declaringType.
    BoundCall<void(void* self, const nlohmann::json& value, ReadContext& context)> read;
    BoundCall<nlohmann::json(const void* self, WriteContext& context)> write;
    // Reference fields only: the handle of the live target (null when there is none), read without
    // writing the field out.
    BoundCall<ObjectId(const void* self)> reference;
};

struct OperationInfo {
    std::string name;
    const TypeInfo* declaringType = nullptr;
    std::size_t arity = 0;
    // Returns false when the argument does not convert to the parameter; the call is then not made.
    BoundCall<bool(void* self, const Value& argument, Value& result)> invoke;
    // Operations of two parameters only, which agent graphs call with a second argument; invoke
    // refuses them (one argument cannot fill two parameters).
    BoundCall<bool(void* self, const Value& first, const Value& second, Value& result)> invokeTwo;
};

// What the engine knows of a registered type: its names, its fields for loading and its operations for
// calls by name.
class TypeInfo {
public:
    TypeInfo(std::string name, std::string fullName, TypeKind kind, std::type_index cppType)
        : name_(std::move(name)), fullName_(std::move(fullName)), kind_(kind), cppType_(cppType) {}

    const std::string& Name() const { return name_; }
    // Namespace-qualified, dot-separated ("VelmoraGame.LevelSystem.LevelManager").
    const std::string& FullName() const { return fullName_; }
    TypeKind Kind() const { return kind_; }
    const TypeInfo* Base() const { return base_; }
    std::type_index CppType() const { return cppType_; }

    bool IsA(const TypeInfo& other) const;
    const FieldInfo* FindField(std::string_view name) const;
    const OperationInfo* FindOperation(std::string_view name) const;
    // Every field, the bases' first, in registration order.
    std::vector<const FieldInfo*> AllFields() const;
    const std::vector<FieldInfo>& OwnFields() const { return fields_; }
    const std::vector<OperationInfo>& OwnOperations() const { return operations_; }

    // Turns a pointer to the root (Component*, Asset* or the struct itself) into a pointer to this type.
    void* FromRoot(void* root) const { return fromRoot_(root); }
    std::unique_ptr<Component> CreateComponent() const;
    std::unique_ptr<Asset> CreateAsset() const;
    // A fresh graph action of this type, its parameters known to it; nothing for other kinds.
    std::unique_ptr<ActionTask> CreateAction() const;
    bool IsCreatable() const {
        return static_cast<bool>(createComponent_) || static_cast<bool>(createAsset_);
    }
    // A component of exactly this type as the C++ type target, as cast (a dynamic_cast) answers it. The
    // answer depends on the two types alone and is remembered: dynamic_cast compares type names as
    // strings, and components are looked up by type many times a frame.
    void* CastComponent(Component& component, const std::type_info& target, void* (*cast)(Component&)) const;

private:
    template <class T>
    friend class TypeBuilder;
    friend class TypeRegistry;

    std::string name_;
    std::string fullName_;
    TypeKind kind_;
    std::type_index cppType_;
    const TypeInfo* base_ = nullptr;
    std::vector<FieldInfo> fields_;
    std::vector<OperationInfo> operations_;
    void* (*fromRoot_)(void*) = nullptr;
    std::unique_ptr<Component> (*createComponent_)() = nullptr;
    std::unique_ptr<Asset> (*createAsset_)() = nullptr;
    std::function<std::unique_ptr<ActionTask>()> createAction_;
    struct KnownCast {
        const std::type_info* target;
        std::ptrdiff_t offset;
        bool castable;
    };
    // Sorted by target.
    mutable std::vector<KnownCast> knownCasts_;
};

// Names of an enum's values, for authored data.
struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;

    const int* Find(std::string_view valueName) const;
    const std::string* NameOf(int value) const;
};

} // namespace engine
