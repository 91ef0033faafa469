/*
 * Fills a composter with compostable items and gives bone meal back once it is full. The level is
 * the cell's stored state, shared by useComposter for the player's hand and dispenseIntoComposter
 * for items fed in by type. Both write the new level before calling updateState on the block. Only
 * useComposter empties a full one.
 */
#include "blocks/ComposterRules.hpp"

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "blocks/Block.hpp"
#include "items/ItemView.hpp"
#include "quorant/Random.hpp"
#include "quorant/Text.hpp"
#include "world/DroppedItems.hpp"
#include "world/WorldAccess.hpp"

namespace varnel::composter_rules {

using quorant::Dyn;

namespace {
constexpr double FULL = 5;
}  // namespace

void useComposter(WorldAccess& access, int32_t x, int32_t y) {
  // A cell without a state starts at level 0 here, whereas dispenseIntoComposter refuses it.
  if (access.getState(x, y).isNull()) access.setState(x, y, Dyn(0));
  int32_t level = access.getState(x, y).asInt();
  Block* block = access.getBlock(x, y);
  double dx = x - access.get_worldX();
  double dy = -y - access.get_worldY();
  if (level >= FULL) {
    // Full: out comes one bone meal, whatever is held.
    dropped_items::addDrop(access, "bonem", x + 0.5, -y - 1);
    access.setState(x, y, Dyn(0));
    if (block) block->updateState();
    access.requestSound("smush", dx, dy);
    return;
  }
  std::string held = ItemView(access.heldItem()).type();
  if (!BlockTraits::isSet(held, BlockProp::COMPOST_CHANCE)) return;
  // The item goes in every game mode.
  access.reduceHeldItemCount(1);
  // The item is already spent, so a failed roll costs it without raising the level.
  if (BlockTraits::compostRaises(held, quorant::Random::uniform())) {
    access.setState(x, y, Dyn(level + 1));
    if (block) block->updateState();
    // Gives 1 to 3: a draw of 0.7 makes 2.1, cut to 2, hence "crunch3".
    int32_t n = 1 + static_cast<int32_t>(quorant::Random::uniform() * 3);
    access.requestSound(quorant::cat("crunch", n), dx, dy);
  }
  access.addParticles("grow", 0, 1, x + 0.5, -y - 0.5, false, Dyn());
}

Composted dispenseIntoComposter(WorldAccess& access, int32_t x, int32_t y, std::string_view type) {
  const Dyn stored = access.getState(x, y);
  if (!stored.isNumber() || !BlockTraits::isSet(type, BlockProp::COMPOST_CHANCE)) return Composted::REFUSED;
  const int32_t level = stored.asInt();
  // Checked before the roll, so a full composter never reports TAKEN.
  if (level >= FULL) return Composted::REFUSED;
  if (!BlockTraits::compostRaises(type, quorant::Random::uniform())) return Composted::TAKEN;
  access.setState(x, y, Dyn(level + 1));
  if (Block* block = access.getBlock(x, y)) block->updateState();
  return Composted::RAISED;
}

}  // namespace varnel::composter_rules
