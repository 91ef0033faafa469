// The main menu's frame on the fake platform at 50 fps, driven by scripted pointer events and a
// scripted random source: the page switch and each page's set-up, the menu texts, the click
// effect, the bottom tooltip, the title page's buttons, diamond, link icons, maker's logo and
// news line, and the two jumping texts with their lists.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "online/ServiceAddresses.hpp"
#include "quorant/Image.hpp"
#include "quorant/Scene.hpp"
#include "quorant/WallClock.hpp"
#include "quorant/Web.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "screens/ConfirmationDialog.hpp"
#include "screens/ConfirmationDialogData.hpp"
#include "screens/Menu_Main.hpp"
#include "screens/Menu_Settings.hpp"
#include "src/app/WidgetFixture.hpp"
#include "ui/TextCache.hpp"
#include "ui/UI.hpp"

namespace {

using quorant::Point;
using varnel::Menu_Main;
using varnel::ScavengerManager;

// Milliseconds since 1970 of local noon on a day (the date the menu reads is local).
double localNoon(int day, int month, int year) {
  std::tm t{};
  t.tm_mday = day;
  t.tm_mon = month - 1;
  t.tm_year = year - 1900;
  t.tm_hour = 12;
  t.tm_isdst = -1;
  return static_cast<double>(std::mktime(&t)) * 1000;
}

class MenuFrameTest : public varnel_test::WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    app->set_fps(50);
    varnel_test::loadMenuPictures();
    quorant::WallClock::setSource([] { return localNoon(16, 12, 2026); });
    app->mainMenu = std::make_unique<Menu_Main>(app->scene, app.get());
    menu = app->mainMenu.get();
    ScavengerManager::closeSocketProbe = [this](bool) { ++closes; };
    quorant::Web::set_opener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    pointer(5, 5);
    frame();
  }

  // The pointer shape the window shows now.
  platform::MouseCursor cursor() const {
    const auto& applied = platform->window.appliedCursors;
    return applied.empty() ? platform::MouseCursor::DEFAULT : applied.back();
  }
  static Point centreOf(const Menu_Main::LinkIcon& icon) {
    return Point(276 - 98.4 + icon.hitOffset + 10, 414 - 86 + 10);
  }

  Menu_Main* menu = nullptr;
  int closes = 0;
  Strings opened;
};

TEST_F(MenuFrameTest, EachPageIsSetUpAndEveryPageButEightClosesTheConnection) {
  varnel::GlobalSave::worldList = quorant::Dyn::map({{"w1", quorant::Dyn::map({{"name", "One"}})}});
  struct Case {
    int32_t page;
    std::function<void()> check;
    int closes;
  };
  const std::vector<Case> cases = {
      {2, [&] { EXPECT_EQ(menu->worldListStrings, Strings{"One"}); }, 1},
      {6, [&] { EXPECT_EQ(menu->faqScrollPosition, 0); }, 1},
      {9, [&] { EXPECT_EQ(menu->backupSaveText, "This will save your 1 world and current settings to a .VLWB file."); }, 1},
      {8, [&] { EXPECT_EQ(menu->scavengerFrame, varnel::ScavengerFrames::LOBBY); }, 0},
      {4, [] {}, 1},
      {4, [] {}, 1},  // the page shown already: the connection is closed again
      {1, [] {}, 1},
  };
  for (const Case& c : cases) {
    closes = 0;
    menu->faqScrollPosition = 12;
    menu->gotoAndStop(c.page);
    EXPECT_EQ(menu->currentFrame, c.page);
    c.check();
    EXPECT_EQ(closes, c.closes) << c.page;
  }
}

TEST_F(MenuFrameTest, PageThreeTwiceGivesNewSeedsAndTheDefaultsAndPageSevenOneSettingsScreen) {
  draws = {0.5, 0.9999995};
  menu->gotoAndStop(3);
  EXPECT_EQ(menu->worldSeed, "500000");
  menu->worldName = "Mine";
  menu->chooseHardcore();
  menu->useBonusChest = true;
  menu->gotoAndStop(3);
  EXPECT_EQ(menu->worldSeed, "999999");
  EXPECT_EQ(menu->worldName, "New World");
  EXPECT_EQ(menu->gameType, "survival");
  EXPECT_FALSE(menu->useCheats);
  EXPECT_TRUE(menu->cheatsEnabled);
  EXPECT_FALSE(menu->useBonusChest);
  // A form field already made takes the new text.
  varnel::UI::textfield(*menu->buttonEntity, "worldSeed", "1", 0, 0, 100, 2, [](const std::string&) {});
  draws = {0.25};
  menu->gotoAndStop(3);
  EXPECT_EQ(varnel::UI::fields.at("worldSeed").input->get_text(), "250000");

  menu->gotoAndStop(7);
  auto* settings = app->settings.get();
  ASSERT_NE(settings, nullptr);
  settings->updateRenderLayerBase(25);
  menu->gotoAndStop(7);
  EXPECT_EQ(app->settings.get(), settings);
  EXPECT_EQ(settings->renderLayerBase, 5);
}

