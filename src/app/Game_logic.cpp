// One step of world logic: the world tick, the hotbar, then the world and player logic in its
// fixed order; the held-button bookkeeping runs in every frame, paused or not.
#include <algorithm>
#include <cmath>

#include "app/Game.hpp"
#include "app/Main.hpp"
#include "blockdata/BlockData.hpp"
#include "blocks/Block.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "globalsave/GlobalSave.hpp"
#include "inventory/Inventory.hpp"
#include "inventory/ItemSlot.hpp"
#include "items/ItemView.hpp"
#include "particles/Particle_Rain.hpp"
#include "particles/Particle_Snow.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Random.hpp"
#include "quorant/Sound.hpp"
#include "screens/Menu_Pause.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

namespace game_logic_detail {

// Handed to keyDown as a raw code, so unlike the action keys it is not looked up in the player's
// key bindings.
constexpr int32_t LEFT_SHIFT = 1073742049;
// inGame1 adds 1 to `dead` in each unpaused step and respawns once it exceeds this: steps 1 to 30
// show the dying pose, the 31st respawns.
constexpr int32_t DYING_FRAMES = 30;
constexpr int32_t ACHIEVEMENTS_PAGE = 6;

// Frames the key bound to `action` has been held (1 in the frame of its press), 0 while up.
int32_t boundKeyDown(std::string_view action) {
  // An action without a binding, or an engine that does not exist yet, reads as a key that is up,
  // so callers can compare with 0 or 1 without a check of their own.
  auto code = GlobalSave::getKeyBinding(action);
  if (!code || !quorant::Quorant::instance) return 0;
  return quorant::Quorant::instance->keyDown(*code);
}

int32_t keyDown(int32_t code) { return quorant::Quorant::instance ? quorant::Quorant::instance->keyDown(code) : 0; }

// The helpers of the step, after it.
void heldButtons(Game& game);
void respawn(Game& game);
void actionKeys(Game& game);
void transformStruckMobs(Game& game);

}  // namespace game_logic_detail

// One step of world logic; in paused frames only the darkness and the camera, and the
// held-button bookkeeping in every frame.
void Game::inGame() {
  if (get_pawsed()) {
    mark("paused");
    calculateDarkness();
    resetCamera();
  } else {
    mark("tick");
    // The sum is made in 64 bits so that adding 1 cannot overflow; the remainder sends the tick
    // back to 0 instead of letting it reach MAX_INT.
    world->tick = static_cast<int32_t>((static_cast<int64_t>(world->tick) + 1) % quorant::Mathz::MAX_INT);
    mark("hotbar");
    for (size_t i = 0; i < hud.hotbarSlots.size(); ++i) {
      if (hud.hotbarSlots[i]) hud.hotbarSlots[i]->setItem(world->inventoryItem(static_cast<int32_t>(i)));
    }
    inGame1();
  }
  mark("heldButtons");
  // Runs after the step, so that a press recorded as 1 is seen by one whole step before it is
  // counted on.
  game_logic_detail::heldButtons(*this);
}

// The held-button bookkeeping of every frame.
void game_logic_detail::heldButtons(Game& game) {
  using namespace game_logic_detail;
  // mouseD goes from 1 to 2 and stays there, while rMouseD keeps counting 1, 2, 3. Code that tests
  // for 1 therefore reacts once per press.
  if (game.mouse.mouseD == 1) game.mouse.mouseD = 2;
  if (game.mouse.rMouseD > 0) ++game.mouse.rMouseD;
  Main* app = mainOf(game.shell);
  double fps = Game::get_fps();
  if (app) {
    auto halfSecond = static_cast<int64_t>(std::floor(fps * 0.5));
    for (auto& [touchId, touch] : app->mouses) {
      if (touch.get("type").asString() != "") continue;
      // Compared for equality, so a long touch acts in one frame only: at 60 frames per second,
      // when it is exactly 30 ticks old.
      if (static_cast<int64_t>(app->tick) - static_cast<int64_t>(touch.get("tick").asFloat()) != halfSecond) continue;
      if (touch.get("afterQuickShiftClick").truthy()) {
        // Zeroed so that the countdown below does not run on and release the right button, which
        // this touch is now holding.
        app->quickShiftClick = 0;
        game.mouse.rMouseD = 1;
        game.mouse.waitTillRightMouseIsUp = false;
      } else {
        game.mouse.mouseD = 1;
        game.mouse.waitTillMouseIsUp = false;
      }
      touch.set("pressed", Dyn(true));
    }
    if (app->quickShiftClick > 0) {
      --app->quickShiftClick;
      // At 60 frames per second the button goes down when the countdown reaches 22 and up at 20,
      // so the logic step sees rMouseD as 1 and then 2: a short click.
      if (app->quickShiftClick == static_cast<int32_t>(std::floor(fps / 3 + 2))) {
        Dyn timer = BlockData::get(game.world->get_selectedInventoryItemType(), BlockProp::TIMER_TO_USE);
        // A null timer and a timer of 0 both count as untimed; a timed item gets no press from a
        // quick click.
        bool timed = !timer.isNull() && !(timer.isNumber() && timer.asFloat() == 0);
        if (!timed) {
          game.mouse.rMouseD = 1;
          game.mouse.waitTillRightMouseIsUp = false;
        }
      } else if (app->quickShiftClick == static_cast<int32_t>(std::floor(fps / 3))) {
        game.mouse.rMouseD = 0;
        game.mouse.waitTillRightMouseIsUp = false;
      }
    }
  }
  game.mouse.shifting = boundKeyDown("secondClick") != 0 && GlobalSave::useRightClickKey;
  game.mouse.mouseWheelThing = true;
}

