/*
 * Runs one ender crystal, draws it and blows it up. Each frame run lowers the beam's opacity and
 * perhaps adds smoke, then render builds the whole picture anew from the record's position, the
 * world's tick and the beam fields. Its seven quads keep fixed numbers from 0 to 6 and go through
 * one matrix, reset for each. The record counts rows upward while drawing counts downward, so y is
 * negated for the screen but not for the cell in explod.
 */
#include "entities/Entity_EHC.hpp"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "contract/GameShared.hpp"
#include "entities/EnderCrystalRecord.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Point.hpp"
#include "quorant/Random.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Text.hpp"
#include "renderers/Textures.hpp"
#include "world/CellCoords.hpp"
#include "world/FrameRate.hpp"
#include "world/World.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Entity_EHC, "entities.Entity_EHC");

Entity_EHC::Entity_EHC() : Entity_Base(classInfo()) {}

namespace ender_crystal_detail {
constexpr double BLAST = 8;
constexpr double BEAM_FADE = 0.05;
constexpr int32_t SMOKE_MARGIN = 2;
constexpr int32_t QUADS = 7;
// Each quad is a 16-pixel square, 30 pixels to a block, placed about its centre.
constexpr double SIDE = 16.0 / 30;
constexpr double HALF = SIDE / 2;
}  // namespace ender_crystal_detail

double Entity_EHC::get_x() const { return EnderCrystalRecord(data).x(); }
double Entity_EHC::get_y() const { return EnderCrystalRecord(data).y(); }
quorant::Dyn Entity_EHC::getData(const quorant::Dyn& index) const { return EnderCrystalRecord(data).getData(index); }

void Entity_EHC::run() {
  using namespace ender_crystal_detail;
  if (!game || !world) return;
  quorant::Ref<Entity_EHC> self(this);
  if (hAlpha > 0) {
    hAlpha -= BEAM_FADE;
    hVisible = true;
  } else {
    hVisible = false;
  }
  // The view test at its cell's corner in entity coordinates.
  const double x = get_x();
  const double y = get_y();
  const double fps = std::trunc(FrameRate::get());
  const bool seen = onScreenAt(x, -y, SMOKE_MARGIN);
  // The chance shrinks as the frame rate grows, which keeps the smoke at about 2.5 puffs a second
  // in view: at 25 frames a second it is 1 in 10.
  if (seen && quorant::Random::uniform() < 1 / (fps * 10 / 25)) {
    const double px = x + quorant::Random::uniform();
    const double py = -y - quorant::Random::uniform();
    game->addParticles("smoke", 1, 0, {px, 0}, {py, 0}, true);
  }
  render();
}

