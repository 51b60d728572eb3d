#include "table/hand_layout.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "platform/pixel_area.hpp"
#include "table/arithmetic.hpp"
#include "table/presentation.hpp"

namespace zok {
namespace {

constexpr int kRowCentre = 320;
constexpr int kMinStart = 40;
constexpr std::array<int, 4> kPitches{40, 32, 24, 16};
constexpr int kNarrowestPitch = 11;
constexpr int kCardWidth = 40;
// Up to this many cards the regular layout keeps the row inside 4-635.
constexpr int kLargestRegularHand = 52;

// A drawn card's flight takes steps rounded down, so towards a place on the
// right it overshoots by up to 13 pixels; with its last card's left edge at
// 594 or less a row's flights stay on the screen (the regular layout's last
// card is at 590 at most).
constexpr int kPackedRowRight = 594 + kCardWidth - 1;

// Departure: from 53 cards on the regular layout would put the last card
// past x 635 (and from 58 cards the first one at a negative x, off the
// screen, where the picture put is refused). Such hands are packed instead:
// the widest pitch that fits the row into x 4-633, the row centred in it.
HandLayout packedLayout(int cardCount) {
  const int stripWidth = kPackedRowRight - kRowLeft + 1;
  const int pitch = (stripWidth - kCardWidth) / (cardCount - 1);
  const int rowWidth = pitch * (cardCount - 1) + kCardWidth;
  const int x = kRowLeft + (stripWidth - rowWidth) / 2;
  return {x, x, pitch};
}

// Where a card of the row lies when put at rowY, empty if it would not be put
// (no picture, or off the screen).
PixelArea cardArea(const Game& g, Player player, int p, int rowY) {
  const bool human = player == Player::Human;
  const int image = human ? handOf(g.s, player)[p].image : compCardImage(g, handOf(g.s, player)[p]);
  const std::span<const std::int16_t> words = cardPicture(g, image).words;
  const int width = blockWidth(words), height = blockHeight(words);
  if (width < 1 || height < 1 || blockWords(width, height) > words.size()) return {};
  const int x = human ? humanCardX(g.s, p) : compCardX(g.s, p);
  const PixelArea area{x, rowY, x + width - 1, rowY + height - 1};
  return area.onScreen().contains(area) ? area : PixelArea{};
}

// The block that the row's cards, put with Pset at rowY, cover whole: from
// the first card's left edge to the furthest right edge, as high as the
// lowest card; empty unless every card is put and each one starts within or
// right after those before it.
PixelArea rowCover(const Game& g, Player player, int count, int rowY) {
  PixelArea cover;
  for (int p = 1; p <= count; ++p) {
    const PixelArea card = cardArea(g, player, p, rowY);
    if (card.empty() || (p > 1 && (card.left < cover.left || card.left > cover.right + 1))) {
      return {};
    }
    if (p == 1) {
      cover = card;
    } else {
      cover.right = std::max(cover.right, card.right);
      cover.bottom = std::min(cover.bottom, card.bottom);
    }
  }
  return cover;
}

// Clears the strip and draws the player's cards at rest at rowY. What the
// cards cover whole is left to them, as they are put over it at once: the
// computer's row is redrawn after every exchange of its replay tactic, and
// clearing under its cards was a large part of that.
void redrawRow(Game& g, Player player, int count, PixelArea strip, int rowY) {
  Screen& screen = g.p.screen;
  const PixelArea cover = rowCover(g, player, count, rowY);
  if (cover.empty() || !strip.contains(cover)) {
    screen.fillBox(strip.left, strip.top, strip.right, strip.bottom, 0);
  } else {
    if (cover.top > strip.top) screen.fillBox(strip.left, strip.top, strip.right, cover.top - 1, 0);
    if (cover.left > strip.left) {
      screen.fillBox(strip.left, cover.top, cover.left - 1, cover.bottom, 0);
    }
    if (cover.right < strip.right) {
      screen.fillBox(cover.right + 1, cover.top, strip.right, cover.bottom, 0);
    }
    if (cover.bottom < strip.bottom) {
      screen.fillBox(strip.left, cover.bottom + 1, strip.right, strip.bottom, 0);
    }
  }
  putHandRow(g, player, count, rowY, PutAction::Pset);
}

}  // namespace

HandLayout handLayout(int cardCount) {
  if (cardCount > kLargestRegularHand) return packedLayout(cardCount);
  const int half = cardCount / 2;
  int pitch = kNarrowestPitch;
  for (int candidate : kPitches) {
    if (kRowCentre - half * candidate >= kMinStart) {
      pitch = candidate;
      break;
    }
  }
  const int start = kRowCentre - half * pitch;
  return {start, roundHalfEvenDiv(2 * start - pitch, 2), pitch};
}

void layoutCompHand(Game& g) {
  const HandLayout layout = handLayout(g.s.compCount);
  g.s.compHandX = static_cast<std::int16_t>(layout.x);
  g.s.compHandPitch = static_cast<std::int16_t>(layout.pitch);
}

void layoutHumanHand(Game& g) {
  const HandLayout layout = handLayout(g.s.humanCount);
  g.s.humanHandX = static_cast<std::int16_t>(layout.x);
  g.s.humanHandPitch = static_cast<std::int16_t>(layout.pitch);
}

int compCardX(const GameState& s, int position) {
  return s.compHandX + (position - 1) * s.compHandPitch;
}

int humanCardX(const GameState& s, int position) {
  return s.humanHandX + (position - 1) * s.humanHandPitch;
}

void putHandRow(Game& g, Player player, int count, int rowY, PutAction action, int raisedCard,
                int raisedY) {
  const CardList& hand = handOf(g.s, player);
  for (int p = 1; p <= count; ++p) {
    const bool human = player == Player::Human;
    const int x = human ? humanCardX(g.s, p) : compCardX(g.s, p);
    const int y = p == raisedCard ? raisedY : rowY;
    const int image = human ? hand[p].image : compCardImage(g, hand[p]);
    put(g, x, y, cardPicture(g, image), action);
  }
}

void redrawCompHandAtRest(Game& g) {
  layoutCompHand(g);
  redrawRow(g, Player::Computer, g.s.compCount, {kRowLeft, kCompRowY, kRowRight, 130}, kCompRowY);
}

void drawCompHandLowered(Game& g, int p) {
  g.p.screen.fillBox(kRowLeft, kCompRowY, kRowRight, kCompRowBottom, 0);
  putHandRow(g, Player::Computer, g.s.compCount, kCompRowY, PutAction::Pset, p, kCompLoweredY);
}

void redrawHumanHandAtRest(Game& g) {
  const PointerHidden hidden(g);
  layoutHumanHand(g);
  redrawRow(g, Player::Human, g.s.humanCount, {kRowLeft, kHumanLiftedY, kRowRight, kHumanRowBottom},
            kHumanRowY);
}

void drawHumanHandLifted(Game& g, int p) {
  g.p.screen.fillBox(kRowLeft, kHumanRowY, kRowRight, kHumanRowBottom, 0);
  putHandRow(g, Player::Human, g.s.humanCount, kHumanRowY, PutAction::Pset, p, kHumanLiftedY);
}

}  // namespace zok
