// soak-check: judges one headless run of the built-in player after it ended.
// Every line of its trace goes through the trace checker (the 108 cards, the
// pile, every card laid legal on the pile and the colour asked for), its
// standard error must be empty (a refused put or an abandoned macro string
// is reported there as an "illegal function call"), its status 0, and its
// high-score file must have grown by one record per match ended, the
// earlier bytes untouched and each new record holding that match's totals.
//
//   soak-check TRACE STDERR STATUS SCORES-BEFORE SCORES-AFTER
//
// Prints "matches M rounds R plays P escapes E" and exits 0, or prints one line per
// violation and exits 1.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/flow/trace_checker.hpp"

namespace {

constexpr std::size_t kRecordLength = 51;

std::string readWhole(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The totals of a match as its record stores them: a blank, then the digits,
// cut to the field.
std::string numberField(const std::string& digits, std::size_t width) {
  std::string field = (" " + digits).substr(0, width);
  return field + std::string(width - field.size(), ' ');
}

struct MatchTotals {
  std::string human, computer, humanRounds, computerRounds;
};

class Verdict {
 public:
  void violation(const std::string& what) {
    std::cout << "VIOLATION: " << what << "\n";
    ++violations_;
  }
  int violations() const { return violations_; }

 private:
  int violations_ = 0;
};

// The trace, line by line; the totals of every match it ended.
std::vector<MatchTotals> checkTrace(const char* path, Verdict& verdict,
                                    zok::test::TraceChecker& checker) {
  std::ifstream in(path);
  if (!in) verdict.violation(std::string("no trace ") + path);
  std::vector<MatchTotals> matches;
  std::string line, last;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string error = checker.check(line);
    if (!error.empty()) {
      std::string message = "trace line " + std::to_string(number);
      verdict.violation(message.append(": ").append(error).append(": ").append(line));
      break;
    }
    const std::vector<std::string> w = words(line);
    if (w[1] == "match-end") matches.push_back({w[3], w[4], w[5], w[6]});
    last = line;
  }
  if (words(last).size() < 2 || words(last)[1] != "match-end") {
    verdict.violation("the trace does not end with the end of a match: " + last);
  }
  return matches;
}

void checkStandardError(const char* path, Verdict& verdict) {
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.find("illegal function call") != std::string::npos) {
      verdict.violation("a refused put or an abandoned macro string: " + line);
    } else {
      verdict.violation("standard error: " + line);
    }
  }
}

void checkRecord(const std::string& record, const MatchTotals& m, int k, Verdict& verdict) {
  const std::string expected = numberField(m.computer, 4) + numberField(m.human, 4) +
                               numberField(m.computerRounds, 3) + numberField(m.humanRounds, 3);
  if (record.substr(22, 14) != expected) {
    verdict.violation("new record " + std::to_string(k) + " holds '" + record.substr(22, 14) +
                      "' instead of the match's totals '" + expected + "'");
  }
}

void checkScores(const char* beforePath, const char* afterPath,
                 const std::vector<MatchTotals>& matches, Verdict& verdict) {
  const std::string before = readWhole(beforePath), after = readWhole(afterPath);
  const std::size_t grown = after.size() - std::min(after.size(), before.size());
  if (after.size() != before.size() + kRecordLength * matches.size()) {
    verdict.violation("the high-score file grew by " + std::to_string(grown) + " bytes for " +
                      std::to_string(matches.size()) + " matches");
    return;
  }
  if (after.compare(0, before.size(), before) != 0) {
    verdict.violation("the high-score file's earlier bytes changed");
    return;
  }
  for (std::size_t k = 0; k < matches.size(); ++k) {
    checkRecord(after.substr(before.size() + k * kRecordLength, kRecordLength), matches[k],
                static_cast<int>(k + 1), verdict);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: soak-check TRACE STDERR STATUS SCORES-BEFORE SCORES-AFTER\n");
    return 2;
  }
  Verdict verdict;
  if (std::string(argv[3]) != "0") verdict.violation(std::string("exit status ") + argv[3]);
  checkStandardError(argv[2], verdict);
  zok::test::TraceChecker checker;
  const std::vector<MatchTotals> matches = checkTrace(argv[1], verdict, checker);
  checkScores(argv[4], argv[5], matches, verdict);
  if (verdict.violations() > 0) return 1;
  std::cout << "matches " << matches.size() << " rounds " << checker.roundsStarted() << " plays "
            << checker.humanPlays() + checker.computerPlays() << " escapes " << checker.escapes()
            << "\n";
  return 0;
}
