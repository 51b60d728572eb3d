// What the window host costs the machine while the game runs: CPU time (all
// threads, as % of one core) and wake-ups per second during the deal, at the
// table with the pointer still (three 10 s windows) and while the pointer
// moves; the delay from a pointer event to the frame that shows it; the
// deal's duration; peak memory. The table is the game's polling loop
// (readKey and mousePoll). Pointer input is pushed into SDL's queue from a
// second thread, as the desktop's events arrive; that thread's own CPU time
// and wake-ups are left out. The deal is the same on every run. Needs a display (run it under
// Xvfb); prints one "figure<TAB>value" line per figure, judges nothing.
//
//   bench_window_idle [--scale N] [--only deal|still|moving|delay]
//     --scale: the window's scale (default: the largest that fits)
//     --only: one part (after the deal, which always runs)
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/fresh_folder.hpp"
#include "flow/round_loop.hpp"
#include "game/cards.hpp"
#include "game/deck.hpp"
#include "game/game.hpp"
#include "platform/fatal.hpp"
#include "platform/host/sdl/sdl_host.hpp"
#include "platform/host/virtual/virtual_host.hpp"
#include "platform/platform.hpp"
#include "tests/support/quick_start.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

double cpuSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Times a thread was put to sleep and woken again, from /proc.
long sleepsIn(const std::filesystem::path& status) {
  std::ifstream in(status);
  std::string line;
  while (std::getline(in, line)) {
    if (line.starts_with("voluntary_ctxt_switches:")) return std::stol(line.substr(24));
  }
  return 0;
}

long processWakeups() {
  long total = 0;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    total += sleepsIn(task.path() / "status");
  }
  return total;
}

long threadWakeups() {
  return sleepsIn("/proc/thread-self/status");
}

double peakMegabytes() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
  }
  return 0;
}

