// The recording reader: the input is a recording; one that is understood is
// then replayed step by step on the headless host until the replay ends
// (the recording's quit, or where it runs out), reading the clock and the
// keys at every step as the game would. The files it speaks of are the
// game's.
#include <cstdint>
#include <sstream>
#include <string>

#include "flow/recorded_drive.hpp"
#include "platform/host/recording.hpp"
#include "platform/host/replay_host.hpp"
#include "platform/host/virtual/virtual_host.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  zok::RecordingParseResult parsed = zok::parseRecording(in, zok::gameFiles());
  if (!parsed.error.empty()) return 0;
  zok::VirtualHost host;
  zok::ReplayHost replay(host, std::move(parsed.recording));
  for (int step = 0; step < 100000 && !replay.quitRequested(); ++step) {
    if (step % 2 == 0) {
      replay.poll();
    } else {
      replay.sleepUntil(replay.now() + 0.25);
    }
    replay.now();
    replay.fixedDate();
    replay.keys().clear();
  }
  replay.checkEnded();
  return 0;
}
