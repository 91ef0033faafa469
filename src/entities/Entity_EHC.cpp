#include "entities/Entity_EHC.hpp"

#include <cmath>
#include <cstdint>

#include "app/Game.hpp"
#include "world/CellCoords.hpp"
#include "world/World.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Entity_EHC, "entities.Entity_EHC");

Entity_EHC::Entity_EHC() : Entity_Base(classInfo()) {}

namespace ender_crystal_detail {
constexpr double BLAST = 8;
}  // namespace ender_crystal_detail

double Entity_EHC::get_x() const { return data.isArray() ? data.get(0).asFloat() : 0; }
double Entity_EHC::get_y() const { return data.isArray() ? data.get(1).asFloat() : 0; }

void Entity_EHC::explod() {
  // The maps may hold the last reference to this crystal: it stays alive until the end.
  quorant::Ref<Entity_EHC> self(this);
  double x = get_x();
  double y = get_y();
  int32_t cx = CellCoords::floor(x);
  int32_t cy = CellCoords::floor(y);
  if (world && cx != CellCoords::OUTSIDE && cy != CellCoords::OUTSIDE) world->setFG(cx, cy, "br");
  if (game) game->access.explode(x + 0.5, y + 1, ender_crystal_detail::BLAST);
  remove();
}

}  // namespace varnel
