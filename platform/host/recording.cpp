/*
 * Turns a session into lines of text and back. RecordingWriter puts out the six header lines, then
 * files, steps and a report as they come, and an end line; RecordingReader takes the same lines in
 * one pass and stops at the first fault, named with its line number. Steps with nothing in them
 * are only counted and share one ".N" line. Clock readings are written relative to the reading
 * before, so both sides keep the last one, and a line's meaning depends on the lines above it.
 */
#include "platform/host/recording.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>
#include <string_view>

namespace zok {
namespace {

// Checked once a line has been read, without its line end: 65536 characters pass, 65537 do not.
constexpr std::size_t kLongestLine = 65536;
// Readings beyond this (about 31 years) are not a session's.
constexpr double kLatestReadingSeconds = 1e9;
constexpr std::string_view kVersionWord = "zok-recording";
constexpr std::string_view kReportWord = "report ";
constexpr std::string_view kUserFileWord = "file ";
constexpr std::string_view kDataFileWord = "data ";
constexpr std::string_view kBytesWord = "bytes ";
constexpr std::string_view kAbsentWord = "absent";
constexpr std::string_view kLanguageWord = "language";
constexpr std::string_view kStartWord = "start";
constexpr std::string_view kSpeechWord = "speech";
// The two values of a yes/no choice line: no, yes.
constexpr std::string_view kStartValues[] = {"full", "quick"};
constexpr std::string_view kSpeechValues[] = {"off", "on"};
// A user file's bytes go this many to a line (76 characters of base64).
constexpr std::size_t kBytesALine = 57;
constexpr std::string_view kBase64Digits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The fewest decimals that, read and added to `base`, give `seconds` exactly;
// empty when none do.
std::string shortestDecimals(double seconds, double base = 0) {
  char text[64];
  for (int decimals = 0; decimals <= 24; ++decimals) {
    std::snprintf(text, sizeof text, "%.*f", decimals, seconds - base);
    // The text is read back the way the reader will do it, base added, so only an exact match
    // counts. For 0.5 with base 0, no decimals do not give 0.5 back, one decimal does.
    if (base + std::strtod(text, nullptr) == seconds) return text;
  }
  return "";
}

std::string shortestSeconds(double seconds) {
  std::string text = shortestDecimals(seconds);
  // Very small values may need more than 24 decimals. Seventeen significant digits bring back any
  // finite double, and secondsValue reads the exponent form too.
  if (text.empty()) {
    char exact[40];
    std::snprintf(exact, sizeof exact, "%.17g", seconds);
    text = exact;
  }
  return text;
}

// Rounds to the nearest microsecond, so that a reading a hair below a whole one, as binary
// fractions often are, is not counted one too low.
long long microseconds(double seconds) {
  return std::llround(seconds * 1e6);
}

// The whole text must be the number: "12x", a leading space or plus sign, and a value too large
// for the type all fail. `into` may have been changed even then.
template <typename Number>
bool wholeNumber(std::string_view text, Number& into) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, into);
  return error == std::errc{} && at == end;
}

bool secondsValue(std::string_view text, double& into) {
  if (text.empty() || text.size() > 40) return false;
  // strtod needs a terminating zero, which a view into a line does not have.
  const std::string copy(text);
  char* end = nullptr;
  into = std::strtod(copy.c_str(), &end);
  return end == copy.c_str() + copy.size() && std::isfinite(into) && into >= 0;
}

// Checks the form MM-DD-YYYY and the ranges only. The day is not compared with the length of the
// month, so 02-31 passes.
bool validDate(std::string_view text) {
  if (text.size() != 10 || text[2] != '-' || text[5] != '-') return false;
  int month = 0, day = 0, year = 0;
  return wholeNumber(text.substr(0, 2), month) && wholeNumber(text.substr(3, 2), day) &&
         wholeNumber(text.substr(6, 4), year) && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// Lower case only, as keyToken writes it.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// "6a" -> "j", "004b" -> "\0K": a key as one character or 0 and a scan code.
bool keyBytes(std::string_view hex, std::string& into) {
  if (hex.size() != 2 && hex.size() != 4) return false;
  into.clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = hexDigit(hex[i]), low = hexDigit(hex[i + 1]);
    if (high < 0 || low < 0) return false;
    into += static_cast<char>(high * 16 + low);
  }
  // The first byte tells the two kinds apart: a single character is never 0, and a pair must begin
  // with 0. So "00" and "6a4b" are refused.
  return into.size() == 1 ? into[0] != 0 : into[0] == 0;
}

