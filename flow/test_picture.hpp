#pragma once
#include "platform/platform.hpp"

namespace zok {

// A picture made with the platform's own operations (text in every colour,
// lines, boxes, a filled circle, a put block), then an echo of keys and clicks
// until Escape.
void showTestPicture(Platform& platform);

}  // namespace zok
