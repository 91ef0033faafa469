#include "entities/Entity_Projectile.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

#include "contract/GameShared.hpp"
#include "entities/BalloonRecord.hpp"
#include "entities/EnderCrystalRecord.hpp"
#include "entities/Entity_EHC.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/mobs/Entity_Mob_EnderDragon.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Point.hpp"
#include "quorant/Random.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Vector3.hpp"
#include "renderers/Textures.hpp"
#include "world/FrameRate.hpp"
#include "world/MobRecord.hpp"
#include "world/MobTable.hpp"
#include "world/RaycastRecord.hpp"
#include "world/RecordFields.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;
using P = ProjectileRecord;
using S = StuckInRecord;

QUORANT_REGISTER_CLASS(Entity_Projectile, "entities.Entity_Projectile");

namespace projectile_detail {

constexpr int32_t CREATIVE = 1;
constexpr int32_t SPECTATOR = 3;
constexpr int32_t THE_END = 3;
constexpr int32_t GHAST_ACHIEVEMENT = 42;
constexpr double BASE_DAMAGE = 3;
constexpr double PROBE = 1.0 / 30;
// A shot sticks in a spear's target, or the player, one time in three.
constexpr double STICK_CHANCE = 1.0 / 3;
constexpr double SNOWBALL_HURT_CHANCE = 1.0 / 3;
constexpr double SNOW_GOLEM_HEALTH = 20;
constexpr int32_t HURT_COOLDOWN = 5;
constexpr double DRAGON_BODY_REACH = 3;
constexpr double DRAGON_HEAD_REACH = 2;
constexpr double BALLOON_REACH_SQUARED = 4.0 / 9;
constexpr double CRYSTAL_REACH = 1;
constexpr double GHAST_REACH = 4;
constexpr double PICK_UP_HALF_SIDE = 1.0 / 3;
constexpr double FIREBALL_POWER = 4;
constexpr double SLIME_RAY = 2;
constexpr double SLIME_BOUNCE = -0.8;
constexpr double SIDE = 16.0 / 30;
constexpr int32_t FLAME_FRAMES = 4;

// s(v) of the knockback: 1 for a positive speed, -1 otherwise (also for 0).
double sideOf(double v) { return v > 0 ? 1 : -1; }
double whole(double v) { return quorant::Mathz::truncateToInt(v); }
// The sprite on whole pixels, toward zero.
double snap(double v) { return quorant::Mathz::truncateToInt(v * 30) / 30.0; }

// The farthest any kind's body reaches from its position along either axis: a shot farther off
// than that from a mob is not in its body.
double bodyReach(const MobTable& table) {
  double reach = 0;
  for (const MobDefinition& def : table.entries()) {
    const quorant::Rectangle& b = def.collisionBounds;
    reach =
        std::max({reach, std::abs(b.x), std::abs(b.x + b.get_width()), std::abs(b.y), std::abs(b.y + b.get_height())});
  }
  return reach;
}

// The dragon is hit by the distance to its body and head, whose centres lie well within this
// many blocks of its position.
constexpr double DRAGON_PARTS_REACH = 24;

// A number field of a mob record read in place: the scan below reads two of every mob for every
// shot, and copies of values cost more than the reads.
double fieldOr0(const quorant::OrderedMap<std::string>& fields, std::string_view key, uint32_t hash) {
  const Dyn* v = fields.findHashed(key, hash);
  return v && v->isNumber() ? v->asFloat() : 0;
}

// Whether a mob's record leaves any chance of a hit at (x, y): near enough to be in its body, or
// a dragon near enough for its body or head. A missing coordinate reads 0, as the hit tests read it.
bool mayMeet(const Dyn& record, double x, double y, double reach) {
  if (!record.isKeyed()) return false;
  const quorant::OrderedMap<std::string>& fields = record.fields();
  const double dx = std::abs(x - fieldOr0(fields, MobRecord::X.key, MobRecord::X.hash));
  if (!(dx <= std::max(reach, DRAGON_PARTS_REACH))) return false;
  const double dy = std::abs(y - fieldOr0(fields, MobRecord::Y.key, MobRecord::Y.hash));
  if (dx <= reach && dy <= reach) return true;
  if (!(dy <= DRAGON_PARTS_REACH)) return false;
  const Dyn* type = fields.findHashed(MobRecord::TYPE.key, MobRecord::TYPE.hash);
  return type && type->isString() && type->asString() == "enderdragon";
}

// Where the dragon is hit: near its body or its head.
bool hitsDragon(Entity_Mob& mob, double x, double y) {
  quorant::Point body(mob.get_x(), mob.get_y());
  quorant::Point head = body;
  if (auto* dragon = dynamic_cast<Entity_Mob_EnderDragon*>(&mob)) {
    body = dragon->get_bodyCenter();
    head = dragon->get_headCenter();
  }
  const quorant::Point at(x, y);
  return at.distanceTo(body) < DRAGON_BODY_REACH || at.distanceTo(head) < DRAGON_HEAD_REACH;
}

}  // namespace projectile_detail

