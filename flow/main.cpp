// The zok program: a window by default, or headless on a virtual clock.
#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <new>
#include <string>

#include "flow/autoplay.hpp"
#include "flow/options.hpp"
#include "flow/run.hpp"
#include "platform/fatal.hpp"
#include "platform/host/sdl/sdl_host.hpp"
#include "platform/host/sdl/speech_dispatcher.hpp"
#include "platform/host/virtual/script.hpp"
#include "platform/host/virtual/sound_outputs.hpp"
#include "platform/host/virtual/speech_log.hpp"
#include "platform/host/virtual/virtual_host.hpp"

namespace {

zok::DriveC driveFor(const zok::Options& options) {
  return options.driveC.empty() ? zok::DriveC::standard() : zok::DriveC::directory(options.driveC);
}

// The speech log of --speech-log, which follows the host's announcements
// while it lives.
class SpeechLogFile {
 public:
  explicit SpeechLogFile(zok::Host& host) : host_(host) {}
  ~SpeechLogFile() { host_.setSpeechFollower(nullptr); }
  SpeechLogFile(const SpeechLogFile&) = delete;
  SpeechLogFile& operator=(const SpeechLogFile&) = delete;

  // False (said on standard error) when the file cannot be written; no name, no log.
  bool open(const std::string& path) {
    if (path.empty()) return true;
    file_.open(path);
    if (!file_) {
      std::fprintf(stderr, "zok: cannot write the speech log %s\n", path.c_str());
      return false;
    }
    log_ = std::make_unique<zok::SpeechLog>(file_, host_);
    host_.setSpeechFollower(log_.get());
    return true;
  }

 private:
  zok::Host& host_;
  std::ofstream file_;
  std::unique_ptr<zok::SpeechLog> log_;
};

int runHeadless(const zok::Options& options) {
  zok::ScriptParseResult script;
  if (!options.scriptFile.empty()) {
    script = zok::readScriptFile(options.scriptFile);
    if (!script.error.empty()) {
      std::fprintf(stderr, "zok: %s\n", script.error.c_str());
      return 2;
    }
  }
  zok::VirtualHostOptions hostOptions;
  hostOptions.startTimeOfDay = options.clockSeconds;
  hostOptions.date = options.date;
  hostOptions.keepTones = !options.soundLog.empty() || !options.soundWav.empty();
  // The built-in player's matches take their time; the safety net against a
  // run that waits for ever stays, scaled to them.
  if (options.autoplayMatches > 0) hostOptions.maxSeconds *= options.autoplayMatches;
  zok::VirtualHost host(hostOptions);
  SpeechLogFile speechLog(host);
  if (!speechLog.open(options.speechLog)) return 2;
  // A script of its own ends the run when it has run out; the built-in
  // player's run ends with the program.
  if (options.autoplayMatches == 0) zok::scheduleScript(host, std::move(script), options.shotDir);
  // A headless run speaks only when asked to: the toggle key alone says so
  // in the speech log and leaves the desktop's speech service alone.
  zok::Speech::VoiceOpener voice;
  if (options.speak) voice = zok::openSpeechDispatcher;
  int status = zok::runOnHost(host, options, driveFor(options), voice);
  if (host.failure()) {
    std::fprintf(stderr, "zok: headless run failed: %s\n", host.failure()->c_str());
    if (status == 0) status = 1;
  }
  if (!zok::writeSoundOutputs(host, options.soundLog, options.soundWav) && status == 0) return 1;
  return status;
}

int runWindowed(const zok::Options& options) {
  zok::SdlHostOptions hostOptions;
  hostOptions.scale = options.scale;
  hostOptions.fullscreen = options.fullscreen;
  hostOptions.startTimeOfDay = options.clockGiven ? options.clockSeconds : zok::localTimeOfDay();
  hostOptions.shotDir = options.shotDir;
  std::unique_ptr<zok::Host> host;
  try {
    host = zok::makeSdlHost(hostOptions);
  } catch (const zok::FatalError& error) {
    std::fprintf(stderr, "zok: %s\n", error.message.c_str());
    return 1;
  }
  // In the window the log's times are real seconds since the start.
  SpeechLogFile speechLog(*host);
  if (!speechLog.open(options.speechLog)) return 2;
  return zok::runOnHost(*host, options, driveFor(options), zok::openSpeechDispatcher);
}

int runCommandLine(int argc, char** argv) {
  const zok::OptionsResult parsed = zok::parseOptions({argv + 1, argv + argc});
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "zok: %s\n%s", parsed.error.c_str(), zok::usageText().c_str());
    return 2;
  }
  if (parsed.options.version) {
    std::printf("%s", zok::versionText().c_str());
    return 0;
  }
  if (parsed.options.help) {
    std::printf("%s", zok::usageText().c_str());
    return 0;
  }
  return parsed.options.headless ? runHeadless(parsed.options) : runWindowed(parsed.options);
}

// A standard file that is closed gets /dev/null, so that no file the program
// opens later takes its number: the messages meant for standard error would
// land in it (the trace, say).
void openClosedStandardFiles() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

}  // namespace

// What escapes the run (before the platform is up, or while the host ends)
// still gets the platform's report on standard error, never an abort.
int main(int argc, char** argv) {
  openClosedStandardFiles();
  try {
    return runCommandLine(argc, argv);
  } catch (const zok::FatalError& error) {
    zok::printFatalReport(error);
  } catch (const std::bad_alloc&) {
    zok::printFatalReport({"Out of memory", ""});
  } catch (const std::exception& error) {
    zok::printFatalReport({"Internal error", "", error.what()});
  }
  return 1;
}
