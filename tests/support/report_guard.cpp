#include "tests/support/report_guard.hpp"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/fatal.hpp"

namespace zok::test {
namespace {

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): read by the report sink, a plain function
ExpectedReports* expecting = nullptr;

void failOnReport(std::string_view line) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  if (expecting == nullptr) {
    ADD_FAILURE() << "a report on standard error: " << line;
    return;
  }
  noteReport(std::string(line));
}

// Installed before any test runs, in every test program.
struct Installer {
  Installer() { setReportSink(&failOnReport); }
} installer;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): installs before main

}  // namespace

void noteReport(const std::string& line) {
  expecting->lines_.push_back(line);
}

ExpectedReports::ExpectedReports() : outer_(expecting) {
  expecting = this;
}

ExpectedReports::~ExpectedReports() {
  expecting = outer_;
}

}  // namespace zok::test
