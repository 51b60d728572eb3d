#pragma once
// The program run: from the screen set-up to the end, as far as it is built.
#include "platform/platform.hpp"

namespace zok {

// Choices that stand in for start-up steps not built yet: which variant the
// first round is dealt in, and the level.
struct ProgramOptions {
  bool firstRoundComputerBegins = false;
  bool beginnerLevel = false;
};

// Runs the program on the platform; returns the exit status.
int runProgram(Platform& platform, const ProgramOptions& options = {});

}  // namespace zok
