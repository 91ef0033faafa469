// Timed use of a held item, from the press that starts it to the use: eating and drinking food,
// potions and milk here; the charges let go (bows and throws) in ItemUse_shots.cpp.
#include "player/ItemUse.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "blockdata/Colors.hpp"
#include "contract/GameShared.hpp"
#include "contract/MouseButtons.hpp"
#include "crafting/CraftingTables.hpp"
#include "crafting/PotionRecord.hpp"
#include "items/ItemView.hpp"
#include "player/PlayerModel.hpp"
#include "quorant/Random.hpp"
#include "quorant/Text.hpp"
#include "world/EffectRecord.hpp"
#include "world/World.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

using quorant::Dyn;

namespace {

constexpr int32_t EAT_ACHIEVEMENT = 25;
constexpr int32_t POTION_ACHIEVEMENT = 43;
constexpr int32_t DEFAULT_EFFECT_SECONDS = 10;
// The frame of the held item at rest.
const std::string REST_FRAME = "1";

Dyn rgb(std::string_view colorName) {
  Dyn c = Colors::colors.get(colorName);
  return Dyn::array({c.get(Colors::KEY_R), c.get(Colors::KEY_G), c.get(Colors::KEY_B)});
}

// "drink1", "drink2" or "eat1" to "eat4".
std::string drinkOrEatSound(bool drink) {
  int32_t n = 1 + static_cast<int32_t>(std::floor(quorant::Random::uniform() * (drink ? 2 : 4)));
  return quorant::cat(drink ? "drink" : "eat", n);
}

// Potion effects come from saves and commands too: anything but a list counts as none.
bool isEffectList(const Dyn& effects) { return effects.isArray() || effects.isList(); }

// The effects of the potion table's entry for a potion kind, or none.
Dyn potionTableEffects(const Dyn& kind, const Dyn& potionData) { return PotionRecord::of(potionData, kind).effects(); }

void drinkPotion(GameShared& g, const Dyn& potion) {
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
    Dyn table = potionTableEffects(bottle.extra(ItemExtra::TYPE), g.tables.potionData);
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
  g.itemUse.eatingAnimation = false;
  g.access.requestSound(drinkOrEatSound(true), 0, 0, 1, 1);
  if (g.access.get_gamemode() != 1) g.access.reduceHeldItemCount(1);
  g.mouse.waitTillRightMouseIsUp = false;
}

void drinkMilk(GameShared& g) {
  World& w = *g.world;
  g.itemUse.eatingAnimation = false;
  // The bucket is emptied in creative mode too.
  w.setInventoryItemType(w.selectedInventoryItem, "bk");
  // Every effect ends at once, the good ones too.
  w.effects = Dyn::map();
  g.resetEffectIcons();
  g.access.requestSound(drinkOrEatSound(true), 0, 0, 1, 1);
  g.mouse.waitTillRightMouseIsUp = false;
}

}  // namespace

Dyn ItemUse::potionEffects(const Dyn& potion, const Dyn& potionData) {
  ItemView bottle(potion);
  Dyn own = bottle.extra(ItemExtra::EFFECTS);
  if (isEffectList(own)) return own;
  Dyn table = potionTableEffects(bottle.extra(ItemExtra::TYPE), potionData);
  return table.isNull() ? Dyn::array() : table;
}

bool ItemUse::canEatFood(std::string_view type) {
  WorldAccess& access = game_.access;
  Dyn food = BlockData::get(type, BlockProp::FOOD);
  if (food.isNull() || access.get_sleepingAnimation() > 0) return false;
  return access.get_food() <= 900 || (food.has("health") && access.get_health() < 20) || food.has("effects");
}

void ItemUse::startUseItem(int32_t timer) {
  WorldAccess& access = game_.access;
  Dyn held = access.heldItem();
  std::string type = ItemView(held).type();
  itemUseAnimationTimer = timer;
  itemUseAnimationSelectedItem = access.get_selectedInventoryItem();
  itemUseAnimationSelectedItemType = type;
  game_.mouse.waitTillRightMouseIsUp = true;
  if (canEatFood(type) || type == "mbk")
    eatingAnimation = true;
  else if (isCharged(held))
    bowAnimation = true;
  else if (type == "potion")
    eatingAnimation = true;
}

void ItemUse::stepUseItem() {
  if (itemUseAnimationTimer <= -1) return;
  WorldAccess& access = game_.access;
  bool goesOn = !access.menuOpen() && access.get_selectedInventoryItem() == itemUseAnimationSelectedItem &&
                ItemView(access.heldItem()).type() == itemUseAnimationSelectedItemType && game_.mouse.rMouseD != 0;
  if (!goesOn) {
    resetUseItem();
    return;
  }
  useItemAnimation();
  if (itemUseAnimationTimer == 0) useItem();
  itemUseAnimationTimer -= 1;
}

