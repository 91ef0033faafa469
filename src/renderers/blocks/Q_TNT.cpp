#include "renderers/blocks/Q_TNT.hpp"

#include <cmath>

#include "quorant/Mathz.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_TNT, "renderers.blocks.Q_TNT");

Q_TNT::Q_TNT() : Q_Base(classInfo()) {}

void Q_TNT::update() {
  if (!textureClip || !reserveQuads(1)) return;
  const double p = fusePercentage;
  // The twentieth of the fuse it is in; odd ones flash (a remainder, so no value is out of range).
  const bool flash = std::fabs(std::fmod(std::floor(p * 100 / 5), 2)) == 1;
  const double e = flash ? 1.3 : 1;
  const double grown = quorant::Mathz::clamp(0, 1, (p - 0.8) / 0.2);
  const double h = 1 + 0.5 * grown;
  const double o = (h - 1) * 0.5;
  const auto colour = colorValues(e, e, e, 1);
  writeAt(0, quorant::Vector3(destination.x - o, destination.y - o, destination.z), *textureClip, false,
          quorant::Point(h, h), nullptr, &colour);
}

}  // namespace varnel
