// The charges of an item use that are let go: drawing and shooting a bow; charging and throwing
// spears, shurikens, eggs, pearls, splash potions and dirt balls; and where the readied bow or
// throwable hangs while it charges.
#include <algorithm>
#include <array>
#include <cmath>

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "contract/GameShared.hpp"
#include "contract/MouseButtons.hpp"
#include "crafting/CraftingTables.hpp"
#include "entities/Entity_Egg.hpp"
#include "entities/Entity_Egg_Fire.hpp"
#include "entities/Entity_Enderpearl.hpp"
#include "entities/SplashPotionRecord.hpp"
#include "entities/ThrownFlight.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "items/ItemView.hpp"
#include "player/ItemUse.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/Random.hpp"
#include "quorant/Text.hpp"
#include "world/FrameRate.hpp"
#include "world/UniqueKey.hpp"
#include "world/World.hpp"
#include "world/WorldAccess.hpp"
#include "world/WorldQueries.hpp"

namespace varnel {

using quorant::Dyn;

namespace {

constexpr int32_t BOW_ACHIEVEMENT = 33;
// A splash potion's record waits this many frames (not scaled by the frame rate) before it may
// hit anything.
constexpr int32_t SPLASH_COOLDOWN = 10;

// The enchantments of a bow that its arrow carries, in the order they are tested.
struct BowEnchantment {
  std::string_view extra;
  std::string_view key;
  int32_t level;
};
constexpr std::array<BowEnchantment, 7> BOW_ENCHANTMENTS{{{"punch1", "punch", 1},
                                                          {"punch2", "punch", 2},
                                                          {"power1", "power", 1},
                                                          {"power2", "power", 2},
                                                          {"power3", "power", 3},
                                                          {"flame", "flame", 1},
                                                          {"infinity", "infinity", 1}}};

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// A pearl renamed "teleporter" (in any case) carries its thrower.
bool isTeleporter(const ItemView& item) {
  return lower(ItemView::text(item.extra(ItemExtra::NAME_CHANGE))) == "teleporter";
}

// Where a throw leaves the hand and how fast, at the charge reached.
struct Throw {
  double power;
  double x, y;
  double speedX, speedY;
};

Throw throwFromCharge(const GameShared& g, std::string_view type) {
  double total = BlockData::get(type, BlockProp::TIMER_TO_USE).asFloat();
  double power = ItemUse::throwPower(g.itemUse.itemUseAnimationTimer, total);
  double cx = std::cos(g.rotAngle);
  double cy = std::sin(g.rotAngle);
  return {power, g.access.get_worldX() + power * cx / 30 * 3, g.access.get_worldY() - 1.5 + power * cy / 30 * 3,
          power * cx, power * cy};
}

// The record of an arrow, spear, shuriken or splash potion in flight.
Dyn shotRecord(const GameShared& g, const Throw& shot, const Dyn& cooldown) {
  return Dyn::record({{"x", Dyn(shot.x)},
                      {"y", Dyn(shot.y)},
                      {"speedX", Dyn(shot.speedX)},
                      {"speedY", Dyn(shot.speedY)},
                      {"rotation", Dyn(g.rotAngle)},
                      {"timer", Dyn(0)},
                      {"shotBy", Dyn(Entity_Mob_Player::PLAYER_ID)},
                      {"cooldown", cooldown}});
}

Dyn projectileCooldown() { return Dyn(FrameRate::get() * 0.4); }

// One of the held items used up, outside creative mode.
void consumeHeld(GameShared& g) {
  if (g.access.get_gamemode() != 1) g.access.reduceHeldItemCount(1);
}

void shootBow(GameShared& g, const Dyn& bow) {
  Dyn extras = ItemView(bow).extrasRecord();
  if (extras.isNull()) extras = Dyn::record();
  if (g.access.get_gamemode() != 1) {
    int32_t arrowSlot = world_queries::findInInventory(*g.world, "arrow");
    if (arrowSlot == -1) return;
    g.access.unlockAchieve(BOW_ACHIEVEMENT);
    // Infinity still needs an arrow to shoot, but keeps it.
    if (!extras.has("infinity")) g.access.reduceInventoryItemCount(arrowSlot, 1);
  }
  Throw shot = throwFromCharge(g, "bow");
  g.damageTool();
  g.access.requestSound("bowsfx", 0, 0, 1, 0);
  Dyn arrow = shotRecord(g, shot, projectileCooldown());
  for (const BowEnchantment& e : BOW_ENCHANTMENTS)
    if (extras.has(e.extra)) arrow.set(e.key, Dyn(e.level));
  g.world->arrows.set(uniqueRecordKey(g.world->arrows, "arrow"), arrow);
}

// The thrown egg, fire egg or ender pearl, kept in the world's entities under a fresh id.
void throwEntity(GameShared& g, std::string_view type, const Throw& shot, bool teleporter) {
  World& w = *g.world;
  const std::string kind = type == "ep" ? "enderpearl" : std::string(type);
  // The id is never saved: the shortest text of the draw that reads back as the same number.
  std::string id = quorant::cat(kind, quorant::Random::uniform());
  const auto launch = [&](const auto& entity) {
    thrown_flight::launch(entity, kind, id, &g, &w, shot.x, shot.y, shot.speedX, shot.speedY);
  };
  if (type == "egg") {
    launch(quorant::makeRef<Entity_Egg>());
  } else if (type == "fireegg") {
    launch(quorant::makeRef<Entity_Egg_Fire>());
  } else {
    auto pearl = quorant::makeRef<Entity_Enderpearl>();
    launch(pearl);
    pearl->pellow = teleporter;
  }
}

void throwHeld(GameShared& g, const Dyn& item) {
  // What is thrown is read before one is used up: the last pearl of a stack leaves the slot empty.
  ItemView thrown(item);
  const std::string type = thrown.type();
  const bool teleporter = isTeleporter(thrown);
  Throw shot = throwFromCharge(g, type);
  consumeHeld(g);
  World& w = *g.world;
  if (type == "spear") {
    g.access.requestSound("throwsfx", 0, 0, 1, 0);
    w.spears.set(uniqueRecordKey(w.spears, "spear"), shotRecord(g, shot, projectileCooldown()));
  } else if (type == "bshur") {
    g.access.requestSound("shurikenthrow", 0, 0, 1, 0);
    Dyn shuriken = shotRecord(g, shot, projectileCooldown());
    shuriken.set("type", Dyn("bone"));
    w.shurikens.set(uniqueRecordKey(w.shurikens, "shuriken"), shuriken);
  } else if (type == "egg" || type == "fireegg" || type == "ep") {
    g.access.requestSound("throwsfx", 0, 0, 1, 0);
    throwEntity(g, type, shot, teleporter);
  } else if (type == "dtb") {
    // A dirt ball exists only in the multiplayer game: the server throws it.
    g.access.requestSound("throwsfx", 0, 0, 1, 0);
    g.sendDirtBallThrow(shot.power, g.rotAngle);
  }
}

void throwSplashPotion(GameShared& g, const Dyn& potion) {
  ItemView bottle(potion);
  Dyn particles = bottle.extra(ItemExtra::SHOW_PARTICLES);
  // The flying potion gets its own copy: the burst completes the effects it applies, which must
  // reach neither the stack's extras nor the potion table.
  Dyn effects = quorant::Helpers::clone(ItemUse::potionEffects(potion, g.tables.potionData));
  Throw shot = throwFromCharge(g, "potion");
  g.access.requestSound("throwsfx", 0, 0, 1, 0);
  Dyn record = shotRecord(g, shot, Dyn(SPLASH_COOLDOWN));
  using P = SplashPotionRecord;
  record.set(P::TYPE, bottle.extra(ItemExtra::TYPE));
  record.set(P::EFFECTS, effects);
  record.set(P::SHOW_PARTICLES, particles.isNull() ? Dyn(true) : particles);
  g.world->splashPotions.set(uniqueRecordKey(g.world->splashPotions, "splashPotion"), record);
  consumeHeld(g);
}

}  // namespace

bool ItemUse::isSplashPotion(const Dyn& item) {
  ItemView potion(item);
  return potion.type() == "potion" && ItemView::text(potion.extra(ItemExtra::CATEGORY)) == ItemExtra::SPLASH;
}

bool ItemUse::isCharged(const Dyn& item) {
  static constexpr std::array<std::string_view, 7> KINDS{"bow", "spear", "bshur", "egg", "fireegg", "ep", "dtb"};
  std::string type = ItemView(item).type();
  return std::find(KINDS.begin(), KINDS.end(), type) != KINDS.end() || isSplashPotion(item);
}

double ItemUse::throwPower(double remaining, double timerToUse) {
  double charge = timerToUse > 0 ? 1 - remaining / timerToUse : 1;
  return (charge * 17 + 6) * 0.5;
}

void ItemUse::release(const Dyn& held) {
  if (ItemView(held).type() == "bow")
    shootBow(game_, held);
  else if (isSplashPotion(held))
    throwSplashPotion(game_, held);
  else
    throwHeld(game_, held);
  game_.mouse.waitTillRightMouseIsUp = false;
}

void ItemUse::useItemAnimation() {
  WorldAccess& access = game_.access;
  Dyn held = access.heldItem();
  if (!isCharged(held)) return;
  std::string type = ItemView(held).type();
  double total = BlockData::get(type, BlockProp::TIMER_TO_USE).asFloat();
  double left = total > 0 ? itemUseAnimationTimer / total : 0;
  // Drawn back from 37/30 of a block to 0.9 as the charge grows.
  double reachOut = (left * 10 + 27) / 30;
  bowDrawbackX = std::cos(game_.rotAngle) * reachOut + access.get_worldX();
  bowDrawbackY = std::sin(game_.rotAngle) * reachOut + (access.get_worldY() - 1.5);
  if (type == "bow") {
    int32_t stage = std::min(static_cast<int32_t>(std::floor((1 - left) * 4)), 3) + 2;
    bowDrawbackFrame = quorant::cat(stage);
  } else if (type == "ep" && isTeleporter(ItemView(held))) {
    bowDrawbackFrame = "teleporter";
  } else {
    bowDrawbackFrame = type;
  }
}

}  // namespace varnel
