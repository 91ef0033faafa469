// The healing crystal: while the player (not a spectator) is within 4 blocks it beams at them
// and heals them a point, with two points of food, every two seconds' worth of frames.
#pragma once

#include <cstdint>

#include "blocks/Block.hpp"

namespace varnel {

class Block_HealingCrystal : public Block {
 public:
  Block_HealingCrystal();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void frameEvent() override;

  static constexpr double REACH = 4;
  static constexpr int32_t CYCLE = 500;  // ticky counts 0 to 499

  int32_t ticky = 0;  // frame counter of the heal period
  double alpha = 0;   // 1 while the beam shows

 private:
  void showBeam(double rotation, double length);
  void hideBeam();
};

}  // namespace varnel
