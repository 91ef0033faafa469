// What a mob's surroundings do to it: the sun sets the undead alight, deserts hurt the kinds that
// dry out, lava, acid, magma, fire and cactus hurt at a fixed period, liquids take its air, and
// water splashes and puts fire out; rain hurts endermen and puts burning mobs out.
//
// The periods are tick counts, not seconds (hazards every 41 ticks, a breath every 60), except
// the desert heat, which is one point a second on average.
#include <cmath>
#include <string>

#include "contract/GameShared.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/MobTick.hpp"
#include "items/ItemView.hpp"
#include "quorant/Random.hpp"
#include "world/EffectRecord.hpp"
#include "world/FrameRate.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

namespace entity_mob_hazards_detail {

constexpr int32_t DAY_FROM = 3;
constexpr int32_t DAY_TO = 47;
constexpr double SUN_FIRE_CHANCE = 0.005;
constexpr int32_t SKY_FROM = 2;  // rows above the mob's cell that must be open to the sky
constexpr int32_t SKY_TO = 20;
constexpr int32_t CAP_WEAR_PERIOD = 600;
constexpr int32_t HAZARD_PERIOD = 40;  // the check and 40 ticks of cooldown: once in 41 ticks
constexpr double FIRE_OUT_CHANCE = 0.025;
constexpr int32_t FULL_AIR = 11;
constexpr int32_t BREATH_TICKS = 60;
constexpr int32_t SPLASH_DELAY = 5;
constexpr double BUBBLE_CHANCE = 0.1;

// Element 0 of the armour shields from the sun while it holds an item. A cap worn out to "air",
// and the empty items that stand in every free place, are no cap.
Dyn wornCap(const MobRecord& mob) {
  Dyn armor = mob.get(MobRecord::ARMOR);
  if (!armor.isArray() && !armor.isList()) return Dyn();
  Dyn cap = armor.get(MobRecord::CAP);
  if (!cap.isArray() && !cap.isList()) return Dyn();
  if (ItemView(cap).type().empty() || ItemView::isEmptyItem(cap)) return Dyn();
  return cap;
}

bool openSky(const mob_tick::MobTick& t) {
  for (int32_t row = SKY_FROM; row <= SKY_TO; ++row)
    if (t.cell(0, row) != "air") return false;
  return true;
}

bool either(const mob_tick::MobTick& t, std::string_view id) { return t.cell(0, 0) == id || t.cell(0, 1) == id; }

}  // namespace entity_mob_hazards_detail

bool Entity_Mob::tickHazards(mob_tick::MobTick& t) {
  using namespace entity_mob_hazards_detail;
  World& w = t.w;
  const MobDefinition& def = t.def;

  // The sun.
  if (def.burnsInSun && w.tim >= DAY_FROM && w.tim <= DAY_TO && !t.burning() && w.raining == 0 &&
      t.cell(0, 0) != "wr") {
    if (Dyn cap = wornCap(t.mob); !cap.isNull()) {
      ItemView capView(cap);
      const std::string type = capView.type();
      if (w.tick % CAP_WEAR_PERIOD == 0 && BlockTraits::isTrue(type, BlockProp::TOOL)) {
        const int32_t wear = capView.damage() < INT32_MAX ? capView.damage() + 1 : capView.damage();
        capView.setDamage(wear);
        const int32_t life = BlockData::get(type, BlockProp::LIFE).asInt();
        if (life > 0 && wear >= life) capView.setType("air");
      }
    } else if (quorant::Random::uniform() < SUN_FIRE_CHANCE && openSky(t)) {
      w.burningEntities.set(t.id, Dyn(true));
    }
  }

  // Desert heat, one point a second on average. Generation keeps column x's biome at x + 1,
  // and the heat reads it as rain and spawning do.
  if (def.burnsInDesert && quorant::Random::uniform() < 1 / FrameRate::get() && t.bx >= 0 &&
      static_cast<size_t>(t.bx) < w.biomeList.size() && w.biomeList[static_cast<size_t>(t.bx)] == "desert") {
    hurtMob(t.game, t.id, 1, "heat");
    if (!t.refresh(false)) return false;
  }

  // The hazards, once in 41 ticks.
  const int32_t cooldown = t.integerOr0(mob_tick::R_HIT_COOLDOWN);
  if (cooldown > 0) {
    t.write(mob_tick::R_HIT_COOLDOWN, Dyn(cooldown - 1));
    return true;
  }
  t.write(mob_tick::R_HIT_COOLDOWN, Dyn(HAZARD_PERIOD));
  if (t.burning() && quorant::Random::uniform() < FIRE_OUT_CHANCE) w.burningEntities.remove(t.id);
  auto hurt = [&t](double amount, std::string_view source) {
    hurtMob(t.game, t.id, amount, source);
    return t.refresh(false);
  };
  if (def.burnsInLava && either(t, "la")) {
    w.burningEntities.set(t.id, Dyn(true));
    return hurt(5, "lava");
  }
  if (def.burnsInAcid && either(t, "ad")) return hurt(5, "acid");
  // Magma under water does not burn.
  if (t.cell(0, 0) == "magma" && !t.propTrue(0, 1, BlockProp::WATER_COLLISION)) return hurt(2, "lava");
  if (t.burning() && def.get_burnsOnFire()) return hurt(2, "fire");
  const bool tamedWolf = def.kind == MobKind::WOLF && t.mob.isSet(MobRecord::TAMED);
  const bool cowctus = def.kind == MobKind::COW && t.mob.textOrEmpty(MobRecord::VARIANT) == "cowctus";
  if (!tamedWolf && !cowctus && def.get_cactusDamage() && either(t, "ct")) return hurt(1, "cactus");
  return true;
}

