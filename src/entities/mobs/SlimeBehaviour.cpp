// Slimes and magma cubes come in sizes: the full health is 4^(size - 1), and a mob of size above
// 1 leaves one to four of the next size down where it died, with experience 2^(size - 1).
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "contract/GameShared.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/mobs/MobBehaviours.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Random.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel::mob_behaviours {

using quorant::Dyn;

namespace slime_detail {

constexpr int32_t MOST_CHILDREN = 4;

// 4^(size - 1) as the rules cut it to an integer: a size from a save or a summon may be anything,
// and from size 17 the power leaves the integer range (it stops at its edge).
double fullHealth(int32_t size) { return quorant::Mathz::truncateToInt(std::pow(4.0, size - 1.0)); }

template <const std::string_view& KIND>
void specialDeath(GameShared& game, const std::string& id) {
  World& w = *game.world;
  MobRecord mob(w.mobs.get(id));
  if (!mob.exists()) return;
  const double x = mob.x();
  const double y = mob.y();
  const int32_t size = mob.integerOr0(MobRecord::SIZE);
  // A size of 0 or less is worth nothing: no orb.
  game.dropXP(x, y, quorant::Mathz::truncateToInt(std::pow(2.0, size - 1.0)));
  if (!(MobValue::number(mob.raw(MobRecord::SIZE)).value_or(0) > 1)) return;
  const int32_t children = static_cast<int32_t>(quorant::Random::uniform() * MOST_CHILDREN + 1);
  // Above 1 as a number, so at least 1 as an integer: the step down stays in range.
  const int32_t childSize = size - 1;
  const Dyn name = mob.raw(MobRecord::NAME);
  for (int32_t i = 0; i < children; ++i) {
    // Inside the entity pass: the children's views are made by the next frame's pass.
    MobRecord child(w.mobs.get(Entity_Mob::spawnMob(game, KIND, x, y, name)));
    if (!child.exists()) continue;
    child.set(MobRecord::SIZE, Dyn(childSize));
    child.set(MobRecord::HEALTH, Dyn(fullHealth(childSize)));
  }
}

constexpr std::string_view SLIME = "slime";
constexpr std::string_view MAGMA_CUBE = "magmacube";

MobDefinition::HealthFn healthFunction(World& world) {
  World* w = &world;
  return [w](const std::string& id) { return fullHealth(MobRecord(w->mobs.get(id)).integerOr0(MobRecord::SIZE)); };
}

}  // namespace slime_detail

void slime(MobDefinition& def, World& world) {
  def.healthFunction = slime_detail::healthFunction(world);
  def.specialDeath = onScreen(world, slime_detail::specialDeath<slime_detail::SLIME>);
}

void magmaCube(MobDefinition& def, World& world) {
  def.healthFunction = slime_detail::healthFunction(world);
  def.specialDeath = onScreen(world, slime_detail::specialDeath<slime_detail::MAGMA_CUBE>);
}

}  // namespace varnel::mob_behaviours