// The world and player logic of an unpaused frame.
void Game::inGame1() {
  using namespace game_logic_detail;
  World& w = *world;
  mark("onCertainInterval");
  onCertainInterval();
  mark("manageEffects");
  manageEffects(w.player ? w.player->id : std::string());

  mark("clamp");
  // The limits come before the death test. In game mode 1 health is back at 20 by then, so low
  // health alone cannot start the dying sequence there.
  if (w.food < 0) w.food = 0;
  if (w.health > 20 || w.gamemode == 1) w.health = 20;
  if (w.experience < 0) w.experience = 0;
  if (w.food > 1000 || w.gamemode == 1) w.food = 1000;

  if (ENDING && w.mobs.has(*ENDING) && w.sceneNum != 3) ENDING.reset();

  // Testing `dead` as well keeps a started sequence running to its end even if health rises
  // meanwhile.
  if (w.health < 1 || w.dead != 0) {
    mark("dying");
    ++w.dead;
    model.characterColorTransform = {1, 0.3, 0.3, 1, 20.0 / 255, 0, 0, 0};
    // The character tips over against its facing side, fast at first: at `dead` 5 the root of 0.25
    // gives 45, and from 20 on it stays at 90.
    double side = model.characterXScale < 0 ? 1 : -1;
    model.characterRotation = side * std::sqrt(std::min(w.dead / 20.0, 1.0)) * 90;
    if (w.dead > DYING_FRAMES) {
      mark("respawn");
      game_logic_detail::respawn(*this);
      // The step ends here, since respawn has just reset the player and loaded scene 1; none of
      // the logic below runs in this frame.
      return;
    }
  }

  mark("actionKeys");
  game_logic_detail::actionKeys(*this);

  if (itemUse.itemUseAnimationTimer >= 0) {
    mark("itemUse");
    itemUse.stepUseItem();
  }

  mark("cantMove");
  // Frame 1 is the closed state of both screens. This is worked out after the action keys so that
  // it sees the frames they leave behind.
  cantMove = inventario->currentFrame != 1 || blackScreen->currentFrame != 1;

  if (w.dead >= 1) {
    cantMove = true;
  } else if (!cantMove) {
    mark("pointer");
    if (mouse.rMouseD != 0) furthestEmptyBlock = getFurthestEmptyBlock(false, true);
    closestMinableBlock = getClosestBlock(false);
    if (w.gamemode == 1) {
      std::string held = w.get_selectedInventoryItemType();
      // The length is tested first because size() - 5 would wrap round for a shorter type. Without
      // a sword in hand placeDelay grows by 7 a step here instead of 1.
      if (held.size() < 5 || held.compare(held.size() - 5, 5, "Sword") != 0) placeDelay += 6;
    }
    ++placeDelay;
    ++gCMTimer;
    if (w.gamemode == 3) {
      // Nothing in reach gives a target of nulls: no cell to use then, not cell (0, 0).
      if (mouse.rMouseD == 1 && closestMinableBlock) {
        const BlockCell t = closestMinableBlock->cell;
        if (BlockData::get(w.getFG(t.x, t.y), BlockProp::SHIFT_CLICK_SPECTATOR).asBool()) {
          if (auto block = w.getBlock(t.x, t.y)) block->useEvent();
        }
      }
    } else {
      mark("mineAndPlaceCode");
      mineAndPlaceCode();
    }
  }

  mark("transformMobs");
  game_logic_detail::transformStruckMobs(*this);

  mark("doPlayerLogic");
  doPlayerLogic();
  mark("runBlockEventsFrame");
  runBlockEventsFrame();
  mark("runWorldLogic");
  runWorldLogic();
  mark("rain");
  weather.rain();
  mark("calculateDarkness");
  calculateDarkness();
  mark("skins");
  for (const std::string& id : skins.skinLoadingCallbacks.keys()) getSkinObject(id);
}

