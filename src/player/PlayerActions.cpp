// The player's mouse actions in the world, once a frame: the right button (which goes first)
// uses a block, acts on the mob under the pointer, runs the held item's action and last places
// the held block; the left button hits the mob under the pointer or mines the targeted block.
//
// Actions are paced by placeDelay (6 frames apart in survival, every frame in creative) and by
// the mob search, which answers at most every 15 frames; interactLock binds one left press to
// either mining or fighting.
#include "player/PlayerActions.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "blocks/Block.hpp"
#include "contract/GameShared.hpp"
#include "contract/MouseButtons.hpp"
#include "crafting/CraftingTables.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/MobQueries.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "globalsave/GlobalSave.hpp"
#include "items/ItemView.hpp"
#include "player/MeleeRules.hpp"
#include "player/PlayerModel.hpp"
#include "player/PlayerMovement.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Random.hpp"
#include "quorant/Text.hpp"
#include "world/FrameRate.hpp"
#include "world/MiningRules.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

using quorant::Dyn;

namespace game_mouse_actions_detail {

constexpr int32_t ACTION_DELAY = 6;

// The level n of the first key prefix + n (n = 1 to max) that the extras hold; 0 for none.
int32_t firstLevel(const Dyn& extras, std::string_view prefix, int32_t max) {
  if (!extras.isKeyed()) return 0;
  for (int32_t n = 1; n <= max; ++n)
    if (extras.has(quorant::cat(prefix, n))) return n;
  return 0;
}

// int(level) x int(perLevel) of an effect the player has; 0 without it.
double effectStrength(const GameShared& game, std::string_view id) {
  Dyn effect = game.world->effects.get(id);
  if (!effect.isKeyed()) return 0;
  double level = std::trunc(effect.get("level").asFloat());
  double perLevel = std::trunc(game.tables.effectData.get(id).get("perLevel").asFloat());
  return level * perLevel;
}

// The held stack loses one item, unless the game mode is creative.
void consumeHeld(GameShared& game) {
  World& w = *game.world;
  if (w.gamemode != 1) w.reduceInventoryItemCount(w.selectedInventoryItem, 1);
}

void heartsAt(GameShared& game, std::string_view kind, const MobRecord& mob) {
  game.addParticles(kind, 5, 0, {mob.x(), 0}, {mob.y() - 2, 0}, true);
}

// The right button's use of the mob under the pointer before any item acts: breeding, growing a
// baby, and with an item that has no use of its own a tamed wolf sitting or a saddled pig ridden.
// True when the press ends there; `usable` says whether the held kind has a use.
bool mobBeforeItem(GameShared& game, const std::optional<std::string>& mob, const std::string& held, bool usable) {
  World& w = *game.world;
  const std::string player(Entity_Mob_Player::PLAYER_ID);
  if (mob) {
    if (std::optional<std::string> parent = mob_queries::getBreedableMob(game, held)) {
      MobRecord record(w.mobs.get(*parent));
      consumeHeld(game);
      game.mouse.waitTillRightMouseIsUp = true;
      heartsAt(game, "heart", record);
      record.set(MobRecord::BREED_TIMER, Dyn(std::trunc(FrameRate::get()) * 30));
      record.set(MobRecord::BREED_TARGET, Dyn(""));
      return true;
    }
    if (std::optional<std::string> baby = mob_queries::getGrowableMob(game, held)) {
      // No lock: a held button feeds again whenever the mob search answers.
      MobRecord record(w.mobs.get(*baby));
      consumeHeld(game);
      heartsAt(game, "grow", record);
      record.set(MobRecord::BABY_TIMER, Dyn(record.numberOr0(MobRecord::BABY_TIMER) * 0.8));
      return true;
    }
  }
  if (usable || !mob) return false;
  MobRecord record(w.mobs.get(*mob));
  std::string type = record.raw(MobRecord::TYPE).toString();
  if (type == "wolf" && record.isSet(MobRecord::TAMED)) {
    record.set(MobRecord::SITTING, Dyn(!record.raw(MobRecord::SITTING).truthy()));
    record.set(MobRecord::TARGET, Dyn());
    game.mouse.waitTillRightMouseIsUp = true;
    return true;
  }
  if (type == "pig" && ItemView(record.get(MobRecord::SADDLE_ITEM)).type() == "saddle") {
    w.riding = *mob;
    record.set(MobRecord::RIDDEN_BY, Dyn(player));
    game.mouse.waitTillRightMouseIsUp = true;
    return true;
  }
  return false;
}

// The right button's path of a frame in which it may act.
void rightButton(GameShared& game, PlayerActions& actions) {
  World& w = *game.world;
  const std::optional<BlockTarget>& target = game.closestMinableBlock;
  // A block that takes clicks takes the first frame of a press.
  if (game.mouse.rMouseD == 1 && target && actions.useTargetBlock(target->cell.x, target->cell.y)) return;
  std::optional<std::string> mob = mob_queries::getClosestMob(game);
  std::string held = w.get_selectedInventoryItemType();
  bool usable = BlockTraits::isSet(held, BlockProp::USABLE);
  if (mobBeforeItem(game, mob, held, usable)) return;
  if (usable && !actions.useHeldItem(mob)) return;
  actions.placeHeldBlock();
}

}  // namespace game_mouse_actions_detail

