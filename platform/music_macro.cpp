/*
 * Parses a music macro string command by command and turns its notes and rests into timed entries
 * in the speaker's queue. play runs an Interpreter over the string, which either changes the
 * tempo, length, octave and style kept in the MusicMacro between calls, or works out a frequency
 * and a time for queueNote. That method splits the time into sound and silence by style. A
 * MalformedMacro stops the parsing, but settings changed and notes queued before it stay.
 */
#include "platform/music_macro.hpp"

#include "platform/macro_text.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>

#include "platform/fatal.hpp"

namespace zok {

namespace {

// Octave 6, C to B; lower octaves halve them.
constexpr std::array<int, 12> kTopOctaveHz = {4186, 4435, 4699, 4978, 5274, 5588,
                                              5920, 6272, 6645, 7040, 7459, 7902};
// Semitones of C D E F G A B above C, indexed by letter - 'A'.
constexpr std::array<int, 7> kLetterSemitone = {9, 11, 0, 2, 4, 5, 7};
constexpr int kMaxNumber = 32767;

}  // namespace

// Semitone 9 in octave 4 is 7040 / 4 = 1760 Hz; halves round away from zero, so C there, 1046.5,
// gives 1047. The semitone indexes the table unchecked and must be 0-11.
int MusicMacro::noteFrequencyHz(int semitone, int octave) {
  return static_cast<int>(std::lround(kTopOctaveHz[semitone] / std::ldexp(1.0, 6 - octave)));
}

// A quarter lasts 60 / tempo seconds, and 400 units * 60 * 4 quarters is 96000: tempo 120 and
// length 4 give 200 units, half a second.
double MusicMacro::noteUnits(int tempo, int length) {
  return 96000.0 / (tempo * length);
}

class MusicMacro::Interpreter : private MacroText {
 public:
  Interpreter(MusicMacro& music, std::string_view text) : MacroText(text), music_(music) {}

  void runAll() {
    while (!atEnd()) step();
  }

 private:
  void step() {
    const char command = upperPeek();
    ++pos_;
    if (command >= 'A' && command <= 'G') return note(command);
    switch (command) {
      case ' ':
        return;
      case 'N':
        return noteNumber();
      case 'P':
        return pause();
      case 'O':
        music_.octave_ = numberIn(0, 6, "octave");
        return;
      case '<':
        music_.octave_ = std::max(music_.octave_ - 1, 0);
        return;
      case '>':
        music_.octave_ = std::min(music_.octave_ + 1, 6);
        return;
      case 'L':
        music_.length_ = numberIn(1, 64, "length");
        return;
      case 'T':
        music_.tempo_ = numberIn(32, 255, "tempo");
        return;
      case 'M':
        return mode();
      default:
        --pos_;
        fail(std::string("no command '") + peek() + "'");
    }
  }

  void note(char letter) {
    // Refusing E and B sharp, C and F flat also keeps the semitone inside 0-11: B sharp would be
    // 12, C flat -1.
    int semitone = kLetterSemitone[letter - 'A'];
    if (peek() == '#' || peek() == '+') {
      if (letter == 'E' || letter == 'B') fail(std::string(1, letter) + " sharp");
      ++semitone, ++pos_;
    } else if (peek() == '-') {
      if (letter == 'C' || letter == 'F') fail(std::string(1, letter) + " flat");
      --semitone, ++pos_;
    }
    const int length = optionalNumberIn(1, 64, "note length").value_or(music_.length_);
    const double units = dotted(noteUnits(music_.tempo_, length));
    music_.queueNote(noteFrequencyHz(semitone, music_.octave_), units);
  }

  void noteNumber() {
    const int number = numberIn(0, 84, "note number");
    const double units = dotted(noteUnits(music_.tempo_, music_.length_));
    // The number carries its own octave and leaves the current one alone: 58 gives 57, so semitone
    // 9 of octave 4.
    const int frequency = number == 0 ? 0 : noteFrequencyHz((number - 1) % 12, (number - 1) / 12);
    music_.queueNote(frequency, units);
  }

  void pause() {
    const int length = numberIn(1, 64, "pause length");
    music_.queueNote(0, dotted(noteUnits(music_.tempo_, length)));
  }

  void mode() {
    const char which = upperPeek();
    ++pos_;
    switch (which) {
      case 'N':
        music_.style_ = Style::Normal;
        return;
      case 'L':
        music_.style_ = Style::Legato;
        return;
      case 'S':
        music_.style_ = Style::Staccato;
        return;
      case 'F':
        music_.sound_.setBackground(false);
        return;
      case 'B':
        music_.sound_.setBackground(true);
        return;
      default:
        --pos_;
        fail("no mode 'M" + std::string(1, peek()) + "'");
    }
  }

  // Each dot adds half of the previous addition: x1.5, x1.75, ...
  double dotted(double units) {
    // 200 units with two dots become 200 + 100 + 50 = 350.
    double addition = units / 2;
    while (peek() == '.') {
      units += addition;
      addition /= 2;
      ++pos_;
    }
    return units;
  }

  int numberIn(int lowest, int highest, const char* what) {
    const std::optional<int> value = optionalNumberIn(lowest, highest, what);
    if (!value) fail(std::string("missing ") + what);
    return *value;
  }

  // Finding no digits gives an empty result, not an error, so a note can fall back to the default
  // length; a number out of range fails.
  std::optional<int> optionalNumberIn(int lowest, int highest, const char* what) {
    while (peek() == ' ') ++pos_;
    if (!isDigit(peek())) return std::nullopt;
    long value = 0;
    while (isDigit(peek())) {
      // Capped at 32768, above every limit passed in, so a long run of digits cannot overflow and
      // is still rejected.
      value = std::min<long>(value * 10 + (peek() - '0'), kMaxNumber + 1);
      ++pos_;
    }
    if (value < lowest || value > highest) {
      fail(std::string(what) + " " + std::to_string(value) + " out of range");
    }
    return static_cast<int>(value);
  }

  MusicMacro& music_;
};

void MusicMacro::play(std::string_view commands) {
  try {
    Interpreter(*this, commands).runAll();
  } catch (const MalformedMacro& malformed) {
    reportIllegalCall("PLAY \"" + std::string(commands) + "\": " + malformed.what);
  }
  sound_.finishUnderMode();
}

// In normal style 200 units sound for 175 and rest for 25; in staccato they split into 150 and 50.
void MusicMacro::queueNote(int frequencyHz, double units) {
  double soundingUnits = units;
  if (frequencyHz == 0) {
    soundingUnits = 0;
  } else if (style_ == Style::Normal) {
    soundingUnits = std::max(1.0, units * 7 / 8);
  } else if (style_ == Style::Staccato) {
    soundingUnits = std::max(1.0, units * 3 / 4);
  }
  // The one-unit minimum could exceed a very short note; capping it keeps the rest from going
  // negative.
  soundingUnits = std::min(soundingUnits, units);
  const double restUnits = units - soundingUnits;
  if (soundingUnits > 0) sound_.enqueue(frequencyHz, soundingUnits / Sound::kUnitsPerSecond);
  if (restUnits > 0) sound_.enqueue(0, restUnits / Sound::kUnitsPerSecond);
}

}  // namespace zok
