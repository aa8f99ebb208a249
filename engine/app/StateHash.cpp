/*
 * Boils the world down to one 64-bit number by feeding its state, byte by byte, into a running
 * hash. StateHash goes through the loaded scenes, then the preferences, then the current save
 * records, and StateHashText prints the result. Every byte depends on those before it, so the
 * order of the walk is part of the hash: a change to the order or to what is added makes older
 * hashes incomparable.
 */
#include "engine/app/StateHash.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/persist/PreferenceStore.h"
#include "engine/persist/SaveSystem.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine {
namespace {

// 64-bit FNV-1a: simple, stable across platforms and runs.
class Fingerprint {
public:
    void Add(std::string_view text) {
        // The length goes first so that neighbouring texts cannot run together: "ab" then "c"
        // hashes differently from "a" then "bc".
        Add(static_cast<std::uint64_t>(text.size()));
        for (const char c : text) {
            Byte(static_cast<unsigned char>(c));
        }
    }
    void Add(std::uint64_t value) {
        for (int shift = 0; shift < 64; shift += 8) {
            // Shifting takes the low byte first on any machine, so the host's byte order has no
            // influence.
            Byte(static_cast<unsigned char>(value >> shift));
        }
    }
    void Add(bool value) { Byte(value ? 1 : 0); }
    void Add(int value) { Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(value))); }
    // A zero counts the same whatever its sign, and every NaN alike.
    void Add(float value) {
        const float canonical = std::isnan(value) ? std::nanf("") : value == 0.0F ? 0.0F : value;
        Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(canonical)));
    }
    void Add(const glm::vec3& value) {
        for (int i = 0; i < 3; ++i) {
            Add(value[i]);
        }
    }
    void Add(const glm::quat& value) {
        // The components count as they are: q and -q turn an object the same way but hash
        // differently.
        for (int i = 0; i < 4; ++i) {
            Add(value[i]);
        }
    }
    std::uint64_t value() const { return hash_; }

private:
    void Byte(unsigned char byte) {
        // FNV-1a mixes the byte in before it multiplies; the product wraps modulo 2^64, which is
        // well defined for unsigned numbers.
        hash_ ^= byte;
        hash_ *= 0x100000001b3ULL;
    }
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

void AddObjects(Fingerprint& fingerprint, const Scene& scene) {
    fingerprint.Add(std::string_view(scene.name()));
    for (const auto& object : scene.objects()) {
        // Empty entries add nothing, so they leave the hash as it would be without them.
        if (!object) {
            continue;
        }
        const Transform& transform = object->transform();
        fingerprint.Add(std::string_view(object->Path()));
        fingerprint.Add(object->activeSelf());
        fingerprint.Add(transform.position());
        fingerprint.Add(transform.rotation());
        fingerprint.Add(transform.lossyScale());
    }
}

void AddPreferences(Fingerprint& fingerprint, const PreferenceStore& preferences) {
    for (const auto& [key, value] : preferences.Entries()) {
        fingerprint.Add(std::string_view(key));
        // The index tells which type the variant holds, so values of different types with the same
        // bytes stay apart.
        fingerprint.Add(static_cast<int>(value.index()));
        std::visit(
            [&fingerprint](const auto& held) {
                if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::string>) {
                    fingerprint.Add(std::string_view(held));
                } else {
                    fingerprint.Add(held);
                }
            },
            value);
    }
}

} // namespace

std::uint64_t StateHash(World& world) {
    Fingerprint fingerprint;
    world.scenes().ForEachLoadedScene([&fingerprint](const Scene& scene) { AddObjects(fingerprint, scene); });
    AddPreferences(fingerprint, world.preferences());
    for (const auto& [key, text] : world.saves().CurrentRecords()) {
        fingerprint.Add(std::string_view(key));
        fingerprint.Add(std::string_view(text));
    }
    return fingerprint.value();
}

std::string StateHashText(World& world) {
    // Sixteen digits and the terminator; leading zeros are kept, so 0xab ends a text of fourteen
    // zeros and "ab".
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(StateHash(world)));
    return text;
}

} // namespace engine
