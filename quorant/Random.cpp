#include "quorant/Random.hpp"

#include <random>

namespace quorant {

namespace {
std::mt19937_64& engine() {
  static std::mt19937_64 e{std::random_device{}()};
  return e;
}
std::function<double()>& source() {
  static std::function<double()> s;
  return s;
}
}  // namespace

double Random::uniform() {
  if (source()) return source()();
  // 53 random bits give every double in [0, 1) on the grid of 2^-53.
  return static_cast<double>(engine()() >> 11) * 0x1.0p-53;
}

void Random::setSource(std::function<double()> s) { source() = std::move(s); }

void Random::reset(uint64_t seed) {
  source() = nullptr;
  engine().seed(seed ? seed : std::random_device{}());
}

}  // namespace quorant