Entity_Projectile::Entity_Projectile() : Entity_Base(classInfo()) {}

void Entity_Projectile::init() { entityPoolID = std::string(POOL); }

double Entity_Projectile::get_x() const { return record().get_x(); }
double Entity_Projectile::get_y() const { return record().get_y(); }

Entity_Projectile::Kind Entity_Projectile::kind() const {
  if (entityType == P::ARROW) return Kind::ARROW;
  if (entityType == P::SPEAR) return Kind::SPEAR;
  if (entityType == P::SHURIKEN) return Kind::SHURIKEN;
  if (entityType == P::SNOWBALL) return Kind::SNOWBALL;
  if (entityType == P::FIREBALL) return Kind::FIREBALL;
  return Kind::OTHER;
}

bool Entity_Projectile::gone() const {
  const Dyn held = world ? world->entities.get(id) : Dyn();
  if (!held.isInstance() || &held.object() != this) return true;
  return containerObject.isKeyed() && !containerObject.get(id).same(data);
}

void Entity_Projectile::run() {
  using namespace projectile_detail;
  if (!game || !world) return;
  // The maps may hold the last reference to this view: it stays alive until the end.
  quorant::Ref<Entity_Projectile> self(this);
  const P r = record();
  if (!r.exists()) {
    remove();
    return;
  }
  const Kind k = kind();

  // 1. The damage of a hit.
  double damage = BASE_DAMAGE;
  if (k == Kind::ARROW) damage = BASE_DAMAGE + BASE_DAMAGE * r.get_power();
  if (k == Kind::SNOWBALL) damage = 0;
  // 2 and 3.
  const double x0 = r.get_x();
  const double y0 = r.get_y();
  if (const int32_t cooldown = r.get_cooldown(); cooldown >= 1) r.set_cooldown(cooldown - 1);

  // 4. At rest or flying.
  const bool atRest = (r.get_speedX() == 0 && r.get_speedY() == 0) || !r.get_stuckIn().isNull();
  if (atRest) {
    // 5. Snowballs and fireballs never lie about; the others may be picked up.
    if (k == Kind::SNOWBALL || k == Kind::FIREBALL) {
      remove();
      return;
    }
    if (pickUp()) return;
  } else {
    // 6. The heading: a shuriken spins, the others point along their flight.
    const double sx = r.get_speedX();
    const double sy = r.get_speedY();
    if (k == Kind::SHURIKEN)
      r.set_rotation(r.get_rotation() + sideOf(sx) * (std::abs(sy) + std::abs(sx)) / 10);
    else
      r.set_rotation(std::atan2(sy, sx));
    // 7. The move.
    r.set_x(r.get_x() + sx / 30);
    r.set_y(r.get_y() + sy / 30);
    // 8 and 9. Nothing is hit while the last hit's cooldown runs.
    if (!r.lowerHurtCooldown()) {
      if (!hitMobs(damage)) return;
      hitBalloons(damage);
      hitPlayer(damage);
    }
  }

  // 10. Stuck: it follows what it hit.
  if (!r.get_stuckIn().isNull()) {
    if (!followTarget()) return;
  } else {
    // 11 and 12. Blocks and liquids, then the End's crystals.
    if (!meetBlocks(x0, y0)) return;
    if (!meetCrystals()) return;
  }

  // 13. Age: a minute, a stuck shot three times as fast.
  if (r.addToTimer(1) > FrameRate::get() * 60) {
    remove();
    return;
  }
  render();
}

bool Entity_Projectile::meetsMob(const std::string& mobId, double x, double y) {
  using namespace projectile_detail;
  World& w = *world;
  const MobRecord mob(w.mobs.get(mobId));
  if (!mob.exists() || mob.isDead()) return false;
  const std::string type = mob.type();
  if (!w.mobData.find(type)) return false;
  const P r = record();
  if (r.get_cooldown() >= 1 && r.get_shotBy() == mobId) return false;
  quorant::Ref<Entity_Mob> view = game->getMob(mobId);
  if (!view) return false;
  if (type == "enderdragon") return hitsDragon(*view, x, y);
  return Entity_Mob::mobCollisionPoint(*game, mobId, quorant::Point(x, y));
}

