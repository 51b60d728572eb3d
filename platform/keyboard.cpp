/*
 * Takes typed keys from the front of the host's queue. waitKey is built on readKey, while
 * takeKeyAmong alone looks past the front key.
 */
#include "platform/keyboard.hpp"

#include <algorithm>

#include "platform/host_link.hpp"

namespace zok {

std::string Keyboard::readKey() {
  pollHost(host_);
  auto& keys = host_.keys();
  if (keys.empty()) return "";
  std::string key = keys.front();
  keys.pop_front();
  return key;
}

void Keyboard::discardKey() {
  pollHostWithoutWait(host_);
  if (!host_.keys().empty()) host_.keys().pop_front();
}

std::string Keyboard::waitKey(int count) {
  std::string typed;
  // Only a key advances the count; an empty read sleeps and tries again. A cursor key counts once
  // though it adds two characters.
  for (int taken = 0; taken < count;) {
    std::string key = readKey();
    if (key.empty()) {
      // Sleeps until the next key arrives (the hosts end a sleep on a key).
      sleepHostUntil(host_, host_.now() + 0.25);
      continue;
    }
    typed += key;
    ++taken;
  }
  return typed;
}

std::string Keyboard::takeKeyAmong(std::span<const std::string_view> wanted) {
  return host_.keys().takeFirst([&](const std::string& key) {
    return std::find(wanted.begin(), wanted.end(), key) != wanted.end();
  });
}

}  // namespace zok