TEST_F(MenuFrameTest, MenuTextsAreNamedByPageAndOrderUnlessGivenAnId) {
  menu->currentFrame = 4;
  menu->textInstance = 0;
  auto a = menu->text("a", 10, 10);
  auto b = menu->text("b", 10, 30);
  EXPECT_EQ(varnel::TextCache::entityCache.at("menuTextFrame4Text1").entity, a);
  EXPECT_EQ(varnel::TextCache::entityCache.at("menuTextFrame4Text2").entity, b);
  auto c = menu->text("c", 10, 50, 2, quorant::TextAlignment::LEFT, std::nullopt, nullptr, std::string("mine"));
  EXPECT_EQ(varnel::TextCache::entityCache.at("mine").entity, c);
  EXPECT_EQ(a->layer, 2);
  EXPECT_TRUE(a->isTransparent);
  // Each frame starts counting again.
  frame();
  EXPECT_EQ(menu->textInstance, 0);
  // A centred text at scale 2 moves down by half a line (volter's 10 pixels); the cache then
  // moves it up by half its scaled height.
  auto left = menu->text("x", 100, 100, 2, quorant::TextAlignment::LEFT, std::nullopt, nullptr, std::string("l"));
  auto centred = menu->text("x", 100, 100, 2, quorant::TextAlignment::CENTER, std::nullopt, nullptr, std::string("c"));
  EXPECT_EQ(left->transform.getY(), 100);
  EXPECT_EQ(centred->transform.getY(), 100 + 10 - centred->calculatedHeight);
}

TEST_F(MenuFrameTest, TheClickEffectHoldsFadesAndHidesThePointerOnlyWhileHeld) {
  menu->currentFrame = 4;
  std::vector<int32_t> states;
  std::vector<double> alphas;
  std::vector<bool> hidden;
  auto look = [&] {
    frame();
    states.push_back(menu->mouseAnimation);
    alphas.push_back(menu->pickCrackEntity->color.get_a());
    hidden.push_back(cursor() == platform::MouseCursor::HIDDEN);
  };
  platform->mouseDown(200, 200);
  look();
  look();
  platform->mouseUp(200, 200);
  for (int i = 0; i < 16; ++i) look();
  std::vector<int32_t> expected = {1, 1};
  for (int v = 3; v <= 16; ++v) expected.push_back(v);
  expected.push_back(0);
  expected.push_back(0);
  EXPECT_EQ(states, expected);
  EXPECT_EQ(alphas[0], static_cast<int32_t>(17.0 / 16 * 255));
  EXPECT_EQ(alphas[2], 255);
  EXPECT_EQ(alphas[16], static_cast<int32_t>(2.0 / 16 * 255));
  EXPECT_TRUE(hidden[0]);
  EXPECT_TRUE(hidden[1]);
  EXPECT_FALSE(hidden[2]);
  EXPECT_EQ(menu->pickCrackPosition.x, 200);
  // A release without a press still strikes at the release point.
  platform->mouseMove(300, 100);
  platform->mouseUp(300, 100);
  frame();
  EXPECT_EQ(menu->mouseAnimation, 3);
  EXPECT_EQ(menu->pickCrackPosition.x, 300);
}

TEST_F(MenuFrameTest, TheTooltipBoxHasAMinimumWidthAndStaysInsideTheScene) {
  menu->showBottomTooltip("a", "", Point(100, 300));
  auto box = [&] {
    // The nine quads' outer edges, in scene pixels (the pool is drawn at twice its size).
    auto first = *menu->bottomTooltipEntity->quadAt(0);
    auto last = *menu->bottomTooltipEntity->quadAt(8);
    const double x0 = menu->bottomTooltipEntity->transform.getX();
    return std::pair<double, double>(x0 + 2 * first.position.x, x0 + 2 * (last.position.x + last.size.x));
  };
  auto [left, right] = box();
  EXPECT_EQ(right - left, 38);
  EXPECT_EQ(right, 100 + 28);
  menu->showBottomTooltip("a", "", Point(551, 300));
  EXPECT_EQ(box().second, 552);
  // At the bottom it goes above the point it was shown for.
  menu->showBottomTooltip("a", "", Point(100, 410));
  const double top = menu->bottomTooltipEntity->transform.getY();
  const auto last = *menu->bottomTooltipEntity->quadAt(8);
  EXPECT_EQ(top + 2 * (last.position.y + last.size.y), 410);
}

