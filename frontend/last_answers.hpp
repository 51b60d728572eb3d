#pragma once
// The start-up's answers of the last run (melodies, the name as typed, the
// level), kept in a small file of C:/ZOK in the user's data folder, so that
// a quick start can begin at the name entry with them.
#include <optional>
#include <string>
#include <string_view>

#include "game/game.hpp"
#include "platform/files.hpp"

namespace zok {

inline constexpr std::string_view kLastAnswersFile = "C:/ZOK/ANTWORT.TXT";

struct LastAnswers {
  bool melodyOff = false;
  std::string typedName;  // as the name field returned it, before the capitals
  bool beginner = false;
};

// The answers the last run wrote, or nothing: no such file, or one that is
// not what this program writes (every line is checked; a name that the name
// field could not have returned is left out).
std::optional<LastAnswers> readLastAnswers(const DriveC& drive);

// The file's text for these answers: "melody on|off", "name NAME", "level
// A|P", one a line.
std::string lastAnswersText(const LastAnswers& answers);
std::optional<LastAnswers> parseLastAnswers(std::string_view text);

// Writes this run's answers over the last; a folder that cannot be written
// only means they are not remembered.
void rememberAnswers(Game& g, const LastAnswers& answers);

}  // namespace zok
