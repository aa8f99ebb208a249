#include "engine/assets/JsonFile.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {
namespace {

// Deeper than any authored file; copying or printing a deeper tree would recurse past the stack.
constexpr int kMaximumNesting = 256;

// How deep brackets nest outside strings; stops counting once past the limit.
int NestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size() && deepest <= kMaximumNesting; ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

} // namespace

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& error) {
    if (NestingDepth(text) > kMaximumNesting) {
        error = "bad JSON: nested deeper than " + std::to_string(kMaximumNesting) + " levels";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& parseError) {
        // Out-of-range numbers (1e999) come as out_of_range, not as parse_error.
        error = std::string("bad JSON: ") + parseError.what();
        return std::nullopt;
    }
}

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        error = "file not found";
        return std::nullopt;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return ParseJsonText(text.str(), error);
}

} // namespace engine
