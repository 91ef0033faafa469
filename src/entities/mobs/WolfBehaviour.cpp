// The wolf: a tamed wolf is drawn from its own frames, sits still when told to, takes up the mob
// its owner struck last, whines when badly hurt and stands up in a liquid; a wild wolf cannot
// stay sitting. Taming and the orders to sit or stand are the player's (PlayerActions).
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "blockdata/BlockProp.hpp"
#include "blockdata/BlockTraits.hpp"
#include "contract/GameShared.hpp"
#include "entities/mobs/MobBehaviours.hpp"
#include "items/ItemView.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Mathz.hpp"
#include "world/CellCoords.hpp"
#include "world/FrameRate.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel::mob_behaviours {

using quorant::Dyn;

namespace wolf_detail {

constexpr int32_t TAMED_FRAME_OFFSET = 5;  // the tamed frames follow the wild ones
constexpr int32_t KEEP_TARGET_COLUMNS = 7;
constexpr double DEFENCE_SECONDS = 25;
constexpr double WHINE_BELOW_HEALTH = 5;
constexpr double WHINE_CHANCE = 0.002;  // a tick, whatever the frame rate

// A sitting wolf stays put: the tick's walking step lets go of its keys.
void specialInit(GameShared& game, const std::string& id) {
  World& w = *game.world;
  if (!MobRecord(w.mobs.get(id)).isSet(MobRecord::SITTING)) return;
  MobTmpRecord tmp(w.mobTmpData.get(id));
  if (tmp.exists()) tmp.set(MobTmpRecord::IMMOBILE, Dyn(true));
}

void specialFunction(GameShared& game, const std::string& id) {
  using quorant::Mathz;
  World& w = *game.world;
  MobRecord mob(w.mobs.get(id));
  MobTmpRecord tmp(w.mobTmpData.get(id));
  if (!mob.exists() || !tmp.exists()) return;
  const bool tamed = mob.isSet(MobRecord::TAMED);
  tmp.set(MobTmpRecord::ANIMATION_OFFSET, Dyn(tamed ? TAMED_FRAME_OFFSET : 0));

  if (tamed) {
    // The wolf keeps its own fight while it stays near; else it takes up its owner's last one.
    const Dyn target = mob.raw(MobRecord::TARGET);
    MobRecord victim(target.isNull() ? Dyn() : w.mobs.get(ItemView::text(target)));
    const bool keeps = victim.exists() && std::abs(static_cast<int64_t>(Mathz::truncateToInt(victim.x())) -
                                                   Mathz::truncateToInt(mob.x())) <= KEEP_TARGET_COLUMNS;
    if (!keeps) {
      MobRecord last(w.mobs.get(w.lastTarget));
      if (last.exists() && last.type() != "wolf") {
        mob.set(MobRecord::TARGET, Dyn(w.lastTarget));
        mob.set(MobRecord::FOCUS, Dyn(w.lastTarget));
        mob.set(MobRecord::AGGRESSIVENESS, Dyn(Mathz::truncateToInt(FrameRate::get() * DEFENCE_SECONDS)));
      }
    }
    if (mob.isSet(MobRecord::SITTING)) tmp.set(MobTmpRecord::IMMOBILE, Dyn(true));
  } else if (mob.isSet(MobRecord::SITTING)) {
    mob.set(MobRecord::SITTING, Dyn(false));
  }

  if (std::optional<double> health = mob.get(MobRecord::HEALTH);
      tamed && health && *health < WHINE_BELOW_HEALTH && chance(WHINE_CHANCE))
    game.requestSound("Whine", mob.x() - w.worldX, mob.y() - w.worldY, 1, 1, mob.isBaby() ? 1.3 : 1);

  // Water or lava under it: it stands up (and, tamed, has been made to keep still this tick).
  if (mob.isSet(MobRecord::SITTING) &&
      BlockTraits::isSet(w.getFG(CellCoords::floor(mob.x()), CellCoords::floor(-mob.y())), BlockProp::LIQUID_COLLISION))
    mob.set(MobRecord::SITTING, Dyn(false));
}

}  // namespace wolf_detail

void wolf(MobDefinition& def, World& world) {
  def.specialInit = onScreen(world, wolf_detail::specialInit);
  def.specialFunction = onScreen(world, wolf_detail::specialFunction);
}

}  // namespace varnel::mob_behaviours
