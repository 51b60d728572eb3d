/*
 * Gives the spoken account of the game: calls of the two turns and events of the game become
 * sentences in the speech's language. Each text is built from a sentence pattern and the spoken
 * names of cards and colours, then handed to the speech with a kind such as Table, Cursor, Move or
 * Result. Methods that build their text here first ask whether speech is heard and leave at once
 * if not. The human's hand is read out from several places through one shared function, which
 * takes all it says from the current state.
 */
#include "table/spoken_table.hpp"

#include "game/spoken_cards.hpp"
#include "platform/cp437.hpp"

namespace zok {
namespace {

// The events get the game as const, yet speaking needs a Speech that can be changed; this hands it
// out.
Speech& speechOf(const Game& g) {
  return g.p.speech;
}

Language languageOf(const Game& g) {
  return g.p.speech.language();
}

// The pile card; a wild card with the colour asked for apart.
std::string pileSentence(Language language, const GameState& s) {
  const Card& top = topCard(s);
  // An ordinary card is named with its own colour. A wild card goes this way too while its colour
  // has no spoken name, as there is no wish to report yet.
  if (!isWildCard(top) || spokenColor(language, top.color).empty()) {
    return sentence(language, Said::PileCard, {spokenCard(language, top)});
  }
  // A copy with colour 0, so that the wished colour is not spoken as part of the card's name; it
  // follows as the second argument instead.
  const Card black{top.image, top.value, 0};
  return sentence(language, Said::PileCardAndColor,
                  {spokenCard(language, black), spokenColor(language, top.color)});
}

void say(const Game& g, SpeechKind kind, const std::string& text) {
  speechOf(g).say(kind, text);
}

}  // namespace

void announceHumanTurn(const Game& g) {
  if (!speechOf(g).heard()) return;
  const GameState& s = g.s;
  // Hand, pile card and any penalty owed are joined into one text and said in a single call, so
  // they stay together and in this order.
  std::string text = sentence(
      languageOf(g), Said::HumanHand,
      {std::to_string(s.humanCount), spokenCards(languageOf(g), s.humanHand, s.humanCount)});
  text += " " + pileSentence(languageOf(g), s);
  // With nothing owed the sentence is left out, so a penalty of 0 is never read out.
  if (s.pendingDraw > 0)
    text += " " + sentence(languageOf(g), Said::PenaltyOwed, {std::to_string(s.pendingDraw)});
  say(g, SpeechKind::Table, text);
}

void announceCardRefused(const Game& g, int i) {
  if (!speechOf(g).heard()) return;
  say(g, SpeechKind::Cursor,
      sentence(languageOf(g), Said::CardRefused, {spokenCard(languageOf(g), g.s.humanHand[i])}));
}

// --- The human's turn -------------------------------------------------------

void SpokenHumanTurn::cardMagnified(Game& g, int k) {
  if (!speechOf(g).heard()) return;
  // Position and count follow the card: the third of seven cards passes 3 and 7. The hand is
  // counted from 1, so k can be spoken as it is.
  say(g, SpeechKind::Cursor,
      sentence(languageOf(g), Said::CursorCard,
               {spokenCard(languageOf(g), g.s.humanHand[k]), std::to_string(k),
                std::to_string(g.s.humanCount)}));
}

void SpokenHumanTurn::cardRefused(Game& g, int i) {
  announceCardRefused(g, i);
}

void SpokenHumanTurn::zokPenaltyShown(Game& g) {
  announce(speechOf(g), SpeechKind::Move, Said::ZokPenalty);
}

void SpokenHumanTurn::zokTooEarly(Game& g) {
  announce(speechOf(g), SpeechKind::Move, Said::ZokTooEarly);
}

// --- The computer's turn ----------------------------------------------------

void SpokenComputerTurn::taunted(Game& g, std::string_view message, int /*column*/) {
  if (!speechOf(g).heard()) return;
  // The remark arrives in the CP437 character set and has to be converted before it joins the
  // other text.
  say(g, SpeechKind::Move, sentence(languageOf(g), Said::Remark, {fromCp437(message)}));
}

void SpokenComputerTurn::arrowTurned(Game& g) {
  // The arrow has come round to the human, so the hand is read out here, after the computer's
  // move.
  announceHumanTurn(g);
}

// --- The game's events ------------------------------------------------------

void SpokenEvents::roundStarted(const Game& g, int round, DealVariant /*variant*/) {
  if (!speechOf(g).heard()) return;
  std::string text = sentence(languageOf(g), Said::RoundStart,
                              {std::to_string(round), std::to_string(g.s.deckCount)});
  // The keys are explained in the first round only.
  if (round == 1) text += " " + sentence(languageOf(g), Said::TableKeys);
  say(g, SpeechKind::Table, text);
  // A turned-up Stop or SideChange gives the first move to the other player.
  if (g.s.turnOwner == TurnOwner::Human) {
    announceHumanTurn(g);
  } else {
    // The computer moves first, so only the pile card is told; the hand follows when the arrow
    // turns.
    say(g, SpeechKind::Table, pileSentence(languageOf(g), g.s));
  }
}

void SpokenEvents::cardPlayed(const Game& g, Player player, const Card& card,
                              std::string_view /*rule*/) {
  if (!speechOf(g).heard()) return;
  const Said id = player == Player::Human ? Said::HumanLays : Said::ComputerLays;
  say(g, SpeechKind::Move, sentence(languageOf(g), id, {spokenCard(languageOf(g), card)}));
  // A Stop or SideChange of the human's: the turn goes on with the hand as it is now.
  if (player == Player::Human && isReplayCard(card) && g.s.humanCount > 0) announceHumanTurn(g);
}

void SpokenEvents::cardDrawn(const Game& g, Player player, DrawReason reason, const Card& card) {
  if (!speechOf(g).heard()) return;
  // Both kinds of penalty share one wording; any other reason counts as an ordinary draw.
  const bool penalty = reason == DrawReason::Penalty || reason == DrawReason::ZokPenalty;
  if (player == Player::Human) {
    say(g, SpeechKind::Move,
        sentence(languageOf(g), penalty ? Said::HumanDrawsPenalty : Said::HumanDraws,
                 {spokenCard(languageOf(g), card)}));
  } else if (g.s.openCards) {
    say(g, SpeechKind::Move,
        sentence(languageOf(g), penalty ? Said::ComputerDrawsPenaltyCard : Said::ComputerDrawsCard,
                 {spokenCard(languageOf(g), card)}));
  } else {
    // The computer's cards are hidden here, so the sentence gets no card; naming it would give
    // away the hand.
    say(g, SpeechKind::Move,
        sentence(languageOf(g), penalty ? Said::ComputerDrawsPenalty : Said::ComputerDraws));
  }
}

void SpokenEvents::zokCalled(const Game& g, Player player) {
  announce(speechOf(g), SpeechKind::Move,
           player == Player::Human ? Said::HumanZok : Said::ComputerZok);
}

void SpokenEvents::colorChosen(const Game& g, Player player, int color) {
  announce(speechOf(g), SpeechKind::Move,
           player == Player::Human ? Said::ColorChosenByHuman : Said::ColorChosenByComputer,
           spokenColor(languageOf(g), color));
}

void SpokenEvents::roundEnded(const Game& g, Player winner, int points) {
  if (!speechOf(g).heard()) return;
  const Said id = winner == Player::Human ? Said::RoundWon : Said::RoundLost;
  // The points of the round come from the event but both scores from the state, the human's first,
  // so the state must hold the scores to be told when this is called.
  say(g, SpeechKind::Result,
      sentence(languageOf(g), id, {std::to_string(points)}) + " " +
          sentence(languageOf(g), Said::Scores,
                   {std::to_string(g.s.humanPoints), std::to_string(g.s.compPoints)}));
}

}  // namespace zok
