/*
 * Gives each registered object a slot and a serial, which together form its id. Freed slots are
 * reused, but under a new serial, so an id kept from the earlier holder no longer matches.
 */
#include "engine/core/ObjectRegistry.h"

#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {

std::uint32_t NextSerial() {
    static std::atomic<std::uint32_t> serial{0};
    return ++serial;
}

} // namespace

void ObjectRegistry::Register(Object& object) {
    std::uint32_t slotIndex = 0;
    if (freeSlots_.empty()) {
        slotIndex = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        slotIndex = freeSlots_.back();
        freeSlots_.pop_back();
    }
    const std::uint32_t serial = NextSerial();
    slots_[slotIndex] = {&object, serial};
    object.id_ = {slotIndex, serial};
}

void ObjectRegistry::Unregister(Object& object) {
    const ObjectId id = object.id_;
    // A second Unregister resolves to nothing and stops here; otherwise the slot would enter the
    // free list twice and be given to two objects.
    if (Resolve(id) != &object) {
        return;
    }
    slots_[id.slot] = {};
    freeSlots_.push_back(id.slot);
}

} // namespace engine
