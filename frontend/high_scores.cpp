#include "frontend/high_scores.hpp"

#include <optional>

#include "frontend/settings.hpp"
#include "game/cues.hpp"
#include "platform/cp437.hpp"
#include "platform/keyboard.hpp"
#include "platform/record_file.hpp"
#include "table/key_prompt.hpp"

namespace zok {
namespace {

// Where each field of a record lies.
struct RecordField {
  std::size_t offset;
  std::size_t width;
};
constexpr RecordField kName{0, 17}, kLevel{17, 5}, kCompPoints{22, 4}, kHumanPoints{26, 4},
    kCompRounds{30, 3}, kHumanRounds{33, 3}, kDate{36, 5}, kStartTime{41, 5}, kEndTime{46, 5};

constexpr int kWindowLines = 27;
constexpr int kLowestListedCode = 65;

std::string padded(std::string_view value, std::size_t width) {
  std::string text(value.substr(0, width));
  text.resize(width, ' ');
  return text;
}

// A number as text the old way: a blank in the place of the sign, the digits.
std::string numberText(int value) {
  return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string_view fieldOf(std::string_view record, RecordField field) {
  return record.substr(field.offset, field.width);
}

// The number in a field the way the old reader took it: blanks anywhere are
// skipped, a sign may lead, the digits up to the first other character count.
int fieldValue(std::string_view text) {
  int value = 0, sign = 1;
  bool started = false;
  for (char c : text) {
    if (c == ' ' || c == '\t') continue;
    if (!started && (c == '-' || c == '+')) {
      sign = c == '-' ? -1 : 1;
    } else if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
    } else {
      break;
    }
    started = true;
  }
  return sign * value;
}

std::string usingField(std::string_view format, std::string_view field) {
  return Screen::formatUsing(format, fieldValue(field));
}

// --- Reading the file for the table ----------------------------------------

// The file as far as it can be read; the first failure is kept, to be
// reported when the table is left.
class TableReader {
 public:
  explicit TableReader(Game& g, std::optional<FatalError>& failure) : failure_(failure) {
    try {
      file_.emplace(RecordFile::open(g.p.files, kHighScoreFile, kHighScoreRecordLength,
                                     RecordFile::Access::Read));
      recordCount_ = file_->wholeRecords();
    } catch (const FatalError& error) {
      keep(error);
    }
  }

  int recordCount() const { return recordCount_; }

  std::optional<std::string> record(int k) {
    if (!file_) return std::nullopt;
    try {
      return file_->readRecord(k);
    } catch (const FatalError& error) {
      keep(error);
      file_.reset();
      return std::nullopt;
    }
  }

 private:
  void keep(const FatalError& error) {
    if (!failure_) failure_ = error;
  }

