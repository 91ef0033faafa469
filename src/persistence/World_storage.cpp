// Opening a world from its storage entry.
#include "world/World.hpp"

namespace varnel {

// Reading and writing stored worlds come with world persistence. Until then a world opened by id
// is treated as one that storage holds nothing for: it stays the blank world and the second
// callback runs; nothing is written.
void World::fromLocalStorage(const std::string&, Callback, Callback onNew) {
  loadingWorld = false;
  if (onNew) onNew(*this);
}

}  // namespace varnel
