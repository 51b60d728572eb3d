#pragma once
// A game on the virtual host with simple generated pictures in every store,
// so that the table's tests do not depend on the art; cards, hands, and
// readers for text cells and the tone log.
#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/game.hpp"
#include "game/hand_order.hpp"
#include "game/human_turn.hpp"
#include "platform/font8x16.hpp"
#include "table/hand_layout.hpp"
#include "table/human_draw.hpp"
#include "tests/support/test_host.hpp"

namespace zok::test {

// A card of that value and colour with the picture the card tables give it
// (black cards take the pictures of the red group).
inline Card card(std::int16_t value, std::int16_t color) {
  const int group = color >= CardColor::Red && color <= CardColor::Blue ? color : 1;
  return {static_cast<std::int16_t>(15 * (group - 1) + value + 1), value, color};
}

inline void setHand(GameState& s, Player player, std::initializer_list<Card> cards) {
  countOf(s, player) = 0;
  for (const Card& c : cards) addToHand(s, player, c);
}

// Takes the rectangle into the slot; a fixture that does not fit is a fault
// of the test.
inline void captureFixture(const Screen& screen, int x2, int y2, std::span<std::int16_t> slot) {
  if (!getBlock(screen, 0, 0, x2, y2, slot)) throw std::logic_error("a fixture picture refused");
}

// Draws a filled rectangle framed in white on the cleared screen and takes it
// into the slot.
inline void makeBlock(Screen& screen, int width, int height, int fill,
                      std::span<std::int16_t> slot) {
  screen.clearScreen();
  screen.fillBox(0, 0, width - 1, height - 1, fill);
  screen.drawBox(0, 0, width - 1, height - 1, 15);
  captureFixture(screen, width - 1, height - 1, slot);
}

// Card faces 40 x 51 in a colour of their own (picture n in 1 + n mod 14),
// a blue card back, grey turn frames, buttons 91 x 50, a colour box with a
// closed white frame around (210, 230), a 50 x 50 badge and a 90 x 40 logo
// of three letters' worth of blocks.
inline void fillPictures(Game& g) {
  Screen& screen = g.p.screen;
  for (int n = 1; n <= 60; ++n) makeBlock(screen, 40, 51, 1 + n % 14, g.pics.cards.slot(n));
  makeBlock(screen, 40, 51, 9, g.pics.cards.slot(Pictures::kCardBackImage));
  for (int k = 1; k <= 5; ++k) makeBlock(screen, 40, 51, 7, g.pics.turnFrames.slot(k));
  makeBlock(screen, 91, 50, 12, g.pics.zokButton);
  makeBlock(screen, 91, 50, 10, g.pics.weiterButton);
  screen.clearScreen();
  screen.drawBox(5, 5, 38, 35, 15);
  captureFixture(screen, 44, 39, g.pics.colorBox);
  screen.clearScreen();
  screen.drawCircle(24, 24, 24, 15);
  captureFixture(screen, 49, 49, g.pics.badge);
  screen.clearScreen();
  screen.fillBox(2, 2, 24, 37, 4);
  screen.fillBox(32, 2, 54, 37, 1);
  screen.fillBox(62, 2, 84, 37, 2);
  // Like the game's logo, 30 of its 11 x 11 squares hold ink.
  screen.fillBox(11, 11, 21, 21, 0);
  screen.fillBox(66, 11, 76, 21, 0);
  captureFixture(screen, 89, 39, g.pics.logo);
  screen.clearScreen();
}

class TableTest : public ::testing::Test {
 protected:
  TableTest() {
    rig.platform.mouse.mouseInit();
    fillPictures(g);
  }
  VirtualHost& host() { return rig.host; }
  Screen& screen() { return rig.platform.screen; }
  const Framebuffer& picture() { return rig.platform.screen.framebuffer(); }

  TestRig rig;
  Game g{rig.platform};
};

// The characters shown in text row `row` from `column` on, read back through
// the glyphs (any non-black pixel counts as ink); '?' where no glyph matches.
inline std::string textAt(const Framebuffer& picture, int row, int column, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c) {
    unsigned char rows[16];
    for (int y = 0; y < 16; ++y) {
      rows[y] = 0;
      for (int x = 0; x < 8; ++x) {
        if (picture.at(8 * (c - 1) + x, 16 * (row - 1) + y) != 0) rows[y] |= 0x80 >> x;
      }
    }
    char found = '?';
    for (int code : {32}) {
      if (std::equal(rows, rows + 16, kFont8x16[code])) found = static_cast<char>(code);
    }
    for (int code = 1; code < 256 && found == '?'; ++code) {
      if (std::equal(rows, rows + 16, kFont8x16[code])) found = static_cast<char>(code);
    }
    text += found;
  }
  return text;
}

// The tones of the log at that frequency.
inline std::vector<ToneRecord> tonesAt(const VirtualHost& host, double frequencyHz) {
  std::vector<ToneRecord> found;
  for (const ToneRecord& t : host.tones()) {
    if (t.frequencyHz == frequencyHz) found.push_back(t);
  }
  return found;
}

// The human's hand sorted and redrawn at rest, as the model and the table
// leave it after a move.
inline void sortHumanHand(Game& g) {
  sortHand(g.s.humanHand, g.s.humanCount);
  redrawHumanHandAtRest(g);
}

// One card from the stack into the human's hand, shown on the table.
inline void humanDrawCardOnTable(Game& g, DrawReason reason) {
  TableHumanTurnPresenter table;
  humanDrawCard(g, table, reason);
}

}  // namespace zok::test
