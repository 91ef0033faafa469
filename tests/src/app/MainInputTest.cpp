// How input reaches the game: the fade gate, the release callbacks, forwarding to the world,
// Tab and Escape, the touch pad and buttons at two window sizes, replaced and quick second
// touches, and what losing and regaining the window's focus does.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "globalsave/GlobalSave.hpp"
#include "inventory/Inventory.hpp"
#include "quorant/Audio.hpp"
#include "quorant/Color.hpp"
#include "screens/Menu_Pause.hpp"
#include "src/app/GameFixture.hpp"

namespace {

using platform::Touch;
using quorant::Point;
using varnel::GlobalSave;
using varnel::Main;

// Sends key, mouse, touch and focus events through the fake platform and checks what the
// application records and what it passes on to the world. A touch leaves two records, the engine's
// in `touches` and the application's in `mouses`; the latter's type decides whether it holds pad
// keys, holds a button's key or acts as the pointer. A key released before a frame has seen it
// still counts as held for that frame, so the tests call seePresses() between a press and a
// release they check at once.
class MainInput : public varnel_test::GameFixture {
 protected:
  void TearDown() override {
    // The focus test drives the master volume to 0, and it belongs to the audio class rather than
    // to this fixture's application, so it is put back for the next test.
    quorant::Audio::set_masterVolume(1);
    GameFixture::TearDown();
  }

  static int32_t key(const char* binding) {
    // A binding without a key fails the test here but does not stop it: the caller goes on with
    // code 0.
    auto code = GlobalSave::getKeyBinding(binding);
    EXPECT_TRUE(code) << binding;
    return code.value_or(0);
  }
  bool held(const char* binding) { return app->keyDown(key(binding)) != 0; }

