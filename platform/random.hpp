#pragma once
// The game's one sequence of pseudo-random numbers in [0, 1).
#include <cstdint>

#include "platform/clock.hpp"

namespace zok {

class Random {
 public:
  explicit Random(const Clock& clock) : clock_(clock) {}
  // The next number of the sequence.
  float randomUnit();
  // With a negative argument the generator is first reseeded from it, so the
  // same argument always gives the same number and the same sequence after it.
  // A non-negative argument gives the next number, as without one.
  float randomUnit(float argument);
  // Starts a new sequence seeded from the clock value.
  void reseedRandom();

 private:
  std::uint32_t state_ = 0x50000u;
  const Clock& clock_;
};

}  // namespace zok
