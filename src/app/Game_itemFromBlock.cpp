// The item that picking a placed block gives: what would place that very block again, with its
// colour, variant or custom name carried in the extras.
#include <initializer_list>
#include <string>
#include <string_view>

#include "app/Game.hpp"
#include "blockdata/BlockTraits.hpp"
#include "items/ItemView.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

namespace game_item_from_block_detail {

bool isAmong(std::string_view id, std::initializer_list<std::string_view> ids) {
  for (std::string_view i : ids)
    if (id == i) return true;
  return false;
}

// A container's custom name: kept unless the stored name is the empty text. A container that
// never had a state (a generated chest) still gives the key, without a value.
void carryCustomName(const Dyn& extras, const Dyn& state) {
  if (state.isNull() || !ItemView::text(state).empty()) extras.set(ItemExtra::NAME_CHANGE, state);
}

}  // namespace game_item_from_block_detail

// The item that would place the block at a cell again, with its colour, variant or custom name;
// the empty item for air.
Dyn Game::itemFromBlock(int32_t x, int32_t y) {
  using namespace game_item_from_block_detail;
  std::string id = world->getFG(x, y);
  if (id == "air") return emptyItem();
  Dyn extras = Dyn::record();
  Dyn state = world->states.get(x, y);
  if (id == "anvil") {
    extras.set(ItemExtra::DAMAGE, state);
  } else if (isAmong(id, {"bdcloth", "bdgs", "carpet", "cloth", "gs", "mh"})) {
    extras.set(ItemExtra::TYPE, state);
  } else if (id == "dispense" || id == "dropper") {
    carryCustomName(extras, world->states3.get(x, y));
  } else if (id == "dt") {
    if (state.isNumber() && state.asFloat() == 1) id = "dtg";
  } else if (isAmong(id, {"brew", "chest", "enchant", "oven"})) {
    carryCustomName(extras, state);
  } else {
    // Door, trapdoor and piston parts, bed halves and lit redstone ore stand for their item.
    std::string picked = BlockTraits::pickedType(id);
    if (picked != id && (id == "bed1" || id == "bed2")) extras.set(ItemExtra::TYPE, state);
    id = picked;
  }
  return Dyn::array({Dyn(id), Dyn(1), Dyn(0), extras});
}

// Whether the block at a cell is what the item would place.
bool Game::blockMatchesItem(int32_t x, int32_t y, const Dyn& item) {
  if (world->getFG(x, y) == "air" && isEmptyItem(item)) return true;
  ItemView picked(itemFromBlock(x, y));
  ItemView held(item);
  if (!looselyEqual(picked.typeValue(), held.typeValue())) return false;
  // The held item must carry every extra of the block's own item form.
  return hasExtras(held.extras(), picked.extras());
}

}  // namespace varnel
