// The inventory screen's text frames on a running world screen (fake platform, 552 x 414 scene):
// the sign editor (its stored text, Close, the forced close, the light copy, the focus), the chat
// line (sending, the history, Enter's press and release, the help line and the limits) and J's
// greeting, and where their pictures lie at two scene sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "app/Main.hpp"
#include "globalsave/GlobalSave.hpp"
#include "inventory/Inventory.hpp"
#include "platform/MainThread.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Color.hpp"
#include "quorant/Image.hpp"
#include "quorant/Scene.hpp"
#include "src/app/GameFixture.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"
#include "world/World.hpp"

namespace inventory_text_frames_test {

using quorant::Dyn;
using varnel::Inventory;

constexpr int32_t ENTER = 13;
constexpr int32_t ESCAPE = 27;
constexpr int32_t UP = 0x40000052;
constexpr int32_t DOWN = 0x40000051;

class TextFramesTest : public varnel_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    loadScreenImages();
    inv = game->inventario.get();
    open();
    frame();
  }
  void TearDown() override {
    varnel::Game::commandProbe = nullptr;
    GameFixture::TearDown();
  }
  void openSign(int32_t x, int32_t y) {
    inv->sign = "blockX" + std::to_string(x) + "Y" + std::to_string(y);
    inv->gotoAndStop("sign");
    frame();
  }
  void openChat() {
    inv->gotoAndStop("chat");
    frame();
  }
  // Types a line into the chat and sends it.
  void send(const std::string& line) {
    openChat();
    platform->text(line);
    frame();
    press(ENTER);
  }
  quorant::InputField& signField() { return *inv->inventorySignInput; }
  quorant::InputField& chatField() { return *inv->inventoryCommandsInput; }
  static const varnel::TextCache::Entry& text(const char* id) { return varnel::TextCache::entityCache.at(id); }
  static double textX(const char* id) { return text(id).entity->transform.values[12]; }
  static double textY(const char* id) { return text(id).entity->transform.values[13]; }
  void sceneSize(int w, int h) {
    app->scene->setup2D(w, h, quorant::Color(varnel::Main::SCENE_BACKGROUND));
    inv->resize();
  }
  Inventory* inv = nullptr;
};

// [SECTION] the sign editor

TEST_F(TextFramesTest, TheSignOpensWithItsStoredTextInAFocusedField) {
  struct Case {
    const char* what;
    Dyn stored;  // null: no entry
    std::string shown;
  };
  const std::string fifty(50, 'x');
  const std::vector<Case> cases{
      {"a stored text", Dyn("North mine"), "North mine"},
      {"no entry", Dyn(), ""},
      {"50 characters", Dyn(fifty), std::string(45, 'x')},
      {"a number from an edited save", Dyn(7), "7"},
  };
  for (const Case& c : cases) {
    world->signs.clear();
    if (!c.stored.isNull()) world->signs.set(12, 10, c.stored);
    openSign(12, 10);
    ASSERT_EQ(inv->currentFrame, 8) << c.what;
    EXPECT_EQ(signField().get_text(), c.shown) << c.what;
    EXPECT_TRUE(signField().get_focused()) << c.what;
    EXPECT_EQ(quorant::InputField::focus, &signField()) << c.what;
    EXPECT_EQ(inv->inventorySignTextBackground->text, c.shown) << c.what << ": the light copy";
    inv->requestClose(true);
    // Opening and a forced close never write the store.
    EXPECT_EQ(world->signs.get(12, 10).toString(), c.stored.toString()) << c.what;
  }
}

TEST_F(TextFramesTest, CloseStoresTheTypedTextAndAForcedCloseStoresNothing) {
  world->signs.set(12, 10, Dyn("Old"));
  openSign(12, 10);
  platform->text(" road");
  frame();
  EXPECT_EQ(inv->inventorySignTextBackground->text, "Old road") << "the light copy follows the edit";
  // The inventory key and Escape leave the editor open (the letter goes into the text).
  const std::optional<int32_t> inventoryKey = varnel::GlobalSave::getKeyBinding("inventory");
  ASSERT_TRUE(inventoryKey);
  press(*inventoryKey);
  press(ESCAPE);
  EXPECT_EQ(inv->currentFrame, 8);
  EXPECT_EQ(world->signs.get(12, 10).asString(), "Old");

  // Close: int(276 + 76), int(200 + 12), 54 x 22. Its label sits one pixel lower right while held.
  moveTo(379, 223);
  const double labelX = textX("inventorySignCloseText"), labelY = textY("inventorySignCloseText");
  platform->mouseDown(379, 223);
  frame();
  EXPECT_EQ(textX("inventorySignCloseText"), labelX + 1);
  EXPECT_EQ(textY("inventorySignCloseText"), labelY + 1);
  platform->mouseUp(379, 223);
  frame();
  EXPECT_EQ(inv->currentFrame, 1);
  EXPECT_EQ(world->signs.get(12, 10).asString(), signField().get_text());
  EXPECT_EQ(signField().get_text().substr(0, 8), "Old road");

  // An emptied field stores "".
  openSign(12, 10);
  signField().set_text("");
  clickAt(379, 223);
  EXPECT_EQ(inv->currentFrame, 1);
  EXPECT_TRUE(world->signs.get(12, 10).isString());
  EXPECT_EQ(world->signs.get(12, 10).asString(), "");

  // A forced close (death, travel) discards the edit.
  world->signs.set(12, 10, Dyn("Kept"));
  openSign(12, 10);
  platform->text("!!");
  frame();
  inv->requestClose(true);
  EXPECT_EQ(inv->currentFrame, 1);
  EXPECT_EQ(world->signs.get(12, 10).asString(), "Kept");
}

