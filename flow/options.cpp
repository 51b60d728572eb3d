#include "flow/options.hpp"

#include <cstdio>

#include "flow/language_choice.hpp"

namespace zok {
namespace {

std::optional<double> parseClock(const std::string& text) {
  int h, m, s;
  char tail;
  if (std::sscanf(text.c_str(), "%d:%d:%d%c", &h, &m, &s, &tail) != 3) return std::nullopt;
  if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return std::nullopt;
  return h * 3600.0 + m * 60.0 + s;
}

bool validDate(const std::string& text) {
  int month, day, year;
  char tail;
  return text.size() == 10 &&
         std::sscanf(text.c_str(), "%2d-%2d-%4d%c", &month, &day, &year, &tail) == 3 &&
         month >= 1 && month <= 12 && day >= 1 && day <= 31 && year >= 1980 && year <= 9999;
}

std::optional<int> parseWhole(const std::string& text, int lowest, int highest) {
  int n;
  char tail;
  if (std::sscanf(text.c_str(), "%d%c", &n, &tail) != 1 || n < lowest || n > highest) {
    return std::nullopt;
  }
  return n;
}

constexpr int kMostAutoplayMatches = 1000000;

}  // namespace

std::string usageText() {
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
         "  --lang en|de|auto   the language (kept for later runs; default German)\n"
         "  --text-log FILE     every text shown (printed or big letters), one a line\n"
         "  --version           the program's version\n"
         "  --help              this text\n";
}

std::string versionText() {
  return "zok " ZOK_VERSION "\n";
}

OptionsResult parseOptions(const std::vector<std::string>& arguments) {
  OptionsResult result;
  Options& o = result.options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= arguments.size()) return false;
      into = arguments[++i];
      return true;
    };
    std::string text;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--script") {
      if (!value(o.scriptFile)) return result.error = "--script needs a file", result;
    } else if (a == "--shot-dir") {
      if (!value(o.shotDir)) return result.error = "--shot-dir needs a directory", result;
    } else if (a == "--drive-c") {
      if (!value(o.driveC)) return result.error = "--drive-c needs a directory", result;
    } else if (a == "--sound-log") {
      if (!value(o.soundLog)) return result.error = "--sound-log needs a file", result;
    } else if (a == "--sound-wav") {
      if (!value(o.soundWav)) return result.error = "--sound-wav needs a file", result;
    } else if (a == "--clock") {
      auto clock = value(text) ? parseClock(text) : std::nullopt;
      if (!clock) return result.error = "--clock needs HH:MM:SS", result;
      o.clockSeconds = *clock;
      o.clockGiven = true;
    } else if (a == "--date") {
      if (!value(o.date) || !validDate(o.date))
        return result.error = "--date needs MM-DD-YYYY", result;
    } else if (a == "--scale") {
      auto scale = value(text) ? parseWhole(text, 1, 16) : std::nullopt;
      if (!scale) return result.error = "--scale needs a whole number 1-16", result;
      o.scale = *scale;
    } else if (a == "--autoplay") {
      o.autoplayMatches = 1;
      // The count is optional: only a number that follows is taken.
      if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("--")) {
        auto matches = parseWhole(arguments[++i], 1, kMostAutoplayMatches);
        if (!matches) return result.error = "--autoplay takes a number of matches", result;
        o.autoplayMatches = *matches;
      }
    } else if (a == "--autoplay-escape") {
      o.autoplayEscape = true;
    } else if (a == "--speak") {
      o.speak = true;
    } else if (a == "--speech-log") {
      if (!value(o.speechLog)) return result.error = "--speech-log needs a file", result;
    } else if (a == "--lang") {
      if (!value(o.language) || !isLanguageChoice(o.language))
        return result.error = "--lang needs en, de or auto", result;
    } else if (a == "--text-log") {
      if (!value(o.textLog)) return result.error = "--text-log needs a file", result;
    } else if (a == "--trace") {
      if (!value(o.traceFile)) return result.error = "--trace needs a file", result;
    } else {
      return result.error = "unknown option '" + a + "'", result;
    }
  }
  if (o.autoplayEscape && o.autoplayMatches == 0) o.autoplayMatches = 1;
  if (o.autoplayMatches > 0 && !o.scriptFile.empty()) {
    result.error = "--script and --autoplay exclude each other";
  }
  return result;
}

}  // namespace zok
