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

  // The state after one step; never negative, whatever the state before. Inline, like the draws
  // below: generation makes millions of them, nine for every underground cell.
  static double next(double state) {
    // Every state after the first step, and every seed that is one already, is a whole number
    // in [0, 233280): 32-bit unsigned arithmetic gives its step exactly (233279 x 9301 + 49297
    // stays below 2^32), which is what the floating-point remainder gives, only faster.
    if (state >= 0 && state < MODULUS) {
      const auto whole = static_cast<uint32_t>(state);
      if (static_cast<double>(whole) == state)
        return static_cast<double>((whole * uint32_t{9301} + uint32_t{49297}) % uint32_t{233280});
    }
    return nextOfAnyState(state);
  }
  // One step, then a whole number from min to max (for whole min <= max): floor of
  // (max - min + 1) x (state / 233280) + min, the division first.
  static int32_t randomNumber(double& state, double min, double max) {
    state = next(state);
    // The division comes first: scaling the state before dividing can differ in the last bit
    // and move a result across a whole number.
    const double q = state / MODULUS;
    double r = (max - min + 1) * q;
    r = r + min;
    return floorToInt(r);
  }
  // One step, then state / 233280, in [0, 1).
  static double getRandom(double& state) {
    state = next(state);
    return state / MODULUS;
  }
  // floor(r) as a 32-bit integer, held to the range (a draw with whole bounds never leaves it);
  // 0 for NaN. Truncation and a step down for negative fractions give floor exactly without the
  // library call std::floor is on this target.
  static int32_t floorToInt(double r) {
    if (!(r >= -2147483648.0)) return r != r ? 0 : INT32_MIN;
    if (r >= 2147483648.0) return INT32_MAX;
    const auto t = static_cast<int32_t>(r);
    return static_cast<double>(t) > r ? t - 1 : t;
  }

  // Draws in a tight loop: the same steps and results as randomNumber on `state`, with the state
  // held as an integer while it is a whole number in [0, 233280), so that the chain from one
  // draw to the next is a multiply and a remainder, with no conversion to a double and back.
  // The state is written back by `sync` and when the run ends; nothing else may draw from it or
  // read it in between (sync first), and a draw after a sync starts from the state as it is then.
  class Run {
   public:
    explicit Run(double& state) : state_(state) {}
    ~Run() { sync(); }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    int32_t randomNumber(double min, double max) {
      if (!held_) {
        held_ = state_ >= 0 && state_ < MODULUS && static_cast<double>(static_cast<uint32_t>(state_)) == state_;
        if (!held_) return WorldRandom::randomNumber(state_, min, max);
        whole_ = static_cast<uint32_t>(state_);
      }
      whole_ = (whole_ * uint32_t{9301} + uint32_t{49297}) % uint32_t{233280};
      const double q = static_cast<double>(whole_) / MODULUS;
      double r = (max - min + 1) * q;
      r = r + min;
      return floorToInt(r);
    }
    void sync() {
      if (held_) state_ = static_cast<double>(whole_);
      held_ = false;
    }

   private:
    double& state_;
    uint32_t whole_ = 0;
    bool held_ = false;
  };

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

 private:
  // The step of a state outside [0, 233280) or with a fraction (a seed given as any number).
  static double nextOfAnyState(double state);
};

}  // namespace varnel
