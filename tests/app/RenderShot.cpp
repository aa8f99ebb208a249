/*
 * Decodes a saved frame into a flat array of three bytes a pixel and answers colour questions
 * about it. A file that cannot be decoded leaves the array empty, so callers check loaded() before
 * they use At or CountNear.
 */
#include "tests/app/RenderShot.h"

#include "engine/app/CommandLine.h"

#include <algorithm>
#include <cstdlib>
#include <iomanip>
#include <sstream>
#include <stb/stb_image.h>

namespace rendertest {

int Distance(const Rgb& a, const Rgb& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

std::string FrameStepText() {
    std::ostringstream text;
    text << std::setprecision(9) << engine::CommandLine::kDefaultFrameStep;
    return text.str();
}

Shot::Shot(const std::string& file) {
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &width_, &height_, &channels, 3);
    if (data) {
        pixels_.assign(data, data + static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3);
        stbi_image_free(data);
    }
}

Rgb Shot::At(const glm::vec2& screenPoint) const {
    const int x = std::clamp(static_cast<int>(screenPoint.x), 0, width_ - 1);
    // The decoder puts the top row first while screen points count y from the bottom: in a frame
    // 640 high, y 0 reads row 639 and y 639 reads row 0.
    const int row = std::clamp(height_ - 1 - static_cast<int>(screenPoint.y), 0, height_ - 1);
    const std::size_t i =
        (static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
}

int Shot::CountNear(const engine::Rect& rect, const Rgb& colour, int tolerance) const {
    int count = 0;
    // The far edge is left out. Parts of the rectangle off the screen still count, each reading
    // the nearest edge pixel through At's clamping.
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.max().y); ++y) {
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.max().x); ++x) {
            count +=
                Distance(At({static_cast<float>(x), static_cast<float>(y)}), colour) <= tolerance ? 1 : 0;
        }
    }
    return count;
}

} // namespace rendertest
