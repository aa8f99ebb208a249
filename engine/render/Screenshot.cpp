/*
 * Checks a frame, turns its rows upside down and writes it as a PNG through stb.
 */
#include "engine/render/Screenshot.h"

#include <algorithm>
#include <stb/stb_image_write.h>
#include <system_error>

namespace engine {

bool WritePng(const FrameImage& image, const std::filesystem::path& file, std::string& error) {
    // The cast comes first so that the product is computed in std::size_t and not in int.
    if (image.empty() || image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        error = "there is no frame to save";
        return false;
    }
    // A folder that cannot be made is not reported here; the write below then fails and sets the
    // error.
    std::error_code ignored;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    // Frames are read bottom row first; Debian's stb does not export its flip-on-write switch.
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> flipped(image.pixels.size());
    for (int row = 0; row < image.height; ++row) {
        const auto source = image.pixels.begin() + static_cast<std::ptrdiff_t>(row * stride);
        // With a height of 3, row 0 goes to row 2 and row 2 to row 0.
        std::copy_n(source, stride,
                    flipped.begin() + static_cast<std::ptrdiff_t>((image.height - 1 - row) * stride));
    }
    if (stbi_write_png(file.c_str(), image.width, image.height, 4, flipped.data(),
                       static_cast<int>(stride)) == 0) {
        error = "the file " + file.generic_string() + " cannot be written";
        return false;
    }
    return true;
}

} // namespace engine
