/*
 * Writes small frames as PNG files and reads one back with stb_image to pin down the row order:
 * frames store the bottom row first, the file holds the top row first. Failed writes have to
 * return false and leave a reason in the error text.
 */
#include "engine/render/Screenshot.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

namespace {

TEST(Screenshot, PngHoldsTheFrameTopRowFirst) {
    testsupport::TempDir dir;
    engine::FrameImage frame;
    frame.width = 2;
    frame.height = 2;
    // Bottom row: red, green; top row: blue, white.
    frame.pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    const auto file = dir.path() / "shots" / "frame.png";
    std::string error;
    ASSERT_TRUE(engine::WritePng(frame, file, error)) << error;
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument forces four channels, so the 2 x 2 picture is 16 bytes long.
    unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 2);
    const std::vector<unsigned char> read(pixels, pixels + 16);
    stbi_image_free(pixels);
    EXPECT_EQ(read, (std::vector<unsigned char>{0, 0, 255, 255, 255, 255, 255, 255, 255, 0, 0, 255, 0, 255, 0,
                                                255}));
    // Row 1 is the top row. Its first pixel is blue, packed with red in the highest byte and alpha
    // in the lowest.
    EXPECT_EQ(frame.At(0, 1), 0x0000FFFFU);
}

TEST(Screenshot, EmptyFramesAndUnwritablePlacesFailWithAReason) {
    testsupport::TempDir dir;
    std::string error;
    EXPECT_FALSE(engine::WritePng({}, dir.path() / "none.png", error));
    EXPECT_FALSE(error.empty());
    engine::FrameImage frame;
    frame.width = 1;
    frame.height = 1;
    frame.pixels = {1, 2, 3, 4};
    // Cleared so that the text checked below can come from the second failure alone.
    error.clear();
    // A folder stands where the file should go.
    std::filesystem::create_directories(dir.path() / "taken.png");
    EXPECT_FALSE(engine::WritePng(frame, dir.path() / "taken.png", error));
    EXPECT_NE(error.find("taken.png"), std::string::npos);
}

} // namespace
