/*
 * Builds the spoken sentences: a Said value picks a German template from a table, tr() turns it
 * into the run's language where that is not German, and sentence() puts the arguments in place of
 * {1}, {2} and so on. The table is indexed directly by the value of Said, so its order matters and
 * is checked at compile time.
 */
#include "platform/speech_texts.hpp"

#include <iterator>

#include "platform/cp437.hpp"

namespace zok {
namespace {

// The id is kept beside the text for inOrder() to compare with the entry's place; the lookup
// itself does not read it.
struct Template {
  Said id;
  std::string_view german;
};

// In the order of Said, which a check at compile time holds to.
constexpr Template kTemplates[] = {
    {Said::SpeechOn, "Sprache an. F2 schaltet sie aus."},
    {Said::SpeechOff, "Sprache aus."},
    {Said::MelodyQuestion, "Mit Melodie? J für ja, N für nein."},
    {Said::PressAnyKey, "Drücke eine Taste!"},
    {Said::NameQuestion, "Deinen Namen bitte. Tippe ihn und drücke Enter."},
    {Said::LevelQuestion,
     "Bei Anfänger spiele ich mit offenen Karten. Welcher Level? A für Anfänger, P für Profi."},
    {Said::BetterPlayer, "Ist kein besserer Spieler da? Drücke eine Taste!"},
    {Said::FinalQuestion,
     "Endstand {1} zu {2}. Gewonnene Spiele {3} zu {4}. Neues Spiel? J für ja, N für nein."},
    {Said::Farewell, "Hat mich sehr gefreut, {1}."},
    {Said::HighScoreTable, "Die Bestenliste. Pfeil hoch und runter blättern, Escape beendet sie."},
    {Said::HighScoreLine,
     "{1}. {2}, {3}: {4} zu {5} Punkte, {6} zu {7} Spiele, am {8} von {9} bis {10}."},
    {Said::ColorDialog, "Wähle die Farbe: Pfeiltasten wechseln sie, Enter nimmt sie. {1}."},
    {Said::ColorStep, "{1}."},
    {Said::RoundStart, "Runde {1}. {2} Karten auf dem Stapel."},
    {Said::TableKeys,
     "Pfeiltasten, Pos1 und Ende wählen eine Karte, Enter legt sie, S zieht vom Stapel, W ist "
     "Weiter, Z ruft ZOK, H sagt die Karten noch einmal."},
    {Said::HumanHand, "Du bist dran. Deine {1} Karten: {2}."},
    {Said::PileCard, "Oben liegt {1}."},
    {Said::PileCardAndColor, "Oben liegt {1}, gewünscht ist {2}."},
    {Said::PenaltyOwed, "Du sollst {1} Karten ziehen."},
    {Said::HumanLays, "Du legst {1}."},
    {Said::HumanDraws, "Du ziehst {1}."},
    {Said::HumanDrawsPenalty, "Strafkarte: {1}."},
    {Said::ComputerLays, "Computer legt {1}."},
    {Said::ComputerDraws, "Computer zieht eine Karte."},
    {Said::ComputerDrawsCard, "Computer zieht {1}."},
    {Said::ComputerDrawsPenalty, "Computer zieht eine Strafkarte."},
    {Said::ComputerDrawsPenaltyCard, "Computer zieht Strafkarte {1}."},
    {Said::ComputerCards, "Computer hat {1} Karten."},
    {Said::ColorChosenByHuman, "Du wünschst {1}."},
    {Said::ColorChosenByComputer, "Computer wünscht {1}."},
    {Said::Remark, "Computer sagt: {1}"},
    {Said::HumanZok, "Du rufst ZOK."},
    {Said::ComputerZok, "Computer ruft ZOK."},
    {Said::ZokTooEarly, "Zu früh für ZOK."},
    {Said::ZokPenalty, "Kein ZOK gerufen: drei Strafkarten."},
    {Said::CardRefused, "{1} geht nicht."},
    {Said::CursorCard, "{1}, {2} von {3}."},
    {Said::RoundWon, "Runde gewonnen. Computer bekommt {1} Punkte."},
    {Said::RoundLost, "Runde verloren. Du bekommst {1} Punkte."},
    {Said::Scores, "Stand: du {1}, Computer {2}."},
    {Said::CardName, "{1} {2}"},
    {Said::Red, "rot"},
    {Said::Yellow, "gelb"},
    {Said::Green, "grün"},
    {Said::Blue, "blau"},
    {Said::Stop, "Stop"},
    {Said::SideChange, "Seitenwechsel"},
    {Said::ColorChange, "Farbwechsel"},
    {Said::PlusTwo, "Plus 2"},
    {Said::PlusFour, "Plus 4"},
    {Said::ListSeparator, ", "},
};

constexpr std::size_t indexOf(Said id) {
  return static_cast<std::size_t>(id);
}

constexpr bool inOrder() {
  for (std::size_t i = 0; i < std::size(kTemplates); ++i) {
    if (indexOf(kTemplates[i].id) != i) return false;
  }
  // An entry missing in the middle fails in the loop, one missing at the end only here.
  // ListSeparator must stay the last value of Said, or this count has to name the new last one.
  return std::size(kTemplates) == indexOf(Said::ListSeparator) + 1;
}
static_assert(inOrder(), "the templates follow Said's order, one each");

}  // namespace

std::string_view germanTemplate(Said id) {
  return kTemplates[indexOf(id)].german;
}

std::string sentenceTemplate(Language language, Said id) {
  const std::string_view german = germanTemplate(id);
  if (language == Language::German) return std::string(german);
  // The German text itself is what tr() is given, in code page 437, while the templates and the
  // spoken text are UTF-8; hence the conversion there and back.
  return fromCp437(tr(language, toCp437(german)));
}

// Copies the template and replaces placeholders on the way: "{1}, {2} von {3}." with "rot 5", "2"
// and "7" becomes "rot 5, 2 von 7." Inserted arguments are not scanned again, so braces in them
// stay as they are.
std::string sentence(Language language, Said id, std::span<const std::string_view> arguments) {
  const std::string text = sentenceTemplate(language, id);
  std::string out;
  out.reserve(text.size() + 32);
  for (std::size_t at = 0; at < text.size(); ++at) {
    const std::size_t close = text.find('}', at);
    // Allows one or two characters between the braces: {1} has a distance of 2 and {10}, which the
    // high-score line needs, one of 3. An empty pair is copied as text.
    if (text[at] == '{' && close != std::string_view::npos && close > at + 1 && close - at <= 3) {
      std::size_t n = 0;
      bool digits = true;
      for (std::size_t k = at + 1; k < close; ++k) {
        digits = digits && text[k] >= '0' && text[k] <= '9';
        // For a character that is no digit n becomes meaningless, but digits is false by then and
        // n goes unused.
        n = n * 10 + static_cast<std::size_t>(text[k] - '0');
      }
      if (digits && n >= 1 && n <= arguments.size()) {
        out += arguments[n - 1];
        // Stops on the closing brace; the loop's own step then moves past it.
        at = close;
        continue;
      }
    }
    // A placeholder without a matching argument ends up here too and stays in the sentence as
    // written.
    out += text[at];
  }
  return out;
}

}  // namespace zok
