// The world screen's buttons, wheel and keys: the mouse flags they set, hotbar selection by the
// wheel and the digits, the pick into the hotbar, and the keys of the interface and screenshot.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/Game.hpp"
#include "globalsave/GlobalSave.hpp"
#include "inventory/Inventory.hpp"
#include "platform/InputTypes.hpp"
#include "screens/Menu_Pause.hpp"
#include "src/app/GameFixture.hpp"
#include "world/World.hpp"

namespace varnel_test {
namespace {

using quorant::Dyn;
using varnel::GlobalSave;
namespace KeyCode = platform::KeyCode;

class Input : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    loadSound("tick");
    open();
    world->gamemode = 0;
    // The player stands at (20.5, -10): the leg cell is (20, 11), stone fills rows 0 to 9.
    game->mouseWorldPosition = quorant::Point(21.5, -9.5);  // cell (21, 9), one cell away
    reset();
  }
  // An empty inventory with slot 0 selected, and mining under way.
  void reset() {
    for (int32_t slot = 0; slot < 45; ++slot) world->setInventoryItem(slot, varnel::Game::emptyItem());
    world->set_selectedInventoryItem(0);
    game->currentlyMining = "r";
    game->currentlyMiningBlock = {21, 9};
  }
  std::string typeAt(int32_t slot) { return world->inventoryItem(slot).get(0).toString(); }
  void fill(int32_t slot, const char* type) { world->setInventoryItem(slot, varnel::Game::item(type, 5)); }
  void fillHotbar() {
    for (int32_t slot = 0; slot < 9; ++slot) fill(slot, "d");
  }
  bool ticked() const { return game->soundCarousel.contains("tick"); }
  bool miningKept() const { return game->currentlyMining == "r" && game->currentlyMiningBlock[0] == 21; }
  bool miningCancelled() const {
    return game->currentlyMining.empty() && game->currentlyMiningBlock[0] == -10000 &&
           game->currentlyMiningBlock[1] == -10000;
  }
  // A key pressed and released within one frame of the engine.
  void press(int32_t key) {
    platform->keyDown(key);
    platform->keyUp(key);
  }
};

TEST_F(Input, ButtonsSetTheFlagsTheNextFrameReads) {
  platform->mouseDown(10, 10, 0);
  EXPECT_EQ(game->mouse.mouseD, 1);
  EXPECT_EQ(game->gCMTimer, 20) << "the closest mob is looked for at once";
  game->mouse.waitTillMouseIsUp = true;
  platform->mouseUp(10, 10, 0);
  EXPECT_EQ(game->mouse.mouseD, 0);
  EXPECT_FALSE(game->mouse.waitTillMouseIsUp);

  platform->mouseDown(10, 10, 2);
  EXPECT_EQ(game->mouse.rMouseD, 1);
  game->mouse.rMouseD = 4;  // held for some frames
  platform->mouseDown(10, 10, 2);
  EXPECT_EQ(game->mouse.rMouseD, 0) << "a second press ends an active right press";
  platform->mouseDown(10, 10, 2);
  game->mouse.waitTillRightMouseIsUp = true;
  platform->mouseUp(10, 10, 2);
  EXPECT_EQ(game->mouse.rMouseD, 0);
  EXPECT_FALSE(game->mouse.waitTillRightMouseIsUp);
}

TEST_F(Input, AltWithALeftClickPicksAndStartsNoMining) {
  world->gamemode = 1;
  for (int32_t alt : {KeyCode::LEFT_ALT, KeyCode::RIGHT_ALT}) {
    world->setInventoryItem(0, varnel::Game::emptyItem());
    platform->keyDown(alt);
    platform->mouseDown(10, 10, 0);
    EXPECT_EQ(game->mouse.mouseD, 0) << alt;
    EXPECT_EQ(typeAt(0), "r") << "the stone under the pointer came into the hotbar";
    platform->mouseUp(10, 10, 0);
    platform->keyUp(alt);
  }
  // With touch controls on the buttons do nothing, but Alt-click still picks.
  GlobalSave::touchControls = true;
  world->setInventoryItem(0, varnel::Game::emptyItem());
  platform->mouseDown(10, 10, 0);
  platform->mouseDown(10, 10, 2);
  EXPECT_EQ(game->mouse.mouseD, 0);
  EXPECT_EQ(game->mouse.rMouseD, 0);
  platform->keyDown(KeyCode::LEFT_ALT);
  platform->mouseDown(10, 10, 0);
  EXPECT_EQ(typeAt(0), "r");
}

