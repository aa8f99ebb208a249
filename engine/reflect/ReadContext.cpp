/*
 * Collects references during a load and connects them once the objects exist. Codecs queue an
 * entry with an assign callback, the loader supplies the finished tree through SetBuiltObjects,
 * and ResolveDeferred then finds each target by path or by index and hands it to the callback. A
 * failure is logged and counted, and the remaining references are still tried.
 */
#include "engine/reflect/ReadContext.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

// Empty parts are left out: with no object path and no field, the text is just the source and the
// message.
void ReadContext::Error(std::string_view message) {
    ++errors_;
    std::string text = source_;
    if (!objectPath_.empty()) {
        text += ": object '" + objectPath_ + "'";
    }
    if (!field_.empty()) {
        text += ", field '" + field_ + "'";
    }
    text += ": ";
    text += message;
    Log::Error(text);
}

// The -1 for the object index marks the entry as a path. Path and field are copied now, because
// the current location will have moved on by the time it resolves.
void ReadContext::DeferReference(std::string reference, Assign assign) {
    pending_.push_back({std::move(reference), -1, -1, std::move(assign), objectPath_, field_});
}

void ReadContext::DeferLocal(int objectIndex, int componentIndex, Assign assign) {
    pending_.push_back({{}, objectIndex, componentIndex, std::move(assign), objectPath_, field_});
}

SceneObject* ReadContext::FindByPath(std::string_view path) const {
    return FindAmongRoots(roots_, path);
}

bool ReadContext::ResolvePath(const Pending& pending) {
    std::string_view reference = pending.reference;
    // Drops the '#', which the Ref codec checked before deferring. "#Yard/Gate:Door" splits into
    // the path "Yard/Gate" and the type "Door"; without a colon, substr takes the whole rest.
    reference.remove_prefix(1);
    const std::size_t colon = reference.find(':');
    SceneObject* object = FindByPath(reference.substr(0, colon));
    if (!object) {
        return false;
    }
    Component* component = nullptr;
    if (colon != std::string_view::npos) {
        const TypeInfo* type = types_.Find(reference.substr(colon + 1));
        component = type ? object->GetComponent(*type) : nullptr;
        // A component that was named must exist. If none was named, null is passed on and the
        // callback picks one.
        if (!component) {
            return false;
        }
    }
    return pending.assign(*object, component);
}

bool ReadContext::ResolveLocal(const Pending& pending) {
    if (pending.objectIndex < 0 || static_cast<std::size_t>(pending.objectIndex) >= built_.size()) {
        return false;
    }
    SceneObject& object = *built_[static_cast<std::size_t>(pending.objectIndex)];
    Component* component = nullptr;
    // A negative component index means the object itself was referenced.
    if (pending.componentIndex >= 0) {
        const auto index = static_cast<std::size_t>(pending.componentIndex);
        if (index >= object.components().size()) {
            return false;
        }
        component = object.components()[index].get();
    }
    return pending.assign(object, component);
}

// SetBuiltObjects must come first, as the lookups search only the lists it stored. A callback must
// not defer anything new, since that could reallocate pending_ during the loop.
void ReadContext::ResolveDeferred() {
    for (const Pending& pending : pending_) {
        const bool resolved = pending.objectIndex >= 0 ? ResolveLocal(pending) : ResolvePath(pending);
        if (!resolved) {
            // Puts back the location saved with the entry, so the message names the field that
            // holds the reference.
            SetLocation(pending.objectPath, pending.field);
            Error("reference '" + pending.reference + "' does not resolve");
        }
    }
    pending_.clear();
}

} // namespace engine
