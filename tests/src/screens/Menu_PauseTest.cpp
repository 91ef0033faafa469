// The pause screen through the world screen's frames: Escape and the page switch, the paused
// page's buttons and their layout at two scene sizes, the waiting page's bar, tip and diamond,
// the screenshot page (the name, the picture's size, closing it), the achievements list's
// scrolling and its marks, and leaving the world when the save cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Main.hpp"
#include "console/Console.hpp"
#include "inventory/Inventory.hpp"
#include "online/ServiceAddresses.hpp"
#include "platform/Files.hpp"
#include "platform/InputTypes.hpp"
#include "quorant/Entity.hpp"
#include "quorant/File.hpp"
#include "quorant/Image.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Unserializer.hpp"
#include "quorant/WallClock.hpp"
#include "quorant/Web.hpp"
#include "quorant/pieces/Attrib.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "screens/ConfirmationDialog.hpp"
#include "screens/ConfirmationDialogData.hpp"
#include "screens/Menu_Pause.hpp"
#include "screens/Menu_Settings.hpp"
#include "src/app/WidgetFixture.hpp"
#include "support/TraceCapture.hpp"

namespace {

using quorant::Point;
using varnel::Game;
using varnel::Main;
using varnel::Menu_Pause;
using varnel::TextCache;
using XY = std::pair<double, double>;

XY xy(const Point& p) { return {p.x, p.y}; }

class PauseScreen : public varnel_test::WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    varnel_test::loadMenuPictures();
    game = makeGame(world);
    open();
  }
  void TearDown() override {
    quorant::File::reset();
    quorant::Web::reset();
    varnel::ServiceAddresses::setTestSiteUrl("");
    quorant::WallClock::reset();
    platform::Files::setRenameHookForTests(nullptr);
    quorant::LocalStorage::flushSaves();
    varnel::Console::resetHistory();
    WidgetFixture::TearDown();
  }
  Menu_Pause& pause() { return *game->blackScreen; }

  // Escape goes down and up between two frames.
  void escape() {
    platform->keyDown(platform::KeyCode::ESCAPE);
    platform->keyUp(platform::KeyCode::ESCAPE);
  }
  // The window and the game scene at w x h, the world screen laid out for it.
  void layOut(int w, int h) {
    platform->resize(w, h);
    app->scene->setup2D(w, h, quorant::Color(Main::SCENE_BACKGROUND));
    game->resize();
    frame();
  }
  // A cached text's point (its transform's x; y before the alignment's offset is not kept).
  static double textX(const char* id) { return TextCache::entityCache.at(id).entity->transform.getX(); }
  static double textY(const char* id) { return TextCache::entityCache.at(id).entity->transform.getY(); }
  static std::string textOf(const std::string& id) { return TextCache::entityCache.at(id).entity->text; }
  quorant::QuadPoolEntity& buttons() { return *pause().buttonEntity; }
  Point quadAt(int32_t index) { return buttons().quadTopLeft(index).value_or(Point(-1, -1)); }
  // The save object was filled since it was emptied: a save ran.
  bool saved() {
    bool ran = !world->worldData.isNull() && world->worldData.has("worldX");
    world->worldData = quorant::Dyn();
    return ran;
  }
  std::vector<double> backdropColours() { return pause().backgroundEntity->getAttrib("color")->value; }
};

// --- opening and closing ---

TEST_F(PauseScreen, EscapePausesAndShowsThePausedPageAFrameLaterAndClosesItFromEveryPage) {
  escape();
  EXPECT_TRUE(game->get_pawsed());
  EXPECT_EQ(pause().currentFrame, 1);
  frame();
  EXPECT_EQ(pause().currentFrame, 3);
  for (int32_t page : {3, 4, 6, 7}) {
    SCOPED_TRACE(page);
    game->set_pawsed(true);
    pause().gotoAndStop(page);
    escape();
    EXPECT_EQ(pause().currentFrame, 1);
    EXPECT_FALSE(game->get_pawsed());
    frame();
    EXPECT_EQ(pause().currentFrame, 1);
  }
}