std::string keyToken(const std::string& key) {
  std::string token = "k";
  // As unsigned char, a byte above 127 stays two digits (e4); as a negative char it would be
  // widened to more and cut short.
  for (unsigned char c : key) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", c);
    token += hex;
  }
  return token;
}

std::string base64(std::string_view bytes) {
  std::string text;
  for (std::size_t at = 0; at < bytes.size(); at += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - at);
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < 3; ++i) {
      group = group << 8 | (i < n ? static_cast<unsigned char>(bytes[at + i]) : 0);
    }
    for (std::size_t i = 0; i < 4; ++i) {
      // A group of n bytes fills n + 1 digits and "=" makes up the rest: "A" is 65, the group
      // 0x410000, the text "QQ==".
      text += i <= n ? kBase64Digits[(group >> (18 - 6 * i)) & 63] : '=';
    }
  }
  return text;
}

// Base64 in groups of four, "=" only at the end; false for anything else.
bool fromBase64(std::string_view text, std::string& into) {
  // Bytes are appended as the groups are read, so after a failure `into` may hold the part before
  // the fault. Callers decode into a string of their own first.
  if (text.empty() || text.size() % 4 != 0) return false;
  for (std::size_t at = 0; at < text.size(); at += 4) {
    const bool last = at + 4 == text.size();
    // Only the last group may be padded. An "=" anywhere else is looked up as a digit and not
    // found, which refuses "AB=C" as well as padding in the middle.
    const std::size_t padding =
        last ? static_cast<int>(text[at + 3] == '=') + static_cast<int>(text[at + 2] == '=') : 0;
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      const std::size_t digit = i < 4 - padding ? kBase64Digits.find(text[at + i]) : 0;
      if (digit == std::string_view::npos) return false;
      group = group << 6 | static_cast<std::uint32_t>(digit);
    }
    for (std::size_t i = 0; i < 3 - padding; ++i) {
      into += static_cast<char>((group >> (16 - 8 * i)) & 255);
    }
  }
  return true;
}

