// The input state counted in frames, the engine events it fires, and the listener rules as the
// application object applies them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuorantTestApp.hpp"
#include "quorant/InputField.hpp"

using quorant::Event;
using quorant::EventListener;
using varnel_test::RunningApp;

namespace {

// Writes down the engine events it hears, with their arguments.
struct EventLog {
  std::vector<std::string> lines;
  std::vector<EventListener::Token> tokens;

  void listen(quorant::Quorant& app, Event e) {
    tokens.push_back(EventListener::Token::make());
    app.addEventListener(e, EventListener(tokens.back(), [this, e](EventListener::Args a) {
                           std::string line = quorant::eventName(e);
                           for (const auto& v : a) line += " " + v.toString();
                           lines.push_back(line);
                         }));
  }
  std::vector<std::string> take() { return std::exchange(lines, {}); }
};

constexpr int32_t KEY_A = 'a';
constexpr int32_t KEY_B = 'b';

TEST(QuorantInput, KeysCountFramesFromThePressAndFromTheRelease) {
  RunningApp r;
  EventLog events;
  for (Event e : {Event::KEY_DOWN, Event::KEY_DOWN_REPEAT, Event::KEY_UP}) events.listen(r.app, e);
  std::vector<std::pair<int32_t, int32_t>> seen;
  r.app.onLoop = [&] { seen.emplace_back(r.app.keyDown(KEY_A), r.app.keyUp(KEY_A)); };

  r.platform.frame();
  r.platform.keyDown(KEY_A, 64);
  r.platform.frame();
  // Auto-repeat: only the repeat event, and the repeat tick moves.
  r.platform.keyDown(KEY_A, 64);
  EXPECT_EQ(r.app.isDownRepeat.at(KEY_A), r.app.tick);
  EXPECT_EQ(r.app.isDown.at(KEY_A), r.app.tick - 1);
  r.platform.frame();
  r.platform.keyUp(KEY_A);
  r.platform.keyUp(KEY_A);  // a second release fires nothing
  r.platform.frame(2);

  EXPECT_EQ(events.take(), (std::vector<std::string>{"KEY_DOWN 97 64", "KEY_DOWN_REPEAT 97 64", "KEY_DOWN_REPEAT 97 64",
                                                     "KEY_UP 97 0"}));
  EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}}));
  EXPECT_EQ(r.app.wasDown.at(KEY_A), 1u);
  EXPECT_FALSE(r.app.isDownRepeat.contains(KEY_A));
}

// A press and its release before one frame (a quick click, a tap, a scripted key): listeners
// hear both at once, the polled state shows the press for that frame and the release from the
// next, so code that polls sees a whole press. A press held into a frame is released at once.
TEST(QuorantInput, APressAndReleaseBetweenTwoFramesIsDownForThatFrameAndUpFromTheNext) {
  RunningApp r;
  EventLog events;
  for (Event e : {Event::KEY_DOWN, Event::KEY_UP, Event::MOUSE_DOWN, Event::MOUSE_UP}) events.listen(r.app, e);
  using Seen = std::vector<std::vector<int32_t>>;
  Seen seen;
  r.app.onLoop = [&] {
    seen.push_back({r.app.keyDown(KEY_B), r.app.keyUp(KEY_B), r.app.mouseDown(), r.app.mouseUp(),
                    r.app.rightMouseDown(), r.app.rightMouseUp()});
  };
  r.platform.keyDown(KEY_B);
  r.platform.keyUp(KEY_B);
  r.platform.keyUp(KEY_B);  // a second release changes nothing and fires nothing
  r.platform.mouseDown(0, 0, 0);
  r.platform.mouseUp(0, 0, 0);
  r.platform.mouseDown(0, 0, 2);
  r.platform.mouseUp(0, 0, 2);
  EXPECT_EQ(events.take(), (std::vector<std::string>{"KEY_DOWN 98 0", "KEY_UP 98 0", "MOUSE_DOWN 0 0 0",
                                                     "MOUSE_UP 0 0 0", "MOUSE_DOWN 0 0 2", "MOUSE_UP 0 0 2"}));
  r.platform.frame(3);
  EXPECT_EQ(seen, (Seen{{1, 0, 1, 0, 1, 0}, {0, 1, 0, 1, 0, 1}, {0, 2, 0, 2, 0, 2}}));
  EXPECT_EQ(r.app.wasDown.at(KEY_B), 0u);
  EXPECT_TRUE(events.take().empty());

  // Pressed, released and pressed again before a frame: held from then on, a new press (and a
  // double one) each time.
  seen.clear();
  r.platform.keyDown(KEY_B);
  r.platform.keyUp(KEY_B);
  r.platform.keyDown(KEY_B);
  r.platform.mouseDown(0, 0, 0);
  r.platform.mouseUp(0, 0, 0);
  r.platform.mouseDown(0, 0, 0);
  EXPECT_EQ(events.take(), (std::vector<std::string>{"KEY_DOWN 98 0", "KEY_UP 98 0", "KEY_DOWN 98 0",
                                                     "MOUSE_DOWN 0 0 0", "MOUSE_UP 0 0 0", "MOUSE_DOWN 0 0 0"}));
  EXPECT_GT(r.app.keyDownDouble(KEY_B), 0);
  r.platform.frame(2);
  EXPECT_EQ(seen, (Seen{{1, 0, 1, 0, 0, 3}, {2, 0, 2, 0, 0, 4}}));

  // Held into a frame, the release is seen in the next one, as ever.
  seen.clear();
  r.platform.keyUp(KEY_B);
  r.platform.mouseUp(0, 0, 0);
  r.platform.frame();
  EXPECT_EQ(seen, (Seen{{0, 1, 0, 1, 0, 5}}));
}