  // The window and the game scene at w x h, the world screen laid out for it.
  void layOut(int w, int h) {
    // Window and scene get the same size, because at() divides by the window's size while the
    // tests think in scene units.
    platform->resize(w, h);
    app->scene->setup2D(w, h, quorant::Color(Main::SCENE_BACKGROUND));
    frame();
    game->resize();
  }
  // A touch at a point of the game scene (the window shows the scene at scale 1).
  Touch at(int32_t id, Point p) const {
    // The platform reports touches as fractions of the window: (300, 200) in a 552 x 414 window
    // becomes about (0.543, 0.483).
    Touch t;
    t.id = id;
    t.x = p.x / platform->window.width;
    t.y = p.y / platform->window.height;
    return t;
  }
  // The world running with touch controls on.
  void touchWorld() {
    GlobalSave::touchControls = true;
    open();
  }
  // The pad's flags are numbered clockwise from the top: 1 up, 2 right, 3 down, 4 left.
  std::set<std::string> padPressed() const {
    std::set<std::string> s;
    if (game->tutorialTouch.touchPad4Pressed) s.insert("left");
    if (game->tutorialTouch.touchPad2Pressed) s.insert("right");
    if (game->tutorialTouch.touchPad1Pressed) s.insert("up");
    if (game->tutorialTouch.touchPad3Pressed) s.insert("down");
    return s;
  }
  // Asks the engine's key state, where padPressed() asks the world's flags. The pad tests compare
  // both with the same set, so a direction that is flagged but sends no key is noticed.
  std::set<std::string> keysHeld() {
    std::set<std::string> s;
    for (const char* b : {"left", "right", "up", "down"})
      if (held(b)) s.insert(b);
    return s;
  }
};

TEST_F(MainInput, WhileTheFadeShowsPressesReleasesAndTouchStartsAreDroppedButKeyReleasesAreNot) {
  open();
  int releases = 0;
  app->callOnMouseUp["count"] = [&] { ++releases; };
  // A partly faded screen is enough to drop the input; the value 1 further down covers the black
  // that stays after a fade-out.
  app->fadeOpacity = 0.3;
  platform->keyDown('a');
  platform->mouseDown(100, 100, 0);
  EXPECT_EQ(app->keyDown('a'), 0) << "the engine does not record it either";
  EXPECT_EQ(app->mouseDown(), 0);
  EXPECT_EQ(game->mouse.mouseD, 0);

  app->fadeOpacity = 0;
  platform->keyDown('a');
  // Without a frame having seen the press, the release below would leave 'a' held for one more
  // frame and the check after it would fail.
  seePresses();
  platform->mouseDown(100, 100, 0);
  EXPECT_EQ(game->mouse.mouseD, 1);
  app->fadeOpacity = 1;  // held black after a fade-out
  platform->mouseUp(100, 100, 0);
  EXPECT_NE(app->mouseDown(), 0) << "the button stays held";
  EXPECT_EQ(game->mouse.mouseD, 1);
  EXPECT_EQ(releases, 0);
  platform->keyUp('a');
  EXPECT_EQ(app->keyDown('a'), 0) << "key releases always arrive";

  // Touch controls are turned on so that only the fade can be the reason why no record appears.
  GlobalSave::touchControls = true;
  platform->touchStart(at(1, Point(300, 200)));
  EXPECT_TRUE(app->mouses.empty());
  EXPECT_TRUE(app->touches.empty());

  app->fadeOpacity = 0;
  GlobalSave::touchControls = false;
  // The release under the fade never arrived, so the button is still held and the waiting callback
  // runs now, for the first time.
  platform->mouseUp(100, 100, 0);
  EXPECT_EQ(game->mouse.mouseD, 0);
  EXPECT_EQ(releases, 1);
}

TEST_F(MainInput, TheReleaseCallbacksRunOnceInTheirOrderAndWhatTheyAddIsDropped) {
  std::vector<std::string> ran;
  // "b" is registered before "a" but expected after it: the callbacks run in the order of their
  // keys, not of their registration.
  app->callOnMouseUp["b"] = [&] { ran.push_back("b"); };
  app->callOnMouseUp["a"] = [&] {
    ran.push_back("a");
    // "late" sorts after "b", so a walk over the live map would still reach it. It must neither
    // run in this release nor wait for the next one.
    app->callOnMouseUp["late"] = [&] { ran.push_back("late"); };
  };
  platform->mouseDown(10, 10);
  EXPECT_TRUE(ran.empty()) << "a press runs none";
  platform->mouseUp(10, 10);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(app->callOnMouseUp.empty());
  platform->mouseUp(10, 10);
  EXPECT_EQ(ran.size(), 2u);
}

TEST_F(MainInput, MouseButtonsReachTheWorldOnlyInAWorld) {
  platform->mouseDown(10, 10, 0);
  platform->mouseDown(10, 10, 2);
  EXPECT_EQ(game->mouse.mouseD, 0) << "in the menus";
  EXPECT_EQ(game->mouse.rMouseD, 0);
  // Both buttons are let go before the world opens, so that the presses below are new ones.
  platform->mouseUp(10, 10, 0);
  platform->mouseUp(10, 10, 2);
  open();
  platform->mouseDown(10, 10, 0);
  platform->mouseDown(10, 10, 2);
  EXPECT_EQ(game->mouse.mouseD, 1);
  EXPECT_EQ(game->mouse.rMouseD, 1);
  // The right button goes up first while the left must stay at 1: the two are counted apart.
  platform->mouseUp(10, 10, 2);
  EXPECT_EQ(game->mouse.rMouseD, 0);
  EXPECT_EQ(game->mouse.mouseD, 1);
  platform->mouseUp(10, 10, 0);
  EXPECT_EQ(game->mouse.mouseD, 0);
}

TEST_F(MainInput, TabCancelsTheRestOfItsKeyDownOtherKeysDoNot) {
  std::vector<int32_t> later;
  // This listener joins after the application's own, so it hears only the keys that the
  // application has not cancelled. The platform's keyDown() returns true for a cancelled one.
  platform->window.addKeyDownListener([&](int32_t code, int32_t) { later.push_back(code); });
  EXPECT_TRUE(platform->keyDown(Main::TAB_KEY));
  EXPECT_NE(app->keyDown(Main::TAB_KEY), 0) << "still recorded";
  EXPECT_FALSE(platform->keyDown('a'));
  EXPECT_EQ(later, (std::vector<int32_t>{'a'}));
  // Outside a key-down there is nothing to cancel.
  app->keyPreventDefault();
  // A cancel remembered from the call above would swallow this key.
  EXPECT_FALSE(platform->keyDown('b'));
}

TEST_F(MainInput, EscapeLeavesFullScreenOutsideARunningWorldAndIsNotRepeatedWhileHeld) {
  struct Case {
    const char* where;
    // `cache` is the starting value of fullscreenCache, and `leaves` says whether Escape is
    // expected to end full screen.
    bool world, paused, cache, leaves;
  };
  const Case cases[] = {
      {"menu", false, false, true, true},
      {"menu, not from a maximise", false, false, false, false},
      {"paused world", true, true, true, true},
      {"running world", true, false, true, false},
  };
  for (const Case& c : cases) {
    if (c.world)
      open();
    else
      app->set_frame("menu");
    game->set_pawsed(c.paused);
    platform->window.fullscreen = true;
    platform->window.maximized = true;
    platform->window.minimized = true;
    app->fullscreenCache = c.cache;
    platform->keyDown(Main::ESCAPE_KEY);
    // The three window flags start as true, so they must end as the opposite of `leaves`.
    EXPECT_EQ(platform->window.fullscreen, !c.leaves) << c.where;
    EXPECT_EQ(platform->window.maximized, !c.leaves) << c.where;
    EXPECT_EQ(platform->window.minimized, !c.leaves) << c.where;
    // The cache is used up only by leaving: in the running world it stays true, in the paused
    // world it turns false.
    EXPECT_EQ(app->fullscreenCache, c.cache && !c.leaves) << c.where;
    // The key goes up and a frame passes, or the next case's Escape would count as a repeat of
    // this one and do nothing.
    platform->keyUp(Main::ESCAPE_KEY);
    frame();
  }

  // Held down, the key's repeats do nothing.
  app->set_frame("menu");
  platform->window.fullscreen = true;
  app->fullscreenCache = true;
  platform->keyDown(Main::ESCAPE_KEY);
  ASSERT_FALSE(app->fullscreenCache);
  frame();
  // Full screen and the cache are set again without a key release. If the repeat were handled, it
  // would clear both.
  platform->window.fullscreen = true;
  app->fullscreenCache = true;
  platform->keyDown(Main::ESCAPE_KEY);
  EXPECT_TRUE(app->fullscreenCache);
  EXPECT_TRUE(platform->window.fullscreen);
}

TEST_F(MainInput, ThePadPressesItsDirectionsOutsideTheDeadZoneAtBothWindowSizes) {
  touchWorld();
  struct Size {
    int w, h;
    // The centre expected for the size: at scale 1 it is 50 + 10 = 60 from the left and 414 - 60 =
    // 354 down, at scale 2 it is 110 and 828 - 110 = 718.
    Point pad;
    double s;
  };
  // The pad is 50 scale units plus 10 pixels from the lower left corner.
  const Size sizes[] = {{552, 414, Point(60, 354), 1}, {1104, 828, Point(110, 718), 2}};
  struct Case {
    double dx, dy;  // in scale units from the pad's centre
    std::set<std::string> pressed;
  };
  // y grows downwards, so -21 is up. The offset 54 is still on the pad and the 55 tried after the
  // loop is not, which brackets the disc's edge.
  const Case cases[] = {
      {0, 0, {}},         {19.5, -19.5, {}},  // inside the dead square
      {20, 20, {}},                           // its edge still counts as inside
      {-21, 0, {"left"}}, {21, 0, {"right"}},          {0, -21, {"up"}},
      {0, 21, {"down"}},  {25, 25, {"right", "down"}}, {-30, -30, {"left", "up"}},
      {-54, 0, {"left"}},
  };
  for (const Size& size : sizes) {
    layOut(size.w, size.h);
    EXPECT_EQ(game->tutorialTouch.touchScale, size.s);
    EXPECT_EQ(game->tutorialTouch.touchPadPosition.x, size.pad.x);
    EXPECT_EQ(game->tutorialTouch.touchPadPosition.y, size.pad.y);
    for (const Case& c : cases) {
      // Offsets grow with the pad: -21 at scale 2 is 42 pixels, so the touch lands at x = 110 - 42
      // = 68.
      Point p(size.pad.x + c.dx * size.s, size.pad.y + c.dy * size.s);
      platform->touchStart(at(1, p));
      ASSERT_EQ(app->mouses.count(1), 1u);
      // The record holds scene units again, not the window fraction that was sent; the tolerance
      // covers the division and multiplication on the way.
      EXPECT_NEAR(app->mouses[1].get("x").asFloat(), p.x, 1e-6);
      EXPECT_EQ(app->mouses[1].get("type").asString(), "pad");
      EXPECT_EQ(padPressed(), c.pressed) << size.w << ": " << c.dx << ", " << c.dy;
      EXPECT_EQ(keysHeld(), c.pressed) << size.w << ": " << c.dx << ", " << c.dy;
      seePresses();
      platform->touchEnd(at(1, p));
      EXPECT_TRUE(padPressed().empty());
      EXPECT_TRUE(keysHeld().empty());
      EXPECT_TRUE(app->mouses.empty());
    }
    // Just outside the disc the touch is one in the world.
    platform->touchStart(at(2, Point(size.pad.x + 55 * size.s, size.pad.y)));
    // An empty type marks a touch in the world.
    EXPECT_EQ(app->mouses[2].get("type").asString(), "");
    platform->touchEnd(at(2, Point(size.pad.x + 55 * size.s, size.pad.y)));
  }
}

TEST_F(MainInput, MovingOnThePadPressesADirectionOnceAndReleasesItWhenMovedBack) {
  touchWorld();
  int32_t left = key("left");
  int leftPresses = 0;
  app->addEventListener(quorant::Event::KEY_DOWN, quorant::EventListener(quorant::EventListener::Token::make(),
                                                                         [&](quorant::EventListener::Args a) {
                                                                           if (a[0].asInt() == left) ++leftPresses;
                                                                         }));
  Point pad = game->tutorialTouch.touchPadPosition;
  platform->touchStart(at(1, pad));
  // All four points lie beyond the dead zone's 20 units, so only the first move crosses its edge
  // and may send a key-down.
  for (double dx : {-25.0, -26.0, -30.0, -40.0}) platform->touchMove(at(1, Point(pad.x + dx, pad.y)));
  EXPECT_EQ(leftPresses, 1);
  EXPECT_TRUE(held("left"));
  EXPECT_EQ(app->mouse.x, 0) << "pad touches leave the pointer alone";
  seePresses();
  platform->touchMove(at(1, pad));
  EXPECT_FALSE(held("left"));
  EXPECT_FALSE(game->tutorialTouch.touchPad4Pressed);
}

TEST_F(MainInput, TheThreeButtonsHoldTheirKeysWhileTouched) {
  touchWorld();
  struct Case {
    const char* binding;
    Point topLeft;
    const char* type;
    // The flags are numbered from the top button down, the types from the bottom one up: "btn4" at
    // y = 279 goes with touchButtonPressed1, "btn2" at 369 with touchButtonPressed3.
    bool varnel::TutorialAndTouch::*flag;
  };
  const Case cases[] = {
      {"inventory", Point(442, 369), "btn2", &varnel::TutorialAndTouch::touchButtonPressed3},
      {"dropItem", Point(442, 324), "btn3", &varnel::TutorialAndTouch::touchButtonPressed2},
      {"commands", Point(442, 279), "btn4", &varnel::TutorialAndTouch::touchButtonPressed1},
  };
  for (const Case& c : cases) {
    // The second point lies half a unit inside the far corner of a 100 x 34 button.
    for (Point p : {c.topLeft, Point(c.topLeft.x + 99.5, c.topLeft.y + 33.5)}) {
      platform->touchStart(at(3, p));
      EXPECT_EQ(app->mouses[3].get("type").asString(), c.type);
      EXPECT_TRUE(held(c.binding)) << c.binding;
      EXPECT_TRUE(game->tutorialTouch.*c.flag);
      seePresses();
      // The finger slides off the button before it lifts. The release must still free the key, so
      // it has to go by the record's type and not by where the finger is.
      platform->touchMove(at(3, Point(300, 100)));
      EXPECT_NE(app->mouse.x, 300) << "button touches never move the pointer";
      platform->touchEnd(at(3, Point(300, 100)));
      EXPECT_FALSE(held(c.binding));
      EXPECT_FALSE(game->tutorialTouch.*c.flag);
    }
  }
  // The buttons' right and bottom edges lie outside.
  platform->touchStart(at(4, Point(542, 380)));
  // 442 + 100 = 542 is the first x outside, while y = 380 is well within the inventory button's
  // height, so the right edge alone decides.
  EXPECT_EQ(app->mouses[4].get("type").asString(), "");
  EXPECT_FALSE(held("inventory"));
}

// A touch start under an id that still has a record: the old record's keys were held for good.
TEST_F(MainInput, ATouchRecordThatIsReplacedFirstLetsGoOfWhatItHeld) {
  touchWorld();
  Point pad = game->tutorialTouch.touchPadPosition;
  platform->touchStart(at(1, Point(pad.x - 30, pad.y)));
  ASSERT_TRUE(held("left"));
  seePresses();
  // Id 1 starts again with no touchEnd in between, so the new record is the only occasion to free
  // the left key.
  platform->touchStart(at(1, Point(300, 100)));
  EXPECT_FALSE(held("left"));
  EXPECT_FALSE(game->tutorialTouch.touchPad4Pressed);
  EXPECT_EQ(app->mouses[1].get("type").asString(), "");

  platform->touchStart(at(1, Point(450, 380)));
  ASSERT_TRUE(held("inventory"));
  seePresses();
  platform->touchStart(at(1, Point(300, 100)));
  EXPECT_FALSE(held("inventory"));
  EXPECT_FALSE(game->tutorialTouch.touchButtonPressed3);

  // A world touch whose press had begun ends that press, without counting as a tap.
  app->mouses[1].set("pressed", quorant::Dyn(true));
  // The press is put in by hand, as if the world had already turned the held touch into one.
  game->mouse.mouseD = 2;
  game->mouse.waitTillMouseIsUp = true;
  platform->touchStart(at(1, Point(310, 100)));
  EXPECT_EQ(game->mouse.mouseD, 0);
  EXPECT_FALSE(game->mouse.waitTillMouseIsUp);
  // A touch that ends as a tap sets this to 19 at this frame rate, so 0 shows that the replacement
  // was not taken for one.
  EXPECT_EQ(app->quickShiftClick, 0);
}

TEST_F(MainInput, ATapThenAQuickSecondTouchMakesARightButtonTouch) {
  touchWorld();
  platform->touchStart(at(1, Point(300, 100)));
  EXPECT_EQ(app->mouse.x, 300) << "a world touch puts the pointer under the finger";
  EXPECT_EQ(app->mouse.y, 100);
  platform->touchMove(at(1, Point(310, 120)));
  EXPECT_EQ(app->mouse.x, 310);
  EXPECT_EQ(app->mouse.y, 120);
  platform->touchEnd(at(1, Point(310, 120)));
  // At 50 frames per second 50 / 3 + 3 is 19.67, cut down to 19.
  EXPECT_EQ(app->quickShiftClick, 19) << "floor(50 / 3 + 3) frames";
  platform->touchStart(at(2, Point(300, 100)));
  EXPECT_TRUE(app->mouses[2].get("afterQuickShiftClick").truthy());

  // Its held press ends the right button; the world counts the window down.
  app->mouses[2].set("pressed", quorant::Dyn(true));
  // The touch began inside the tap's window, so its end must clear the right button's count, not
  // mouseD as an ordinary touch does.
  game->mouse.rMouseD = 3;
  platform->touchEnd(at(2, Point(300, 100)));
  EXPECT_EQ(game->mouse.rMouseD, 0);
  EXPECT_EQ(app->quickShiftClick, 19) << "a press is no tap";
  // The window shrinks by one a frame, so 19 frames use it up and the third touch is an ordinary
  // one.
  frame(19);
  EXPECT_EQ(app->quickShiftClick, 0);
  platform->touchStart(at(3, Point(300, 100)));
  EXPECT_FALSE(app->mouses[3].get("afterQuickShiftClick").truthy());
}

TEST_F(MainInput, TouchesCountOnlyInARunningWorldWithTouchControlsOnAndNoPausePage) {
  touchWorld();
  game->inventario->gotoAndStop(2);
  Point pad = game->tutorialTouch.touchPadPosition;
  platform->touchStart(at(1, pad));
  // The same point is the pad's centre, which gives type "pad" when the inventory is closed.
  EXPECT_EQ(app->mouses[1].get("type").asString(), "") << "with the inventory open: a world record";
  EXPECT_FALSE(held("left") || held("right"));
  platform->touchEnd(at(1, pad));
  EXPECT_EQ(app->quickShiftClick, 19) << "which ends as a tap";
  game->inventario->gotoAndStop(1);

  game->blackScreen->gotoAndStop(3);
  // This point would press left if the touch were taken; here not even the engine records it.
  platform->touchStart(at(2, Point(pad.x - 30, pad.y)));
  EXPECT_FALSE(app->mouses.count(2));
  EXPECT_FALSE(app->touches.count(2));
  game->blackScreen->gotoAndStop(1);

  GlobalSave::touchControls = false;
  platform->touchStart(at(3, Point(pad.x - 30, pad.y)));
  EXPECT_FALSE(app->mouses.count(3));
  // The setting is turned on again so that the menu alone can be what stops the last touch.
  GlobalSave::touchControls = true;
  app->set_frame("menu");
  platform->touchStart(at(4, Point(pad.x - 30, pad.y)));
  EXPECT_FALSE(app->mouses.count(4));
  EXPECT_FALSE(held("left"));
}

TEST_F(MainInput, ACancelledTouchIsForgottenByTheEngineOnly) {
  touchWorld();
  Point pad = game->tutorialTouch.touchPadPosition;
  platform->touchStart(at(1, Point(pad.x - 30, pad.y)));
  platform->touchCancel(at(1, Point(pad.x - 30, pad.y)));
  EXPECT_FALSE(app->touches.count(1));
  // The application's record and its key outlast the cancel. A new start under the same id lets go
  // of them, as the replacement test shows.
  EXPECT_TRUE(app->mouses.count(1));
  EXPECT_TRUE(held("left"));
}

TEST_F(MainInput, LosingTheFocusReleasesEveryKeyAndPausesOnceRegainingItRestores) {
  open();
  platform->keyDown('a');
  platform->keyDown('d');
  frame();
  // Read before the focus goes, because losing it empties isDown and this number must turn up in
  // wasDown.
  uint32_t pressedAt = app->isDown.at('a');
  platform->focusOut();
  EXPECT_TRUE(app->isDown.empty());
  EXPECT_EQ(app->isUp.at('a'), app->tick);
  EXPECT_EQ(app->wasDown.at('a'), pressedAt);
  EXPECT_EQ(quorant::Audio::get_masterVolume(), 0);
  EXPECT_TRUE(game->get_pawsed());
  EXPECT_FALSE(app->focus);
  // A second loss keeps what the first one remembered.
  platform->focusOut();
  // The first loss has paused the game by now. Had the second stored that pause as the earlier
  // state, regaining the focus would leave the game paused.
  EXPECT_FALSE(app->wasPawsed);
  platform->focusIn();
  EXPECT_FALSE(game->get_pawsed());
  EXPECT_EQ(quorant::Audio::get_masterVolume(), 1);
  EXPECT_FALSE(app->wasDeactivated);

  // Paused before, muted: both stay so.
  game->set_pawsed(true);
  app->MUTED = true;
  platform->focusOut();
  platform->focusIn();
  EXPECT_TRUE(game->get_pawsed());
  // Regaining the focus brings the volume back to 1 only when the game is not muted.
  EXPECT_EQ(quorant::Audio::get_masterVolume(), 0);
  app->MUTED = false;

  // Without the setting only the keys go.
  GlobalSave::focusPause = false;
  game->set_pawsed(false);
  // The muted round left the volume at 0; it starts from 1 here so that an unchanged value shows
  // that losing the focus did not silence it.
  quorant::Audio::set_masterVolume(1);
  platform->keyDown('a');
  platform->focusOut();
  EXPECT_EQ(app->keyDown('a'), 0);
  EXPECT_EQ(quorant::Audio::get_masterVolume(), 1);
  EXPECT_FALSE(game->get_pawsed());
  platform->focusIn();
  EXPECT_FALSE(game->get_pawsed());
}

}  // namespace
