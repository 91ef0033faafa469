/*
 * Moves a thrown bottle one step per frame, tests the new position for something to break on, and
 * bursts its effects when it ends. Position, speed, cooldown and age are read from and written to
 * the record, while the water flag and the burst guard live in the view. Each ending in the run
 * goes through the overridden remove, which bursts first and drops the record afterwards. The run
 * therefore returns straight after it and never draws a bottle that has ended.
 */
#include "entities/Entity_SplashPotion.hpp"

#include <cmath>
#include <string>

#include "contract/GameShared.hpp"
#include "crafting/CraftingTables.hpp"
#include "crafting/PotionRecord.hpp"
#include "entities/BalloonRecord.hpp"
#include "entities/EnderCrystalRecord.hpp"
#include "entities/Entity_EHC.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/mobs/Entity_Mob_EnderDragon.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Point.hpp"
#include "quorant/Random.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Text.hpp"
#include "renderers/Textures.hpp"
#include "world/CellCoords.hpp"
#include "world/FrameRate.hpp"
#include "world/MobRecord.hpp"
#include "world/RecordFields.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

QUORANT_REGISTER_CLASS(Entity_SplashPotion, "entities.Entity_SplashPotion");

namespace splash_potion_detail {
constexpr int32_t SPECTATOR = 3;
constexpr int32_t THE_END = 3;
constexpr double GRAVITY = 0.5;
constexpr double DRAGON_BODY_REACH = 3;
constexpr double DRAGON_HEAD_REACH = 2;
// Closer than 2/3 block to a balloon.
constexpr double BALLOON_REACH_SQUARED = 4.0 / 9;
constexpr double CRYSTAL_REACH = 1;
constexpr double SIDE = 16.0 / 30;
constexpr double SCALE = 1.03125;
constexpr double PROBE = 1.0 / 30;

double distance(const quorant::Point& p, double x, double y) { return std::hypot(p.x - x, p.y - y); }
}  // namespace splash_potion_detail

Entity_SplashPotion::Entity_SplashPotion() : Entity_Base(classInfo()) {}

void Entity_SplashPotion::run() {
  using namespace splash_potion_detail;
  if (!game || !world) return;
  // The maps may hold the last reference to this view: it stays alive until the end.
  quorant::Ref<Entity_SplashPotion> self(this);
  World& w = *world;
  const SplashPotionRecord r = record();
  // Counted down before the hit test, so a cooldown of 5 spares the thrower for four tests (4, 3,
  // 2, 1) and the fifth can already hit him.
  if (r.cooldown() > 0) r.set_cooldown(Dyn(r.cooldown() - 1));
  // Speeds are in thirtieths of a block per frame: a speed of 15 moves the bottle half a block.
  r.set_x(r.x() + r.speedX() / 30);
  r.set_y(r.y() + r.speedY() / 30);
  // A hit: the glass breaks, and the burst follows in remove.
  const auto shatter = [&] {
    // Picks one of three sounds: a draw of 0.5 gives 2.5, cut to "glass2".
    game->requestSound(quorant::cat("glass", static_cast<int32_t>(quorant::Random::uniform() * 3 + 1)),
                       r.x() - w.worldX, r.y() - w.worldY, 1, 1);
    remove();
  };
  if (hitsSomething()) {
    shatter();
    return;
  }

  // Liquids: lava and acid end it with a hiss; water only splashes, once on the way in.
  const int32_t bx = CellCoords::floor(r.x());
  // Rows count upwards while y grows downwards, so y = -63.5 lies in row 63.
  const int32_t by = CellCoords::floor(-r.y());
  const std::string cell = bx == CellCoords::OUTSIDE || by == CellCoords::OUTSIDE ? "" : w.getFG(bx, by);
  if (cell == "la" || cell == "ad") {
    game->requestSound("sizzle", r.x() - w.worldX, r.y() - w.worldY);
    remove();
    return;
  }
  if (cell == "wr") {
    if (!inWater) {
      inWater = true;
      game->requestSound("splash", r.x() - w.worldX, r.y() - w.worldY, 1, 1);
    }
  } else {
    inWater = false;
  }
  // Added after the move, so a frame's step uses the speed the last frame left. Thirty frames of
  // falling add 15, half a block per frame.
  r.set_speedY(r.speedY() + GRAVITY);

  // Ender crystals: one within a block explodes, and the bottle shatters.
  if (w.sceneNum == THE_END) {
    for (const std::string& crystalId : w.enderCrystals.keys()) {
      const EnderCrystalRecord crystal(w.enderCrystals.get(crystalId));
      if (!(std::abs(r.x() - (crystal.x() + 0.5)) < CRYSTAL_REACH &&
            std::abs(r.y() - (-crystal.row() - 0.5)) < CRYSTAL_REACH))
        continue;
      Dyn view = w.entities.get(crystalId);
      // Without a live view of the expected class nothing explodes, yet the bottle still shatters.
      if (auto* ehc = view.isInstance() ? dynamic_cast<Entity_EHC*>(&view.object()) : nullptr) ehc->explod();
      shatter();
      return;
    }
  }

  // A bottle that met nothing for a minute shatters where it is, silently.
  const Dyn timer = r.timer().isNull() ? r.set_timer(Dyn(0)) : r.timer();
  const Dyn next = timer.isInt() ? Dyn(timer.asInt() + 1) : Dyn(RecordFields::number(timer) + 1);
  r.set_timer(next);
  // The age is counted in frames: at a rate of 30 the limit is 1800, and the bottle goes on the
  // frame that counts 1801.
  if (RecordFields::number(next) > std::trunc(FrameRate::get()) * 60) {
    remove();
    return;
  }
  render();
}

