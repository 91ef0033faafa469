// The leg table of a kind drawn with four posed legs (the creeper, the spider): per leg, per
// frame (frame 1 first) the leg's place in thirtieths and its angle in degrees. A frame outside
// the table poses every leg at 0, 0, 0.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "entities/mobs/MobDrawing.hpp"

namespace varnel {

struct LegPose {
  double x, y, rotation;
};

template <std::size_t FRAMES>
struct MobLegs {
  struct Leg {
    std::array<double, FRAMES> x, y, rotation;
  };
  std::array<Leg, 4> legs;

  LegPose pose(std::size_t leg, int32_t frame) const {
    const Leg& l = legs[leg];
    const int64_t i = static_cast<int64_t>(frame) - 1;
    return {MobDrawing::tableAt(l.x, i), MobDrawing::tableAt(l.y, i), MobDrawing::tableAt(l.rotation, i)};
  }
};

}  // namespace varnel
