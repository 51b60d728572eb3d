/*
 * Draws the stack's picture, its counter and the shuffle message at fixed places, and takes the
 * message off by printing blanks over the same cells.
 */
#include "table/stack_table.hpp"

#include <string>

#include "table/presentation.hpp"

namespace zok {
namespace {

constexpr int kShuffleMessageColumn = 28;
// Its length, 26, also sets how many blanks eraseShuffleMessage prints.
constexpr std::string_view kShuffleMessage = "Ich mische die Karten ....";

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
  printShuffleRow(g, tr(g.p, kShuffleMessage));
}

void eraseShuffleMessage(Game& g) {
  printShuffleRow(g, std::string(kShuffleMessage.size(), ' '));
}

void putStackPicture(Game& g, PutAction action) {
  put(g, kStackPictureX, kCenterRowY, cardPicture(g, Pictures::kCardBackImage), action);
}

}  // namespace zok
