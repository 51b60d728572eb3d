#pragma once
// Every poll and wait of the platform services goes through these two, so
// that a closed window or a finished script ends the program wherever it waits.
#include "platform/fatal.hpp"
#include "platform/host/host.hpp"

namespace zok {

inline void pollHost(Host& host) {
  host.poll();
  if (host.quitRequested()) throw ProgramExit{0};
}

inline void pollHostWithoutWait(Host& host) {
  host.pollWithoutWait();
  if (host.quitRequested()) throw ProgramExit{0};
}

inline void sleepHostUntil(Host& host, double t) {
  host.sleepUntil(t);
  if (host.quitRequested()) throw ProgramExit{0};
}

}  // namespace zok
