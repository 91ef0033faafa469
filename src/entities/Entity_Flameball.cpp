/*
 * Flies a fire ball and bursts it on what it meets. Each frame tests the present position first,
 * against the player and mobs and then the block there, and only afterwards moves, ages and draws
 * the ball. Position, speed, shooter and age are kept in the record behind `data`, so a new view
 * continues the same flight. Whatever ends the flight removes the record, so `run` returns at once
 * after it.
 */
#include "entities/Entity_Flameball.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "blockdata/BlockTraits.hpp"
#include "contract/GameShared.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "globalsave/GlobalSave.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Point.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Random.hpp"
#include "quorant/Rectangle.hpp"
#include "renderers/Textures.hpp"
#include "world/CellCoords.hpp"
#include "world/FrameRate.hpp"
#include "world/MobRecord.hpp"
#include "world/RecordFields.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

QUORANT_REGISTER_CLASS(Entity_Flameball, "entities.Entity_Flameball");

namespace flameball_detail {
constexpr int32_t SPECTATOR = 3;
constexpr int32_t OVERWORLD = 1;
// Measured on each axis apart, so the burst covers a square: a mob 3 across and 3 up is hurt,
// though it is over 4 blocks away.
constexpr double BURST_REACH = 3.5;
constexpr double SIDE = 16.0 / 30;
// Over its first 80 frames it grows to three times its size and out of its blue tint.
constexpr double GROWTH_FRAMES = 80;
// Cuts toward zero to whole thirtieths of a block: 2.55 * 30 = 76.5 becomes 76, drawn at 2.533.
double snap(double v) { return std::trunc(v * 30) / 30; }
}  // namespace flameball_detail

Entity_Flameball::Entity_Flameball() : Entity_Base(classInfo()) {}

void Entity_Flameball::init() { entityPoolID = "projectile"; }

Dyn Entity_Flameball::getData(std::string_view key) const { return data.isKeyed() ? data.get(key) : Dyn(); }
// Const because it writes to the record, not to a member. The value comes back even when there is
// no record to hold it.
Dyn Entity_Flameball::setData(std::string_view key, Dyn value) const {
  if (data.isKeyed()) data.set(key, value);
  return value;
}
double Entity_Flameball::number(std::string_view key) const { return RecordFields::number(getData(key)); }
double Entity_Flameball::get_x() const { return number(X); }
double Entity_Flameball::set_x(double v) const { return setData(X, Dyn(v)).asFloat(); }
double Entity_Flameball::get_y() const { return number(Y); }
double Entity_Flameball::set_y(double v) const { return setData(Y, Dyn(v)).asFloat(); }
double Entity_Flameball::get_speedX() const { return number(SPEED_X); }
double Entity_Flameball::get_speedY() const { return number(SPEED_Y); }
double Entity_Flameball::get_rotation() const { return number(ROTATION); }
Dyn Entity_Flameball::get_shotBy() const { return getData(SHOT_BY); }
double Entity_Flameball::get_timer() const { return number(TIMER); }
double Entity_Flameball::set_timer(double v) const { return setData(TIMER, Dyn(v)).asFloat(); }

// True means the ball passes the mob by, both for a direct hit and in the burst. Endermen and
// dragons are spared whoever shot it.
bool Entity_Flameball::spares(const std::string& mobId) const {
  const Dyn shooter = get_shotBy();
  if (shooter.isString() && shooter.asString() == mobId) return true;
  const std::string type = MobRecord(world->mobs.get(mobId)).type();
  return type == "enderdragon" || type == "enderman";
}

