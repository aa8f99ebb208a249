#pragma once

#include "engine/fsm/ValueType.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// Conversions between the types of blackboard variables and action parameters, for a parameter bound
// to a variable of another type. The game adds providers; each is asked for a pair of types and
// offers a converter or nothing. Providers are asked in the order they were added, the built-in
// conversions (a text names a scene object) last.
class TypeConverters {
public:
    using Converter = std::function<Value(const Value&)>;
    using Provider = std::function<Converter(const ValueType& from, const ValueType& to)>;

    void Add(Provider provider);
    // An empty converter when nobody converts between the two.
    Converter Find(const ValueType& from, const ValueType& to) const;
    // Changes whenever a provider is added, so that cached converters are looked up again.
    std::uint32_t version() const { return version_; }

    static Converter BuiltIn(const ValueType& from, const ValueType& to);

private:
    std::vector<Provider> providers_;
    std::uint32_t version_ = 1;
};

} // namespace engine
