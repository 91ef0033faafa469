#include "entities/Entity_EHC.hpp"

#include <cmath>
#include <utility>

#include "world/CellCoords.hpp"
#include "world/World.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

Entity_EHC::Entity_EHC(std::string entityType, quorant::Dyn record, std::string entityId, quorant::Dyn extra,
                       WorldAccess* view, World* owner)
    : type(std::move(entityType)),
      container(std::move(record)),
      id(std::move(entityId)),
      data(std::move(extra)),
      access(view),
      world(owner) {}

double Entity_EHC::get_x() const { return data.get(0).asFloat(); }
double Entity_EHC::get_y() const { return data.get(1).asFloat(); }

void Entity_EHC::explod() {
  double x = get_x();
  double y = get_y();
  if (world) world->setFG(std::floor(x), std::floor(y), "br");
  // The explosion takes whole cells: the centre is the cell above the crystal's.
  int32_t cx = CellCoords::floor(x + 0.5);
  int32_t cy = CellCoords::floor(y + 1);
  if (access && cx != CellCoords::OUTSIDE && cy != CellCoords::OUTSIDE) access->explode(cx, cy, 8);
  // The maps may hold the last reference to this crystal: nothing of it is read afterwards.
  quorant::Dyn records = container;
  World* owner = world;
  std::string key = id;
  records.remove(key);
  if (owner) owner->entities.remove(key);
}

}  // namespace varnel
