// What the dispenser and the dropper share: the facing turned into offsets, the nine-slot
// contents, one firing per signal edge with its smoke puff and random slot, taking one item out,
// the container screen, and throwing a plain item out as a drop.
//
// Per position (key K): the facing under K in the states (1 left, 2 right, 3 up, 4 down; anything
// else left), the contents under K + "_2", a custom name under K + "_3".
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "quorant/Dyn.hpp"

namespace varnel {

class Block;

// The fields of both classes.
struct DispenserFields {
  bool changeOfSignal = false;  // a frame without power came since the last firing
  int32_t dropX = 0;            // the facing in thirtieths of a block, x to the right
  int32_t dropY = 0;            // and y downward
};

namespace dispenser_shared {

inline constexpr int32_t SLOTS = 9;

void init(Block& block, DispenserFields& fields);
// The container screen's "dispense" frame on this block's contents.
void useEvent(Block& block, std::string_view dispenserType);
// One item less in a slot; a stack that runs out leaves the empty item.
void removeFromInventory(Block& block, int32_t slot);

// One firing: the slot chosen and the smoke puff's speeds, drawn in that order (speeds first).
struct Firing {
  int32_t slot = 0;
  double smokeXSpeed = 0;
  double smokeYSpeed = 0;
};
// The firing steps both share: the signal edge, the contents, the smoke's speeds and the slot;
// none without a firing this frame (no edge, no contents, nothing in them).
std::optional<Firing> fire(Block& block, DispenserFields& fields);
// The firing's puff of smoke, halfway to the dispense point. Made once the item has been used: the
// puff's own draws (its id, turn and size) then come after the item's, which keeps a firing's
// draws in the order speeds, slot, the kind's own.
void puff(Block& block, const DispenserFields& fields, const Firing& firing);
// The item value of a slot; a slot without an item (or without a type) gets the empty item first.
quorant::Dyn slotItem(Block& block, int32_t slot);

// Where a firing puts things, in entity coordinates (y downward): two thirds of a block out.
double dispenseX(const Block& block, const DispenserFields& fields);
double dispenseY(const Block& block, const DispenserFields& fields);
// The front cell (y upward).
int32_t frontX(const Block& block, const DispenserFields& fields);
int32_t frontY(const Block& block, const DispenserFields& fields);

// The speed conversion of the world's old frame rate (see Game::migrateSpeed).
inline double migrateSpeed(double speed) { return speed * 0.5; }

// One item of the slot thrown out along the facing as a drop and taken out; false (nothing taken)
// when no drop could be made of it.
bool dropOne(Block& block, const DispenserFields& fields, int32_t slot, const quorant::Dyn& item);

}  // namespace dispenser_shared
}  // namespace varnel
