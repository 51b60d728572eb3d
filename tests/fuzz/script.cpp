// The headless script reader: the input is a script; one that is understood
// is then played on the headless host to its end (or to the host's time
// limit), with screenshots going nowhere.
#include <cstdint>
#include <sstream>
#include <string>

#include "platform/host/virtual/script.hpp"
#include "platform/host/virtual/virtual_host.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  zok::ScriptParseResult script = zok::parseScript(in);
  if (!script.error.empty()) return 0;
  zok::VirtualHost host;
  zok::scheduleScript(host, std::move(script), "/nonexistent/zok-fuzz");
  while (!host.quitRequested()) {
    host.sleepUntil(host.now() + 600);
    host.keys().clear();
  }
  return 0;
}
