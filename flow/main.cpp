// The zok program: a window by default, or headless on a virtual clock.
#include <cstdio>
#include <ctime>
#include <exception>
#include <fstream>
#include <memory>
#include <new>
#include <string>

#include "flow/options.hpp"
#include "flow/program.hpp"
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

// "File not found in c:/zok/zokdat.dat": the report as the screen shows it.
std::string screenReport(const zok::FatalError& error) {
  return error.message + (error.file.empty() ? "" : " in " + error.file);
}

// The report on standard error, which also tells the host's side (which path,
// and what is there).
void printReport(const zok::FatalError& error) {
  const std::string detail = error.hostDetail.empty() ? "" : " (" + error.hostDetail + ")";
  std::fprintf(stderr, "zok: %s%s\n", screenReport(error).c_str(), detail.c_str());
}

// The platform's run-time error report: on the screen and on standard error.
int reportFatal(zok::Platform& platform, const zok::FatalError& error) {
  printReport(error);
  try {
    platform.screen.setTextColor(15);
    platform.screen.printText(screenReport(error), true);
    // Give a window's user the time to read it; a key or closing ends it.
    platform.clock.sleepSeconds(10);
  } catch (const zok::ProgramExit&) {
  }
  return 1;
}

int runOn(zok::Host& host, const zok::Options& options) {
  zok::Platform platform(host, options.driveC.empty() ? zok::DriveC::standard()
                                                      : zok::DriveC::directory(options.driveC));
  try {
    zok::ProgramOptions program;
    program.firstRoundComputerBegins = options.dealVariant == 'C';
    program.beginnerLevel = options.level == 'A';
    return zok::runProgram(platform, program);
  } catch (const zok::ProgramExit& exit) {
    return exit.status;
  } catch (const zok::FatalError& error) {
    return reportFatal(platform, error);
  } catch (const std::bad_alloc&) {
    return reportFatal(platform, {"Out of memory", ""});
  } catch (const std::exception& error) {
    return reportFatal(platform, {"Internal error", "", error.what()});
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
  zok::VirtualHost host(hostOptions);
  zok::scheduleScript(host, std::move(script), options.shotDir);
  int status = runOn(host, options);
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

int runCommandLine(int argc, char** argv) {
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

}  // namespace

// What escapes the run (before the platform is up, or while the host ends)
// still gets the platform's report on standard error, never an abort.
int main(int argc, char** argv) {
  try {
    return runCommandLine(argc, argv);
  } catch (const zok::FatalError& error) {
    printReport(error);
  } catch (const std::bad_alloc&) {
    printReport({"Out of memory", ""});
  } catch (const std::exception& error) {
    printReport({"Internal error", "", error.what()});
  }
  return 1;
}
