// The dispenser ("dispense"): nine stacks that, once per signal edge (its own cell or the one
// below), use one item of a random non-empty slot in front of it: shots and thrown things, rafts
// and carts, lit TNT, mobs from spawn eggs, bone meal, tilling, composting, planting, buckets,
// armour onto the player, fire; anything else is thrown out as a drop. The kind is matched against
// one ordered table, whose first matching row decides even when its action then does nothing.
#pragma once

#include <cstdint>

#include "blocks/Block.hpp"
#include "blocks/redstone/DispenserShared.hpp"

namespace varnel {

class Block_Dispenser : public Block {
 public:
  Block_Dispenser();
  static const quorant::ClassInfo* classInfo();

  bool changeOfSignal = false;
  int32_t dropX = 0;
  int32_t dropY = 0;

  void init() override;
  void frameEvent() override;
  void useEvent() override;
  void removeFromInventory(int32_t slot);

 private:
  DispenserFields fields() const { return {changeOfSignal, dropX, dropY}; }
  // Uses the item of the fired slot by the kind table.
  void dispense(int32_t slot, const quorant::Dyn& item);
};

}  // namespace varnel
