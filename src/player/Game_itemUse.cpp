// Timed use of a held item: eating and drinking, and the charge of the thrown and shot kinds.
#include <algorithm>
#include <array>
#include <cmath>

#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "items/ItemView.hpp"
#include "quorant/Random.hpp"
#include "quorant/Text.hpp"
#include "ui/Colors.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

using quorant::Dyn;

namespace {

constexpr int32_t EAT_ACHIEVEMENT = 25;
// The frame of the held item at rest.
const std::string REST_FRAME = "1";
constexpr int32_t DEFAULT_EFFECT_SECONDS = 10;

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

}  // namespace

bool Game::canEatFood(std::string_view type) {
  Dyn food = BlockData::get(type, BlockProp::FOOD);
  if (food.isNull() || access.get_sleepingAnimation() > 0) return false;
  return access.get_food() <= 900 || (food.has("health") && access.get_health() < 20) || food.has("effects");
}

void Game::startUseItem(int32_t timer) {
  Dyn held = access.heldItem();
  std::string type = ItemView(held).type();
  itemUseAnimationTimer = timer;
  itemUseAnimationSelectedItem = access.get_selectedInventoryItem();
  itemUseAnimationSelectedItemType = type;
  waitTillRightMouseIsUp = true;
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
                ItemView(access.heldItem()).type() == itemUseAnimationSelectedItemType && rMouseD != 0;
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
  Dyn held = access.heldItem();
  std::string type = ItemView(held).type();
  if (isCharged(held)) {
    // At full charge the use waits for the button to be let go.
    if (rMouseD != 0) {
      itemUseAnimationTimer += 1;
      return;
    }
    bowAnimation = false;
    bowDrawbackFrame = REST_FRAME;
    // The arrow, spear, shuriken, egg, pearl, splash potion or dirt ball itself leaves with the
    // projectiles, at throwPower of the charge reached.
    waitTillRightMouseIsUp = false;
    return;
  }
  Dyn food = BlockData::get(type, BlockProp::FOOD);
  // Of the other uses only eating and drinking finish here so far; drinking potions and milk
  // come with the status effects.
  if (food.isNull()) return;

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
  int32_t n = 1 + static_cast<int32_t>(std::floor(quorant::Random::uniform() * (drink ? 2 : 4)));
  access.requestSound(quorant::cat(drink ? "drink" : "eat", n), 0, 0, 1, 1);
  Dyn color = BlockData::get(type, BlockProp::COLOR);
  std::string colorName = color.isString() ? color.asString() : (drink ? "lightblue" : "brown");
  double x = access.get_worldX() + (characterXScale < 0 ? 1.0 / 3 : -1.0 / 3);
  access.addParticles("mining", 10, 0, x, access.get_worldY() - 1.5, true, Dyn::record({{"color", rgb(colorName)}}));
  useUpItem();
  waitTillRightMouseIsUp = false;
}

void Game::resetUseItem() {
  Dyn held = access.heldItem();
  // Letting go of a charge fires it with the charge reached.
  if (rMouseD == 0 && ItemView(held).type() == itemUseAnimationSelectedItemType && isCharged(held)) useItem();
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
