#pragma once
// The start-up and end screens on the virtual host with the table tests'
// generated pictures (and a +4 picture of their kind), keys as a person
// types them, and what was beeped.
#include <string>
#include <vector>

#include "platform/keyboard.hpp"
#include "platform/sound.hpp"
#include "tests/table/table_test_support.hpp"

namespace zok::test {

// Keys as readKey returns them.
inline const std::string kEnter = "\r", kEscape = "\x1b", kBackspace = "\b";
inline std::string extendedKey(int scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}
inline const std::string kHome = extendedKey(scan::kHome), kEnd = extendedKey(scan::kEnd),
                         kLeft = extendedKey(scan::kLeft), kRight = extendedKey(scan::kRight),
                         kUp = extendedKey(scan::kUp), kDown = extendedKey(scan::kDown),
                         kInsert = extendedKey(scan::kInsert), kDelete = extendedKey(scan::kDelete);

// The text's characters (code page 437) as keys, one each.
inline std::vector<std::string> keysOf(const std::string& text) {
  std::vector<std::string> keys;
  for (char c : text) keys.emplace_back(1, c);
  return keys;
}

// The text with each "·" (two bytes of UTF-8) standing for a blank.
inline std::string dotted(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "·") == 0) {
      out += ' ';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The table tests' pictures and a +4 picture of 80 x 110 filled with 13.
inline void fillFrontendPictures(Game& g) {
  fillPictures(g);
  makeBlock(g.p.screen, 80, 110, 13, g.pics.plusFour);
  g.p.screen.clearScreen();
}

class FrontendTest : public TableTest {
 protected:
  FrontendTest() { fillFrontendPictures(g); }

  void type(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) host().pressKey(key);
  }
  // The keys typed at that time of the virtual clock.
  void typeAt(double seconds, const std::vector<std::string>& keys) {
    host().schedule(seconds, [keys](VirtualHost& h) {
      for (const std::string& key : keys) h.pressKey(key);
    });
  }
  int beeps() const { return static_cast<int>(tonesAt(rig.host, Sound::kBeepFrequencyHz).size()); }
};

}  // namespace zok::test
