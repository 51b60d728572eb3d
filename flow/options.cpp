/*
 * Turns the command line into an Options record or one error message. The loop in parseOptions
 * takes the words in order, while an Arguments reader fetches, checks and stores the values with
 * the help of the number, time and date functions. The reader's error is the state they share: the
 * first fault fills it, ends the loop and turns off the later checks. Conflicts between options
 * are judged after the loop, since options may come in any order. On an error the options are
 * filled only in part, so a caller has to look at the error first.
 */
#include "flow/options.hpp"

#include <charconv>
#include <string_view>

#include "flow/language_choice.hpp"

namespace zok {
namespace {

// The whole text as a decimal number of digits alone (no sign, blank or
// other character) in [lowest, highest].
std::optional<long long> wholeNumber(std::string_view text, long long lowest, long long highest) {
  // Comes first because from_chars by itself would take a leading minus and stop without a fault
  // at the first other character: "-5" and "12x" end here.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  long long n = 0;
  const char* end = text.data() + text.size();
  const auto [stop, fault] = std::from_chars(text.data(), end, n);
  // A number too large for long long comes back as a fault, so a very long row of digits is
  // refused and does not wrap round. Leading zeros are fine: "007" gives 7.
  if (fault != std::errc() || stop != end || n < lowest || n > highest) return std::nullopt;
  return n;
}

// A field of widthLeast to widthMost digits in [lowest, highest].
std::optional<int> field(std::string_view text, std::size_t widthLeast, std::size_t widthMost,
                         int lowest, int highest) {
  // The width counts characters, leading zeros included: with a width of 2 to 2, "07" passes and
  // "7" does not.
  if (text.size() < widthLeast || text.size() > widthMost) return std::nullopt;
  const auto n = wholeNumber(text, lowest, highest);
  // The cast loses nothing, as the number lies between two int bounds.
  return n ? std::optional<int>(static_cast<int>(*n)) : std::nullopt;
}

// The text cut at each separator.
std::vector<std::string_view> partsOf(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0;;) {
    const std::size_t end = text.find(separator, at);
    // At the last part end is npos, and substr shortens the length to what is left. Empty parts
    // are kept: "12::30" gives "12", "" and "30", which the least width in field() then refuses.
    parts.push_back(text.substr(at, end - at));
    if (end == std::string_view::npos) return parts;
    at = end + 1;
  }
}

// "HH:MM:SS" (one digit of each is enough) as seconds since midnight.
std::optional<double> timeOfDay(std::string_view text) {
  const std::vector<std::string_view> parts = partsOf(text, ':');
  if (parts.size() != 3) return std::nullopt;
  const auto h = field(parts[0], 1, 2, 0, 23), m = field(parts[1], 1, 2, 0, 59),
             s = field(parts[2], 1, 2, 0, 59);
  if (!h || !m || !s) return std::nullopt;
  // "1:02:03" gives 3600 + 120 + 3 = 3723; the highest result is 86399, for "23:59:59".
  return *h * 3600.0 + *m * 60.0 + *s;
}

int daysInMonth(int month, int year) {
  // The Gregorian rule: 2024 and 2000 have 29 days in February, 2100 has 28, being divisible by
  // 100 but not by 400.
  if (month == 2) return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0) ? 29 : 28;
  return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

// "MM-DD-YYYY", a day of the calendar from 1980 on.
bool isDate(std::string_view text) {
  const std::vector<std::string_view> parts = partsOf(text, '-');
  if (parts.size() != 3) return false;
  // The widths are exact because the date is later stored as it was typed, not rebuilt from the
  // numbers: "1-5-2000" is refused.
  const auto month = field(parts[0], 2, 2, 1, 12), day = field(parts[1], 2, 2, 1, 31),
             year = field(parts[2], 4, 4, 1980, 9999);
  // The day field allows 31 in any month, so the month's real length is tested here, after all
  // three fields are known to hold a number. "02-30-2000" passes the fields and fails here, 30
  // being more than 29.
  return month && day && year && *day <= daysInMonth(*month, *year);
}

// Has to fit an int, since whole() narrows to one.
constexpr int kMostAutoplayMatches = 1000000;

// The command line read an option at a time, with the checks that every
// option's value gets: a value must be there and must not be empty, a number
// is whole and in range, a time or a date is one of the clock or the
// calendar. The first fault found is the error.
class Arguments {
 public:
  // Keeps a reference, so the words must outlive the reader.
  explicit Arguments(const std::vector<std::string>& words) : words_(words) {}

  // Also false once a fault is recorded, which leaves the rest of the line unread.
  bool more() const { return at_ < words_.size() && error.empty(); }
  // Call it only after more() has said true, as the index is not checked here. The name is kept
  // for the messages, and the reference returned shows the next name after the next call.
  const std::string& option() { return option_ = words_[at_++]; }
  // Whether a word follows that is not an option (for an optional value).
  bool valueFollows() const { return at_ < words_.size() && !words_[at_].starts_with("--"); }

