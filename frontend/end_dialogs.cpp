#include "frontend/end_dialogs.hpp"

namespace zok {

// Stand-ins until the dialogs are built: no teasing, no question, the end.
void betterPlayerScreen(Game&) {}

FinalAnswer finalScreen(Game&) {
  return FinalAnswer::End;
}

}  // namespace zok