TEST_F(TextFramesTest, AClickOutsideTheSignFieldUnfocusesItAndOneInsideFocusesIt) {
  openSign(12, 10);
  ASSERT_TRUE(signField().get_focused());
  // The field's box: from (213, 136), 254 wide and three lines high, twice the font's size.
  EXPECT_TRUE(signField().containsPoint(quorant::Point(300, 150)));
  EXPECT_FALSE(signField().containsPoint(quorant::Point(100, 300)));
  clickAt(100, 300);
  EXPECT_FALSE(signField().get_focused());
  platform->text("ignored");
  frame();
  EXPECT_EQ(signField().get_text(), "");
  moveTo(300, 150);
  EXPECT_EQ(platform->window.appliedCursors.back(), platform::MouseCursor::TEXT);
  clickAt(300, 150);
  EXPECT_TRUE(signField().get_focused());
  platform->text("typed");
  frame();
  EXPECT_EQ(signField().get_text(), "typed");
}

TEST_F(TextFramesTest, TheSignEditorLiesOverTheSignsPicture) {
  for (auto [w, h] : {std::pair{552, 414}, std::pair{1104, 828}}) {
    sceneSize(w, h);
    openSign(3, 4);
    const auto& m = inv->inventorySignEntity->transform.values;
    quorant::Ref<quorant::Image> picture = quorant::AssetManager::getImage("sign");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 262);
    EXPECT_EQ(picture->height, 70);
    // The picture is centred on (W/2, H/2 - 39): at 552 x 414 from (145, 133) to (407, 203).
    EXPECT_EQ(m[12] - 131, w / 2.0 - 131) << w;
    EXPECT_EQ(m[13] - 35, h / 2.0 - 7 - 32 - 35) << w;
    if (w == 552) {
      EXPECT_EQ(m[12] - 131, 145);
      EXPECT_EQ(m[13] - 35, 133);
      EXPECT_EQ(m[13] + 35, 203);
    }
    const auto& f = signField().transform.values;
    EXPECT_EQ(f[0], 2);
    EXPECT_EQ(f[12], w / 2.0 - 63);
    EXPECT_EQ(f[13], h / 2.0 - 7 - 64);
    EXPECT_EQ(signField().get_maxLength(), 45);
    EXPECT_TRUE(signField().get_multiline());
    EXPECT_EQ(inv->inventorySignTextBackground->transform.values[13], h / 2.0 - 7 - 63);
    EXPECT_EQ(inv->inventorySignTextBackground->color.get_hex(), 0xFFD08636u);
    EXPECT_EQ(inv->inventorySignText->layer, 18);
    EXPECT_EQ(inv->inventorySignText.get(), varnel::TextCache::entityCache.at("inventorySignText").entity.get());
    inv->requestClose(true);
  }
}

// [SECTION] the chat line

TEST_F(TextFramesTest, TheCommandsKeyOpensAnEmptyFocusedChatWithoutTypingItself) {
  const std::optional<int32_t> commands = varnel::GlobalSave::getKeyBinding("commands");
  ASSERT_TRUE(commands);
  // The key and the text it types arrive before the frame that opens the line.
  platform->keyDown(*commands);
  platform->text("t");
  frame();
  platform->keyUp(*commands);
  frame();
  ASSERT_EQ(inv->currentFrame, 12);
  EXPECT_EQ(chatField().get_text(), "");
  EXPECT_TRUE(chatField().get_focused());
  EXPECT_EQ(inv->currentCommandNumber, -1);
  platform->text("/he");
  frame();
  EXPECT_EQ(chatField().get_text(), "/he");
  // The inventory key types into the line instead of closing it; Escape closes it.
  const std::optional<int32_t> inventoryKey = varnel::GlobalSave::getKeyBinding("inventory");
  press(*inventoryKey);
  EXPECT_EQ(inv->currentFrame, 12);
  press(ESCAPE);
  EXPECT_EQ(inv->currentFrame, 1);
  EXPECT_TRUE(inv->lastCommand.empty());
}

