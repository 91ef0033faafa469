// The first-play tutorial and the touch controls as their pools and the text cache hold them, on
// the 552 x 414 game scene at 50 frames a second: the tutorial's states from the five-second wait
// through the steps still open to the completed and saved settings, its elements' rise and fade,
// the mining step's click rhythm and looks, the key labels; the touch pad's pieces and buttons at
// two sizes, lit where pressed, and when they are drawn at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "globalsave/GlobalSave.hpp"
#include "hud/TutorialAndTouch.hpp"
#include "inventory/Inventory.hpp"
#include "player/PlayerMovement.hpp"
#include "quorant/BitmapFontEntity.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Geom.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Scene.hpp"
#include "scavenger/ScavengerView.hpp"
#include "src/app/GameFixture.hpp"
#include "ui/TextCache.hpp"
#include "world/World.hpp"

namespace tutorial_touch_test {

using quorant::Dyn;
using quorant::QuadPoolEntity;
using varnel::GlobalSave;
using varnel::TextCache;

constexpr double EPS = 1e-9;
constexpr double W = 552;
constexpr double H = 414;

// A quad's corners as drawn: the smallest and largest x and y of its six vertices.
struct Bounds {
  double left, top, right, bottom;
};
Bounds boundsOf(const QuadPoolEntity& pool, int32_t i) {
  const std::vector<double>& v = pool.vertices();
  Bounds b{1e9, 1e9, -1e9, -1e9};
  for (int32_t k = 0; k < 6; ++k) {
    const double x = v[static_cast<size_t>(18 * i + 3 * k)], y = v[static_cast<size_t>(18 * i + 3 * k + 1)];
    b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x), std::max(b.bottom, y)};
  }
  return b;
}

class TutorialTouch : public varnel_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    world->gamemode = 0;
    GlobalSave::completedTutorial = false;
  }
  varnel::TutorialAndTouch& t() { return game->tutorialTouch; }
  // A new world screen on the same world: the tutorial from its start.
  void reopen() { game = makeGame(world); }
  // `count` frames of the tutorial routine, each on a cleared scene.
  void draw(int count = 1) {
    for (int i = 0; i < count; ++i) {
      app->scene->clear();
      game->renderTutorial();
    }
  }
  // A step shown at rest (its elements in place), as from frame `timerIn` - 1 on.
  void showStep(int32_t step, int32_t timerIn = 100, int32_t timerOut = 0) {
    t().tutorialFrame = step;
    t().tutorialTimerIn = timerIn - 1;
    t().tutorialTimerOut = timerOut;
    draw();
  }
  static const TextCache::Entry& text(const char* id) {
    auto it = TextCache::entityCache.find(id);
    EXPECT_NE(it, TextCache::entityCache.end()) << id;
    static const TextCache::Entry none;
    return it == TextCache::entityCache.end() ? none : it->second;
  }
  static std::string textOf(const char* id) {
    const TextCache::Entry& e = text(id);
    return e.entity ? e.entity->text : "";
  }
  // The opacity an icon quad is drawn with.
  double iconAlpha(int32_t i) { return t().tutorialUIEntity->extraValues("color")[static_cast<size_t>(24 * i + 3)]; }
  QuadPoolEntity::Quad icon(int32_t i) {
    std::optional<QuadPoolEntity::Quad> q = t().tutorialUIEntity->quadAt(i);
    EXPECT_TRUE(q && q->used) << i;
    return q.value_or(QuadPoolEntity::Quad{});
  }
  bool queued(const quorant::Ref<quorant::Entity>& e) {
    for (const quorant::Ref<quorant::Entity>& q : app->scene->get_renderQueue())
      if (q.get() == e.get()) return true;
    return false;
  }
};

