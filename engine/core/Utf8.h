#pragma once

#include <string_view>

namespace engine {

// Whether the bytes are well-formed UTF-8 (no stray continuation bytes, overlong forms, surrogates or
// code points past U+10FFFF). Text that is not cannot go into a JSON record.
bool IsValidUtf8(std::string_view text);

} // namespace engine
