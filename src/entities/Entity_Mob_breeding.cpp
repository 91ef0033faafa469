// Mobs in the mood: the count-down with its hearts, a baby when the mood runs out beside the
// partner, five minutes of cooldown after it; and babies growing up. Targeting pairs the
// partners and walks them together; feeding puts a mob in the mood.
#include <algorithm>
#include <string>

#include "contract/GameShared.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/MobTick.hpp"
#include "quorant/Random.hpp"
#include "world/FrameRate.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

namespace entity_mob_breeding_detail {

constexpr double BIRTH_REACH = 6.25;  // squared whole-block distance: 2.5 blocks
constexpr int32_t BABY_SECONDS = 1200;
constexpr int32_t COOLDOWN_SECONDS = 300;
constexpr int32_t BIRTH_XP = 3;
constexpr int32_t BREEDING_ACHIEVEMENT = 44;
constexpr double OWNER_COIN = 0.5;

// max(0, int(timer) - 1).
int32_t countDown(double timer) { return std::max(0, mob_tick::cut(timer) - 1); }

void giveBirth(GameShared& game, const MobRecord& mob, const MobRecord& partner, const std::string& id,
               const std::string& partnerId, int32_t fps) {
  World& w = *game.world;
  const std::string type = mob.type();
  const double x = (partner.x() + mob.x()) * 0.5;
  const double y = (partner.y() + mob.y()) * 0.5;
  const std::string babyId = Entity_Mob::spawnMob(game, type, x, y);
  MobRecord baby(w.mobs.get(babyId));
  if (baby.exists()) {
    baby.set(MobRecord::PARENTS, Dyn::array({Dyn(id), Dyn(partnerId)}));
    baby.set(MobRecord::VARIANT, mob.raw(MobRecord::VARIANT));
    baby.set(MobRecord::BABY_TIMER, Dyn(fps * BABY_SECONDS));
    if (type == "wolf") {
      baby.set(MobRecord::TAMED, Dyn(true));
      baby.set(MobRecord::TAMED_BY, quorant::Random::uniform() < OWNER_COIN ? mob.raw(MobRecord::TAMED_BY)
                                                                             : partner.raw(MobRecord::TAMED_BY));
    }
    // A wolf's colour is its collar's, kept in another field: the mix of two absent colours is
    // drawn all the same, and the puppy keeps the collar it was born with.
    if (type == "sheep" || type == "wolf")
      baby.set(MobRecord::COLOR, Dyn(game.pickCombinedColor(mob.textOrEmpty(MobRecord::COLOR),
                                                            partner.textOrEmpty(MobRecord::COLOR))));
    game.dropXP(baby.x(), baby.y(), BIRTH_XP);
    game.unlockAchieve(BREEDING_ACHIEVEMENT);
  }
  const int32_t cooldown = -(fps * COOLDOWN_SECONDS);
  // Both records are looked up again: the spawn may have reshaped the map.
  if (MobRecord p(w.mobs.get(partnerId)); p.exists()) p.set(MobRecord::BREED_TIMER, Dyn(cooldown));
  if (MobRecord m(w.mobs.get(id)); m.exists()) m.set(MobRecord::BREED_TIMER, Dyn(cooldown));
}

}  // namespace entity_mob_breeding_detail

void Entity_Mob::mobBreedAndGrow(GameShared& game, std::string_view mobId) {
  const std::string id(mobId);
  MobRecord mob(game.world->mobs.get(id));
  if (!mob.exists()) return;
  mob_tick::breedAndGrow(game, id, quorant::textKeyHash(id), mob);
}

bool mob_tick::breedAndGrow(GameShared& game, const std::string& id, uint32_t idHash, const MobRecord& found) {
  using namespace entity_mob_breeding_detail;
  World& w = *game.world;
  MobRecord mob = found;
  const int32_t fps = static_cast<int32_t>(FrameRate::get());

  const double breed = mob.numberOr0(MobRecord::BREED_TIMER);
  if (breed > 0) {
    const int32_t left = countDown(breed);
    mob.set(MobRecord::BREED_TIMER, Dyn(left));
    // The hearts show even with particles turned off.
    if (quorant::Random::uniform() < 1.0 / fps)
      game.addParticles("heart", 1, 0, {mob.x(), 0}, {static_cast<double>(mob_tick::cut(mob.y())) - 2, 0}, true);
    if (left <= 0) {
      mob.set(MobRecord::BREED_TIMER, Dyn(0));
      const std::string partnerId = mob.textOrEmpty(MobRecord::BREED_TARGET);
      MobRecord partner(partnerId.empty() ? Dyn() : w.mobs.get(partnerId));
      if (partner.exists()) {
        if (mob_tick::wholeBlockD2(mob, partner) < BIRTH_REACH) {
          giveBirth(game, mob, partner, id, partnerId, fps);
        } else {
          partner.set(MobRecord::BREED_TIMER, Dyn(0));
        }
      }
    }
  } else if (breed < 0) {
    mob.set(MobRecord::BREED_TIMER, Dyn(std::min(0.0, breed + 1)));
  }

  // A birth adds a mob and may take this one's place among them: it is looked up again.
  if (breed > 0) {
    mob = MobRecord(w.mobs.get(id, idHash));
    if (!mob.exists()) return true;
  }
  const double baby = mob.numberOr0(MobRecord::BABY_TIMER);
  if (baby > 0) mob.set(MobRecord::BABY_TIMER, Dyn(countDown(baby)));
  return breed > 0;
}

}  // namespace varnel
