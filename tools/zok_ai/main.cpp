// zok-ai: what the computer opponent would do in a position, and why. Reads
// positions as JSON Lines from a file or standard input and writes one JSON
// line per position, in order. Exit status 0, or 1 when a line was not a valid
// position or the answers could not be written, or 2 when the command line is
// wrong or the input cannot be read.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <limits>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "tools/zok_ai/positions.hpp"

namespace {

constexpr const char* kUsage =
    "usage: zok-ai [FILE]\n"
    "Reads positions of the computer's hand as JSON Lines from FILE (or standard\n"
    "input) and writes, one line each, the card its rules select and the rule.\n";

// A position takes a few hundred bytes; a longer line is answered with an
// error without being held whole.
constexpr std::size_t kLongestLine = 1 << 20;

enum class LineRead { Line, TooLong, End };

// The next line into buffer (at most kLongestLine bytes); a longer one is
// passed over to its end.
LineRead readLine(std::istream& in, std::vector<char>& buffer, std::string_view& line) {
  in.getline(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  const auto length = static_cast<std::size_t>(in.gcount());
  if (in.fail() && !in.eof() && length + 1 == buffer.size()) {
    in.clear();
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    return LineRead::TooLong;
  }
  if (in.fail()) return LineRead::End;
  // A line that ended with its line end counts it in gcount.
  line = std::string_view(buffer.data(), in.eof() ? length : length - 1);
  return LineRead::Line;
}

bool writeFailed() {
  if (std::cout) return false;
  std::cerr << "zok-ai: cannot write the answers (" << std::strerror(errno) << ")\n";
  return true;
}

// Answers every line; the status as the header says.
int answerAll(std::istream& in, const std::string& name) {
  zok::PositionAnswerer answerer;
  // Someone typing at a terminal sees each answer at once; otherwise the
  // answers are written in large blocks.
  const bool interactive = isatty(STDIN_FILENO) == 1 && &in == &std::cin;
  in.exceptions(std::ios::badbit);
  std::vector<char> buffer(kLongestLine + 1);
  bool anyBad = false;
  std::string_view line;
  try {
    for (LineRead read = LineRead::End; (read = readLine(in, buffer, line)) != LineRead::End;) {
      bool bad = read == LineRead::TooLong;
      std::cout << (bad ? R"({"error": "longer than )" + std::to_string(kLongestLine) +
                              R"( bytes"})"
                        : answerer.answer(line, bad))
                << '\n';
      if (interactive) std::cout.flush();
      if (writeFailed()) return 1;
      anyBad = anyBad || bad;
    }
  } catch (const std::system_error& fault) {
    std::cout.flush();
    std::cerr << "zok-ai: cannot read " << name << " (" << fault.code().message() << ")\n";
    return 2;
  }
  std::cout.flush();
  if (writeFailed()) return 1;
  return anyBad ? 1 : 0;
}

int runCommandLine(int argc, char** argv) {
  const std::string arg = argc == 2 ? argv[1] : "-";
  if (arg == "--help" || arg == "-h") {
    std::cout << kUsage;
    return 0;
  }
  if (argc > 2 || (arg.starts_with("-") && arg != "-")) {
    if (argc == 2) std::cerr << "zok-ai: unknown option '" << arg << "'\n";
    std::cerr << kUsage;
    return 2;
  }
  if (arg == "-") return answerAll(std::cin, "standard input");
  std::ifstream file(arg);
  if (!file) {
    std::cerr << "zok-ai: cannot read " << arg << " (" << std::strerror(errno) << ")\n";
    return 2;
  }
  return answerAll(file, arg);
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  try {
    return runCommandLine(argc, argv);
  } catch (const std::bad_alloc&) {
    std::cout.flush();
    std::cerr << "zok-ai: out of memory\n";
    return 1;
  }
}