TEST_F(PauseScreen, EscapeWithAnInventoryScreenOpenOnlyClosesIt) {
  game->openInventario();
  ASSERT_NE(game->inventario->currentFrame, 1);
  escape();
  frame();
  EXPECT_EQ(game->inventario->currentFrame, 1);
  EXPECT_EQ(pause().currentFrame, 1);
  EXPECT_FALSE(game->get_pawsed());
  escape();
  frame();
  EXPECT_EQ(pause().currentFrame, 3);
}

TEST_F(PauseScreen, InAScavengerHuntGameThePausedPageOpensAtOnceAndTheStartKeepsItsPause) {
  Game::Options options;
  options.scavenger = true;
  game = makeGame(world, options);
  game->scavengerView.scavengerItemsEntity = quorant::makeRef<varnel::QuadPoolEntity_MatrixState>();
  app->game = game;
  game->openPauseMenu();
  EXPECT_EQ(pause().currentFrame, 3);
  EXPECT_FALSE(game->pawsedWasManuallySet);  // the start animation holds the pause
  EXPECT_TRUE(game->get_pawsed());
  game->openPauseMenu();
  EXPECT_EQ(pause().currentFrame, 1);
  EXPECT_FALSE(game->pawsedWasManuallySet);
  EXPECT_TRUE(game->get_pawsed());
}

TEST_F(PauseScreen, EscapeWhileAWorldLoadsOrGeneratesOpensNothingWhenItEnds) {
  for (bool loading : {true, false}) {
    SCOPED_TRACE(loading ? "loading" : "generating");
    // A generation step ends its stage in a frame: each frame starts one more, the last stage's.
    auto busy = [&] {
      if (loading)
        world->loadingWorld = true;
      else
        game->worldGen.making = true;
    };
    busy();
    frame();
    EXPECT_EQ(pause().currentFrame, 2);
    escape();
    for (int i = 0; i < 3; ++i) {
      busy();
      frame();
      EXPECT_EQ(pause().currentFrame, 2);
    }
    world->loadingWorld = false;
    game->worldGen.making = false;
    frame();
    // Leaving the waiting page unpaused the world before the request was looked at.
    EXPECT_EQ(pause().currentFrame, 1);
    EXPECT_FALSE(game->get_pawsed());
    frame();
    EXPECT_EQ(pause().currentFrame, 1);
  }
}

// --- the page switch ---

TEST_F(PauseScreen, TheShownPageChangesNothingAndEveryEntryToThePausedPageSaves) {
  draws = {0.5};
  pause().gotoAndStop(2);
  frame(5);  // the world screen switches to 1 while it plays: stay on the page by hand
  pause().currentFrame = 2;
  const int32_t tip = pause().generatingTipNum;
  pause().generatingTimer = 7;
  draws = {0.99};
  pause().gotoAndStop(2);
  EXPECT_EQ(pause().generatingTipNum, tip);
  EXPECT_EQ(pause().generatingTimer, 7);

  game->set_pawsed(true);
  saved();
  for (int32_t from : {1, 4, 6}) {
    SCOPED_TRACE(from);
    pause().currentFrame = from;
    pause().gotoAndStop(3);
    EXPECT_TRUE(saved());
    pause().gotoAndStop(3);
    EXPECT_FALSE(saved());
  }
  pause().gotoAndStop(6);
  pause().gotoAndStop(7);
  EXPECT_FALSE(saved());
}

