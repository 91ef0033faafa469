// The message overlay drawn over a world on a real GL ES 2 context, read back: ten lines with the
// help's wrapped list of commands, the two oldest fading; and the chat frame's view of the
// history.
// The pictures go to the test output folder for a person to look at.
#include <gtest/gtest.h>

#include "../../quorant/DrawTestHelpers.hpp"
#include "src/app/GamePictureFixture.hpp"
#include "support/KeptPicture.hpp"
#include "ui/Console.hpp"

namespace {

using varnel::Console;

constexpr uint32_t SKY = 0xFF6FA8DCu;

struct ConsolePictures : varnel_test::ChunkPictureTest {
  ConsolePictures() : ChunkPictureTest(SKY) {}
  void SetUp() override {
    ChunkPictureTest::SetUp();
    if (IsSkipped()) return;
    for (int32_t x = 0; x < 40; ++x)
      for (int32_t y = 0; y < 8; ++y) put(x, y, y == 7 ? "dtg" : y > 4 ? "dt" : "r");
    openRendererWorld();
    world->cheats = true;
    Console::clearAll();
  }
  void TearDown() override {
    Console::clearAll();
    ChunkPictureTest::TearDown();
  }
  // Pixels that differ between two pictures inside a band of the scene.
  static int changed(const quorant::Image& a, const quorant::Image& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (!varnel_test::near(varnel_test::sceneAt(a, x, y), varnel_test::sceneAt(b, x, y), 2)) ++n;
    return n;
  }
  quorant::Ref<quorant::Image> withConsole(bool chat) {
    scene->clear();
    game->renderWorld();
    if (chat) game->console->renderHistory(quorant::Point(25, 414 - 103), 552 - 50, 12);
    game->console->update(!chat, false);
    scene->render();
    return varnel_test::keptPicture(*scene);
  }
};

TEST_F(ConsolePictures, TenLinesOverTheWorldAndTheChatView) {
  // The scene's own image is read back again for every picture: the world alone is a copy.
  const quorant::Ref<quorant::Image> world = frame()->clone();
  for (int i = 1; i <= 5; ++i) Console::newLine(quorant::cat("[INFO] Line ", i, " of the history"));
  game->interpretCommand("help");  // three messages, the list of commands wrapped over three lines
  for (int i = 0; i < 20; ++i) game->console->update(false, false);
  auto overlay = withConsole(false);
  EXPECT_FALSE(varnel_test::savePicture(*overlay, "console-overlay.png").empty());
  // The strips run from x 25 to 527, the newest line's top at y 296, nothing drawn below it.
  EXPECT_GT(changed(*world, *overlay, 25, 296, 527, 311), 502 * 15 * 9 / 10);
  EXPECT_EQ(changed(*world, *overlay, 0, 0, 24, 414), 0);
  EXPECT_EQ(changed(*world, *overlay, 0, 312, 552, 414), 0);
  // The ninth line (its top at 296 - 8 x 15) is fading: its strip is lighter than the eighth's.
  // Measured as the share of the ground's light the strip takes, so the sky behind one line and
  // the dirt behind the other compare.
  auto darkness = [&](int y) {
    varnel_test::Rgba was = varnel_test::sceneAt(*world, 520, y), now = varnel_test::sceneAt(*overlay, 520, y);
    const double before = was[0] + was[1] + was[2], after = now[0] + now[1] + now[2];
    return before > 0 ? (before - after) / before : 0.0;
  };
  EXPECT_GT(darkness(296 - 7 * 15 + 7), darkness(296 - 8 * 15 + 7));
  EXPECT_GT(darkness(296 - 8 * 15 + 7), 0);

  auto chat = withConsole(true);
  EXPECT_FALSE(varnel_test::savePicture(*chat, "console-chat.png").empty());
  // All ten lines at full strength, and nothing above them.
  EXPECT_EQ(changed(*world, *chat, 25, 296 - 9 * 15, 527, 311), 502 * 15 * 10);
  EXPECT_EQ(changed(*world, *chat, 0, 0, 552, 296 - 9 * 15), 0);
}

}  // namespace
