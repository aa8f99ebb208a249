#pragma once

#include "engine/render/Renderer.h"

#include <filesystem>
#include <string>

namespace engine {

// Writes a frame as a PNG file (top row first, as image files go), making the folder when needed.
// False, with the reason in error, when the frame is empty or the file cannot be written.
bool WritePng(const FrameImage& image, const std::filesystem::path& file, std::string& error);

} // namespace engine
