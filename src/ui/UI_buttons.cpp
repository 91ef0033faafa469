// The buttons every screen builds on: the behaviour of a hit rectangle for one frame (the hover
// protocol of WidgetHost, the press and the release that make a click), and the plain and text
// nine-slice buttons of the "ui" sheet.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/InputTypes.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Rectangle.hpp"
#include "ui/UI.hpp"
#include "ui/WidgetHost.hpp"

namespace varnel {

namespace ui_buttons_detail {

using quorant::QuadPoolEntity;
using quorant::Rectangle;

// The simple button's three cells in the top row of the "ui" sheet, by state.
constexpr double SIMPLE_BUTTON_CELL_X[] = {48, 80, 64};
constexpr double SIMPLE_BUTTON_CELL = 16;
// The stretchable middle of a cell: a 4-pixel border all round.
const Rectangle SIMPLE_BUTTON_CENTRE(4, 4, 8, 8);

// One behaviour for both buttons: `held` and `released` are the button's frame counts.
int32_t behave(WidgetHost& app, const std::string& id, bool disabled, int32_t x, int32_t y, int32_t width,
               int32_t height, const std::function<void()>& callback, bool sounds, int32_t held, int32_t released) {
  if (!disabled && Rectangle(x, y, width, height).containsPoint(app.mouse)) {
    bool wasOwner = app.uiHoverID == id;
    app.setUIHover(id, sounds);
    if (app.uiHoverID != id) return UI::BUTTON_IDLE;
    app.cursor = platform::MouseCursor::POINTER;
    int32_t state = held != 0 ? UI::BUTTON_HELD : UI::BUTTON_HOVERED;
    app.setUIDown(held != 0, sounds);
    if (wasOwner && released == 1 && callback) callback();
    return state;
  }
  if (app.uiHoverID == id) app.setUIHover("", sounds);
  return UI::BUTTON_IDLE;
}

}  // namespace ui_buttons_detail

std::vector<double> UI::perVertex(double a, double b, double c, double d) {
  std::vector<double> v;
  v.reserve(QUAD_VALUES);
  for (int i = 0; i < 6; ++i) v.insert(v.end(), {a, b, c, d});
  return v;
}

int32_t UI::buttonBehavior(const std::string& id, bool disabled, int32_t x, int32_t y, int32_t width, int32_t height,
                           const std::function<void()>& callback, bool playSounds) {
  if (!host) return BUTTON_IDLE;
  WidgetHost& app = *host;
  return ui_buttons_detail::behave(app, id, disabled, x, y, width, height, callback, playSounds, app.mouseDown(),
                                   app.mouseUp());
}

int32_t UI::buttonBehaviorRightClick(const std::string& id, bool disabled, int32_t x, int32_t y, int32_t width,
                                     int32_t height, const std::function<void()>& callback) {
  if (!host) return BUTTON_IDLE;
  WidgetHost& app = *host;
  return ui_buttons_detail::behave(app, id, disabled, x, y, width, height, callback, false, app.rightMouseDown(),
                                   app.rightMouseUp());
}

bool UI::addSimpleButton(const std::string& id, quorant::QuadPoolEntity& pool, int32_t x, int32_t y, int32_t width,
                         int32_t height, double scale, const std::function<void()>& callback, bool disabled) {
  using namespace ui_buttons_detail;
  auto w = static_cast<int32_t>(std::trunc(width * scale));
  auto h = static_cast<int32_t>(std::trunc(height * scale));
  int32_t state = buttonBehavior(id, disabled, x, y, w, h, callback, true);
  Rectangle cell(SIMPLE_BUTTON_CELL_X[state], 0, SIMPLE_BUTTON_CELL, SIMPLE_BUTTON_CELL);
  Rectangle target(x, y, width * scale, height * scale);
  if (disabled) {
    // Lighter and flatter: the texel times 0.8 plus 0.2.
    QuadPoolEntity::AttribValues greyed{{"color", perVertex(0.8, 0.8, 0.8, 1.0)},
                                        {"colorOffset", perVertex(0.2, 0.2, 0.2, 0.0)}};
    pool.add9Slice(target, cell, SIMPLE_BUTTON_CENTRE, 0, &greyed);
  } else {
    pool.add9Slice(target, cell, SIMPLE_BUTTON_CENTRE, 0, nullptr);
  }
  return state == BUTTON_HELD;
}

bool UI::addSimpleButtonBetter(const std::string& id, quorant::QuadPoolEntity& pool, int32_t x, int32_t y,
                               int32_t width, int32_t height, double borderScale, const std::function<void()>& callback,
                               bool disabled, bool selected) {
  using namespace ui_buttons_detail;
  // Made once: every quad of every greyed button takes the same arrays.
  static const QuadPoolEntity::AttribValues darkened{{"color", perVertex(0.6, 0.6, 0.6, 1.0)}};
  static const QuadPoolEntity::AttribValues washedOut{{"color", perVertex(0.6, 0.6, 0.6, 1.0)},
                                                      {"colorOffset", perVertex(0.4, 0.4, 0.4, 0.0)}};
  int32_t state = buttonBehavior(id, disabled, x, y, width, height, callback, true);
  double look = SIMPLE_BUTTON_CELL_X[BUTTON_IDLE];
  if (state == BUTTON_HELD || (disabled && selected))
    look = SIMPLE_BUTTON_CELL_X[BUTTON_HELD];
  else if (state == BUTTON_HOVERED)
    look = SIMPLE_BUTTON_CELL_X[BUTTON_HOVERED];
  const QuadPoolEntity::AttribValues* attribs = nullptr;
  if (disabled) attribs = selected ? &darkened : &washedOut;
  pool.add9Slice(Rectangle(x, y, width, height), Rectangle(look, 0, SIMPLE_BUTTON_CELL, SIMPLE_BUTTON_CELL),
                 SIMPLE_BUTTON_CENTRE, 0, attribs, borderScale);
  return state == BUTTON_HELD;
}

}  // namespace varnel
