// The one uniform source in [0, 1) that every gameplay chance draws from. Tests script it.
#pragma once

#include <cstdint>
#include <functional>

namespace quorant {

class Random {
 public:
  static double uniform();
  // Replaces the source; the function must return values in [0, 1).
  static void setSource(std::function<double()> source);
  // Back to the default source, reseeded.
  static void reset(uint64_t seed = 0);
};

}  // namespace quorant