bool Entity_Projectile::hitMobs(double damage) {
  using namespace projectile_detail;
  World& w = *world;
  const Kind k = kind();
  const double x = record().get_x();
  const double y = record().get_y();

  // First a look that changes nothing, cheap for the many mobs far off: it finds the first mob
  // met in the map's order. From there on the walk is over a snapshot of the keys, since a hurt
  // may add or remove mobs.
  const double reach = bodyReach(w.mobData);
  const auto& entries = w.mobs.fields().rawEntries();
  size_t first = entries.size();
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].alive && mayMeet(entries[i].value, x, y, reach) && meetsMob(entries[i].key, x, y)) {
      first = i;
      break;
    }
  if (first == entries.size()) return true;
  std::vector<std::string> ids;
  for (size_t i = first; i < entries.size(); ++i)
    if (entries[i].alive) ids.push_back(entries[i].key);

  for (const std::string& mobId : ids) {
    if (!meetsMob(mobId, x, y)) continue;
    const MobRecord mob(w.mobs.get(mobId));
    const std::string type = mob.type();
    const std::string shotBy = record().get_shotBy();
    const Dyn shooter(shotBy);
    if (type == "enderdragon") {
      Entity_Mob::hurtMob(*game, mobId, damage, "projectile", shooter);
      remove();
      return false;
    }

    // Damage: snowballs heal snow golems (not those of one another) and sting some kinds.
    if (k == Kind::SNOWBALL && type == "snowgolem") {
      if (MobRecord(w.mobs.get(shotBy)).type() != "snowgolem")
        mob.set(MobRecord::HEALTH, Dyn(std::min(mob.health() + 1, SNOW_GOLEM_HEALTH)));
    } else if (k == Kind::SNOWBALL) {
      if (type == "blaze" || type == "enderman" || quorant::Random::uniform() < SNOWBALL_HURT_CHANCE)
        Entity_Mob::hurtMob(*game, mobId, 1, "projectile", shooter);
    } else {
      Entity_Mob::hurtMob(*game, mobId, damage, "projectile", shooter);
    }
    if (gone()) return false;

    // Knockback, fire, the snowball's flakes; then the shot rests from hitting for a while.
    const P shot = record();
    const double punch = shot.get_punch();
    if (const MobRecord hurt(w.mobs.get(mobId)); hurt.exists()) {
      hurt.set(MobRecord::SPEED_X,
               Dyn(hurt.numberOr0(MobRecord::SPEED_X) + (5 + 5 * punch) * sideOf(shot.get_speedX())));
      hurt.set(MobRecord::SPEED_Y, Dyn(FrameRate::migrateSpeed(3 + 5 * punch)));
    }
    if (shot.get_flame() || w.burningEntities.has(id)) w.burningEntities.set(mobId, Dyn(true));
    if (k == Kind::SNOWBALL) snowBurst();
    shot.set_hurtCooldown(HURT_COOLDOWN);
    // A spear flies on two times in three, and may hit the next mob in the same frame.
    if (k == Kind::SPEAR && !(quorant::Random::uniform() < STICK_CHANCE)) continue;

    const MobRecord target(w.mobs.get(mobId));
    if (!target.exists() || target.type() == "squid") {
      remove();
      return false;
    }
    shot.set_stuckIn(S::make(S::MOB, mobId, RecordFields::number(target.raw(MobRecord::DIRECTION)), shot.get_rotation(),
                             x - target.x(), y - target.y()));
    break;
  }
  return true;
}

void Entity_Projectile::hitBalloons(double damage) {
  using namespace projectile_detail;
  using B = BalloonRecord;
  World& w = *world;
  const double x = record().get_x();
  const double y = record().get_y();
  for (const std::string& balloonId : w.balloons.keys()) {
    const Dyn balloon = w.balloons.get(balloonId);
    if (!balloon.isKeyed()) continue;
    const double bx = RecordFields::number(balloon.get(B::X));
    const double by = RecordFields::number(balloon.get(B::Y));
    if (!((x - bx) * (x - bx) + (y - by) * (y - by) < BALLOON_REACH_SQUARED)) continue;
    game->damageEntity(w.balloons, balloonId, quorant::Mathz::truncateToInt(damage));
    const P r = record();
    const double punch = r.get_punch();
    const double push = punch != 0 ? 2 * punch : 1;
    if (const Dyn hit = w.balloons.get(balloonId); hit.isKeyed()) {
      hit.set(B::SPEED_X, Dyn(RecordFields::number(hit.get(B::SPEED_X)) + r.get_speedX() * push));
      hit.set(B::SPEED_Y, Dyn(RecordFields::number(hit.get(B::SPEED_Y)) + r.get_speedY() * push));
      r.set_stuckIn(
          S::make(S::BALLOON, balloonId, RecordFields::number(hit.get(B::ROTATION)), r.get_rotation(), x - bx, y - by));
    }
    r.set_speedX(0);
    r.set_speedY(0);
    r.set_hurtCooldown(HURT_COOLDOWN);
    return;
  }
}

