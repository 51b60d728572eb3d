#pragma once
// The big-letter font: blackletter characters about 17 pixels high, one
// drawing-macro string per character code, drawn one after another from a
// start point. Callers draw a text twice (shadow, then text one pixel away).
#include <array>
#include <string>
#include <string_view>

namespace zok {

struct Game;
struct Platform;

// One macro string per character code 0-255; codes without a glyph (among
// them every umlaut and the sharp s) hold the empty string, which draws
// nothing and does not move the pen.
using GlyphTable = std::array<std::string, 256>;

// The 82 glyph strings at their codes, every other code empty.
GlyphTable buildFont();

// The font, built on first use and never changed afterwards.
const GlyphTable& glyphTable();

// Draws the code-page-437 text with its first character's top-left corner at
// (x, y), in the colour and macro scale given (the game passes scale 4). Sets
// the macro colour and scale and leaves the pen behind the last character;
// the macro angle is left as it was, so the text is upright only at 0 or 360.
void drawBigText(Platform& p, std::string_view text, int colour, int scale, int x, int y);
void drawBigText(Game& g, std::string_view text, int colour, int scale, int x, int y);

// The pair most screens draw, at scale 4: the text in shadowColour at
// (x, y), then in colour one pixel left and one down, so that the shadow
// shows right of and above the text.
void drawShadowedBigText(Game& g, std::string_view text, int shadowColour, int colour, int x,
                         int y);

}  // namespace zok