TEST_F(TextFramesTest, EnterHandsTheWholeLineToTheCommandsAndKeepsItNewestFirst) {
  std::vector<std::string> heard;
  varnel::Game::commandProbe = [&](std::string_view line) { heard.emplace_back(line); };
  send("/help");
  EXPECT_EQ(inv->currentFrame, 1);
  send("\\seed");
  EXPECT_EQ(heard, (std::vector<std::string>{"/help", "\\seed"}));
  EXPECT_EQ(inv->lastCommand, (std::vector<std::string>{"\\seed", "/help"}));
  EXPECT_EQ(chatField().get_text(), "");

  // An empty line only closes.
  openChat();
  press(ENTER);
  EXPECT_EQ(inv->currentFrame, 1);
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_EQ(inv->lastCommand.size(), 2u);

  // A press and release that both fall between two frames still send.
  openChat();
  platform->text("/cls");
  frame();
  platform->keyDown(ENTER);
  platform->keyUp(ENTER);
  frame();
  EXPECT_EQ(inv->currentFrame, 1);
  EXPECT_EQ(heard.back(), "/cls");

  // 101 lines: the oldest goes.
  inv->lastCommand.clear();
  for (int32_t i = 0; i < 101; ++i) {
    openChat();
    chatField().set_text("/cls " + std::to_string(i));
    press(ENTER);
  }
  ASSERT_EQ(inv->lastCommand.size(), 100u);
  EXPECT_EQ(inv->lastCommand.front(), "/cls 100");
  EXPECT_EQ(inv->lastCommand.back(), "/cls 1");
}

TEST_F(TextFramesTest, UpAndDownStepThroughTheHistoryAndBackToTheTypedLine) {
  for (int32_t i = 0; i < 100; ++i) inv->lastCommand.push_back("line " + std::to_string(i));
  openChat();
  platform->text("half typed");
  frame();
  struct Step {
    int32_t key;
    int32_t number;
    const char* shown;
  };
  const std::vector<Step> steps{
      {UP, 0, "line 0"}, {UP, 1, "line 1"}, {DOWN, 0, "line 0"}, {DOWN, -1, "half typed"}, {DOWN, -1, "half typed"},
  };
  for (const Step& s : steps) {
    press(s.key);
    EXPECT_EQ(inv->currentCommandNumber, s.number) << s.shown;
    EXPECT_EQ(chatField().get_text(), s.shown);
    EXPECT_EQ(chatField().cursors.back().end, chatField().get_length()) << "the caret at the end";
  }
  // Up stops at the oldest line, index 99.
  for (int32_t i = 0; i < 105; ++i) press(UP);
  EXPECT_EQ(inv->currentCommandNumber, 99);
  EXPECT_EQ(chatField().get_text(), "line 99");

  // Down with no line shown, right after opening, gives the empty saved line.
  inv->requestClose(true);
  openChat();
  platform->text("abc");
  frame();
  press(DOWN);
  EXPECT_EQ(chatField().get_text(), "");
  EXPECT_EQ(inv->lastSavedText, "");
  // With an empty history, Up changes nothing.
  inv->lastCommand.clear();
  platform->text("xyz");
  frame();
  press(UP);
  EXPECT_EQ(chatField().get_text(), "xyz");
  EXPECT_EQ(inv->currentCommandNumber, -1);
}

// The frames of a Scavenger Hunt game are its party's: the screen's own steps are run here.
TEST_F(TextFramesTest, TheHelpLineFollowsTheGameAndTheLimitTheGameTheLineWasFirstMadeIn) {
  game->isScavenger = true;
  inv->gotoAndStop("chat");
  inv->update();
  EXPECT_EQ(text("commandHelpText").entity->text, "Chat. Press enter to send.");
  EXPECT_EQ(text("commandHelpTextShadow").entity->text, "Chat. Press enter to send.");
  EXPECT_EQ(chatField().get_maxLength(), 128);
  // A history line longer than the limit is cut to it.
  inv->lastCommand = {std::string(200, 'a')};
  platform->keyDown(UP);
  inv->update();
  EXPECT_EQ(chatField().get_length(), 128);
  platform->keyUp(UP);
  inv->requestClose(true);

  game->isScavenger = false;
  openChat();
  EXPECT_EQ(text("commandHelpText").entity->text, "Commands. Type /help for help.");
  EXPECT_EQ(textX("commandHelpText"), 28);
  EXPECT_EQ(textX("commandHelpTextShadow"), 29);
  EXPECT_EQ(text("commandHelpTextShadow").color.get_hex(), 0xFF000000u);
  EXPECT_EQ(chatField().get_maxLength(), 128) << "fixed when the line was first made";
}

