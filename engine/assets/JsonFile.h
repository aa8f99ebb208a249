#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace engine {

// Reads and parses a JSON file; on failure fills error with the reason (missing file, syntax error
// with its position) and returns nothing.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, std::string& error);

} // namespace engine
