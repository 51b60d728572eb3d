/*
 * Turns the start-up answers into three text lines and back, and carries them to and from their
 * file. Writing goes through lastAnswersText and reading through parseLastAnswers, so the two must
 * change together: a single unknown line makes the parser give up the whole text. Failures stay
 * quiet, as an empty result or an early return.
 */
#include "frontend/last_answers.hpp"

#include <algorithm>
#include <fstream>

namespace zok {
namespace {

constexpr std::size_t kNameLength = 17;
// Far more than the three lines ever take; a bigger file is not ours.
constexpr std::size_t kLongestFile = 256;

// What the name field can return: 1-17 printable code-page-437 characters,
// the first not one the field refuses at the start.
bool isTypedName(std::string_view name) {
  if (name.empty() || name.size() > kNameLength) return false;
  const auto first = static_cast<unsigned char>(name.front());
  // The bounds of the line editor's first-character filter; the cast keeps codes above 127 from
  // comparing as negative.
  if (first < 48 || first > 148) return false;
  return std::all_of(name.begin(), name.end(), [](const char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 32 && code != 127 && code != 255;
  });
}

}  // namespace

std::string lastAnswersText(const LastAnswers& answers) {
  return std::string("melody ") + (answers.melodyOff ? "off" : "on") + "\nname " +
         answers.typedName + "\nlevel " + (answers.beginner ? "A" : "P") + "\n";
}

std::optional<LastAnswers> parseLastAnswers(std::string_view text) {
  LastAnswers answers;
  bool melody = false, level = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;  // every line ends
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (line == "melody on" || line == "melody off") {
      answers.melodyOff = line == "melody off";
      melody = true;
    } else if (line == "level A" || line == "level P") {
      answers.beginner = line == "level A";
      level = true;
    } else if (line.starts_with("name ")) {
      const std::string_view name = line.substr(5);
      // A refused name, such as the empty one in "name ", leaves typedName empty while the other
      // answers still count.
      if (isTypedName(name)) answers.typedName = std::string(name);
    } else {
      return std::nullopt;
    }
  }
  // The name line may be missing; of repeated lines the last wins.
  if (!melody || !level) return std::nullopt;
  return answers;
}

std::optional<LastAnswers> readLastAnswers(const DriveC& drive) {
  const auto path = drive.findForReading(kLastAnswersFile);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  std::string text;
  char c = 0;
  while (text.size() <= kLongestFile && in.get(c)) text += c;
  // A 257th character ends the loop and is refused by size; a failed open or read never sets eof.
  if (!in.eof() || text.size() > kLongestFile) return std::nullopt;
  return parseLastAnswers(text);
}

void rememberAnswers(Game& g, const LastAnswers& answers) {
  const auto path = g.p.files.placeForWriting(kLastAnswersFile);
  if (!path) return;
  {
    std::ofstream out(*path, std::ios::binary | std::ios::trunc);
    out << lastAnswersText(answers);
    if (!out.flush()) return;
  }
  // Reached only after a successful flush, with the stream already closed by the block's end.
  g.p.host.filesChanged();
}

}  // namespace zok
