// The title screen's credits and help pages on the fake platform (50 fps, the menu's pictures
// plain grey): the links' hit boxes, underlines and addresses, "Great!" and "Gotcha!" going back
// to the title page as it stood, and the help list's scrolling, clipping and drawing.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/Main.hpp"
#include "online/ServiceAddresses.hpp"
#include "quorant/BitmapFontEntity.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Web.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "screens/Menu_Main.hpp"
#include "src/app/WidgetFixture.hpp"
#include "src/screens/MenuTestHelpers.hpp"
#include "ui/TextCache.hpp"

namespace {

using quorant::Point;
using varnel::Menu_Main;
using varnel::ServiceAddresses;
using varnel::TextCache;

// The pages' 552 x 414 frame fills the scene: frame points are scene points.
class CreditsPages : public varnel_test::WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    app->set_fps(50);
    varnel_test::loadMenuPictures();
    app->mainMenu = std::make_unique<Menu_Main>(app->scene, app.get());
    menu = app->mainMenu.get();
    app->game.reset();
    varnel::ScavengerManager::closeSocketProbe = [this](bool) { ++socketsClosed; };
    quorant::Web::set_opener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    pointer(1, 1);
  }
  void TearDown() override {
    ServiceAddresses::setTestLinkBase("");
    ServiceAddresses::setTestSiteUrl("");
    varnel::ScavengerManager::closeSocketProbe = nullptr;
    quorant::Web::reset();
    WidgetFixture::TearDown();
  }
  void show(int32_t page) {
    menu->currentFrame = page;
    frame();
  }
  // A text's mask as x, y, width, height (none: four -1).
  static std::vector<double> maskOf(const quorant::BitmapFontEntity& text) {
    const std::array<double, 4> m = text.maskUniform();
    return {m[0], m[1], m[2], m[3]};
  }
  quorant::QuadPoolEntity& buttons() { return *menu->buttonEntity; }
  std::optional<quorant::QuadPoolEntity::Quad> quad(int32_t i) { return buttons().quadAt(i); }
  static quorant::BitmapFontEntity& cached(const std::string& id) { return *TextCache::entityCache.at(id).entity; }
  std::set<std::string> drawnTexts() {
    std::set<std::string> out = varnel_test::drawnMenuTexts(*app->scene, *menu);
    frame();
    return out;
  }

  Menu_Main* menu = nullptr;
  int socketsClosed = 0;
  std::vector<std::string> opened;
};

// --- the credits page ---

// The first link's text is the menu's 2nd text of the page, the second link's the 6th.
TEST_F(CreditsPages, ALinksHitBoxAndUnderlineFollowItsTextCentredOnTheMiddle) {
  struct Case {
    const char* base;
    const char* shown;
  } cases[] = {{"https://a.io", "a.io/maker"}, {"http://a-much-longer-address.example.org", "a-much-longer-address.example.org/maker"}};
  double lastWidth = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    ServiceAddresses::setTestLinkBase(c.base);
    show(5);
    const quorant::BitmapFontEntity& text = cached("menuTextFrame5Text2");
    EXPECT_EQ(text.text, c.shown) << "shown without its scheme";
    const double w = text.calculatedWidth * 14.0 / 9.0;
    const double h = text.font->height * 14.0 / 9.0;
    EXPECT_GT(w, lastWidth);
    lastWidth = w;
    // The "Great!" button takes quads 0 to 8; the underline follows.
    auto line = quad(9);
    ASSERT_TRUE(line && line->used);
    EXPECT_DOUBLE_EQ(line->position.x, 276 - w / 2 - 1);
    EXPECT_DOUBLE_EQ(line->position.y, 116 + h - 2);
    EXPECT_DOUBLE_EQ(line->size.x, w);
    EXPECT_DOUBLE_EQ(line->size.y, 1);
    EXPECT_EQ(line->texPosition.x, 96);
    EXPECT_EQ(line->texPosition.y, 0);
    const std::vector<double>& colors = buttons().extraValues("color");
    for (int v = 0; v < 6; ++v) {
      EXPECT_EQ(colors[9 * 24 + v * 4 + 2], 0) << "yellow: no blue";
      EXPECT_EQ(colors[9 * 24 + v * 4 + 0], 1);
    }
    // The hit box: inside its left and right edges, not just outside them.
    const double left = std::trunc(276 - w / 2);
    for (auto [x, inside] : {std::pair{left, true}, {left + std::trunc(w) - 1, true}, {left - 1, false},
                             {left + std::trunc(w) + 1, false}}) {
      pointer(x, 120);
      frame(2);
      EXPECT_EQ(app->getUIHover() == "creditsOrvathLink", inside) << x;
    }
  }
  // A release over it opens the address itself, scheme and all.
  click(Point(276, 120));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "http://a-much-longer-address.example.org/maker");
  EXPECT_EQ(menu->currentFrame, 5);
}

