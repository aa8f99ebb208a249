#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reads and parses a JSON file; on failure fills error with the reason (missing file, syntax error
// with its position, nesting deeper than any authored file, which later copies and error messages
// would recurse through) and returns nothing.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, std::string& error);
// The same for a text already in memory.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& error);

} // namespace engine
