#pragma once
#include <string>

#include "platform/framebuffer.hpp"

namespace zok {

// Writes the picture as a 640 x 480 paletted PNG in the 16 VGA colours.
// Returns false (and says why on standard error) when the file cannot be written.
bool writePng(const Framebuffer& picture, const std::string& path);

}  // namespace zok