bool isSha256(std::string_view text) {
  return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Splits at each single space and keeps empty words: "a  b" gives "a", "" and "b", so a space too
// many changes the count and the line is refused. The words are views into the line and last only
// until it changes.
std::vector<std::string_view> wordsOf(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (start <= line.size()) {
    const std::size_t end = std::min(line.find(' ', start), line.size());
    words.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// Reads the recording line by line, knowing where it is.
class RecordingReader {
 public:
  RecordingReader(std::istream& in, std::span<const KnownFile> knownFiles)
      : in_(in), knownFiles_(knownFiles) {}

  RecordingParseResult read() {
    if (!header()) return result_;
    while (!done_ && nextLine()) bodyLine();
    // Missing bytes are reported before the missing end line, since they say more exactly where
    // the recording was cut.
    if (result_.error.empty() && bytesToCome_ > 0) bytesStopShort();
    if (result_.error.empty() && !done_) {
      fail("the recording stops without its end line (cut off)");
    }
    // A whole line after the end is the fault named here; one without a line end has already been
    // reported by nextLine.
    if (result_.error.empty() && nextLine()) fail("a line after the end");
    return result_;
  }

 private:
  // Keeps the first fault, as later ones may only follow from it. Always returns false, so that a
  // caller can report and give up in one statement.
  bool fail(const std::string& what) {
    if (result_.error.empty()) result_.error = "line " + std::to_string(line_) + ": " + what;
    return false;
  }

  // The next line into line_; false at the end of the file or on a fault.
  bool nextLine() {
    if (!result_.error.empty()) return false;
    if (!std::getline(in_, text_)) return false;
    ++line_;
    // getline meets the end of the file only when no line end came first. Such a line may be half
    // written, so even a complete-looking "end" is refused.
    if (in_.eof()) return fail("the line is cut off (no line end)");
    if (text_.size() > kLongestLine) return fail("the line is too long");
    return true;
  }

  bool header() {
    if (!nextLine()) return fail("not a recording (empty)");
    const std::string version(kVersionWord);
    if (!text_.starts_with(version + " ")) return fail("not a recording of zok");
    int number = 0;
    if (!wholeNumber(std::string_view(text_).substr(version.size() + 1), number)) {
      return fail("not a recording of zok");
    }
    if (number != kRecordingVersion) {
      return fail("a recording of version " + std::to_string(number) + ", this zok reads " +
                  std::to_string(kRecordingVersion));
    }
    Recording& r = result_.recording;
    if (!nextLine() || !text_.starts_with("clock ") ||
        !secondsValue(std::string_view(text_).substr(6), r.startTimeOfDay) ||
        r.startTimeOfDay >= 86400) {
      return fail("the second line must be \"clock SECONDS\" (the start's time of day)");
    }
    if (!nextLine() || !text_.starts_with("date ") ||
        !validDate(std::string_view(text_).substr(5))) {
      return fail("the third line must be \"date MM-DD-YYYY\"");
    }
    r.date = text_.substr(5);
    // The order matters: each call reads the next line, and && stops at the first that fails.
    return languageLine() && yesNoLine(kStartWord, kStartValues, "fifth", r.choices.quickStart) &&
           yesNoLine(kSpeechWord, kSpeechValues, "sixth", r.choices.speech);
  }

  // "language LANG" or "language LANG GIVEN": the run's language, and the
  // choice the session was given.
  bool languageLine() {
    SessionChoices& c = result_.recording.choices;
    const std::vector<std::string_view> words =
        nextLine() ? wordsOf(text_) : std::vector<std::string_view>{};
    const std::optional<Language> language =
        words.size() >= 2 ? languageNamed(words[1]) : std::nullopt;
    const bool givenKnown =
        words.size() == 2 || (words.size() == 3 && (languageNamed(words[2]) || words[2] == "auto"));
    if (words.empty() || words[0] != kLanguageWord || !language || !givenKnown) {
      return fail(
          "the fourth line must be \"language de\" or \"language en\" (the run's "
          "language), with the choice given after it if one was (de, en or auto)");
    }
    c.language = *language;
    if (words.size() == 3) c.languageGiven = std::string(words[2]);
    return true;
  }

  // "WORD NO" or "WORD YES".
  bool yesNoLine(std::string_view word, const std::string_view (&values)[2], const char* which,
                 bool& into) {
    const std::string no = std::string(word) + " " + std::string(values[0]);
    const std::string yes = std::string(word) + " " + std::string(values[1]);
    if (!nextLine() || (text_ != no && text_ != yes)) {
      return fail(std::string("the ") + which + " line must be \"" + no + "\" or \"" + yes + "\"");
    }
    into = text_ == yes;
    return true;
  }

  // While bytes of a user file are due, nothing but bytes lines may come. Otherwise the start of
  // the line decides its kind, and whatever no other kind claims is taken as a step.
  void bodyLine() {
    Recording& r = result_.recording;
    if (bytesToCome_ > 0) {
      if (text_.starts_with(kBytesWord)) {
        bytesLine();
      } else {
        bytesStopShort();
      }
    } else if (text_.starts_with(kBytesWord)) {
      fail("bytes without a file line before them");
    } else if (text_.starts_with(kUserFileWord) || text_.starts_with(kDataFileWord)) {
      fileLine();
    } else if (text_ == "end") {
      r.endLine = line_;
      done_ = true;
    } else if (text_.starts_with(kReportWord)) {
      if (r.report) fail("a second report");
      r.report = text_.substr(kReportWord.size());
    } else if (text_.starts_with(".")) {
      std::uint64_t count = 0;
      if (!wholeNumber(std::string_view(text_).substr(1), count) || count == 0) {
        fail("\".N\" needs a number of steps");
      }
      // Empty steps only advance the count and are not stored. After ".3" at the start, the next
      // step line is step 3 and the count becomes 4.
      r.stepCount += count;
    } else {
      stepLine();
    }
  }

  void bytesStopShort() {
    // Bytes are due only after fileLine has added a user file, so there is a last file, and it is
    // the one meant.
    const RecordedFile& file = result_.recording.files.back();
    fail("the bytes of " + file.dosPath + " stop short (" + std::to_string(file.bytes.size()) +
         " of " + std::to_string(file.size) + ")");
  }

  void bytesLine() {
    RecordedFile& file = result_.recording.files.back();
    std::string bytes;
    if (!fromBase64(std::string_view(text_).substr(kBytesWord.size()), bytes)) {
      fail("the bytes are not base64");
    } else if (bytes.size() > bytesToCome_) {
      // Tested before anything is added, so the file never grows past its stated size and the
      // unsigned remainder cannot wrap.
      fail("more bytes than the " + std::to_string(file.size) + " of " + file.dosPath);
    } else {
      file.bytes += bytes;
      bytesToCome_ -= bytes.size();
    }
  }

  const KnownFile* knownFile(std::string_view name) const {
    for (const KnownFile& known : knownFiles_) {
      if (known.dosPath == name) return &known;
    }
    return nullptr;
  }

  // "file NAME SIZE" (bytes lines follow) or "data NAME SIZE SHA256", or
  // either with "absent".
  void fileLine() {
    const std::vector<std::string_view> words = wordsOf(text_);
    RecordedFile file;
    // The constant ends in a space, which wordsOf has split off; its first four characters are the
    // bare word.
    file.userFile = words[0] == kUserFileWord.substr(0, 4);
    file.line = line_;
    const KnownFile* known = words.size() >= 2 ? knownFile(words[1]) : nullptr;
    // The name must be on the list of known files and be of the kind the line says: a data file's
    // name in a "file" line is refused.
    if (known == nullptr || known->userFile != file.userFile) {
      fail("\"" + std::string(words.size() >= 2 ? words[1] : "") + "\" is not " +
           (file.userFile ? "a file of the user's" : "a data file of the game's"));
      return;
    }
    file.dosPath = std::string(known->dosPath);
    for (const RecordedFile& earlier : result_.recording.files) {
      if (earlier.dosPath == file.dosPath) {
        fail("a second line for " + file.dosPath + " (line " + std::to_string(earlier.line) + ")");
        return;
      }
    }
    const std::size_t wordsPresent = file.userFile ? 3 : 4;
    // "absent" is looked for first, because a user file's size stands in the same place. The word
    // count is checked before the fourth word is touched.
    if (words.size() == 3 && words[2] == kAbsentWord) {
      file.present = false;
    } else if (words.size() == wordsPresent && wholeNumber(words[2], file.size) &&
               (file.userFile || isSha256(words[3]))) {
      file.present = true;
      if (!file.userFile) file.sha256 = std::string(words[3]);
    } else {
      fail(file.userFile ? R"(a file line is "file NAME SIZE" or "file NAME absent")"
                         : R"(a data line is "data NAME SIZE SHA256" or "data NAME absent")");
      return;
    }
    // From here on bodyLine wants bytes lines until this many have come. A user file of size 0
    // needs none.
    if (file.userFile) bytesToCome_ = file.size;
    result_.recording.files.push_back(std::move(file));
  }

  void stepLine() {
    Recording& r = result_.recording;
    RecordedStep step;
    // Steps are numbered from 0 across empty and filled ones alike, so the count before this step
    // is its number.
    step.step = r.stepCount++;
    step.line = line_;
    std::istringstream words(text_);
    std::string word;
    while (words >> word) {
      if (!stepWord(word, step)) return;
    }
    if (step.empty()) {
      fail("a step line with nothing in it");
      return;
    }
    r.steps.push_back(std::move(step));
  }

  bool stepWord(const std::string& word, RecordedStep& step) {
    // The stream never hands over an empty word, so there is a first character to switch on and to
    // cut off.
    const std::string_view rest = std::string_view(word).substr(1);
    switch (word[0]) {
      case '+':
      case '~':
      case '=':
        return readingWord(word[0], rest, step);
      case 'k': {
        std::string key;
        if (!keyBytes(rest, key)) return fail("\"" + word + "\" is not a key");
        step.keys.push_back(std::move(key));
        return true;
      }
      case 'm': {
        const std::size_t comma = rest.find(',');
        PointerAt at;
        if (comma == std::string_view::npos || !wholeNumber(rest.substr(0, comma), at.x) ||
            !wholeNumber(rest.substr(comma + 1), at.y) || at.x < 0 || at.x > 639 || at.y < 0 ||
            at.y > 479) {
          return fail("\"" + word + "\" is not a pointer position");
        }
        step.pointer = at;
        return true;
      }
      case 'b': {
        int buttons = 0;
        if (!wholeNumber(rest, buttons) || buttons < 0 || buttons > 7) {
          return fail("\"" + word + "\" is not a button state");
        }
        step.buttons = buttons;
        return true;
      }
      case 'd':
        if (!validDate(rest)) return fail("\"" + word + "\" is not a date");
        step.date = std::string(rest);
        return true;
      case 'q':
        // "q" stands alone; with anything after it, it falls through to the general fault below.
        if (!rest.empty()) break;
        step.quit = true;
        return true;
      default:
        break;
    }
    return fail("\"" + word + "\" is not understood");
  }

  // The reverse of readingToken: "+" counts whole microseconds from the last reading, "~" adds
  // seconds to it, "=" gives the time itself. Readings may repeat but not go back, and a step
  // holds one at most.
  bool readingWord(char kind, std::string_view rest, RecordedStep& step) {
    if (step.reading) return fail("two clock readings in one step");
    double seconds = 0;
    if (kind == '+') {
      long long delta = 0;
      if (!wholeNumber(rest, delta)) return fail("\"+" + std::string(rest) + "\" is not a reading");
      if (delta < 0) return fail("a clock reading out of order (earlier than the one before)");
      // The limit is applied before the sum, which therefore stays far inside the range of a long
      // long.
      if (static_cast<double>(delta) > kLatestReadingSeconds * 1e6)
        return fail("a clock reading past any session");
      // The last reading is rounded to microseconds before adding, exactly as the writer did:
      // after 1.5, "+250000" gives 1750000 / 1e6 = 1.75.
      seconds = static_cast<double>(microseconds(lastReading_) + delta) / 1e6;
    } else if (kind == '~') {
      double after = 0;
      if (!secondsValue(rest, after))
        return fail("\"~" + std::string(rest) + "\" is not a reading");
      seconds = lastReading_ + after;
    } else {
      if (!secondsValue(rest, seconds))
        return fail("\"=" + std::string(rest) + "\" is not a reading");
      if (seconds < lastReading_) {
        return fail("a clock reading out of order (" + std::string(rest) + " s after " +
                    shortestSeconds(lastReading_) + " s)");
      }
    }
    if (seconds > kLatestReadingSeconds) return fail("a clock reading past any session");
    step.reading = seconds;
    lastReading_ = seconds;
    return true;
  }

  std::istream& in_;
  std::span<const KnownFile> knownFiles_;
  std::uint64_t bytesToCome_ = 0;  // of the last user file
  RecordingParseResult result_;
  std::string text_;
  int line_ = 0;
  bool done_ = false;
  double lastReading_ = 0;
};

}  // namespace

RecordingParseResult parseRecording(std::istream& in, std::span<const KnownFile> knownFiles) {
  return RecordingReader(in, knownFiles).read();
}

// Picks the first form that gives the reading back exactly, trying "+" first. From 1.5 to 1.75 it
// is "+250000"; a reading that is no whole number of microseconds gets "~" with the difference, or
// "=" when no decimals added to the previous one hit it.
std::string readingToken(double previous, double reading) {
  const long long us = microseconds(reading);
  if (static_cast<double>(us) / 1e6 == reading) {
    const long long delta = us - microseconds(previous);
    if (delta >= 0 && static_cast<double>(microseconds(previous) + delta) / 1e6 == reading) {
      return "+" + std::to_string(delta);
    }
  }
  if (reading >= previous) {
    const std::string after = shortestDecimals(reading, previous);
    if (!after.empty()) return "~" + after;
  }
  return "=" + shortestSeconds(reading);
}

RecordingWriter::RecordingWriter(std::ostream& out, double startTimeOfDay, const std::string& date,
                                 const SessionChoices& choices)
    : out_(out) {
  // The six lines stand in the order in which the reader's header() demands them. The yes/no
  // choices index their pairs of words, no first.
  out_ << kVersionWord << ' ' << kRecordingVersion << '\n'
       << "clock " << shortestSeconds(startTimeOfDay) << '\n'
       << "date " << date << '\n'
       << kLanguageWord << ' ' << languageName(choices.language)
       << (choices.languageGiven.empty() ? "" : " " + choices.languageGiven) << '\n'
       << kStartWord << ' ' << kStartValues[choices.quickStart] << '\n'
       << kSpeechWord << ' ' << kSpeechValues[choices.speech] << '\n';
}

// Changes nothing, so that endingWith can use it without ending the count.
std::string RecordingWriter::emptyStepsLine() const {
  return emptySteps_ > 0 ? "." + std::to_string(emptySteps_) + "\n" : "";
}

// Called before any other line goes out, so that the empty steps stand ahead of what followed them
// and later steps keep their numbers.
void RecordingWriter::writeEmptySteps() {
  out_ << emptyStepsLine();
  emptySteps_ = 0;
}

// Leaves lastReading_ alone; writeStep moves it on only after the line is made, because the token
// is relative to the reading before.
std::string RecordingWriter::stepLine(const RecordedStep& step) const {
  std::string line;
  auto add = [&line](const std::string& word) {
    if (!line.empty()) line += ' ';
    line += word;
  };
  if (step.reading) add(readingToken(lastReading_, *step.reading));
  for (const std::string& key : step.keys) add(keyToken(key));
  if (step.pointer) {
    add("m" + std::to_string(step.pointer->x) + "," + std::to_string(step.pointer->y));
  }
  if (step.buttons) add("b" + std::to_string(*step.buttons));
  if (step.date) add("d" + *step.date);
  if (step.quit) add("q");
  return line + "\n";
}

void RecordingWriter::writeStep(const RecordedStep& step) {
  if (finished_) return;
  if (step.empty()) {
    ++emptySteps_;
    return;
  }
  writeEmptySteps();
  out_ << stepLine(step);
  if (step.reading) lastReading_ = *step.reading;
}

// The text that would complete the recording if `last` were its final step. Nothing is written and
// no state changes, so recording can go on afterwards. With 4 empty steps pending and an empty
// last one it is ".5" and "end".
std::string RecordingWriter::endingWith(const RecordedStep& last) const {
  if (finished_) return "";
  if (last.empty()) return "." + std::to_string(emptySteps_ + 1) + "\nend\n";
  return emptyStepsLine() + stepLine(last) + "end\n";
}

void RecordingWriter::writeReport(const std::string& report) {
  if (finished_) return;
  writeEmptySteps();
  std::string oneLine = report;
  for (char& c : oneLine) {
    // A line break inside the report would start a new line, which the reader would take for a
    // step or another kind.
    if (c == '\n' || c == '\r') c = ' ';
  }
  out_ << kReportWord << oneLine << '\n';
}

void RecordingWriter::writeFile(const RecordedFile& file) {
  if (finished_) return;
  writeEmptySteps();
  out_ << (file.userFile ? kUserFileWord : kDataFileWord) << file.dosPath << ' ';
  if (!file.present) {
    out_ << kAbsentWord << '\n';
  } else if (!file.userFile) {
    out_ << file.size << ' ' << file.sha256 << '\n';
  } else {
    // The size comes from the bytes themselves, so it agrees with the lines that follow. As 57 is
    // a multiple of 3, only the last line can need padding: 100 bytes go out as 57 and 43.
    out_ << file.bytes.size() << '\n';
    const std::string_view bytes = file.bytes;
    for (std::size_t at = 0; at < bytes.size(); at += kBytesALine) {
      out_ << kBytesWord << base64(bytes.substr(at, kBytesALine)) << '\n';
    }
  }
}

void RecordingWriter::finish() {
  if (finished_) return;
  writeEmptySteps();
  out_ << "end\n";
  out_.flush();
  // From now on the other writing calls do nothing, so the end line stays last and a second finish
  // adds none.
  finished_ = true;
}

// Passes on what has been written so far; empty steps still being counted are not part of it.
void RecordingWriter::flush() {
  out_.flush();
}

}  // namespace zok
