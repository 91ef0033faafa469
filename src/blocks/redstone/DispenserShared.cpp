/*
 * Turns a stored facing into offsets and a rising signal into at most one firing. The block's init
 * fills the offsets, which the later position and speed sums read; fire then picks a slot, and the
 * caller uses that slot's item, for instance through dropOne, before calling puff. Facing,
 * contents and custom name live in the world's per-position maps, while the caller's
 * DispenserFields keep the offsets and the signal edge between frames.
 */
#include "blocks/redstone/DispenserShared.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "blocks/Block.hpp"
#include "items/ItemView.hpp"
#include "quorant/Random.hpp"
#include "world/DroppedItems.hpp"
#include "world/World.hpp"

namespace varnel::dispenser_shared {

using quorant::Dyn;

void init(Block& block, DispenserFields& fields) {
  block.registerFrameEvents();
  if (!block.world) return;
  World& w = *block.world;
  if (!w.states.has(block.x, block.y)) w.states.set(block.x, block.y, Dyn(1));
  const Dyn facing = w.states.get(block.x, block.y);
  // A stored facing that is no number counts as 1, and any number other than 2, 3 or 4 also ends
  // in the left branch.
  const double f = facing.isNumber() ? facing.asFloat() : 1;
  if (f == 2) {
    fields.dropX = 20;
  } else if (f == 3) {
    fields.dropY = -20;
  } else if (f == 4) {
    fields.dropY = 20;
  } else {
    fields.dropX = -20;
  }
  // Contents already stored for the position are kept; only a position without any gets nine empty
  // slots.
  if (w.states2.has(block.x, block.y)) return;
  w.states2.set(block.x, block.y, ItemView::emptyItems(SLOTS));
}

void useEvent(Block& block, std::string_view dispenserType) {
  if (!block.world || !block.access) return;
  InventoryFrameRequest request;
  request.frame = Dyn("dispense");
  request.dispenseName = block.get_blockID();
  request.craftCoords = BlockCell{block.x, block.y};
  const Dyn name = block.world->states3.get(block.x, block.y);
  request.newName = name.isNull() ? std::string() : ItemView::text(name);
  request.dispenserType = std::string(dispenserType);
  block.access->openInventoryFrame(request);
}

void removeFromInventory(Block& block, int32_t slot) {
  if (!block.world) return;
  const Dyn contents = block.world->states2.get(block.x, block.y);
  if (!contents.isArray()) return;
  const Dyn item = contents.get(slot);
  if (!item.isArray()) return;
  const ItemView stack(item);
  // The lowered count is not written back to the slot: the view changes the item value the slot
  // holds. Only a stack that has run out is replaced.
  stack.setCount(stack.count() - 1);
  if (stack.count() <= 0) contents.set(slot, ItemView::emptyItem());
}

Dyn slotItem(Block& block, int32_t slot) {
  const Dyn contents = block.world ? block.world->states2.get(block.x, block.y) : Dyn();
  Dyn item = contents.get(slot);
  if (!item.isArray() || ItemView(item).typeValue().isNull()) {
    item = ItemView::emptyItem();
    contents.set(slot, item);
  }
  return item;
}

std::optional<Firing> fire(Block& block, DispenserFields& fields) {
  if (!block.world) return std::nullopt;
  World& w = *block.world;
  int32_t power = w.getSignal(block.x, block.y);
  // The cell below is asked only when the own cell has no signal, as y grows upward here.
  if (power == 0) power = w.getSignal(block.x, block.y - 1);
  if (power == 0) {
    fields.changeOfSignal = true;
    return std::nullopt;
  }
  // From here on this signal is spent, whatever the firing does.
  if (!fields.changeOfSignal) return std::nullopt;
  // The flag is set again only by a frame without power, so a signal held for ten frames fires
  // once. As it starts false, a block that is powered from its first frame waits for the signal to
  // drop and return.
  fields.changeOfSignal = false;
  const Dyn contents = w.states2.get(block.x, block.y);
  if (!contents.isArray() || contents.size() != SLOTS) return std::nullopt;
  std::vector<int32_t> candidates;
  for (int32_t i = 0; i < SLOTS; ++i) {
    const Dyn item = contents.get(i);
    // A slot without an item value or a type is a candidate: it is mended when chosen.
    if (!item.isArray() || ItemView(item).typeValue().isNull() || ItemView(item).type() != "air")
      candidates.push_back(i);
  }
  if (candidates.empty()) return std::nullopt;
  Firing firing;
  // Facing right, dropX 20 gives 9 to 11 before the conversion and 4.5 to 5.5 after it; across the
  // facing, an offset of 0 gives -0.5 to 0.5.
  firing.smokeXSpeed = migrateSpeed(2 * quorant::Random::uniform() + fields.dropX / 2.0 - 1);
  firing.smokeYSpeed = migrateSpeed(2 * quorant::Random::uniform() + fields.dropY / 2.0 - 1);
  // The draw is scaled to the candidate count and rounded down: 0.5 with three candidates gives
  // index 1. The min below keeps the index inside the list.
  const auto at = static_cast<size_t>(std::floor(quorant::Random::uniform() * static_cast<double>(candidates.size())));
  firing.slot = candidates[std::min(at, candidates.size() - 1)];
  return firing;
}

void puff(Block& block, const DispenserFields& fields, const Firing& firing) {
  if (!block.access) return;
  block.access->addSmokePuff(block.x + 0.5 + fields.dropX / 60.0, -block.y - 0.5 + fields.dropY / 60.0,
                             firing.smokeXSpeed, firing.smokeYSpeed);
}

// Facing right from x = 5 gives 5.5 + 20 / 30, about 6.17, which already lies in the front cell.
double dispenseX(const Block& block, const DispenserFields& fields) { return block.x + 0.5 + fields.dropX / 30.0; }
double dispenseY(const Block& block, const DispenserFields& fields) { return -block.y - 0.5 + fields.dropY / 30.0; }
int32_t frontX(const Block& block, const DispenserFields& fields) { return block.x + fields.dropX / 20; }
// The offset counts downward and cells count upward, hence the minus: facing up, dropY -20 turns y
// = 3 into 4.
int32_t frontY(const Block& block, const DispenserFields& fields) { return block.y - fields.dropY / 20; }

bool dropOne(Block& block, const DispenserFields& fields, int32_t slot, const Dyn& item) {
  if (!block.access || !block.world) return false;
  const ItemView stack(item);
  const std::optional<std::string> id =
      dropped_items::addDrop(*block.access, stack.type(), dispenseX(block, fields), dispenseY(block, fields), 1,
                             stack.damageValue(), stack.extras());
  if (!id) return false;
  // Both draws are made before the drop is looked up, so the number of draws does not depend on
  // finding it.
  const double r1 = quorant::Random::uniform();
  const double r2 = quorant::Random::uniform();
  if (DropMotion* drop = DropMotion::of(block.world->entities.get(*id))) {
    // Along the facing, an offset of 20 gives 5 to 8.33 before the conversion, so 2.5 to about
    // 4.17; across it the speed stays within about 0.83 either way.
    drop->speedX = migrateSpeed((10 * r1 + fields.dropX - 5) / 3);
    drop->speedY = migrateSpeed((10 * r2 + fields.dropY - 5) / 3);
  }
  removeFromInventory(block, slot);
  return true;
}

}  // namespace varnel::dispenser_shared