TEST_F(PauseScreen, TheBackdropIsAVerticalGradientPerPageAndTheOptionsKeepTheLastOne) {
  auto colours = [](std::array<double, 4> top, std::array<double, 4> bottom) {
    std::vector<double> v;
    for (bool atTop : {true, false, true, true, false, false}) {
      const auto& c = atTop ? top : bottom;
      v.insert(v.end(), c.begin(), c.end());
    }
    return v;
  };
  const auto paused = colours({145 / 255.0, 162 / 255.0, 206 / 255.0, 0.75}, {61 / 255.0, 79 / 255.0, 119 / 255.0, 0.83});
  const auto waiting = colours({0, 0, 145 / 255.0, 1}, {0, 0, 0, 1});
  pause().gotoAndStop(2);
  EXPECT_EQ(backdropColours(), waiting);
  pause().gotoAndStop(4);
  EXPECT_EQ(backdropColours(), waiting);
  for (int32_t page : {3, 6, 7}) {
    pause().gotoAndStop(2);
    pause().gotoAndStop(page);
    EXPECT_EQ(backdropColours(), paused) << page;
  }
  pause().gotoAndStop(4);
  EXPECT_EQ(backdropColours(), paused);
  // The backdrop covers the scene: the unit quad moved by half and scaled to it.
  layOut(1104, 828);
  EXPECT_EQ(pause().backgroundEntity->transform.getX(), 552);
  EXPECT_EQ(pause().backgroundEntity->transform.values[0], 1104);
  EXPECT_EQ(pause().backgroundEntity->transform.values[5], 828);
}

TEST_F(PauseScreen, ADisabledMenuButtonNeverHoversOrClicksAndShowsWashedOut) {
  auto pool = widgetPool(27);
  int clicks = 0;
  bool held = false;
  auto draw = [&](bool disabled) {
    pool->clearPool();
    held = Menu_Pause::addMenuButton("b", *pool, 10, 20, 100, 30, 2, [&] { ++clicks; }, disabled);
  };
  // The fake platform hands each event over at once: the button sees it in the frame it comes.
  pointer(50, 30);
  draw(true);
  frame();
  platform->mouseDown(50, 30);
  draw(true);
  EXPECT_FALSE(held);
  frame();
  platform->mouseUp(50, 30);
  draw(true);
  frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(app->getUIHover(), "");
  // Two nine-slices of the idle cell, the second one washed out.
  ASSERT_EQ(pool->numQuads, 18);
  auto q = pool->quadAt(0);
  ASSERT_TRUE(q);
  EXPECT_EQ(q->texPosition.x, 0);
  EXPECT_EQ(pool->extraValues("colorOffset")[0], 0.0);
  EXPECT_DOUBLE_EQ(pool->extraValues("colorOffset")[9 * 24], 0.4);
  EXPECT_DOUBLE_EQ(pool->extraValues("color")[9 * 24], 0.6);

  // Enabled: hovered (cell 32), held (cell 16, true), clicked on the release.
  draw(false);
  frame();
  draw(false);
  EXPECT_EQ(pool->quadAt(0)->texPosition.x, 32);
  EXPECT_FALSE(held);
  frame();
  platform->mouseDown(50, 30);
  draw(false);
  EXPECT_TRUE(held);
  EXPECT_EQ(pool->quadAt(0)->texPosition.x, 16);
  frame();
  platform->mouseUp(50, 30);
  draw(false);
  frame();
  EXPECT_EQ(clicks, 1);
}

// --- the paused page ---

