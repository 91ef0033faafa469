// The mob definition table of the World.
#include "world/World.hpp"

namespace varnel {

// The mob definition records come with the mob table; until then the table is empty.
void World::setMobData() { mobData = quorant::Dyn::map(); }

}  // namespace varnel
