#pragma once
// The standard 8x16 VGA glyphs in code page 437 order; bit 7 of a row is the
// leftmost pixel. Generated at build time from the console font.
namespace zok {
extern const unsigned char kFont8x16[256][16];
}
