/*
 * Puts cards into words through the sentence table, which leaves the order of value and colour to
 * each language. spokenCards strings together the results of spokenCard, which names the value
 * alone when the card has no colour from 1 to 4.
 */
#include "game/spoken_cards.hpp"

#include "platform/speech_texts.hpp"

namespace zok {
namespace {

std::string spokenValue(Language language, int value) {
  switch (value) {
    case CardValue::Stop:
      return sentence(language, Said::Stop);
    case CardValue::SideChange:
      return sentence(language, Said::SideChange);
    case CardValue::ColorChange:
      return sentence(language, Said::ColorChange);
    case CardValue::PlusTwo:
      return sentence(language, Said::PlusTwo);
    case CardValue::PlusFour:
      return sentence(language, Said::PlusFour);
    default:
      return std::to_string(value);
  }
}

}  // namespace

std::string spokenColor(Language language, int color) {
  constexpr Said kColors[] = {Said::Red, Said::Yellow, Said::Green, Said::Blue};
  // The order of kColors must follow the colour codes: code 1 reads kColors[0], red. The range
  // test keeps any other code from indexing outside the array.
  return color >= 1 && color <= 4 ? sentence(language, kColors[color - 1]) : "";
}

std::string spokenCard(Language language, const Card& card) {
  const std::string color = spokenColor(language, card.color);
  if (color.empty()) return spokenValue(language, card.value);
  return sentence(language, Said::CardName, {spokenValue(language, card.value), color});
}

std::string spokenCards(Language language, const CardList& cards, int count) {
  std::string out;
  for (int i = 1; i <= count; ++i) {
    // The separator goes before every card but the first, so three cards get two; a count of 0
    // gives an empty text.
    if (i > 1) out += sentence(language, Said::ListSeparator);
    out += spokenCard(language, cards[i]);
  }
  return out;
}

}  // namespace zok
