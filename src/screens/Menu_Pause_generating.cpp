// The waiting page (page 2), while a world generates or loads: "Please wait!", the title the
// world screen writes into `status`, the diamond over its burst, the loading bar and, from the
// 21st frame on, a joke about the loading bar. The page only shows progress: the world screen
// writes `status` and `loadingBar` every frame before it runs the page.
#include <cmath>

#include "quorant/BitmapFontEntity.hpp"
#include "quorant/Color.hpp"
#include "quorant/Entity.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Scene.hpp"
#include "quorant/TextAlignment.hpp"
#include "screens/Menu_Pause.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"

namespace varnel {

namespace menu_pause_generating_detail {

using quorant::Rectangle;

constexpr double DIAMOND_Y = 213;
// The bar: a trough 168 x 10 at frame (192, 264), filled from its left end.
constexpr double BAR_X = 192;
constexpr double BAR_Y = 264;
constexpr int32_t BAR_WIDTH = 168;
constexpr double BAR_HEIGHT = 10;
// A fill this narrow would not show past its ends.
constexpr int32_t FILL_SHOWS_FROM = 5;
const Rectangle TROUGH_CLIP(0, 207, 3, 5);
const Rectangle BAR_CENTRE(1, 1, 1, 3);
constexpr double BAR_BORDER_SCALE = 2;
// The tip shows once the page has been up for 20 frames.
constexpr int32_t TIP_AFTER_FRAMES = 20;
constexpr uint32_t TIP_COLOR = 0xFF666666;

}  // namespace menu_pause_generating_detail

void Menu_Pause::runGeneratingFrame() {
  using namespace menu_pause_generating_detail;
  using quorant::Point;
  const double x0 = frameX();
  const double y0 = frameY();
  scene->draw(backgroundEntity);
  queueText(TextCache::get("generatingPleaseWait", "Please wait!", Point(x0 + 276, y0 + 118), Fonts::get_volter(),
                           quorant::Color::white, 2, quorant::TextAlignment::CENTER));
  queueText(TextCache::get("generatingTitle", status, Point(x0 + 276, y0 + 152), Fonts::get_volter(),
                           quorant::Color::white, 3, quorant::TextAlignment::CENTER));
  drawDiamond(DIAMOND_Y);
  diamondBurst->transform.reset()
      .scale(FRAME_WIDTH, FRAME_HEIGHT)
      .translate(scene->get_width() / 2.0, scene->get_height() / 2.0);
  scene->draw(diamondBurst);

  buttonEntity->clearPool();
  // Not clamped: a progress above 1 draws past the trough.
  auto filled = static_cast<int32_t>(std::floor(loadingBar * BAR_WIDTH + 0.5));
  if (filled == BAR_WIDTH - 1) filled = BAR_WIDTH;
  buttonEntity->add9Slice(Rectangle(x0 + BAR_X, y0 + BAR_Y, BAR_WIDTH, BAR_HEIGHT), TROUGH_CLIP, BAR_CENTRE, 0,
                          nullptr, BAR_BORDER_SCALE);
  if (filled >= FILL_SHOWS_FROM) {
    // A full bar takes the cell's rounded right end.
    const double clipWidth = filled == BAR_WIDTH ? 4 : 3;
    buttonEntity->add9Slice(Rectangle(x0 + BAR_X, y0 + BAR_Y, filled, BAR_HEIGHT), Rectangle(3, 207, clipWidth, 5),
                            BAR_CENTRE, 0, nullptr, BAR_BORDER_SCALE);
  }

  generatingTimer += 1;
  if (generatingTimer > TIP_AFTER_FRAMES) {
    queueText(TextCache::get("generatingTip", generatingTips[static_cast<size_t>(generatingTipNum)],
                             Point(x0 + 276, y0 + 336), Fonts::get_volter(), quorant::Color(TIP_COLOR), 1.8,
                             quorant::TextAlignment::CENTER, TextCache::DEFAULT_ALIAS_BLEED));
  }
  buttonEntity->resetUnusedQuads();
  scene->draw(buttonEntity);
}

}  // namespace varnel
