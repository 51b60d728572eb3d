#pragma once
// The card: picture number, value code and colour code, and the fixed facts
// about them (names of the codes, screen colours, points at round end).
#include <array>
#include <cstdint>

namespace zok {

// Value codes: 0-9 are the number cards.
namespace CardValue {
inline constexpr std::int16_t Stop = 10;
inline constexpr std::int16_t SideChange = 11;
inline constexpr std::int16_t ColorChange = 12;
inline constexpr std::int16_t PlusTwo = 13;
inline constexpr std::int16_t PlusFour = 14;
}  // namespace CardValue

// Colour codes. The two black codes are those of the wild cards as dealt from
// the card tables; once a colour has been chosen for a wild card on the pile,
// the card carries that colour code 1-4 from then on.
namespace CardColor {
inline constexpr std::int16_t Red = 1;
inline constexpr std::int16_t Yellow = 2;
inline constexpr std::int16_t Green = 3;
inline constexpr std::int16_t Blue = 4;
inline constexpr std::int16_t BlackWild = 5;
inline constexpr std::int16_t BlackPlusFour = 6;
}  // namespace CardColor

struct Card {
  std::int16_t image = 0;  // picture 1-60 (a face); 61 is the card back
  std::int16_t value = 0;  // CardValue
  std::int16_t color = 0;  // CardColor
  friend bool operator==(const Card&, const Card&) = default;
};

// Departure: every list holds all 108 cards, hands included, so that no hand
// can overflow however long a run of draws lasts (the original hands held 80
// and nothing stopped one from growing past that). Lists are 1-based: element
// 0 exists and is never used.
inline constexpr int kDeckSize = 108;
using CardList = std::array<Card, kDeckSize + 1>;

// Penalty points of a match: whoever reaches this first loses.
inline constexpr std::int16_t scoreLimit = 300;

// Palette index showing a card colour 1-4 (red 4, yellow 14, green 2, blue 1);
// 0 (black) for anything else.
constexpr std::int16_t screenColorOf(std::int16_t color) {
  constexpr std::array<std::int16_t, 5> kScreenColors{0, 4, 14, 2, 1};
  return color >= 1 && color <= 4 ? kScreenColors[color] : std::int16_t{0};
}

// A Stop or SideChange: the player who lays it moves again.
constexpr bool isReplayCard(const Card& c) {
  return c.value == CardValue::Stop || c.value == CardValue::SideChange;
}

// A ColorChange or PlusFour: the player who lays it chooses a colour.
constexpr bool isWildCard(const Card& c) {
  return c.value == CardValue::ColorChange || c.value == CardValue::PlusFour;
}

// Points a card left in hand costs at the end of a round.
constexpr std::int16_t cardPoints(std::int16_t value) {
  switch (value) {
    case CardValue::Stop:
    case CardValue::SideChange:
      return 20;
    case CardValue::ColorChange:
      return 30;
    case CardValue::PlusTwo:
      return 40;
    case CardValue::PlusFour:
      return 50;
    default:
      return value >= 0 && value <= 9 ? value : std::int16_t{0};
  }
}

}  // namespace zok