TEST_F(MenuFrameTest, TheTitleButtonsClickOnlyAfterTakingTheHoverAndTheirLabelsMoveWhileHeld) {
  const Point play(276, 207 + 16 - 50);
  // Pressed elsewhere and released on "Play!": nothing.
  pointer(20, 20);
  frame();
  platform->mouseDown(20, 20);
  frame();
  pointer(play.x, play.y);
  frame();
  platform->mouseUp(play.x, play.y);
  frame();
  EXPECT_EQ(menu->currentFrame, 1);
  // A quick click, the pointer arriving with it, all before one frame (a tap, xdotool's click
  // at a few frames a second): that frame sees "Play!" held, the next one clicks it.
  pointer(20, 20);
  frame();
  platform->mouseMove(play.x, play.y);
  platform->mouseDown(play.x, play.y);
  platform->mouseUp(play.x, play.y);
  frame();
  EXPECT_EQ(menu->currentFrame, 1);
  frame();
  EXPECT_EQ(menu->currentFrame, 2);
  EXPECT_EQ(closes, 1);
  menu->currentFrame = 1;
  // Held, the label moves by the scale.
  frame();
  platform->mouseDown(play.x, play.y);
  frame();
  EXPECT_EQ(varnel::TextCache::entityCache.at("Play!").entity->transform.getX(), 276 + 3);
  platform->mouseUp(play.x, play.y);
  frame();
  EXPECT_EQ(menu->currentFrame, 2);
  EXPECT_EQ(closes, 2);

  menu->currentFrame = 1;
  const Point credits(276 + 122, 207 + 16 + 9);
  pointer(credits.x, credits.y);
  frame();
  platform->mouseDown(credits.x, credits.y);
  frame();
  EXPECT_EQ(varnel::TextCache::entityCache.at("Credits").entity->transform.getX(), 276 + 122 + 2);
  platform->mouseUp(credits.x, credits.y);
  frame();
  EXPECT_EQ(menu->currentFrame, 5);

  // Every other action.
  menu->currentFrame = 1;
  click(Point(276 - 96, 207 + 16 + 59));
  EXPECT_EQ(menu->currentFrame, 6);
  menu->currentFrame = 1;
  click(Point(276 - 122, 207 + 16 + 9));
  EXPECT_EQ(menu->currentFrame, 7);
  ASSERT_NE(app->settings, nullptr);
  EXPECT_EQ(app->settings->renderLayerBase, 5);
  menu->currentFrame = 1;
  varnel::ServiceAddresses::setTestSiteUrl("https://example.org");
  click(Point(276 + 96, 207 + 16 + 59));
  EXPECT_EQ(menu->currentFrame, 1);
  EXPECT_EQ(opened, Strings{"https://example.org/1/wiki"});
}

TEST_F(MenuFrameTest, TheDiamondStepsEveryFourTicksThroughItsThreeFrames) {
  const double fw = 27;
  std::vector<double> xs;
  app->tick = 0;
  for (int i = 0; i < 12; ++i) {
    frame();
    // The frame that just ran had tick i.
    for (const auto& [name, values] : menu->spinningDiamondEntity->attribs)
      if (name == "texClip") xs.push_back(values->value.at(0));
  }
  EXPECT_EQ(xs, (std::vector<double>{0, 0, 0, 0, -fw, -fw, -fw, -fw, -2 * fw, -2 * fw, -2 * fw, -2 * fw}));
}