TEST_F(PauseScreen, ThePausedPageLaysOutOnWholePixelsAndItsLabelsSinkWhileHeld) {
  struct Size {
    int w, h;
  };
  struct Button {
    const char* id;
    int x, y;  // frame coordinates of the box
    int w, h;
    double labelX, labelY;
    double sink;
    int firstQuad;
  };
  const Button table[] = {{"pauseBackToGame", 130, 176, 292, 50, 276, 203, 2.5, 0},
                          {"pauseHelp", 46, 237, 150, 39, 121, 256, 1.925, 18},
                          {"pauseSettings", 201, 237, 150, 39, 276, 256, 1.925, 36},
                          {"pauseAchievements", 357, 237, 150, 39, 432, 256, 1.925, 54},
                          {"pauseQuit", 150, 287, 252, 46, 276, 310, 2.5, 72}};
  for (Size s : {Size{552, 414}, Size{1104, 828}, Size{553, 415}}) {
    SCOPED_TRACE(testing::Message() << s.w << " x " << s.h);
    layOut(s.w, s.h);
    game->set_pawsed(true);
    pause().gotoAndStop(3);
    pointer(1, 1);
    frame();
    const double x0 = s.w / 2.0 - 276, y0 = s.h / 2.0 - 207;
    EXPECT_EQ(buttons().numQuads, 90);
    for (const Button& b : table) {
      SCOPED_TRACE(b.id);
      EXPECT_EQ(xy(quadAt(b.firstQuad)), XY(std::trunc(x0 + b.x), std::trunc(y0 + b.y)));
      EXPECT_DOUBLE_EQ(textX(b.id), x0 + b.labelX);
      const double idleY = textY(b.id);
      const Point inside(std::trunc(x0 + b.x) + 5, std::trunc(y0 + b.y) + 5);
      holdAt(inside);
      EXPECT_DOUBLE_EQ(textX(b.id), x0 + b.labelX + b.sink);
      EXPECT_DOUBLE_EQ(textY(b.id), idleY + b.sink);
      EXPECT_EQ(buttons().quadAt(b.firstQuad)->texPosition.x, 16);
      // Released elsewhere: nothing happens.
      pointer(1, 1);
      release(Point(1, 1));
      EXPECT_EQ(pause().currentFrame, 3);
    }
    EXPECT_EQ(textOf("pauseText"), "Paused");
    EXPECT_DOUBLE_EQ(textX("pauseTextBG"), x0 + 276);
    EXPECT_DOUBLE_EQ(textY("pauseTextBG"), textY("pauseText") + 4);
    EXPECT_EQ(textOf("pauseQuit"), "Save and Quit");
  }
}

TEST_F(PauseScreen, EachButtonOfThePausedPageDoesItsJob) {
  std::vector<std::string> opened;
  quorant::Web::set_opener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  varnel::ServiceAddresses::setTestSiteUrl("https://example.test");
  auto openPaused = [&] {
    game->set_pawsed(true);
    pause().gotoAndStop(3);
    frame();
  };
  const Point backToGame(200, 190), help(100, 250), options(250, 250), achievements(400, 250), quit(250, 300);

  openPaused();
  click(help);
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.test/1/wiki"});
  EXPECT_EQ(pause().currentFrame, 3);
  EXPECT_TRUE(game->get_pawsed());

  click(options);
  EXPECT_EQ(pause().currentFrame, 4);
  ASSERT_TRUE(app->settings);
  EXPECT_EQ(app->settings->renderLayerBase, 25);
  EXPECT_EQ(app->settings->currentFrame, 1);
  // The settings screen's way back: the paused page again, with another save.
  saved();
  app->settings->backCallback();
  EXPECT_EQ(pause().currentFrame, 3);
  EXPECT_TRUE(saved());

  click(achievements);
  EXPECT_EQ(pause().currentFrame, 6);
  pause().gotoAndStop(3);
  frame();

  click(backToGame);
  EXPECT_EQ(pause().currentFrame, 1);
  EXPECT_FALSE(game->get_pawsed());

  // Without a site "Wiki/Help" says so over the paused world, and "Okay" closes the notice.
  varnel::ServiceAddresses::setTestSiteUrl("");
  varnel::ServiceAddresses::setTestBuildSettingsEmpty(true);
  openPaused();
  opened.clear();
  click(help);
  varnel::ConfirmationDialog& notice = *app->confirmationDialog;
  ASSERT_TRUE(notice.visible);
  EXPECT_EQ(notice.dialogData->bodyText, "This copy of Varnel has no address configured for the wiki.");
  // Laid out from the next frame on.
  frame();
  click(Point(notice.affirmButtonX + notice.affirmButtonWidth / 2, notice.buttonsY + 13));
  EXPECT_FALSE(notice.visible);
  EXPECT_EQ(pause().currentFrame, 3);
  EXPECT_TRUE(game->get_pawsed());
  EXPECT_EQ(opened, std::vector<std::string>{});

  openPaused();
  world->worldX = 7.5;
  world->saveStorage = quorant::LocalStorage::open("quitter", "Worlds");
  click(quit);
  EXPECT_EQ(app->frame, "menu");
  EXPECT_EQ(app->mainMenu->currentFrame, 1);
  EXPECT_TRUE(world->isClosed());
  EXPECT_DOUBLE_EQ(quorant::Unserializer::run(platform::Files::readFile(world->saveStorage->fullPath))
                       .get("data")
                       .get("worldX")
                       .asFloat(),
                   7.5);

  // The settings screen outlives this world: its way back reaches a world screen no more.
  std::weak_ptr<Game> left = game;
  app->game.reset();
  game.reset();
  EXPECT_TRUE(left.expired());
  app->settings->backCallback();
}

