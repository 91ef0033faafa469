/*
 * Turns the world's time into the angle of the inherited dial.
 */
#include "renderers/blocks/Q_Clock.hpp"

#include <numbers>

#include "world/WorldAccess.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Clock, "renderers.blocks.Q_Clock");

Q_Clock::Q_Clock() : Q_Dial(classInfo(), 0, 1.08) {}

double Q_Clock::reading(const WorldAccess& world) const {
  // At time 75 this is pi/2 - 3pi/2 = -pi, half a turn.
  return std::numbers::pi / 2 - 2 * std::numbers::pi * world.get_tim() / 100;
}

}  // namespace varnel
