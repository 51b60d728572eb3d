/*
 * Drops keys typed ahead so that they cannot skip the screen unread.
 */
#include "frontend/prompts.hpp"

namespace zok {

void pressAnyKey(Game& g) {
  discardWaitingKeys(g);
  blinkKeyPrompt(g);
}

}  // namespace zok