  // The option's value as text; needs says what it stands for ("a file"),
  // and where given, fits says which values are taken.
  bool text(std::string& into, const std::string& needs, bool (*fits)(std::string_view) = nullptr) {
    // The next word is the value whatever it looks like, even when it starts with "--". The page's
    // options rely on this to keep a value from being read as an option.
    if (at_ >= words_.size()) return fault(option_ + " needs " + needs);
    const std::string& value = words_[at_++];
    if (value.empty()) return fault(option_ + " needs " + needs + ", not an empty value");
    if (fits && !fits(value)) return refuse(value, needs);
    // Written only after every check, so a refused value leaves the default in place.
    into = value;
    return true;
  }
  // counts is what the number counts ("a number of matches"); the range
  // follows it in the message.
  bool whole(int& into, int lowest, int highest, const std::string& counts) {
    const std::string needs = counts + " " + std::to_string(lowest) + "-" + std::to_string(highest);
    std::string value;
    // Fetched as text first, so that a missing or empty value gets the same messages as for the
    // other options.
    if (!text(value, needs)) return false;
    const auto n = wholeNumber(value, lowest, highest);
    if (!n) return refuse(value, needs);
    into = static_cast<int>(*n);
    return true;
  }
  // The result tells whether a time was stored; parseOptions keeps it as clockGiven.
  bool time(double& seconds) {
    const std::string needs = "a time of day HH:MM:SS";
    std::string value;
    if (!text(value, needs)) return false;
    const auto t = timeOfDay(value);
    if (!t) return refuse(value, needs);
    seconds = *t;
    return true;
  }
  bool date(std::string& into) {
    const std::string needs = "a date MM-DD-YYYY from 1980 on";
    std::string value;
    if (!text(value, needs)) return false;
    if (!isDate(value)) return refuse(value, needs);
    into = value;
    return true;
  }

  // The option has a meaning only in the headless run.
  void headlessOnly() {
    // Only noted, not judged, because --headless may still follow. The first such option is the
    // one the message names.
    if (headlessOnly_.empty()) headlessOnly_ = option_;
  }
  // Once the whole line is read: a headless-only option without --headless.
  void checkHeadless(bool headless) {
    // Skipped after a fault: the loop stopped early then, and --headless may stand in the part
    // that was not read.
    if (!headless && !headlessOnly_.empty() && error.empty()) {
      error = headlessOnly_ + " works only with --headless";
    }
  }

  // Keeps the first message and drops later ones. It returns false so that a failed check can
  // return the call itself.
  bool fault(std::string message) {
    if (error.empty()) error = std::move(message);
    return false;
  }

  std::string error;

 private:
  // For example "--scale needs a whole number 1-16, not '20'".
  bool refuse(const std::string& value, const std::string& needs) {
    return fault(option_ + " needs " + needs + ", not '" + value + "'");
  }

  const std::vector<std::string>& words_;
  // The next word to read; equal to the number of words when the line is used up.
  std::size_t at_ = 0;
  std::string option_;
  std::string headlessOnly_;
};

}  // namespace

std::string usageText() {
  // Adjacent literals join into one string, so each line of the text needs its own "\n". Nothing
  // ties the text to parseOptions: a new option or a changed default has to be entered in both.
  return "usage: zok [options]\n"
         "  --headless          run without a window, on a virtual clock\n"
         "  --script FILE       input script for the headless run (see README)\n"
         "  --clock HH:MM:SS    virtual time of day at the start (default 12:00:00)\n"
         "  --date MM-DD-YYYY   the headless run's date (default 01-01-2000)\n"
         "  --shot-dir DIR      where script screenshots (and F12 in the window) go\n"
         "  --drive-c DIR       the directory that stands for drive C:\n"
         "  --sound-log FILE    headless: one line per tone (start s, Hz, duration s)\n"
         "  --sound-wav FILE    headless: what the speaker played, as a WAV file\n"
         "  --scale N           window scale factor (default: the largest that fits)\n"
         "  --fullscreen        start in full screen (Alt+Enter toggles)\n"
         "  --autoplay [N]      the built-in player plays N matches (default 1)\n"
         "  --autoplay-escape   the built-in player now and then leaves with Escape\n"
         "  --trace FILE        one line per game event (see README)\n"
         "  --speak             speak what happens (speech-dispatcher); F2 toggles it\n"
         "  --speech-log FILE   every announcement with its time (virtual when headless)\n"
         "  --record FILE       records the session into FILE (see README)\n"
         "  --replay FILE       replays a recorded session (headless, or in the window\n"
         "                      as a demo that a key or a click ends); headless with\n"
         "                      --shot-dir, the last picture becomes replay-end.png;\n"
         "                      the language, --quick and --speak come from the\n"
         "                      recording (giving them too is refused)\n"
         "  --replay-drive DIR  the replay's drive C: is made in DIR (new or empty) and\n"
         "                      left there (default: a temporary one)\n"
         "  --quick             start at the name entry with the last answers (no title,\n"
         "                      no instruction screens)\n"
         "  --lang en|de|auto   the language (kept for later runs; default German)\n"
         "  --text-log FILE     every text shown (printed or big letters), one a line\n"
         "  --version           the program's version\n"
         "  --help              this text\n"
         "controls (window and web page):\n"
         "  left button         lay the card under the pointer, in the colour box: step\n"
         "                      to the next colour\n"
         "  right button        in the colour box: take the colour shown\n"
         "  Weiter              draw a card (or take what +2 or +4 asks for), once more:\n"
         "                      pass\n"
         "  ZOK                 press it before laying the second-to-last card, or draw 3\n"
         "  a key or a click    ends \"Drücke eine Taste !\", J / N and A / P answer the\n"
         "                      questions\n"
         "  Escape              leave the match (the high-score table shows, Escape\n"
         "                      there ends the program)\n"
         "  Left, Right         at the table: the pointer onto a card of the hand (Home,\n"
         "                      End: the first, the last), which the magnifier shows\n"
         "  Enter               at the table: lay the card under the pointer (Space too,\n"
         "                      on the card the cursor keys chose); in the colour box:\n"
         "                      take the colour shown\n"
         "  Right, Down         in the colour box: the next colour (Left, Up: the one\n"
         "                      before)\n"
         "  S, W, Z             at the table: draw from the stack, Weiter, ZOK\n"
         "  H                   at the table: say the hand and the pile card again\n"
         "  F2                  speech on and off\n"
         "  F12                 window: a screenshot into --shot-dir\n"
         "  Alt+Enter           window: full screen on and off\n";
}

