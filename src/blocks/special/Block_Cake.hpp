// A cake, eaten a bite at a time with the use action while the player is not full: its state is
// the bites taken plus one (1 whole, up to 7), and the seventh bite takes the cake away.
#pragma once

#include "blocks/Block.hpp"

namespace varnel {

class Block_Cake : public Block {
 public:
  static constexpr int32_t WHOLE = 1;
  static constexpr int32_t LAST_BITE = 7;
  // A bite is refused above this much food.
  static constexpr int32_t FULL_STOMACH = 900;

  Block_Cake();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void useEvent() override;
  // What one bite does to the player.
  virtual void eat();

  // The bites taken plus one that a stored state means: a state that is no number counts as a
  // whole cake.
  static int32_t stateOf(const quorant::Dyn& state);

 protected:
  explicit Block_Cake(const quorant::ClassInfo* cls) : Block(cls) {}
  // The food of a bite, up to the most the player holds.
  void feed();
};

}  // namespace varnel
