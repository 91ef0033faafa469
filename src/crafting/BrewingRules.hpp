// The brewing stands: every stand of the world brews one step at each upkeep step, whether or
// not its screen is open. One brew takes 20 steps; one blaze powder lasts 20 brews.
#pragma once

#include "quorant/Dyn.hpp"

namespace varnel {

class World;

namespace brewing_rules {

// One brewing step of every stand in the world's `toBrew`, walking a snapshot of the cells, with
// the potion records by kind. True when a potion with effects was brewed (an achievement).
bool runBrewingStands(World& world, const quorant::Dyn& potionData);
// One brewing step of a stand record; true when it brewed a potion with effects.
bool brewStep(const quorant::Dyn& potionData, const quorant::Dyn& stand);
// Whether a stand record brews now: its powder is not spent (a stand without the key brews),
// an ingredient lies in it, a bottle stands in it and the ingredient changes one of the bottles.
// Reads the record only: the stand's screen shows its bubbles by it every frame.
bool brewsNow(const quorant::Dyn& potionData, const quorant::Dyn& stand);

}  // namespace brewing_rules
}  // namespace varnel
