// A raindrop of the weather step: it decides at birth the row where it lands (the first solid
// block or liquid surface below, leaves letting it through by a coin each), falls there with a
// little drift, and in its landing frame puts out fire, fills small dirt pits with water, grows
// moss on stone, hisses on lava, splashes, hurts endermen and puts out burning mobs. It is never
// scanned again: blocks placed or removed under it while it falls do not move its landing.
#pragma once

#include <cstdint>

#include "particles/Particle_Base.hpp"

namespace varnel {

class Particle_Rain : public Particle_Base {
 public:
  Particle_Rain(double x, double y, GameShared* game, World* world);

  int32_t bX = 0;
  int32_t bY = 0;
  // The landing row; 0 when nothing stops it within 51 rows.
  int32_t endY = 0;
  // The rows it falls from its start.
  int32_t distY = 0;
  quorant::Rectangle texture;

  void update() override;

  // The cell the weather particles use for a point: column floor(x), row -floor(y + 0.5) - 1
  // (the cell half a block below the point). False for a point beyond the grid's reach.
  static bool cellOf(double x, double y, int32_t& column, int32_t& row);

 private:
  void land();
};

}  // namespace varnel