// Five seconds of counted frames, then the first step the player still needs: movement unless
// done or on a touch screen, mining in survival and creative unless done, else the tutorial is
// over at once, completed and saved. Nothing is drawn until a step shows.
TEST_F(TutorialTouch, AfterFiveSecondsTheFirstOpenStepShowsOrTheTutorialCompletes) {
  struct Case {
    const char* name;
    int32_t gamemode;
    bool touch;
    bool moved;
    bool jumped;
    bool mined;
    int32_t next;
  } cases[] = {
      {"a new player", 0, false, false, false, false, 1},
      {"only jumped", 1, false, false, true, false, 1},
      {"on a touch screen", 0, true, false, false, false, 2},
      {"moved, in creative", 1, false, true, true, false, 2},
      {"moved, in adventure", 2, false, true, true, false, -1},
      {"a touch screen in spectator", 3, true, false, false, false, -1},
      {"spectator", 3, false, false, false, false, 1},
      {"everything done", 0, false, true, true, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world->gamemode = c.gamemode;
    GlobalSave::touchControls = c.touch;
    GlobalSave::completedTutorial = false;
    reopen();
    game->movement.hasMoved = c.moved;
    game->movement.hasJumped = c.jumped;
    t().hasMined = c.mined;
    const int before = writes;
    draw(250);
    EXPECT_EQ(t().tutorialFrame, 0);
    EXPECT_EQ(t().tutorialTimerIn, 250);
    draw();
    EXPECT_EQ(t().tutorialFrame, c.next);
    EXPECT_FALSE(t().tutorialUIEntity) << "nothing drawn on the frame the wait ends";
    EXPECT_EQ(GlobalSave::completedTutorial, c.next == -1);
    EXPECT_EQ(writes - before, c.next == -1 ? 1 : 0);
    if (c.next == -1) {
      EXPECT_TRUE(stored().get("completedTutorial").asBool());
    } else {
      EXPECT_EQ(t().tutorialTimerIn, 0);
      draw();
      EXPECT_TRUE(t().tutorialUIEntity && queued(t().tutorialUIEntity));
    }
  }
}

// The world screen's own frames, with the HUD switched off (the tutorial shows all the same):
// the wait counts only the frames the world plays, paused ones and those of a Scavenger Hunt's
// start animation do not.
TEST_F(TutorialTouch, TheWaitCountsOnlyUnpausedFramesOfTheWorld) {
  game->hud.hudToggle = false;
  open();
  frame(100);
  game->set_pawsed(true);
  frame(60);
  game->set_pawsed(false);
  game->isScavenger = true;
  game->scavengerView.scavengerStartAnimationEnded = false;
  draw(60);
  game->isScavenger = false;
  EXPECT_EQ(t().tutorialTimerIn, 100);
  frame(150);
  EXPECT_EQ(t().tutorialFrame, 0);
  frame();
  EXPECT_EQ(t().tutorialFrame, 1);
}

// A step done before it showed still stays a second, then takes a second (and a frame) to leave;
// an exit runs on while the world is paused, the entry does not. A player who mines during the
// movement step never sees the mining step.
TEST_F(TutorialTouch, AStepStaysASecondAndItsExitRunsOnWhilePaused) {
  struct Case {
    const char* name;
    bool minedDuringMovement;
  } cases[] = {{"then mining", false}, {"mined already", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GlobalSave::completedTutorial = false;
    reopen();
    draw(251);
    ASSERT_EQ(t().tutorialFrame, 1);
    game->movement.hasMoved = game->movement.hasJumped = true;
    t().hasMined = c.minedDuringMovement;
    draw(50);
    EXPECT_EQ(t().tutorialTimerOut, 0) << "shown a second";
    draw(20);
    EXPECT_EQ(t().tutorialTimerOut, 20);
    game->pawsedWasManuallySet = true;
    draw(30);
    EXPECT_EQ(t().tutorialTimerIn, 70) << "the entry's count stands still";
    EXPECT_EQ(t().tutorialTimerOut, 50) << "the exit's goes on";
    EXPECT_EQ(t().tutorialFrame, 1);
    draw();
    EXPECT_EQ(t().tutorialFrame, c.minedDuringMovement ? -1 : 2);
    EXPECT_EQ(t().tutorialTimerIn, 0);
    EXPECT_EQ(t().tutorialTimerOut, 0);
    game->pawsedWasManuallySet = false;
    if (!c.minedDuringMovement) {
      t().hasMined = true;
      draw(100);
      EXPECT_EQ(t().tutorialFrame, 2);
      draw();
      EXPECT_EQ(t().tutorialFrame, -1);
    }
    EXPECT_TRUE(GlobalSave::completedTutorial);
    EXPECT_TRUE(stored().get("completedTutorial").asBool());
  }
}

// Completed settings: nothing is ever drawn or saved. Settings reset while the world is open
// (the settings page does it) with everything done: completed and saved again, at once when the
// wait had ended by itself, after a new wait when a step had ended it.
TEST_F(TutorialTouch, CompletedSettingsShowNothingAndAResetCompletesAgain) {
  GlobalSave::completedTutorial = true;
  t().tutorialFrame = 1;
  int before = writes;
  draw(400);
  EXPECT_EQ(t().tutorialFrame, -1);
  EXPECT_FALSE(t().tutorialUIEntity);
  EXPECT_EQ(TextCache::entityCache.count("tutorialLeft"), 0u);
  EXPECT_EQ(writes, before);

  game->movement.hasMoved = game->movement.hasJumped = t().hasMined = true;
  GlobalSave::completedTutorial = false;
  draw(251);
  EXPECT_EQ(t().tutorialFrame, -1);
  EXPECT_EQ(writes, before + 1);
  GlobalSave::completedTutorial = false;
  draw();
  EXPECT_EQ(t().tutorialFrame, -1) << "the wait was over: completed at once";
  EXPECT_TRUE(GlobalSave::completedTutorial);
  EXPECT_EQ(writes, before + 2);
  EXPECT_FALSE(t().tutorialUIEntity);

  // Completed by the end of a step, which put the timers back to 0: a new wait.
  GlobalSave::completedTutorial = false;
  showStep(2, 100, 50);
  ASSERT_EQ(t().tutorialFrame, -1);
  GlobalSave::completedTutorial = false;
  draw(250);
  EXPECT_EQ(t().tutorialFrame, 0);
  draw();
  EXPECT_EQ(t().tutorialFrame, -1);
  EXPECT_TRUE(stored().get("completedTutorial").asBool());
}

// The "left" element, 10 frames into the step: 0.4³ of its entry done, so 9.36 pixels below its
// place at opacity 0.064, the "jump" element (a fifth of a second later) only 0.008 in; at rest
// from frame 25; 10 frames into the exit, 1 - 0.7³ of the way out: 6.57 pixels down, opacity 0.343.
TEST_F(TutorialTouch, TheMovementElementsRiseIntoPlaceAndSinkAway) {
  showStep(1, 10);
  QuadPoolEntity::Quad left = icon(0);
  EXPECT_NEAR(left.position.x, W / 2 - 83, EPS);
  EXPECT_NEAR(left.position.y, H / 2 - 107 + 9.36, EPS);
  EXPECT_NEAR(left.size.x, 26, EPS);
  EXPECT_NEAR(left.size.y, 30, 1e-6);
  EXPECT_EQ(left.texPosition.x, 228);
  EXPECT_EQ(left.texPosition.y, 41);
  EXPECT_NEAR(iconAlpha(0), 0.064, EPS);
  EXPECT_NEAR(iconAlpha(1), 0.008, EPS);
  EXPECT_NEAR(icon(1).position.y, H / 2 - 115 + 9.92, EPS);
  EXPECT_EQ(text("tutorialLeft").color.get_a(), 16);  // 0.064 x 255, cut
  EXPECT_EQ(text("tutorialLeftShadow").color.get_a(), 16);
  EXPECT_EQ(text("tutorialLeftShadow").color.get_r(), 0);
  EXPECT_EQ(text("tutorialLeft").color.get_r(), 255);
  const double textY = text("tutorialLeft").entity->transform.getY();
  EXPECT_NEAR(text("tutorialLeftShadow").entity->transform.getY() - textY, 2, EPS);
  EXPECT_NEAR(text("tutorialLeft").entity->transform.getX(), W / 2 - 70, EPS);
  EXPECT_EQ(text("tutorialLeft").entity->layer, 6);
  EXPECT_EQ(text("tutorialLeftShadow").entity->layer, 5);

  showStep(1, 25);
  EXPECT_NEAR(icon(0).position.y, H / 2 - 107, EPS);
  EXPECT_NEAR(iconAlpha(0), 1, EPS);
  EXPECT_NEAR(text("tutorialLeft").entity->transform.getY(), textY - 9.36, EPS);
  // The right key is the left one mirrored.
  EXPECT_NEAR(icon(2).position.x, W / 2 + 57, EPS);
  EXPECT_TRUE(t().tutorialUIEntity->hasCustomUVs(2));
  EXPECT_FALSE(t().tutorialUIEntity->hasCustomUVs(0));
  EXPECT_EQ(t().tutorialUIEntity->numQuads, 3);

  game->movement.hasMoved = game->movement.hasJumped = true;
  showStep(1, 100, 10);
  EXPECT_NEAR(icon(0).position.y, H / 2 - 107 + 6.57, EPS);
  EXPECT_NEAR(iconAlpha(0), 0.343, EPS);
}

// Every 2.5 seconds the collect button is held from its second second on, shaking a pixel, and
// the build button clicks for a fifth of a second from the fifth: the pressed pictures and the
// shake follow the engine's frame count.
TEST_F(TutorialTouch, TheMiningStepClicksToItsRhythm) {
  struct Case {
    uint32_t tick;
    bool held;
    bool click;
  } cases[] = {{0, false, false},   {9, false, false},  {10, false, true},  {19, false, true},
               {20, false, false},  {50, false, false}, {51, true, false},  {124, true, false},
               {125, false, false}, {135, false, true}, {176, true, false}, {5, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tick);
    app->tick = c.tick;
    showStep(2);
    const QuadPoolEntity::Quad collect = icon(0), build = icon(1);
    EXPECT_EQ(collect.texPosition.x, c.held ? 228 : 242);
    EXPECT_EQ(build.texPosition.x, c.click ? 228 : 242);
    EXPECT_EQ(collect.texPosition.y, 21);
    const double jitter = c.held ? std::floor(0.5 + 0.55 * std::sin(2.0 * c.tick)) : 0;
    EXPECT_NEAR(collect.position.x, W / 2 - 76 + jitter, EPS);
    EXPECT_LE(std::abs(jitter), 1);
    EXPECT_NEAR(build.position.x, W / 2 + 48, EPS);
    EXPECT_TRUE(t().tutorialUIEntity->hasCustomUVs(1)) << "the right button";
  }
}

// The mining step's three looks: the mouse with its right button, the second-click key's name
// beside a left button (the two centred under "Build"), and fingers on a touch screen.
TEST_F(TutorialTouch, TheMiningStepShowsTheMouseTheSecondClickKeyOrAFinger) {
  showStep(2);
  EXPECT_NEAR(icon(0).size.y, 40, 1e-6);
  EXPECT_EQ(textOf("tutorialTip"), "Tip: Click and hold to mine");
  EXPECT_EQ(textOf("tutorialCollect"), "Collect");
  EXPECT_EQ(textOf("tutorialBuild"), "Build");

  GlobalSave::useRightClickKey = true;
  showStep(2);
  EXPECT_EQ(textOf("tutorialSecondClickKey"), "+Shift");
  const TextCache::Entry& key = text("tutorialSecondClickKey");
  const double w = key.entity->calculatedWidth;
  EXPECT_GT(w, 10);
  EXPECT_NEAR(key.entity->transform.getX(), W / 2 + 76 - w, EPS);
  EXPECT_NEAR(key.entity->transform.getY(), H / 2 - 95, EPS);
  EXPECT_NEAR(text("tutorialSecondClickKeyShadow").entity->transform.getX(), W / 2 + 76 - w, EPS);
  EXPECT_NEAR(icon(1).position.x, W / 2 + 44 - w, EPS);
  EXPECT_FALSE(t().tutorialUIEntity->hasCustomUVs(1)) << "a left click";

  GlobalSave::touchControls = true;
  showStep(2);
  EXPECT_EQ(textOf("tutorialTip"), "Tip: Tap and hold to mine");
  EXPECT_NEAR(icon(0).position.x, W / 2 - 72, EPS);
  EXPECT_NEAR(icon(1).position.x, W / 2 + 48, EPS);
  for (int32_t i = 0; i < 2; ++i) {
    EXPECT_NEAR(icon(i).size.x, 28, 1e-6);
    EXPECT_NEAR(icon(i).size.y, 42, 1e-6);
    EXPECT_EQ(icon(i).texPosition.y, 0);
  }
  EXPECT_EQ(t().tutorialUIEntity->numQuads, 2);
}

// The keys are named as the key table names the bound codes, whatever the stored names say: a
// rebinding shows at once, a binding with no code of the table shows as "None".
TEST_F(TutorialTouch, TheKeyLabelsFollowTheBindings) {
  showStep(1);
  EXPECT_EQ(textOf("tutorialLeft"), "A");
  EXPECT_EQ(textOf("tutorialJump"), "W");
  EXPECT_EQ(textOf("tutorialRight"), "D");
  EXPECT_EQ(textOf("tutorialTip"), "Tip: Double-tap A or D to sprint");

  GlobalSave::keyBindings.set("left", GlobalSave::keyBindingOf(74));
  showStep(1);
  EXPECT_EQ(textOf("tutorialLeft"), "J");
  EXPECT_EQ(textOf("tutorialTip"), "Tip: Double-tap J or D to sprint");

  // An edited file: a code without a name, outside the table (F10), and no record at all.
  GlobalSave::keyBindings.set("left", Dyn::record({{"id", Dyn(121)}}));
  GlobalSave::keyBindings.set("up", Dyn(5));
  GlobalSave::keyBindings.set("right", Dyn::record({{"id", Dyn(68)}, {"name", Dyn(7)}}));
  showStep(1);
  EXPECT_EQ(textOf("tutorialLeft"), "None");
  EXPECT_EQ(textOf("tutorialJump"), "None");
  EXPECT_EQ(textOf("tutorialRight"), "D");
  EXPECT_EQ(textOf("tutorialTip"), "Tip: Double-tap None or D to sprint");
}

// The pad's four pieces turned about its centre and the three buttons, at the window's size and
// twice as wide; pressed ones lit; the labels keep their size; quads 7 and 8 stay empty and no
// quad is added after the first frame.
TEST_F(TutorialTouch, ThePadAndTheButtonsLieInTheBottomCornersAtEverySize) {
  struct Piece {
    Bounds at1, at2;
  };
  // Up, right, down and left at scale 1 (pad centre (60, 354)) and scale 2 (centre (110, 718)).
  const Piece pieces[] = {
      {{24, 303, 96, 354}, {38, 616, 182, 718}},
      {{60, 318, 111, 390}, {110, 646, 212, 790}},
      {{24, 354, 96, 405}, {38, 718, 182, 820}},
      {{9, 318, 60, 390}, {8, 646, 110, 790}},
  };
  const double buttonY1[] = {279, 324, 369};
  const double buttonY2[] = {828 - 3 * 79, 828 - 2 * 79, 828 - 79};
  for (int scale = 1; scale <= 2; ++scale) {
    SCOPED_TRACE(scale);
    t().layOutTouchControls(W * scale, H * scale);
    t().touchPad1Pressed = t().touchPad2Pressed = scale == 1;
    t().touchButtonPressed2 = true;
    for (int f = 0; f < 3; ++f) game->renderTouchControls();
    const QuadPoolEntity& pool = *t().touchControlsEntity;
    EXPECT_EQ(pool.size(), 9);
    EXPECT_EQ(pool.layer, 15);
    for (int32_t i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      const Bounds want = scale == 1 ? pieces[i].at1 : pieces[i].at2;
      const Bounds got = boundsOf(pool, i);
      EXPECT_NEAR(got.left, want.left, 1e-6);
      EXPECT_NEAR(got.top, want.top, 1e-6);
      EXPECT_NEAR(got.right, want.right, 1e-6);
      EXPECT_NEAR(got.bottom, want.bottom, 1e-6);
      const bool lit = scale == 1 && i < 2;
      EXPECT_EQ(pool.quadAt(i)->texPosition.y, lit ? 119 : 68);
    }
    for (int32_t k = 0; k < 3; ++k) {
      SCOPED_TRACE(k);
      const Bounds got = boundsOf(pool, 4 + k);
      const double x = scale == 1 ? 442 : 1104 - 10 - 200;
      const double y = scale == 1 ? buttonY1[k] : buttonY2[k];
      EXPECT_NEAR(got.left, x, EPS);
      EXPECT_NEAR(got.top, y, EPS);
      EXPECT_NEAR(got.right - got.left, 100 * scale, EPS);
      EXPECT_NEAR(got.bottom - got.top, 34 * scale, EPS);
      EXPECT_EQ(pool.quadAt(4 + k)->texPosition.y, k == 1 ? 34 : 0);
      const char* ids[] = {"touchControl1", "touchControl2", "touchControl3"};
      const TextCache::Entry& label = text(ids[k]);
      EXPECT_EQ(label.scale, 1.7);
      EXPECT_NEAR(label.entity->transform.getX(), x + 50 * scale, EPS);
      EXPECT_EQ(label.entity->layer, 16);
    }
    EXPECT_EQ(textOf("touchControl2"), "Drop");
    for (int32_t i = 7; i < 9; ++i) {
      const Bounds empty = boundsOf(pool, i);
      EXPECT_EQ(empty.right - empty.left, 0) << i;
      EXPECT_EQ(empty.bottom - empty.top, 0) << i;
    }
  }
}

// Drawn by the HUD only with touch controls on, the interface shown, the HUD on and the
// inventory closed.
TEST_F(TutorialTouch, TheTouchControlsShowOnlyWithTheHudOverAClosedInventory) {
  struct Case {
    const char* name;
    bool touch, hideGUI, hud, inventory, drawn;
  } cases[] = {
      {"on", true, false, true, false, true},
      {"off", false, false, true, false, false},
      {"interface hidden", true, true, true, false, false},
      {"HUD off", true, false, false, false, false},
      {"inventory open", true, false, true, true, false},
  };
  open();
  frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game = makeGame(world);
    open();
    GlobalSave::touchControls = c.touch;
    GlobalSave::hideGUI = c.hideGUI;
    game->hud.hudToggle = c.hud;
    if (c.inventory) game->openInventario();
    frame(2);
    EXPECT_EQ(t().touchControlsEntity != nullptr, c.drawn);
  }
  GlobalSave::hideGUI = false;
}

}  // namespace tutorial_touch_test