TEST(QuorantInput, RemappedKeysArriveAndAreQueriedUnderTheirNewCode) {
  RunningApp r;
  EventLog events;
  events.listen(r.app, Event::KEY_DOWN);
  r.app.keyRemap[KEY_A] = KEY_B;
  r.platform.keyDown(KEY_A);
  EXPECT_EQ(events.take(), std::vector<std::string>{"KEY_DOWN 98 0"});
  EXPECT_EQ(r.app.keyDown(KEY_B), 1);
  EXPECT_EQ(r.app.keyDown(KEY_A), 1);  // the query remaps too
  EXPECT_TRUE(r.app.isDown.contains(KEY_B));
  EXPECT_FALSE(r.app.isDown.contains(KEY_A));
}

TEST(QuorantInput, ADoublePressIsAtMostThreeTenthsOfASecondFromPressToPress) {
  struct Case {
    int framesApart;
    bool isDouble;
  };
  // At 50 frames per second 0.3 s is 15 frames.
  for (Case c : {Case{1, true}, Case{15, true}, Case{16, false}, Case{40, false}}) {
    RunningApp r;
    r.platform.keyDown(KEY_A);
    r.platform.frame();
    r.platform.keyUp(KEY_A);
    r.platform.frame(c.framesApart - 1);
    r.platform.keyDown(KEY_A);
    EXPECT_EQ(r.app.keyDownDouble(KEY_A) > 0, c.isDouble) << c.framesApart << " frames apart";
    if (c.isDouble) {
      r.platform.frame(3);
      EXPECT_EQ(r.app.keyDownDouble(KEY_A), 4);
      r.platform.keyUp(KEY_A);
      EXPECT_EQ(r.app.keyDownDouble(KEY_A), 0);
    }
  }
}

TEST(QuorantInput, FocusLossReleasesTheHeldKeysAsOrdinaryKeyUps) {
  RunningApp r;
  EventLog events;
  for (Event e : {Event::KEY_UP, Event::FOCUS_OUT, Event::FOCUS_IN, Event::ACTIVATE}) events.listen(r.app, e);
  r.platform.keyDown(KEY_A);
  r.platform.keyDown(KEY_B);
  r.platform.frame(3);
  // What SDL sends when the window loses the focus: a key-up for every held key, then the focus.
  r.platform.keyUp(KEY_A);
  r.platform.keyUp(KEY_B);
  r.platform.focusOut();
  EXPECT_FALSE(r.app.focus);
  // What the next frame's loop reads.
  EXPECT_EQ(r.app.keyDown(KEY_A), 0);
  EXPECT_EQ(r.app.keyUp(KEY_A), 1);
  EXPECT_EQ(r.app.keyUp(KEY_B), 1);
  EXPECT_EQ(r.app.wasDown.at(KEY_B), 0u);
  r.platform.focusIn();
  r.platform.activate();
  EXPECT_TRUE(r.app.focus);
  EXPECT_EQ(events.take(),
            (std::vector<std::string>{"KEY_UP 97 0", "KEY_UP 98 0", "FOCUS_OUT", "FOCUS_IN", "ACTIVATE"}));
}

TEST(QuorantInput, MouseButtonsCountLikeKeysAndPositionsAreInGameScenePixels) {
  RunningApp r;
  EventLog events;
  for (Event e : {Event::MOUSE_DOWN, Event::MOUSE_UP, Event::MOUSE_MOVE}) events.listen(r.app, e);
  // A 276 x 207 game scene shown at scale 2 in a 600 x 414 window: 24 pixels of border each side.
  r.platform.window.width = 600;
  r.app.services.gameSceneSize = [] { return std::make_pair(276, 207); };
  r.app.internalScale = 2;

  r.platform.mouseMove(23, 0);
  EXPECT_EQ(r.app.mouse.x, -1);
  r.platform.mouseDown(100.9, 51, 0);
  EXPECT_EQ(r.app.mouse.x, 38);
  EXPECT_EQ(r.app.mouse.y, 25);
  r.platform.mouseDown(100, 51, 2);
  r.platform.mouseDown(100, 51, 7);  // no state for other buttons, but the event
  // Between frames the queries read what the next frame's loop will see.
  EXPECT_EQ(r.app.mouseDown(), 1);
  r.platform.frame(2);
  EXPECT_EQ(r.app.mouseDown(), 3);
  EXPECT_EQ(r.app.rightMouseDown(), 3);
  EXPECT_EQ(r.app.mouseUp(), 0);
  r.platform.mouseUp(100, 51, 2);
  EXPECT_EQ(r.app.rightMouseDown(), 0);
  EXPECT_EQ(r.app.rightMouseUp(), 1);
  r.platform.frame();
  EXPECT_EQ(r.app.rightMouseUp(), 2);
  EXPECT_EQ(r.app.mouseButtonsDown[1], -1);
  EXPECT_EQ(r.app.mouseLast.x, 38);
  EXPECT_EQ(events.take(), (std::vector<std::string>{"MOUSE_MOVE -1 0", "MOUSE_DOWN 38 25 0", "MOUSE_DOWN 38 25 2",
                                                     "MOUSE_DOWN 38 25 7", "MOUSE_UP 38 25 2"}));
}

