#pragma once
// Every unit test fails on a report of the platform on standard error (a
// refused put, a malformed macro string, ...) unless it expects reports: a
// test that provokes them on purpose holds an ExpectedReports while it does.
#include <string>
#include <vector>

namespace zok::test {

// Keeps a report for the innermost ExpectedReports.
void noteReport(const std::string& line);

class ExpectedReports {
 public:
  ExpectedReports();
  ~ExpectedReports();
  ExpectedReports(const ExpectedReports&) = delete;
  ExpectedReports& operator=(const ExpectedReports&) = delete;

  // The reports made since this was made.
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  friend void noteReport(const std::string& line);
  std::vector<std::string> lines_;
  ExpectedReports* outer_;
};

}  // namespace zok::test
