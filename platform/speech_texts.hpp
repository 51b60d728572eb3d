#pragma once
// Every sentence the game speaks, as German templates in one table
// (speech_texts.cpp); the text catalog translates them like every other text
// (po/en.po). A template's "{1}", "{2}", ... are filled in with the
// arguments in order; the sentences are UTF-8, as voices and pages take them.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/catalog.hpp"

namespace zok {

enum class Said {
  // Speech itself
  SpeechOn,
  SpeechOff,
  // The start-up and end screens
  MelodyQuestion,
  PressAnyKey,
  NameQuestion,
  LevelQuestion,
  BetterPlayer,
  FinalQuestion,
  Farewell,
  HighScoreTable,
  HighScoreLine,
  // The colour dialog
  ColorDialog,
  ColorStep,
  // The table
  RoundStart,
  TableKeys,
  HumanHand,
  PileCard,
  PileCardAndColor,
  PenaltyOwed,
  HumanLays,
  HumanDraws,
  HumanDrawsPenalty,
  ComputerLays,
  ComputerDraws,
  ComputerDrawsCard,
  ComputerDrawsPenalty,
  ComputerDrawsPenaltyCard,
  ComputerCards,
  ColorChosenByHuman,
  ColorChosenByComputer,
  Remark,
  HumanZok,
  ComputerZok,
  ZokTooEarly,
  ZokPenalty,
  CardRefused,
  CursorCard,
  RoundWon,
  RoundLost,
  Scores,
  // Card names: value, then colour
  CardName,
  Red,
  Yellow,
  Green,
  Blue,
  Stop,
  SideChange,
  ColorChange,
  PlusTwo,
  PlusFour,
  ListSeparator,
};

// The German template as written in the table (the catalog's key).
std::string_view germanTemplate(Said id);
// The template in the language.
std::string sentenceTemplate(Language language, Said id);

// The template in the language with "{n}" replaced by the n-th argument
// (1-based); a placeholder without an argument stays as written.
std::string sentence(Language language, Said id, std::span<const std::string_view> arguments);
inline std::string sentence(Language language, Said id,
                            std::initializer_list<std::string_view> arguments = {}) {
  return sentence(language, id,
                  std::span<const std::string_view>(arguments.begin(), arguments.size()));
}

}  // namespace zok
