/*
 * Answers lookups on registered types and keeps the registry's tables. Add puts each TypeInfo into
 * an owning list and into two indexes of plain pointers, by name and by C++ type. Searches for
 * fields and operations start at a type and follow base_ upwards, so a derived entry hides a
 * base's entry of the same name. Lookups that find nothing return null.
 */
#include "engine/reflect/TypeRegistry.h"

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

// Types are compared by address, which works because each has a single TypeInfo. A type is also
// its own kind.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* type = this; type; type = type->base_) {
        if (type == &other) {
            return true;
        }
    }
    return false;
}

// Remembers the distance from the Component to the target rather than the pointer, since that
// distance is the same for every object of this exact type. If the first cast lands 16 bytes
// before the component, -16 is stored and applied to later ones.
void* TypeInfo::CastComponent(Component& component, const std::type_info& target,
                              void* (*cast)(Component&)) const {
    const auto byTarget = [](const KnownCast& known, const std::type_info* wanted) {
        // std::less orders unrelated pointers consistently, which a plain < does not promise.
        return std::less<const std::type_info*>{}(known.target, wanted);
    };
    auto known = std::lower_bound(knownCasts_.begin(), knownCasts_.end(), &target, byTarget);
    if (known == knownCasts_.end() || known->target != &target) {
        void* typed = cast(component);
        const std::ptrdiff_t offset =
            typed ? static_cast<char*>(typed) - reinterpret_cast<char*>(&component) : 0;
        // Inserting at the lower bound keeps the list sorted. Failed casts are stored too, so they
        // are not tried again; the flag tells them from a genuine offset of 0.
        known = knownCasts_.insert(known, KnownCast{&target, offset, typed != nullptr});
    }
    return known->castable ? reinterpret_cast<char*>(&component) + known->offset : nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* type = this; type; type = type->base_) {
        for (const FieldInfo& field : type->fields_) {
            if (field.name == name) {
                return &field;
            }
        }
    }
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view name) const {
    for (const TypeInfo* type = this; type; type = type->base_) {
        for (const OperationInfo& operation : type->operations_) {
            if (operation.name == name) {
                return &operation;
            }
        }
    }
    return nullptr;
}

// The recursion puts the topmost base's fields first. The pointers lead into the types' own
// vectors, so registering further fields can invalidate them.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> fields = base_ ? base_->AllFields() : std::vector<const FieldInfo*>{};
    for (const FieldInfo& field : fields_) {
        fields.push_back(&field);
    }
    return fields;
}

std::unique_ptr<Component> TypeInfo::CreateComponent() const {
    return createComponent_ ? createComponent_() : nullptr;
}

std::unique_ptr<Asset> TypeInfo::CreateAsset() const {
    return createAsset_ ? createAsset_() : nullptr;
}

// Returns a pointer so that a value of 0 differs from a name that is not found.
const int* EnumInfo::Find(std::string_view valueName) const {
    for (const auto& [valueNameStored, value] : values) {
        if (valueNameStored == valueName) {
            return &value;
        }
    }
    return nullptr;
}

// When several names share a value, the one registered first is returned.
const std::string* EnumInfo::NameOf(int value) const {
    for (const auto& [valueName, stored] : values) {
        if (stored == value) {
            return &valueName;
        }
    }
    return nullptr;
}

// On a repeated name the new info is discarded and the existing one returned, so the caller still
// gets a usable reference.
TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    if (const auto existing = byName_.find(info->Name()); existing != byName_.end()) {
        Log::Error("TypeRegistry: type registered twice: " + info->Name());
        return *existing->second;
    }
    // Taken before the move below; the object itself stays where it is when its unique_ptr changes
    // hands.
    TypeInfo& stored = *info;
    byName_.emplace(stored.Name(), &stored);
    byType_.emplace(stored.CppType(), &stored);
    types_.push_back(std::move(info));
    return stored;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    const auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
    const auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : &it->second;
}

std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& type : types_) {
        names.push_back(type->Name());
    }
    for (const auto& [type, info] : enums_) {
        names.push_back(info.name);
    }
    names.insert(names.end(), listedNames_.begin(), listedNames_.end());
    // Sorting hides the unordered map's arbitrary order and brings equal names together, which
    // unique needs to drop repeats.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::vector<const TypeInfo*> TypeRegistry::Types() const {
    std::vector<const TypeInfo*> types;
    for (const auto& type : types_) {
        types.push_back(type.get());
    }
    return types;
}

} // namespace engine
