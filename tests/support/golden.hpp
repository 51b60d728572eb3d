#pragma once
// Golden pictures: a scenario's picture compared with a PNG checked into
// tests/golden/. With ZOK_UPDATE_GOLDEN=1 in the environment the PNG is
// rewritten instead (review the diff of the PNGs before committing).
#include <optional>
#include <string>

#include "platform/framebuffer.hpp"

namespace zok::test {

// Reads a 640 x 480 paletted PNG in the 16 colours, as the hosts write them.
std::optional<Framebuffer> readPng(const std::string& path);

// An empty string when the picture equals tests/golden/NAME.png; otherwise
// what differs (the picture is then written to the build tree for a look).
std::string compareWithGolden(const Framebuffer& picture, const std::string& name);

}  // namespace zok::test