TEST_F(MenuFrameTest, TheLinkIconsAndTheMakersLogoAreSilentTintedWhenIdleAndRaisedWhenHovered) {
  const std::vector<std::vector<int>> areas = {{177, 328, 52, 43}, {272, 328, 49, 43}, {322, 328, 52, 43}};
  auto& pool = *menu->thingsToOtherPlacesEntity;
  for (size_t i = 0; i < 3; ++i) {
    const auto q = *pool.quadAt(static_cast<int32_t>(i));
    EXPECT_EQ(static_cast<int>(q.position.x), areas[i][0]);
    EXPECT_EQ(q.position.y, 328);
    EXPECT_NEAR(q.size.x, 49.2, 1e-9);
    EXPECT_NEAR(pool.extraValues("color").at(24 * i), 173 / 255.0, 1e-9);
  }
  // The hit areas' edges.
  for (size_t i = 0; i < 3; ++i) {
    const auto& a = areas[i];
    pointer(a[0] + a[2] - 1, a[1] + a[3] - 1);
    frame();
    EXPECT_EQ(app->getUIHover(), Menu_Main::LINK_ICONS[i].id);
    EXPECT_EQ(pool.quadAt(static_cast<int32_t>(i))->position.y, 326);
    EXPECT_EQ(pool.extraValues("color").at(24 * i), 1);
    pointer(a[0] + a[2], a[1] + a[3]);
    frame();
    EXPECT_NE(app->getUIHover(), Menu_Main::LINK_ICONS[i].id);
  }
  heard();
  varnel::ServiceAddresses::setTestLinkBase("https://example.org");
  for (const auto& icon : Menu_Main::LINK_ICONS) click(centreOf(icon));
  pointer(214 + 60, 377 + 10);
  frame(2);  // the hover changes hands once a frame: the last icon lets go first
  EXPECT_EQ(app->getUIHover(), "orvathLink");
  EXPECT_NEAR(menu->orvathLogoEntity->transform.getY(), 377 + 20.0 * 62 / 91 - 1, 1e-9);  // raised a pixel
  click(Point(214 + 60, 377 + 10));
  EXPECT_EQ(heard(), Strings{});
  EXPECT_EQ(opened, (Strings{"https://example.org/discord", "https://example.org/x", "https://example.org/youtube",
                             "https://example.org/maker"}));
}

// In a copy without addresses every link of the page answers its click with the same notice,
// naming what it would open, and "Okay" closes it; nothing opens.
TEST_F(MenuFrameTest, EachLinkWithoutItsAddressShowsTheNoticeThatOkayCloses) {
  varnel::ServiceAddresses::setTestBuildSettingsEmpty(true);
  varnel::ConfirmationDialog& notice = *app->confirmationDialog;
  const std::vector<std::pair<Point, std::string>> links = {
      {centreOf(Menu_Main::LINK_ICONS[0]), "the Discord server"},
      {centreOf(Menu_Main::LINK_ICONS[1]), "the game's page on X"},
      {centreOf(Menu_Main::LINK_ICONS[2]), "the YouTube channel"},
      {Point(214 + 60, 377 + 10), "the maker's web site"},
      {Point(276 + 96, 207 + 16 + 59), "the wiki"},
  };
  for (const auto& [at, page] : links) {
    SCOPED_TRACE(page);
    click(at);
    ASSERT_TRUE(notice.visible);
    EXPECT_EQ(notice.dialogData->titleText, "No Link");
    EXPECT_EQ(notice.dialogData->bodyText, "This copy of Varnel has no address configured for " + page + ".");
    // Laid out from the next frame on.
    frame();
    click(Point(notice.affirmButtonX + notice.affirmButtonWidth / 2, notice.buttonsY + 13));
    EXPECT_FALSE(notice.visible);
    EXPECT_EQ(menu->currentFrame, 1);
  }
  EXPECT_EQ(opened, Strings{});
}

TEST_F(MenuFrameTest, TheNewsLineIsClickableOnlyWithAnAddressOncePerRelease) {
  menu->setNews("Big update!", "");
  frame();
  const double x = menu->newsLoader->transform.getX() + 4;
  const double y = menu->newsLoader->transform.getY() + 4;
  click(Point(x, y));
  EXPECT_EQ(opened, Strings{});
  menu->setNews("Big update!", "https://example.org/news");
  EXPECT_EQ(menu->newsLoaderBG->transform.getY(), 108);
  EXPECT_EQ(menu->newsLoader->transform.getY(), 106);
  EXPECT_EQ(menu->newsLoader->transform.getX(), 276 - menu->newsLoader->calculatedWidth);
  click(Point(x, y));
  frame(3);
  EXPECT_EQ(opened, Strings{"https://example.org/news"});
  pointer(x, y);
  frame();
  EXPECT_EQ(cursor(), platform::MouseCursor::POINTER);
}

