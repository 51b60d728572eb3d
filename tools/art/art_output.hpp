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
// The web page's icon in the picture's top-left kIconSize pixels: the
// Farbwechsel card on black.
inline constexpr int kIconSize = 64;
Framebuffer iconPicture(const PictureSet& set);
// icon-64.png (the favicon), icon-192.png and icon-512.png: the icon blown
// up by whole factors.
bool writeIcons(const PictureSet& set, const std::filesystem::path& directory);

}  // namespace zok::art
