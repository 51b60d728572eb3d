#include "game/spoken_cards.hpp"

#include "platform/speech_texts.hpp"

namespace zok {
namespace {

std::string spokenValue(int value) {
  switch (value) {
    case CardValue::Stop:
      return sentence(Said::Stop);
    case CardValue::SideChange:
      return sentence(Said::SideChange);
    case CardValue::ColorChange:
      return sentence(Said::ColorChange);
    case CardValue::PlusTwo:
      return sentence(Said::PlusTwo);
    case CardValue::PlusFour:
      return sentence(Said::PlusFour);
    default:
      return std::to_string(value);
  }
}

}  // namespace

std::string spokenColor(int color) {
  constexpr Said kColors[] = {Said::Red, Said::Yellow, Said::Green, Said::Blue};
  return color >= 1 && color <= 4 ? sentence(kColors[color - 1]) : "";
}

std::string spokenCard(const Card& card) {
  const std::string color = spokenColor(card.color);
  if (color.empty()) return spokenValue(card.value);
  return sentence(Said::CardName, {spokenValue(card.value), color});
}

std::string spokenCards(const CardList& cards, int count) {
  std::string out;
  for (int i = 1; i <= count; ++i) {
    if (i > 1) out += sentence(Said::ListSeparator);
    out += spokenCard(cards[i]);
  }
  return out;
}

}  // namespace zok
