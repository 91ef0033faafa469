// The immediate-mode widgets of every menu page, form and dialog, and the little widget state
// that outlives a frame.
//
// A screen calls one widget function per widget once per frame while it is shown. The call
// handles the mouse for this frame (hover, press and click go through `buttonBehavior`, so one
// widget owns the hover at a time: the protocol of `WidgetHost`) and adds the widget's quads to
// the caller's pool on the "ui" sheet; the screen empties that pool every frame. The value lives
// with the caller, is passed in again every frame, and changes reach the caller only through the
// callbacks called during the widget call. Widget text draws in the game scene on the pool's
// layer + 1.
//
// Text widgets (text fields, selectable texts, the stepper's box) keep one field record per id in
// `fields` for the whole run, so a field keeps its text, caret and scroll between frames and while
// it is not drawn. Keyboard focus belongs to the engine (`InputField::focus`): a press inside an
// unfocused field focuses it, a press outside a focused field that is drawn unfocuses it.
//
// Ids must be unique among the widgets of one frame: widgets that share an id share one hover
// and one record. Composite widgets add the suffixes "Up", "Down" and "Placeholder"; the open
// option list adds "Index" and the row number, "ScrollUp", "ScrollDown" and "Scrollbar".
//
// Option lists (drop-down selectors and click menus) share one record, `currentDropdown`: a
// selector or menu writes it on the press that opens its list, and `drawDropdown`, which a
// screen calls before its other widgets so that the list wins the pointer over what lies under
// it, draws and runs the open list from the next frame on.
//
// The buttons (`buttonBehavior` and the plain and text buttons) are in src/ui/UI_buttons.cpp, the
// option lists in src/ui/UI_dropdown.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "quorant/BitmapFont.hpp"
#include "quorant/BitmapFontEntity.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/InputField.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "ui/DropdownState.hpp"

namespace varnel {

class WidgetHost;

class UI {
 public:
  // One text widget's lasting state. The field never moves (the engine's focus points at it).
  struct FieldRecord {
    // The text entity the field edits, from the text cache under the widget's id.
    quorant::Ref<quorant::BitmapFontEntity> textField;
    std::unique_ptr<quorant::InputField> input;
  };
  using FieldMap =
      std::unordered_map<std::string, FieldRecord, quorant::TransparentStringHash, std::equal_to<>>;

  using Callback = std::function<void()>;
  using TextCallback = std::function<void(const std::string&)>;
  using TextFilter = std::function<std::string(const std::string&)>;
  using NumberCallback = std::function<void(double)>;
  using ChoiceCallback = DropdownState::ChoiceCallback;

  // Sizes and looks the widgets share.
  static constexpr int32_t BOX_WIDTH = 14;       // check boxes and radio buttons
  static constexpr int32_t BOX_HEIGHT = 15;
  static constexpr int32_t DEFAULT_MAX_LENGTH = 30;
  static constexpr uint32_t PLACEHOLDER_COLOR = 0xFF888888u;
  static constexpr const char* PASSWORD_CHARACTER = "\u2022";
  static constexpr double STEPPER_SCALE = 1.6;
  static constexpr int32_t STEPPER_HEIGHT = 22;
  static constexpr int32_t STEPPER_ARROW_WIDTH = 21;
  static constexpr int32_t STEPPER_MAX_DIGITS = 3;
  // The selector's box is 22 tall with a 22 x 22 arrow cell to its right; its list starts under it.
  static constexpr int32_t DROPDOWN_HEIGHT = 22;
  static constexpr int32_t CLICK_MENU_WIDTH = 150;
  // Option lists: rows 20 tall; from 6 options on a 110-pixel viewport with a 22-pixel scroll bar.
  static constexpr int32_t LIST_ROW_HEIGHT = 20;
  static constexpr int32_t LIST_LONG_FROM = 6;
  static constexpr int32_t LIST_VIEWPORT = 110;
  static constexpr int32_t LIST_BAR_WIDTH = 22;
  // The open list covers the other widgets.
  static constexpr int32_t LIST_LAYER = 50;
  // The states a button's behaviour returns.
  static constexpr int32_t BUTTON_IDLE = 0;
  static constexpr int32_t BUTTON_HOVERED = 1;
  static constexpr int32_t BUTTON_HELD = 2;
  // A quad's per-vertex values of one four-component attribute: four for each of six vertices.
  static constexpr int32_t QUAD_VALUES = 24;

