#pragma once

#include "engine/core/ObjectId.h"

namespace engine {

class World;

// Common base of scene objects and components: what a handle refers to.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    ObjectId Id() const { return id_; }
    // True once Destroy was requested; the object stays usable until the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

private:
    friend class ObjectRegistry;
    friend class World;
    friend class Lifecycle;
    ObjectId id_;
    bool destroyRequested_ = false;
};

} // namespace engine