TEST_F(MenuFrameTest, AJumperWaitsTheRestOfItsCycleAndTakesANewTextEachJump) {
  menu->setJumpTexts(std::vector<std::string>{"Only"});
  menu->jumper1Time = 0;
  menu->jumper2Time = 0;
  std::vector<int32_t> times;
  // Jumper 1 draws first: R = 39 for it, 0 for jumper 2.
  for (int f = 1; f <= 39; ++f) frame();
  draws = {39.0 / 40, 0.0};
  frame();
  EXPECT_EQ(menu->jumper1Time, 79);
  EXPECT_EQ(menu->jumper2Time, 40);
  // Jumper 1: hidden for 79..89 (11 frames), then 0 with a new text.
  for (int f = 0; f < 10; ++f) frame();
  EXPECT_EQ(menu->jumper1Time, 89);
  frame();
  EXPECT_EQ(menu->jumper1Time, 0);
  EXPECT_EQ(menu->jumper1->text, "Only!");
  // Jumper 2 (R = 0) is at 51 and restarts at 90.
  EXPECT_EQ(menu->jumper2Time, 51);
  for (int f = 0; f < 38; ++f) frame();
  EXPECT_EQ(menu->jumper2Time, 89);
  frame();
  EXPECT_EQ(menu->jumper2Time, 0);
  // Off the title page the cycles stop, and go on where they were.
  menu->currentFrame = 4;
  frame(5);
  EXPECT_EQ(menu->jumper2Time, 0);
  menu->currentFrame = 1;
  frame();
  EXPECT_EQ(menu->jumper2Time, 1);
}

TEST_F(MenuFrameTest, AJumpRisesAHundredPixelsAndBlursAtItsEnds) {
  // At t = 0 the picture's top edge is 20 pixels below the scene; at t = 20, 80 above its bottom.
  menu->jumper1Time = 89;
  menu->jumper2Time = 80;
  frame();
  EXPECT_EQ(menu->jumper1Time, 0);
  EXPECT_EQ(menu->blurredJumper1Entity->transform.getY() - 15, 414 + 20);
  EXPECT_EQ(menu->blurredJumper1Entity->transform.getX(), 276 - 192);
  for (int f = 0; f < 20; ++f) frame();
  EXPECT_EQ(menu->blurredJumper1Entity->transform.getY() - 15, 414 - 80);
  EXPECT_EQ(menu->blurredJumper2Entity->transform.getX(), 276 + 192);
}

TEST_F(MenuFrameTest, TheListOfTheDayAndTheNewsRepliesLists) {
  struct Case {
    int day, month, year;
    Strings list;
  };
  const std::vector<Case> days = {{25, 12, 2026, {"Merry", "Christmas", "Ho ho ho", "Coal please"}},
                                  {1, 1, 2030, {"Happy", "New", "Year", "2030"}},
                                  {1, 4, 2027, {"Happy", "April", "Fools", "Gottem"}}};
  for (const Case& c : days) {
    quorant::WallClock::setSource([c] { return localNoon(c.day, c.month, c.year); });
    menu->setJumpTexts(std::nullopt);
    EXPECT_EQ(menu->jumpTexts, c.list) << c.day << "." << c.month;
  }
  quorant::WallClock::setSource([] { return localNoon(2, 1, 2030); });
  menu->setJumpTexts(std::nullopt);
  ASSERT_EQ(menu->jumpTexts.size(), 58u);
  EXPECT_EQ(menu->jumpTexts.front(), "Topaz");
  EXPECT_EQ(menu->jumpTexts.back(), "Gold");
  // The news reply's list, split at commas with its empty pieces kept.
  app->handleNewsResponse("news=Hello&newsURL=&jumpText=");
  EXPECT_EQ(menu->jumpTexts, Strings{""});
  draws = {0.7, 0.5};
  menu->resetJumper1();
  EXPECT_EQ(menu->jumper1->text, "!");
  EXPECT_EQ(menu->jumper1Rotation, 0);
  app->handleNewsResponse("jumpText=a,,b");
  EXPECT_EQ(menu->jumpTexts, (Strings{"a", "", "b"}));
  ASSERT_NE(menu->newsLoader, nullptr);
  EXPECT_EQ(menu->newsLoader->text, "");
  // An empty list never indexes past its end.
  menu->setJumpTexts(std::vector<std::string>{});
  menu->resetJumper2();
  EXPECT_EQ(menu->jumper2->text, "!");
}

}  // namespace
