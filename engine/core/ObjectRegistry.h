#pragma once

#include "engine/core/ObjectId.h"

#include <cstdint>
#include <vector>

namespace engine {

class Object;

// Slot table behind every handle: resolves an ObjectId to its live object, or to nothing once the
// object is gone.
class ObjectRegistry {
public:
    void Register(Object& object);
    void Unregister(Object& object);
    Object* Resolve(ObjectId id) const {
        if (id.slot >= slots_.size()) {
            return nullptr;
        }
        const Slot& slot = slots_[id.slot];
        return slot.serial == id.serial ? slot.object : nullptr;
    }
    std::size_t LiveCount() const { return slots_.size() - freeSlots_.size(); }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t serial = 0;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
};

} // namespace engine
