// The chicken lays eggs, and looks back now and then; a burning chicken is a fire chicken: it
// jumps, runs and heals, rumbles, sheds lava bubbles and feathers, sets fire round itself where
// the world's own rule lets mobs grief, and lays fire eggs twice as often.
#include <cstdint>
#include <string>

#include "contract/GameShared.hpp"
#include "entities/mobs/MobBehaviours.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Random.hpp"
#include "quorant/Text.hpp"
#include "world/CellCoords.hpp"
#include "world/FrameRate.hpp"
#include "world/GameRules.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel::mob_behaviours {

using quorant::Dyn;

namespace chicken_detail {

constexpr int32_t EFFECT_SECONDS = 2;  // renewed every tick while it burns
constexpr int32_t THUNDER_SOUNDS = 10;
constexpr double LAY_SECONDS = 240;
constexpr double LAY_SECONDS_BURNING = 120;  // taken off LAY_SECONDS while it burns

double r() { return quorant::Random::uniform(); }

void fireChicken(GameShared& game, World& w, const std::string& id, const MobRecord& mob) {
  const double x = mob.x();
  const double y = mob.y();
  game.addEffect(id, "jumpboost", EFFECT_SECONDS, 2);
  game.addEffect(id, "speed", EFFECT_SECONDS, 1);
  game.addEffect(id, "regeneration", EFFECT_SECONDS, 1);
  game.addEffect(id, "fireresistance", EFFECT_SECONDS, 1);
  if (oncePer(320)) game.requestSound(quorant::cat("distantThunder", static_cast<int32_t>(1 + r() * THUNDER_SOUNDS)));
  game.addParticles("lavabubble", 2, 0, {x, 0}, {y, 0});
  game.addParticles("chicken", 1, 1, {x - 1.0 / 3, 2.0 / 3}, {y - 2.0 / 3, 2.0 / 3});
  // The world's own rule, as stored: a world that never read or set it lets no fire be laid.
  const Dyn rule = w.gameRules.isKeyed() ? w.gameRules.get(game_rules::MOB_GRIEFING) : Dyn();
  if (!(rule.isBool() && rule.asBool())) return;
  const int32_t c = CellCoords::floor(x + r() * 3 - 1);
  const int32_t row = CellCoords::floor(-y + r() * 3 - 1);
  if (c == CellCoords::OUTSIDE || row == CellCoords::OUTSIDE) return;
  if (game.canFireExistAt(c, row) && w.getFG(c, row) == "air") w.setFG(c, row, "fire");
}

void specialFunction(GameShared& game, const std::string& id) {
  World& w = *game.world;
  MobRecord mob(w.mobs.get(id));
  if (!mob.exists()) return;
  const bool burning = w.burningEntities.has(id);
  if (burning) {
    fireChicken(game, w, id, mob);
    if (!(mob = MobRecord(w.mobs.get(id))).exists()) return;
  }
  // Only an adult lays: a baby's timer is above 0.
  const Dyn baby = mob.raw(MobRecord::BABY_TIMER);
  const double fps = FrameRate::get();
  if (baby.isNumber() && baby.asFloat() == 0 &&
      chance(1 / (fps * LAY_SECONDS - (burning ? fps * LAY_SECONDS_BURNING : 0)))) {
    game.requestSound("layEgg", mob.x() - w.worldX, mob.y() - w.worldY);
    game.addDrop(burning ? "fireegg" : "egg", mob.x(), mob.y());
  }
  MobTmpRecord tmp(w.mobTmpData.get(id));
  if (!tmp.exists()) return;
  if (mob.isSet(MobRecord::FALLING) && oncePer(30)) tmp.set(MobTmpRecord::LOOKING_BACKWARDS, Dyn(false));
  if (oncePer(120)) tmp.set(MobTmpRecord::LOOKING_BACKWARDS, Dyn(true));
  if (oncePer(30)) tmp.set(MobTmpRecord::LOOKING_BACKWARDS, Dyn(false));
}

}  // namespace chicken_detail

void chicken(MobDefinition& def, World& world) {
  def.specialFunction = onScreen(world, chicken_detail::specialFunction);
}

}  // namespace varnel::mob_behaviours
