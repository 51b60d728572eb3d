// The zok program: a window by default, or headless on a virtual clock.
#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "flow/autoplay.hpp"
#include "flow/options.hpp"
#include "flow/recorded_drive.hpp"
#include "flow/run.hpp"
#include "platform/fatal.hpp"
#include "platform/host/recording_host.hpp"
#include "platform/host/replay_host.hpp"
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
    path_ = path;
    return true;
  }

  // A log is no use unless every line reached the file: the run's status,
  // or 1 (said on standard error) when a line did not.
  int closed(int status) {
    if (!log_) return status;
    host_.setSpeechFollower(nullptr);
    file_.close();
    if (!file_.fail()) return status;
    std::fprintf(stderr, "zok: cannot write the speech log %s (%s)\n", path_.c_str(),
                 std::strerror(errno));
    return status == 0 ? 1 : status;
  }

 private:
  zok::Host& host_;
  std::ofstream file_;
  std::unique_ptr<zok::SpeechLog> log_;
  std::string path_;
};

// Reads the --replay file; says what is wrong with it and gives nothing when
// it cannot be used.
std::optional<zok::Recording> readRecording(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "zok: cannot read the recording %s\n", path.c_str());
    return std::nullopt;
  }
  zok::RecordingParseResult parsed = zok::parseRecording(in, zok::gameFiles());
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "zok: recording %s, %s\n", path.c_str(), parsed.error.c_str());
    return std::nullopt;
  }
  return std::move(parsed.recording);
}

// Runs the program on the host, through a recording host when --record asks
// for one (the window's readings in whole microseconds).
int runRecorded(zok::Host& host, const zok::Options& options, bool wholeMicroseconds,
                const zok::Speech::VoiceOpener& voice) {
  if (options.recordFile.empty()) return zok::runOnHost(host, options, driveFor(options), voice);
  std::ofstream out(options.recordFile, std::ios::binary);
  if (!out) {
    std::fprintf(stderr, "zok: cannot write the recording %s\n", options.recordFile.c_str());
    return 2;
  }
  zok::DriveC drive = driveFor(options);
  const zok::SessionChoices choices = zok::sessionChoices(options, drive);
  zok::RecordingHost recorder(host, out, {wholeMicroseconds, zok::gameFiles(), choices});
  drive.setWitness(&recorder);
  const int status = zok::runOnHost(recorder, options, std::move(drive), voice, choices);
  recorder.finish();
  if (!out) {
    std::fprintf(stderr, "zok: the recording %s could not be written\n",
                 options.recordFile.c_str());
    return status == 0 ? 1 : status;
  }
  return status;
}

// Runs the program on the recording's input and on a drive C: of the
// replay's own; status 1 when this machine's data files are not the
// session's, or when the replay could not follow the recording to its end.
int runReplay(zok::Host& host, const zok::Options& options, zok::Recording recording,
              bool stopOnInput, const zok::Speech::VoiceOpener& voice) {
  std::string refusal;
  const auto drive =
      zok::ReplayDrive::make(recording, driveFor(options), refusal, options.replayDrive);
  if (!drive) {
    std::fprintf(stderr, "zok: replay of %s: %s\n", options.replayFile.c_str(), refusal.c_str());
    return 1;
  }
  const zok::SessionChoices choices = recording.choices;
  zok::ReplayHost replay(host, std::move(recording), {stopOnInput});
  const int status = zok::runOnHost(replay, options, drive->drive(), voice, choices);
  replay.checkEnded();
  if (replay.failure()) {
    std::fprintf(stderr, "zok: replay of %s: %s\n", options.replayFile.c_str(),
                 replay.failure()->c_str());
    return 1;
  }
  return status;
}

int replayHeadless(const zok::Options& options) {
  std::optional<zok::Recording> recording = readRecording(options.replayFile);
  if (!recording) return 2;
  zok::VirtualHostOptions hostOptions;
  hostOptions.startTimeOfDay = recording->startTimeOfDay;
  hostOptions.date = recording->date;
  hostOptions.keepTones = !options.soundLog.empty() || !options.soundWav.empty();
  // The recording's end ends the run, however long the session was.
  hostOptions.maxSeconds = std::numeric_limits<double>::infinity();
  zok::VirtualHost host(hostOptions);
  SpeechLogFile speechLog(host);
  if (!speechLog.open(options.speechLog)) return 2;
  int status = runReplay(host, options, std::move(*recording), false, {});
  if (options.shotDirGiven &&
      !host.writeScreenshot((std::filesystem::path(options.shotDir) / "replay-end.png").string())) {
    status = status == 0 ? 1 : status;
  }
  if (!zok::writeSoundOutputs(host, options.soundLog, options.soundWav) && status == 0) status = 1;
  return speechLog.closed(status);
}

int runHeadless(const zok::Options& options) {
  if (!options.replayFile.empty()) return replayHeadless(options);
  // Without input the run would end at its first wait, saying nothing.
  if (options.scriptFile.empty() && options.autoplayMatches == 0) {
    std::fprintf(stderr, "zok: --headless needs --script FILE or --autoplay [N]\n%s",
                 zok::usageText().c_str());
    return 2;
  }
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
  int status = runRecorded(host, options, false, voice);
  if (host.failure()) {
    std::fprintf(stderr, "zok: headless run failed: %s\n", host.failure()->c_str());
    if (status == 0) status = 1;
  }
  if (!zok::writeSoundOutputs(host, options.soundLog, options.soundWav) && status == 0) status = 1;
  return speechLog.closed(status);
}

int runWindowed(const zok::Options& options) {
  std::optional<zok::Recording> recording;
  if (!options.replayFile.empty()) {
    recording = readRecording(options.replayFile);
    if (!recording) return 2;
  }
  zok::SdlHostOptions hostOptions;
  hostOptions.scale = options.scale;
  hostOptions.fullscreen = options.fullscreen;
  hostOptions.startTimeOfDay = options.clockGiven ? options.clockSeconds : zok::localTimeOfDay();
  if (recording) hostOptions.startTimeOfDay = recording->startTimeOfDay;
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
  if (recording) {
    return speechLog.closed(
        runReplay(*host, options, std::move(*recording), true, zok::openSpeechDispatcher));
  }
  return speechLog.closed(runRecorded(*host, options, true, zok::openSpeechDispatcher));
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