TEST_F(Input, TheSecondClickKeyTurnsALeftClickIntoARightPressUntilTheLeftButtonIsUp) {
  GlobalSave::useRightClickKey = true;
  platform->keyDown(KeyCode::LEFT_SHIFT);  // the default "secondClick" key
  frame();
  ASSERT_TRUE(game->mouse.shifting);
  platform->mouseDown(10, 10, 0);
  EXPECT_EQ(game->mouse.mouseD, 0);
  EXPECT_EQ(game->mouse.rMouseD, 1);
  EXPECT_TRUE(game->mouse.treatingClickAsRightClick);
  game->mouse.waitTillRightMouseIsUp = true;
  platform->mouseUp(10, 10, 0);
  EXPECT_EQ(game->mouse.rMouseD, 0);
  EXPECT_FALSE(game->mouse.waitTillRightMouseIsUp);
  EXPECT_FALSE(game->mouse.treatingClickAsRightClick);

  // Without the setting the key is only a key.
  GlobalSave::useRightClickKey = false;
  frame();
  platform->mouseDown(10, 10, 0);
  EXPECT_EQ(game->mouse.mouseD, 1);
  EXPECT_EQ(game->mouse.rMouseD, 0);
}

TEST_F(Input, PicksFindMoveSwapOrMakeTheItem) {
  struct Case {
    const char* what;
    int32_t gamemode;
    int32_t carriedAt;  // -1: not carried
    bool hotbarFull;
    int32_t selectedAfter;
    const char* atSelected;  // the type in the selected slot afterwards
    const char* atSource;    // the type left where the stone was
  };
  const Case cases[] = {
      {"found in the hotbar", 0, 5, false, 5, "r", "r"},
      {"moved to the first empty hotbar slot", 0, 20, false, 3, "r", "air"},
      {"swapped with the selected slot", 0, 20, true, 1, "r", "d"},
      {"made in creative", 1, -1, false, 3, "r", nullptr},
      {"made in creative over the selected", 1, -1, true, 1, "r", nullptr},
  };
  for (const Case& c : cases) {
    reset();
    world->gamemode = c.gamemode;
    if (c.hotbarFull) {
      fillHotbar();
    } else {
      for (int32_t slot : {0, 1, 2}) fill(slot, "d");  // slot 3 is the first empty one
    }
    world->set_selectedInventoryItem(1);
    if (c.carriedAt >= 0) fill(c.carriedAt, "r");
    game->mMC();
    EXPECT_EQ(world->selectedInventoryItem, c.selectedAfter) << c.what;
    EXPECT_EQ(typeAt(c.selectedAfter), c.atSelected) << c.what;
    if (c.atSource) {
      EXPECT_EQ(typeAt(c.carriedAt), c.atSource) << c.what;
    }
    EXPECT_TRUE(miningCancelled()) << c.what;
  }
}

TEST_F(Input, PicksThatFindNothingChangeNothing) {
  struct Case {
    const char* what;
    int32_t gamemode;
    quorant::Point pointer;
    bool cantMove;
  };
  const Case cases[] = {
      {"survival, not carried", 0, {21.5, -9.5}, false},
      {"air", 1, {21.5, -11.5}, false},
      {"beyond reach (5 cells straight down)", 1, {20.5, -6.5}, false},
      {"while the player cannot move", 1, {21.5, -9.5}, true},
      {"a pointer far outside the grid", 1, {1e300, -9.5}, false},
      {"a pointer that is not a number", 1, {std::nan(""), -9.5}, false},
  };
  for (const Case& c : cases) {
    world->gamemode = c.gamemode;
    game->mouseWorldPosition = c.pointer;
    game->cantMove = c.cantMove;
    world->set_selectedInventoryItem(4);
    game->mMC();
    EXPECT_EQ(world->selectedInventoryItem, 4) << c.what;
    for (int32_t slot = 0; slot < 9; ++slot) EXPECT_EQ(typeAt(slot), "air") << c.what << slot;
    EXPECT_TRUE(miningKept()) << c.what;
  }
  game->cantMove = false;
  game->mouseWorldPosition = quorant::Point(20.5, -7.5);  // 4 cells down: within reach
  game->mMC();
  EXPECT_EQ(typeAt(0), "r");
}

