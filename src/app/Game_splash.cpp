// A splash potion bursting: coloured particles for each of its effects, and its effects on every
// mob and on the player within 4 blocks, weaker and shorter with the distance.
#include <cmath>
#include <string>

#include "app/Game.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "quorant/Mathz.hpp"
#include "world/EffectRecord.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

namespace game_splash_detail {

constexpr double REACH = 4;

// The effects come from a potion's extras or a saved record: anything but a list counts as none.
bool isEffectList(const Dyn& effects) { return effects.isArray() || effects.isList(); }

// A missing (or non-number) duration or level is written into the effect entry as 1 the first
// time the entry is applied.
void completeSpec(const Dyn& spec) {
  if (!spec.get(EffectSpec::DURATION).isNumber()) spec.set(EffectSpec::DURATION, Dyn(1));
  if (!spec.get(EffectSpec::LEVEL).isNumber()) spec.set(EffectSpec::LEVEL, Dyn(1));
}

}  // namespace game_splash_detail

// A splash potion bursting at (x, y): particles, and its effects on everyone within 4 blocks.
void Game::splashAPotion(double x, double y, const Dyn& effects, bool showParticles) {
  using namespace game_splash_detail;
  World& w = *world;
  Dyn list = isEffectList(effects) ? effects : Dyn::array();
  std::vector<Dyn> specs;
  for (const Dyn& spec : list.items())
    if (spec.isKeyed()) specs.push_back(spec);

  for (const Dyn& spec : specs) {
    // A type without a row has no colour to show.
    Dyn row = tables.effectData.get(spec.get(EffectSpec::TYPE).asString());
    if (!row.isKeyed()) continue;
    addParticles("effect", 20, 0, {x - 1, 2}, {y - 1, 2}, false, EffectData::particleColor(row));
  }

  auto give = [&](std::string_view target, double d) {
    if (!(d <= REACH)) return;
    double f = 1 - d * 0.25;
    for (const Dyn& spec : specs) {
      completeSpec(spec);
      addEffect(target, spec.get(EffectSpec::TYPE).asString(),
                quorant::Mathz::truncateToInt(f * spec.get(EffectSpec::DURATION).asFloat()),
                spec.get(EffectSpec::LEVEL).asFloat(), true, showParticles, f);
    }
  };
  for (const std::string& id : w.mobs.keys()) {
    MobRecord mob(w.mobs.get(id));
    if (!mob.exists()) continue;
    give(id, quorant::Mathz::distance(mob.x() - x, mob.y() - y));
  }
  if (w.gamemode != 3) give(Entity_Mob_Player::PLAYER_ID, quorant::Mathz::distance(w.worldX - x, w.worldY - y));
}

}  // namespace varnel
