#include "renderers/blocks/Q_Clock.hpp"

#include <numbers>

#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Clock, "renderers.blocks.Q_Clock");

Q_Clock::Q_Clock() : Q_Dial(classInfo(), 0, 1.08) {}

double Q_Clock::reading(const World& world) const {
  return std::numbers::pi / 2 - 2 * std::numbers::pi * world.tim / 100;
}

}  // namespace varnel
