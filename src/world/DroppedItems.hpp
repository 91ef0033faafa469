// Dropped items and the extras they start with: the item value a drop makes, and the drop itself
// through the screen's services.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "quorant/Dyn.hpp"

namespace varnel {

class WorldAccess;

namespace dropped_items {

// The item value [type, count, damage, extras] of a drop: the extras start as a copy of the
// kind's `defaultItemExtra`, then every field of `extras` is copied over it; a null damage is 0.
quorant::Dyn dropItem(std::string_view type, int32_t count, const quorant::Dyn& damage, const quorant::Dyn& extras);
// A dropped item at (x, y) in entity coordinates; its id. None for an empty id or a count below 1.
std::optional<std::string> addDrop(WorldAccess& access, std::string_view type, double x, double y,
                                   int32_t count = 1, const quorant::Dyn& damage = quorant::Dyn(),
                                   const quorant::Dyn& extras = quorant::Dyn());

}  // namespace dropped_items
}  // namespace varnel