TEST(QuorantInput, TheWheelCountsOneStepPerEventBySignOnly) {
  struct Case {
    std::vector<double> deltas;
    double frameDelta;
    int events;
  };
  for (const Case& c : {Case{{0.25}, 1, 1}, Case{{-3}, -1, 1}, Case{{0}, 0, 0}, Case{{2, 5, -1}, 1, 3}}) {
    RunningApp r;
    EventLog events;
    events.listen(r.app, Event::MOUSE_WHEEL);
    double inLoop = 99;
    r.app.onLoop = [&] { inLoop = r.app.mouseWheelDelta; };
    for (double d : c.deltas) r.platform.wheel(d);
    r.platform.frame();
    EXPECT_EQ(inLoop, c.frameDelta);
    EXPECT_EQ(static_cast<int>(events.take().size()), c.events);
    EXPECT_EQ(r.app.mouseWheelDelta, 0);  // reset after every frame
  }
}

TEST(QuorantInput, TouchesAreKeptApartFromTheMouse) {
  RunningApp r;
  EventLog events;
  for (Event e : {Event::TOUCH_START, Event::TOUCH_MOVE, Event::TOUCH_END, Event::MOUSE_DOWN}) events.listen(r.app, e);
  r.platform.frame(2);
  r.platform.touchStart({7, 0.5, 0.25, 0.01, 0});
  ASSERT_TRUE(r.app.touches.contains(7));
  const auto& t = r.app.touches.at(7);
  EXPECT_EQ(t.x, 276);
  EXPECT_EQ(t.y, 103.5);
  EXPECT_DOUBLE_EQ(t.dx, 5.52);
  EXPECT_EQ(t.tick, 2u);
  r.platform.touchMove({8, 0.1, 0.1, 0, 0});  // unknown id: nothing
  r.platform.touchMove({7, 0.75, 0.5, 0.25, 0.25});
  EXPECT_EQ(r.app.touches.at(7).x, 414);
  EXPECT_EQ(r.app.touches.at(7).tick, 2u);
  r.platform.touchEnd({7, 0.75, 0.5, 0, 0});
  EXPECT_TRUE(r.app.touches.empty());

  EXPECT_EQ(r.app.mouse.x, 0);
  EXPECT_EQ(r.app.mouseButtonsDown[0], -1);
  r.platform.mouseDown(10, 10);
  EXPECT_TRUE(r.app.touches.empty());
  EXPECT_EQ(events.take(), (std::vector<std::string>{"TOUCH_START 7 276 103.5", "TOUCH_MOVE 7 414 207",
                                                     "TOUCH_END 7 414 207", "MOUSE_DOWN 10 10 0"}));
}

TEST(QuorantInput, TheFirstInteractionListenerRemovesItselfWithoutSkippingTheNext) {
  RunningApp r;
  EXPECT_EQ(r.app.eventRegistry.count(Event::MOUSE_DOWN), 1);
  EventLog events;
  events.listen(r.app, Event::MOUSE_DOWN);
  r.app.firstInteraction = false;
  r.platform.mouseDown(1, 1);
  EXPECT_TRUE(r.app.firstInteraction);
  EXPECT_EQ(events.take().size(), 1u);
  EXPECT_EQ(r.app.eventRegistry.count(Event::MOUSE_DOWN), 1);
  r.app.firstInteraction = false;
  r.platform.mouseDown(1, 1);
  EXPECT_FALSE(r.app.firstInteraction);
  EXPECT_EQ(events.take().size(), 1u);
}

TEST(QuorantInput, TextFieldHooksRegisterOnceHoweverOftenAFieldGainsFocus) {
  RunningApp r;
  quorant::InputField::registerListeners();
  quorant::InputField::registerListeners();
  EXPECT_TRUE(r.app.eventRegistry.has(Event::KEY_DOWN, EventListener(&quorant::InputField::keyDownHook)));
  for (Event e : {Event::ACTIVATE, Event::TEXT_INPUT, Event::KEY_DOWN, Event::KEY_DOWN_REPEAT, Event::MOUSE_MOVE,
                  Event::MOUSE_UP}) {
    EXPECT_EQ(r.app.eventRegistry.count(e), 1) << quorant::eventName(e);
  }
  // MOUSE_DOWN also has the first-interaction listener.
  EXPECT_EQ(r.app.eventRegistry.count(Event::MOUSE_DOWN), 2);
  r.platform.text("é");
  r.platform.mouseDown(3, 4);
}

}  // namespace
