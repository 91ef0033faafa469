#include "blocks/redstone/Block_PressurePlate.hpp"

#include <cmath>

#include "blocks/redstone/RedstoneShared.hpp"
#include "world/BlockState.hpp"
#include "world/DropRecord.hpp"
#include "world/MobRecord.hpp"
#include "world/ProjectileRecord.hpp"
#include "world/SignalPatterns.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_PressurePlate, "blocks.Block_PressurePlate");

namespace block_pressure_plate_detail {

// Feet at entity (ex, ey) stand on the plate at cell (x, y) when either side of a body 0.8 wide
// is over its column and the feet are in the cell of its support.
bool standsOn(double ex, double ey, int32_t x, int32_t y) {
  return (std::floor(ex - 0.4) == x || std::floor(ex + 0.4) == x) && std::floor(-ey) == y - 1;
}

// A square of side two thirds around (rx, ry) shares area with the unit square at (left, top)
// (entity coordinates); touching edges do not count.
bool overlaps(double left, double top, double rx, double ry) {
  const double r = 1.0 / 3;
  return rx - r < left + 1 && left < rx + r && ry - r < top + 1 && top < ry + r;
}

}  // namespace block_pressure_plate_detail

using namespace block_pressure_plate_detail;

Block_PressurePlate::Block_PressurePlate() : Block(classInfo()) {}

void Block_PressurePlate::init() { redstone_shared::registerFrames(*this); }

bool Block_PressurePlate::pressed() const {
  const World& w = *world;
  if (w.gamemode != 3 && standsOn(w.worldX, w.worldY, x, y)) return true;
  bool found = false;
  w.mobs.fields().forEach([&](const std::string&, const quorant::Dyn& v) {
    if (found) return;
    const MobRecordView mob(v);
    found = standsOn(mob.numberOr0(MobRecord::X), mob.numberOr0(MobRecord::Y), x, y);
  });
  if (found || get_fg() != "wpp") return found;
  // The plate's rectangle is the cell of its support (entity y from -y to -y + 1).
  const double left = x;
  const double top = -y;
  for (const quorant::Dyn* shots : {&w.arrows, &w.spears, &w.shurikens}) {
    shots->fields().forEach([&](const std::string&, const quorant::Dyn& v) {
      if (found) return;
      const ProjectileRecord shot(v);
      found = overlaps(left, top, shot.get_x(), shot.get_y());
    });
    if (found) return true;
  }
  w.drops.fields().forEach([&](const std::string&, const quorant::Dyn& v) {
    if (found) return;
    const DropRecord drop(v);
    found = overlaps(left, top, drop.x(), drop.y());
  });
  return found;
}

void Block_PressurePlate::frameEvent() {
  Block::frameEvent();
  if (!world) return;
  if (redstone_shared::walkThrough(*world, x, y - 1)) {
    redstone_shared::breakBlock(*this);
    return;
  }
  if (!redstone_shared::evenTick(*this)) return;
  lastFoundHit = foundHit;
  foundHit = pressed();
  if (foundHit == lastFoundHit) return;
  if (renderer) {
    BlockState state = get_blockState();
    state.states2 = quorant::Dyn(foundHit ? 1 : 0);
    redstone_shared::redraw(*this, state);
  }
  redstone_shared::playSound(*this, foundHit ? "on" : "off");
  if (foundHit)
    signal_patterns::write(*world, x, y, signal_patterns::Pattern::STANDING);
  else
    signal_patterns::withdraw(*world, x, y, signal_patterns::Pattern::STANDING, false);
}

}  // namespace varnel
