// The game's pace in virtual time, each paced effect beside the duration its
// steps call for: the loading screen with its bar, the title screen, a deal
// in each variant (sound in the foreground, as in the first round, and in
// the background, as after the first melody), a pile flight, a deal flight,
// the turn-up of a card and the arrow's turn; then the real time a whole deal
// costs on this machine. On the way it
// writes the dealt table of both variants at both levels as PNG pictures
// (table_H_profi.png ...) into --shot-dir (default: screenshots/ beside the
// data directory). With --window the same durations are measured on the
// window host with the real clock (needs a display; run it under Xvfb), so
// that both paces can be compared.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "bench/fresh_folder.hpp"
#include "frontend/graphics_loader.hpp"
#include "frontend/title_screen.hpp"
#include "game/cards.hpp"
#include "game/deck.hpp"
#include "platform/clock.hpp"
#include "platform/host/png_writer.hpp"
#include "platform/host/sdl/sdl_host.hpp"
#include "platform/host/virtual/virtual_host.hpp"
#include "table/animations.hpp"
#include "table/stack_table.hpp"
#include "table/table_screen.hpp"

namespace {

using zok::DealVariant;

// A folder of this run's own, removed when the program ends.
const std::filesystem::path& userDir() {
  static const zok::bench::FreshFolder folder("zok-table-bench");
  return folder.path();
}

// The host the figures are measured on: a fresh virtual one for every rig,
// or one window for the whole run.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): set once in main
std::unique_ptr<zok::Host> windowHost;

struct Rig {
  std::unique_ptr<zok::VirtualHost> ownHost =
      windowHost ? nullptr : std::make_unique<zok::VirtualHost>();
  zok::Host& host = windowHost ? *windowHost : *ownHost;
  zok::Platform platform{host, zok::DriveC(ZOK_DATA_DIR, userDir())};
  zok::Game g{platform};
  Rig() {
    platform.screen.setUp();
    platform.mouse.mouseInit();
  }
};

// Shuffles, then keeps black cards off the first pile place, so that no
// colour dialog waits for a click in the middle of a measured deal.
void buildDeckWithoutDialog(zok::Game& g) {
  zok::TableStackPresenter table;
  zok::buildDeck(g, table);
  for (int i = 16; zok::isWildCard(g.s.deck[15]) && i <= g.s.deckCount; ++i) {
    std::swap(g.s.deck[15], g.s.deck[i]);
  }
}

// The pictures of the real art, loaded once.
const zok::Pictures& artPictures() {
  static const zok::Pictures pictures = [] {
    Rig rig;
    zok::loadGraphics(rig.g);
    zok::loadBadge(rig.g);
    return rig.g.pics;
  }();
  return pictures;
}

std::unique_ptr<Rig> rigWithArt() {
  auto rig = std::make_unique<Rig>();
  rig->g.pics = artPictures();
  return rig;
}

double virtualSeconds(Rig& rig, const std::function<void()>& action) {
  const double start = rig.host.now();
  action();
  return rig.host.now() - start;
}

enum class SoundMode { Foreground, Background, Off };

double dealSeconds(DealVariant variant, SoundMode mode) {
  auto rig = rigWithArt();
  if (mode == SoundMode::Background) rig->platform.music.play("MB");
  if (mode == SoundMode::Off) rig->g.s.melodyOff = true;
  buildDeckWithoutDialog(rig->g);
  return virtualSeconds(*rig, [&] { zok::dealRoundOnTable(rig->g, variant); });
}

// The loading screen: a second's pause, then one clock tick per card picture.
double loadingSeconds() {
  Rig rig;
  return virtualSeconds(rig, [&] { zok::loadGraphics(rig.g); });
}

// The title screen on the logo the loader leaves.
double titleSeconds() {
  Rig rig;
  zok::loadGraphics(rig.g);
  rig.g.s.melodyOff = true;
  return virtualSeconds(rig, [&] { zok::titleScreen(rig.g); });
}

void printFigure(const char* what, double seconds, const char* due) {
  std::printf("  %-40s %7.3f   %s\n", what, seconds, due);
}

void printFigures() {
  std::printf(
      windowHost
          ? "Window host, real seconds (beside them what the steps' ticks and frames call for):\n"
          : "Virtual durations, seconds of the game's clock (beside them what the "
            "steps' ticks and frames call for):\n");
  char due[96];
  std::snprintf(due, sizeof due, "1 s pause + 61 ticks for the bar, at most %.3f",
                1 + 61 * zok::kTickSeconds);
  printFigure("loading screen with the progress bar", loadingSeconds(), due);
  printFigure("title screen (melodies off)", titleSeconds(), "11 s of logo, plus the drawing");
  for (DealVariant variant : {DealVariant::HumanBegins, DealVariant::ComputerBegins}) {
    const bool h = variant == DealVariant::HumanBegins;
    printFigure(
        h ? "deal, variant H, sound in the foreground" : "deal, variant C, sound in the foreground",
        dealSeconds(variant, SoundMode::Foreground), "the effects below, its tones and tick waits");
    printFigure(
        h ? "deal, variant H, sound in the background" : "deal, variant C, sound in the background",
        dealSeconds(variant, SoundMode::Background), "");
    printFigure(h ? "deal, variant H, melodies off" : "deal, variant C, melodies off",
                dealSeconds(variant, SoundMode::Off), "");
  }
  auto rig = rigWithArt();
  zok::Game& g = rig->g;
  const auto frames = [&due](int count) {
    std::snprintf(due, sizeof due, "%d frames = %.3f", count, count * zok::kFrameSeconds);
    return due;
  };
  printFigure("pile flight", virtualSeconds(*rig, [&] { zok::pileFlight(g, 5, 200, 320); }),
              frames(20));
  printFigure("deal flight to the computer's row",
              virtualSeconds(*rig, [&] { zok::dealFlight(g, 61, 200, 20); }), frames(28));
  printFigure("deal flight to the human's row",
              virtualSeconds(*rig, [&] { zok::dealFlight(g, 5, 200, 380); }), frames(28));
  std::snprintf(due, sizeof due, "5 ticks, at most %.3f", 5 * zok::kTickSeconds);
  printFigure("slideFromStack", virtualSeconds(*rig, [&] { zok::slideFromStack(g); }), due);
  std::snprintf(due, sizeof due, "10 ticks + 10 frames, at most %.3f",
                10 * zok::kTickSeconds + 10 * zok::kFrameSeconds);
  printFigure("turnUpCard", virtualSeconds(*rig, [&] { zok::turnUpCard(g, 5); }), due);
  g.s.melodyOff = true;
  printFigure(
      "arrow, human's hand-over (melodies off)",
      virtualSeconds(*rig,
                     [&] { zok::rotateArrow(g, 180, 360, 20, zok::ArrowPacing::HumanHandOver); }),
      frames(20));
}

void writeScreenshots(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  for (DealVariant variant : {DealVariant::HumanBegins, DealVariant::ComputerBegins}) {
    for (bool openCards : {false, true}) {
      auto rig = rigWithArt();
      rig->g.s.openCards = openCards;
      buildDeckWithoutDialog(rig->g);
      zok::dealRoundOnTable(rig->g, variant);
      const std::string name = std::string("table_") +
                               (variant == DealVariant::HumanBegins ? "H" : "C") +
                               (openCards ? "_anfaenger" : "_profi") + ".png";
      if (zok::writePng(rig->host.framebuffer(), (dir / name).string())) {
        std::printf("  wrote %s\n", (dir / name).c_str());
      }
    }
  }
}

// Real time for a whole deal of the virtual game, table and animations included.
void BM_DealRound(benchmark::State& state) {
  const auto variant = state.range(0) == 0 ? DealVariant::HumanBegins : DealVariant::ComputerBegins;
  for (auto _ : state) {
    state.PauseTiming();
    auto rig = rigWithArt();
    rig->platform.music.play("MB");
    buildDeckWithoutDialog(rig->g);
    state.ResumeTiming();
    zok::dealRoundOnTable(rig->g, variant);
  }
}
BENCHMARK(BM_DealRound)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path shotDir = std::filesystem::path(ZOK_DATA_DIR).parent_path() / "screenshots";
  bool window = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--shot-dir" && i + 1 < argc) shotDir = argv[i + 1];
    if (std::string_view(argv[i]) == "--window") window = true;
  }
  try {
    if (window) {
      windowHost = zok::makeSdlHost({});
      artPictures();
      printFigures();
      return 0;
    }
    artPictures();
    printFigures();
    writeScreenshots(shotDir);
  } catch (const zok::FatalError& error) {
    std::fprintf(stderr, "table_bench: %s %s (build the art first)\n", error.message.c_str(),
                 error.file.c_str());
    return 1;
  } catch (const zok::ProgramExit&) {
    std::fprintf(stderr, "table_bench: the virtual game ended early\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