  UI() = delete;

  // The application the widgets run in, handed to them when it starts (Main's constructor) and
  // taken back when it ends: its pointer and buttons, frame rate, game scene, the hover owner and
  // whether the modal dialog shows. Without one the widgets still draw, but no pointer reaches
  // them.
  static WidgetHost* host;

  // --- buttons (UI_buttons.cpp) ---
  // A button's behaviour for this frame over the hit rectangle (left and top edges inside):
  // BUTTON_IDLE, BUTTON_HOVERED or BUTTON_HELD. The callback runs in the frame of a release on
  // the button that owned the hover before it. Without a host, always idle.
  static int32_t buttonBehavior(const std::string& id, bool disabled, int32_t x, int32_t y, int32_t width,
                                int32_t height, const std::function<void()>& callback, bool playSounds = true);
  // The same for the right mouse button, without sounds; the hover is the same one.
  static int32_t buttonBehaviorRightClick(const std::string& id, bool disabled, int32_t x, int32_t y, int32_t width,
                                          int32_t height, const std::function<void()>& callback);
  // A plain nine-slice button of the "ui" sheet added to the pool (the caller empties it every
  // frame and draws the label); the hit size is the drawn size truncated. True while held.
  static bool addSimpleButton(const std::string& id, quorant::QuadPoolEntity& pool, int32_t x, int32_t y, int32_t width,
                              int32_t height, double scale, const std::function<void()>& callback,
                              bool disabled = false);
  // The menus' text button: a nine-slice of the "ui" cells 48 (normal), 80 (hovered) and 64
  // (held) with 4-pixel borders drawn `borderScale` times as wide, into a pool that carries the
  // "color" and "colorOffset" attributes. Disabled, it ignores the mouse and is washed out
  // towards grey; disabled and selected (an active tab, the current choice), it shows pushed in
  // and darkened. Selected alone changes nothing. No label: the caller draws it, lower while the
  // result is true (held with the pointer on it). Sounds on.
  static bool addSimpleButtonBetter(const std::string& id, quorant::QuadPoolEntity& pool, int32_t x, int32_t y,
                                    int32_t width, int32_t height, double borderScale,
                                    const std::function<void()>& callback, bool disabled = false,
                                    bool selected = false);
  // Four values repeated for the six vertices of a quad (QUAD_VALUES in all): one attribute's
  // values for a quad of a pool.
  static std::vector<double> perVertex(double a, double b, double c, double d);

  // --- statics, in the order the runtime lists them ---

  // The engine forgets the focused field: typing reaches no field until one is focused again.
  // The field itself is not told, so its `focused` flag stays set.
  static void resetFocus();

  // An on/off box (14 x 15). The callback runs once, on the frame a click ends over the box, and
  // that frame already shows the inverted state. A negative hit width means 14; 0 leaves the box
  // drawn but unclickable. Silent.
  static void checkbox(quorant::QuadPoolEntity& pool, const std::string& id, bool ticked, int32_t x, int32_t y,
                       const Callback& onChange, bool disabled = false, int32_t hitWidth = BOX_WIDTH);
  // One button of a one-of-many group: chosen when the group's value is this button's value (two
  // missing values are equal). The chosen button is inert: it neither presses nor calls back.
  static void radio(quorant::QuadPoolEntity& pool, const std::string& id, std::optional<std::string_view> groupValue,
                    std::optional<std::string_view> buttonValue, int32_t x, int32_t y, const Callback& onChange,
                    bool disabled = false, int32_t hitWidth = BOX_WIDTH);

  // The text widgets' records by widget id; made on a widget's first frame, kept for the run.
  static FieldMap fields;

  // A number box with up and down arrows to its right (width + 21 wide, 22 tall). A held arrow
  // steps on the press frame and then every fps / 6 frames while the pointer stays on it;
  // typed digits (at most three) are read as a whole number and clamped into [minimum, maximum].
  // Silent.
  static void numericStepper(quorant::QuadPoolEntity& pool, const std::string& id, double value, int32_t x,
                             int32_t y, int32_t width, double minimum, double maximum, double step,
                             const NumberCallback& onChange);

