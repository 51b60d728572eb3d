#pragma once
// The two pictures the program carries itself: the logo and the maker's badge,
// each an image block followed by zero words up to the size of its store.
#include <array>
#include <cstdint>

namespace zok {

extern const std::array<std::int16_t, 980> kBuiltinLogo;   // 90 x 40
extern const std::array<std::int16_t, 720> kBuiltinBadge;  // 50 x 50

}  // namespace zok