void figure(const std::string& name, const char* format, ...) __attribute__((format(printf, 2, 3)));
void figure(const std::string& name, const char* format, ...) {
  char value[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(value, sizeof value, format, args);
  va_end(args);
  std::printf("%s\t%s\n", name.c_str(), value);
  std::fflush(stdout);
}

// What a stretch of the run cost.
struct Cost {
  double wallSeconds = 0;
  double cpuSeconds = 0;
  long wakeups = 0;
  double cpuPercent() const { return 100 * cpuSeconds / wallSeconds; }
  double wakeupsPerSecond() const { return static_cast<double>(wakeups) / wallSeconds; }
};

// A second thread that feeds the pointer; its own cost is taken out of the
// process's.
class InputThread {
 public:
  explicit InputThread(std::function<void()> work)
      : thread_([this, work = std::move(work)] {
          const double cpu = cpuSeconds(RUSAGE_THREAD);
          const long wakeups = threadWakeups();
          work();
          ownCpuSeconds_ = cpuSeconds(RUSAGE_THREAD) - cpu;
          ownWakeups_ = threadWakeups() - wakeups;
        }) {}
  void join() { thread_.join(); }
  double ownCpuSeconds() const { return ownCpuSeconds_; }
  long ownWakeups() const { return ownWakeups_; }

 private:
  double ownCpuSeconds_ = 0;
  long ownWakeups_ = 0;
  std::thread thread_;
};

class Meter {
 public:
  Meter() : wall_(Clock::now()), cpu_(cpuSeconds(RUSAGE_SELF)), wakeups_(processWakeups()) {}
  Cost cost(const InputThread* input = nullptr) const {
    Cost c{secondsSince(wall_), cpuSeconds(RUSAGE_SELF) - cpu_, processWakeups() - wakeups_};
    if (input) c.cpuSeconds -= input->ownCpuSeconds(), c.wakeups -= input->ownWakeups();
    return c;
  }

 private:
  Clock::time_point wall_;
  double cpu_;
  long wakeups_;
};

Uint32 gameWindowId() {
  for (Uint32 id = 1; id < 64; ++id) {
    SDL_Window* window = SDL_GetWindowFromID(id);
    if (window && std::strcmp(SDL_GetWindowTitle(window), "ZOK") == 0) return id;
  }
  return 0;
}

// A pointer move to picture pixel (x, y), as the desktop reports it: in
// window points, the middle of the pixel.
void pushPointerMove(Uint32 window, int scale, int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = window;
  event.motion.x = x * scale + scale / 2;
  event.motion.y = y * scale + scale / 2;
  SDL_PushEvent(&event);
}

// The pointer moves pushed so far, to tell when a presented frame first
// showed each: the delay of a move ends with the first frame that shows it
// or a later move.
class MoveLog {
 public:
  MoveLog(Uint32 window, int scale) : window_(window), scale_(scale) {}

  void push(int x, int y) {
    {
      std::lock_guard<std::mutex> guard(lock_);
      moves_.push_back({x, y, Clock::now()});
    }
    pushPointerMove(window_, scale_, x, y);
  }

  // A frame with the pointer at (x, y) has just been presented.
  void presented(int x, int y) {
    std::lock_guard<std::mutex> guard(lock_);
    for (std::size_t j = moves_.size(); j-- > shown_;) {
      if (moves_[j].x != x || moves_[j].y != y) continue;
      delaysMs_.push_back(1e3 * secondsSince(moves_[shown_].pushed));
      shown_ = j + 1;
      return;
    }
  }

  void printDelays(const std::string& name) {
    std::vector<double> d = delaysMs_;
    if (d.empty()) return figure(name, "no frame showed the pointer's moves");
    std::sort(d.begin(), d.end());
    const auto at = [&](double share) {
      return d[std::min(d.size() - 1,
                        static_cast<std::size_t>(share * static_cast<double>(d.size())))];
    };
    figure(name, "median %.2f ms, 95%% %.2f ms, max %.2f ms (%zu frames)", at(0.5), at(0.95),
           d.back(), d.size());
  }

 private:
  struct Move {
    int x, y;
    Clock::time_point pushed;
  };
  Uint32 window_;
  int scale_;
  std::mutex lock_;
  std::vector<Move> moves_;
  std::size_t shown_ = 0;
  std::vector<double> delaysMs_;
};

struct Bench {
  zok::SdlHost& host;
  zok::Platform& platform;
  int scale{};
  Uint32 window = gameWindowId();

  // The game's loop at the table, for the given time; after each poll
  // `afterPoll` sees the state.
  void tableLoop(double seconds, const std::function<void()>& afterPoll = {}) {
    const Clock::time_point start = Clock::now();
    while (secondsSince(start) < seconds) {
      platform.keyboard.readKey();
      if (afterPoll) afterPoll();
      platform.mouse.mousePoll();
      if (afterPoll) afterPoll();
    }
  }

  void tableStill() {
    std::vector<Cost> windows;
    for (int i = 0; i < 3; ++i) {
      const Meter meter;
      tableLoop(10);
      windows.push_back(meter.cost());
    }
    std::vector<Cost> byCpu = windows;
    std::sort(byCpu.begin(), byCpu.end(),
              [](const Cost& a, const Cost& b) { return a.cpuSeconds < b.cpuSeconds; });
    figure("table, pointer still: CPU, median of 3 x 10 s", "%.2f %% of one core (%.2f %.2f %.2f)",
           byCpu[1].cpuPercent(), windows[0].cpuPercent(), windows[1].cpuPercent(),
           windows[2].cpuPercent());
    figure("table, pointer still: wake-ups", "%.1f per second", byCpu[1].wakeupsPerSecond());
  }

  // After each poll: whether it presented a frame, and with the pointer where.
  std::function<void()> watchPresents(MoveLog& log) {
    return [this, &log, presented = host.presentedFrames()]() mutable {
      if (host.presentedFrames() == presented) return;
      presented = host.presentedFrames();
      log.presented(host.pointer().x(), host.pointer().y());
    };
  }

  // 125 moves a second (a common mouse rate) round an ellipse on the table.
  void tableMoving() {
    std::atomic<bool> done{false};
    MoveLog log(window, scale);
    const std::uint64_t presentedBefore = host.presentedFrames();
    const Meter meter;
    InputThread input([&] {
      for (int step = 0; !done; ++step) {
        const double angle = 0.05 * step;
        log.push(320 + static_cast<int>(200 * std::cos(angle)),
                 240 + static_cast<int>(150 * std::sin(angle)));
        std::this_thread::sleep_for(std::chrono::milliseconds(8));
      }
    });
    tableLoop(10, watchPresents(log));
    done = true;
    input.join();
    const Cost c = meter.cost(&input);
    figure("table, pointer moving: CPU, 10 s", "%.2f %% of one core", c.cpuPercent());
    figure("table, pointer moving: wake-ups", "%.1f per second", c.wakeupsPerSecond());
    figure("table, pointer moving: frames presented", "%.1f per second",
           static_cast<double>(host.presentedFrames() - presentedBefore) / c.wallSeconds);
    log.printDelays("pointer moving: event to presented frame");
  }

  // Single moves at unrelated moments between two places, the pointer still
  // in between.
  void pointerDelay() {
    std::atomic<bool> done{false};
    MoveLog log(window, scale);
    InputThread input([&] {
      std::mt19937 random(9);
      for (int i = 0; i < 120; ++i) {
        std::this_thread::sleep_for(std::chrono::microseconds(40000 + random() % 50000));
        log.push(i % 2 == 0 ? 200 : 440, 300);
      }
      done = true;
    });
    const Clock::time_point start = Clock::now();
    const auto watch = watchPresents(log);
    while (!done && secondsSince(start) < 60) tableLoop(0.1, watch);
    input.join();
    log.printDelays("single pointer move: event to presented frame");
  }
};

// The same deck on every run: shuffled on a virtual clock that always starts
// at the same time, with no black card turned up first (its colour dialog
// would wait for a click).
void useFixedDeck(zok::Game& g, const std::filesystem::path& userDir) {
  zok::VirtualHost virtualHost;
  zok::Platform virtualPlatform(virtualHost, zok::DriveC(ZOK_DATA_DIR, userDir));
  virtualPlatform.screen.setUp();
  zok::Game shuffled(virtualPlatform);
  zok::buildDeck(shuffled, zok::StackPresenter::silent());
  g.s.deck = shuffled.s.deck;
  g.s.deckCount = shuffled.s.deckCount;
  for (int i = 16; zok::isWildCard(g.s.deck[15]) && i <= g.s.deckCount; ++i) {
    std::swap(g.s.deck[15], g.s.deck[i]);
  }
}

// The first deal of a match, as the program runs it after the start-up. It
// begins at a whole 10 s of the host's time: the deal's clock waits end on
// ticks and its retrace waits on frames, and where the two fall against each
// other moves its duration by a few ticks; from the same moment, the same
// pace gives the same duration.
void deal(zok::Game& g, zok::SdlHost& host) {
  host.sleepUntil(10 * std::ceil(host.now() / 10 + 1e-9));
  const std::uint64_t presentedBefore = host.presentedFrames();
  const Meter meter;
  zok::startRound(g);
  const Cost c = meter.cost();
  figure("deal: duration", "%.3f s", c.wallSeconds);
  figure("deal: CPU", "%.2f %% of one core", c.cpuPercent());
  figure("deal: wake-ups", "%.1f per second", c.wakeupsPerSecond());
  figure("deal: frames presented", "%llu",
         static_cast<unsigned long long>(host.presentedFrames() - presentedBefore));
}

}  // namespace