// Tests the bottle as a point, against mobs, balloons, the player and then blocks, and stops at
// the first match. It changes nothing itself; the caller does the shattering.
bool Entity_SplashPotion::hitsSomething() {
  using namespace splash_potion_detail;
  World& w = *world;
  const SplashPotionRecord r = record();
  const double x = r.x();
  const double y = r.y();
  const bool coolingDown = r.cooldown() > 0;
  const Dyn shotBy = r.shotBy();
  // A thrower that is not a string matches nobody, so the cooldown then spares no one.
  const auto isThrower = [&](std::string_view id) { return shotBy.isString() && shotBy.asString() == id; };

  for (const std::string& mobId : w.mobs.keys()) {
    if (coolingDown && isThrower(mobId)) continue;
    quorant::Ref<Entity_Mob> mob = game->getMob(mobId);
    if (!mob) continue;
    if (MobRecord(w.mobs.get(mobId)).type() == "enderdragon") {
      if (auto* dragon = dynamic_cast<Entity_Mob_EnderDragon*>(mob.get()))
        if (distance(dragon->get_bodyCenter(), x, y) < DRAGON_BODY_REACH ||
            distance(dragon->get_headCenter(), x, y) < DRAGON_HEAD_REACH)
          return true;
      // The dragon is judged by its two centres alone and never reaches the general mob test
      // below.
      continue;
    }
    if (Entity_Mob::mobCollisionPoint(*game, mobId, quorant::Point(x, y))) return true;
  }
  for (const std::string& balloonId : w.balloons.keys()) {
    const Dyn balloon = w.balloons.get(balloonId);
    if (!balloon.isKeyed()) continue;
    const double dx = x - RecordFields::number(balloon.get(BalloonRecord::X));
    const double dy = y - RecordFields::number(balloon.get(BalloonRecord::Y));
    // Squares are compared, which needs no root: offsets of 0.4 and 0.5 give 0.41, under 0.444, a
    // hit.
    if (dx * dx + dy * dy < BALLOON_REACH_SQUARED) return true;
  }
  if (w.gamemode != SPECTATOR && w.player && !(coolingDown && isThrower(w.player->id)) &&
      w.player->get_hit().contains(x, y))
    return true;
  return game->collision(x, y, PROBE, PROBE, PROBE);
}

const std::vector<int32_t>& Entity_SplashPotion::render(int32_t) {
  using namespace splash_potion_detail;
  const std::vector<int32_t>& quads = Entity_Base::render(2);
  if (!entity || quads.size() < 2) return quads;
  const SplashPotionRecord r = record();
  entityMatrix.reset();
  // The order matters: the square is centred on the origin first, so that it scales and turns
  // about its middle, and only then moved to its place. The drawn side is 16.5 / 30 = 0.55 block.
  entityMatrix.translate(-SIDE / 2, -SIDE / 2);
  entityMatrix.scale2D(SCALE);
  entityMatrix.rotate2D(r.rotation());
  entityMatrix.translate(get_x(), get_y());
  static std::vector<double> corners(18);
  quorant::Geom::quadMatrixHelper(quorant::Rectangle(0, 0, SIDE, SIDE), entityMatrix, corners);

  // A kind the potion table does not know shows no contents, as the potion item does.
  const PotionRecord potion = PotionRecord::of(game ? game->tables.potionData : Dyn(), r.type());
  // Shared by all bottles, as are the corners: six vertices of four values. Every value is
  // rewritten on each draw, so no colour carries over from the bottle drawn before.
  static quorant::QuadPoolEntity::AttribValues colour{{"color", std::vector<double>(24, 1.0)}};
  std::vector<double>& rgba = colour.begin()->second;
  const bool known = potion.exists();
  for (size_t v = 0; v < 6; ++v) {
    rgba[v * 4] = known ? potion.r() : 0;
    rgba[v * 4 + 1] = known ? potion.g() : 0;
    rgba[v * 4 + 2] = known ? potion.b() : 0;
    rgba[v * 4 + 3] = known ? 1 : 0;
  }
  const quorant::Rectangle& contents = Textures::getTexture("potion", "splash_contents");
  entity->updateQuad(quads[0], std::nullopt, quorant::Point(contents.x, contents.y),
                     quorant::Point(contents.get_width(), contents.get_height()), std::nullopt, &corners, nullptr,
                     &colour);
  const quorant::Rectangle& glass = Textures::getTexture("potion", "splash");
  entity->updateQuad(quads[1], std::nullopt, quorant::Point(glass.x, glass.y),
                     quorant::Point(glass.get_width(), glass.get_height()), std::nullopt, &corners);
  return quads;
}

// The flag is set before the burst, so a call that comes back here while the effects spread cannot
// burst twice. The record is read before the base class removes it, and without a keyed record
// there is no burst.
void Entity_SplashPotion::remove() {
  quorant::Ref<Entity_SplashPotion> self(this);
  if (!removed_ && game && data.isKeyed()) {
    removed_ = true;
    const SplashPotionRecord r = record();
    game->splashAPotion(r.x(), r.y(), r.getData(SplashPotionRecord::EFFECTS), r.showParticles());
  }
  Entity_Base::remove();
}

}  // namespace varnel
