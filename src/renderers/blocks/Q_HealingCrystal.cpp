#include "renderers/blocks/Q_HealingCrystal.hpp"

#include <cmath>
#include <numbers>

#include "quorant/Geom.hpp"
#include "renderers/Textures.hpp"
#include "world/FrameRate.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_HealingCrystal, "renderers.blocks.Q_HealingCrystal");

Q_HealingCrystal::Q_HealingCrystal() : Q_Base(classInfo()) {}

void Q_HealingCrystal::update() {
  if (!textureClip || !reserveQuads(3)) return;
  const quorant::Rectangle& beam = Textures::getTexture("ehc_beam");
  // Outside a world (no open screen) the beam stands still at zoom 30.
  const double tick = access ? access->get_tick() : 0;
  const double zoom = access ? access->zoom() : 30;
  const double period = FrameRate::get() * 40 / 25;  // frames per image width, not truncated
  const double along = zoom * width / 256;           // the beam's length in images
  for (int inner = 0; inner < 2; ++inner) {
    matrix.reset();
    matrix.translate(0, -0.5);
    matrix.scale(width, inner ? 0.64 : -0.64);
    matrix.rotate2D(-rotation * std::numbers::pi / 180);
    matrix.translate(0.5, 0.5);
    matrix.translate(destination.x, destination.y, destination.z);
    const std::vector<double> corners = quorant::Geom::quadMatrixHelper(quorant::Rectangle(0, 0, 1, 1), matrix);
    // The tick only grows (it is saved with the world): only the fraction of an image matters to
    // the shader, which wraps within the clip, and only the fraction keeps a texel's precision in
    // a 32-bit vertex value after hours of play.
    const double start = (inner ? 0 : 0.25) - tick / period;
    const double u0 = start - std::floor(start);
    const double u1 = u0 + along;
    const std::vector<double> uvs{u0, 0, u0, 1, u1, 0, u1, 0, u0, 1, u1, 1};
    const auto colour = colorValues(1, 1, 1, inner ? alpha : alpha * 0.5);
    entity->updateQuad(quadPositions[inner], std::nullopt, quorant::Point(beam.x, beam.y),
                       quorant::Point(beam.get_width(), beam.get_height()), std::nullopt, &corners, &uvs, &colour);
  }
  writeWhole(2, *textureClip);
}

}  // namespace varnel
