// The death screen in the mode "respawn": its question and buttons by world kind and scene
// width, going back into the same world screen, leaving (and staying when the save fails), and
// the backdrop after a resize.
#include <gtest/gtest.h>

#include <string>

#include "app/Main.hpp"
#include "platform/Files.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "screens/Menu_Respawn.hpp"
#include "src/app/WidgetFixture.hpp"
#include "ui/Console.hpp"

namespace {

using quorant::Point;
using varnel::Main;
using varnel::TextCache;

// Puts the application on its death screen over an open world, then drives it with pointer events
// and frames. Each test reads the result from the cached texts, the button quads and the
// application's current frame name.
class RespawnScreen : public varnel_test::WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    varnel_test::loadMenuPictures();
    open();
    app->set_frame("respawn");
    pointer(1, 1);
    frame();
    // A fatal failure here skips the test body, which matters because screen() dereferences this
    // pointer unchecked.
    ASSERT_TRUE(app->respawn);
  }
  void TearDown() override {
    // The hook is static and outlives a test, so it is cleared before the flush; otherwise pending
    // saves would still meet a failing rename.
    platform::Files::setRenameHookForTests(nullptr);
    quorant::LocalStorage::flushSaves();
    varnel::Console::resetHistory();
    WidgetFixture::TearDown();
  }
  varnel::Menu_Respawn& screen() { return *app->respawn; }
  static std::string textOf(const char* id) { return TextCache::entityCache.at(id).entity->text; }
  static double textX(const char* id) { return TextCache::entityCache.at(id).entity->transform.getX(); }
  // A missing quad gives (-1, -1), so a wrong index fails a comparison instead of reading an empty
  // optional.
  Point quadAt(int32_t i) { return screen().buttonEntity->quadTopLeft(i).value_or(Point(-1, -1)); }
};

TEST_F(RespawnScreen, AsksAndOffersTwoButtonsLaidOutFromTheWidth) {
  for (bool hardcore : {false, true}) {
    SCOPED_TRACE(hardcore ? "hardcore" : "survival");
    world->hardcore = hardcore;
    // The screen stays open while the flag flips: one frame must be enough to reword the texts.
    frame();
    EXPECT_EQ(textOf("deathText"), hardcore ? "You died! Spectate?" : "You died! Respawn?");
    EXPECT_EQ(textOf("respawn"), hardcore ? "Spectate" : "Respawn");
    EXPECT_EQ(textOf("mainMenu"), "Main menu");
  }
  // 552 wide: the buttons at 101 and 286, the captions centred at 183 and 368.
  EXPECT_EQ(quadAt(0).x, 101);
  EXPECT_EQ(quadAt(0).y, 73);
  // A button is a nine-slice, so quad 9 starts the second one. From the centre 276, the left edges
  // are 276 - 175 = 101 and 276 + 10 = 286.
  EXPECT_EQ(quadAt(9).x, 286);
  EXPECT_EQ(textX("respawn"), 183);
  EXPECT_EQ(textX("mainMenu"), 368);
  // Held, a caption moves a pixel right.
  pointer(150, 85);
  frame();
  platform->mouseDown(150, 85);
  frame();
  EXPECT_EQ(textX("respawn"), 184);
  EXPECT_EQ(textX("mainMenu"), 368);
  platform->mouseUp(400, 200);
  frame();
}

TEST_F(RespawnScreen, RespawnGoesBackIntoTheSameWorldScreen) {
  const varnel::Game* before = app->game.get();
  click(Point(150, 85));
  EXPECT_EQ(app->frame, "game");
  EXPECT_EQ(app->game.get(), before);
  EXPECT_FALSE(world->isClosed());
}

TEST_F(RespawnScreen, MainMenuSavesAndLeavesUnlessTheSaveFails) {
  world->saveStorage = quorant::LocalStorage::open("dead", "Worlds");
  // Makes the save's rename fail, so the first click must leave both the screen and the world
  // open.
  platform::Files::setRenameHookForTests([](const std::string&, const std::string&) { return false; });
  click(Point(350, 85));
  EXPECT_EQ(app->frame, "respawn");
  EXPECT_FALSE(world->isClosed());
  EXPECT_FALSE(varnel::Console::messageHistory.empty());

  platform::Files::setRenameHookForTests(nullptr);
  click(Point(350, 85));
  EXPECT_EQ(app->frame, "menu");
  EXPECT_TRUE(world->isClosed());
  EXPECT_TRUE(std::filesystem::exists(world->saveStorage->fullPath));
}

TEST_F(RespawnScreen, AResizeStretchesTheBackdropAndTheButtonsFollowTheWidth) {
  platform->resize(1104, 828);
  app->scene->setup2D(1104, 828, quorant::Color(Main::SCENE_BACKGROUND));
  app->resize();
  // Read before any frame runs: the resize alone must stretch the backdrop. The unit quad is
  // scaled to the scene and centred at half its size.
  const quorant::Matrix4& t = screen().backgroundEntity->transform;
  EXPECT_EQ(t.values[0], 1104);
  EXPECT_EQ(t.values[5], 828);
  EXPECT_EQ(t.getX(), 552);
  EXPECT_EQ(t.getY(), 414);
  frame();
  // The offsets from the centre stay fixed while the width doubles, giving 377 and 562.
  EXPECT_EQ(quadAt(0).x, 552 - 175);
  EXPECT_EQ(quadAt(9).x, 552 + 10);
}

}  // namespace
