#pragma once
#include <string>

#include "platform/framebuffer.hpp"

namespace zok {

// Writes the picture as a 640 x 480 paletted PNG in the 16 VGA colours.
// Returns false (and says why on standard error) when the file cannot be written.
bool writePng(const Framebuffer& picture, const std::string& path);
// Writes the picture's top-left width x height pixels, each as a square of
// scale x scale pixels (an icon from a part of a picture).
bool writePngArea(const Framebuffer& picture, int width, int height, int scale,
                  const std::string& path);

}  // namespace zok