TEST_F(CreditsPages, TheSitesLinkOpensTheSiteAndALineWithoutItsAddressIsLeftOutWithItsHeading) {
  ServiceAddresses::setTestBuildSettingsEmpty(true);
  show(5);
  // The words drawn on the page: no heading over a line that is not there, no empty line.
  auto drawnWords = [this] {
    std::set<std::string> words;
    for (const std::string& id : drawnTexts()) words.insert(cached(id).text);
    return words;
  };
  // The version corner stands on every page of the menu.
  const std::set<std::string> always = {
      varnel::Main::VERSION,
      "Great!",
      "Created by me, Orvath! Hi there! :D",
      "Textures and music by my friend Wren Calder!",
      "Such as mobs, UI, branding, and the default skin.",
      "Varnel is an independent game. Its pictures, sounds\nand code were all made for it, and every name\nin it "
      "is made up. Thank you for playing!"};
  EXPECT_EQ(drawnWords(), always);
  EXPECT_FALSE(quad(9) && quad(9)->used) << "no underline";
  pointer(276, 120);
  frame(2);
  EXPECT_EQ(app->getUIHover(), "");
  pointer(276, 225);
  frame(2);
  EXPECT_EQ(app->getUIHover(), "");

  ServiceAddresses::setTestSiteUrl("https://varnel.example");
  show(5);
  std::set<std::string> withSite = always;
  withSite.insert({"News, skins and downloads:", "varnel.example"});
  EXPECT_EQ(drawnWords(), withSite);
  auto line = quad(9);
  ASSERT_TRUE(line && line->used) << "the site's underline alone";
  EXPECT_DOUBLE_EQ(line->position.y, 221 + cached("menuTextFrame5Text5").font->height * 14.0 / 9.0 - 2);
  EXPECT_EQ(cached("menuTextFrame5Text5").text, "varnel.example");
  click(Point(276, 225));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://varnel.example");
}

TEST_F(CreditsPages, GreatAndGotchaGoToTheTitlePageLeavingTheRestAsItWas) {
  for (int32_t page : {5, 6}) {
    SCOPED_TRACE(page);
    menu->faqScrollPosition = 120;
    menu->faqScrollMouseOffset = 7;
    menu->worldName = "Kept";
    menu->selectedWorldListIndex = 3;
    show(page);
    socketsClosed = 0;
    click(Point(276, 370));
    EXPECT_EQ(menu->currentFrame, 1);
    EXPECT_EQ(socketsClosed, 1);
    EXPECT_EQ(menu->faqScrollPosition, 120) << "no reset on the way out";
    EXPECT_EQ(menu->faqScrollMouseOffset, 7);
    EXPECT_EQ(menu->worldName, "Kept");
    EXPECT_EQ(menu->selectedWorldListIndex, 3);
  }
  // The title page's "Help - FAQ" opens the list at its top.
  menu->gotoAndStop(6);
  EXPECT_EQ(menu->faqScrollPosition, 0);
}

// --- the help page ---

class HelpPage : public CreditsPages {
 protected:
  static constexpr double T = 86;
  void SetUp() override {
    CreditsPages::SetUp();
    show(6);
  }
  double& scroll() { return menu->faqScrollPosition; }
  // Quads: "Gotcha!" 0 to 8, the list panel 9 to 17, the arrows 18 and 19, the thumb 20 to 28,
  // its grip 29.
  double thumbTop() { return quad(20)->position.y; }
  static double textY(const std::string& id) { return cached(id).transform.getY(); }
};

