/*
 * Draws one frame of a scrollable list's panel and bar into a quad pool and moves the caller's
 * position by that frame's input. Position and grab offset are the caller's, so both must survive
 * from one call to the next. Wheel and arrow steps come first, so the thumb placed after them
 * already shows their movement; a drag then maps pixels back to a position.
 */
#include "ui/ScrollPanel.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "quorant/Mathz.hpp"
#include "quorant/Point.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Vector3.hpp"
#include "ui/UI.hpp"
#include "ui/WidgetHost.hpp"

namespace varnel {

namespace scroll_panel_detail {

using quorant::Point;
using quorant::Rectangle;

const Rectangle PANEL_CLIP(69, 217, 5, 5);
const Rectangle PANEL_CENTRE(2, 2, 1, 1);
constexpr double BORDER_SCALE = 2;
// The bar's sprites by widget state (idle, hovered, held): 15 wide, drawn at twice their size.
constexpr double BAR_SPRITE_X[] = {78, 93, 108};
constexpr double BAR_SPRITE_WIDTH = 15;
constexpr double ARROW_UP_Y = 196;
constexpr double THUMB_Y = 206;
constexpr double GRIP_Y = 222;
constexpr double ARROW_DOWN_Y = 232;
// Relative to the sprite's corner: of its 15 x 16 pixels this leaves borders of 1 left and right,
// 2 above and 3 below.
const Rectangle THUMB_CENTRE(1, 2, 13, 11);

int32_t whole(double v) { return static_cast<int32_t>(std::trunc(v)); }

// The state is the index of the sprite column, so it must be 0, 1 or 2.
std::pair<Point, Point> barSprite(int32_t state, double y, double height) {
  return {Point(BAR_SPRITE_X[state], y), Point(BAR_SPRITE_WIDTH, height)};
}

}  // namespace scroll_panel_detail

// A window 200 high has a track of 156; with content of 400 the thumb gets 156 * 0.5 = 78. Content
// shorter than the window gives the full track, and the floor of 1 avoids a division by zero.
int32_t ScrollPanel::thumbLength() const {
  return static_cast<int32_t>(track() * std::min(1.0, window.get_height() / std::max(1.0, contentLength)));
}

quorant::Rectangle ScrollPanel::thumbAt(double position) const {
  const double t = thumbLength();
  return quorant::Rectangle(barX, window.y + TRACK_TOP + std::min(position * track() / contentLength, track() - t),
                            BAR_WIDTH, t + 1);
}

void ScrollPanel::run(WidgetHost* app, quorant::QuadPoolEntity& pool, double& position, double& grabOffset) const {
  using namespace scroll_panel_detail;
  using quorant::Vector3;
  const Point mouse = app ? app->mouse : Point();
  const int32_t held = app ? app->mouseDown() : 0;
  const double top = window.y;
  const double bottom = maxScroll();
  double& S = position;

  pool.add9Slice(window, PANEL_CLIP, PANEL_CENTRE, 0, nullptr, BORDER_SCALE);

  // The wheel scrolls only over the window, and not while a press drags.
  const double wheel = app ? app->mouseWheelDelta : 0;
  if (held == 0 && window.containsPoint(mouse)) {
    if (wheel > 0) S = std::max(0.0, S - WHEEL_STEP);
    else if (wheel < 0) S = std::min(S + WHEEL_STEP, bottom);
  }

  auto arrow = [&](const std::string& id, int32_t y, double spriteY) {
    const int32_t state = UI::buttonBehavior(id, false, barX, y, BAR_WIDTH, ARROW_HEIGHT, nullptr, false);
    auto [clip, size] = barSprite(state, spriteY, 10);
    pool.addQuad(Vector3(barX, y, 0), clip, size, true, Point(BAR_WIDTH, ARROW_HEIGHT));
    return state == UI::BUTTON_HELD;
  };
  if (arrow(idPrefix + "ScrollUp", whole(top), ARROW_UP_Y)) S = std::max(0.0, S - ARROW_STEP);
  if (arrow(idPrefix + "ScrollDown", whole(top + window.get_height() - ARROW_HEIGHT), ARROW_DOWN_Y))
    S = std::min(S + ARROW_STEP, bottom);

  const Rectangle thumb = thumbAt(S);
  const std::string thumbId = idPrefix + "Scrollbar";
  int32_t thumbState = UI::buttonBehavior(thumbId, false, whole(thumb.x), whole(thumb.y), whole(thumb.get_width()),
                                          whole(thumb.get_height()), nullptr, false);
  // A grabbed thumb keeps the pointer's grip point, also off the thumb, while the button is held.
  if (app && held != 0 && app->getUIHover() == thumbId) {
    // Taken only while the value is 1; later frames reuse it, so the thumb does not jump under the
    // pointer.
    if (held == 1) grabOffset = mouse.y - thumb.y;
    thumbState = UI::BUTTON_HELD;
    // The inverse of thumbAt: with a track of 156 and content of 400, a thumb top 39 pixels down
    // the track gives 39 / 156 * 400 = 100.
    S = quorant::Mathz::clamp(0.0, bottom, (mouse.y - grabOffset - (top + TRACK_TOP)) / track() * contentLength);
  }
  auto [clip, size] = barSprite(thumbState, THUMB_Y, 16);
  pool.add9Slice(thumb, Rectangle(clip.x, clip.y, size.x, size.y), THUMB_CENTRE, 0, nullptr, BORDER_SCALE);
  auto [gripClip, gripSize] = barSprite(thumbState, GRIP_Y, 10);
  // Taking off 10, half the grip's drawn height, centres it on the thumb.
  pool.addQuad(Vector3(thumb.x, whole(thumb.y + thumb.get_height() / 2) - 10, 0), gripClip, gripSize, true,
               Point(BAR_WIDTH, ARROW_HEIGHT));
}

}  // namespace varnel
