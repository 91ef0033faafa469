/*
 * Turns a type, count, damage and extras into an independent item value, which addDrop hands to
 * the screen's services to spawn.
 */
#include "world/DroppedItems.hpp"

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "quorant/Helpers.hpp"
#include "world/WorldAccess.hpp"

namespace varnel::dropped_items {

using quorant::Dyn;

Dyn dropItem(std::string_view type, int32_t count, const Dyn& damage, const Dyn& extras) {
  // Copies all the way down: a dropped item never shares a record with the table or the caller.
  Dyn merged = Dyn::record();
  Dyn defaults = BlockData::get(type, BlockProp::DEFAULT_ITEM_EXTRA);
  // Defaults come first so that the caller wins on a shared key: {a: 1, b: 2} with extras {b: 5}
  // gives {a: 1, b: 5}. A nested record is replaced whole, not merged.
  for (const Dyn& source : {defaults, extras}) {
    if (!source.isKeyed()) continue;
    for (const std::string& key : source.keys()) merged.set(key, quorant::Helpers::clone(source.get(key)));
  }
  return Dyn::array({Dyn(type), Dyn(count), damage.isNull() ? Dyn(0) : damage, merged});
}

std::optional<std::string> addDrop(WorldAccess& access, std::string_view type, double x, double y, int32_t count,
                                   const Dyn& damage, const Dyn& extras) {
  if (BlockTraits::isEmptyId(type) || count < 1) return std::nullopt;
  return access.spawnDroppedItem(dropItem(type, count, damage, extras), x, y);
}

}  // namespace varnel::dropped_items
