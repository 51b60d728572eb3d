#pragma once
// Every sentence the game speaks, as German templates in one table
// (speech_texts.cpp), so that a translation can take them over in one place.
// A template's "{1}", "{2}", ... are filled in with the arguments in order.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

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

// The template as written in the table.
std::string_view sentenceTemplate(Said id);

// The template with "{n}" replaced by the n-th argument (1-based); a
// placeholder without an argument stays as written.
std::string sentence(Said id, std::span<const std::string_view> arguments);
inline std::string sentence(Said id, std::initializer_list<std::string_view> arguments = {}) {
  return sentence(id, std::span<const std::string_view>(arguments.begin(), arguments.size()));
}

}  // namespace zok
