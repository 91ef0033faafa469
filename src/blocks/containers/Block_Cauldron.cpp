/*
 * Turns the held item and the stored water level into a new level. useEvent makes sure a level
 * exists, lets useHeld change the item and return the level that results, then stores it if it
 * differs and redraws the fill. The pointer events only show and hide that fill.
 */
#include "blocks/containers/Block_Cauldron.hpp"

#include <array>
#include <string>

#include "blockdata/Colors.hpp"
#include "blocks/containers/ContainerBlocks.hpp"
#include "items/ItemView.hpp"
#include "world/BlockState.hpp"
#include "world/DroppedItems.hpp"
#include "world/World.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Cauldron, "blocks.Block_Cauldron");

namespace cauldron_detail {

constexpr std::array<std::string_view, 4> LEATHER = {"LeatherCap", "LeatherPants", "LeatherShirt", "LeatherShoes"};
constexpr std::string_view WHITE = "white";

// Whether a dye kind names a colour of the table.
bool isColour(const quorant::Dyn& kind) { return kind.isString() && Colors::colors.has(kind.asString()); }

}  // namespace cauldron_detail

Block_Cauldron::Block_Cauldron() : Block(classInfo()) {}

// Level 0 still draws 0.25 and level 3 draws 1.
double Block_Cauldron::fillOf(int32_t level) { return level * 0.25 + 0.25; }

// Writes the world's state and the block's own copy together so that they agree. The caller has
// checked world.
void Block_Cauldron::setLevel(int32_t level) {
  world->states.set(x, y, quorant::Dyn(level));
  editBlockState().states1 = quorant::Dyn(level);
}

void Block_Cauldron::mouseOverEvent() {
  if (!world) return;
  const quorant::Dyn* level = world->states.find(x, y);
  // A cauldron without an entry shows 0, not the 0.25 of a stored level 0.
  container_blocks::showContents(*this, level ? fillOf(level->asInt()) : 0, true);
}

void Block_Cauldron::mouseOutEvent() { container_blocks::hideContents(*this); }

// Needs access to be set. Returning the same level means that the item had no effect; the level
// itself is stored by the caller.
int32_t Block_Cauldron::useHeld(int32_t level) {
  using namespace cauldron_detail;
  WorldAccess& screen = *access;
  const int32_t slot = screen.get_selectedInventoryItem();
  const ItemView held(screen.inventoryItem(slot));
  const std::string type = held.type();
  const bool creative = screen.get_gamemode() == 1;
  if (type == "potion") {
    if (level <= 0 || !ItemView::isEmptyPotionKind(held.extra(ItemExtra::TYPE))) return level;
    screen.reduceInventoryItemCount(slot, 1);
    dropped_items::addDrop(screen, "potion", screen.get_worldX(), screen.get_worldY(), 1, quorant::Dyn(),
                           quorant::Dyn::record({{ItemExtra::TYPE, quorant::Dyn("water")}}));
    return level - 1;
  }
  if (type == "bk") {
    // A bucket takes a full cauldron or nothing: at level 2 both stay as they are.
    if (level != FULL) return level;
    if (!creative) screen.setInventoryItemType(slot, "wbk");
    return 0;
  }
  if (type == "wbk") {
    // A full cauldron leaves the water bucket filled; from any lower level, one bucket brings it
    // straight to 3.
    if (level == FULL) return level;
    if (!creative) screen.setInventoryItemType(slot, "bk");
    return FULL;
  }
  // Everything below is washing, which needs at least one level.
  if (level <= 0) return level;
  const quorant::Dyn kind = held.extra(ItemExtra::TYPE);
  for (std::string_view leather : LEATHER)
    if (type == leather) {
      if (!isColour(kind)) return level;
      held.extrasRecord().remove(ItemExtra::TYPE);
      return level - 1;
    }
  if (type == "bl") {
    // A balloon that is already white costs no water.
    if (!isColour(kind) || kind.asString() == WHITE) return level;
    held.setExtra(ItemExtra::TYPE, quorant::Dyn(WHITE));
    return level - 1;
  }
  // A bed without a colour of its own is white.
  if (type == "bed") {
    // Unlike the balloon, a bed's kind is not checked against the colour table.
    if (kind.isNull() || ItemView::text(kind) == WHITE) return level;
    held.setExtra(ItemExtra::TYPE, quorant::Dyn(WHITE));
    return level - 1;
  }
  return level;
}

void Block_Cauldron::useEvent() {
  if (!access || !world) return;
  if (!world->states.has(x, y)) setLevel(0);
  const int32_t before = world->states.get(x, y).asInt();
  const int32_t after = useHeld(before);
  if (after != before) setLevel(after);
  // Set even when the level is unchanged, since a first use moves the fill from 0 to 0.25.
  container_blocks::setFill(*this, fillOf(after));
  access->updateSelectedInventoryItemStuff(true);
}

}  // namespace varnel