void Entity_Projectile::hitPlayer(double damage) {
  using namespace projectile_detail;
  World& w = *world;
  if (w.gamemode == SPECTATOR || !w.player) return;
  const P r = record();
  const double x = r.get_x();
  const double y = r.get_y();
  const std::string& playerId = w.player->id;
  if (!w.player->get_hit().contains(x, y)) return;
  if (!(r.get_cooldown() < 1 || r.get_shotBy() != playerId)) return;
  game->ouch(1, damage, "arrow");
  // The player's speeds run the other way round: a positive xSpeed moves him left.
  const double punch = r.get_punch();
  if (r.get_speedX() > 0) w.xSpeed -= 4 + 5 * punch;
  if (r.get_speedX() < 0) w.xSpeed += 4 + 5 * punch;
  w.ySpeed = 3 + 5 * punch;
  r.set_hurtCooldown(HURT_COOLDOWN);
  if (kind() == Kind::SPEAR && !(quorant::Random::uniform() < STICK_CHANCE)) return;
  r.set_stuckIn(
      S::make(S::PLAYER, playerId, game->playerControls().facing, r.get_rotation(), x - w.worldX, y - w.worldY));
}

void Entity_Projectile::explodeHere() {
  using namespace projectile_detail;
  const P r = record();
  game->explode(r.get_x(), -r.get_y(), FIREBALL_POWER, r.get_flame(), false);
}

bool Entity_Projectile::followTarget() {
  using namespace projectile_detail;
  using B = BalloonRecord;
  World& w = *world;
  const Kind k = kind();
  const P r = record();
  r.addToTimer(2);
  r.set_speedX(0);
  r.set_speedY(0);
  const S stuck(r.get_stuckIn());
  const std::string type = stuck.type();
  if (type != S::PLAYER && type != S::MOB && type != S::BALLOON) return true;
  if (k == Kind::SNOWBALL) {
    remove();
    return false;
  }
  if (k == Kind::FIREBALL) {
    // A fireball the player sent back into anything near the ghast that shot it pays it back.
    if (type == S::MOB && w.player && r.get_returnedBy() == w.player->id) {
      const std::string shooter = r.get_shotBy();
      const MobRecord ghast(w.mobs.get(shooter));
      if (ghast.exists() && ghast.type() == "ghast" && std::abs(ghast.x() - r.get_x()) < GHAST_REACH &&
          std::abs(ghast.y() - r.get_y()) < GHAST_REACH) {
        game->unlockAchieve(GHAST_ACHIEVEMENT);
        Entity_Mob::hurtMob(*game, shooter, 20, "projectile", Dyn(shooter));
        if (gone()) return false;
      }
    }
    explodeHere();
    remove();
    return false;
  }

  // The horizontal offset is cut to whole blocks before it is mirrored; the vertical one stays.
  const auto follow = [&](double tx, double ty, bool sameFacing) {
    const double s = sameFacing ? 1 : -1;
    r.set_x(tx + s * whole(stuck.relativeX()));
    r.set_y(ty + stuck.relativeY());
    r.set_rotation(std::numbers::pi / 2 + (stuck.rotation() - std::numbers::pi / 2) * s);
  };
  if (type == S::PLAYER) {
    follow(w.worldX, w.worldY, game->playerControls().facing == stuck.direction());
    return true;
  }
  if (type == S::MOB) {
    const MobRecord mob(w.mobs.get(stuck.id()));
    if (!mob.exists()) {
      remove();
      return false;
    }
    follow(mob.x(), mob.y(), RecordFields::number(mob.raw(MobRecord::DIRECTION)) == stuck.direction());
    return true;
  }
  // A balloon: it turns with it. A balloon given a new key this frame is followed there.
  Dyn balloon = w.balloons.get(stuck.id());
  if (!balloon.isKeyed()) {
    const Dyn renamed = game->renamedBalloons.get(stuck.id());
    if (!renamed.isString()) {
      remove();
      return false;
    }
    stuck.set_id(renamed.asString());
    balloon = w.balloons.get(renamed.asString());
    if (!balloon.isKeyed()) {
      remove();
      return false;
    }
  }
  const double turn = RecordFields::number(balloon.get(B::ROTATION));
  const double angle = turn - whole(stuck.direction()) + std::atan2(stuck.relativeY(), stuck.relativeX());
  const double reach = std::sqrt(stuck.relativeX() * stuck.relativeX() + stuck.relativeY() * stuck.relativeY());
  r.set_x(RecordFields::number(balloon.get(B::X)) + reach * std::cos(angle));
  r.set_y(RecordFields::number(balloon.get(B::Y)) + reach * std::sin(angle));
  r.set_rotation(whole(stuck.rotation() + turn) - whole(stuck.direction()));
  return true;
}

