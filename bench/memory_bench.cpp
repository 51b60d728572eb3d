// What the program costs in memory: the zok program's peak resident size
// with a graphics data file that has a 100 MB tail, with a 10 MB script, and
// through one and twenty matches of the built-in player; and the heap a 10 MB
// script takes once it is read and scheduled.
//
//   bench_memory_bench [ZOK_PROGRAM]
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/fresh_folder.hpp"
#include "platform/host/virtual/script.hpp"
#include "platform/host/virtual/virtual_host.hpp"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kScriptBytes = 10u << 20;
constexpr std::size_t kTailBytes = 100u << 20;

// A drive C: of its own with the game's graphics data.
fs::path makeDrive(const fs::path& root) {
  fs::create_directories(root / "zok");
  for (const char* name : {"zokdat.dat", "weitzok.dat", "plusvier.dat"}) {
    fs::copy_file(fs::path(ZOK_DATA_DIR) / name, root / "zok" / name,
                  fs::copy_options::overwrite_existing);
  }
  return root;
}

// Lines of the kind a recorded session has, up to the size: the pointer
// moving in small steps, a click and a key now and then, and (typing) lines
// of text. Without typing the game takes in every key as it comes.
std::string sessionScript(std::size_t bytes, bool typing) {
  std::mt19937 random(1);
  auto at = [&] { return std::to_string(random() % 640) + " " + std::to_string(random() % 480); };
  std::string script = "wait 40\n";
  while (script.size() < bytes) {
    if (typing) {
      script += "type ";
      for (int k = 0; k < 200; ++k) script += "abcdefghij klmnop"[random() % 17];
      script += "\n";
    }
    for (int k = 0; k < 10; ++k) script += "move " + at() + "\nwait 0.01\n";
    script += "click " + at() + "\nkey a\n";
  }
  return script;
}

// The high-water mark of the process's resident size in kB (VmHWM), or -1
// once it has gone.
long highWaterKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  long kilobytes = -1;
  while (status >> key) {
    if (key == "VmHWM:") status >> kilobytes;
  }
  return kilobytes;
}

// Runs the program to its end and returns its peak resident size in kB. The
// mark is the program's own (read while it runs: it only ever grows), not
// the spawning process's, which a child's resource usage would include.
long peakKilobytes(const std::string& program, const std::vector<std::string>& arguments) {
  // NOLINTBEGIN(cppcoreguidelines-pro-type-const-cast): posix_spawn takes char*, writes none
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  // NOLINTEND(cppcoreguidelines-pro-type-const-cast)
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (failed != 0) return -1;
  long peak = -1;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    peak = std::max(peak, highWaterKilobytes(pid));
    usleep(500);
  }
  if (!WIFEXITED(status)) std::printf("  (the program ended with signal %d)\n", WTERMSIG(status));
  return peak;
}

std::size_t heapBytes() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

void scriptHeap(const std::string& text, const char* what) {
  std::istringstream in(text);
  const std::size_t before = heapBytes();
  zok::VirtualHost host;
  zok::ScriptParseResult script = zok::parseScript(in);
  const std::size_t events = script.events.size();
  zok::scheduleScript(host, std::move(script), "/tmp");
  const std::size_t held = heapBytes() - before;
  std::printf("%-40s %7.1f MB on the heap (%zu events)\n", what, static_cast<double>(held) / 1e6,
              events);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program = argc > 1 ? argv[1] : ZOK_PROGRAM;
  const zok::bench::FreshFolder folder("zok-memory-bench");
  const fs::path& work = folder.path();
  const fs::path plain = makeDrive(work / "plain"), tail = makeDrive(work / "tail");
  {
    std::ofstream out(tail / "zok" / "zokdat.dat", std::ios::app | std::ios::binary);
    const std::string lines(1u << 20, '\n');
    for (std::size_t k = 0; k < kTailBytes / lines.size(); ++k) out << lines;
  }
  const fs::path wait = work / "wait.txt", moves = work / "moves.txt";
  std::ofstream(wait) << "wait 40\n";
  std::ofstream(moves) << sessionScript(kScriptBytes, false);

  auto runWith = [&](const char* what, const fs::path& drive, std::vector<std::string> options) {
    options.insert(options.begin(), {"--headless", "--drive-c", drive.string()});
    const long kilobytes = peakKilobytes(program, options);
    if (kilobytes < 0) {
      std::printf("  %-40s (cannot run the program)\n", what);
    } else {
      std::printf("  %-40s %8ld kB\n", what, kilobytes);
    }
  };
  auto run = [&](const char* what, const fs::path& drive, const fs::path& script) {
    runWith(what, drive, {"--script", script.string(), "--shot-dir", work.string()});
  };
  std::printf("peak resident size of %s --headless:\n", program.c_str());
  run("data files as built, a 40 s script", plain, wait);
  run("zokdat.dat with a 100 MB tail", tail, wait);
  run("a 10 MB script of moves, clicks and keys", plain, moves);
  runWith("a match of the built-in player", plain, {"--autoplay", "1"});
  runWith("twenty matches of the built-in player", plain, {"--autoplay", "20"});
  std::printf("a 10 MB script read and scheduled:\n");
  scriptHeap(sessionScript(kScriptBytes, true), "  typing, moves, clicks and keys");
  scriptHeap(sessionScript(kScriptBytes, false), "  moves, clicks and keys");
}