// The respawn sequence; `dead` has reached 31.
void game_logic_detail::respawn(Game& game) {
  World& w = *game.world;
  // Comes before the slots are read, so the loop below drops what they hold after the close
  // request.
  game.inventario->requestClose(true);
  // The rule is set when its value read as a whole number is not 0 (or it is true).
  Dyn keep = game.getGameRule("keepinventory");
  if (!(keep.isBool() ? keep.asBool() : keep.asInt() != 0)) {
    for (int32_t i = 0; i < World::INVENTORY_SLOTS; ++i) {
      ItemView slot(w.inventoryItem(i));
      if (slot.isEmpty()) continue;
      game.addDrop(slot.type(), w.worldX, w.worldY, slot.count(), slot.damageValue(), slot.extras());
    }
    for (int32_t i = 0; i < 4; ++i) {
      Dyn worn = w.armors.get(i);
      if (worn.isNull()) continue;
      ArmorView piece(worn);
      std::string type = piece.type();
      if (type == "" || type == "air") continue;
      game.addDrop(type, w.worldX, w.worldY, 1, piece.damageValue(), piece.extras());
    }
    // Emptied only after every stack and armor piece has been dropped, since the drops are made
    // from these slots.
    for (int32_t i = 0; i < World::INVENTORY_SLOTS; ++i) w.setInventoryItem(i, Game::emptyItem());
    // Half the experience, rounded down, is dropped: 7 gives 3. It must be read before it is set
    // to 0 below.
    game.dropXP(w.worldX, w.worldY, static_cast<int32_t>(std::floor(w.experience * 0.5)), 0, true, false);
    Dyn armors = Dyn::array();
    for (int32_t i = 0; i < 4; ++i) armors.push(ArmorView::emptyPiece());
    w.armors = armors;
    game.updateArmorRenderers();
    w.experience = 0;
  }
  if (w.hardcore) game.setGamemode(3);
  w.riding = "";
  w.xSpeed = 0;
  w.ySpeed = 0;
  w.health = 20;
  w.food = 1000;
  w.effects = Dyn::map();
  game.resetEffectIcons();
  // Health and `dead` must both be reset, as either one alone would make the next step carry on
  // dying.
  w.dead = 0;
  game.model.characterColorTransform = {1, 1, 1, 1, 0, 0, 0, 0};
  game.model.characterRotation = 0;
  game.cantMove = false;
  // This call comes before the scene change; the second one follows once the position is the spawn
  // point, which is read after loading.
  w.savee();
  w.loadScene(1);
  w.worldX = w.spawnPoint.x;
  w.worldY = w.spawnPoint.y;
  w.savee();
  if (game.shell) game.shell->set_frame("respawn");
  ++game.sessionDeaths;
}

// The action keys of a logic step.
void game_logic_detail::actionKeys(Game& game) {
  using namespace game_logic_detail;
  World& w = *game.world;
  if (game.inventario->currentFrame == 1) {
    int32_t slot = w.selectedInventoryItem;
    ItemView held(w.inventoryItem(slot));
    if (boundKeyDown("dropItem") == 1 && w.get_selectedInventoryItemType() != "air" &&
        held.countValue().asFloat() > 0) {
      Dyn cell = game.getFurthestEmptyBlock2(true);
      double x = cell.get(0).asFloat() + 0.5;
      // World y runs opposite to cell y, and the halves aim at the middle of the cell: cell (4, 7)
      // gives (4.5, -7.5).
      double y = -cell.get(1).asFloat() - 0.5;
      std::string type = held.type();
      if (keyDown(LEFT_SHIFT) != 0) {
        game.addDrop(type, x, y, held.count(), held.damageValue(), held.extras());
        w.setInventoryItem(slot, Game::emptyItem());
      } else {
        game.addDrop(type, x, y, 1, held.damageValue(), held.extras());
        Dyn count = held.countValue();
        if (count.isString() && count.asString().empty()) w.setInventoryItemCount(slot, 1);
        w.reduceInventoryItemCount(slot);
      }
    }
    if (game.blackScreen->currentFrame == 1 && w.sleepingAnimation == 0) {
      if (boundKeyDown("tasks") == 1) {
        game.set_pawsed(true);
        game.blackScreen->gotoAndStop(ACHIEVEMENTS_PAGE);
      }
      if (boundKeyDown("commands") == 1) game.inventario->gotoAndStop("chat");
    }
  }
  // Stands outside the test for a closed inventory, because the same key also closes it.
  if (boundKeyDown("inventory") == 1 && w.sleepingAnimation == 0) {
    if (game.inventario->currentFrame == 1) game.openInventario();
    else game.inventario->requestClose();
  }
}

// The lightning transformations of struck mobs.
void game_logic_detail::transformStruckMobs(Game& game) {
  World& w = *game.world;
  for (const auto& [id, struck] : game.transformMobs) {
    // A struck mob may have died earlier in this step: its record or its entity is gone then.
    MobRecord mob(w.mobs.get(id));
    if (mob.value().isNull()) continue;
    const std::string type = mob.type();
    if (type == "pig") {
      quorant::Ref<Entity_Mob> entity = game.getMob(id);
      if (!entity) continue;
      // The new mob is spawned before the pig is removed, as its place and name are read from the
      // pig's record.
      Entity_Mob::spawnMob(game, "zombiepigman", mob.x(), mob.y(), mob.raw(MobRecord::NAME));
      if (w.riding == id) w.riding = "";
      entity->removeMob(id);
    } else if (type == "creeper") {
      mob.set(MobRecord::CHARGED, Dyn(true));
    }
  }
  game.transformMobs.clear();
}

}  // namespace varnel
