/*
 * Draws the check boxes, radio buttons, stepper and text widgets, and handles each one's input in
 * the same call that draws it. Boxes and arrows ask `buttonBehavior` for their state, then add a
 * quad whose sprite cell is picked from it. The text widgets find a `FieldRecord` by id, making it
 * on the first call, and then set its layer and transform, apply the focus rules, settle its text
 * against the argument and call `update`, in that order. `host` supplies the pointer, frame rate
 * and scene; it may be null, so each use here checks it first.
 */
#include "ui/UI.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "quorant/AssetManager.hpp"
#include "quorant/Color.hpp"
#include "quorant/Point.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Scene.hpp"
#include "quorant/StaticReset.hpp"
#include "quorant/TextAlignment.hpp"
#include "quorant/Vector3.hpp"
#include "quorant/shader/ShaderCaches.hpp"
#include "renderers/Textures.hpp"
#include "shader/BlockShader.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"
#include "ui/WidgetHost.hpp"

namespace varnel {

using quorant::BitmapFontEntity;
using quorant::InputField;
using quorant::Point;
using quorant::QuadPoolEntity;
using quorant::Rectangle;
using quorant::Ref;
using quorant::TextAlignment;
using quorant::Vector3;

WidgetHost* UI::host = nullptr;
// Must stay above `dropFieldsWithTheContext`: objects of one file are initialised in order of
// definition, and that registration hands out `resetStatics`, which walks this map.
UI::FieldMap UI::fields;
std::shared_ptr<DropdownState> UI::currentDropdown;
Ref<QuadPoolEntity> UI::dropdownEntity;
double UI::scrollMousePosition = 0;

namespace ui_widgets_detail {

// The box sprites of check boxes and radio buttons: columns by value, rows by look.
constexpr double CHECK_OFF_X = 0;
constexpr double CHECK_ON_X = 14;
constexpr double RADIO_OFF_X = 91;
constexpr double RADIO_ON_X = 105;
// The rows lie `BOX_HEIGHT` apart (128, 143, 158), as the off and on columns lie `BOX_WIDTH` apart
// (0 and 14, 91 and 105), so a change of the box size needs new cells here too.
constexpr double BOX_NORMAL_Y = 128;
constexpr double BOX_PRESSED_Y = 143;
constexpr double BOX_DISABLED_Y = 158;
// The entry box of text fields and the stepper: a 4 x 4 cell with a one-pixel rim.
const Rectangle ENTRY_BOX_CLIP(28, 150, 4, 4);
const Rectangle ENTRY_BOX_CENTRE(2, 1, 1, 1);
// The stepper's arrows: columns 28, 49, 70 by state; the up row 10 tall, the down row 12.
constexpr double ARROW_X = 28;
constexpr double ARROW_UP_Y = 128;
// The down cell starts where the up cell ends, 128 + 10 = 138, and the two heights add up to 22,
// which is `STEPPER_HEIGHT`; change them together or the arrows no longer match the box beside
// them.
constexpr double ARROW_DOWN_Y = 138;
constexpr int32_t ARROW_UP_HEIGHT = 10;
constexpr int32_t ARROW_DOWN_HEIGHT = 12;
constexpr double STEPPER_FIELD_HEIGHT = 11.25;
constexpr double DYNAMIC_TEXT_HEIGHT = 11.25;
constexpr int32_t LEFT_BUTTON = 0;

// The records, text entities and field pools hold buffers of the GL context that drew them; they
// go with the shader programs when that context goes.
const quorant::shader::ShaderCaches::Registration dropFieldsWithTheContext(&UI::resetStatics);

// Null without a host, and also while the host has no scene yet, so callers test the result before
// drawing with it.
quorant::Scene* gameScene() { return UI::host ? UI::host->scene.get() : nullptr; }

bool dialogOpen() {
  // No dialog yet (a start-up that made none) counts as closed.
  return UI::host && UI::host->dialogShowing();
}

// The maximum is applied first, so with crossed bounds the minimum wins: 7 in [10, 5] gives 10.
// `std::clamp` would be undefined there.
double clampInto(double v, double minimum, double maximum) { return std::max(minimum, std::min(maximum, v)); }

// Reads the field's digits as a whole number; no digits read as 0.
double digitsValue(const std::string& text) {
  // Stays 0 when nothing can be parsed. Parsing stops at the first character that is not a digit,
  // so "007" gives 7, and a number too large for 64 bits sets `ec` and also reads as 0.
  int64_t n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  (void)end;
  return ec == std::errc() ? static_cast<double>(n) : 0.0;
}

// A stepper arrow: steps on the press frame, then every fps / 6 frames of the hold. Below 12 fps
// the period is 1 or 0 and the arrow never steps.
bool repeatFires(int32_t heldFrames, int32_t fps) {
  // At 60 fps the period is 10, so the arrow steps on held frames 1, 11, 21 and so on. The check
  // for 0 also keeps the remainder below from dividing by zero.
  const int32_t period = fps / 6;
  if (period <= 0) return false;
  return heldFrames % period == 1;
}

}  // namespace ui_widgets_detail

// --- focus ---

void UI::resetFocus() { InputField::focus = nullptr; }

void UI::applyFocusRules(InputField& field) {
  WidgetHost* app = UI::host;
  if (!app) return;
  // `mouseDown` counts the frames of a hold, so 1 is the press frame alone. A drag that starts
  // elsewhere and enters the field therefore does not focus it, and one that starts inside and
  // leaves does not unfocus it.
  const bool pressed = app->mouseDown() == 1;
  const bool inside = field.containsPoint(app->mouse);
  if (!field.get_focused()) {
    if (!inside) return;
    app->cursor = platform::MouseCursor::TEXT;
    if (pressed) {
      field.set_focused(true);
      // The press that gives focus is also handed to the field, so one click both focuses it and
      // acts at the pointer; a later frame of the same hold no longer counts as a press here.
      field.mouseDownHandler(app->mouse.x, app->mouse.y, ui_widgets_detail::LEFT_BUTTON);
    }
  } else if (!inside && pressed) {
    field.set_focused(false);
  }
  // A focused field under the pointer handles its own clicks and drags.
}

// --- check boxes and radio buttons ---

void UI::checkbox(QuadPoolEntity& pool, const std::string& id, bool ticked, int32_t x, int32_t y,
                  const Callback& onChange, bool disabled, int32_t hitWidth) {
  using namespace ui_widgets_detail;
  bool changed = false;
  // Captures locals by reference, so it may only run during the `buttonBehavior` call below and
  // must not be stored.
  const auto click = [&changed, &onChange] {
    changed = true;
    onChange();
  };
  // Widens only the clickable area, for example over a label to the right; the sprite stays
  // `BOX_WIDTH` wide.
  const int32_t hit = hitWidth < 0 ? BOX_WIDTH : hitWidth;
  const int32_t state = UI::buttonBehavior(id, disabled, x, y, hit, BOX_HEIGHT, click, false);
  // `ticked` still holds the value from before the callback, so it is inverted here: unticked and
  // clicked gives column 14 in this very frame, without waiting for the caller to pass the new
  // value.
  const bool shown = changed ? !ticked : ticked;
  const double column = shown ? CHECK_ON_X : CHECK_OFF_X;
  const double row = disabled ? BOX_DISABLED_Y : (state == UI::BUTTON_HELD ? BOX_PRESSED_Y : BOX_NORMAL_Y);
  pool.addQuad(Vector3(x, y, 0), Point(column, row), Point(BOX_WIDTH, BOX_HEIGHT));
}

void UI::radio(QuadPoolEntity& pool, const std::string& id, std::optional<std::string_view> groupValue,
               std::optional<std::string_view> buttonValue, int32_t x, int32_t y, const Callback& onChange,
               bool disabled, int32_t hitWidth) {
  using namespace ui_widgets_detail;
  bool changed = false;
  const auto click = [&changed, &onChange] {
    changed = true;
    onChange();
  };
  // Kept apart from `disabled`, which alone picks the greyed row below: the chosen button ignores
  // clicks yet keeps its normal look.
  const bool inert = disabled || groupValue == buttonValue;
  const int32_t hit = hitWidth < 0 ? BOX_WIDTH : hitWidth;
  const int32_t state = UI::buttonBehavior(id, inert, x, y, hit, BOX_HEIGHT, click, false);
  // Only the local copy changes, so this button shows as chosen at once; the group's other buttons
  // follow the value the caller passes them.
  if (changed) groupValue = buttonValue;
  const bool chosen = groupValue == buttonValue;
  const double column = chosen ? RADIO_ON_X : RADIO_OFF_X;
  const double row = disabled ? BOX_DISABLED_Y : (state == UI::BUTTON_HELD ? BOX_PRESSED_Y : BOX_NORMAL_Y);
  pool.addQuad(Vector3(x, y, 0), Point(column, row), Point(BOX_WIDTH, BOX_HEIGHT));
}

// --- the numeric stepper ---

std::string UI::numberText(double value) {
  // The shortest form of a double fits easily in 64 characters. `to_chars` ignores the locale and
  // writes no terminator, hence the string is built from the end pointer.
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return "0";
  return std::string(buffer, end);
}

void UI::numericStepper(QuadPoolEntity& pool, const std::string& id, double value, int32_t x, int32_t y,
                        int32_t width, double minimum, double maximum, double step, const NumberCallback& onChange) {
  using namespace ui_widgets_detail;
  pool.add9Slice(Rectangle(x, y, width, STEPPER_HEIGHT), ENTRY_BOX_CLIP, ENTRY_BOX_CENTRE, 0, nullptr, 1);

  auto found = fields.find(id);
  if (found == fields.end()) {
    FieldRecord record;
    record.textField = TextCache::get(id, numberText(value), std::nullopt, Fonts::get_volter(),
                                      quorant::Color(0xFF000000u), STEPPER_SCALE, TextAlignment::CENTER,
                                      TextCache::DEFAULT_ALIAS_BLEED);
    // The field's size is in unscaled units: a box 80 wide gives 80 / 1.6 = 50, and the height
    // 11.25 becomes 18 pixels once scaled. It is set only here, when the record is made.
    record.input = std::make_unique<InputField>(record.textField,
                                                Point(width / STEPPER_SCALE, STEPPER_FIELD_HEIGHT), STEPPER_SCALE);
    record.input->set_allowedCharacters(std::string("0-9"));
    found = fields.emplace(id, std::move(record)).first;
  }
  InputField& field = *found->second.input;
  // Set again on each call, since the record outlives the frame and the caller's pool may be on
  // another layer by now.
  field.textFieldEntity->layer = pool.layer + 1;
  field.updateLayers();

  WidgetHost* app = UI::host;
  // Without a host both counts are 0, and `repeatFires` then returns false.
  const int32_t held = app ? app->mouseDown() : 0;
  const int32_t fps = app ? app->get_fps() : 0;
  // Works on the caller's `value` by reference, so a step changes what the rest of this call
  // compares and shows.
  const auto arrow = [&](const char* suffix, double arrowY, int32_t arrowHeight, double sign) {
    // No release callback is given, because stepping follows the length of the hold and not the
    // click.
    const int32_t state =
        UI::buttonBehavior(id + suffix, false, x + width, y + (arrowY == ARROW_UP_Y ? 0 : ARROW_UP_HEIGHT),
                           STEPPER_ARROW_WIDTH, arrowHeight, nullptr, false);
    if (state == UI::BUTTON_HELD && repeatFires(held, fps)) {
      // At a limit the step is clamped away but `onChange` still runs: 5 + 1 with a maximum of 5
      // reports 5 again.
      value = clampInto(value + sign * step, minimum, maximum);
      field.set_text(numberText(value));
      onChange(value);
    }
    // The state number picks the column: idle 28, hovered 28 + 21 = 49, held 28 + 2 * 21 = 70.
    pool.addQuad(Vector3(x + width, y + (arrowY == ARROW_UP_Y ? 0 : ARROW_UP_HEIGHT), 0),
                 Point(ARROW_X + STEPPER_ARROW_WIDTH * state, arrowY), Point(STEPPER_ARROW_WIDTH, arrowHeight));
  };
  arrow("Up", ARROW_UP_Y, ARROW_UP_HEIGHT, 1);
  arrow("Down", ARROW_DOWN_Y, ARROW_DOWN_HEIGHT, -1);

  field.transform.reset().scale(STEPPER_SCALE, STEPPER_SCALE, STEPPER_SCALE).translate(x + 8, y + 4, 0);
  field.set_maxLength(STEPPER_MAX_DIGITS);
  applyFocusRules(field);

  // Typed digits: leading zeros, an empty box and numbers out of range are replaced at once.
  const std::string shownValue = numberText(value);
  // After an arrow step both sides already hold the new number, so `onChange` is not called twice.
  // Otherwise the field's text wins over `value`: with value 5 and range 1 to 64, "007" is
  // rewritten to "7" and reported as 7, and an empty box becomes "1".
  if (field.get_text() != shownValue) {
    const double v = clampInto(digitsValue(field.get_text()), minimum, maximum);
    const std::string typed = numberText(v);
    if (field.get_text() != typed) field.set_text(typed);
    onChange(v);
  }
  field.update(gameScene());
}

// --- text fields ---

InputField& UI::textfield(QuadPoolEntity& pool, const std::string& id, const std::string& text, int32_t x, int32_t y,
                          int32_t width, double scale, const TextCallback& onChange, int32_t maxLength,
                          const std::string& allowed, const std::string& placeholder, bool masked, bool centred,
                          const TextFilter& filter, bool background, const Ref<quorant::BitmapFont>& fontArg) {
  using namespace ui_widgets_detail;
  const Ref<quorant::BitmapFont> font = fontArg ? fontArg : Fonts::get_volter();
  if (background) {
    // Grows with the scaled font and is truncated to whole pixels: a font height of 10 at scale 2
    // gives 2 * 8 + 9 = 25.
    const auto h = static_cast<int32_t>(scale * (font->height - 2) + 9);
    pool.add9Slice(Rectangle(x, y, width, h), ENTRY_BOX_CLIP, ENTRY_BOX_CENTRE, 0, nullptr, 1);
  }
  const TextAlignment alignment = centred ? TextAlignment::CENTER : TextAlignment::LEFT;

  auto found = fields.find(id);
  if (found == fields.end()) {
    FieldRecord record;
    record.textField = TextCache::get(id, text, std::nullopt, font, quorant::Color(0xFF000000u), scale, alignment,
                                      TextCache::DEFAULT_ALIAS_BLEED);
    // Size, font and alignment of the field are taken on the id's first frame; later calls reapply
    // only the settings below. A width of 200 at scale 2 leaves 96 units for the text.
    record.input =
        std::make_unique<InputField>(record.textField, Point(width / scale - 4, font->height), scale);
    found = fields.emplace(id, std::move(record)).first;
  }
  InputField& field = *found->second.input;
  field.textFieldEntity->layer = pool.layer + 1;
  field.updateLayers();

  const int32_t offset = centred ? width / 2 : 4;
  field.transform.reset().scale(scale, scale, scale).translate(x + offset / scale, y + 4 / scale, 0);
  field.set_maxLength(maxLength);
  // Compared first: the field rebuilds its filter only when the set changes, and this spares the
  // copy an unchanged frame would make.
  if (!field.get_allowedCharacters() || *field.get_allowedCharacters() != allowed)
    field.set_allowedCharacters(allowed);
  field.set_isPassword(masked);
  field.set_passwordCharacter(PASSWORD_CHARACTER);

  if (!dialogOpen()) applyFocusRules(field);

  // The filter runs only while the texts differ, and its result is written back first, so the
  // field and the caller end up with the same string.
  if (field.get_text() != text) {
    if (filter) field.set_text(filter(field.get_text()));
    onChange(field.get_text());
  }
  field.update(gameScene());

  if (field.get_text().empty() && !placeholder.empty()) {
    // A separate cached text under its own id, so the hint never becomes part of the field's text
    // or reaches `onChange`.
    Ref<BitmapFontEntity> shown =
        TextCache::get(id + "Placeholder", placeholder, Point(x + offset + scale, y + 4), font,
                       quorant::Color(PLACEHOLDER_COLOR), scale, alignment, TextCache::DEFAULT_ALIAS_BLEED);
    shown->layer = pool.layer + 1;
    if (quorant::Scene* scene = gameScene()) scene->draw(shown);
  }
  // The reference outlives later insertions, as the field sits behind a `unique_ptr`, but it dies
  // when `resetStatics` clears the records.
  return field;
}

void UI::dynamicText(QuadPoolEntity& pool, const std::string& id, const std::string& text, int32_t x, int32_t y,
                     int32_t width, double scale) {
  using namespace ui_widgets_detail;
  auto found = fields.find(id);
  if (found == fields.end()) {
    FieldRecord record;
    record.textField = TextCache::get(id, text, std::nullopt, Fonts::get_volter(), quorant::Color(0xFFFFFFFFu),
                                      scale, TextAlignment::LEFT, TextCache::DEFAULT_ALIAS_BLEED);
    record.input = std::make_unique<InputField>(record.textField, Point(width / scale, DYNAMIC_TEXT_HEIGHT), scale);
    record.input->readonly = true;
    record.input->setSelection(0, 0);
    found = fields.emplace(id, std::move(record)).first;
  }
  InputField& field = *found->second.input;
  field.textFieldEntity->layer = pool.layer + 1;
  field.updateLayers();
  field.transform.reset().scale(scale, scale, scale).translate(x, y, 0);
  applyFocusRules(field);
  // Written only on a difference; doing it each frame would collapse the selection the player is
  // making.
  if (field.get_text() != text) {
    field.set_text(text);
    field.setSelection(0, 0);
  }
  field.update(gameScene());
}

// --- the class and its reset ---

const quorant::ClassInfo* UI::classInfo() {
  // The lambda runs once, on the first call, so the class is registered a single time however
  // often this is asked.
  static const quorant::ClassInfo* const info = [] {
    quorant::ClassInfo c;
    c.name = "UI";
    c.fields = {"resetFocus",    "checkbox",      "radio",          "fields",         "numericStepper",
                "textfield",     "dynamicText",   "currentDropdown", "dropdown",      "leftClickMenu",
                "rightClickMenu", "dropdownEntity", "scrollMousePosition", "drawDropdown"};
    return quorant::ClassRegistry::registerClass(std::move(c));
  }();
  return info;
}

Ref<QuadPoolEntity> UI::interfacePool(const char* image) {
  return Textures::makeTintedPool(quorant::AssetManager::getImage(image));
}

void UI::resetStatics() {
  // Unfocused before they go: the engine's focus must never point at a field that is gone.
  for (auto& [id, record] : fields)
    if (record.input && record.input->get_focused()) record.input->set_focused(false);
  // Catches a field that the engine still points at although its own flag was not set. Only fields
  // of this map are compared, so focus held by a field made elsewhere is left alone.
  if (InputField::focus) {
    for (auto& [id, record] : fields)
      if (record.input.get() == InputField::focus) InputField::focus = nullptr;
  }
  fields.clear();
  currentDropdown.reset();
  dropdownEntity = nullptr;
  scrollMousePosition = 0;
}
VARNEL_RESET_STATICS(UI::resetStatics);
// The host is the application's, not the widgets' own state: the context's loss keeps it.
VARNEL_RESET_STATICS([] { UI::host = nullptr; });

namespace ui_widgets_detail {
// Forces the registration during static initialisation, before any widget is used.
[[maybe_unused]] const quorant::ClassInfo* const uiClassAtStart = UI::classInfo();
}  // namespace ui_widgets_detail

}  // namespace varnel
