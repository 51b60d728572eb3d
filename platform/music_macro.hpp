#pragma once
// The music macro language, played through the speaker's queue:
//
//   A-G [#|+|-] [n] [.]*   a note of the current octave; n (1-64) its length
//                          for this note only; each dot adds half of the
//                          previous addition to its time
//   N n                    note number 1-84 (n - 1 = 12 * octave + semitone),
//                          0 a rest of the current length
//   P n [.]*               pause of length n (1-64)
//   O n  <  >              octave 0-6, one lower, one higher (kept within 0-6)
//   L n  T n               default length 1-64, tempo 32-255 quarters a minute
//   MN ML MS               normal (7/8 sounds), legato (all), staccato (3/4)
//   MF MB                  foreground (wait for the notes), background
//
// Letters of either case; blanks between commands are ignored.
#include <string_view>

#include "platform/sound.hpp"

namespace zok {

class MusicMacro {
 public:
  enum class Style { Normal, Legato, Staccato };

  static constexpr int kStartTempo = 120;
  static constexpr int kStartLength = 4;
  static constexpr int kStartOctave = 4;

  explicit MusicMacro(Sound& sound) : sound_(sound) {}

  // Parses and queues the string's notes against the persistent state; in
  // foreground mode returns when they have played, in background mode at
  // once. A malformed string or an argument out of range is an illegal call:
  // reported, and the rest of the string is abandoned (notes queued before
  // it still play).
  void play(std::string_view commands);

  // The frequency of semitone 0-11 (C = 0) in octave 0-6.
  static int noteFrequencyHz(int semitone, int octave);
  // A note's whole time in units of 1/400 s, before dots.
  static double noteUnits(int tempo, int length);

  // Tempo, length, octave and style as a program start finds them.
  void reset() {
    tempo_ = kStartTempo;
    length_ = kStartLength;
    octave_ = kStartOctave;
    style_ = Style::Normal;
  }

  int tempo() const { return tempo_; }
  int length() const { return length_; }
  int octave() const { return octave_; }
  Style style() const { return style_; }

 private:
  class Interpreter;
  friend class Interpreter;

  // Queues a note of the current style; a frequency of 0 is a rest.
  void queueNote(int frequencyHz, double units);

  Sound& sound_;
  int tempo_ = kStartTempo;
  int length_ = kStartLength;
  int octave_ = kStartOctave;
  Style style_ = Style::Normal;
};

}  // namespace zok
