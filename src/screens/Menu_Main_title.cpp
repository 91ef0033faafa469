// The title page: the logo, the news line, the panel with its five buttons and the spinning
// diamond, the link icons and the maker's logo, and the jumping texts.
#include <cmath>
#include <string>
#include <vector>

#include "app/Main.hpp"
#include "quorant/Image.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Web.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "screens/LinkButtons.hpp"
#include "screens/Menu_Main.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"

namespace varnel {

namespace menu_main_title_detail {

using quorant::Point;
using quorant::QuadPoolEntity;
using quorant::Rectangle;

// The button faces by look (normal, hovered, pressed), their shadow and the panel on the ui sheet.
const Rectangle FACE_NORMAL(0, 0, 16, 16);
const Rectangle FACE_HOVERED(32, 0, 16, 16);
const Rectangle FACE_PRESSED(16, 0, 16, 16);
// Leaves borders of 4 pixels around the 8 by 8 centre. The three faces share this centre, so they
// need the same layout.
const Rectangle FACE_CENTRE(4, 4, 8, 8);
const Rectangle SHADOW(0, 32, 32, 32);
// 14 + 4 + 14 pixels: the wide borders hold the soft edge, and just the 4 in the middle are
// stretched.
const Rectangle SHADOW_CENTRE(14, 14, 4, 4);
const Rectangle PANEL(0, 16, 16, 16);
const Rectangle PANEL_CENTRE(6, 6, 4, 4);
// The diamond's frames stay 4 ticks each, drawn at 16/27 of their size.
constexpr uint32_t DIAMOND_TICKS = 4;
constexpr double DIAMOND_SCALE = 16.0 / 27.0;
// The maker's logo: 62/91 of its size, raised a pixel while hovered.
constexpr double MAKER_LOGO_SCALE = 62.0 / 91.0;

// Highlighted faces are brighter and more contrasted.
const QuadPoolEntity::AttribValues& highlightedLook() {
  // Built on first use and kept, because mainMenuButton passes its address to the pool. Four
  // components are repeated for the 6 corners of a quad.
  static const QuadPoolEntity::AttribValues a{
      {"color", quorant::Mathz::repeatArray(std::vector<double>{1.5, 1.5, 1.5, 1}, 6, false)},
      {"colorOffset", quorant::Mathz::repeatArray(std::vector<double>{-0.1, -0.1, -0.1, 0}, 6, false)}};
  return a;
}
// Idle link icons are tinted grey-blue.
const QuadPoolEntity::AttribValues& idleIconLook() {
  static const QuadPoolEntity::AttribValues a{
      {"color", quorant::Mathz::repeatArray(std::vector<double>{173 / 255.0, 194 / 255.0, 206 / 255.0, 1}, 6, false)}};
  return a;
}

}  // namespace menu_main_title_detail

// The ids also serve as the names given to LinkButtons::follow, so renaming one here changes which
// link is asked for. The last number is the distance from the left end of the row.
const std::vector<Menu_Main::LinkIcon> Menu_Main::LINK_ICONS = {
    {"discordLink", 236, 85, 0}, {"xLink", 0, 80, 95.325}, {"youtubeLink", 150, 86, 144.525}};

void Menu_Main::runMainFrame() {
  if (!scene || !shell) return;
  Main& app = *shell;
  const double W = scene->get_width();
  const double H = scene->get_height();
  renderTitle(1, W / 2 - titleWidth / 2.0, 24, 15, 10);
  // The news line is optional, and the page is complete without it. With an empty address it is
  // drawn but does not react to the mouse.
  if (newsLoader && newsLoaderBG) {
    scene->draw(newsLoaderBG);
    scene->draw(newsLoader);
    if (!newsURL.empty()) {
      // The area is twice the calculated text size, measured from the position in the line's
      // transform, so it has to match the scale at which the line is drawn.
      const quorant::Rectangle hit(newsLoader->transform.getX(), newsLoader->transform.getY(),
                                   2.0 * newsLoader->calculatedWidth, 2.0 * newsLoader->calculatedHeight);
      if (hit.containsPoint(app.mouse)) {
        app.cursor = platform::MouseCursor::POINTER;
        if (app.mouseUp() == 1) quorant::Web::open(newsURL);
      }
    }
  }
  mainMenu_main(quorant::Point(W / 2, H / 2 + 16));
  renderJumpers();
}

void Menu_Main::mainMenu_main(const quorant::Point& centre) {
  using namespace menu_main_title_detail;
  if (!scene || !shell) return;
  Main& app = *shell;
  const double cx = centre.x;
  const double cy = centre.y;
  const double W = scene->get_width();
  const double H = scene->get_height();

  blackBoxWithRadius->clearPool();
  blackBoxWithRadius->update9Slice(0, Rectangle(cx - 230, cy - 93, 460, 186), PANEL, PANEL_CENTRE);
  blackBoxWithRadius->resetUnusedQuads();
  scene->draw(blackBoxWithRadius);

  // Both pools are emptied here because the mainMenuButton calls below add to them; they are drawn
  // together after the last button.
  mainMenuButtonShadow->clearPool();
  mainMenuButtonEntity->clearPool();
  // The rectangle gives the middle of the button and its size before scaling: 81 by 18 at scale 3
  // covers 243 by 54 pixels.
  mainMenuButton(scene, "Play!", Rectangle(cx, cy - 50, 81, 18), [this] { backToWorldList(); }, 3, true);
  mainMenuButton(scene, "Settings/Skins", Rectangle(cx - 122, cy + 9, 88, 18), [this] { openSettings(); }, 2);
  if (spinningDiamondEntity && spinningDiamondImage) {
    // Frames 0, 2, 1 through the texture's wrap, 4 ticks each.
    const double fw = std::floor(spinningDiamondImage->width / 3.0);
    // Integer division holds a frame for 4 ticks. With a picture 81 wide, fw is 27; at tick 5, f
    // is 1 and the clip starts at -27, which wraps round to 54, the third frame.
    const double f = (app.tick / DIAMOND_TICKS) % 3;
    spinningDiamondEntity->setAttrib(
        "texClip", quorant::Mathz::repeatArray(std::vector<double>{-f * fw, 0, fw,
                                                                   static_cast<double>(spinningDiamondImage->height)},
                                               6, false));
    spinningDiamondEntity->transform.reset().scale2D(DIAMOND_SCALE).translate(cx, cy + 8, 0);
    scene->draw(spinningDiamondEntity);
  }
  mainMenuButton(scene, "Credits", Rectangle(cx + 122, cy + 9, 88, 18), [this] {
    currentFrame = 5;
    // Leaving for another page also ends the scavenger connection; the Help - FAQ button does the
    // same.
    ScavengerManager::closeSocket();
  }, 2);
  mainMenuButton(scene, "Help - FAQ", Rectangle(cx - 96, cy + 59, 88, 18), [this] {
    currentFrame = 6;
    // Starts the FAQ at the top instead of where it was last left.
    faqScrollPosition = 0;
    ScavengerManager::closeSocket();
  }, 2);
  mainMenuButton(
      scene, "Help - Wiki", Rectangle(cx + 96, cy + 59, 88, 18), [this] { LinkButtons::follow(shell, "Help - Wiki"); },
      2);
  scene->draw(mainMenuButtonShadow);
  scene->draw(mainMenuButtonEntity);
  mainMenuButtonShadow->resetUnusedQuads();
  mainMenuButtonEntity->resetUnusedQuads();

  // The link icons: silent, tinted while idle, raised while hovered.
  thingsToOtherPlacesEntity->clearPool();
  const double x0 = W / 2 - 98.4;
  const double y = H - 86;
  for (const LinkIcon& icon : LINK_ICONS) {
    const double x = x0 + icon.hitOffset;
    const std::string id = icon.id;
    int32_t state = Main::buttonBehavior(
        id, false, static_cast<int32_t>(x), static_cast<int32_t>(y),
        static_cast<int32_t>(icon.regionWidth * LINK_HIT_SCALE), static_cast<int32_t>(LINK_ICON_HEIGHT),
        [this, id] { LinkButtons::follow(shell, id); }, false);
    // Just the picture rises by 2 pixels. The hit area above stays at y, so an icon hovered at its
    // lower edge does not slip from under the mouse and flicker.
    thingsToOtherPlacesEntity->addQuad(quorant::Vector3(x, state > 0 ? y - 2 : y, 0), Point(icon.regionX, 0),
                                       Point(icon.regionWidth, LINK_ICON_REGION_HEIGHT), true,
                                       Point(LINK_ICON_WIDTH, LINK_ICON_HEIGHT), nullptr, nullptr,
                                       state > 0 ? nullptr : &idleIconLook());
  }
  if (orvathLogoEntity && orvathLogo) {
    orvathLogoEntity->transform.reset()
        .translate(orvathLogo->width / 2.0, orvathLogo->height / 2.0, 0)
        .scale2D(MAKER_LOGO_SCALE)
        .translate(W / 2 - 62, H - 37, 0);
    int32_t state = Main::buttonBehavior(
        "orvathLink", false, static_cast<int32_t>(W / 2 - 62), static_cast<int32_t>(H - 37), 124, 20,
        [this] { LinkButtons::follow(shell, "orvathLink"); }, false);
    // Applied after the scaling, so the logo rises by one pixel of the screen and not by 62/91 of
    // one.
    if (state > 0) orvathLogoEntity->transform.translate(0, -1, 0);
    scene->draw(orvathLogoEntity);
  }
  thingsToOtherPlacesEntity->resetUnusedQuads();
  scene->draw(thingsToOtherPlacesEntity);
}

void Menu_Main::mainMenuButton(const quorant::Ref<quorant::Scene>& on, const std::string& label,
                               const quorant::Rectangle& rect, const std::function<void()>& action, int32_t scale,
                               bool highlighted) {
  using namespace menu_main_title_detail;
  if (!shell) return;
  Main& app = *shell;
  const double s = scale;
  const double x = rect.x;
  const double y = rect.y;
  const double w = rect.get_width() * s;
  const double h = rect.get_height() * s;
  // Points at one of the constant faces; normal stays in place when the mouse is elsewhere or the
  // hover is not granted.
  const Rectangle* look = &FACE_NORMAL;
  Point at(x, y);
  bool clicked = false;
  // The rectangle's x and y are the button's middle, so half the scaled size is taken off to get
  // the corner.
  if (Rectangle(x - w / 2, y - h / 2, w, h).containsPoint(app.mouse)) {
    // A release counts only for a button that held the hover before this frame.
    const bool wasHovered = app.getUIHover() == label;
    app.setUIHover(label);
    // Asked again after setting it: the button reacts only if the hover really became its own.
    if (app.getUIHover() == label) {
      app.cursor = platform::MouseCursor::POINTER;
      if (app.mouseDown() != 0) {
        app.setUIDown(true);
        look = &FACE_PRESSED;
        // The label moves by one pixel of the unscaled face, so by 3 at scale 3. The face keeps
        // its place and changes its picture.
        at = Point(x + s, y + s);
      } else {
        app.setUIDown(false);
        look = &FACE_HOVERED;
      }
      clicked = wasHovered && app.mouseUp() == 1 && action;
    }
  } else if (app.getUIHover() == label) {
    // Releases the hover just when this button holds it, so a neighbour that has taken it keeps
    // it.
    app.setUIHover("");
  }
  // The label is fetched with the look, before the action runs.
  auto labelText =
      TextCache::get(label, label, at, Fonts::get_volter(), quorant::Color::black, s, quorant::TextAlignment::CENTER);
  if (clicked) action();
  // The shadow reaches 7 pixels left, 4 up, 6 right and 9 down beyond the face. Rounding x down
  // keeps it on whole pixels, as half of a width like 243 is 121.5.
  mainMenuButtonShadow->add9Slice(Rectangle(std::floor(x - w / 2 - 7), y - h / 2 - 4, w + 13, h + 13), SHADOW,
                                  SHADOW_CENTRE, 0, nullptr, s);
  mainMenuButtonEntity->add9Slice(Rectangle(std::floor(x - w / 2), y - h / 2, w, h), *look, FACE_CENTRE, 0,
                                  highlighted ? &highlightedLook() : nullptr, s);
  labelText->layer = TEXT_LAYER;
  // Without a scene the label is left out, though the face and shadow have already been added to
  // their pools.
  if (on) on->draw(labelText);
}

}  // namespace varnel