bool Entity_Projectile::meetBlocks(double x0, double y0) {
  using namespace projectile_detail;
  World& w = *world;
  const Kind k = kind();
  const P r = record();
  const double x = r.get_x();
  const double y = r.get_y();
  if (game->collision(x, y, PROBE, PROBE, PROBE)) {
    if (k == Kind::SNOWBALL) {
      snowBurst();
      remove();
      return false;
    }
    if (k == Kind::FIREBALL) {
      // A mob's fireball still leaving its mouth vanishes.
      if (r.get_cooldown() < 1) explodeHere();
      remove();
      return false;
    }
    if (r.get_wasntHitting()) {
      const Dyn ray = game->raycastSolidBlock(x0, y0, std::atan2(r.get_speedY(), r.get_speedX()), SLIME_RAY);
      if (!ray.isNull()) {
        const RaycastRecord cell(ray);
        if (w.getFG(cell.x(), cell.y()) == "slimeb") {
          double v = 0;
          if (cell.previousX() != cell.x()) {
            v = std::abs(r.get_speedX());
            r.set_speedX(SLIME_BOUNCE * r.get_speedX());
          } else {
            v = std::abs(r.get_speedY());
            r.set_speedY(SLIME_BOUNCE * r.get_speedY());
          }
          if (v > FrameRate::migrateSpeed(3)) {
            r.set_x(x0);
            r.set_y(y0);
            return true;
          }
        }
      }
    }
    r.set_speedX(0);
    r.set_speedY(0);
    if (r.get_wasntHitting()) {
      r.set_wasntHitting(false);
      game->requestSound("Trrrr", x - w.worldX, y - w.worldY);
    }
    return true;
  }

  const std::string& cell = w.getFG(x, -y);
  if (cell == "la") {
    if (k == Kind::SNOWBALL) {
      snowBurst();
      remove();
      return false;
    }
    r.set_flame(true);
  } else if (cell == "ad") {
    remove();
    return false;
  } else if (cell == "wr") {
    r.set_flame(false);
    w.burningEntities.remove(id);
  } else {
    r.set_wasntHitting(true);
  }
  if (k != Kind::FIREBALL) r.set_speedY(r.get_speedY() + FrameRate::migrateAcc(0.5, 1));
  return true;
}

bool Entity_Projectile::meetCrystals() {
  using namespace projectile_detail;
  World& w = *world;
  if (w.sceneNum != THE_END) return true;
  const double x = record().get_x();
  const double y = record().get_y();
  for (const std::string& crystalId : w.enderCrystals.keys()) {
    const EnderCrystalRecord crystal(w.enderCrystals.get(crystalId));
    if (!(std::abs(x - (crystal.x() + 0.5)) < CRYSTAL_REACH && std::abs(y - (-crystal.y() - 0.5)) < CRYSTAL_REACH))
      continue;
    const Dyn view = w.entities.get(crystalId);
    if (auto* ehc = view.isInstance() ? dynamic_cast<Entity_EHC*>(&view.object()) : nullptr) ehc->explod();
    remove();
    return false;
  }
  return true;
}

