// Timed use of a held item: eating and drinking food, potions and milk; drawing and shooting a
// bow; charging and throwing spears, shurikens, eggs, pearls, splash potions and dirt balls.
#include <algorithm>
#include <array>
#include <cmath>

#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "items/ItemView.hpp"
#include "quorant/Random.hpp"
#include "quorant/Text.hpp"
#include "entities/Entity_Egg.hpp"
#include "entities/Entity_Egg_Fire.hpp"
#include "entities/Entity_Enderpearl.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "player/EffectRecord.hpp"
#include "quorant/Helpers.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "ui/Colors.hpp"
#include "world/World.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

using quorant::Dyn;

namespace game_item_use_detail {

constexpr int32_t EAT_ACHIEVEMENT = 25;
constexpr int32_t BOW_ACHIEVEMENT = 33;
constexpr int32_t POTION_ACHIEVEMENT = 43;
// The frame of the held item at rest.
const std::string REST_FRAME = "1";
constexpr int32_t DEFAULT_EFFECT_SECONDS = 10;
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

bool isSplashPotion(const Dyn& item) {
  ItemView potion(item);
  return potion.type() == "potion" && ItemView::text(potion.extra(ItemExtra::CATEGORY)) == ItemExtra::SPLASH;
}

// The kinds whose use is a charge that is let go: shot or thrown.
bool isCharged(const Dyn& item) {
  static constexpr std::array<std::string_view, 7> KINDS{"bow", "spear", "bshur", "egg", "fireegg", "ep", "dtb"};
  std::string type = ItemView(item).type();
  return std::find(KINDS.begin(), KINDS.end(), type) != KINDS.end() || isSplashPotion(item);
}

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

Dyn rgb(std::string_view colorName) {
  Dyn c = Colors::colors.get(colorName);
  return Dyn::array({c.get("r"), c.get("g"), c.get("b")});
}

// "drink1", "drink2" or "eat1" to "eat4".
std::string drinkOrEatSound(bool drink) {
  int32_t n = 1 + static_cast<int32_t>(std::floor(quorant::Random::uniform() * (drink ? 2 : 4)));
  return quorant::cat(drink ? "drink" : "eat", n);
}

// Potion effects come from saves and commands too: anything but a list counts as none.
bool isEffectList(const Dyn& effects) { return effects.isArray() || effects.isList(); }

// The effects of the potion table's entry for a potion kind, or none.
Dyn potionTableEffects(const Dyn& kind, const Dyn& potionData) {
  Dyn entry = kind.isString() ? potionData.get(kind.asString()) : Dyn();
  Dyn effects = entry.isKeyed() ? entry.get("effects") : Dyn();
  return isEffectList(effects) ? effects : Dyn();
}

// A potion's own effects, else its kind's in the potion table, else an empty list.
Dyn potionEffects(const ItemView& potion, const Dyn& potionData) {
  Dyn own = potion.extra(ItemExtra::EFFECTS);
  if (isEffectList(own)) return own;
  Dyn table = potionTableEffects(potion.extra(ItemExtra::TYPE), potionData);
  return table.isNull() ? Dyn::array() : table;
}

// Where a throw leaves the hand and how fast, at the charge reached.
struct Throw {
  double power;
  double x, y;
  double speedX, speedY;
};

Throw throwFromCharge(const Game& g, std::string_view type) {
  double total = BlockData::get(type, BlockProp::TIMER_TO_USE).asFloat();
  double power = Game::throwPower(g.itemUseAnimationTimer, total);
  double cx = std::cos(g.rotAngle);
  double cy = std::sin(g.rotAngle);
  return {power, g.access.get_worldX() + power * cx / 30 * 3, g.access.get_worldY() - 1.5 + power * cy / 30 * 3,
          power * cx, power * cy};
}

// The record of an arrow, spear, shuriken or splash potion in flight.
Dyn shotRecord(const Game& g, const Throw& shot, const Dyn& cooldown) {
  return Dyn::record({{"x", Dyn(shot.x)},
                      {"y", Dyn(shot.y)},
                      {"speedX", Dyn(shot.speedX)},
                      {"speedY", Dyn(shot.speedY)},
                      {"rotation", Dyn(g.rotAngle)},
                      {"timer", Dyn(0)},
                      {"shotBy", Dyn(Entity_Mob_Player::PLAYER_ID)},
                      {"cooldown", cooldown}});
}

Dyn projectileCooldown() { return Dyn(Game::get_fps() * 0.4); }

// One of the held items used up, outside creative mode.
void consumeHeld(Game& g) {
  if (g.access.get_gamemode() != 1) g.access.reduceHeldItemCount(1);
}

void shootBow(Game& g, const Dyn& bow) {
  Dyn extras = ItemView(bow).extrasRecord();
  if (extras.isNull()) extras = Dyn::record();
  if (g.access.get_gamemode() != 1) {
    int32_t arrowSlot = g.findInInventory("arrow");
    if (arrowSlot == -1) {
      g.mouse.waitTillRightMouseIsUp = false;
      return;
    }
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
  g.world->arrows.set(Game::uniqueID(g.world->arrows, "arrow"), arrow);
  g.mouse.waitTillRightMouseIsUp = false;
}

// The thrown egg, fire egg or ender pearl, kept in the world's entities under a fresh id.
void throwEntity(Game& g, std::string_view type, const Throw& shot, bool teleporter) {
  World& w = *g.world;
  const std::string kind = type == "ep" ? "enderpearl" : std::string(type);
  // The id is never saved: the shortest text of the draw that reads back as the same number.
  std::string id = quorant::cat(kind, quorant::Random::uniform());
  quorant::Ref<Entity_Egg> entity;
  if (type == "egg") {
    entity = quorant::makeRef<Entity_Egg>(kind, Dyn(), id, Dyn(), &g, &w);
  } else if (type == "fireegg") {
    entity = quorant::makeRef<Entity_Egg_Fire>(kind, Dyn(), id, Dyn(), &g, &w);
  } else {
    auto pearl = quorant::makeRef<Entity_Enderpearl>(kind, Dyn(), id, Dyn(), &g, &w);
    pearl->teleporter = teleporter;
    entity = pearl;
  }
  w.entities.set(id, Dyn::instance(entity));
  entity->set_x(shot.x);
  entity->set_y(shot.y);
  entity->xSpeed = shot.speedX;
  entity->ySpeed = shot.speedY;
}

void throwHeld(Game& g, const Dyn& item) {
  // What is thrown is read before one is used up: the last pearl of a stack leaves the slot empty.
  ItemView thrown(item);
  const std::string type = thrown.type();
  const bool teleporter = lower(ItemView::text(thrown.extra(ItemExtra::NAME_CHANGE))) == "teleporter";
  Throw shot = throwFromCharge(g, type);
  consumeHeld(g);
  World& w = *g.world;
  if (type == "spear") {
    g.access.requestSound("throwsfx", 0, 0, 1, 0);
    w.spears.set(Game::uniqueID(w.spears, "spear"), shotRecord(g, shot, projectileCooldown()));
  } else if (type == "bshur") {
    g.access.requestSound("shurikenthrow", 0, 0, 1, 0);
    Dyn shuriken = shotRecord(g, shot, projectileCooldown());
    shuriken.set("type", Dyn("bone"));
    w.shurikens.set(Game::uniqueID(w.shurikens, "shuriken"), shuriken);
  } else if (type == "egg" || type == "fireegg" || type == "ep") {
    g.access.requestSound("throwsfx", 0, 0, 1, 0);
    throwEntity(g, type, shot, teleporter);
  } else if (type == "dtb") {
    // A dirt ball exists only in the multiplayer game: the server throws it.
    g.access.requestSound("throwsfx", 0, 0, 1, 0);
    ScavengerManager::packetToServer_throwDirtBall(shot.power, g.rotAngle);
  }
  g.mouse.waitTillRightMouseIsUp = false;
}

void throwSplashPotion(Game& g, const Dyn& potion) {
  ItemView bottle(potion);
  Dyn particles = bottle.extra(ItemExtra::SHOW_PARTICLES);
  // The flying potion gets its own copy: the burst completes the effects it applies, which must
  // reach neither the stack's extras nor the potion table.
  Dyn effects = quorant::Helpers::clone(potionEffects(bottle, g.potionData));
  Throw shot = throwFromCharge(g, "potion");
  g.access.requestSound("throwsfx", 0, 0, 1, 0);
  Dyn record = shotRecord(g, shot, Dyn(SPLASH_COOLDOWN));
  record.set("type", bottle.extra(ItemExtra::TYPE));
  record.set("effects", effects);
  record.set("showParticles", particles.isNull() ? Dyn(true) : particles);
  g.world->splashPotions.set(Game::uniqueID(g.world->splashPotions, "splashPotion"), record);
  consumeHeld(g);
  g.mouse.waitTillRightMouseIsUp = false;
}

void drinkPotion(Game& g, const Dyn& potion) {
  ItemView bottle(potion);
  Dyn own = bottle.extra(ItemExtra::EFFECTS);
  Dyn particlesExtra = bottle.extra(ItemExtra::SHOW_PARTICLES);
  const bool particles = !(particlesExtra.isBool() && !particlesExtra.asBool());
  // A drunk potion's effects take a missing duration or level as 0.
  auto drink = [&](const Dyn& spec) {
    g.access.addEffect(ItemView::text(spec.get(EffectSpec::TYPE)), spec.get(EffectSpec::DURATION).asInt(),
                       spec.get(EffectSpec::LEVEL).asFloat(), true, particles, 1);
  };
  if (isEffectList(own)) {
    for (const Dyn& spec : own.items())
      if (spec.isKeyed()) drink(spec);
  } else {
    Dyn table = potionTableEffects(bottle.extra(ItemExtra::TYPE), g.potionData);
    if (!table.isNull()) {
      for (const Dyn& spec : table.items()) {
        if (!spec.isKeyed()) continue;
        g.access.unlockAchieve(POTION_ACHIEVEMENT);
        drink(spec);
      }
    }
  }
  if (g.access.get_gamemode() != 1)
    g.addDrop("potion", g.access.get_worldX(), g.access.get_worldY(), 1, Dyn(),
              Dyn::record({{ItemExtra::TYPE, Dyn(ItemExtra::EMPTY_BOTTLE)}}));
  g.eatingAnimation = false;
  g.access.requestSound(drinkOrEatSound(true), 0, 0, 1, 1);
  consumeHeld(g);
  g.mouse.waitTillRightMouseIsUp = false;
}

void drinkMilk(Game& g) {
  World& w = *g.world;
  g.eatingAnimation = false;
  // The bucket is emptied in creative mode too.
  w.setInventoryItemType(w.selectedInventoryItem, "bk");
  // Every effect ends at once, the good ones too.
  w.effects = Dyn::map();
  g.resetEffectIcons();
  g.access.requestSound(drinkOrEatSound(true), 0, 0, 1, 1);
  g.mouse.waitTillRightMouseIsUp = false;
}

}  // namespace game_item_use_detail

bool Game::canEatFood(std::string_view type) {
  Dyn food = BlockData::get(type, BlockProp::FOOD);
  if (food.isNull() || access.get_sleepingAnimation() > 0) return false;
  return access.get_food() <= 900 || (food.has("health") && access.get_health() < 20) || food.has("effects");
}

void Game::startUseItem(int32_t timer) {
  using namespace game_item_use_detail;
  Dyn held = access.heldItem();
  std::string type = ItemView(held).type();
  itemUseAnimationTimer = timer;
  itemUseAnimationSelectedItem = access.get_selectedInventoryItem();
  itemUseAnimationSelectedItemType = type;
  mouse.waitTillRightMouseIsUp = true;
  if (canEatFood(type) || type == "mbk")
    eatingAnimation = true;
  else if (isCharged(held))
    bowAnimation = true;
  else if (type == "potion")
    eatingAnimation = true;
}

void Game::stepUseItem() {
  if (itemUseAnimationTimer <= -1) return;
  bool goesOn = !access.menuOpen() && access.get_selectedInventoryItem() == itemUseAnimationSelectedItem &&
                ItemView(access.heldItem()).type() == itemUseAnimationSelectedItemType && mouse.rMouseD != 0;
  if (!goesOn) {
    resetUseItem();
    return;
  }
  useItemAnimation();
  if (itemUseAnimationTimer == 0) useItem();
  itemUseAnimationTimer -= 1;
}

double Game::throwPower(double remaining, double timerToUse) {
  double charge = timerToUse > 0 ? 1 - remaining / timerToUse : 1;
  return (charge * 17 + 6) * 0.5;
}

void Game::useItemAnimation() {
  using namespace game_item_use_detail;
  Dyn held = access.heldItem();
  if (!isCharged(held)) return;
  std::string type = ItemView(held).type();
  double total = BlockData::get(type, BlockProp::TIMER_TO_USE).asFloat();
  double left = total > 0 ? itemUseAnimationTimer / total : 0;
  // Drawn back from 37/30 of a block to 0.9 as the charge grows.
  double reachOut = (left * 10 + 27) / 30;
  bowDrawbackX = std::cos(rotAngle) * reachOut + access.get_worldX();
  bowDrawbackY = std::sin(rotAngle) * reachOut + (access.get_worldY() - 1.5);
  if (type == "bow") {
    int32_t stage = std::min(static_cast<int32_t>(std::floor((1 - left) * 4)), 3) + 2;
    bowDrawbackFrame = quorant::cat(stage);
  } else if (type == "ep" && lower(ItemView::text(ItemView(held).extra(ItemExtra::NAME_CHANGE))) == "teleporter") {
    bowDrawbackFrame = "teleporter";
  } else {
    bowDrawbackFrame = type;
  }
}

void Game::useItem() {
  using namespace game_item_use_detail;
  Dyn held = access.heldItem();
  std::string type = ItemView(held).type();
  if (isCharged(held)) {
    // At full charge the use waits for the button to be let go.
    if (mouse.rMouseD != 0) {
      itemUseAnimationTimer += 1;
      return;
    }
    bowAnimation = false;
    bowDrawbackFrame = REST_FRAME;
    if (type == "bow")
      shootBow(*this, held);
    else if (isSplashPotion(held))
      throwSplashPotion(*this, held);
    else
      throwHeld(*this, held);
    return;
  }
  Dyn food = BlockData::get(type, BlockProp::FOOD);
  if (food.isNull()) {
    if (type == "potion") drinkPotion(*this, held);
    if (type == "mbk") drinkMilk(*this);
    return;
  }

  eatingAnimation = false;
  if (!canEatFood(type)) return;
  access.unlockAchieve(EAT_ACHIEVEMENT);
  // No bounds here: the frame clamps food to 1000 and health to 20.
  if (food.has("hunger"))
    access.set_food(static_cast<int32_t>(std::trunc(access.get_food() + food.get("hunger").asFloat())));
  if (food.has("health"))
    access.set_health(static_cast<int32_t>(std::trunc(access.get_health() + food.get("health").asFloat())));
  Dyn effects = food.get("effects");
  if (effects.isKeyed()) {
    for (const std::string& name : effects.keys()) {
      Dyn spec = effects.get(name);
      // No row sets a chance, so every listed effect comes each time.
      Dyn chance = spec.get("chance");
      if (!chance.isNull() && !(quorant::Random::uniform() < 1 / chance.asFloat())) continue;
      Dyn duration = spec.get("duration");
      Dyn particles = spec.get("showParticles");
      access.addEffect(name, duration.isNull() ? DEFAULT_EFFECT_SECONDS : duration.asInt(), 1, true,
                      particles.isBool() && particles.asBool(), 1);
    }
  }
  bool drink = food.get("drink").truthy();
  access.requestSound(drinkOrEatSound(drink), 0, 0, 1, 1);
  Dyn color = BlockData::get(type, BlockProp::COLOR);
  std::string colorName = color.isString() ? color.asString() : (drink ? "lightblue" : "brown");
  double x = access.get_worldX() + (model.characterXScale < 0 ? 1.0 / 3 : -1.0 / 3);
  access.addParticles("mining", 10, 0, x, access.get_worldY() - 1.5, true, Dyn::record({{"color", rgb(colorName)}}));
  useUpItem();
  mouse.waitTillRightMouseIsUp = false;
}

void Game::resetUseItem() {
  using namespace game_item_use_detail;
  Dyn held = access.heldItem();
  // Letting go of a charge fires it with the charge reached.
  if (mouse.rMouseD == 0 && ItemView(held).type() == itemUseAnimationSelectedItemType && isCharged(held)) useItem();
  itemUseAnimationTimer = -1;
  bowDrawbackFrame = REST_FRAME;
  eatingAnimation = false;
  bowAnimation = false;
}

bool Game::feedsWolf(std::string_view foodType, bool wolfTamed, double wolfHealth) {
  return BlockData::get(foodType, BlockProp::FOOD).has("dog") && wolfTamed && wolfHealth < 20;
}

double Game::fedWolfHealth(double wolfHealth) { return std::min(20.0, wolfHealth + 5); }

}  // namespace varnel
