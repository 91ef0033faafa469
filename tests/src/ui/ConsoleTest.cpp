// The message overlay: how long lines show and how they fade, the history's bounds, hanging
// indents, and the chat frame's view.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "quorant/BitmapFontEntity.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Scene.hpp"
#include "src/app/GameFixture.hpp"
#include "ui/Console.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"

namespace {

using varnel::Console;
using varnel::ConsoleMessage;
using varnel::Game;

// A text the overlay queued: what it shows, its alpha byte and the top of its line.
struct Shown {
  std::string text;
  uint32_t alpha;
  double y;
  bool operator==(const Shown&) const = default;
};

class ConsoleTest : public varnel_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Console::clearAll();
    Game::set_fps(50);
    scene = quorant::makeRef<quorant::Scene>(552, 414);
    console = quorant::makeRef<Console>(scene, true, 7);
  }
  void TearDown() override {
    console = nullptr;
    scene = nullptr;
    Console::clearAll();
    GameFixture::TearDown();
  }

  // One frame of the overlay: what it queued, bottom line first.
  std::vector<Shown> update(bool drawLines = true, bool holdFading = false) {
    scene->clear();
    console->update(drawLines, holdFading);
    return queued();
  }
  std::vector<Shown> queued() const {
    std::vector<Shown> out;
    for (const auto& e : scene->get_renderQueue()) {
      auto* text = dynamic_cast<quorant::BitmapFontEntity*>(e.get());
      if (!text) continue;
      uint32_t alpha = 0;
      for (const auto& [key, entry] : varnel::TextCache::entityCache)
        if (entry.entity.get() == text) alpha = static_cast<uint32_t>(entry.color.get_a());
      out.push_back({text->text, alpha, text->transform.getY()});
    }
    std::sort(out.begin(), out.end(), [](const Shown& a, const Shown& b) { return a.y > b.y; });
    return out;
  }
  static std::vector<std::string> layout(const std::string& text, int32_t indent, int32_t width) {
    ConsoleMessage m;
    m.text = text;
    m.hangingIndent = indent;
    std::vector<std::string> lines;
    for (const varnel::ConsoleFragment& f : Console::getFragments(m, width)) lines.insert(lines.begin(), f.text);
    return lines;
  }
  static std::vector<std::string> wrapped(const std::string& text, int32_t width) {
    std::vector<std::string> lines;
    std::string all = Game::wordWrap(text, *varnel::Fonts::get_basis33(), width);
    size_t from = 0;
    for (size_t at; (at = all.find('\n', from)) != std::string::npos; from = at + 1) lines.push_back(all.substr(from, at - from));
    lines.push_back(all.substr(from));
    return lines;
  }

  quorant::Ref<quorant::Scene> scene;
  quorant::Ref<Console> console;
};

TEST_F(ConsoleTest, ALineShowsEightSecondsThenFadesOverFortyFrames) {
  Console::newLine("hello");
  for (int i = 1; i < 400; ++i) ASSERT_EQ(update(), (std::vector<Shown>{{"hello", 255, 296}})) << "call " << i;
  EXPECT_EQ(update(), (std::vector<Shown>{{"hello", 248, 296}}));
  for (int i = 401; i < 439; ++i) ASSERT_EQ(update().size(), 1u) << "call " << i;
  EXPECT_TRUE(update().empty());
  EXPECT_LE(Console::messageHistory[0].alpha, 0);
}

TEST_F(ConsoleTest, ANinthLineFadesAtOnceAndAPauseHoldsTheFading) {
  for (int i = 1; i <= 9; ++i) Console::newLine(quorant::cat("line ", i));
  std::vector<Shown> shown = update();
  ASSERT_EQ(shown.size(), 9u);
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(shown[i].alpha, 255u) << shown[i].text;
  EXPECT_EQ(shown[8], (Shown{"line 1", 248, 296 - 8 * 15}));

  // Held: the timers count on, nothing fades; after the hold a line past its time fades at once.
  Console::clearAll();
  Console::newLine("held");
  for (int i = 0; i < 500; ++i) update(true, true);
  EXPECT_EQ(update(true, true), (std::vector<Shown>{{"held", 255, 296}}));
  EXPECT_EQ(update(), (std::vector<Shown>{{"held", 248, 296}}));
  // Undrawn frames age and fade the lines as well.
  for (int i = 0; i < 38; ++i) update(false);
  EXPECT_TRUE(update().empty());
}