void ItemUse::useItem() {
  WorldAccess& access = game_.access;
  Dyn held = access.heldItem();
  std::string type = ItemView(held).type();
  if (isCharged(held)) {
    // At full charge the use waits for the button to be let go.
    if (game_.mouse.rMouseD != 0) {
      itemUseAnimationTimer += 1;
      return;
    }
    bowAnimation = false;
    bowDrawbackFrame = REST_FRAME;
    release(held);
    return;
  }
  Dyn food = BlockData::get(type, BlockProp::FOOD);
  if (food.isNull()) {
    if (type == "potion") drinkPotion(game_, held);
    if (type == "mbk") drinkMilk(game_);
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
  double x = access.get_worldX() + (game_.model.characterXScale < 0 ? 1.0 / 3 : -1.0 / 3);
  access.addParticles("mining", 10, 0, x, access.get_worldY() - 1.5, true, Dyn::record({{"color", rgb(colorName)}}));
  useUpItem();
  game_.mouse.waitTillRightMouseIsUp = false;
}

void ItemUse::useUpItem(std::optional<int32_t> slot) {
  WorldAccess& access = game_.access;
  if (access.get_gamemode() == 1) return;
  int32_t s = slot.value_or(-1) == -1 ? access.get_selectedInventoryItem() : *slot;
  std::string type = ItemView(access.inventoryItem(s)).type();
  access.reduceInventoryItemCount(s, 1);
  // What held the food or drink stays: the bowl of a soup, the bottle of a juice, dropped at the
  // player.
  static constexpr std::array<std::string_view, 4> IN_BOWLS{"rabbitsoup", "beetsoup", "soup", "icec"};
  static constexpr std::array<std::string_view, 3> IN_BOTTLES{"lade", "orade", "apade"};
  for (std::string_view bowled : IN_BOWLS)
    if (type == bowled) game_.addDrop("bowl", access.get_worldX(), access.get_worldY());
  for (std::string_view bottled : IN_BOTTLES)
    if (type == bottled)
      game_.addDrop("potion", access.get_worldX(), access.get_worldY(), 1, Dyn(0),
                    Dyn::record({{ItemExtra::TYPE, Dyn(ItemExtra::EMPTY_BOTTLE)}}));
}

void ItemUse::resetUseItem() {
  Dyn held = game_.access.heldItem();
  // Letting go of a charge fires it with the charge reached.
  if (game_.mouse.rMouseD == 0 && ItemView(held).type() == itemUseAnimationSelectedItemType && isCharged(held))
    useItem();
  itemUseAnimationTimer = -1;
  bowDrawbackFrame = REST_FRAME;
  eatingAnimation = false;
  bowAnimation = false;
}

bool ItemUse::feedsWolf(std::string_view foodType, bool wolfTamed, double wolfHealth) {
  return BlockData::get(foodType, BlockProp::FOOD).has("dog") && wolfTamed && wolfHealth < 20;
}

double ItemUse::fedWolfHealth(double wolfHealth) { return std::min(20.0, wolfHealth + 5); }

void ItemUse::runEatingEffects() {
  if (!eatingAnimation || game_.get_pawsed()) return;
  ItemView held(game_.access.heldItem());
  const std::string type = held.type();
  Dyn food = BlockData::get(type, BlockProp::FOOD);
  const bool drinking = type == "mbk" || type == "potion" || (food.isKeyed() && food.get("drink").truthy());
  const int32_t u = itemUseAnimationTimer;
  if (u >= 1 && u % 10 == 0) {
    int32_t digit = 1 + static_cast<int32_t>(std::floor(quorant::Random::uniform() * 2));
    game_.access.requestSound(quorant::cat(drinking ? "drink" : "eat", digit), 0, 0, 0.3);
  }
  Dyn color = BlockData::get(type, BlockProp::COLOR);
  Dyn c;
  if (color.isString()) {
    c = rgb(color.asString());
  } else if (drinking) {
    PotionRecord potion =
        type == "potion" ? PotionRecord::of(game_.tables.potionData, held.extra(ItemExtra::TYPE)) : PotionRecord(Dyn());
    c = potion.exists() ? potion.rgb() : rgb("lightblue");
  } else {
    c = rgb("brown");
  }
  // A third of a block to the side the figure faces, at the height of the face.
  double x = game_.access.get_worldX() + (game_.model.characterXScale >= 0 ? -1.0 / 3 : 1.0 / 3);
  game_.access.addParticles("mining", 1, 5, x, game_.access.get_worldY() - 1.5, true,
                            Dyn::record({{"color", c}}));
}

}  // namespace varnel
