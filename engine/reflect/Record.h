#pragma once

namespace engine {

// Base of plain data records whose fields are registered (TypeRegistry::Struct), so that they can be
// read from authored data and saved texts as nested objects.
struct Record {};

} // namespace engine
