#include "flow/run.hpp"

#include <cstdio>
#include <ctime>
#include <exception>
#include <new>

#include "flow/program.hpp"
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

}  // namespace

int runOnHost(Host& host, const Options& options, DriveC drive) {
  Platform platform(host, std::move(drive));
  try {
    ProgramOptions program;
    program.firstRoundComputerBegins = options.dealVariant == 'C';
    program.beginnerLevel = options.level == 'A';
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
