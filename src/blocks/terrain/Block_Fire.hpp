// A burning cell: it burns the flammable blocks around it away, spreads to free cells near
// fuel, ages and burns out (never on netherrack or magma), glows, crackles, smokes, hurts the
// player and sets mobs alight when they touch it, and goes out with a hiss when hit.
//
// Its life is the cell's state record (15 when it has none).
#pragma once

#include <cstdint>

#include "blocks/Block.hpp"
#include "blocks/OwnLight.hpp"

namespace varnel {

class Block_Fire : public Block {
 public:
  Block_Fire();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void frameEvent() override;
  void punchEvent() override;

  // The world tick of the last crackle, shared by all fires.
  static int32_t lastPlayedFireSound;
  static void resetStatics();

  static constexpr int32_t FULL_LIFE = 15;

 private:
  // The burn step; false when the frame's step ends with it.
  bool burn(int32_t& life, const bool lit[4]);
  void spread(int32_t life);
  void touch();
  bool burning() const;

  OwnLight light_;
};

}  // namespace varnel