TEST_F(Input, TheWheelStepsTheHotbarOnceAFrameAndWraps) {
  struct Case {
    int32_t from;
    double delta;
    int32_t to;
  };
  // A negative delta (the wheel turned toward the player) is the next slot.
  for (Case c : {Case{8, -1, 0}, {0, 1, 8}, {3, -1, 4}, {3, 1, 2}, {20, -1, 0}, {20, 1, 8}}) {
    world->selectedInventoryItem = c.from;  // a saved selection can lie beyond the hotbar
    game->mouse.mouseWheelThing = true;
    platform->wheel(c.delta);
    EXPECT_EQ(world->selectedInventoryItem, c.to) << c.from << " " << c.delta;
    EXPECT_FALSE(game->mouse.mouseWheelThing);
    frame();  // the engine forgets the frame's delta
  }
  EXPECT_TRUE(ticked());
  EXPECT_TRUE(miningCancelled());

  frame();
  world->set_selectedInventoryItem(5);
  platform->wheel(-1);
  platform->wheel(-1);
  EXPECT_EQ(world->selectedInventoryItem, 6) << "two wheel events within one frame move once";
  frame();
  platform->wheel(-1);
  EXPECT_EQ(world->selectedInventoryItem, 7) << "the next frame counts again";
}

TEST_F(Input, ASidewaysScrollOrAnOpenPauseScreenSelectsNothing) {
  frame();
  world->set_selectedInventoryItem(0);
  platform->wheel(0);  // the engine drops it; the world screen is still told
  EXPECT_EQ(world->selectedInventoryItem, 0);
  EXPECT_TRUE(game->mouse.mouseWheelThing) << "a real wheel step of the same frame still counts";
  EXPECT_FALSE(ticked());
  EXPECT_TRUE(miningKept());

  game->blackScreen->currentFrame = 2;
  platform->wheel(1);
  EXPECT_EQ(world->selectedInventoryItem, 0);
  EXPECT_FALSE(game->mouse.mouseWheelThing);
  EXPECT_FALSE(ticked());
}

TEST_F(Input, DigitsSelectTheirSlotOnlyWhenItChanges) {
  press(KeyCode::DIGIT_1 + 4);
  EXPECT_EQ(world->selectedInventoryItem, 4);
  EXPECT_TRUE(ticked());
  EXPECT_TRUE(miningCancelled());
  press(KeyCode::DIGIT_9);
  EXPECT_EQ(world->selectedInventoryItem, 8);

  game->soundCarousel.clear();
  game->currentlyMining = "r";
  game->currentlyMiningBlock = {21, 9};
  press(KeyCode::DIGIT_9);
  EXPECT_FALSE(ticked()) << "the selected slot's key plays nothing";
  EXPECT_TRUE(miningKept());
  press('0');
  EXPECT_EQ(world->selectedInventoryItem, 8);
}

TEST_F(Input, TheInterfacePickAndScreenshotKeys) {
  auto bound = [](const char* action) { return GlobalSave::getKeyBinding(action).value_or(0); };
  world->gamemode = 1;
  press(bound("gui"));
  EXPECT_TRUE(GlobalSave::hideGUI);
  press(bound("gui"));
  EXPECT_FALSE(GlobalSave::hideGUI);
  press(bound("screenshot"));
  EXPECT_TRUE(game->takeScreenshot);
  press(bound("pick"));
  EXPECT_EQ(typeAt(0), "r");

  // Held keys act once: the system's repeats of a held key do nothing.
  world->setInventoryItem(0, varnel::Game::emptyItem());
  platform->keyDown(bound("pick"));
  world->setInventoryItem(0, varnel::Game::emptyItem());
  frame();
  game->mouseWorldPosition = quorant::Point(21.5, -9.5);
  game->cantMove = false;
  platform->keyDown(bound("pick"));
  EXPECT_EQ(typeAt(0), "air");
  platform->keyUp(bound("pick"));

  // An unbound action matches no key, not even the window layer's 0 for unknown keys.
  GlobalSave::keyBindings.set("gui", Dyn::map({{"id", 0}, {"name", "None"}}));
  press(0);
  EXPECT_FALSE(GlobalSave::hideGUI);
}

TEST_F(Input, WithTheInventoryOpenOnlyEscapeActs) {
  game->inventario->currentFrame = 2;
  press(KeyCode::DIGIT_1 + 3);
  press(GlobalSave::getKeyBinding("gui").value_or(0));
  press(GlobalSave::getKeyBinding("screenshot").value_or(0));
  EXPECT_EQ(world->selectedInventoryItem, 0);
  EXPECT_FALSE(GlobalSave::hideGUI);
  EXPECT_FALSE(game->takeScreenshot);
  EXPECT_FALSE(game->get_pawsed());
  // Escape closes the inventory screen; the next one pauses.
  press(KeyCode::ESCAPE);
  EXPECT_EQ(game->inventario->currentFrame, 1);
  EXPECT_FALSE(game->get_pawsed());
  press(KeyCode::ESCAPE);
  EXPECT_TRUE(game->get_pawsed());
}

}  // namespace
}  // namespace varnel_test
