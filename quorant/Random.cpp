/*
 * Draws from a Mersenne Twister seeded by the system's random device, unless a replacement source
 * is set; both live in function statics, built at first use.
 */
#include "quorant/Random.hpp"

#include <random>

#include "quorant/StaticReset.hpp"

namespace quorant {

namespace {
std::mt19937_64& randomEngine() {
  static std::mt19937_64 e{std::random_device{}()};
  return e;
}
std::function<double()>& randomSource() {
  static std::function<double()> s;
  return s;
}
}  // namespace

double Random::uniform() {
  if (randomSource()) return randomSource()();
  // 53 random bits give every double in [0, 1) on the grid of 2^-53.
  return static_cast<double>(randomEngine()() >> 11) * 0x1.0p-53;
}

void Random::setSource(std::function<double()> s) { randomSource() = std::move(s); }

void Random::reset(uint64_t seed) {
  randomSource() = nullptr;
  // Seed 0 asks for a fresh seed from the random device; any other seed makes the draws
  // repeatable.
  randomEngine().seed(seed ? seed : std::random_device{}());
}
VARNEL_RESET_STATICS([] { Random::reset(); });

}  // namespace quorant