void Entity_Flameball::run() {
  using namespace flameball_detail;
  if (!game || !world) return;
  // The world's maps may hold the last reference to this view: it stays alive until the end.
  quorant::Ref<Entity_Flameball> self(this);
  World& w = *world;
  // The timer holds the frames completed before this one, so the first run sees 0 and the ball is
  // armed from its 14th run, at 13. A timer that is not a number compares false and leaves it
  // unarmed.
  const bool armed = get_timer() > ARMED_AFTER;
  if (armed) {
    const quorant::Point at(get_x(), get_y());
    // In spectator mode the ball flies through the player.
    if (w.gamemode != SPECTATOR && w.player && w.player->get_hit().contains(at.x, at.y)) return explodee();
    for (const std::string& mobId : w.mobs.keys()) {
      if (spares(mobId) || !game->getMob(mobId)) continue;
      if (Entity_Mob::mobCollisionPoint(*game, mobId, at)) return explodee();
    }
  }
  if (GlobalSave::particles != 1 && quorant::Random::uniform() < 0.05) {
    const double sx = get_x() + (quorant::Random::uniform() * 10 - 5) / 30;
    const double sy = get_y() + (quorant::Random::uniform() * 10 - 5) / 30;
    game->addParticles("smoke2", 1, 0, {sx, 0}, {sy, 0});
  }
  const std::string& cell = w.getFG(CellCoords::floor(get_x()), CellCoords::floor(-get_y()));
  if (!BlockTraits::isSet(cell, BlockProp::WATER_WALK_THROUGH_BLOCK)) {
    if (armed) return explodee();
    // Put out before it was armed: no burst, no sound.
    remove();
    return;
  }
  // The cell entered by this step is tested in the next frame.
  set_x(get_x() + get_speedX() / 30);
  set_y(get_y() + get_speedY() / 30);
  // A timer that is no number (a save) starts the count again rather than never ageing out.
  const double flown = std::isfinite(get_timer()) ? get_timer() : 0;
  // A minute at any frame rate: at 30 frames a second the ball goes once the count passes 1800.
  if (set_timer(flown + 1) > FrameRate::get() * 60) {
    remove();
    return;
  }
  render();
}

// `remove()` has to come last: the shooter, which `spares` looks up for each mob, is read from the
// record.
void Entity_Flameball::explodee() {
  using namespace flameball_detail;
  World& w = *world;
  const double x = get_x();
  const double y = get_y();
  game->requestSound("boom", x - w.worldX, y - w.worldY, 1, 1);
  if (w.gamemode != SPECTATOR && std::fabs(x - w.worldX) < BURST_REACH && std::fabs(y - w.worldY) < BURST_REACH)
    game->ouch(1, w.sceneNum == OVERWORLD ? 1 : 3, "explosion");
  const Dyn shooter = get_shotBy();
  for (const std::string& mobId : w.mobs.keys()) {
    if (spares(mobId)) continue;
    const MobRecord mob(w.mobs.get(mobId));
    // Mobs without a view are left unhurt. The shooter is handed on with the blow.
    if (std::fabs(x - mob.x()) < BURST_REACH && std::fabs(y - mob.y()) < BURST_REACH && game->getMob(mobId))
      Entity_Mob::hurtMob(*game, mobId, 1, "fire", shooter);
  }
  game->addParticles("smoke2", 1, 3, {x, 0}, {y, 0});
  const double sx = x + (quorant::Random::uniform() * 50 - 25) / 30;
  const double sy = y + (quorant::Random::uniform() * 50 - 25) / 30;
  game->addParticles("shockwave", 1, 3, {sx, 0}, {sy, 0});
  remove();
}

const std::vector<int32_t>& Entity_Flameball::render(int32_t) {
  using namespace flameball_detail;
  const std::vector<int32_t>& quads = Entity_Base::render(1);
  if (!entity || quads.empty()) return quads;
  // Growth from 0 to 1: at frame 40 it is 0.5, which gives twice the size and the colour (0.5,
  // 0.75, 0.75).
  const double m = std::clamp(get_timer() / GROWTH_FRAMES, 0.0, 1.0);
  entityMatrix.reset();
  // Lifts the quad by half its height first, so scaling and turning work about the middle of its
  // left edge. The move to the ball's position must follow them, or it would be scaled and turned
  // too.
  entityMatrix.translate(0, -8.0 / 30);
  entityMatrix.scale2D(1 + 2 * m);
  entityMatrix.rotate2D(-get_rotation() * std::numbers::pi / 180);
  entityMatrix.translate(snap(get_x()), snap(get_y()));
  static std::vector<double> corners(18);
  quorant::Geom::quadMatrixHelper(quorant::Rectangle(0, 0, SIDE, SIDE), entityMatrix, corners);
  // Six corners of four values. This buffer and `corners` are shared by all balls, so both are
  // refilled before each `updateQuad`.
  static quorant::QuadPoolEntity::AttribValues colour{{"color", std::vector<double>(24, 1.0)}};
  std::vector<double>& rgba = colour.begin()->second;
  for (size_t v = 0; v < 6; ++v) {
    rgba[v * 4] = m;
    rgba[v * 4 + 1] = 0.5 + 0.5 * m;
    rgba[v * 4 + 2] = 0.5 + 0.5 * m;
    rgba[v * 4 + 3] = 1;
  }
  const quorant::Rectangle& clip = Textures::getTexture("flameball");
  entity->updateQuad(quads[0], std::nullopt, quorant::Point(clip.x, clip.y),
                     quorant::Point(clip.get_width(), clip.get_height()), std::nullopt, &corners, nullptr, &colour);
  return quads;
}

}  // namespace varnel
