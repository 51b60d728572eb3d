#pragma once
// The program run: from the screen set-up to the end, as far as it is built.
#include "platform/platform.hpp"

namespace zok {

// Runs the program on the platform; returns the exit status.
int runProgram(Platform& platform);

}  // namespace zok