const std::vector<int32_t>& Entity_EHC::render(int32_t) {
  using namespace ender_crystal_detail;
  const std::vector<int32_t>& quads = Entity_Base::render(QUADS);
  if (!entity || quads.size() < static_cast<size_t>(QUADS) || !game || !world) return quads;
  const double zoom = game->zoom;
  const int32_t tick = world->tick;
  if (tick % 2 == 0) randomFireTexture = quorant::cat(1 + static_cast<int32_t>(std::floor(quorant::Random::uniform() * 4)));
  // A square of 16 / 30 scaled by zoom / 16 comes out zoom / 30 wide, exactly 1 at a zoom of 30.
  // The move to px and py follows the scale, so it is not scaled itself.
  const double s = zoom * 0.0625;
  // The cell's centre, snapped toward zero to whole pixels.
  const double px = std::trunc((get_x() + 0.5) * zoom) / zoom;
  const double py = std::trunc((-get_y() - 0.5) * zoom) / zoom;
  const double degrees = std::numbers::pi / 180;
  // One angle drives both boxes and their bobbing, a full round in 240 ticks. bob runs from -33 /
  // 30 to -23 / 30, above the centre because y points down.
  const double turn = 1.5 * tick * degrees;
  const double bob = (5 * std::sin(turn) - 28) / 30;
  static std::vector<double> corners(18);
  const auto write = [&](int32_t k, const quorant::Rectangle& clip, const std::vector<double>* uvs = nullptr,
                         const quorant::QuadPoolEntity::AttribValues* colour = nullptr) {
    quorant::Geom::quadMatrixHelper(quorant::Rectangle(0, 0, SIDE, SIDE), entityMatrix, corners);
    entity->updateQuad(quads[static_cast<size_t>(k)], std::nullopt, quorant::Point(clip.x, clip.y),
                       quorant::Point(clip.get_width(), clip.get_height()), std::nullopt, &corners, uvs, colour);
  };

  entityMatrix.reset().translate(-HALF, -0.8).scale2D(s).translate(px, py);
  write(0, Textures::getTexture("fire", randomFireTexture));

  // The beam repeats along its length and scrolls a repeat every fps x 40 / 25 frames; its offset
  // goes to the pool as a fraction (32-bit vertex floats keep their precision on a long run).
  const double fps = std::trunc(FrameRate::get());
  // The beam is drawn zoom x hWidth / 30 long, and this is how much of the texture lies along it:
  // at zoom 30 a length of 8 gives 240 / 256, or 0.9375 of a repeat.
  const double w = zoom * hWidth / 256;
  const double scroll = -tick / (fps * 40 / 25);
  static std::vector<double> uvs(12);
  static quorant::QuadPoolEntity::AttribValues colour{{"color", std::vector<double>(24, 1.0)}};
  const quorant::Rectangle& beam = Textures::getTexture("ehc_beam");
  for (int32_t k = 1; k <= 2; ++k) {
    const bool mirrored = k == 1;
    double u0 = scroll + (mirrored ? 0.25 : 0);
    // Takes off the whole repeats, for negative values too: -0.3 becomes 0.7.
    u0 -= std::floor(u0);
    uvs.assign({u0, 0, u0, 1, u0 + w, 0, u0 + w, 0, u0, 1, u0 + w, 1});
    std::vector<double>& rgba = colour.begin()->second;
    for (size_t v = 0; v < 6; ++v) rgba[v * 4 + 3] = mirrored ? hAlpha * 0.5 : hAlpha;
    // The quad is centred on its height but begins at 0 along its length, so stretching and
    // turning leave its near end at the crystal.
    entityMatrix.reset()
        .translate(0, -HALF)
        .scale(zoom * hWidth * 0.0625, mirrored ? -1.5 : 1.5)
        .rotate2D(-hRotation * degrees)
        .translate(0, -0.4)
        .translate(px, py);
    write(k, beam, &uvs, &colour);
  }

  entityMatrix.reset().translate(-HALF, -SIDE).scale2D(s).translate(px, py);
  write(3, Textures::getTexture("healing_crystal"));
  // After the squeeze the bedrock is HALF high, so moving it down by HALF / 2 puts its top edge on
  // the centre line, where the crystal's lower edge ends.
  entityMatrix.reset().translate(-HALF, -HALF).scale(1.5, 0.5).translate(0, HALF / 2).scale2D(s).translate(px, py);
  write(4, Textures::getTexture("bedrock"));
  entityMatrix.reset().translate(-HALF, -HALF).scale2D(0.86).rotate2D(-turn).translate(0, bob).scale2D(s).translate(px, py);
  write(5, Textures::getTexture("ehc_box"));
  entityMatrix.reset().translate(-HALF, -HALF).scale2D(1.04).rotate2D(turn).translate(0, bob).scale2D(s).translate(px, py);
  write(6, Textures::getTexture("ehc_box"));
  return quads;
}

void Entity_EHC::explod() {
  // The maps may hold the last reference to this crystal: it stays alive until the end.
  quorant::Ref<Entity_EHC> self(this);
  double x = get_x();
  double y = get_y();
  int32_t cx = CellCoords::floor(x);
  int32_t cy = CellCoords::floor(y);
  // The bedrock is in place before the blast goes off. A crystal outside the grid sets no block
  // but still goes on to explode.
  if (world && cx != CellCoords::OUTSIDE && cy != CellCoords::OUTSIDE) world->setFG(cx, cy, "br");
  if (game) game->access.explode(x + 0.5, y + 1, ender_crystal_detail::BLAST);
  remove();
}

}  // namespace varnel