TEST_F(PauseScreen, AScavengerHuntGameLeavesByDisconnect) {
  game->isScavenger = true;
  game->scavengerView.scavengerStartAnimationEnded = true;
  pause().gotoAndStop(3);
  pause().run();
  EXPECT_EQ(textOf("pauseQuit"), "Disconnect");
}

// --- the waiting page ---

TEST_F(PauseScreen, TheLoadingBarFillsFromFourPixelsOnAndIsNotClamped) {
  struct Case {
    double bar;
    int filled;  // pixels; 0 for no fill quads
    double clip;
  } cases[] = {{0, 0, 0}, {0.026, 0, 0}, {0.027, 5, 3}, {0.5, 84, 3}, {0.994, 168, 4}, {1, 168, 4}, {1.2, 202, 3}};
  layOut(1104, 828);
  world->loadingWorld = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bar);
    frame();
    // The world screen writes the progress before it runs the page.
    pause().loadingBar = c.bar;
    pause().run();
    // The trough's nine slices, then the fill's when it shows; the trough at frame (192, 264).
    EXPECT_EQ(xy(quadAt(0)), XY(468, 471));
    ASSERT_EQ(buttons().numQuads, c.filled ? 18 : 9);
    if (c.filled) {
      auto right = buttons().quadAt(9 + 8);  // the fill's lower right corner
      ASSERT_TRUE(right);
      EXPECT_DOUBLE_EQ(right->position.x + right->size.x, 468 + c.filled);
      EXPECT_EQ(buttons().quadAt(9)->texPosition.x, 3);
      // The cell's right end past its one-texel middle: 1 texel wide, the full bar's 2 (rounded).
      EXPECT_EQ(buttons().quadAt(9 + 2)->texSize.x, c.clip - 2);
    }
  }
}

TEST_F(PauseScreen, TheTipShowsFromThe21stFrameAndTheDiamondCyclesFirstThirdSecond) {
  world->loadingWorld = true;
  draws = {0.99};
  app->tick = 0;
  for (int f = 1; f <= 21; ++f) {
    const uint32_t tick = app->tick;
    frame();
    // The frame ran at `tick`: the diamond's clip x by tick / 4.
    auto clip = [&] {
      for (const auto& u : pause().spinningDiamond->uniforms)
        if (u.name == "texClip") return u.value.numbers()[0];
      return 1.0;
    }();
    EXPECT_EQ(clip, -81.0 * ((tick / 4) % 3)) << tick;
    const bool tipShown = TextCache::entityCache.count("generatingTip") &&
                          TextCache::entityCache.at("generatingTip").entity->text == Menu_Pause::generatingTips[8];
    EXPECT_EQ(tipShown, f == 21) << f;
  }
  EXPECT_EQ(pause().generatingTipNum, 8);
  EXPECT_EQ(textOf("generatingTitle"), "Loading world...");
  EXPECT_EQ(std::string(Menu_Pause::generatingTips[5]).size(), 36u);
}

// --- the screenshot page ---

TEST_F(PauseScreen, AScreenshotIsOfferedUnderTheLocalTimeEveryFieldTwoDigits) {
  auto at = [](int year, int month, int day, int h, int m, int s) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = h;
    local.tm_min = m;
    local.tm_sec = s;
    local.tm_isdst = -1;
    const double ms = static_cast<double>(std::mktime(&local)) * 1000 + 250;
    quorant::WallClock::setSource([ms] { return ms; });
    return Menu_Pause::screenshotFileName(quorant::WallClock::localDateAndTime());
  };
  EXPECT_EQ(at(2024, 3, 5, 9, 7, 3), "Varnel-240305-090703.png");
  EXPECT_EQ(at(2100, 12, 31, 23, 59, 58), "Varnel-001231-235958.png");
  EXPECT_EQ(at(2009, 1, 1, 0, 0, 0), "Varnel-090101-000000.png");
}

