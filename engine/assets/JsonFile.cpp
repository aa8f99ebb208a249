/*
 * Reads a whole file into memory and parses it, turning a failed open or a syntax error into a
 * message and an empty result.
 */
#include "engine/assets/JsonFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, std::string& error) {
    // Binary mode passes the bytes to the parser without newline translation.
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        error = "file not found";
        return std::nullopt;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& parseError) {
        error = std::string("bad JSON: ") + parseError.what();
        return std::nullopt;
    }
}

} // namespace engine