std::string versionText() {
  // ZOK_VERSION has to be a macro for a string literal, as it is joined to its neighbours at
  // compile time.
  return "zok " ZOK_VERSION "\n";
}

// An option given twice is no fault; the later value replaces the earlier one, so "--scale 2
// --scale 3" gives 3.
OptionsResult parseOptions(const std::vector<std::string>& arguments) {
  OptionsResult result;
  Options& o = result.options;
  Arguments args(arguments);
  while (args.more()) {
    const std::string& a = args.option();
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--quick") {
      o.quickStart = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--script") {
      args.text(o.scriptFile, "a file");
      args.headlessOnly();
    } else if (a == "--shot-dir") {
      args.text(o.shotDir, "a directory");
      o.shotDirGiven = true;
    } else if (a == "--drive-c") {
      args.text(o.driveC, "a directory");
    } else if (a == "--sound-log") {
      args.text(o.soundLog, "a file");
      args.headlessOnly();
    } else if (a == "--sound-wav") {
      args.text(o.soundWav, "a file");
      args.headlessOnly();
    } else if (a == "--clock") {
      o.clockGiven = args.time(o.clockSeconds);
    } else if (a == "--date") {
      args.date(o.date);
    } else if (a == "--scale") {
      args.whole(o.scale, 1, 16, "a whole number");
    } else if (a == "--autoplay") {
      o.autoplayMatches = 1;
      // The count is optional: only a number that follows is taken.
      if (args.valueFollows()) {
        // "--autoplay 5" gives 5; "--autoplay --quick" keeps the 1 and leaves --quick to the loop;
        // any other word, such as "x", is taken as the count and refused.
        args.whole(o.autoplayMatches, 1, kMostAutoplayMatches, "a number of matches");
      }
    } else if (a == "--autoplay-escape") {
      o.autoplayEscape = true;
    } else if (a == "--speak") {
      o.speak = true;
    } else if (a == "--speech-log") {
      args.text(o.speechLog, "a file");
    } else if (a == "--lang") {
      // The same test guards the reading of the saved file, so a choice accepted here can be read
      // back by a later run.
      args.text(o.language, "en, de or auto", isLanguageChoice);
    } else if (a == "--text-log") {
      args.text(o.textLog, "a file");
    } else if (a == "--trace") {
      args.text(o.traceFile, "a file");
    } else if (a == "--record") {
      args.text(o.recordFile, "a file");
    } else if (a == "--replay") {
      args.text(o.replayFile, "a file");
    } else if (a == "--replay-drive") {
      args.text(o.replayDrive, "a directory");
    } else {
      args.fault("unknown option '" + a + "'");
    }
  }
  args.checkHeadless(o.headless);
  // Done before the next test, so that --autoplay-escape alone counts as one match and is refused
  // beside --script too.
  if (o.autoplayEscape && o.autoplayMatches == 0) o.autoplayMatches = 1;
  if (args.error.empty() && o.autoplayMatches > 0 && !o.scriptFile.empty()) {
    args.fault("--script and --autoplay exclude each other");
  }
  // A replay takes its input, clock, date, language, start and speech from
  // the recording; another on the command line would contradict it.
  if (args.error.empty() && !o.replayFile.empty() &&
      (!o.scriptFile.empty() || o.autoplayMatches > 0 || o.clockGiven || !o.recordFile.empty() ||
       !o.language.empty() || o.quickStart || o.speak)) {
    args.fault(
        "--replay takes no --script, --autoplay, --clock, --record, --lang, --quick or --speak "
        "(the recording holds them)");
  }
  if (args.error.empty() && !o.replayDrive.empty() && o.replayFile.empty()) {
    args.fault("--replay-drive goes with --replay");
  }
  result.error = std::move(args.error);
  return result;
}

}  // namespace zok
