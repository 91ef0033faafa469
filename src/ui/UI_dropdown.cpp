// Option lists: the drop-down selector, the click menus, and the one open list they share.
//
// A selector or a click menu only writes the record `UI::currentDropdown` on the press that
// opens its list; the list itself is drawn and run by `UI::drawDropdown`, which screens call
// before their other widgets, so its rows, arrows and thumb claim the hover ahead of whatever
// lies under them. The list closes on a choice, on a left press outside everything it handled
// (but not in the 22-pixel strip above it, where a selector's own box toggles it), when its owner
// is pressed again, and when another list opens (the record is replaced). Nothing else closes
// it: a list left open on one screen still shows on the next screen that draws lists.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "quorant/AssetManager.hpp"
#include "quorant/Color.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Point.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "quorant/TextAlignment.hpp"
#include "quorant/Vector3.hpp"
#include "shader/BlockShader.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"
#include "ui/UI.hpp"
#include "ui/WidgetHost.hpp"

namespace varnel {

namespace ui_dropdown_detail {

using quorant::Point;
using quorant::QuadPoolEntity;
using quorant::Rectangle;
using quorant::Vector3;

// The selector: a 9-slice box and the arrow cell, idle and active.
constexpr double BOX_IDLE_X = 28;
constexpr double BOX_ACTIVE_X = 55;
constexpr double ARROW_IDLE_X = 33;
constexpr double ARROW_ACTIVE_X = 60;
constexpr double SELECTOR_Y = 154;
const Rectangle BOX_CENTRE(3, 3, 1, 16);
constexpr double SELECTOR_TEXT_X = 6;
constexpr double SELECTOR_TEXT_Y = 5;
constexpr uint32_t DISABLED_TEXT_COLOR = 0xFF444444u;

// Option texts: volter at 1.3, black, left aligned, 4 pixels into the row.
constexpr double TEXT_SCALE = 1.3;
constexpr double ROW_TEXT_INSET = 4;
constexpr int32_t TEXT_LAYER = UI::LIST_LAYER + 1;

// Rows: normal, the selected one, hovered or held; stretched from the middle column.
constexpr double ROW_NORMAL_X = 82;
constexpr double ROW_SELECTED_X = 85;
constexpr double ROW_HOVERED_X = 88;
constexpr double ROW_CLIP_Y = 154;
const Rectangle ROW_CENTRE(1, 1, 1, 18);

// The scroll bar: a tinted white texel as the track, the arrows, the thumb and its grip, one
// column of sprites per button state.
const Point TRACK_TEXEL(96, 0);
constexpr double BAR_SPRITE_X = 128;
constexpr double BAR_SPRITE_STEP = 22;
constexpr double UP_ARROW_Y = 170;
constexpr double THUMB_Y = 190;
constexpr double GRIP_Y = 193;
constexpr double DOWN_ARROW_Y = 203;
constexpr int32_t ARROW_HEIGHT = 20;
constexpr int32_t GRIP_HEIGHT = 10;
const Rectangle THUMB_CENTRE(1, 1, 20, 1);
constexpr int32_t TRACK_TOP = 20;       // the track lies between the arrows
constexpr int32_t TRACK_LENGTH = 70;
constexpr int32_t DOWN_ARROW_HIT = 90;  // the down arrow's hit box starts here, its sprite a pixel lower
constexpr int32_t DOWN_ARROW_DRAWN = 91;
constexpr double MIN_THUMB = 12;
// A drag maps the pointer over 66 pixels from 22 below the list's top onto the whole content.
constexpr double DRAG_TOP = 22;
constexpr double DRAG_RANGE = 66;
constexpr double WHEEL_STEP = 8;
constexpr double ARROW_STEP = 4;

// Four values for each of a quad's six vertices.
std::vector<double> everyVertex(double r, double g, double b, double a) {
  return quorant::Mathz::repeatArray(std::vector<double>{r, g, b, a}, 6, false);
}

const QuadPoolEntity::AttribValues& greyed() {
  static const QuadPoolEntity::AttribValues values{
      {"color", everyVertex(0.4, 0.4, 0.4, 1.0)},
      {"colorOffset", everyVertex(0.13333333333333333, 0.13333333333333333, 0.13333333333333333, 0.0)}};
  return values;
}

// The track's grey: 219, 220, 221 of 255.
const QuadPoolEntity::AttribValues& trackTint() {
  static const QuadPoolEntity::AttribValues values{
      {"color", everyVertex(0.8588235294117647, 0.8627450980392157, 0.8666666666666667, 1.0)}};
  return values;
}

Point barSprite(int32_t state, double y) { return Point(BAR_SPRITE_X + BAR_SPRITE_STEP * state, y); }

quorant::Scene* gameScene() { return UI::host ? UI::host->scene.get() : nullptr; }

// The one record's list belongs to `id` and shows.
bool openFor(const std::string& id) { return UI::currentDropdown && UI::currentDropdown->open && UI::currentDropdown->id == id; }

// A press on an owner: closes its own open list, or replaces the record by a fresh open one.
void toggle(const std::string& id, const std::vector<std::string>& options, int32_t index, int32_t x, int32_t y,
            int32_t width, const UI::ChoiceCallback& onChange) {
  if (openFor(id)) {
    UI::currentDropdown->open = false;
    return;
  }
  auto record = std::make_shared<DropdownState>();
  record->open = true;
  record->id = id;
  record->x = x;
  record->y = y;
  record->width = width;
  record->options = options;
  record->index = index;
  record->onChange = onChange;
  record->scrollPosition = 0;
  UI::currentDropdown = std::move(record);
}

// A click menu's press on its area: the list opens with its corner at the pointer.
void clickMenuPress(const std::string& id, const std::vector<std::string>& options, int32_t index,
                    const UI::ChoiceCallback& onChange) {
  const Point& mouse = UI::host->mouse;
  toggle(id, options, index, quorant::Mathz::truncateToInt(mouse.x), quorant::Mathz::truncateToInt(mouse.y),
         UI::CLICK_MENU_WIDTH, onChange);
}

quorant::Ref<QuadPoolEntity> makeListPool() {
  auto pool = UI::interfacePool();
  pool->layer = UI::LIST_LAYER;
  return pool;
}

// One frame of the open list. The record is held for the whole frame: a choice may replace it
// (its callback can open another list) and the rest of this frame still draws from it.
class ListFrame {
 public:
  ListFrame(WidgetHost& app, std::shared_ptr<DropdownState> record, QuadPoolEntity& pool)
      : app_(app), record_(std::move(record)), list_(*record_), pool_(pool) {}

