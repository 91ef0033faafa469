// The achievements page (page 6): every achievement of the game in a scrolling panel, green with
// a check mark when this world has it and red with a dash when not, under notes saying when
// nothing (or no website medal) can be earned here. The list scrolls by the mouse wheel over the
// panel, by two arrows held down and by dragging the thumb; the scroll position outlives the
// page. "Close" goes back to the paused page.
#include <algorithm>
#include <cmath>
#include <string>

#include "contract/AppShell.hpp"
#include "contract/GameShared.hpp"
#include "quorant/BitmapFontEntity.hpp"
#include "quorant/Color.hpp"
#include "quorant/Point.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "quorant/TextAlignment.hpp"
#include "quorant/Vector3.hpp"
#include "screens/Menu_Pause.hpp"
#include "ui/Fonts.hpp"
#include "ui/ScrollPanel.hpp"
#include "ui/TextCache.hpp"
#include "ui/UI.hpp"
#include "world/Achievements.hpp"
#include "world/World.hpp"

namespace varnel {

namespace menu_pause_achievements_detail {

using quorant::Point;
using quorant::Rectangle;

// The panel: 386 x 270 from (W/2 - 210, L), its inside the rows L + 2 to L + 266.
constexpr double PANEL_LEFT = -210;
constexpr double PANEL_WIDTH = 386;
constexpr double PANEL_HEIGHT = 270;
constexpr double PANEL_TOP = 56;  // frame height of L
constexpr double BAND_TOP = 2;
constexpr double BAND_HEIGHT = 264;
// Rows 22 apart; each has a mark and its text.
constexpr double ROW_HEIGHT = 22;
constexpr double CONTENT_PADDING = 16;
constexpr double MARK_X = -200;
constexpr double DASH_X = -196;
constexpr double TEXT_X = -176;
constexpr uint32_t UNLOCKED_COLOR = 0xFF00AA00;
constexpr uint32_t LOCKED_COLOR = 0xFFAA0000;
// The scroll bar's left edge from the centre.
constexpr double BAR_X = 180;

const char* const CREATIVE_NOTE = "(You will not get achievements while in creative mode.)";
const char* const SPECTATOR_NOTE = "(You will not get achievements while in spectator mode.)";
const char* const CHEATS_NOTE = "(Website medals will not be awarded when cheats are enabled.)";

int32_t whole(double v) { return static_cast<int32_t>(std::trunc(v)); }

bool unlocked(const quorant::Dyn& entry) { return entry.isNumber() && entry.asFloat() == 1; }

}  // namespace menu_pause_achievements_detail

void Menu_Pause::runAchievements() {
  using namespace menu_pause_achievements_detail;
  using quorant::Vector3;
  AppShell* a = app();
  const World& world = *game.world;
  const double W = scene->get_width();
  const double x0 = frameX();
  const double y0 = frameY();
  const double cx = W / 2;
  const auto n = static_cast<int32_t>(ACHIEVEMENT_NAMES.size());
  const bool noAchievements = world.gamemode == 1 || world.gamemode == 3;
  const bool noMedals = world.cheats.value_or(false) && a && a->newgroundsLoggedIn();
  double& S = achievementsScrollPosition;

  scene->draw(backgroundEntity);
  buttonEntity->clearPool();
  queueText(TextCache::get("achievementTitle", "Achievements", Point(x0 + 276, y0 + 30), Fonts::get_volter(),
                           quorant::Color::white, 2, quorant::TextAlignment::CENTER));
  const bool closeHeld = UI::addSimpleButtonBetter("achievementsBack", *buttonEntity, whole(cx - 45), whole(y0 + 347),
                                                   90, 36, 1.77, [this] { gotoAndStop(PAUSED_PAGE); });
  const double sink = closeHeld ? 1.77 : 0;
  queueText(TextCache::get("achievementsBack", "Close", Point(x0 + 277 + sink, y0 + 366 + sink), Fonts::get_volter(),
                           quorant::Color::white, 2, quorant::TextAlignment::CENTER));

  const int32_t L = whole(y0 + PANEL_TOP);
  double C = ROW_HEIGHT * n + CONTENT_PADDING;
  if (noAchievements) C += ROW_HEIGHT;
  if (noMedals) C += noAchievements ? ROW_HEIGHT / 2 : ROW_HEIGHT;
  const Rectangle panel(cx + PANEL_LEFT, L, PANEL_WIDTH, PANEL_HEIGHT);
  const ScrollPanel bar{panel, whole(cx + BAR_X), C, "achievements"};
  bar.run(a, *buttonEntity, S, achievementsScrollMouseOffset);

  // Texts show only inside the panel: a mask in the text's own units.
  auto clipped = [&](const quorant::Ref<quorant::BitmapFontEntity>& text, double y, double scale) {
    text->setUniform("mask", {0, (L + BAND_TOP - y) / scale, W, BAND_HEIGHT / scale});
    queueText(text);
  };
  auto note = [&](const char* id, const char* words, double y) {
    clipped(TextCache::get(id, words, Point(cx + MARK_X, y), Fonts::get_volter(), quorant::Color::black, 1), y, 1);
  };
  double y = L - whole(S) - 14;
  if (world.gamemode == 1 || world.gamemode == 3) {
    y += ROW_HEIGHT;
    note("achievementDisclaimer1", world.gamemode == 1 ? CREATIVE_NOTE : SPECTATOR_NOTE, y);
  }
  if (noMedals) {
    y += noAchievements ? ROW_HEIGHT / 2 : ROW_HEIGHT;
    note("achievementDisclaimer2", CHEATS_NOTE, y);
  }
  const double bandBottom = L + BAND_TOP + BAND_HEIGHT;
  // A mark cut at the band's edges: `c` rows off its top, and no lower than the band's bottom.
  // Its source is half the size it is drawn at.
  auto mark = [&](double x, double top, double width, double height, double c, const Point& source) {
    height = std::max(0.0, std::min(height, bandBottom - top));
    buttonEntity->addQuad(Vector3(x, top, 0), Point(source.x, source.y + c / 2), Point(width / 2, height / 2), true,
                          Point(width, height));
  };
  for (int32_t i = 0; i < n; ++i) {
    y += ROW_HEIGHT;
    if (y < L - 16 || y > L + PANEL_HEIGHT) continue;
    const bool has = unlocked(world.achieve.get(i));
    if (has) {
      const double c = whole(std::max(0.0, L - y));
      mark(cx + MARK_X, y + 2 + c, 18, std::max(0.0, 14 - c), c, Point(69, 208));
    } else {
      const double c = whole(std::max(0.0, L - y - 6));
      mark(cx + DASH_X, y + 8 + c, 8, std::max(0.0, 4 - c), c, Point(69, 215));
    }
    clipped(TextCache::get(quorant::cat("achievementName", i), ACHIEVEMENT_NAMES[static_cast<size_t>(i)],
                           Point(cx + TEXT_X, y), Fonts::get_volter(),
                           quorant::Color(has ? UNLOCKED_COLOR : LOCKED_COLOR), 2),
            y, 2);
  }
  buttonEntity->resetUnusedQuads();
  scene->draw(buttonEntity);
}

}  // namespace varnel
