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

double Entity_EHC::get_x() const { return data.isArray() ? data.get(0).asFloat() : 0; }
double Entity_EHC::get_y() const { return data.isArray() ? data.get(1).asFloat() : 0; }

void Entity_EHC::explod() {
  // The maps may hold the last reference to this crystal: it stays alive until the end.
  quorant::Ref<Entity_EHC> self(this);
  double x = get_x();
  double y = get_y();
  if (world) world->setFG(std::floor(x), std::floor(y), "br");
  // The explosion takes whole cells: the centre is the cell above the crystal's.
  int32_t cx = CellCoords::floor(x + 0.5);
  int32_t cy = CellCoords::floor(y + 1);
  if (game && cx != CellCoords::OUTSIDE && cy != CellCoords::OUTSIDE) game->access.explode(cx, cy, 8);
  remove();
}

}  // namespace varnel
