/*
 * Answers a mob's blow with the damage and push of the thorns on the shirt. The tiers are tried
 * from thorns1 up and the first one found ends the loop, so a blow is answered once. The damage
 * goes through Entity_Mob, and the record is fetched only afterwards because the blow may have
 * removed the mob.
 */
#include "entities/ThornsRules.hpp"

#include <string_view>

#include "contract/GameShared.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "items/ItemView.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Random.hpp"
#include "world/FrameRate.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel::thorns_rules {

namespace thorns_rules_detail {

constexpr int32_t SHIRT = 1;

// The blow back, and the spread of the push it gives.
struct Thorns {
  std::string_view extra;
  double damage;
  double pushScale;
  double pushShift;
};
constexpr Thorns THORNS[] = {{"thorns1", 2, 11, 5}, {"thorns2", 4, 19, 9}, {"thorns3", 6, 27, 13}};

}  // namespace thorns_rules_detail

void answerBlow(GameShared& game, const std::string& mobId) {
  using namespace thorns_rules_detail;
  using quorant::Dyn;
  World& w = *game.world;
  const std::string player(Entity_Mob_Player::PLAYER_ID);
  const ItemView shirt(w.armorsAsItem(SHIRT));
  for (const Thorns& thorns : THORNS) {
    if (!shirt.hasExtra(thorns.extra)) continue;
    Entity_Mob::hurtMob(game, mobId, thorns.damage, "attack", Dyn(player));
    MobRecord hurt(w.mobs.get(mobId));
    if (!hurt.exists()) return;
    // A draw of 0 gives thorns1 a push of -5 and a draw of 0.5 gives 0.5 * 11 - 5 = 0.5, before
    // the conversion to the frame rate.
    const double push = FrameRate::migrateSpeed(quorant::Random::uniform() * thorns.pushScale - thorns.pushShift);
    hurt.set(MobRecord::SPEED_X, Dyn(hurt.numberOr0(MobRecord::SPEED_X) + push));
    Dyn keys = hurt.get(MobRecord::KEYS);
    if (!keys.isKeyed()) {
      keys = Dyn::record();
      hurt.set(MobRecord::KEYS, keys);
    }
    keys.set(MobRecord::KEY_UP, Dyn(true));
    hurt.set(MobRecord::TARGET, Dyn(player));
    return;
  }
}

}  // namespace varnel::thorns_rules
