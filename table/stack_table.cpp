#include "table/stack_table.hpp"

#include <string>

#include "table/presentation.hpp"

namespace zok {
namespace {

constexpr int kShuffleMessageColumn = 28;
// The German message's width: the blanks that erase it in any language.
constexpr std::size_t kShuffleMessageWidth = 26;

void printShuffleRow(Game& g, std::string_view text) {
  g.p.screen.locate(kMessageRow, kShuffleMessageColumn);
  g.p.screen.printText(text);
}

}  // namespace

void showStackCount(Game& g) {
  g.p.screen.locate(kStackCountRow, kStackCountColumn);
  g.p.screen.printUsing("###", g.s.deckCount);
}

void clearForNewDeck(Game& g) {
  g.p.screen.clearScreen();
}

void showShuffleMessage(Game& g) {
  printShuffleRow(g, tr(g.p, "Ich mische die Karten ...."));
}

void eraseShuffleMessage(Game& g) {
  printShuffleRow(g, std::string(kShuffleMessageWidth, ' '));
}

void putStackPicture(Game& g, PutAction action) {
  put(g, kStackPictureX, kCenterRowY, cardPicture(g, Pictures::kCardBackImage), action);
}

}  // namespace zok
