#pragma once
// What every entry point shares: the program run on a host with the choices
// of the command line (or the page address), and the fatal-error report.
#include "flow/options.hpp"
#include "platform/fatal.hpp"
#include "platform/files.hpp"
#include "platform/host/host.hpp"

namespace zok {

// Runs the program on the host with drive C: mapped as given. A run-time
// error is reported on the screen, on standard error and to the host, and
// gives status 1; otherwise the program's own exit status.
int runOnHost(Host& host, const Options& options, DriveC drive);

// The report on standard error, which also tells the host's side (which path,
// and what is there).
void printFatalReport(const FatalError& error);

// The machine's local time of day in seconds since midnight.
double localTimeOfDay();

}  // namespace zok