TEST_F(PauseScreen, TheScreenshotShowsAtMostHalfTheFrameKeepingItsShape) {
  struct Case {
    int w, h;
    double shownW, shownH;
  } cases[] = {{552, 414, 276, 207}, {800, 300, 276, 103.5}, {300, 600, 103.5, 207}};
  game->set_pawsed(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    pause().setScreenshot(quorant::makeRef<quorant::Image>(c.w, c.h, 0x00336699));
    pause().gotoAndStop(7);
    pause().run();
    const quorant::Matrix4& t = pause().screenshotEntity->transform;
    EXPECT_DOUBLE_EQ(t.values[0], c.shownW);
    EXPECT_DOUBLE_EQ(t.values[5], c.shownH);
    EXPECT_DOUBLE_EQ(t.getX(), 276);
    EXPECT_DOUBLE_EQ(t.getY(), 189);
    pause().gotoAndStop(1);
  }
}

// The picture's pixels and the saved file need a real context: the pictures test has them.
TEST_F(PauseScreen, TheScreenshotKeyShowsThePageAndCloseGoesBackToTheGame) {
  game->takeScreenshot = true;
  frame();
  ASSERT_EQ(pause().currentFrame, 7);
  EXPECT_TRUE(game->get_pawsed());
  ASSERT_TRUE(pause().screenshot);
  EXPECT_EQ(pause().screenshot->width, 552);
  EXPECT_EQ(pause().screenshot->height, 414);
  click(Point(370, 320));
  EXPECT_EQ(pause().currentFrame, 1);
  EXPECT_FALSE(game->get_pawsed());
}

// --- the achievements page ---

class AchievementsPage : public PauseScreen {
 protected:
  void SetUp() override {
    PauseScreen::SetUp();
    game->set_pawsed(true);
    pause().gotoAndStop(6);
    pointer(1, 1);
    frame();
  }
  double& scroll() { return pause().achievementsScrollPosition; }
  // The bottom of the scroll range: as far as one wheel step down from well below it goes.
  double bottom() {
    scroll() = 5000;
    pointer(200, 200);
    platform->wheel(-1);
    frame();
    return scroll();
  }
  // Quads: "Close" 0 to 8, the panel 9 to 17, the arrows 18 and 19, the thumb 20 to 28, its grip
  // 29, then the visible rows' marks.
  double thumbTop() { return quadAt(20).y; }
  double thumbHeight() {
    auto last = buttons().quadAt(28);
    return last->position.y + last->size.y - thumbTop();
  }
};

TEST_F(AchievementsPage, TheListScrollsOverItsContentByWheelArrowsAndThumb) {
  EXPECT_EQ(bottom(), 1028 - 270);
  EXPECT_NEAR(thumbHeight(), 60, 1e-9);

  // The wheel: 16 a step over the panel with the button up, never outside it or while held.
  scroll() = 100;
  pointer(200, 200);
  platform->wheel(1);
  frame();
  EXPECT_EQ(scroll(), 84);
  platform->wheel(-1);
  frame();
  EXPECT_EQ(scroll(), 100);
  pointer(500, 200);
  platform->wheel(1);
  frame();
  EXPECT_EQ(scroll(), 100);
  holdAt(Point(200, 200));
  platform->wheel(1);
  frame();
  EXPECT_EQ(scroll(), 100);
  release(Point(200, 200));

  // The arrows: 8 a frame while held, stopping at the ends.
  const Point up(460, 65), down(460, 315);
  scroll() = 12;
  holdAt(up);
  EXPECT_EQ(scroll(), 4);
  frame();
  EXPECT_EQ(scroll(), 0);
  release(up);
  scroll() = 750;
  holdAt(down);
  frame(3);
  EXPECT_EQ(scroll(), 758);
  release(down);

  // The thumb: dragged, clamped at both ends, grabbed while the button stays down off it.
  scroll() = 0;
  frame();
  const Point grab(470, thumbTop() + 10);
  holdAt(grab);
  pointer(470, grab.y + 113);  // half the track: half the content
  frame();
  EXPECT_NEAR(scroll(), 113.0 / 226 * 1028, 1e-9);
  pointer(600, 2000);
  frame();
  EXPECT_EQ(scroll(), 758);
  pointer(600, -500);
  frame();
  EXPECT_EQ(scroll(), 0);
  release(Point(600, -500));

  // Kept when the page is left and opened again.
  scroll() = 321;
  pause().gotoAndStop(3);
  pause().gotoAndStop(6);
  frame();
  EXPECT_EQ(scroll(), 321);
}

