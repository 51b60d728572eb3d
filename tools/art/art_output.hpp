#pragma once
// What the art generator writes: the graphics data files, the sources of the
// built-in pictures and the contact sheet.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/framebuffer.hpp"
#include "tools/art/art_pictures.hpp"

namespace zok::art {

// The three graphics data files, in the game's text format (signed decimal
// words, twenty to a line, separated by commas).
bool writeDataFiles(const PictureSet& set, const std::filesystem::path& directory);
// builtin_logo.cpp and builtin_badge.cpp: the words as C++ arrays.
bool writeBuiltinSources(const PictureSet& set, const std::filesystem::path& directory);
// The text of one built-in source.
std::string builtinSource(const std::string& arrayName, const Words& words,
                          const std::string& what);

// Every picture at its own size, and at three times its size, on two sheets.
Framebuffer contactSheet(const PictureSet& set);
Framebuffer zoomedSheet(const PictureSet& set);
// The pictures at their places on the game table.
Framebuffer tablePreview(const PictureSet& set);

}  // namespace zok::art