  void run() {
    const auto n = static_cast<int32_t>(list_.options.size());
    if (n < UI::LIST_LONG_FROM)
      shortList(n);
    else
      longList(n);
    // A press elsewhere closes the list; the strip above it is a selector's own box.
    if (app_.mouseDown() == 1 && !handled_ &&
        !Rectangle(list_.x, list_.y - UI::DROPDOWN_HEIGHT, list_.width, UI::DROPDOWN_HEIGHT).containsPoint(app_.mouse))
      list_.open = false;
  }

 private:
  // The row's choice: closed first, then reported from copies, so that the callback may
  // replace the record or drop the screen that owns it.
  std::function<void()> choice(int32_t i) const {
    return [record = record_, i] {
      record->open = false;
      const DropdownState::ChoiceCallback report = record->onChange;
      const std::string text = record->options[static_cast<size_t>(i)];
      report(i, text);
    };
  }

  double rowClip(int32_t state, int32_t i) const {
    if (state > UI::BUTTON_IDLE) return ROW_HOVERED_X;
    return i == list_.index ? ROW_SELECTED_X : ROW_NORMAL_X;
  }

  // Row i's hover, background and text; the row drawn over [top, bottom), its text at textTop.
  void row(int32_t i, int32_t top, int32_t bottom, int32_t width, double textTop, const Rectangle& mask) {
    const int32_t state = UI::buttonBehavior(quorant::cat(list_.id, "Index", i), false, list_.x, top, width,
                                             bottom - top, choice(i), false);
    if (state > UI::BUTTON_IDLE) handled_ = true;
    pool_.add9Slice(Rectangle(list_.x, top, width, bottom - top), Rectangle(rowClip(state, i), ROW_CLIP_Y, 3, 20),
                    ROW_CENTRE);
    char textId[32];
    const int length = std::snprintf(textId, sizeof textId, "dropDownIndex%d", i);
    auto text = TextCache::get(std::string_view(textId, static_cast<size_t>(length)),
                               list_.options[static_cast<size_t>(i)],
                               Point(list_.x + ROW_TEXT_INSET, textTop + ROW_TEXT_INSET), Fonts::get_volter(),
                               quorant::Color(0xFF000000u), TEXT_SCALE, quorant::TextAlignment::LEFT,
                               TextCache::DEFAULT_ALIAS_BLEED);
    text->set_mask(mask);
    text->layer = TEXT_LAYER;
    if (quorant::Scene* scene = gameScene()) scene->draw(text);
  }