bool Entity_Mob::tickBreathing(mob_tick::MobTick& t) {
  using namespace entity_mob_hazards_detail;
  using mob_tick::isTrue;
  const int32_t headRow = CellCoords::floor(t.by + 0.8 * t.H);
  const std::string& head =
      t.bx == CellCoords::OUTSIDE || headRow == CellCoords::OUTSIDE ? t.cell(0, 0) : t.w.getFG(t.bx, headRow);
  const double x = t.x;
  const double y = t.y;
  if (mob_tick::truthy(BlockData::get(head, BlockProp::LIQUID_COLLISION))) {
    int32_t airTimer = t.integerOr0(mob_tick::R_AIR_TIMER);
    if (!t.effect(mob_tick::WATER_BREATHING).isNull()) {
      airTimer = BREATH_TICKS;
      t.write(mob_tick::R_AIR, Dyn(FULL_AIR));
    } else {
      airTimer = airTimer > INT32_MIN ? airTimer - 1 : airTimer;
    }
    t.write(mob_tick::R_START_UNDERWATER_TIMER, Dyn(SPLASH_DELAY));
    const bool inWater = head == "wr";
    if (airTimer <= 0) {
      airTimer = BREATH_TICKS;
      t.write(mob_tick::R_AIR_TIMER, Dyn(airTimer));
      const int32_t air = t.integerOr0(mob_tick::R_AIR);
      if (air <= 0) {
        hurtMob(t.game, t.id, 1, "drown");
        if (!t.refresh(true)) return false;
      } else {
        t.write(mob_tick::R_AIR, Dyn(air - 1));
      }
    }
    t.write(mob_tick::R_AIR_TIMER, Dyn(airTimer));
    if (inWater) {
      const ParticleSpan px{x, 0};
      const ParticleSpan py{std::trunc(y) - 2, 0};
      if (quorant::Random::uniform() < BUBBLE_CHANCE) t.game.addParticles("water", 1, 0, px, py);
      if (!mob_tick::notFalse(t.read(mob_tick::T_IN_WATER))) t.game.addParticles("water", 0, 5, px, py);
      t.write(mob_tick::T_IN_WATER, Dyn(true));
    }
  } else {
    t.write(mob_tick::R_AIR, Dyn(FULL_AIR));
    t.write(mob_tick::R_AIR_TIMER, Dyn(BREATH_TICKS));
    const int32_t underwater = t.integerOr0(mob_tick::R_START_UNDERWATER_TIMER);
    if (underwater <= 0) {
      if (isTrue(t.read(mob_tick::T_IN_WATER))) {
        t.game.addParticles("water", 0, 10, {x - 0.5, 1}, {y - 0.5, 0});
        t.game.requestSound("splash", t.playerDX(x), t.playerDY(y), 1, 1);
      }
      t.write(mob_tick::T_IN_WATER, Dyn(false));
    } else {
      t.write(mob_tick::R_START_UNDERWATER_TIMER, Dyn(underwater - 1));
    }
  }
  // Water in its own or its body cell puts the fire out.
  if (mob_tick::truthy(t.prop(0, 0, BlockProp::WATER_COLLISION)) ||
      mob_tick::truthy(t.prop(0, 1, BlockProp::WATER_COLLISION)))
    t.w.burningEntities.remove(t.id);
  return true;
}

void Entity_Mob::rainFallsOnMobs(GameShared& game, const quorant::Point& at) {
  World& w = *game.world;
  for (const std::string& mobId : w.mobs.keys()) {
    if (!game.getMob(mobId)) continue;
    if (MobRecord(w.mobs.get(mobId)).textOrEmpty(MobRecord::TYPE) == "enderman") {
      if (mobCollisionPoint(game, mobId, at)) hurtMob(game, mobId, 1, "");
    } else if (w.burningEntities.has(mobId) && mobCollisionPoint(game, mobId, at)) {
      w.burningEntities.remove(mobId);
    }
  }
}

}  // namespace varnel
