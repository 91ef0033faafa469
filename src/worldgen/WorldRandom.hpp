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

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace varnel {

namespace world_random_detail {

// The step taken j + 1 times is again one step: state x multiplier + increment, modulo 233280.
struct Jump {
  uint64_t multiplier, increment;
};
constexpr std::array<Jump, 8> jumps() {
  std::array<Jump, 8> out{};
  uint64_t m = 1, c = 0;
  for (size_t j = 0; j < out.size(); ++j) {
    m = m * 9301 % 233280;
    c = (c * 9301 + 49297) % 233280;
    out[j] = {m, c};
  }
  return out;
}
inline constexpr std::array<Jump, 8> JUMPS = jumps();

}  // namespace world_random_detail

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

  // The bounds of draws made again and again (a loop's), prepared once so that a draw from a whole
  // state is worked out in integers: floor(span x w / 233280) + min, with span = max - min + 1.
  // That is the floating-point result exactly whenever span x w is no multiple of 233280: the
  // true value then lies at least 1 / 233280 from a whole number, far beyond the rounding of the
  // two floating-point steps, so both floor alike. A multiple (the value a whole number, where
  // rounding down by one bit would floor one lower) takes the floating-point way, as do bounds
  // that are not whole or not small.
  struct Range {
    Range(double min, double max);
    double min, max;
    uint64_t span = 0;  // 0: always the floating-point way
    int32_t low = 0;
  };
  // Whether a draw over whole bounds comes out at most a limit: the result never falls as the
  // state grows, so it does exactly for the whole states below one threshold, found once here by
  // a search over the floating-point results themselves.
  struct Chance {
    Chance() = default;  // an empty range: never at most its limit
    Chance(double min, double max, int32_t limit);
    double min = 0, max = -1;
    int32_t limit = -1;
    uint32_t below = 0;  // the states that draw at most `limit`: [0, below)
  };
  static int32_t randomNumber(double& state, const Range& r) {
    state = next(state);
    return drawFromState(state, r);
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
    int32_t randomNumber(const Range& r) {
      if (!hold()) return WorldRandom::randomNumber(state_, r.min, r.max);
      step();
      return wholeDraw(whole_, r);
    }
    // Two draws of one range, the second's state worked out from the same state as the first's
    // (the step taken twice), so that neither waits on the other.
    void twoNumbers(const Range& r, int32_t& first, int32_t& second) {
      if (!hold()) {
        first = WorldRandom::randomNumber(state_, r.min, r.max);
        second = WorldRandom::randomNumber(state_, r.min, r.max);
        return;
      }
      const uint32_t a = jump(0), b = jump(1);
      whole_ = b;
      first = wholeDraw(a, r);
      second = wholeDraw(b, r);
    }
    // One step; whether the draw of the chance's bounds comes out at most its limit.
    bool atMost(const Chance& c) {
      if (!hold()) return WorldRandom::randomNumber(state_, c.min, c.max) <= c.limit;
      step();
      return whole_ < c.below;
    }
    // Up to `count` chance draws in a row that stop at the first one that comes out at most its
    // limit: that one's index, or -1 when none did (all `count` drawn). A chance whose bit is set
    // in `ruledOut` cannot succeed, but its draw is still made. The states of the row are worked
    // out from the first all at once (the step taken j times is again a step of the same form),
    // not each from the one before, so they do not wait on each other.
    int firstAtMost(const Chance* chances, int count, uint32_t ruledOut = 0) {
      if (count > static_cast<int>(world_random_detail::JUMPS.size()) || !hold()) {
        for (int k = 0; k < count; ++k)
          if (atMost(chances[k]) && (ruledOut >> k & 1) == 0) return k;
        return -1;
      }
      uint32_t states[world_random_detail::JUMPS.size()];
      for (int k = 0; k < count; ++k) states[k] = jump(k);
      for (int k = 0; k < count; ++k) {
        if (states[k] < chances[k].below && (ruledOut >> k & 1) == 0) {
          whole_ = states[k];
          return k;
        }
      }
      whole_ = states[count - 1];
      return -1;
    }
    void sync() {
      if (held_) state_ = static_cast<double>(whole_);
      held_ = false;
    }

   private:
    bool hold() {
      if (held_) return true;
      held_ = state_ >= 0 && state_ < MODULUS && static_cast<double>(static_cast<uint32_t>(state_)) == state_;
      if (held_) whole_ = static_cast<uint32_t>(state_);
      return held_;
    }
    // The state k + 1 steps on from the held one.
    uint32_t jump(int k) const {
      const world_random_detail::Jump& j = world_random_detail::JUMPS[static_cast<size_t>(k)];
      return static_cast<uint32_t>((j.multiplier * whole_ + j.increment) % uint64_t{233280});
    }
    void step() { whole_ = (whole_ * uint32_t{9301} + uint32_t{49297}) % uint32_t{233280}; }

    double& state_;
    uint32_t whole_ = 0;
    bool held_ = false;
  };

  // The draw of a range from a state already stepped.
  static int32_t drawFromState(double state, const Range& r) {
    if (state >= 0 && state < MODULUS) {
      const auto whole = static_cast<uint32_t>(state);
      if (static_cast<double>(whole) == state) return wholeDraw(whole, r);
    }
    double v = (r.max - r.min + 1) * (state / MODULUS);
    v = v + r.min;
    return floorToInt(v);
  }
  static int32_t wholeDraw(uint32_t whole, const Range& r) {
    if (r.span != 0) {
      const uint64_t t = r.span * whole;
      const uint64_t k = t / uint64_t{233280};
      if (t != k * uint64_t{233280}) return static_cast<int32_t>(k) + r.low;
    }
    double v = (r.max - r.min + 1) * (static_cast<double>(whole) / MODULUS);
    v = v + r.min;
    return floorToInt(v);
  }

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