TEST_F(HelpPage, TheListScrollsByWheelArrowsAndThumbWithinItsRange) {
  // At the top: the first question 8 below the window's top; the up arrow does nothing.
  EXPECT_DOUBLE_EQ(textY("faqQuestion0"), T + 8);
  EXPECT_DOUBLE_EQ(thumbTop(), T + 22);
  EXPECT_DOUBLE_EQ(quad(20)->size.y + quad(26)->size.y + quad(23)->size.y, 29) << "the thumb's height";
  const Point up(500, T + 5), down(500, T + 235);
  holdAt(up);
  frame(3);
  EXPECT_EQ(scroll(), 0);
  release(up);

  // At the bottom: the thumb short of its limit; the down arrow and the wheel do nothing more.
  scroll() = 1550;
  frame();
  EXPECT_NEAR(thumbTop() - (T + 22), 1550 * 206.0 / 1800, 1e-9);
  EXPECT_LT(thumbTop() - (T + 22), 178);
  holdAt(down);
  frame(3);
  EXPECT_EQ(scroll(), 1550);
  release(down);
  pointer(200, 200);
  platform->wheel(-1);
  frame();
  EXPECT_EQ(scroll(), 1550);

  // The wheel: 16 a step inside the window with the button up; not outside, nor while held.
  struct Wheel {
    Point at;
    double delta;
    bool held;
    double after;
  } wheels[] = {{Point(200, 200), 1, false, 84},  {Point(200, 200), -1, false, 116},
                {Point(36, T), 1, false, 84},     {Point(30, 200), 1, false, 100},
                {Point(200, T - 1), 1, false, 100}, {Point(200, 200), 1, true, 100}};
  for (const Wheel& w : wheels) {
    SCOPED_TRACE(testing::Message() << w.at.x << ", " << w.at.y << " held " << w.held);
    scroll() = 100;
    if (w.held) holdAt(w.at);
    pointer(w.at.x, w.at.y);
    platform->wheel(w.delta);
    frame();
    EXPECT_EQ(scroll(), w.after);
    if (w.held) release(w.at);
  }

  // The arrows: 8 a frame while held.
  scroll() = 100;
  holdAt(down);
  frame(2);
  EXPECT_EQ(scroll(), 124);
  release(down);

  // The thumb: dragged by its grip point; above the track 0, below it 1550.
  scroll() = 0;
  frame();
  const Point grab(505, thumbTop() + 10);
  holdAt(grab);
  pointer(505, grab.y + 103);
  frame();
  EXPECT_NEAR(scroll(), 103.0 / 206 * 1800, 1e-9);
  EXPECT_DOUBLE_EQ(menu->faqScrollMouseOffset, 10);
  pointer(600, 2000);
  frame();
  EXPECT_EQ(scroll(), 1550);
  pointer(600, -500);
  frame();
  EXPECT_EQ(scroll(), 0);
  release(Point(600, -500));
}

TEST_F(HelpPage, EntriesAreClippedToTheWindowAndDrawnOnlyWhereTheyReachIt) {
  // At the top: the first entries drawn, masked to the band below the window's top; the later
  // ones past the window's bottom end the loop unmade.
  std::set<std::string> drawn = drawnTexts();
  EXPECT_TRUE(drawn.count("faqQuestion0") && drawn.count("faqAnswer0"));
  EXPECT_EQ(TextCache::entityCache.count("faqQuestion12"), 0u);
  const quorant::BitmapFontEntity& q0 = cached("faqQuestion0");
  EXPECT_EQ(maskOf(q0), (std::vector<double>{0, (T + 2 - (T + 8)) / 2, 552, 122}));
  EXPECT_EQ(cached("faqQuestion0").text, "Question: " + Menu_Main::faqEntries()[0].question);
  EXPECT_EQ(cached("faqAnswer0").text, "Answer: " + Menu_Main::faqEntries()[0].answer);
  EXPECT_EQ(varnel_test::cachedTextColor("faqQuestion0"), 0xFF995500u);
  EXPECT_EQ(varnel_test::cachedTextColor("faqAnswer0"), 0xFF000000u);
  EXPECT_EQ(q0.maxLineWidth, 220);

  // The first question wholly above the window, its answer's bottom inside: the answer alone.
  const double questionHeight = q0.calculatedHeight * 2;
  const double answerHeight = cached("faqAnswer0").calculatedHeight * 2;
  scroll() = 8 + questionHeight + answerHeight / 2;
  frame();
  drawn = drawnTexts();
  EXPECT_FALSE(drawn.count("faqQuestion0"));
  EXPECT_TRUE(drawn.count("faqAnswer0"));
  const double answerTop = T - std::trunc(scroll()) + 8 + questionHeight;
  EXPECT_DOUBLE_EQ(textY("faqAnswer0"), answerTop);
  EXPECT_EQ(maskOf(cached("faqAnswer0")), (std::vector<double>{0, (T + 2 - answerTop) / 2, 552, 122}));

  // Scrolled on past it: neither is drawn.
  scroll() = 8 + questionHeight + answerHeight + 1;
  frame();
  drawn = drawnTexts();
  EXPECT_FALSE(drawn.count("faqQuestion0") || drawn.count("faqAnswer0"));
}

}  // namespace
