/*
 * Raises fatal errors as exceptions for a caller to catch, while illegal calls are only reported
 * and the program continues.
 */
#include "platform/fatal.hpp"

#include <cstdio>

namespace zok {

void fatalError(std::string message, std::string file, std::string hostDetail) {
  throw FatalError{std::move(message), std::move(file), std::move(hostDetail)};
}

namespace {

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): one per process
ReportSink reportSink = nullptr;

}  // namespace

void reportIllegalCall(const std::string& what) {
  reportOnStandardError("zok: illegal function call: " + what);
}

void reportOnStandardError(std::string_view line) {
  if (reportSink != nullptr) {
    reportSink(line);
    return;
  }
  // The view need not end in a null character, so its length is passed as the precision.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

ReportSink setReportSink(ReportSink sink) {
  // The previous sink is returned so that a caller can restore it.
  const ReportSink before = reportSink;
  reportSink = sink;
  return before;
}

}  // namespace zok
