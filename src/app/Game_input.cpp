// The world screen's buttons, wheel and keys. They do not act on the world themselves: they set
// the mouse flags that the next frame's mining, placing and item use read, change the selected
// hotbar slot, pick the block under the pointer into the hotbar, and raise the interface and
// screenshot requests. Held keys (walking, jumping, flying) are read by the physical step.
#include <optional>
#include <string_view>

#include "app/Game.hpp"
#include "app/Main.hpp"
#include "globalsave/GlobalSave.hpp"
#include "inventory/Inventory.hpp"
#include "platform/InputTypes.hpp"
#include "quorant/Quorant.hpp"
#include "screens/Menu_Pause.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

namespace game_input_detail {

constexpr int32_t HOTBAR_LAST = 8;
constexpr int32_t CLOSED_FRAME = 1;

int32_t keyFrames(int32_t code) {
  return code != 0 && quorant::Quorant::instance ? quorant::Quorant::instance->keyDown(code) : 0;
}
// The key bound to an action, or none: an unbound action (0) matches no key, since the window
// layer reports keys it does not know as 0 too.
bool isBound(std::string_view action, int32_t keyCode) {
  auto code = GlobalSave::getKeyBinding(action);
  return code && *code != 0 && *code == keyCode;
}
void preventDefault(Main* app) {
  if (app) app->keyPreventDefault();
}

// Selects a hotbar slot and cancels the mining in progress.
void selectHotbarSlot(Game& game, int32_t slot) {
  game.world->set_selectedInventoryItem(slot);
  game.updateSelectedInventoryItemStuff(true);
  // A new selection cancels any mining in progress.
  game.currentlyMining.clear();
  game.currentlyMiningBlock = {-10000, -10000};
}

}  // namespace game_input_detail

// The world screen's buttons, wheel and keys: they set the mouse flags that
// the next frame's actions read, select hotbar slots and pick blocks.
void Game::mD2() {
  using namespace game_input_detail;
  if (keyFrames(platform::KeyCode::LEFT_ALT) != 0 || keyFrames(platform::KeyCode::RIGHT_ALT) != 0) {
    mMC();
    return;
  }
  if (GlobalSave::touchControls) return;
  if (mouse.shifting) {
    mouse.treatingClickAsRightClick = true;
    rightClickDown();
    return;
  }
  mouse.mouseD = 1;
  gCMTimer = 20;
}

void Game::mU2() {
  if (GlobalSave::touchControls) return;
  if (mouse.treatingClickAsRightClick) {
    mouse.rMouseD = 0;
    mouse.waitTillRightMouseIsUp = false;
    mouse.treatingClickAsRightClick = false;
  } else {
    mouse.mouseD = 0;
    mouse.waitTillMouseIsUp = false;
  }
}

void Game::rMD() {
  if (GlobalSave::touchControls) return;
  rightClickDown();
}

// The right press shared by the right button, the left one with the second-click key and the
// touch controls: a second press ends an active one.
void Game::rightClickDown() {
  // A second press ends a right press that is still active.
  mouse.rMouseD = mouse.rMouseD != 0 ? 0 : 1;
}

void Game::rMU() {
  if (GlobalSave::touchControls) return;
  mouse.rMouseD = 0;
  mouse.waitTillRightMouseIsUp = false;
  mouse.treatingClickAsRightClick = false;
}

void Game::mMC() {
  using namespace game_input_detail;
  if (cantMove) return;
  std::optional<quorant::Point> target = selectedBlock();
  if (!target) return;
  auto x = static_cast<int32_t>(target->x);
  auto y = static_cast<int32_t>(target->y);
  if (world->getFG(x, y) == "air") return;
  World& w = *world;
  int32_t found = -1;
  for (int32_t slot = 0; slot < World::INVENTORY_SLOTS && found < 0; ++slot)
    if (blockMatchesItem(x, y, w.inventoryItem(slot))) found = slot;
  auto firstEmptyHotbarSlot = [this] {
    for (int32_t slot = 0; slot <= HOTBAR_LAST; ++slot)
      if (isEmpty(slot)) return slot;
    return -1;
  };
  int32_t select;
  if (found >= 0 && found <= HOTBAR_LAST) {
    select = found;
  } else if (found > HOTBAR_LAST) {
    int32_t free = firstEmptyHotbarSlot();
    if (free >= 0) {
      w.setInventoryItem(free, w.inventoryItem(found));
      w.setInventoryItem(found, emptyItem());
      select = free;
    } else {
      select = w.selectedInventoryItem;
      Dyn held = w.inventoryItem(select);
      w.setInventoryItem(select, w.inventoryItem(found));
      w.setInventoryItem(found, held);
    }
  } else if (w.gamemode == 1) {
    int32_t free = firstEmptyHotbarSlot();
    select = free >= 0 ? free : w.selectedInventoryItem;
    w.setInventoryItem(select, itemFromBlock(x, y));
  } else {
    return;
  }
  game_input_detail::selectHotbarSlot(*this, select);
}

void Game::mouseWheelHandler() {
  using namespace game_input_detail;
  double delta = quorant::Quorant::instance ? quorant::Quorant::instance->mouseWheelDelta : 0;
  // The engine drops wheel events without a vertical delta; one that comes anyway changes nothing.
  if (delta == 0) return;
  if (mouse.mouseWheelThing && blackScreen && blackScreen->currentFrame == CLOSED_FRAME) {
    requestSound("tick");
    int32_t s = world->selectedInventoryItem;
    bool next = delta < 0;
    int32_t slot;
    if (s < 0 || s > HOTBAR_LAST)
      slot = next ? 0 : HOTBAR_LAST;
    else if (next)
      slot = s == HOTBAR_LAST ? 0 : s + 1;
    else
      slot = s == 0 ? HOTBAR_LAST : s - 1;
    game_input_detail::selectHotbarSlot(*this, slot);
  }
  // At most one wheel step a frame.
  mouse.mouseWheelThing = false;
}

void Game::onKeyDown(int32_t keyCode) {
  using namespace game_input_detail;
  // Only the first frame of a press acts; the system's key repeat does not.
  if (keyCode == 0 || keyFrames(keyCode) != 1) return;
  if (keyCode == platform::KeyCode::ESCAPE) {
    openPauseMenu();
    return;
  }
  bool screensClosed = inventario && inventario->currentFrame == CLOSED_FRAME && blackScreen &&
                       blackScreen->currentFrame == CLOSED_FRAME;
  if (!screensClosed) return;
  if (isBound("gui", keyCode)) {
    GlobalSave::hideGUI = !GlobalSave::hideGUI;
    preventDefault(mainOf(shell));
  }
  if (isBound("pick", keyCode)) {
    mMC();
    preventDefault(mainOf(shell));
  }
  if (isBound("screenshot", keyCode)) {
    takeScreenshot = true;
    preventDefault(mainOf(shell));
  }
  if (keyCode >= platform::KeyCode::DIGIT_1 && keyCode <= platform::KeyCode::DIGIT_9) {
    int32_t slot = keyCode - platform::KeyCode::DIGIT_1;
    if (slot != world->selectedInventoryItem) {
      requestSound("tick");
      game_input_detail::selectHotbarSlot(*this, slot);
    }
  }
}

}  // namespace varnel
