// The seeded sequence that every choice of world generation draws from, and the seed that a
// seed text gives.
//
// The state is one double (the world screen's `seed`): state = (state x 9301 + 49297) mod 233280.
// A seed text reproduces its world only when every draw happens in the same order with the same
// arguments, so each operation here advances the state by exactly one step and nothing else
// touches it. Every value stays a whole number below 2^53, so each step is exact in doubles, and
// the build compiles without fused multiply-add so that the divisions and products round the
// same way on every machine.
#pragma once

#include <cstdint>
#include <string_view>

namespace varnel {

class WorldRandom {
 public:
  static constexpr double MULTIPLIER = 9301;
  static constexpr double INCREMENT = 49297;
  static constexpr double MODULUS = 233280;

  // The state after one step; never negative, whatever the state before.
  static double next(double state);
  // One step, then a whole number from min to max (for whole min <= max): floor of
  // (max - min + 1) x (state / 233280) + min, the division first.
  static int32_t randomNumber(double& state, double min, double max);
  // One step, then state / 233280, in [0, 1).
  static double getRandom(double& state);

  // The seed of a seed text: the decimal number it starts with, floored, when that is not 0 (or
  // the text reads as exactly 0); otherwise the sum of (position + 1) x character code over its
  // UTF-16 code units, in unsigned 32-bit arithmetic. Each term of the sum is written as a trace
  // line.
  static int32_t stringToSeed(std::string_view text);
  // The decimal number at the start of a text (blanks skipped, an optional sign, digits with an
  // optional decimal point and fraction, an optional exponent), read with the decimal point "."
  // whatever the locale; NaN when the text starts with no number. Only decimal: "0x10" reads as 0,
  // and "inf" or "nan" read as no number. Too large a value reads as an infinity, too small as 0.
  static double leadingNumber(std::string_view text);
};

}  // namespace varnel
