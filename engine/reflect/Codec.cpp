/*
 * Parses colours and constant arguments out of JSON, writes a Value back, and walks the fields of
 * a registered type in both directions. Codec<Color> and Codec<Value> call the parsers, and the
 * record codec calls ReadStructFields and WriteStructFields. Those two hand every field to its own
 * read or write function and pass the same context down. Input that does not fit throws
 * FieldError, which nothing here catches.
 */
#include "engine/reflect/Codec.h"

#include <cstdlib>

namespace engine::codec_detail {

// The offset must lie within the text, which the length check in ParseColor ensures. strtol stops
// at the first character it cannot use, so "8G" leaves end one short and throws. In "#FF8000",
// offset 3 gives "80", which is 128, and 128 / 255 is about 0.502.
float HexChannel(const std::string& text, std::size_t offset) {
    const std::string pair = text.substr(offset, 2);
    char* end = nullptr;
    const long value = std::strtol(pair.c_str(), &end, 16);
    if (end != pair.c_str() + 2) {
        throw FieldError("'" + text + "' is not a colour");
    }
    return static_cast<float>(value) / 255.0F;
}

Color ParseColor(const Json& value) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        // Seven characters are '#' and three pairs, nine add the alpha pair, so the offsets 1, 3,
        // 5 and 7 used below stay inside the text.
        if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) {
            throw FieldError("'" + text + "' is not a colour (#RRGGBB or #RRGGBBAA)");
        }
        return {HexChannel(text, 1), HexChannel(text, 3), HexChannel(text, 5),
                text.size() == 9 ? HexChannel(text, 7) : 1.0F};
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        return {Number(value[0]), Number(value[1]), Number(value[2]),
                value.size() == 4 ? Number(value[3]) : 1.0F};
    }
    throw FieldError("expected a colour, got " + DescribeJson(value));
}

Value ParseValue(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return Value{};
    case Json::value_t::boolean:
        return value.get<bool>();
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return value.get<int>();
    case Json::value_t::number_float:
        return value.get<float>();
    case Json::value_t::string:
        return value.get<std::string>();
    case Json::value_t::array:
        // The length alone picks the vector type: [1, 2] becomes a vec2, while a list of one or
        // five falls through to the error at the end.
        if (value.size() == 2) {
            const auto n = Numbers<2>(value);
            return glm::vec2(n[0], n[1]);
        }
        if (value.size() == 3) {
            const auto n = Numbers<3>(value);
            return glm::vec3(n[0], n[1], n[2]);
        }
        if (value.size() == 4) {
            const auto n = Numbers<4>(value);
            return glm::vec4(n[0], n[1], n[2], n[3]);
        }
        break;
    default:
        break;
    }
    throw FieldError("expected a constant argument, got " + DescribeJson(value));
}

Json WriteValue(const Value& value) {
    return std::visit(
        [](const auto& held) -> Json {
            using T = std::decay_t<decltype(held)>;
            // ParseValue turns null back into an empty Value.
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, glm::vec2>) {
                return Json::array({held.x, held.y});
            } else if constexpr (std::is_same_v<T, glm::vec3>) {
                return Json::array({held.x, held.y, held.z});
            } else if constexpr (std::is_same_v<T, glm::vec4>) {
                return Json::array({held.x, held.y, held.z, held.w});
            } else if constexpr (std::is_same_v<T, ObjectId>) {
                return Json{{"$id", Json::array({held.slot, held.serial})}};
            } else {
                return held;
            }
        },
        value);
}

} // namespace engine::codec_detail

namespace engine {

void ReadStructFields(const TypeInfo& type, void* self, const Json& value, ReadContext& context) {
    if (!value.is_object()) {
        throw FieldError("expected an object for " + type.Name() + ", got " + DescribeJson(value));
    }
    // Driven by the keys present, so a field the JSON leaves out keeps the value it had. A bad key
    // throws midway, after the fields before it were stored.
    for (const auto& [name, fieldValue] : value.items()) {
        const FieldInfo* field = type.FindField(name);
        if (!field) {
            throw FieldError(type.Name() + " has no field '" + name + "'");
        }
        field->read(field->declaringType->FromRoot(self), fieldValue, context);
    }
}

Json WriteStructFields(const TypeInfo& type, const void* self, WriteContext& context) {
    Json object = Json::object();
    for (const FieldInfo* field : type.AllFields()) {
        object[field->name] = field->write(field->declaringType->FromRoot(const_cast<void*>(self)), context);
    }
    return object;
}

} // namespace engine
