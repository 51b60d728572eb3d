#pragma once
// How the program ends from deep inside a blocking procedure: the platform
// throws, the main program catches, reports and returns the status.
#include <string>
#include <string_view>

namespace zok {

// A run-time error of the platform ("File not found", "Overflow", ...). The
// main program shows it on the screen and on standard error and exits non-zero.
struct FatalError {
  std::string message;
  std::string file;  // the file concerned (its DOS name), or empty
  // Departure: the report on standard error also tells where on this machine
  // and why ("/home/u/.local/share/zok/zokdat.dat is a directory"), since a
  // DOS name alone does not say which folder of drive C: was meant; the
  // screen keeps the report as it was.
  std::string hostDetail = {};
};

// The program ends normally (window closed, script run out) or with the status
// an operation asks for.
struct ProgramExit {
  int status = 0;
};

[[noreturn]] void fatalError(std::string message, std::string file = {},
                             std::string hostDetail = {});

// An operation refused as an illegal call: one line on standard error, and the
// program goes on.
void reportIllegalCall(const std::string& what);

// Every report of the platform on standard error is one line through here.
void reportOnStandardError(std::string_view line);
// Where the reports go instead (nullptr: standard error again); returns the
// sink before. The tests install one that fails a test on a report it does
// not expect.
using ReportSink = void (*)(std::string_view line);
ReportSink setReportSink(ReportSink sink);

}  // namespace zok
