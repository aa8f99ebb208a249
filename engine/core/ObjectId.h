#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

// Handle of a scene object or component: a slot of the object registry and the serial the slot held
// when the object was registered. Serials never repeat within a process, so a stale handle can never
// resolve to a newer object, not even one in a later world.
struct ObjectId {
    std::uint32_t slot = 0;
    std::uint32_t serial = 0;

    bool IsNull() const { return serial == 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

} // namespace engine

template <>
struct std::hash<engine::ObjectId> {
    std::size_t operator()(engine::ObjectId id) const noexcept {
        return (static_cast<std::size_t>(id.slot) << 32U) ^ id.serial;
    }
};
