// The input script of test builds: its lines, the faults each bad line is named for, and how
// its frames count (a wait for a world stops the count; the start-up screen may skip frames).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/InputScript.hpp"
#include "platform/MainThread.hpp"

namespace {

using platform::InputScript;
using Action = InputScript::Action;

TEST(InputScript, ReadsEveryActionAndSkipsCommentsAndBlankLines) {
  std::string error;
  std::optional<InputScript> script = InputScript::parse(
      "# the title page\n"
      "\n"
      "3 move 10 -4\n"
      "3 press 522 309\n"
      "4 release 522 309 right\r\n"
      "  5\tpress 1 2 middle\n"
      "6 key Return\n"
      "6 key a\n"
      "7 text  two words, é\n"
      "8 wait-world\n"
      "9 shot out/title.png\n"
      "10 quit\n"
      "11 keydown d\n"
      "12 keyup d",
      error);
  ASSERT_TRUE(script) << error;
  const std::vector<InputScript::Step>& s = script->steps();
  ASSERT_EQ(s.size(), 12u);
  EXPECT_EQ(s[0].action, Action::MOVE);
  EXPECT_EQ(s[0].frame, 3);
  EXPECT_EQ(s[0].x, 10);
  EXPECT_EQ(s[0].y, -4);
  EXPECT_EQ(s[0].line, 3);
  EXPECT_EQ(s[1].action, Action::PRESS);
  EXPECT_EQ(s[1].button, 0);
  EXPECT_EQ(s[2].action, Action::RELEASE);
  EXPECT_EQ(s[2].button, 2);
  EXPECT_EQ(s[3].frame, 5);
  EXPECT_EQ(s[3].button, 1);
  EXPECT_EQ(s[4].keyCode, SDLK_RETURN);
  EXPECT_EQ(s[5].keyCode, SDLK_a);
  EXPECT_EQ(s[6].action, Action::TEXT);
  EXPECT_EQ(s[6].text, " two words, é");
  EXPECT_EQ(s[7].action, Action::WAIT_WORLD);
  EXPECT_EQ(s[8].action, Action::SHOT);
  EXPECT_EQ(s[8].text, "out/title.png");
  EXPECT_EQ(s[9].action, Action::QUIT);
  EXPECT_EQ(s[9].line, 12);
  EXPECT_EQ(s[10].action, Action::KEY_DOWN);
  EXPECT_EQ(s[10].keyCode, SDLK_d);
  EXPECT_EQ(s[11].action, Action::KEY_UP);
  EXPECT_EQ(s[11].keyCode, SDLK_d);

  ASSERT_TRUE(InputScript::parse("", error));
  EXPECT_TRUE(InputScript::parse("", error)->steps().empty());
}

TEST(InputScript, ReadsHeldKeysWheelTurnsAndWindowSizes) {
  std::string error;
  std::optional<InputScript> script = InputScript::parse(
      "1 keydown d\n51 keyup d\n52 resize 1104 828\n53 resize 1 16384\n54 wheel -3\n54 wheel 100\n", error);
  ASSERT_TRUE(script) << error;
  const std::vector<InputScript::Step>& s = script->steps();
  ASSERT_EQ(s.size(), 6u);
  EXPECT_EQ(s[4].action, Action::WHEEL);
  EXPECT_EQ(s[4].y, -3);
  EXPECT_EQ(s[5].y, 100);
  EXPECT_EQ(s[0].action, Action::KEY_DOWN);
  EXPECT_EQ(s[0].keyCode, SDLK_d);
  EXPECT_EQ(s[1].action, Action::KEY_UP);
  EXPECT_EQ(s[1].keyCode, SDLK_d);
  EXPECT_EQ(s[1].frame, 51);
  EXPECT_EQ(s[2].action, Action::RESIZE);
  EXPECT_EQ(s[2].x, 1104);
  EXPECT_EQ(s[2].y, 828);
  EXPECT_EQ(s[3].y, 16384);
}

// Fingers keep their ids; their points are window pixels, as the mouse's.
TEST(InputScript, ReadsTouches) {
  std::string error;
  std::optional<InputScript> script = InputScript::parse(
      "1 touch 0 down 60 354\n2 touch 0 move 100 354\n2 touch 7 down 1 2\n3 touch 0 up 100 354\n", error);
  ASSERT_TRUE(script) << error;
  const std::vector<InputScript::Step>& s = script->steps();
  ASSERT_EQ(s.size(), 4u);
  const Action actions[] = {Action::TOUCH_DOWN, Action::TOUCH_MOVE, Action::TOUCH_DOWN, Action::TOUCH_UP};
  const int32_t fingers[] = {0, 0, 7, 0};
  const int32_t xs[] = {60, 100, 1, 100};
  for (size_t i = 0; i < s.size(); ++i) {
    EXPECT_EQ(s[i].action, actions[i]) << i;
    EXPECT_EQ(s[i].finger, fingers[i]) << i;
    EXPECT_EQ(s[i].x, xs[i]) << i;
  }
  EXPECT_EQ(s[0].y, 354);
}

// A dialog line answers with the rest of the line as the path (spaces kept) or cancels.
TEST(InputScript, ReadsDialogAnswers) {
  std::string error;
  std::optional<InputScript> script = InputScript::parse("1 dialog /tmp/My World.vlw\n2 dialog cancel\n", error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->steps().size(), 2u);
  EXPECT_EQ(script->steps()[0].action, Action::DIALOG);
  EXPECT_EQ(script->steps()[0].text, "/tmp/My World.vlw");
  EXPECT_EQ(script->steps()[1].text, "");
  EXPECT_FALSE(InputScript::parse("1 dialog", error));
  EXPECT_NE(error.find("line 1: dialog needs the path to choose, or cancel"), std::string::npos) << error;
}

// A services line names the site, the multiplayer server and the authority; "-" keeps a
// default. Applying it hands the addresses to the program's handler.
TEST(InputScript, ReadsAndAppliesServices) {
  std::string error;
  std::optional<InputScript> script = InputScript::parse(
      "1 services http://127.0.0.1:5001 wss://127.0.0.1:5002/ws /tmp/ca.pem\n2 services - - -\n", error);
  ASSERT_TRUE(script) << error;
  const std::vector<InputScript::Step>& s = script->steps();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].action, Action::SERVICES);
  EXPECT_EQ(s[0].text, "http://127.0.0.1:5001");
  EXPECT_EQ(s[0].multiplayerUrl, "wss://127.0.0.1:5002/ws");
  EXPECT_EQ(s[0].caFile, "/tmp/ca.pem");
  EXPECT_EQ(s[1].text + s[1].multiplayerUrl + s[1].caFile, "");

  std::vector<std::string> seen;
  InputScript::setServicesHandler(
      [&](const std::string& site, const std::string& multiplayer) { seen.push_back(site + " " + multiplayer); });
  InputScript::applyServices(s[0]);
  InputScript::applyServices(s[1]);
  InputScript::setServicesHandler({});
  EXPECT_EQ(seen, (std::vector<std::string>{"http://127.0.0.1:5001 wss://127.0.0.1:5002/ws", " "}));
}

