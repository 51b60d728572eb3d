#include "flow/round_loop.hpp"

#include "table/table_screen.hpp"

namespace zok {

void startRound(Game& g) {
  if (g.s.compBeginsNext == 1) {
    g.s.compBeginsNext = 0;
    dealRoundOnTable(g, DealVariant::ComputerBegins);
  } else {
    g.s.compBeginsNext = 1;
    dealRoundOnTable(g, DealVariant::HumanBegins);
  }
  int show = 1;
  g.p.mouse.mouseShow(show);
}

void waitAtTable(Game& g) {
  for (;;) {
    if (g.p.keyboard.readKey() == "\x1b") return;
    g.p.mouse.mousePoll();
  }
}

}  // namespace zok
