#pragma once
// The two roundings the card movements are built on.

namespace zok {

// num / den rounded toward minus infinity (den > 0).
constexpr int floorDiv(int num, int den) {
  const int q = num / den;
  return (num % den != 0 && (num < 0) != (den < 0)) ? q - 1 : q;
}

// num / den rounded to the nearest integer, halves to the even neighbour (den > 0).
constexpr int roundHalfEvenDiv(int num, int den) {
  const int q = floorDiv(num, den);
  const int twiceRest = 2 * (num - q * den);
  if (twiceRest < den) return q;
  if (twiceRest > den) return q + 1;
  return q % 2 == 0 ? q : q + 1;
}

}  // namespace zok
