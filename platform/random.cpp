#include "platform/random.hpp"

#include <cstring>

namespace zok {
namespace {

// A 32-bit finaliser: spreads every bit of the input over the whole state.
std::uint32_t mix(std::uint32_t v) {
  v ^= v >> 16;
  v *= 0x7FEB352Du;
  v ^= v >> 15;
  v *= 0x846CA68Bu;
  v ^= v >> 16;
  return v;
}

// The float's bits (std::bit_cast, which the web build's library lacks).
std::uint32_t bitsOf(float f) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

}  // namespace

float Random::randomUnit() {
  state_ = state_ * 1664525u + 1013904223u;
  // The top 24 bits: exact in a float and always below 1.
  return static_cast<float>(state_ >> 8) / 16777216.0f;
}

float Random::randomUnit(float argument) {
  if (argument < 0) state_ = mix(bitsOf(argument));
  return randomUnit();
}

void Random::reseedRandom() {
  // Departure: mixed with the current state, so that reseeding twice within
  // one clock tick still starts two different sequences (the shuffle draws
  // until two positions differ, which a pure clock seed would never end).
  state_ = mix(state_ ^ bitsOf(clock_.clockSeconds()));
}

}  // namespace zok
