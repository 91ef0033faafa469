// The title screen's credits page (page 5) and help page (page 6), both in the 552 x 414 frame
// centred in the scene and both left by their button to the title page as it stood.
//
// Credits: centred lines on a dark panel, two of them links to web sites; a link's hit box and
// yellow underline are as wide as its text. A line whose address the build does not set is left
// out, with the heading that would introduce it.
//
// Help: the questions and answers (Menu_Main_faq.cpp) in a scrolling list window. The list counts
// as 1800 pixels whatever its entries measure; the position survives "Gotcha!" and is reset only
// when the page is opened.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/Main.hpp"
#include "online/WebLinks.hpp"
#include "quorant/BitmapFontEntity.hpp"
#include "quorant/Color.hpp"
#include "quorant/Point.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "quorant/Vector3.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "screens/LinkButtons.hpp"
#include "screens/Menu_Main.hpp"
#include "ui/Fonts.hpp"
#include "ui/ScrollPanel.hpp"
#include "ui/TextCache.hpp"

namespace varnel {

namespace menu_main_credits_detail {

using quorant::Point;
using quorant::Rectangle;

// Both pages' one dark panel and their button back, in frame pixels.
const Rectangle PAGE_PANEL(30, 80, 496, 264);
constexpr int32_t BACK_X = 231;
constexpr int32_t BACK_Y = 355;
constexpr int32_t BACK_WIDTH = 90;
constexpr int32_t BACK_HEIGHT = 30;
const Point BACK_CAPTION(277, 371);
constexpr double CENTRE_X = 276;

constexpr uint32_t LINK_COLOR = 0xFFFFFF00;
constexpr uint32_t NOTICE_COLOR = 0xFFDDDDDD;
constexpr double LINK_SCALE = 14.0 / 9.0;
// The underline: the "ui" sheet's white texel, tinted yellow.
const Point UNDERLINE_TEXEL(96, 0);

// The help page's list window: its top (a whole pixel), its size, and the list's length.
constexpr double LIST_TOP = 86;
constexpr double LIST_LEFT = 36;
constexpr double LIST_WIDTH = 450;
constexpr double LIST_HEIGHT = 250;
constexpr double LIST_LENGTH = 1800;
constexpr double BAR_LEFT = 490;
constexpr double ENTRY_X = 46;
constexpr double ENTRY_TOP = 8;
constexpr double ENTRY_GAP = 16;
constexpr double ENTRY_SCALE = 2;
constexpr int32_t ENTRY_WRAP = 220;
constexpr uint32_t QUESTION_COLOR = 0xFF995500;
constexpr uint32_t ANSWER_COLOR = 0xFF000000;
// The band of the window that shows text: from 2 below its top, 244 high.
constexpr double MASK_TOP = 2;
constexpr double MASK_HEIGHT = 122;

int32_t whole(double v) { return static_cast<int32_t>(std::trunc(v)); }

// An address as the page shows it: without its scheme.
std::string shownAddress(const std::string& url) {
  const size_t scheme = url.find("://");
  return scheme == std::string::npos ? url : url.substr(scheme + 3);
}

}  // namespace menu_main_credits_detail

quorant::Point Menu_Main::beginBackPage(const std::string& backId, const std::string& caption) {
  using namespace menu_main_credits_detail;
  const Point corner = beginPage({PAGE_PANEL});
  pageButton(backId, caption, whole(corner.x + BACK_X), whole(corner.y + BACK_Y), BACK_WIDTH, BACK_HEIGHT, [this] {
    currentFrame = 1;
    ScavengerManager::closeSocket();
  }, Point(corner.x + BACK_CAPTION.x, corner.y + BACK_CAPTION.y), 2);
  return corner;
}

void Menu_Main::runCreditsFrame() {
  using namespace menu_main_credits_detail;
  if (!scene) return;
  const Point corner = beginBackPage("creditsBack", "Great!");
  const double X0 = corner.x;
  const double Y0 = corner.y;

  const double cx = X0 + CENTRE_X;
  auto line = [&](const std::string& words, double y, double scale, uint32_t color = 0xFFFFFFFF) {
    return text(words, cx, Y0 + y, scale, quorant::TextAlignment::CENTER, quorant::Color(color));
  };
  // A link: its text, a hit box as wide that opens the address, and its underline.
  auto link = [&](const char* id, double y) {
    const std::string url = WebLinks::addressOf(id);
    const quorant::Ref<quorant::BitmapFontEntity> shown = line(shownAddress(url), y, LINK_SCALE, LINK_COLOR);
    const double w = shown->calculatedWidth * LINK_SCALE;
    const double h = (shown->font ? shown->font->height : 0) * LINK_SCALE;
    Main::buttonBehavior(id, false, whole(cx - w / 2), whole(Y0 + y), whole(w), whole(h),
                         [this, id] { LinkButtons::follow(shell, id); });
    const quorant::QuadPoolEntity::AttribValues yellow{{"color", {1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1,
                                                                  1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1}}};
    buttonEntity->addQuad(quorant::Vector3(cx - w / 2 - 1, Y0 + y + h - 2, 0), UNDERLINE_TEXEL, Point(1, 1), true,
                          Point(w, 1), nullptr, nullptr, &yellow);
  };
  line("Created by me, Orvath! Hi there! :D", 96, 2);
  if (WebLinks::isConfigured("creditsOrvathLink")) link("creditsOrvathLink", 116);
  line("Textures and music by my friend Wren Calder!", 148, 2);
  line("Such as mobs, UI, branding, and the default skin.", 168, LINK_SCALE);
  if (WebLinks::isConfigured("creditsPyrrhanLink")) {
    line("News, skins and downloads:", 200, 2);
    link("creditsPyrrhanLink", 221);
  }
  line("Varnel is an independent game. Its pictures, sounds\nand code were all made for it, and every name\nin it "
       "is made up. Thank you for playing!",
       253, 1, NOTICE_COLOR);
}

void Menu_Main::runFAQFrame() {
  using namespace menu_main_credits_detail;
  if (!scene) return;
  const Point corner = beginBackPage("faqBack", "Gotcha!");
  const double X0 = corner.x;
  const double Y0 = corner.y;

  const int32_t T = whole(Y0 + LIST_TOP);
  const ScrollPanel list{Rectangle(X0 + LIST_LEFT, T, LIST_WIDTH, LIST_HEIGHT), whole(X0 + BAR_LEFT), LIST_LENGTH,
                         "faq"};
  list.run(shell, *buttonEntity, faqScrollPosition, faqScrollMouseOffset);

  const double W = scene->get_width();
  // One text of an entry at y: laid out, clipped to the window's band, and drawn when its bottom
  // has reached the window. Returns its bottom.
  auto entryText = [&](const std::string& id, const std::string& words, uint32_t color, double y) {
    const quorant::Ref<quorant::BitmapFontEntity> shown =
        TextCache::get(id, words, Point(X0 + ENTRY_X, y), Fonts::get_volter(), quorant::Color(color), ENTRY_SCALE,
                       quorant::TextAlignment::LEFT);
    if (shown->maxLineWidth != ENTRY_WRAP) shown->setWordWrap(ENTRY_WRAP);
    shown->isTransparent = true;
    shown->layer = TEXT_LAYER;
    shown->set_mask(Rectangle(0, (T + MASK_TOP - y) / ENTRY_SCALE, W, MASK_HEIGHT));
    const double bottom = y + shown->calculatedHeight * ENTRY_SCALE;
    if (bottom >= T) scene->draw(shown);
    return bottom;
  };
  double y = T - whole(faqScrollPosition) + ENTRY_TOP;
  const std::vector<FaqEntry> faq = faqEntries();
  for (size_t i = 0; i < faq.size(); ++i) {
    if (y > T + LIST_HEIGHT) break;
    y = entryText(quorant::cat("faqQuestion", i), "Question: " + faq[i].question, QUESTION_COLOR, y);
    y = entryText(quorant::cat("faqAnswer", i), "Answer: " + faq[i].answer, ANSWER_COLOR, y) + ENTRY_GAP;
  }
}

}  // namespace varnel
