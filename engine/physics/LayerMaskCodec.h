/*
 * Reads a layer mask from its authored JSON forms and writes it back as a plain number. Read tries
 * an integer, then a string, then a list, and throws FieldError for other kinds. It assigns out
 * only after the value has been accepted, so a failed read leaves the old mask in place.
 */
#pragma once

// How layer masks are authored: a number (the bits), a list of layer names or numbers, or "Everything"
// / "Nothing". Included only by registration code.

#include "engine/physics/LayerMask.h"
#include "engine/reflect/Codec.h"

namespace engine {

template <>
struct Codec<LayerMask> {
    static void Read(const Json& value, LayerMask& out, ReadContext&) {
        if (value.is_number_integer()) {
            // Going through a signed 64-bit value lets -1 stand for all 32 bits; higher bits are
            // cut off.
            out.value = static_cast<std::uint32_t>(value.get<std::int64_t>());
            return;
        }
        if (value.is_string()) {
            // A single layer still needs a list: ["Water"] is read, "Water" alone is refused.
            out = ReadNamedMask(value.get<std::string>());
            return;
        }
        if (!value.is_array()) {
            throw FieldError("expected a layer mask (a number, a list of layers or \"Everything\"), got " +
                             value.dump());
        }
        LayerMask mask;
        for (const Json& entry : value) {
            mask.value |= LayerMask::Layer(ReadLayer(entry)).value;
        }
        out = mask;
    }
    static Json Write(const LayerMask& mask, WriteContext&) { return mask.value; }

private:
    static LayerMask ReadNamedMask(const std::string& name) {
        if (name == "Everything") {
            return LayerMask::Everything();
        }
        if (name == "Nothing") {
            return LayerMask::Nothing();
        }
        throw FieldError("'" + name + "' is not a layer mask; list the layers instead");
    }
    static int ReadLayer(const Json& entry) {
        // Wrong kinds and unknown names both become -1 and meet the one range check below. Unlike
        // GetMask, an unknown name is an error here.
        const int layer = entry.is_number_integer() ? entry.get<int>()
                          : entry.is_string()       ? LayerMask::NameToLayer(entry.get<std::string>())
                                                    : -1;
        if (layer < 0 || layer >= LayerMask::kLayerCount) {
            throw FieldError("expected a layer name or a number 0..31, got " + entry.dump());
        }
        return layer;
    }
};

} // namespace engine