  std::optional<FatalError>& failure_;
  std::optional<RecordFile> file_;
  int recordCount_ = 0;
};

// --- The table ---------------------------------------------------------------

struct ScoreWindow {
  int recordCount = 0;
  int firstShown = 1;
  int lastShown = 0;
};

ScoreWindow latestWindow(int recordCount) {
  if (recordCount >= kWindowLines)
    return {recordCount, recordCount - kWindowLines + 1, recordCount};
  return {recordCount, 1, recordCount};
}

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The table line of record k as said: the fields without their padding,
// the human's points and rounds first as the table shows them.
void announceHighScoreLine(Game& g, int k, std::string_view record) {
  Speech& speech = g.p.speech;
  if (!speech.heard()) return;
  const std::string_view date = fieldOf(record, kDate);
  const auto number = [&](RecordField field) {
    return std::to_string(fieldValue(fieldOf(record, field)));
  };
  const std::string day = std::string(date.substr(3, 2)) + "." + std::string(date.substr(0, 2));
  announce(speech, SpeechKind::Record, Said::HighScoreLine, std::to_string(k),
           fromCp437(shownName(g.p.language, trimmed(fieldOf(record, kName)))),
           fromCp437(tr(g.p.language, trimmed(fieldOf(record, kLevel)))), number(kHumanPoints),
           number(kCompPoints), number(kHumanRounds), number(kCompRounds), day,
           trimmed(fieldOf(record, kStartTime)), trimmed(fieldOf(record, kEndTime)));
}

void printHighScoreLine(Screen& screen, int k, std::string_view record, Language language) {
  const HighScoreLine line = highScoreLine(k, record, language);
  screen.printText(line.beforeTab);
  screen.tabTo(24);
  screen.printText(line.fromColumn24, true);
}

// The window's listed records from row 1, over whatever the last showing
// left there (a window with unlisted records shows fewer lines). The lines
// the earlier window did not show are said.
void showWindow(Game& g, TableReader& reader, const ScoreWindow& w, const ScoreWindow& earlier) {
  Screen& screen = g.p.screen;
  screen.locate(1, 1);
  screen.setTextColor(15);
  // Counted by lines, so that a window ending at the highest record number
  // ends too.
  for (int line = 0; line <= w.lastShown - w.firstShown; ++line) {
    const int k = w.firstShown + line;
    const std::optional<std::string> record = reader.record(k);
    if (!record) break;
    if (!isListedRecord(*record)) continue;
    printHighScoreLine(screen, k, *record, g.p.language);
    if (k < earlier.firstShown || k > earlier.lastShown) announceHighScoreLine(g, k, *record);
  }
}

void showTablePrompt(Screen& screen, Language language) {
  screen.locate(29, 22);
  screen.setTextColor(14);
  screen.printText(tr(language, "Drücke eine Taste !   [ ESC = ENDE ]"_cp));
  screen.setTextColor(15);
}

// Waits for a key that scrolls the window (true) or for Escape (false);
// every other key, and a scroll beyond the ends, shows the prompt again.
bool awaitScroll(Game& g, ScoreWindow& w) {
  for (;;) {
    showTablePrompt(g.p.screen, g.p.language);
    const std::string key = g.p.keyboard.waitKey(1);
    if (key == "\x1b") return false;
    const std::string up{'\0', static_cast<char>(scan::kUp)};
    const std::string down{'\0', static_cast<char>(scan::kDown)};
    if (key == up && w.firstShown > 1) {
      --w.firstShown, --w.lastShown;
      tone(g, 440, 0.1);
      return true;
    }
    if (key == down && w.firstShown + kWindowLines - 1 < w.recordCount) {
      ++w.firstShown, ++w.lastShown;
      tone(g, 1320, 0.1);
      return true;
    }
  }
}

// The lines of a first pass through the file would be cleared before the
// picture is shown again, so the records are only counted here.
void runTable(Game& g, std::optional<FatalError>& failure) {
  Screen& screen = g.p.screen;
  screen.clearScreen();
  TableReader reader(g, failure);
  screen.setTextColor(15);
  screen.clearScreen();
  ScoreWindow w = latestWindow(reader.recordCount());
  const AnswersOffered offered(g, AnswerKind::Choice, {"\x1b"});
  announce(g.p.speech, SpeechKind::Screen, Said::HighScoreTable);
  ScoreWindow earlier{0, 1, 0};
  do {
    showWindow(g, reader, w, earlier);
    earlier = w;
  } while (awaitScroll(g, w));
}

void appendRecord(Game& g) {
  RecordFile file = RecordFile::open(g.p.files, kHighScoreFile, kHighScoreRecordLength,
                                     RecordFile::Access::ReadWrite);
  // The file stays locked from the count to the write: copies of the game
  // that finish together append one after the other.
  const int firstFree = file.firstFreeRecord();
  file.writeRecord(firstFree, highScoreRecord(g.s, g.p.clock.dateText(), g.p.clock.timeText()));
  file.close();
  // A host with storage of its own (the web page's) keeps the file now.
  g.p.host.filesChanged();
}

}  // namespace

std::string highScoreRecord(const GameState& s, std::string_view dateText,
                            std::string_view timeText) {
  return padded(s.playerName, kName.width) + padded(s.levelName, kLevel.width) +
         padded(numberText(s.compPoints), kCompPoints.width) +
         padded(numberText(s.humanPoints), kHumanPoints.width) +
         padded(numberText(s.compGamesWon), kCompRounds.width) +
         padded(numberText(s.humanGamesWon), kHumanRounds.width) + padded(dateText, kDate.width) +
         padded(s.startTime, kStartTime.width) + padded(timeText, kEndTime.width);
}

bool isListedRecord(std::string_view record) {
  return !record.empty() && static_cast<unsigned char>(record[0]) >= kLowestListedCode;
}

// A field of the record in the language, padded to the field's width again.
std::string translatedField(Language language, std::string_view field) {
  std::string_view text = field.substr(0, field.find_last_not_of(' ') + 1);
  return padded(tr(language, text), field.size());
}

HighScoreLine highScoreLine(int k, std::string_view record, Language language) {
  const std::string_view date = fieldOf(record, kDate);
  const std::string_view name = fieldOf(record, kName);
  const std::string_view nameText = name.substr(0, name.find_last_not_of(' ') + 1);
  HighScoreLine line;
  line.beforeTab =
      Screen::formatUsing("####", k) + " " + padded(shownName(language, nameText), name.size());
  line.fromColumn24 = translatedField(language, fieldOf(record, kLevel)) + " " +
                      usingField("####", fieldOf(record, kHumanPoints)) + " :" +
                      usingField("####", fieldOf(record, kCompPoints)) + " " +
                      usingField("###", fieldOf(record, kHumanRounds)) + " :" +
                      usingField("###", fieldOf(record, kCompRounds)) +
                      std::string(tr(language, "  am ")) + std::string(date.substr(3, 2)) + "." +
                      std::string(date.substr(0, 2)) + std::string(tr(language, "   von ")) +
                      std::string(fieldOf(record, kStartTime)) + " - " +
                      std::string(fieldOf(record, kEndTime));
  return line;
}

void showHighScores(Game& g) {
  std::optional<FatalError> failure;
  runTable(g, failure);
  if (failure) throw FatalError(*failure);
}

void recordResult(Game& g) {
  g.p.screen.clearScreen();
  // Departure: a file-system error does not end the program on the spot.
  // The table of the records that could be read comes first and the report
  // follows once it is left; the records already in the file stay untouched.
  std::optional<FatalError> failure;
  try {
    appendRecord(g);
  } catch (const FatalError& error) {
    failure = error;
  }
  hidePointer(g);
  runTable(g, failure);
  if (failure) throw FatalError(*failure);
}

}  // namespace zok
