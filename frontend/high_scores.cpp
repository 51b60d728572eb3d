#include "frontend/high_scores.hpp"

namespace zok {

// Stand-in until the file and the table are built: nothing is stored.
void recordResult(Game&) {}

}  // namespace zok
