// The zok program: a window by default, or headless on a virtual clock.
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>

#include "flow/autoplay.hpp"
#include "flow/options.hpp"
#include "flow/program.hpp"
#include "flow/trace.hpp"
#include "platform/fatal.hpp"
#include "platform/host/sdl/sdl_host.hpp"
#include "platform/host/virtual/script.hpp"
#include "platform/host/virtual/sound_outputs.hpp"
#include "platform/host/virtual/virtual_host.hpp"

namespace {

double localTimeOfDay() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
}

// The platform's run-time error report: on the screen and on standard error.
int reportFatal(zok::Platform& platform, const zok::FatalError& error) {
  const std::string where = error.file.empty() ? "" : " in " + error.file;
  std::fprintf(stderr, "zok: %s%s\n", error.message.c_str(), where.c_str());
  try {
    platform.screen.setTextColor(15);
    platform.screen.printText(error.message + where, true);
    // Give a window's user the time to read it; a key or closing ends it.
    platform.clock.sleepSeconds(10);
  } catch (const zok::ProgramExit&) {
  }
  return 1;
}

// The built-in player, seeded from the time of day the run starts at, so
// that a headless run with the same --clock repeats.
std::unique_ptr<zok::AutoPlayer> makeAutoPlayer(const zok::Options& options, zok::Host& host) {
  if (options.autoplayMatches == 0) return nullptr;
  zok::AutoplayOptions autoplay;
  autoplay.matches = options.autoplayMatches;
  autoplay.pressesEscape = options.autoplayEscape;
  autoplay.personPace = !options.headless;
  autoplay.seed = static_cast<std::uint64_t>(host.startTimeOfDay() * 1000) + 1;
  return std::make_unique<zok::AutoPlayer>(autoplay);
}

int runOn(zok::Host& host, const zok::Options& options) {
  zok::Platform platform(host, options.driveC.empty() ? zok::DriveC::standard()
                                                      : zok::DriveC::directory(options.driveC));
  std::ofstream traceFile;
  std::unique_ptr<zok::TraceWriter> trace;
  if (!options.traceFile.empty()) {
    traceFile.open(options.traceFile);
    if (!traceFile) {
      std::fprintf(stderr, "zok: cannot write the trace %s\n", options.traceFile.c_str());
      return 2;
    }
    trace = std::make_unique<zok::TraceWriter>(traceFile);
  }
  const std::unique_ptr<zok::AutoPlayer> player = makeAutoPlayer(options, host);
  host.setInputDriver(player.get());
  try {
    zok::ProgramOptions program;
    program.beginnerLevel = options.level == 'A';
    program.events = trace.get();
    program.watcher = player.get();
    const int status = zok::runProgram(platform, program);
    host.setInputDriver(nullptr);
    return status;
  } catch (const zok::ProgramExit& exit) {
    host.setInputDriver(nullptr);
    return exit.status;
  } catch (const zok::FatalError& error) {
    host.setInputDriver(nullptr);
    return reportFatal(platform, error);
  }
}

int runHeadless(const zok::Options& options) {
  zok::ScriptParseResult script;
  if (!options.scriptFile.empty()) {
    std::ifstream in(options.scriptFile);
    if (!in) {
      std::fprintf(stderr, "zok: cannot read script %s\n", options.scriptFile.c_str());
      return 2;
    }
    script = zok::parseScript(in);
    if (!script.error.empty()) {
      std::fprintf(stderr, "zok: script %s, %s\n", options.scriptFile.c_str(),
                   script.error.c_str());
      return 2;
    }
  }
  zok::VirtualHostOptions hostOptions;
  hostOptions.startTimeOfDay = options.clockSeconds;
  hostOptions.date = options.date;
  // The built-in player's matches take their time; the safety net against a
  // run that waits for ever stays, scaled to them.
  if (options.autoplayMatches > 0) hostOptions.maxSeconds *= options.autoplayMatches;
  zok::VirtualHost host(hostOptions);
  // A script of its own ends the run when it has run out; the built-in
  // player's run ends with the program.
  if (options.autoplayMatches == 0) zok::scheduleScript(host, script, options.shotDir);
  const int status = runOn(host, options);
  if (!zok::writeSoundOutputs(host, options.soundLog, options.soundWav) && status == 0) return 1;
  return status;
}

int runWindowed(const zok::Options& options) {
  zok::SdlHostOptions hostOptions;
  hostOptions.scale = options.scale;
  hostOptions.fullscreen = options.fullscreen;
  hostOptions.startTimeOfDay = options.clockGiven ? options.clockSeconds : localTimeOfDay();
  hostOptions.shotDir = options.shotDir;
  std::unique_ptr<zok::Host> host;
  try {
    host = zok::makeSdlHost(hostOptions);
  } catch (const zok::FatalError& error) {
    std::fprintf(stderr, "zok: %s\n", error.message.c_str());
    return 1;
  }
  return runOn(*host, options);
}

}  // namespace

int main(int argc, char** argv) {
  const zok::OptionsResult parsed = zok::parseOptions({argv + 1, argv + argc});
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "zok: %s\n%s", parsed.error.c_str(), zok::usageText().c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::printf("%s", zok::usageText().c_str());
    return 0;
  }
  return parsed.options.headless ? runHeadless(parsed.options) : runWindowed(parsed.options);
}
