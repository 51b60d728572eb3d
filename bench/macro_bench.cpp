// The drawing macro language at the pace the screens ask of it: the rule page
// of the instructions (13 big-letter lines, each drawn as shadow and text)
// and one turn of the table's arrow.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "frontend/big_font.hpp"
#include "platform/host/virtual/virtual_host.hpp"
#include "platform/platform.hpp"

namespace {

// The rule lines of the second instruction screen with their shadow's y.
const std::vector<std::pair<int, std::string>> kRuleLines = {
    {48, "Auf jede Farbkarte kann die gleiche Farbe, oder"},
    {68, "eine andere Farbe mit gleichem Wert gelegt werden."},
    {88, "Auch Farbwechsel oder +4"},
    {120, "Auf eine Stop-Karte kann man die gleiche oder"},
    {140, "eine Stop-Karte mit anderer Farbe legen."},
    {188, "Auf Farbwechsel kann jede Karte mit der gefor-"},
    {208, "derten Farbe gelegt werden. Auch Farbwechsel"},
    {228, "auf Farbwechsel. Aber keine +4 Karte !"},
    {272, "Wenn +2 auf dem Stoss liegt und man selbst keine"},
    {292, "+2 oder +4 Karte besitzt, dann darf man 2 Karten"},
    {312, "ziehen. Auf +4 kann man nur eine +4 Karte geben."},
    {332, "Ansonsten werden die jeweils angesammelten"},
    {352, "Karten gezogen."},
};

struct Rig {
  zok::VirtualHost host;
  zok::Platform platform{host, zok::DriveC::directory("/tmp")};
};

void BM_RulePageLines(benchmark::State& state) {
  Rig rig;
  zok::glyphTable();  // built once at program start, as the game does
  std::size_t characters = 0;
  for (auto _ : state) {
    for (const auto& [y, text] : kRuleLines) {
      zok::drawBigText(rig.platform, text, 8, 4, 141, y);
      zok::drawBigText(rig.platform, text, 15, 4, 140, y + 1);
      characters += 2 * text.size();
    }
  }
  benchmark::DoNotOptimize(rig.host.framebuffer().pixels.data());
  state.counters["chars/s"] =
      benchmark::Counter(static_cast<double>(characters), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RulePageLines)->Unit(benchmark::kMillisecond);

// A deal turn: the arrow drawn, filled and erased at 0, 8, ... 176.
void BM_ArrowTurn(benchmark::State& state) {
  Rig rig;
  for (auto _ : state) {
    for (int angle = 0; angle <= 176; angle += 8) {
      const std::string a = std::to_string(angle);
      rig.platform.draw.run("bm100,230c15ta=" + a + "bg20u25l20e40f40l20d25l40be5p4,15");
      rig.platform.draw.run("bm100,230c0ta=" + a + "bg20u25l20e40f40l20d25l40be5p0,0");
    }
  }
  benchmark::DoNotOptimize(rig.host.framebuffer().pixels.data());
}
BENCHMARK(BM_ArrowTurn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