TEST_F(AchievementsPage, NotesForCreativeAndCheatsMoveTheListDown) {
  const double L = 56;
  frame();
  EXPECT_EQ(textY("achievementName0"), L + 8);
  world->gamemode = 1;
  world->cheats = true;
  app->API->loggedIn = true;
  frame();
  EXPECT_EQ(bottom(), 1061 - 270);
  scroll() = 0;
  frame();
  EXPECT_EQ(textY("achievementName0"), L + 8 + 33);
  EXPECT_EQ(textOf("achievementDisclaimer1"), "(You will not get achievements while in creative mode.)");
  EXPECT_EQ(textY("achievementDisclaimer2") - textY("achievementDisclaimer1"), 11);
}

TEST_F(AchievementsPage, MarksAreCutToThePanelAndIndexesPastTheWorldsListAreLocked) {
  world->achieve = quorant::Dyn::array({quorant::Dyn(1)});
  scroll() = 14;
  frame();
  // The first row, 6 pixels above the panel's inside: its check mark shows its lower 8 rows.
  auto mark = buttons().quadAt(30);
  ASSERT_TRUE(mark);
  EXPECT_EQ(xy(mark->size), XY(18, 8));
  EXPECT_EQ(xy(mark->texPosition), XY(69, 211));
  EXPECT_EQ(xy(mark->texSize), XY(9, 4));
  EXPECT_TRUE(TextCache::entityCache.at("achievementName0").color.equals(quorant::Color(0xFF00AA00)));
  // Past the world's list: locked, a dash, red.
  EXPECT_TRUE(TextCache::entityCache.at("achievementName1").color.equals(quorant::Color(0xFFAA0000)));
  EXPECT_EQ(xy(buttons().quadAt(31)->texPosition), XY(69, 215));

  pointer(250, 366);
  click(Point(276, 366));
  EXPECT_EQ(pause().currentFrame, 3);
}

// --- leaving when the save cannot be written ---

TEST_F(PauseScreen, LeavingStaysWhenTheSaveFailsAndTheFileStaysWhole) {
  world->saveStorage = quorant::LocalStorage::open("kept", "Worlds");
  world->worldX = 1.5;
  ASSERT_TRUE(world->savee());
  const std::string path = world->saveStorage->fullPath;
  const std::string before = platform::Files::readFile(path);
  platform::Files::setRenameHookForTests([](const std::string&, const std::string&) { return false; });
  world->worldX = 9.5;
  EXPECT_FALSE(world->savee());

  // "Save and Quit": the page and the world stay, the lines say why.
  game->set_pawsed(true);
  pause().gotoAndStop(3);
  frame();
  click(Point(250, 300));
  EXPECT_EQ(app->frame, "game");
  EXPECT_EQ(pause().currentFrame, 3);
  EXPECT_FALSE(world->isClosed());
  EXPECT_EQ(platform::Files::readFile(path), before);
  EXPECT_NE(std::find_if(varnel::Console::messageHistory.begin(), varnel::Console::messageHistory.end(),
                         [](const varnel::ConsoleMessage& m) {
                           return m.text == "[ERROR] Could not save game! Your browser storage may be limited.";
                         }),
            varnel::Console::messageHistory.end());

  // Once the write works again the player can leave.
  platform::Files::setRenameHookForTests(nullptr);
  game->exit();
  EXPECT_EQ(app->frame, "menu");
  EXPECT_NE(platform::Files::readFile(path), before);
}

}  // namespace
