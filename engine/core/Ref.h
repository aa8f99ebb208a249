#pragma once

#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"

#include <type_traits>

namespace engine {

namespace detail {
// The running world's object table (set and cleared by the world), so that resolving a handle, which
// happens many times a frame, is no call.
inline const ObjectRegistry* liveObjects = nullptr;
} // namespace detail

// Resolves a handle in the running world; nothing when the object is gone.
inline Object* ResolveObject(ObjectId id) {
    return detail::liveObjects ? detail::liveObjects->Resolve(id) : nullptr;
}

// A reference to a scene object or component that reads as empty once its target is destroyed.
// Fields that point into the scene hold these, never raw pointers.
template <class T>
class Ref {
public:
    using element_type = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
    Ref(T& target) : id_(static_cast<const Object&>(target).Id()) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : id_(other.Id()) {}

    static Ref FromId(ObjectId id) {
        Ref ref;
        ref.id_ = id;
        return ref;
    }

    T* Get() const {
        if (id_.IsNull()) {
            return nullptr;
        }
        return static_cast<T*>(ResolveObject(id_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    ObjectId id_;
};

} // namespace engine
