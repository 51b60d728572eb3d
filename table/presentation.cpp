#include "table/presentation.hpp"

namespace zok {

// A number outside the store gives no picture (the put is then refused).
Picture cardPicture(const Game& g, int image) {
  if (image < 1 || image > g.pics.cards.lastSlot()) return {};
  return g.pics.cards.picture(image);
}

Picture turnFrame(const Game& g, int frame) {
  if (frame < 1 || frame > g.pics.turnFrames.lastSlot()) return {};
  return g.pics.turnFrames.picture(frame);
}

int compCardImage(const Game& g, const Card& c) {
  return g.s.openCards ? c.image : Pictures::kCardBackImage;
}

void paintIndicator(Game& g, int colour) {
  g.p.screen.paintRegion(kIndicatorX, kIndicatorY, colour, kIndicatorBorder);
}

// A refused put is the platform's report; the table goes on, as it did.
void put(Game& g, int x, int y, const Picture& picture, PutAction action) {
  static_cast<void>(putBlock(g.p.screen, x, y, picture, action));
}

}  // namespace zok