  void shortList(int32_t n) {
    const Rectangle mask(-1, 0, (list_.width - 6) / TEXT_SCALE, UI::LIST_ROW_HEIGHT);
    for (int32_t i = 0; i < n; ++i) {
      const int32_t top = list_.y + UI::LIST_ROW_HEIGHT * i;
      row(i, top, top + UI::LIST_ROW_HEIGHT, list_.width, top, mask);
    }
  }

  void longList(int32_t n) {
    using quorant::Mathz;
    const int32_t y0 = list_.y;
    const double total = UI::LIST_ROW_HEIGHT * static_cast<double>(n);
    const double maxScroll = total - UI::LIST_VIEWPORT;
    const int32_t barX = list_.x + list_.width - UI::LIST_BAR_WIDTH;
    const int32_t rowWidth = list_.width - UI::LIST_BAR_WIDTH;
    double& scroll = list_.scrollPosition;

    // The wheel, over the rows only and never during a press.
    if (app_.mouseDown() == 0 && Rectangle(list_.x, y0, rowWidth, UI::LIST_VIEWPORT).containsPoint(app_.mouse)) {
      if (app_.mouseWheelDelta > 0)
        scroll = std::max(scroll - WHEEL_STEP, 0.0);
      else if (app_.mouseWheelDelta < 0)
        scroll = std::min(scroll + WHEEL_STEP, maxScroll);
    }

    pool_.addQuad(Vector3(barX, list_.y, 0), TRACK_TEXEL, Point(1, 1), true,
                  Point(UI::LIST_BAR_WIDTH, UI::LIST_VIEWPORT), nullptr, nullptr, &trackTint());

    // The arrows scroll every frame they are held.
    const int32_t up = UI::buttonBehavior(quorant::cat(list_.id, "ScrollUp"), false, barX, y0, UI::LIST_BAR_WIDTH,
                                          ARROW_HEIGHT, nullptr, false);
    pool_.addQuad(Vector3(barX, y0, 0), barSprite(up, UP_ARROW_Y), Point(UI::LIST_BAR_WIDTH, ARROW_HEIGHT));
    if (up == UI::BUTTON_HELD) {
      scroll = std::max(scroll - ARROW_STEP, 0.0);
      handled_ = true;
    }
    const int32_t down = UI::buttonBehavior(quorant::cat(list_.id, "ScrollDown"), false, barX, y0 + DOWN_ARROW_HIT,
                                            UI::LIST_BAR_WIDTH, ARROW_HEIGHT, nullptr, false);
    pool_.addQuad(Vector3(barX, y0 + DOWN_ARROW_DRAWN, 0), barSprite(down, DOWN_ARROW_Y),
                  Point(UI::LIST_BAR_WIDTH, ARROW_HEIGHT));
    if (down == UI::BUTTON_HELD) {
      scroll = std::min(scroll + ARROW_STEP, maxScroll);
      handled_ = true;
    }

    // The thumb: its length from the share of the content shown, its place from the position.
    const double thumbH = std::trunc(std::max(MIN_THUMB, TRACK_LENGTH * std::min(1.0, UI::LIST_VIEWPORT / std::max(1.0, total))));
    const double free = TRACK_LENGTH - thumbH;
    const double offset = std::min(scroll * free / maxScroll, free);
    const double thumbTop = y0 + TRACK_TOP + offset;
    const std::string thumbId = quorant::cat(list_.id, "Scrollbar");
    int32_t thumb = UI::buttonBehavior(thumbId, false, barX, Mathz::truncateToInt(thumbTop), UI::LIST_BAR_WIDTH,
                                       Mathz::truncateToInt(thumbH + 1), nullptr, false);
    // The drag goes on while the button stays held, wherever the pointer goes: the hover does
    // not move during a press.
    if (app_.mouseDown() != 0 && app_.getUIHover() == thumbId) {
      if (app_.mouseDown() == 1) UI::scrollMousePosition = app_.mouse.y - thumbTop;
      handled_ = true;
      thumb = UI::BUTTON_HELD;
      scroll = Mathz::clamp(0, maxScroll, (app_.mouse.y - UI::scrollMousePosition - (y0 + DRAG_TOP)) / DRAG_RANGE * total);
    }
    pool_.add9Slice(Rectangle(barX, thumbTop, UI::LIST_BAR_WIDTH, thumbH + 1),
                    Rectangle(BAR_SPRITE_X + BAR_SPRITE_STEP * thumb, THUMB_Y, UI::LIST_BAR_WIDTH, 3), THUMB_CENTRE,
                    0, nullptr, 1);
    pool_.addQuad(Vector3(barX, std::trunc(thumbTop + (thumbH + 1) / 2) - GRIP_HEIGHT / 2, 0), barSprite(thumb, GRIP_Y),
                  Point(UI::LIST_BAR_WIDTH, GRIP_HEIGHT));

    // The rows that reach into the viewport, cut to it; the texts clipped to y0 + 1 .. y0 + 109.
    const int32_t base = y0 - Mathz::truncateToInt(scroll);
    const int32_t bottomEdge = y0 + UI::LIST_VIEWPORT;
    // Rows with r in (y0 - 20, y0 + 110) show a part of themselves; the others are skipped
    // without building anything, so a list of thousands costs only its visible rows.
    const int32_t first = std::max(0, (y0 - UI::LIST_ROW_HEIGHT - base) / UI::LIST_ROW_HEIGHT);
    for (int32_t i = first; i < n; ++i) {
      const int32_t r = base + UI::LIST_ROW_HEIGHT * i;
      if (r > bottomEdge) break;
      const int32_t top = std::max(y0, r);
      const int32_t bottom = std::min(bottomEdge, r + UI::LIST_ROW_HEIGHT);
      // A row that only touches the viewport's edge has no height: nothing to draw or hover.
      if (bottom <= top) continue;
      row(i, top, bottom, rowWidth, r,
          Rectangle(-1, (y0 - r - 3) / TEXT_SCALE, rowWidth / TEXT_SCALE, (UI::LIST_VIEWPORT - 2) / TEXT_SCALE));
    }
  }

