/*
 * Fills the class registry so that each mob kind named in the mob table can be looked up as a
 * class. The built classes go in first through their classInfo() calls; then the table's names are
 * walked, and those still without a class are bound to Entity_Mob_StandIn. This happens once
 * during static initialization and can be repeated, because a name already found is passed over. A
 * mutex makes the whole pass one step among concurrent callers.
 */
#include "entities/EntityClasses.hpp"

#include <mutex>
#include <string>
#include <string_view>

#include "entities/Entity_Balloon.hpp"
#include "entities/Entity_Base.hpp"
#include "entities/Entity_Bobber.hpp"
#include "entities/Entity_Cart.hpp"
#include "entities/Entity_Drop.hpp"
#include "entities/Entity_EHC.hpp"
#include "entities/Entity_Egg.hpp"
#include "entities/Entity_Egg_Fire.hpp"
#include "entities/Entity_Enderpearl.hpp"
#include "entities/Entity_EyeOfEnder.hpp"
#include "entities/Entity_FallingBlock.hpp"
#include "entities/Entity_Flameball.hpp"
#include "entities/Entity_Lightning.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/Entity_Pellow.hpp"
#include "entities/Entity_Projectile.hpp"
#include "entities/Entity_Raft.hpp"
#include "entities/Entity_SplashPotion.hpp"
#include "entities/Entity_XpOrb.hpp"
#include "entities/mobs/Entity_Mob_Bat.hpp"
#include "entities/mobs/Entity_Mob_Blaze.hpp"
#include "entities/mobs/Entity_Mob_Chicken.hpp"
#include "entities/mobs/Entity_Mob_Cow.hpp"
#include "entities/mobs/Entity_Mob_Creeper.hpp"
#include "entities/mobs/Entity_Mob_EnderDragon.hpp"
#include "entities/mobs/Entity_Mob_Enderman.hpp"
#include "entities/mobs/Entity_Mob_Ghast.hpp"
#include "entities/mobs/Entity_Mob_MagmaCube.hpp"
#include "entities/mobs/Entity_Mob_Nethereye.hpp"
#include "entities/mobs/Entity_Mob_Pig.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "entities/mobs/Entity_Mob_Rabbit.hpp"
#include "entities/mobs/Entity_Mob_Sheep.hpp"
#include "entities/mobs/Entity_Mob_Skeleton.hpp"
#include "entities/mobs/Entity_Mob_Slime.hpp"
#include "entities/mobs/Entity_Mob_SnowGolem.hpp"
#include "entities/mobs/Entity_Mob_Spawnskin.hpp"
#include "entities/mobs/Entity_Mob_Spider.hpp"
#include "entities/mobs/Entity_Mob_Squid.hpp"
#include "entities/mobs/Entity_Mob_StandIn.hpp"
#include "entities/mobs/Entity_Mob_Wolf.hpp"
#include "entities/mobs/Entity_Mob_Zombie.hpp"
#include "entities/mobs/Entity_Mob_ZombiePigman.hpp"
#include "quorant/ClassRegistry.hpp"
#include "world/MobTable.hpp"

namespace varnel::entity_classes {

namespace {

void fillGaps() {
  // The classes that are built register themselves; asking for them first keeps a stand-in from
  // taking their names even for a moment.
  Entity_Base::classInfo();
  Entity_Mob::classInfo();
  Entity_Mob_Player::classInfo();
  Entity_Mob_StandIn::classInfo();
  Entity_Mob_Bat::classInfo();
  Entity_Mob_Blaze::classInfo();
  Entity_Mob_Creeper::classInfo();
  Entity_Mob_MagmaCube::classInfo();
  Entity_Mob_Rabbit::classInfo();
  Entity_Mob_SnowGolem::classInfo();
  Entity_Mob_Spider::classInfo();
  Entity_Mob_Squid::classInfo();
  Entity_Mob_Wolf::classInfo();
  Entity_Mob_Zombie::classInfo();
  Entity_Mob_Chicken::classInfo();
  Entity_Mob_Cow::classInfo();
  Entity_Mob_Enderman::classInfo();
  Entity_Mob_EnderDragon::classInfo();
  Entity_Mob_Ghast::classInfo();
  Entity_Mob_Nethereye::classInfo();
  Entity_Mob_Pig::classInfo();
  Entity_Mob_Sheep::classInfo();
  Entity_Mob_Skeleton::classInfo();
  Entity_Mob_Slime::classInfo();
  Entity_Mob_Spawnskin::classInfo();
  Entity_Mob_ZombiePigman::classInfo();
  Entity_Cart::classInfo();
  Entity_Balloon::classInfo();
  Entity_Bobber::classInfo();
  Entity_EyeOfEnder::classInfo();
  Entity_Drop::classInfo();
  Entity_XpOrb::classInfo();
  Entity_EHC::classInfo();
  Entity_Egg::classInfo();
  Entity_Egg_Fire::classInfo();
  Entity_Enderpearl::classInfo();
  Entity_Lightning::classInfo();
  Entity_Pellow::classInfo();
  Entity_Projectile::classInfo();
  Entity_Flameball::classInfo();
  Entity_Raft::classInfo();
  Entity_FallingBlock::classInfo();
  Entity_SplashPotion::classInfo();
  // The check goes by name, so a kind with its own class keeps it, and a name met again, in the
  // table or on a later call, is skipped instead of registered twice.
  for (std::string_view name : mobKindConstructors())
    if (!quorant::ClassRegistry::findClass(name))
      quorant::ClassRegistry::registerType<Entity_Mob_StandIn>(std::string(name), false);
}

// The comma expression turns the void call into a bool, so that initializing this constant runs
// the registration. That happens before main or at an unspecified point among other source files'
// globals, so code reached from here must not rely on those being constructed.
[[maybe_unused]] const bool registeredAtStart = (registerEntityClasses(), true);

}  // namespace

void registerEntityClasses() {
  // Being local, the mutex exists by the first call, even one made during static initialization.
  // It is not recursive: nothing that fillGaps reaches may call this function again on the same
  // thread.
  static std::mutex lock;
  std::lock_guard<std::mutex> g(lock);
  fillGaps();
}

}  // namespace varnel::entity_classes
