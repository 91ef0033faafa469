#include "world/MiningRules.hpp"

#include <algorithm>
#include <cmath>

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "items/ItemView.hpp"
#include "world/DroppedItems.hpp"
#include "world/FrameRate.hpp"
#include "world/PlaceOnRules.hpp"
#include "world/WorldAccess.hpp"

namespace varnel::mining_rules {

using quorant::Dyn;

bool canMineBlock(const WorldAccess& access, int32_t x, int32_t y) {
  std::string id = access.getFG(x, y);
  if (id == "air" || BlockTraits::isTrue(id, BlockProp::LIQUID)) return false;
  if (id == "br") return access.get_gamemode() == 1;
  if (access.get_gamemode() != 2) return true;
  // Adventure: the held item's list names what it may break, or with "all" what it may not; the
  // same test as the list of what a block may be placed on.
  return place_on_rules::matchCanPlaceOnDirect(access, x, y, ItemView(access.heldItem()).extra(ItemExtra::CAN_DESTROY));
}

std::optional<double> miningTime(const WorldAccess& access, std::string_view blockId, bool inWater) {
  Dyn mining = BlockData::get(blockId, BlockProp::MINING);
  ItemView held(access.heldItem());
  std::string type = held.type();
  Dyn extras = held.extras();
  if (BlockTraits::isTrue(type, BlockProp::TOOL) && mining.isKeyed() && mining.has(type)) {
    double t = mining.get(type).asFloat();
    if (extras.has("efficiency1"))
      t *= 0.7;
    else if (extras.has("efficiency2"))
      t *= 0.4;
    // Aqua affinity on the cap keeps a listed tool at its dry speed; a cap slot without extras
    // does not slow it either.
    Dyn capExtras = ArmorView(access.getArmor(0)).extras();
    if (inWater && !capExtras.isNull() && !capExtras.has("aguaAffinity")) t *= 2;
    return t;
  }
  if (!mining.isKeyed() || !mining.has("None")) return std::nullopt;
  double t = mining.get("None").asFloat();
  if (inWater) t *= 2;
  return t;
}

int32_t miningFrames(double time) {
  // The time is in twenty-fifths of a second: divide first, then scale by the frame rate.
  double seconds = std::max(1.0, std::floor(time)) / 25;
  return static_cast<int32_t>(FrameRate::get() * seconds);
}

std::string generalDrop(const WorldAccess& access, std::string_view id, bool natural) {
  if (access.get_gamemode() == 1 || BlockTraits::isEmptyId(id)) return "";
  if (!natural) {
    Dyn group = BlockData::get(id, BlockProp::DROPS_WITH);
    if (!group.isNull() && !group.has(ItemView(access.heldItem()).type())) return "";
  }
  Dyn different = BlockData::get(id, BlockProp::DROP_DIFFERENT);
  if (different.isNull()) return std::string(id);
  if (different.asString() == "na") return "";
  return different.asString();
}

bool wearsToolOnBreaking(const WorldAccess& access, std::string_view id) {
  std::string held = ItemView(access.heldItem()).type();
  if (!BlockTraits::isTrue(held, BlockProp::TOOL) || held == "Shear") return false;
  Dyn mining = BlockData::get(id, BlockProp::MINING);
  if (mining.isKeyed() && mining.has(held)) return true;
  Dyn group = BlockData::get(id, BlockProp::DROPS_WITH);
  return group.isKeyed() && group.has(held);
}

void dropAndWear(WorldAccess& access, int32_t x, int32_t y, std::string_view id, bool natural) {
  if (!natural && wearsToolOnBreaking(access, id)) access.damageTool();
  std::string drop = generalDrop(access, id, natural);
  if (drop.empty()) return;
  Dyn extras;
  if (id == "bed1" || id == "bed2") {
    // A bed half drops the bed in its colour.
    extras = Dyn::record({{ItemExtra::TYPE, access.getState(x, y)}});
  }
  dropped_items::addDrop(access, drop, x + 0.5, -(y + 0.5), 1, Dyn(), extras);
}

}  // namespace varnel::mining_rules