TEST(InputScript, ABadLineIsNamedWithItsFault) {
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"move 1 2", "line 1: a line starts with its frame"},
      {"-1 move 1 2", "line 1: a line starts with its frame"},
      {"1x move 1 2", "line 1: a line starts with its frame"},
      {"99999999999999999999 quit", "line 1: a line starts with its frame"},
      {"# ok\n5 quit\n4 quit", "line 3: its frame comes before the previous line's"},
      {"1", "line 1: the frame needs an action"},
      {"1 jump", "line 1: unknown action \"jump\""},
      {"1 MOVE 1 2", "line 1: unknown action \"MOVE\""},
      {"1 move 1", "line 1: move needs the whole pixels x and y"},
      {"1 move 1.5 2", "line 1: move needs the whole pixels x and y"},
      {"1 move 1 3000000000", "line 1: move needs the whole pixels x and y"},
      {"1 press", "line 1: press needs the whole pixels x and y"},
      {"1 release 1 2 up", "line 1: the button is left, middle or right"},
      {"1 move 1 2 3", "line 1: more words than the action takes"},
      {"1 quit now", "line 1: more words than the action takes"},
      {"1 services http://a ws://b", "line 1: services needs the site, the multiplayer server and the CA file"},
      {"1 services a b c d", "line 1: more words than the action takes"},
      {"1 key", "line 1: key needs a key name"},
      {"1 key NoSuchKey", "line 1: key needs a key name"},
      {"1 keydown", "line 1: keydown needs a key name"},
      {"1 keyup NoSuchKey", "line 1: keyup needs a key name"},
      {"1 keydown a b", "line 1: more words than the action takes"},
      {"1 wheel", "line 1: wheel needs the whole steps to turn"},
      {"1 wheel 0", "line 1: wheel needs the whole steps to turn"},
      {"1 wheel 101", "line 1: wheel needs the whole steps to turn"},
      {"1 wheel 1.5", "line 1: wheel needs the whole steps to turn"},
      {"1 wheel 1 2", "line 1: more words than the action takes"},
      {"1 resize 552", "line 1: resize needs the window's width and height"},
      {"1 resize 0 414", "line 1: resize needs the window's width and height"},
      {"1 resize 552 -1", "line 1: resize needs the window's width and height"},
      {"1 resize 16385 414", "line 1: resize needs the window's width and height"},
      {"1 resize 552 414 1", "line 1: more words than the action takes"},
      {"1 text", "line 1: text needs the text to type"},
      {"1 text ", "line 1: text needs the text to type"},
      {"1 touch", "line 1: touch needs the finger's id, a whole number from 0"},
      {"1 touch -1 down 1 2", "line 1: touch needs the finger's id"},
      {"1 touch 0 press 1 2", "line 1: a touch goes down, move or up"},
      {"1 touch 0 down 1", "line 1: touch needs the whole pixels x and y"},
      {"1 touch 0 up 1 2 3", "line 1: more words than the action takes"},
      {"1 shot", "line 1: shot needs a file name ending in .png"},
      {"1 shot a.jpg", "line 1: shot needs a file name ending in .png"},
      {"1 shot a.png b.png", "line 1: more words than the action takes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::string error;
    EXPECT_FALSE(InputScript::parse(c.script, error));
    EXPECT_EQ(error.rfind("Input script ", 0), 0u) << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

// The frame numbers of each step as the kit would hand them out, one call per drawn frame.
std::vector<std::pair<int, int>> run(InputScript& script, int frames, int worldFrom = -1) {
  std::vector<std::pair<int, int>> seen;  // (drawn frame, script line)
  for (int drawn = 0; drawn < frames; ++drawn) {
    for (const InputScript::Step& step : script.stepsForNextFrame()) seen.emplace_back(drawn, step.line);
    if (worldFrom >= 0 && drawn >= worldFrom) InputScript::noteWorldPlayed();
  }
  return seen;
}

TEST(InputScript, FramesCountDrawnFramesAndAWaitForAWorldStopsTheCount) {
  std::string error;
  std::optional<InputScript> script = InputScript::parse(
      "0 move 1 1\n"
      "2 move 2 2\n"
      "2 wait-world\n"
      "2 press 3 3\n"
      "4 release 3 3\n",
      error);
  ASSERT_TRUE(script) << error;
  // The world plays from drawn frame 9 on: the wait ends in the frame after it.
  std::vector<std::pair<int, int>> seen = run(*script, 20, 9);
  std::vector<std::pair<int, int>> expected = {{0, 1}, {2, 2}, {10, 4}, {12, 5}};
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(script->finished());
  EXPECT_EQ(InputScript::framesDrawn(), 20);

  // Never a world: the steps after the wait never come.
  std::optional<InputScript> waiting = InputScript::parse("1 wait-world\n1 quit\n", error);
  ASSERT_TRUE(waiting);
  EXPECT_TRUE(run(*waiting, 50).empty());
  EXPECT_FALSE(waiting->finished());
}

// The engine's frames before its start-up screen runs last as long as reading its images takes,
// which a loaded machine stretches over more of them: none of them counts, so the steps after
// them come as many frames after the start-up however long it took. What is due before the
// first of them still comes at once.
TEST(InputScript, FramesBeforeTheStartUpScreenRunsDoNotCount) {
  for (int startUp : {0, 1, 5, 60}) {
    SCOPED_TRACE(startUp);
    InputScript::resetStatics();
    std::string error;
    std::optional<InputScript> script = InputScript::parse("0 move 1 1\n1 move 2 2\n3 press 2 2\n4 quit\n", error);
    ASSERT_TRUE(script) << error;
    std::vector<std::pair<int, int>> seen;  // (drawn frame, script line)
    for (int drawn = 0; drawn < startUp + 10; ++drawn) {
      for (const InputScript::Step& step : script->stepsForNextFrame()) seen.emplace_back(drawn, step.line);
      if (drawn < startUp) InputScript::noteStartingUp();
    }
    const std::vector<std::pair<int, int>> expected = {{0, 1}, {1, 2}, {startUp + 3, 3}, {startUp + 4, 4}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(InputScript::framesDrawn(), startUp + 10) << "the clock counts every frame";
  }
}

// A wait for idleness ends at the first frame after one with nothing in flight: neither work
// the main thread awaits a result of (a dialog, a read) nor anything the game noted busy.
TEST(InputScript, AWaitForIdlenessLastsWhileWorkIsInFlight) {
  platform::MainThread::reset();
  std::string error;
  std::optional<InputScript> script = InputScript::parse("1 move 1 1\n1 wait-idle\n2 move 2 2\n", error);
  ASSERT_TRUE(script) << error;
  std::vector<std::pair<int, int>> seen;
  for (int drawn = 0; drawn < 12; ++drawn) {
    for (const InputScript::Step& step : script->stepsForNextFrame()) seen.emplace_back(drawn, step.line);
    // Busy in frames 1 to 3, a result awaited in frames 4 to 6 (delivered in frame 7).
    if (drawn >= 1 && drawn <= 3) InputScript::noteBusy();
    if (drawn == 4) platform::MainThread::expect();
    if (drawn == 7) {
      platform::MainThread::post([] {});
      platform::MainThread::runPosted();
    }
  }
  std::vector<std::pair<int, int>> expected = {{1, 1}, {9, 3}};
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(script->finished());

  // Idle already: the count goes on after a single frame.
  std::optional<InputScript> idle = InputScript::parse("0 wait-idle\n0 move 1 1\n", error);
  ASSERT_TRUE(idle);
  EXPECT_TRUE(idle->stepsForNextFrame().empty());
  EXPECT_EQ(idle->stepsForNextFrame().size(), 1u);

  // Work that never ends holds the count up for a bounded number of frames only.
  std::optional<InputScript> endless = InputScript::parse("0 wait-idle\n0 move 1 1\n", error);
  ASSERT_TRUE(endless);
  int64_t arrived = -1;
  for (int64_t drawn = 0; drawn < 2 * InputScript::MAX_IDLE_WAIT_FRAMES && arrived < 0; ++drawn) {
    if (!endless->stepsForNextFrame().empty()) arrived = drawn;
    InputScript::noteBusy();
  }
  EXPECT_EQ(arrived, InputScript::MAX_IDLE_WAIT_FRAMES);
  platform::MainThread::reset();
}

// After a skip-start-up step the start-up screen may run the frames that have no step due without
// drawing them: each counts as a drawn frame (the clock's base) and as a frame of the script, so
// every step comes at the same drawn frame, and so the same clock, as when every frame is drawn.
// Not while work is in flight, nor without the step, nor after the last step.
TEST(InputScript, TheStartUpScreenSkipsOnlyFramesWithNothingDue) {
  platform::MainThread::reset();
  // (drawn frame, script line) of each step, and the frames skipped, when the screen skips as
  // much as it may after every frame for as long as `skipping` says it runs.
  auto play = [](InputScript& script, const std::function<bool(int64_t)>& skipping) {
    std::vector<std::pair<int64_t, int>> seen;
    int skipped = 0;
    for (int f = 0; f < 400 && !script.finished(); ++f) {
      for (const InputScript::Step& step : script.stepsForNextFrame())
        seen.emplace_back(InputScript::framesDrawn(), step.line);
      while (skipping(InputScript::framesDrawn()) && InputScript::skipFrame()) ++skipped;
    }
    return std::make_pair(seen, skipped);
  };
  const std::string text = "0 skip-start-up\n2 move 1 1\n300 move 2 2\n301 press 2 2\n";
  const std::vector<std::pair<int64_t, int>> expected = {{3, 2}, {301, 3}, {302, 4}};
  struct Case {
    const char* name;
    std::function<bool(int64_t)> skipping;
    int skipped;
  } cases[] = {
      {"every frame drawn", [](int64_t) { return false; }, 0},
      {"a screen up to frame 280", [](int64_t drawn) { return drawn < 280; }, 278},
      // Once the last step came nothing is skipped.
      {"a screen that outlasts the script", [](int64_t drawn) { return drawn < 1000; }, 298},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputScript::resetStatics();
    std::string error;
    std::optional<InputScript> script = InputScript::parse(text, error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->steps()[0].action, Action::SKIP_START_UP);
    auto [seen, skipped] = play(*script, c.skipping);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(skipped, c.skipped);
  }

  // Without the step, and while a result is awaited, nothing is skipped.
  std::string error;
  InputScript::resetStatics();
  std::optional<InputScript> plain = InputScript::parse("2 move 1 1\n300 move 2 2\n", error);
  ASSERT_TRUE(plain);
  EXPECT_EQ(play(*plain, [](int64_t drawn) { return drawn < 1000; }).second, 0);
  InputScript::resetStatics();
  std::optional<InputScript> awaiting = InputScript::parse(text, error);
  ASSERT_TRUE(awaiting);
  platform::MainThread::expect();
  EXPECT_EQ(play(*awaiting, [](int64_t drawn) { return drawn < 1000; }).second, 0);
  platform::MainThread::reset();
}

}  // namespace