TEST_F(TextFramesTest, TheChatBandAndBoxHugTheBottomOfTheScene) {
  for (auto [w, h] : {std::pair{552, 414}, std::pair{1104, 828}}) {
    sceneSize(w, h);
    openChat();
    quorant::QuadPoolEntity& band = *inv->inventoryCommandsEntity;
    ASSERT_EQ(band.numQuads, 3);
    struct Quad {
      double x, y, width, height;
    };
    const Quad expected[] = {{0, 0.7 * h, double(w), 0.3 * h},
                             {26, h - 101.0, w - 52.0, 21},
                             {27, h - 100.0, w - 54.0, 19}};
    for (int32_t i = 0; i < 3; ++i) {
      const auto q = band.quadAt(i);
      ASSERT_TRUE(q) << i;
      EXPECT_NEAR(q->position.x, expected[i].x, 1e-9) << w << " quad " << i;
      EXPECT_NEAR(q->position.y, expected[i].y, 1e-9) << w << " quad " << i;
      EXPECT_NEAR(q->size.x, expected[i].width, 1e-9) << w << " quad " << i;
      EXPECT_NEAR(q->size.y, expected[i].height, 1e-9) << w << " quad " << i;
    }
    if (w == 552) {
      EXPECT_NEAR(band.quadAt(0)->position.y, 289.8, 1e-9);
      EXPECT_NEAR(band.quadAt(0)->size.y, 124.2, 1e-9);
    }
    EXPECT_EQ(chatField().transform.values[12], 30);
    EXPECT_EQ(chatField().transform.values[13], h - 98);
    EXPECT_EQ(chatField().size.x, w - 58);
    EXPECT_EQ(chatField().size.y, varnel::Fonts::get_basis33()->height);
    EXPECT_EQ(chatField().get_leftScrollPadding(), 1);
    EXPECT_EQ(chatField().get_maxLength(), 1024);
    inv->requestClose(true);
  }
}

// [SECTION] J's greeting

TEST_F(TextFramesTest, JGreetsLineByLineClosesItselfAndStartsAgain) {
  inv->gotoAndStop("j");
  EXPECT_EQ(inv->jAnimation, 0);
  struct Mark {
    int32_t count;
    int32_t lines;
  };
  const std::vector<Mark> marks{{1, 1}, {79, 1}, {80, 2}, {207, 2}, {208, 3}, {381, 3}, {382, 4}, {481, 4}, {482, 5}};
  auto lines = [] {
    const std::string& t = text("inventoryJText").entity->text;
    return 1 + static_cast<int32_t>(std::count(t.begin(), t.end(), '\n'));
  };
  double yFromLine2 = 0;
  for (const Mark& m : marks) {
    while (inv->jAnimation < m.count) frame();
    EXPECT_EQ(lines(), m.lines) << m.count;
    if (m.count == 79) {
      EXPECT_EQ(text("inventoryJText").entity->text, "Hello.");
    }
    if (m.count == 80) yFromLine2 = textY("inventoryJText");
    if (m.count == 207) {
      EXPECT_EQ(textY("inventoryJText"), yFromLine2) << "the text does not creep";
    }
  }
  EXPECT_EQ(text("inventoryJText").entity->text, "Hello.\nI am J.\nI am quite useless.\nFor now.\nStill!");
  while (inv->jAnimation < 585) frame();
  EXPECT_EQ(inv->currentFrame, 7);
  frame();
  EXPECT_EQ(inv->currentFrame, 1);
  EXPECT_EQ(inv->jAnimation, 586);
  inv->gotoAndStop("j");
  frame();
  EXPECT_EQ(inv->jAnimation, 1);
  EXPECT_EQ(text("inventoryJText").entity->text, "Hello.");
}

TEST_F(TextFramesTest, JsGradientCoversTheWholeScene) {
  for (auto [w, h] : {std::pair{552, 414}, std::pair{1104, 828}}) {
    sceneSize(w, h);
    inv->gotoAndStop("j");
    ASSERT_TRUE(inv->inventoryJBackgroundEntity);
    const auto& m = inv->inventoryJBackgroundEntity->transform.values;
    // A 1 x 1 quad centred on its origin: from (m12 - m0 / 2, m13 - m5 / 2) to (m12 + m0 / 2, ...).
    EXPECT_EQ(m[12] - m[0] / 2, 0) << w;
    EXPECT_EQ(m[13] - m[5] / 2, 0) << w;
    EXPECT_EQ(m[12] + m[0] / 2, w) << w;
    EXPECT_EQ(m[13] + m[5] / 2, h) << w;
    EXPECT_EQ(inv->inventoryJBackgroundEntity->layer, 15);
    inv->requestClose();
  }
}

}  // namespace inventory_text_frames_test
