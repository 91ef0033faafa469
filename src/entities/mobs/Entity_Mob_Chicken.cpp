/*
 * Draws the chicken from three quads and, while it burns, a fourth borrowed from the gradient pool
 * in the world view. render takes body, head and shades in turn: each builds its own transform,
 * closes it with closeChain and only then is drawn. It calls glow last, which takes, moves or
 * gives back the borrowed quad. gradientQuadPosition carries that loan from one drawing to the
 * next, and remove ends it.
 */
#include "entities/mobs/Entity_Mob_Chicken.hpp"

#include "contract/GameShared.hpp"
#include "entities/mobs/MobDrawing.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Point.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Vector3.hpp"
#include "render/WorldView.hpp"
#include "renderers/Textures.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel {

namespace entity_mob_chicken_detail {
constexpr double U = MobDrawing::UNIT;
constexpr int32_t PER_ROW = 9;
constexpr double CELL_W = 14, CELL_H = 15, TOP = 182;
const quorant::Rectangle HEAD(28, 197, 5, 8);
constexpr double SIZE = 2;
// The glow: a red square of 20/3 blocks about the middle of the body.
constexpr double GLOW_SIDE = 20.0 / 3;

struct GlowLook {
  quorant::QuadPoolEntity::AttribValues attributes{
      {"colori", quorant::Mathz::repeatArray(std::vector<double>{1, 0, 0, 0.25}, 6, false)},
      {"coloro", quorant::Mathz::repeatArray(std::vector<double>{1, 0, 0, 0}, 6, false)},
  };
};
// Built at the first call and kept for the rest of the program, so chickens share one set of
// values and the pointer given to updateQuad stays good.
const GlowLook& glowLook() {
  static const GlowLook look;
  return look;
}
}  // namespace entity_mob_chicken_detail

Entity_Mob_Chicken::Entity_Mob_Chicken() : Entity_Mob(classInfo()) {}

quorant::Rectangle Entity_Mob_Chicken::cell(int32_t frame) {
  using namespace entity_mob_chicken_detail;
  // Widened to 64 bits first, so the subtraction can't overflow on the lowest frame number. Frame
  // 11 gives n 10, so row 1 and column 1: the cell at (14, 197).
  const int64_t n = static_cast<int64_t>(frame) - 1;
  // Integer division rounds towards zero, so negative numbers take their own form: n -1 gives row
  // -1, not 0.
  const int64_t row = n >= 0 ? n / PER_ROW : -((-n + PER_ROW - 1) / PER_ROW);
  return {static_cast<double>(n % PER_ROW) * CELL_W, static_cast<double>(row) * CELL_H + TOP, CELL_W, CELL_H};
}

const std::vector<int32_t>& Entity_Mob_Chicken::render(int32_t) {
  using namespace entity_mob_chicken_detail;
  Entity_Mob::render(3);
  if (!entity) return quadPositions;
  MobDrawing::begin(*this).translate(-7 * U, -15 * U);
  MobDrawing::closeChain(*this, SIZE);
  MobDrawing::part(*this, 0, cell(currentFrame));

  const MobTmpRecord tmp(world && world->mobTmpData.isKeyed() ? world->mobTmpData.get(id) : quorant::Dyn());
  const double f = tmp.isSet(MobTmpRecord::LOOKING_BACKWARDS) ? -1 : 1;
  // The head bobs down a texel on the stride's first two frames.
  const double d = currentFrame == 2 || currentFrame == 3 ? -1 : 0;
  // The mirroring comes before the last move, so a head looking back turns in place at the neck;
  // after that move it would swing to the other side of the body.
  MobDrawing::begin(*this).translate(-3 * U, 0).scale(f, 1).translate(-5 * U, (d - 18) * U);
  MobDrawing::closeChain(*this, SIZE);
  MobDrawing::part(*this, 1, HEAD);

  if (!MobDrawing::wearsOnHead(*this, "ShadesCap")) {
    MobDrawing::hide(*this, 2);
  } else {
    MobDrawing::begin(*this).scale2D(0.5).translate(-5 * U, 3 * U).scale(f, 1).translate(-5 * U, (d - 18) * U);
    MobDrawing::closeChain(*this, SIZE);
    MobDrawing::atlasPart(*this, 2, Textures::getTexture("shades", "armor"));
  }
  glow();
  return quadPositions;
}

void Entity_Mob_Chicken::glow() {
  using namespace entity_mob_chicken_detail;
  if (!game || !world) return;
  const quorant::Ref<quorant::QuadPoolEntity>& pool = game->worldView.worldGradientEntity;
  if (!pool) return;
  if (!world->burningEntities.isKeyed() || !world->burningEntities.has(id)) {
    if (gradientQuadPosition != -1) pool->removeQuad(gradientQuadPosition);
    gradientQuadPosition = -1;
    return;
  }
  // Taken once and kept: later drawings of the same fire only move this quad.
  if (gradientQuadPosition == -1) gradientQuadPosition = pool->nearestConsecutiveEmpty(1);
  // The glow follows neither the facing, nor the size, nor the tint, nor invisibility.
  const double zoom = game->zoom;
  const quorant::Vector3 corner(MobDrawing::snap(movieX - GLOW_SIDE / 2, zoom),
                                MobDrawing::snap(movieY - GLOW_SIDE / 2 - 0.5, zoom), 0);
  pool->updateQuad(gradientQuadPosition, corner, quorant::Point(0, 0), quorant::Point(1, 1),
                   quorant::Point(GLOW_SIDE, GLOW_SIDE), nullptr, nullptr, &glowLook().attributes);
}

void Entity_Mob_Chicken::remove() {
  Entity_Mob::remove();
  if (gradientQuadPosition == -1) return;
  // Without this the pool would keep a glow that no chicken holds. With no game or pool left, only
  // the number is forgotten.
  if (game && game->worldView.worldGradientEntity) game->worldView.worldGradientEntity->removeQuad(gradientQuadPosition);
  gradientQuadPosition = -1;
}

QUORANT_REGISTER_CLASS(Entity_Mob_Chicken, "entities.Entity_Mob_Chicken");

}  // namespace varnel