  // A one-line entry box. The field's own text wins over `text`: whenever they differ the field's
  // text (after `filter`, when one is given) goes to `onChange`, every frame until the caller
  // stores it. To set the text from outside, call `set_text` on the returned field. Empty
  // `allowed` admits any character but line breaks; `placeholder` shows in grey while the field is
  // empty. While the modal dialog shows, presses neither focus nor unfocus the field.
  static quorant::InputField& textfield(quorant::QuadPoolEntity& pool, const std::string& id, const std::string& text,
                                        int32_t x, int32_t y, int32_t width, double scale,
                                        const TextCallback& onChange, int32_t maxLength = DEFAULT_MAX_LENGTH,
                                        const std::string& allowed = std::string(),
                                        const std::string& placeholder = std::string(), bool masked = false,
                                        bool centred = false, const TextFilter& filter = nullptr,
                                        bool background = true,
                                        const quorant::Ref<quorant::BitmapFont>& font = nullptr);
  // A white, read-only text the player can select and copy. Here the argument wins: a new text
  // replaces the shown one and collapses the selection. Nothing goes into the pool.
  static void dynamicText(quorant::QuadPoolEntity& pool, const std::string& id, const std::string& text, int32_t x,
                          int32_t y, int32_t width, double scale);

  // The record of the open (or last opened) option list: null until a list first opens, then
  // replaced whole by every opening and never set back to null.
  static std::shared_ptr<DropdownState> currentDropdown;
  // A selector: a box showing the option at `index` (none when `index` lies outside the options,
  // the text cut at the arrow cell) with a 22 x 22 arrow cell to its right. A press on it opens
  // its list under the box (`onChange` is only stored, for the list to call) or, when its list is
  // open, closes it; while its list shows it keeps its active look, even when disabled. Disabled,
  // it is greyed and never opens. Silent.
  static void dropdown(quorant::QuadPoolEntity& entity, const std::string& id, const std::vector<std::string>& options,
                       int32_t index, int32_t x, int32_t y, int32_t width, const ChoiceCallback& onChange,
                       bool disabled = false);
  // Click menus: a left (right) press on the area opens the options as a 150-wide list with its
  // top-left corner at the pointer, or closes this menu's list when it is open. Nothing is drawn:
  // the caller draws the area. The left menu returns BUTTON_HELD while its list is open, else
  // the area's state (BUTTON_IDLE when disabled).
  static int32_t leftClickMenu(const std::string& id, const std::vector<std::string>& options, int32_t index,
                               int32_t x, int32_t y, int32_t width, int32_t height, const ChoiceCallback& onChange,
                               bool disabled = false);
  static void rightClickMenu(const std::string& id, const std::vector<std::string>& options, int32_t index,
                             int32_t x, int32_t y, int32_t width, int32_t height, const ChoiceCallback& onChange,
                             bool disabled = false);
  static quorant::Ref<quorant::QuadPoolEntity> dropdownEntity;
  // Where the scroll thumb was grabbed: pointer y less the thumb's top on the press frame.
  static double scrollMousePosition;
  // Draws and runs the open list, if any, into its own pool (layer 50, texts 51): rows with the
  // selected and the hovered one marked; from 6 options a viewport scrolled by the wheel, two
  // arrows and a draggable thumb. A click on a row closes the list and then calls its
  // `onChange` with the row's number and text; a left press outside everything the list handled
  // and outside the 22-pixel strip above it (a selector's own box) closes it.
  static void drawDropdown();

  // A widget pool on an interface picture ("ui" unless another is named): the game's block
  // program, every vertex white ("color" 1) with no offset ("colorOffset" 0), transparent.
  static quorant::Ref<quorant::QuadPoolEntity> interfacePool(const char* image = "ui");

  // The names the runtime knows the class's statics by, in order.
  static const quorant::ClassInfo* classInfo();

  // Puts the statics back to their start-up values; a focused field is unfocused first.
  static void resetStatics();

  // The stepper's text of a number: the shortest that reads back the same (5 -> "5").
  static std::string numberText(double value);
  // The keyboard focus rules for a field drawn this frame: the text cursor over an unfocused
  // field, focus (and the press passed on) on a press inside, unfocus on a press outside.
  static void applyFocusRules(quorant::InputField& field);
};

}  // namespace varnel
