#include "flow/run.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <new>

#include <fstream>
#include <memory>

#include "flow/autoplay.hpp"
#include "flow/language_choice.hpp"
#include "flow/program.hpp"
#include "flow/trace.hpp"
#include "platform/fatal.hpp"
#include "platform/platform.hpp"

namespace zok {
namespace {

// "File not found in c:/zok/zokdat.dat": the report as the screen shows it.
std::string screenReport(const FatalError& error) {
  return error.message + (error.file.empty() ? "" : " in " + error.file);
}

// The platform's run-time error report: on the screen, on standard error and
// beside the picture where the host has room for it.
int reportFatal(Platform& platform, const FatalError& error) {
  const std::string report = screenReport(error);
  printFatalReport(error);
  platform.host.showFatalError(report);
  try {
    platform.screen.setTextColor(15);
    platform.screen.printText(report, true);
    // Give a window's user the time to read it; a key or closing ends it.
    platform.clock.sleepSeconds(10);
  } catch (const ProgramExit&) {
  }
  return 1;
}

// The built-in player, seeded from the time of day the run starts at, so
// that a headless run with the same --clock repeats.
std::unique_ptr<AutoPlayer> makeAutoPlayer(const Options& options, Host& host, Language language) {
  if (options.autoplayMatches == 0) return nullptr;
  AutoplayOptions autoplay;
  autoplay.matches = options.autoplayMatches;
  autoplay.pressesEscape = options.autoplayEscape;
  autoplay.personPace = !options.headless;
  autoplay.language = language;
  autoplay.seed = static_cast<std::uint64_t>(host.startTimeOfDay() * 1000) + 1;
  return std::make_unique<AutoPlayer>(autoplay);
}

// "print TEXT" and "big TEXT" lines, in code page 437, as the texts are shown.
class TextLog : public TextWitness {
 public:
  explicit TextLog(std::ostream& out) : out_(out) {}
  void printed(std::string_view text) override { out_ << "print " << text << '\n'; }
  void bigLetters(std::string_view text) override { out_ << "big " << text << '\n'; }

 private:
  std::ostream& out_;
};

// The player gives input only while the program runs.
class DrivenBy {
 public:
  DrivenBy(Host& host, InputDriver* driver) : host_(host) { host_.setInputDriver(driver); }
  ~DrivenBy() { host_.setInputDriver(nullptr); }
  DrivenBy(const DrivenBy&) = delete;
  DrivenBy& operator=(const DrivenBy&) = delete;

 private:
  Host& host_;
};

// Runs the program with the player's input: its exit status, or the status
// of the run-time error it ended with, reported.
int runDrivenBy(Platform& platform, const ProgramOptions& program, InputDriver* player) {
  const DrivenBy driven(platform.host, player);
  try {
    return runProgram(platform, program);
  } catch (const ProgramExit& exit) {
    return exit.status;
  } catch (const FatalError& error) {
    return reportFatal(platform, error);
  } catch (const std::bad_alloc&) {
    return reportFatal(platform, {"Out of memory", ""});
  } catch (const std::exception& error) {
    return reportFatal(platform, {"Internal error", "", error.what()});
  }
}

// A trace is no use unless every line of it reached the file: false, said on
// standard error, when one did not.
bool closeTrace(std::ofstream& file, const TraceWriter& trace, const std::string& path) {
  file.close();
  std::string fault = trace.writeFault();
  if (fault.empty() && file.fail()) fault = std::strerror(errno);
  if (fault.empty()) return true;
  std::fprintf(stderr, "zok: cannot write the trace %s (%s)\n", path.c_str(), fault.c_str());
  return false;
}

}  // namespace

SessionChoices sessionChoices(const Options& options, const DriveC& drive) {
  SessionChoices choices;
  choices.language = languageChosen(options.language, drive);
  choices.languageGiven = options.language;
  choices.quickStart = options.quickStart;
  choices.speech = options.speak;
  return choices;
}

int runOnHost(Host& host, const Options& options, DriveC drive, Speech::VoiceOpener openVoice) {
  const SessionChoices choices = sessionChoices(options, drive);
  return runOnHost(host, options, std::move(drive), std::move(openVoice), choices);
}

int runOnHost(Host& host, const Options& options, DriveC drive, Speech::VoiceOpener openVoice,
              const SessionChoices& choices) {
  Platform platform(host, std::move(drive));
  platform.speech.setVoiceOpener(std::move(openVoice));
  if (choices.speech) platform.speech.setOn(true);
  keepLanguageChoice(choices.languageGiven, platform.files, host);
  platform.language = choices.language;
  std::ofstream traceFile;
  std::unique_ptr<TraceWriter> trace;
  if (!options.traceFile.empty()) {
    traceFile.open(options.traceFile);
    if (!traceFile) {
      std::fprintf(stderr, "zok: cannot write the trace %s\n", options.traceFile.c_str());
      return 2;
    }
    trace = std::make_unique<TraceWriter>(traceFile);
  }
  std::ofstream textLogFile;
  std::unique_ptr<TextLog> textLog;
  if (!options.textLog.empty()) {
    textLogFile.open(options.textLog, std::ios::binary);
    if (!textLogFile) {
      std::fprintf(stderr, "zok: cannot write the text log %s\n", options.textLog.c_str());
      return 2;
    }
    textLog = std::make_unique<TextLog>(textLogFile);
    platform.screen.witness = textLog.get();
  }
  const std::unique_ptr<AutoPlayer> player = makeAutoPlayer(options, host, platform.language);
  ProgramOptions program;
  program.events = trace.get();
  program.watcher = player.get();
  if (choices.quickStart) program.startUp = runReturningStartUp;
  int status = runDrivenBy(platform, program, player.get());
  if (trace && !closeTrace(traceFile, *trace, options.traceFile) && status == 0) status = 1;
  return status;
}

void printFatalReport(const FatalError& error) {
  const std::string detail = error.hostDetail.empty() ? "" : " (" + error.hostDetail + ")";
  std::fprintf(stderr, "zok: %s%s\n", screenReport(error).c_str(), detail.c_str());
}

double localTimeOfDay() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
}

}  // namespace zok
