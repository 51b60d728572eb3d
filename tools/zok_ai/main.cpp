// zok-ai: what the computer opponent would do in a position, and why. Reads
// positions as JSON Lines from a file or standard input and writes one JSON
// line per position, in order. Exit status 0, or 1 when a line was not a valid
// position, or 2 when the input cannot be read.
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <string>

#include "tools/zok_ai/positions.hpp"

namespace {

constexpr const char* kUsage =
    "usage: zok-ai [FILE]\n"
    "Reads positions of the computer's hand as JSON Lines from FILE (or standard\n"
    "input) and writes, one line each, the card its rules select and the rule.\n";

int answerAll(std::istream& in) {
  zok::PositionAnswerer answerer;
  // Someone typing at a terminal sees each answer at once; otherwise the
  // answers are written in large blocks.
  const bool interactive = isatty(STDIN_FILENO) == 1 && &in == &std::cin;
  bool anyBad = false;
  std::string line;
  while (std::getline(in, line)) {
    bool bad = false;
    std::cout << answerer.answer(line, bad) << '\n';
    if (interactive) std::cout.flush();
    anyBad = anyBad || bad;
  }
  std::cout.flush();
  return anyBad ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  if (argc > 2) {
    std::cerr << kUsage;
    return 2;
  }
  if (argc == 2) {
    const std::string arg = argv[1];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg != "-") {
      std::ifstream file(arg);
      if (!file) {
        std::cerr << "zok-ai: cannot read " << arg << '\n';
        return 2;
      }
      return answerAll(file);
    }
  }
  return answerAll(std::cin);
}