void PlayerActions::mineAndPlaceCode() {
  GameShared& game = game_;
  using namespace game_mouse_actions_detail;
  if (!game.world) return;
  World& w = *game.world;
  if (game.mouse.mouseD == 0) game.mouse.interactLock = 0;
  game.mouse.mouseBlock = selectedBlock();
  if (w.sleepingAnimation != 0 || game.placeDelay < ACTION_DELAY) return;
  if (game.mouse.rMouseD != 0) {
    if (!game.mouse.waitTillRightMouseIsUp) rightButton(game, *this);
    return;
  }
  if (game.mouse.mouseD == 0 || game.mouse.waitTillMouseIsUp) return;
  if (game.mouse.interactLock != 1) {
    if (std::optional<std::string> mob = mob_queries::getClosestMob(game)) {
      meleeAttack(*mob);
      return;
    }
  }
  if (game.mouse.interactLock == 2) return;
  if (!game.closestMinableBlock) return;
  const BlockCell target = game.closestMinableBlock->cell;
  if (mining_rules::canMineBlock(game.access, target.x, target.y)) startMiningBlock(target.x, target.y);
}

// The mining lock, the block and cell mined, and the block's countdown (the rules that read only
// the world view, who may mine and how long it takes, are world/MiningRules).
void PlayerActions::startMiningBlock(int32_t x, int32_t y) {
  GameShared& game = game_;
  WorldAccess& access = game.access;
  game.mouse.interactLock = 1;
  game.currentlyMining = access.getFG(x, y);
  game.currentlyMiningBlock = {x, y};
  Block* block = access.getBlock(x, y);
  if (!block) return;
  std::string held = ItemView(access.heldItem()).type();
  if (access.get_gamemode() == 1 && !held.ends_with("Sword")) {
    // Creative: the block breaks on the next mining event.
    if (block->goingIn != 1) {
      block->goingIn = 1;
      block->miningCountdown = 0;
      access.startMiningEvents(*block);
    }
    game.placeDelay = 4;
    return;
  }
  std::optional<double> time = mining_rules::miningTime(access, game.currentlyMining, game.movement.inWater);
  if (!time) return;
  if (block->goingIn != static_cast<int32_t>(std::floor(*time))) {
    int32_t frames = mining_rules::miningFrames(*time);
    block->miningCountdown = frames;
    block->goingIn = frames;
    access.startMiningEvents(*block);
  }
  game.placeDelay = 0;
}