  WidgetHost& app_;
  std::shared_ptr<DropdownState> record_;
  DropdownState& list_;
  QuadPoolEntity& pool_;
  bool handled_ = false;
};

}  // namespace ui_dropdown_detail

void UI::dropdown(quorant::QuadPoolEntity& entity, const std::string& id, const std::vector<std::string>& options,
                  int32_t index, int32_t x, int32_t y, int32_t width, const ChoiceCallback& onChange, bool disabled) {
  using namespace ui_dropdown_detail;
  int32_t state = UI::buttonBehavior(id, disabled, x, y, width + DROPDOWN_HEIGHT, DROPDOWN_HEIGHT, nullptr, false);
  // The press acts at once, not on the release.
  if (state == UI::BUTTON_HELD && UI::host->mouseDown() == 1)
    toggle(id, options, index, x, y + DROPDOWN_HEIGHT, width + DROPDOWN_HEIGHT, onChange);
  if (openFor(id)) state = UI::BUTTON_HELD;

  const bool active = state != UI::BUTTON_IDLE;
  const QuadPoolEntity::AttribValues* look = disabled ? &greyed() : nullptr;
  entity.add9Slice(Rectangle(x, y, width, DROPDOWN_HEIGHT),
                   Rectangle(active ? BOX_ACTIVE_X : BOX_IDLE_X, SELECTOR_Y, 5, DROPDOWN_HEIGHT), BOX_CENTRE, 0, look);
  entity.addQuad(Vector3(x + width, y, 0), Point(active ? ARROW_ACTIVE_X : ARROW_IDLE_X, SELECTOR_Y),
                 Point(DROPDOWN_HEIGHT, DROPDOWN_HEIGHT), true, std::nullopt, nullptr, nullptr, look);

  // No text for an index outside the options: an empty box.
  if (index < 0 || index >= static_cast<int32_t>(options.size())) return;
  auto text = TextCache::get(id, options[static_cast<size_t>(index)], Point(x + SELECTOR_TEXT_X, y + SELECTOR_TEXT_Y),
                             Fonts::get_volter(), quorant::Color(disabled ? DISABLED_TEXT_COLOR : 0xFF000000u),
                             TEXT_SCALE, quorant::TextAlignment::LEFT, TextCache::DEFAULT_ALIAS_BLEED);
  text->set_mask(Rectangle(-1, 0, (width - 4) / TEXT_SCALE, DROPDOWN_HEIGHT / TEXT_SCALE));
  text->layer = entity.layer + 1;
  if (quorant::Scene* scene = gameScene()) scene->draw(text);
}

int32_t UI::leftClickMenu(const std::string& id, const std::vector<std::string>& options, int32_t index, int32_t x,
                          int32_t y, int32_t width, int32_t height, const ChoiceCallback& onChange, bool disabled) {
  using namespace ui_dropdown_detail;
  const int32_t state = UI::buttonBehavior(id, disabled, x, y, width, height, nullptr, false);
  if (state == UI::BUTTON_HELD && UI::host->mouseDown() == 1) clickMenuPress(id, options, index, onChange);
  return openFor(id) ? UI::BUTTON_HELD : state;
}

void UI::rightClickMenu(const std::string& id, const std::vector<std::string>& options, int32_t index, int32_t x,
                        int32_t y, int32_t width, int32_t height, const ChoiceCallback& onChange, bool disabled) {
  using namespace ui_dropdown_detail;
  const int32_t state = UI::buttonBehaviorRightClick(id, disabled, x, y, width, height, nullptr);
  if (state == UI::BUTTON_HELD && UI::host->rightMouseDown() == 1) clickMenuPress(id, options, index, onChange);
}

void UI::drawDropdown() {
  using namespace ui_dropdown_detail;
  // A copy: the record stays alive through this frame whatever a choice does to the static.
  const std::shared_ptr<DropdownState> record = currentDropdown;
  if (!record || !record->open || !UI::host) return;
  if (!dropdownEntity) dropdownEntity = makeListPool();
  // Also kept alive: a choice's callback may reset the statics.
  const quorant::Ref<QuadPoolEntity> pool = dropdownEntity;
  pool->clearPool();
  ListFrame(*UI::host, record, *pool).run();
  // Slots of an earlier, longer frame would go on showing their old quads.
  pool->resetUnusedQuads();
  if (quorant::Scene* scene = gameScene()) scene->draw(pool);
}

}  // namespace varnel
