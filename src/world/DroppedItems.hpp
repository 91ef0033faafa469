// Dropped items and the extras they start with: the item value a drop makes, the drop itself
// through the screen's services, and the motion of a drop's view.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "quorant/Dyn.hpp"

namespace varnel {

class WorldAccess;

// The speeds of a dropped item's view, which live on the view only (a view made again from its
// record starts at rest): the world's own rules push a drop through them, a piston carrying it
// and a dispenser throwing it out. The drop's view (Entity_Drop) is one.
class DropMotion {
 public:
  virtual ~DropMotion() = default;
  // The motion of the view kept under a drop's id in `World::entities`; null when the value holds
  // no drop's view.
  static DropMotion* of(const quorant::Dyn& view) {
    return view.isInstance() ? dynamic_cast<DropMotion*>(&view.object()) : nullptr;
  }

  // Thirtieths of a block per frame, y downward.
  double speedX = 0;
  double speedY = 0;
};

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
