// The paused page (page 3): "Paused" with its shadow over the dimmed world, the diamond and five
// buttons: back to the game, the wiki, the options, the achievements and leaving the world.
#include <cmath>
#include <string>

#include "app/Game.hpp"
#include "quorant/BitmapFontEntity.hpp"
#include "quorant/Color.hpp"
#include "quorant/Entity.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Scene.hpp"
#include "quorant/TextAlignment.hpp"
#include "screens/LinkButtons.hpp"
#include "screens/Menu_Pause.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"

namespace varnel {

namespace menu_pause_paused_detail {

// One button of the page, in frame coordinates.
struct PauseButton {
  const char* id;
  double x, y;
  int32_t width, height;
  double borderScale;
  double labelX, labelY;
  double labelScale;
  uint32_t labelColor;
};

constexpr double DIAMOND_Y = 128;
constexpr double TITLE_SCALE = 5;
constexpr double TITLE_X = 276;
constexpr double TITLE_Y = 60;
// The black copy 4 pixels lower is the title's shadow.
constexpr double TITLE_SHADOW_DROP = 4;

constexpr PauseButton BACK = {"pauseBackToGame", 130, 176, 292, 50, 2.5, 276, 203, 3.5, 0xFF003300};
constexpr PauseButton HELP = {"pauseHelp", 46, 237, 150, 39, 1.925, 121, 256, 2, 0xFF000000};
constexpr PauseButton OPTIONS = {"pauseSettings", 201, 237, 150, 39, 1.925, 276, 256, 2, 0xFF000000};
constexpr PauseButton ACHIEVEMENTS = {"pauseAchievements", 357, 237, 150, 39, 1.925, 432, 256, 2, 0xFF000000};
constexpr PauseButton QUIT = {"pauseQuit", 150, 287, 252, 46, 2.5, 276, 310, 2.625, 0xFF330000};

}  // namespace menu_pause_paused_detail

void Menu_Pause::runPauseFrame() {
  using namespace menu_pause_paused_detail;
  using quorant::Point;
  const double x0 = frameX();
  const double y0 = frameY();
  scene->draw(backgroundEntity);

  queueText(TextCache::get("pauseTextBG", "Paused", Point(x0 + TITLE_X, y0 + TITLE_Y + TITLE_SHADOW_DROP),
                           Fonts::get_volter(), quorant::Color::black, TITLE_SCALE, quorant::TextAlignment::CENTER));
  queueText(TextCache::get("pauseText", "Paused", Point(x0 + TITLE_X, y0 + TITLE_Y), Fonts::get_volter(),
                           quorant::Color::white, TITLE_SCALE, quorant::TextAlignment::CENTER));
  drawDiamond(DIAMOND_Y);

  buttonEntity->clearPool();
  auto button = [&](const PauseButton& b, const char* label, const std::function<void()>& action) {
    const bool held = addMenuButton(b.id, *buttonEntity, static_cast<int32_t>(std::trunc(x0 + b.x)),
                                    static_cast<int32_t>(std::trunc(y0 + b.y)), b.width, b.height, b.borderScale,
                                    action);
    // The label sinks with the pushed box.
    const double sink = held ? b.borderScale : 0;
    queueText(TextCache::get(b.id, label, Point(x0 + b.labelX + sink, y0 + b.labelY + sink), Fonts::get_volter(),
                             quorant::Color(b.labelColor), b.labelScale, quorant::TextAlignment::CENTER, 0));
  };
  button(BACK, "Back to Game", [this] {
    game.set_pawsed(false);
    gotoAndStop(CLOSED_PAGE);
  });
  // The world stays paused behind the browser.
  button(HELP, "Wiki/Help", [this] { LinkButtons::follow(app(), HELP.id); });
  button(OPTIONS, "Options", [this] { gotoAndStop(OPTIONS_PAGE); });
  button(ACHIEVEMENTS, "Achievements", [this] { gotoAndStop(ACHIEVEMENTS_PAGE); });
  // A save that fails keeps the player here: the lines on the console say why.
  button(QUIT, game.isScavenger ? "Disconnect" : "Save and Quit", [this] { game.exit(); });
  buttonEntity->resetUnusedQuads();
  scene->draw(buttonEntity);
}

}  // namespace varnel