bool Entity_Projectile::pickUp() {
  using namespace projectile_detail;
  World& w = *world;
  const P r = record();
  if (!w.player || w.gamemode == SPECTATOR || r.get_infinity() || !r.get_stuckIn().isNull()) return false;
  const std::string shooter = r.get_shotBy();
  if (shooter != w.player->id && !shooter.starts_with(P::DISPENSER)) return false;
  const quorant::Rectangle reach(r.get_x() - PICK_UP_HALF_SIDE, r.get_y() - PICK_UP_HALF_SIDE, 2 * PICK_UP_HALF_SIDE,
                                 2 * PICK_UP_HALF_SIDE);
  if (!w.player->get_hit().intersects(reach)) return false;
  if (w.gamemode != CREATIVE) {
    const std::string item = kind() == Kind::SHURIKEN ? "bshur" : entityType;
    if (game->addToInventory(item, 1) != 1) return false;
  }
  game->requestSound("pop", 0, 0, 1, 1);
  remove();
  return true;
}

void Entity_Projectile::snowBurst() {
  const P r = record();
  game->addParticles("snowball", 0, 10, {r.get_x(), 0}, {r.get_y(), 0});
}

const std::vector<int32_t>& Entity_Projectile::render(int32_t) {
  using namespace projectile_detail;
  const std::vector<int32_t>& quads = Entity_Base::render(2);
  if (!entity || quads.size() < 2) return quads;
  const P r = record();
  const double px = snap(r.get_x());
  const double py = snap(r.get_y());
  const double rotation = r.get_rotation();
  static std::vector<double> corners(18);
  const quorant::Rectangle square(0, 0, SIDE, SIDE);
  const auto write = [&](int32_t quad, const quorant::Rectangle& clip) {
    quorant::Geom::quadMatrixHelper(square, entityMatrix, corners);
    entity->updateQuad(quad, std::nullopt, quorant::Point(clip.x, clip.y),
                       quorant::Point(clip.get_width(), clip.get_height()), std::nullopt, &corners);
  };

  // The body, by kind.
  struct Body {
    Kind kind;
    double shiftX, shiftY;
    double scale;
    bool scaleFirst;
    double turn;
  };
  static constexpr double PI = std::numbers::pi;
  static constexpr Body BODIES[] = {
      {Kind::ARROW, -4.0 / 30, -4.0 / 30, 1.125, true, -PI / 4 + PI},
      {Kind::SPEAR, -0.4, -4.0 / 30, 2, false, PI / 4},
      {Kind::SHURIKEN, -8.0 / 30, -8.0 / 30, 1.582, false, PI / 4 + PI},
      {Kind::SNOWBALL, -8.0 / 30, -8.0 / 30, 0.9375, false, PI / 4 + PI},
      {Kind::FIREBALL, -8.0 / 30, -8.0 / 30, 1.2, false, PI / 4 + PI},
  };
  const Kind k = kind();
  for (const Body& body : BODIES) {
    if (body.kind != k) continue;
    entityMatrix.reset();
    if (body.scaleFirst) entityMatrix.scale2D(body.scale);
    entityMatrix.translate(body.shiftX, body.shiftY);
    if (!body.scaleFirst) entityMatrix.scale2D(body.scale);
    entityMatrix.rotate(rotation + body.turn, quorant::Vector3(0, 0, -1));
    entityMatrix.translate(px, py);
    // The fixed pictures' clips are looked up once per change of the atlas; a shuriken's depends
    // on its type.
    using Clips = Textures::StateClips;
    static const Clips arrow("arrow", Clips::ITSELF), spear("spear", Clips::ITSELF),
        snowBall("snow_ball", Clips::ITSELF), fireball("fireball", Clips::ITSELF);
    if (k == Kind::SHURIKEN) {
      write(quads[0], Textures::getTexture(r.get_type() + "_shuriken"));
    } else {
      const Textures::StateClips& clips = k == Kind::ARROW      ? arrow
                                          : k == Kind::SPEAR    ? spear
                                          : k == Kind::SNOWBALL ? snowBall
                                                                : fireball;
      write(quads[0], clips[0]);
    }
  }

  // The flame stands upright over a burning shot; it flickers at most every second frame.
  if (r.get_flame()) {
    if (world && world->tick % 2 == 0)
      randomTexture = std::to_string(static_cast<int32_t>(quorant::Random::uniform() * FLAME_FRAMES) + 1);
    entityMatrix.reset();
    entityMatrix.scale2D(1);
    entityMatrix.translate(-8.0 / 30, -16.0 / 30);
    entityMatrix.translate(px, py);
    write(quads[1], Textures::getTexture("fire", randomTexture));
  } else if (!entity->holdsEmptyQuadAt(quads[1], quorant::Vector3())) {
    entity->updateQuad(quads[1], quorant::Vector3(), quorant::Point(), quorant::Point(), quorant::Point());
  }
  return quads;
}

}  // namespace varnel