int main(int argc, char** argv) {
  int scale = 0;
  std::string only;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--scale") == 0) scale = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--only") == 0) only = argv[i + 1];
  }
  const auto runs = [&](const char* part) { return only.empty() || only == part; };
  const zok::bench::FreshFolder folder("zok-window-idle");
  const std::filesystem::path& userDir = folder.path();
  try {
    zok::SdlHostOptions options;
    options.scale = scale;
    zok::SdlHost host(options);
    zok::Platform platform(host, zok::DriveC(ZOK_DATA_DIR, userDir));
    platform.screen.setUp();
    zok::Game g(platform);
    zok::test::runQuickStartUp(g, {});
    useFixedDeck(g, userDir);
    int windowWidth = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(gameWindowId()), &windowWidth, nullptr);
    Bench bench{host, platform, std::max(1, windowWidth / zok::kScreenWidth)};
    figure("window scale", "%d", bench.scale);
    deal(g, host);
    if (runs("still")) bench.tableStill();
    if (runs("moving")) bench.tableMoving();
    if (runs("delay")) bench.pointerDelay();
    figure("peak memory (VmHWM)", "%.1f MB", peakMegabytes());
  } catch (const zok::FatalError& error) {
    std::fprintf(stderr, "window_idle: %s %s\n", error.message.c_str(), error.file.c_str());
    return 1;
  } catch (const zok::ProgramExit&) {
    std::fprintf(stderr, "window_idle: the window was closed\n");
    return 1;
  }
  return 0;
}