void PlayerActions::meleeAttack(const std::string& mobId) {
  GameShared& game = game_;
  using namespace game_mouse_actions_detail;
  World& w = *game.world;
  const std::string player(Entity_Mob_Player::PLAYER_ID);
  MobRecord mob(w.mobs.get(mobId));
  game.mouse.interactLock = 2;
  w.lastTarget = mobId;
  mob.set(MobRecord::TARGET, Dyn(player));
  std::string kind = mob.raw(MobRecord::TYPE).toString();
  if (kind == "wolf" && mob.isSet(MobRecord::TAMED)) return;

  double bonus = effectStrength(game, "strength") + effectStrength(game, "weakness");
  Dyn held = game.access.heldItem();
  std::string type = ItemView(held).type();
  Dyn extras = ItemView(held).extras();
  const bool falling = w.ySpeed < -1;
  double knockback = falling ? 5 : 0;
  auto criticalParticles = [&] {
    if (falling && GlobalSave::particles != 1)
      game.addParticles("criticalhit", 5, 0, {mob.x(), 0}, {mob.y() - 1, 0}, false);
  };
  const bool live = static_cast<bool>(game.getMob(mobId));
  if (!BlockData::get(type, BlockProp::HIT_STRENGTH).isNull()) {
    // Each enchantment draws its roll in this order, then the critical roll inside meleeDamage.
    auto roll = [](int32_t n, int32_t spread, int32_t base) {
      return n == 0 ? 0.0 : std::trunc(quorant::Random::uniform() * (n + spread)) + n + base;
    };
    bonus += roll(firstLevel(extras, "sharpness", 4), 1, 0);
    if (kind == "zombie" || kind == "skeleton" || kind == "zombiepigman")
      bonus += roll(firstLevel(extras, "smite", 4), 1, 0);
    if (kind == "spider") bonus += roll(firstLevel(extras, "baneOfArthropods", 3), 2, 1);
    int32_t damage = melee_rules::meleeDamage(type, quorant::Mathz::truncateToInt(bonus), falling);
    criticalParticles();
    if (live) Entity_Mob::hurtMob(game, mobId, damage, "attack", Dyn(player));
    game.damageTool();
  } else {
    criticalParticles();
    if (kind == "cow" && mob.raw(MobRecord::VARIANT).toString() == "cowctus") {
      // The cowctus pricks back: half the punch, the critical +1 counted, at least 1.
      double d = bonus + (falling ? 1 : 0);
      game.ouch(1, std::floor(std::max(1.0, (1 + d) * 0.5)), "attack");
    }
    if (live)
      Entity_Mob::hurtMob(game, mobId, melee_rules::meleeDamage(type, quorant::Mathz::truncateToInt(bonus), falling), "attack",
                          Dyn(player));
  }
  game.model.miningAnimation = true;
  game.model.stopMiningAnimation = true;
  knockback += 10 * firstLevel(extras, "knockback", 3);
  if (extras.isKeyed() && extras.has("fireAspect")) w.burningEntities.set(mobId, Dyn(true));

  double mx = mob.x(), my = mob.y();
  if (kind == "squid") {
    double a = std::atan2(w.worldY - my, w.worldX - mx);
    mob.set(MobRecord::SPEED_X, Dyn(2 * std::cos(a)));
    mob.set(MobRecord::SPEED_Y, Dyn(2 * std::sin(a)));
  } else {
    double dir = mx > w.worldX ? 1 : -1;
    double speed = effectStrength(game, "speed") / 100;
    bool sprinting = game.movement.leftSprinting != 0 || game.movement.rightSprinting != 0;
    mob.set(MobRecord::SPEED_X,
            Dyn(mob.numberOr0(MobRecord::SPEED_X) + (knockback + (speed + 1) * 7 + (sprinting ? 15 : 0)) * dir));
    if (live) {
      quorant::Rectangle bounds = Entity_Mob::mobCollisionBounds(game, mobId);
      if (game.collision(mx + 0.7 * bounds.x, my + 1, 0.7 * bounds.get_width(), 0, 4)) {
        mob.set(MobRecord::SPEED_Y,
                Dyn(mob.numberOr0(MobRecord::SPEED_Y) + (knockback * 0.25 + (sprinting ? 8 : 4)) * 0.5));
        mob.set(MobRecord::Y, Dyn(my - 1.0 / 3));
      }
    }
  }
  game.placeDelay = 0;
}

}  // namespace varnel