TEST_F(ConsoleTest, TheHistoryKeepsAHundredMessagesNewestFirst) {
  for (int i = 1; i <= 101; ++i) Console::newLine(quorant::cat("m", i));
  ASSERT_EQ(Console::messageHistory.size(), 100u);
  EXPECT_EQ(Console::messageHistory.front().text, "m101");
  EXPECT_EQ(Console::messageHistory.back().text, "m2");
  Console::clearAll();
  EXPECT_TRUE(update().empty());
  Console::newLine("");
  EXPECT_EQ(update(), (std::vector<Shown>{{"", 255, 296}}));  // an empty message: its strip alone
}

TEST_F(ConsoleTest, HangingIndentsKeepThePrefixAndIndentTheRest) {
  const std::string rest = "the quick brown fox jumps over the lazy dog and keeps on running through the field "
                           "until the evening comes and the long shadows fall over the hills";
  std::vector<std::string> lines = layout("Commands: " + rest, 10, 496);
  std::vector<std::string> expected = wrapped(rest, 496 - 70);
  ASSERT_GT(expected.size(), 1u);
  expected[0] = "Commands: " + expected[0];
  for (size_t i = 1; i < expected.size(); ++i) expected[i] = "          " + expected[i];
  EXPECT_EQ(lines, expected);

  // A prefix of floor(496 / 7) characters or more: no indent at all.
  const std::string seventy(70, 'n');
  EXPECT_EQ(layout(seventy + " " + rest, 70, 496), wrapped(seventy + " " + rest, 496));
  // A line break before the indent ends the prefix; the rest still indents by the whole amount.
  std::vector<std::string> early = layout("ab\r" + rest, 10, 496);
  std::vector<std::string> earlyExpected = wrapped("\r" + rest, 426);
  earlyExpected[0] = "ab" + earlyExpected[0];
  for (size_t i = 1; i < earlyExpected.size(); ++i) earlyExpected[i] = "          " + earlyExpected[i];
  EXPECT_EQ(early, earlyExpected);
  EXPECT_EQ(layout("name: hi\nthere", 20, 496), (std::vector<std::string>{"name: hi", std::string(20, ' ') + "there"}));
}

TEST_F(ConsoleTest, SmallScenesAndLongMessagesShowOnlyWhatFits) {
  // Below 123 pixels no message is looked at: nothing ages.
  auto low = quorant::makeRef<quorant::Scene>(552, 122);
  Console lowConsole(low, true, 7);
  Console::newLine("x");
  for (int i = 0; i < 500; ++i) lowConsole.update();
  EXPECT_EQ(Console::messageHistory[0].fragments.size(), 0u);

  // A message of 500 lines: the lines above the scene's top take no text entity.
  Console::clearAll();
  std::string tall;
  for (int i = 0; i < 500; ++i) tall += quorant::cat(i ? "\n" : "", "row ", i);
  Console::newLine(tall);
  const size_t cached = varnel::TextCache::entityCache.size();
  std::vector<Shown> shown = update();
  ASSERT_EQ(shown.size(), 21u);  // tops 296 down to -4
  EXPECT_EQ(shown.front().text, "row 499");
  EXPECT_EQ(shown.back().y, -4);
  EXPECT_LE(varnel::TextCache::entityCache.size(), cached + 21);
}

TEST_F(ConsoleTest, TheChatViewShowsTwelveLinesAtFullOpacity) {
  for (int i = 1; i <= 14; ++i) Console::newLine(quorant::cat("chat ", i));
  for (int i = 0; i < 600; ++i) update(false);  // all of them faded
  EXPECT_TRUE(update().empty());
  scene->clear();
  console->renderHistory(quorant::Point(25, 414 - 103), 552 - 50, 12);
  std::vector<Shown> shown = queued();
  ASSERT_EQ(shown.size(), 12u);
  EXPECT_EQ(shown.front(), (Shown{"chat 14", 255, 296}));
  EXPECT_EQ(shown.back(), (Shown{"chat 3", 255, 296 - 11 * 15}));
  // The strips: one per line, as wide as the box.
  ASSERT_EQ(console->entity->size(), 12);
  // A console without a pool (the lobby's) draws the texts alone.
  Console lobby(scene, false, 0);
  scene->clear();
  lobby.renderHistory(quorant::Point(5, 200), 300, 3);
  EXPECT_EQ(queued().size(), 3u);
}

}  // namespace
