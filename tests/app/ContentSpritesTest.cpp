/*
 * Walks the JSON files under the content directory and lists the sprite names that resolve to a
 * solid shape, expecting none. The walk collects file and name pairs instead of stopping at the
 * first, so one failure shows them all.
 */
#include "engine/render/SpriteShape.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// An image's sprite, or the icon an asset hands to one; "#..." and "@..." are references instead.
bool NamesASprite(const std::string& key, const nlohmann::json& value) {
    if ((key != "sprite" && key != "icon") || !value.is_string()) {
        return false;
    }
    const std::string name = value.get<std::string>();
    return !name.empty() && name.front() != '#' && name.front() != '@';
}

// Recurses through arrays and objects, adding to the caller's list; other values end the
// recursion. A sprite name is recognised by its key, so it is checked at the object that holds it.
void CollectUnknownSprites(const nlohmann::json& node, const std::string& file,
                           std::vector<std::string>& unknown) {
    if (node.is_array()) {
        for (const nlohmann::json& item : node) {
            CollectUnknownSprites(item, file, unknown);
        }
        return;
    }
    if (!node.is_object()) {
        return;
    }
    for (const auto& [key, value] : node.items()) {
        if (NamesASprite(key, value) &&
            engine::ResolveSprite(value.get<std::string>()).shape == engine::UiShape::Solid) {
            unknown.push_back(file + ": " + value.get<std::string>());
        }
        CollectUnknownSprites(value, file, unknown);
    }
}

// A sprite name the renderer does not know draws as a plain rectangle, which is never what content means.
TEST(ContentSprites, EverySpriteNameTheContentUsesDrawsAShapeOrAnIcon) {
    std::vector<std::string> unknown;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(VELMORA_TEST_CONTENT_DIR)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream in(entry.path());
        // Without exceptions a malformed file yields a discarded value, which the assertion
        // reports by path.
        const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(document.is_discarded()) << entry.path();
        CollectUnknownSprites(document, entry.path().lexically_relative(VELMORA_TEST_CONTENT_DIR).string(),
                              unknown);
        ++files;
    }
    // Keeps an empty or nearly empty directory from passing, since no files would mean no unknown
    // names.
    EXPECT_GT(files, 10);
    EXPECT_EQ(unknown, std::vector<std::string>{});
}

} // namespace
