// The version corner of the main menu and its three dialogs: what's new in this version, an
// update is available, and a message from the maker.
//
// The dialogs are immediate-mode and take two passes a frame: `prepareVersionDialog` runs the
// open dialog's controls before the modal dialog and the page can take the mouse, and then
// claims the hover for the dialog, so nothing beneath it lights up or fires; `renderVersionDialog`
// draws it after the page. Positions are offsets from the scene's centre.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Main.hpp"
#include "quorant/BitmapFontEntity.hpp"
#include "quorant/Color.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Point.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Scene.hpp"
#include "quorant/TextAlignment.hpp"
#include "quorant/Vector3.hpp"
#include "screens/ConfirmationDialog.hpp"
#include "screens/LinkButtons.hpp"
#include "screens/Menu_Main.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"

namespace varnel {

namespace menu_main_version_detail {

using quorant::Point;
using quorant::QuadPoolEntity;
using quorant::Rectangle;
using quorant::TextAlignment;

constexpr int32_t NO_DIALOG = 1;
constexpr int32_t WHATS_NEW = 2;
constexpr int32_t UPDATE_AVAILABLE = 3;
constexpr int32_t MESSAGE = 4;

// The hover id an open dialog holds over the menu beneath it.
constexpr const char* DIALOG_HOVER = "versionDialog";
constexpr int32_t DIALOG_TEXT_LAYER = 7;
constexpr int32_t CORNER_TEXT_LAYER = 2;

// The version button in the bottom-left corner, and the prompt box over it while hovered.
constexpr int32_t VERSION_BUTTON_WIDTH = 120;
constexpr int32_t VERSION_BUTTON_HEIGHT = 20;
constexpr int32_t PROMPT_HEIGHT = 34;
const Rectangle PROMPT_CLIP(7, 16, 9, 9);
const Rectangle PROMPT_CENTRE(1, 7, 1, 1);

// Regions of the "ui" sheet.
const Point WHITE_TEXEL(96, 0);
const Rectangle FRAME_CLIP(0, 32, 32, 32);
const Rectangle FRAME_CENTRE(14, 14, 4, 4);
const Rectangle PANEL_CLIP(0, 16, 16, 16);
const Rectangle PANEL_CENTRE(6, 6, 4, 4);
const Point PLAYERS_ICON_CLIP(46, 241);
const Point PLAYERS_ICON_CLIP_SIZE(14, 8);
const Point PLAYERS_ICON_SIZE(28, 16);

constexpr double BUTTON_CORNER_SCALE = 1.77;
// A held button's label moves right and down by as much as its corners grew.
constexpr double HELD_LABEL_SHIFT = 1.77;
// The links' hit areas are this tall; their underline this thick.
constexpr int32_t LINK_HIT_HEIGHT = 22;
constexpr double LINK_SCALE = 2;
constexpr double UNDERLINE_THICKNESS = 2;

constexpr double DESCRIPTION_SCALE = 13.0 / 9.0;
constexpr int32_t DESCRIPTION_WRAP = 211;
constexpr double MESSAGE_SCALE = 14.0 / 9.0;
constexpr int32_t MESSAGE_WRAP = 196;
constexpr double THANKS_SCALE = 5.0 / 3.0;
constexpr double SMALL_CLOSE_SCALE = 4.0 / 3.0;

// The heading's shine: a band of its unscaled box.
constexpr double SHINE_TOP = 3.5;
constexpr double SHINE_BOTTOM = 6;

// A tint: the multiplier ("color") and the offset ("colorOffset") of every vertex of a quad.
QuadPoolEntity::AttribValues tint(const std::vector<double>& multiplier,
                                  const std::vector<double>& offset = {0, 0, 0, 0}) {
  return {{"color", quorant::Mathz::repeatArray(multiplier, 6, false)},
          {"colorOffset", quorant::Mathz::repeatArray(offset, 6, false)}};
}

const QuadPoolEntity::AttribValues& dimLook() {
  static const QuadPoolEntity::AttribValues a = tint({0, 0, 0, 0.5});
  return a;
}
const QuadPoolEntity::AttribValues& promptLook() {
  static const QuadPoolEntity::AttribValues a = tint({0, 0, 0, 3});
  return a;
}
const QuadPoolEntity::AttribValues& blackPanelLook() {
  static const QuadPoolEntity::AttribValues a = tint({0, 0, 0, 5});
  return a;
}
const QuadPoolEntity::AttribValues& navyPanelLook() {
  static const QuadPoolEntity::AttribValues a = tint({0, 0, 0, 5}, {16 / 255.0, 29 / 255.0, 59 / 255.0, 0});
  return a;
}
const QuadPoolEntity::AttribValues& bluePanelLook() {
  static const QuadPoolEntity::AttribValues a = tint({0, 0, 0, 5}, {25 / 255.0, 62 / 255.0, 141 / 255.0, 0});
  return a;
}
const QuadPoolEntity::AttribValues& iconLook() {
  static const QuadPoolEntity::AttribValues a = tint({56 / 255.0, 160 / 255.0, 1, 1});
  return a;
}

// The controls of each dialog: while one of them holds the hover, the dialog does not claim it.
const std::vector<std::string>& controlsOf(int32_t dialog) {
  static const std::vector<std::string> none;
  static const std::vector<std::string> whatsNew = {"versionLetsGo", "versionWatchAnnouncement",
                                                    "versionReadChangelog"};
  static const std::vector<std::string> update = {"updatePlayNewVersion", "updateContinueOldVersion"};
  static const std::vector<std::string> message = {"closeMessageFromOrvath"};
  switch (dialog) {
    case WHATS_NEW:
      return whatsNew;
    case UPDATE_AVAILABLE:
      return update;
    case MESSAGE:
      return message;
    default:
      return none;
  }
}

// A dialog text from the text cache at a point, on the dialog's text layer.
quorant::Ref<quorant::BitmapFontEntity> dialogText(const std::string& id, const std::string& words, const Point& at,
                                                   double scale, uint32_t color,
                                                   TextAlignment alignment = TextAlignment::LEFT,
                                                   std::optional<double> aliasBleed = std::nullopt) {
  auto entity = TextCache::get(id, words, at, Fonts::get_volter(), quorant::Color(color), scale, alignment, aliasBleed);
  entity->isTransparent = true;
  entity->layer = DIALOG_TEXT_LAYER;
  return entity;
}

// A wrapped text: uniformly scaled at its point, each line centred on it.
quorant::Ref<quorant::BitmapFontEntity> wrappedText(const std::string& id, const std::string& words, const Point& at,
                                                    double scale, int32_t wrap, uint32_t color) {
  auto entity = dialogText(id, words, at, scale, color, TextAlignment::CENTER, TextCache::DEFAULT_ALIAS_BLEED);
  if (entity->maxLineWidth != wrap) entity->setWordWrap(wrap);
  entity->transform.reset().scale2D(scale).translate(at.x, at.y, 0);
  return entity;
}

// "1." in front of a newest version that does not start with "1".
std::string shownNewestVersion(const std::string& version) {
  return !version.empty() && version.front() == '1' ? version : "1." + version;
}

}  // namespace menu_main_version_detail

void Menu_Main::renderVersion() {
  using namespace menu_main_version_detail;
  if (!scene || !shell) return;
  const int32_t H = scene->get_height();
  const int32_t state = Main::buttonBehavior("versionButton", currentFrame != 1, 0, H - VERSION_BUTTON_HEIGHT,
                                             VERSION_BUTTON_WIDTH, VERSION_BUTTON_HEIGHT, [this] { versionButton(); });
  if (state != Main::BUTTON_IDLE) {
    buttonEntity->add9Slice(Rectangle(0, H - PROMPT_HEIGHT, VERSION_BUTTON_WIDTH, PROMPT_HEIGHT), PROMPT_CLIP,
                            PROMPT_CENTRE, 0, &promptLook());
    auto prompt = TextCache::get("versionPrompt", "Click to show updates", Point(2, H - 30), Fonts::get_volter(),
                                 quorant::Color::white, 1, TextAlignment::LEFT);
    prompt->isTransparent = true;
    prompt->layer = CORNER_TEXT_LAYER;
    scene->draw(prompt);
  }
  const quorant::Ref<quorant::BitmapFont> font = Fonts::get_volter();
  const double lineHeight = font ? font->height : 0;
  auto version = TextCache::get("version", Main::VERSION, Point(3, H - 2 * lineHeight), font, quorant::Color::white, 2,
                                TextAlignment::LEFT);
  version->isTransparent = true;
  version->layer = CORNER_TEXT_LAYER;
  scene->draw(version);
}

void Menu_Main::prepareVersionDialog() {
  using namespace menu_main_version_detail;
  if (!scene || !shell || versionDialogFrame == NO_DIALOG) return;
  // The modal dialog over it (the notice of a link without its page) takes the pointer first.
  if (shell->confirmationDialog && shell->confirmationDialog->visible) return;
  const int32_t cx = scene->get_width() / 2;
  const int32_t cy = scene->get_height() / 2;
  auto button = [&](const char* id, int32_t dx, int32_t dy, int32_t w, int32_t h, const std::function<void()>& action) {
    Main::buttonBehavior(id, false, cx + dx, cy + dy, w, h, action);
  };
  // A link's hit area: its text's place, twice its unscaled width (the text's scale).
  auto link = [&](const char* id, const char* words, int32_t dx, int32_t dy) {
    auto shown = TextCache::get(id, words, Point(cx + dx, cy + dy), Fonts::get_volter(), std::nullopt, LINK_SCALE,
                                TextAlignment::LEFT);
    Main::buttonBehavior(id, false, cx + dx, cy + dy, static_cast<int32_t>(LINK_SCALE * shown->calculatedWidth),
                         LINK_HIT_HEIGHT, [this, id] { LinkButtons::follow(shell, id); });
  };
  switch (versionDialogFrame) {
    case WHATS_NEW:
      button("versionLetsGo", -105, 127, 210, 36, [this] { versionLetsGo(); });
      link("versionWatchAnnouncement", "watch update video", -224, 60);
      link("versionReadChangelog", "read changelog", 66, 60);
      break;
    case UPDATE_AVAILABLE:
      button("updatePlayNewVersion", -105, 89, 210, 36, [this] { LinkButtons::follow(shell, "updatePlayNewVersion"); });
      button("updateContinueOldVersion", -55, 131, 110, 24, [this] { updateContinueOldVersion(); });
      break;
    case MESSAGE:
      button("closeMessageFromOrvath", -105, 112, 210, 36, [this] { closeMessageFromOrvath(); });
      break;
    default:
      break;
  }
  // Whatever of the dialog's own the mouse is on keeps the hover; otherwise the dialog takes it,
  // so that no control beneath it lights up or reacts this frame.
  const std::vector<std::string>& own = controlsOf(versionDialogFrame);
  const std::string& hover = shell->getUIHover();
  for (const std::string& id : own)
    if (hover == id) return;
  shell->setUIHover(DIALOG_HOVER, false);
}

void Menu_Main::renderVersionDialog() {
  using namespace menu_main_version_detail;
  if (!scene || !shell || versionDialogFrame == NO_DIALOG) return;
  const double W = scene->get_width();
  const double H = scene->get_height();
  const double cx = W / 2;
  const double cy = H / 2;
  QuadPoolEntity& pool = *dialog;
  pool.clearPool();
  pool.addQuad(quorant::Vector3(0, 0, 0), WHITE_TEXEL, Point(1, 1), true, Point(W, H), nullptr, nullptr, &dimLook());

  auto at = [&](double dx, double dy) { return Point(cx + dx, cy + dy); };
  auto slice = [&](double dx, double dy, double w, double h, const Rectangle& clip, const Rectangle& centre,
                   const QuadPoolEntity::AttribValues* look) {
    pool.add9Slice(Rectangle(cx + dx, cy + dy, w, h), clip, centre, 0, look);
  };
  auto text = [&](const std::string& id, const std::string& words, double dx, double dy, double scale, uint32_t color,
                  TextAlignment alignment = TextAlignment::LEFT, std::optional<double> aliasBleed = std::nullopt) {
    auto entity = dialogText(id, words, at(dx, dy), scale, color, alignment, aliasBleed);
    scene->draw(entity);
    return entity;
  };
  // The buttons again, for their looks: their actions ran in the input pass.
  auto button = [&](const char* id, const char* label, double dx, double dy, int32_t w, int32_t h, double labelDx,
                    double labelDy, double labelScale, std::optional<double> aliasBleed = std::nullopt) {
    const bool held = Main::addSimpleButtonBetter(id, pool, static_cast<int32_t>(cx + dx),
                                                  static_cast<int32_t>(cy + dy), w, h, BUTTON_CORNER_SCALE, [] {});
    const double shift = held ? HELD_LABEL_SHIFT : 0;
    text(id, label, labelDx + shift, labelDy + shift, labelScale, 0xFFFFFFFF, TextAlignment::CENTER, aliasBleed);
  };
  // A link: its text, lighter while hovered, over an underline of its tint.
  auto link = [&](const char* id, const char* words, double dx, double dy, uint32_t color, uint32_t hoveredColor,
                  const std::vector<double>& tintColor, const std::vector<double>& hoveredTint) {
    const bool hovered = shell->getUIHover() == id;
    auto shown = text(id, words, dx, dy, LINK_SCALE, hovered ? hoveredColor : color);
    const QuadPoolEntity::AttribValues look = tint(hovered ? hoveredTint : tintColor);
    pool.addQuad(quorant::Vector3(cx + dx, cy + dy + 18, 0), WHITE_TEXEL, Point(1, 1), true,
                 Point(LINK_SCALE * shown->calculatedWidth, UNDERLINE_THICKNESS), nullptr, nullptr, &look);
  };

  switch (versionDialogFrame) {
    case WHATS_NEW: {
      slice(-278, -167, 556, 295, FRAME_CLIP, FRAME_CENTRE, nullptr);
      slice(-271, -163, 542, 281, PANEL_CLIP, PANEL_CENTRE, &navyPanelLook());
      slice(-261, -116, 522, 223, PANEL_CLIP, PANEL_CENTRE, &bluePanelLook());
      text("versionTitle", "What's new in Varnel 1.31?", 1, -139, 2, 0xFFFFFFFF, TextAlignment::CENTER);
      text("versionScavengerBG", "Scavenger Hunt", 0, -83, 4, 0xFF524503, TextAlignment::CENTER);
      text("versionScavengerFG", "Scavenger Hunt", 0, -87, 4, 0xFFFFD400, TextAlignment::CENTER);
      auto shine = text("versionScavengerShine", "Scavenger Hunt", 0, -87, 4, 0xFFFFFFFF, TextAlignment::CENTER);
      const double w = shine->calculatedWidth;
      shine->set_mask(Rectangle(-w / 2, SHINE_TOP, w, SHINE_BOTTOM - SHINE_TOP));
      text("versionScavengerSubtitle", "A multiplayer minigame!", 0, -52, 2, 0xFFFFFFFF, TextAlignment::CENTER);
      text("versionBody1", "You get", -220, -17, 2, 0xFF38A0FF);
      text("versionBody2BG", "8:00", -130, -20, 3, 0xFF670000);
      text("versionBody2FG", "8:00", -130, -23, 3, 0xFFFF0D0D);
      text("versionBody3", "minutes to find", -58, -17, 2, 0xFF38A0FF);
      text("versionBody4BG", "10", 109, -20, 3, 0xFF00920F);
      text("versionBody4FG", "10", 109, -23, 3, 0xFF0DFF25);
      text("versionBody5", "items...", 147, -17, 2, 0xFF38A0FF);
      text("versionBody6", "...before your friends do.", -153, 11, 2, 0xFF38A0FF);
      pool.addQuad(quorant::Vector3(cx + 125, cy + 11, 0), PLAYERS_ICON_CLIP, PLAYERS_ICON_CLIP_SIZE, true,
                   PLAYERS_ICON_SIZE, nullptr, nullptr, &iconLook());
      link("versionWatchAnnouncement", "watch update video", -224, 60, 0xFF00FFFF, 0xFFAAFFFF, {0, 1, 1, 1},
           {0.67, 1, 1, 1});
      text("versionOr", "or", 12, 60, 2, 0xFFFFFFFF);
      link("versionReadChangelog", "read changelog", 66, 60, 0xFFFFFF00, 0xFFFFFFAA, {1, 1, 0, 1}, {1, 1, 0.67, 1});
      button("versionLetsGo", "Close", -105, 127, 210, 36, 1, 146, 2);
      break;
    }
    case UPDATE_AVAILABLE: {
      slice(-165, -152, 330, 322, PANEL_CLIP, PANEL_CENTRE, &blackPanelLook());
      text("updateTitle", "HURRAY!\nAn update is available!", 1, -119, 2, 0xFFFFFFFF, TextAlignment::CENTER);
      text("updateCurrentVersion", "You are viewing:", 29, -84, 2, 0xFFFF9900, TextAlignment::RIGHT);
      text("updateCurrentVersionVersion", Main::VERSION, 36, -84, 2, 0xFFFF9900);
      text("updateNewVersion", "Newest version:", 29, -55, 2, 0xFFFFFF00, TextAlignment::RIGHT);
      text("updateNewVersionVersion", shownNewestVersion(shell->newestVersion), 36, -55, 2, 0xFFFFFF00);
      scene->draw(wrappedText("updateDescription", shell->newestVersionHas, at(1, -18), DESCRIPTION_SCALE,
                              DESCRIPTION_WRAP, 0xFFFFFFFF));
      button("updatePlayNewVersion", "Play new version", -105, 89, 210, 36, 1, 108, 2);
      button("updateContinueOldVersion", "Close", -55, 131, 110, 24, 1, 144, SMALL_CLOSE_SCALE,
             TextCache::DEFAULT_ALIAS_BLEED);
      break;
    }
    case MESSAGE: {
      slice(-165, -152, 330, 322, PANEL_CLIP, PANEL_CENTRE, &blackPanelLook());
      text("messageFromOrvathTitle", "A message from Orvath!", 1, -127, 2, 0xFFFFFFFF, TextAlignment::CENTER);
      scene->draw(wrappedText("messageFromOrvathMessage", shell->newestVersionHas, at(1, -105), MESSAGE_SCALE,
                              MESSAGE_WRAP, 0xFFFFFF00));
      text("messageFromOrvathThanks", "Thanks for reading!", 0, 91, THANKS_SCALE, 0xFF333333, TextAlignment::CENTER,
           TextCache::DEFAULT_ALIAS_BLEED);
      button("closeMessageFromOrvath", "Close message", -105, 112, 210, 36, 1, 131, 2);
      break;
    }
    default:
      break;
  }
  pool.resetUnusedQuads();
  scene->draw(dialog);
}

}  // namespace varnel
