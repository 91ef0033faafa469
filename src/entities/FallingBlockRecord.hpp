// The falling-block record of `World::fallingBlocks`: a positional array [number, type, x, y,
// speedX, speedY, a value a lit TNT sets to 10, isTnt] (positions in blocks, y downward), stored
// under its number as text. A lit TNT's fuse counter lives in the world's lit-TNT counters under
// the key playingTNTKey(number).
#pragma once

#include <cstdint>
#include <string>

#include "quorant/Dyn.hpp"
#include "quorant/Text.hpp"

namespace varnel {

class FallingBlockRecord {
 public:
  static constexpr int32_t NUMBER = 0;
  static constexpr int32_t TYPE = 1;
  static constexpr int32_t X = 2;
  static constexpr int32_t Y = 3;
  static constexpr int32_t SPEED_X = 4;
  static constexpr int32_t SPEED_Y = 5;
  static constexpr int32_t TNT_VALUE = 6;
  static constexpr int32_t IS_TNT = 7;

  // The lit TNT that leaves cell (x, y) with a sideways speed of (r * 2 - 1) * 0.5 for r in [0, 1),
  // hopping upward.
  static quorant::Dyn litTNT(int32_t number, int32_t x, int32_t y, double r) {
    return quorant::Dyn::array({quorant::Dyn(number), quorant::Dyn("TNT"), quorant::Dyn(x + 0.5),
                                quorant::Dyn(-y - 0.5), quorant::Dyn((r * 2 - 1) * 0.5), quorant::Dyn(-2.5),
                                quorant::Dyn(10), quorant::Dyn(true)});
  }
  // The key of the record under `World::fallingBlocks`.
  static std::string recordKey(int32_t number) { return quorant::cat(number); }
  // The key of a lit TNT's fuse counter: "fallingBlock" + its number.
  static std::string playingTNTKey(int32_t number) { return quorant::cat("fallingBlock", number); }
};

}  // namespace varnel
