#pragma once
// The zok binary's command line.
#include <optional>
#include <string>
#include <vector>

namespace zok {

struct Options {
  bool headless = false;
  std::string scriptFile;
  double clockSeconds = 12 * 3600.0;  // where the virtual time of day starts
  bool clockGiven = false;
  std::string date = "01-01-2000";  // the headless run's date
  std::string shotDir = ".";
  bool shotDirGiven = false;
  std::string driveC;
  int scale = 0;  // 0: the largest factor that fits
  bool fullscreen = false;
  std::string soundLog;
  std::string soundWav;
  bool help = false;
  bool quickStart = false;  // straight to the name entry, the last answers filled in
  bool version = false;
  // The built-in player takes the human's seat for that many matches (0: nobody).
  int autoplayMatches = 0;
  bool autoplayEscape = false;
  std::string traceFile;
  // Speech from the start (F2 switches it while playing).
  bool speak = false;
  // Headless: every announcement with its virtual time.
  std::string speechLog;
  // The session is recorded into this file, or replayed from it.
  std::string recordFile;
  std::string replayFile;
  // With a replay: its drive C: is made in this new or empty directory and
  // left there (empty: a temporary one, removed at the end).
  std::string replayDrive;
  // Every text shown, printed or in big letters, one a line in code page 437.
  std::string textLog;
  // "de", "en" or "auto"; empty: the saved choice, else German.
  std::string language;
};

struct OptionsResult {
  Options options;
  std::string error;  // empty when the command line was understood
};

OptionsResult parseOptions(const std::vector<std::string>& arguments);
std::string usageText();
// "zok VERSION", as the package carries it.
std::string versionText();

}  // namespace zok
