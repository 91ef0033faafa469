// The engine's editable text field: world names, seeds, signs, chat, commands and searches.
//
// A field wraps one text entity, which holds, lays out and draws the text, and adds what editing
// needs: carets and selections, a character filter, a length limit, read-only, password and
// multi-line modes, horizontal scrolling, keyboard and mouse editing, and two quad pools that
// draw the carets and the selection in the inverse of the colours beneath them.
//
// Owners create fields, place them through `transform`, call `update` once per frame, pass
// presses to `mouseDownHandler` and decide which field has the keys (`set_focused`). At most one
// field in the program has focus; the engine's input events reach it, and only it, through the
// seven static hooks, registered when a field first gains focus. A field being destroyed gives
// focus up first, so `focus` never points at a field that is gone.
//
// Positions count characters: index i is the gap before character i, `length` the gap after the
// last one. A record with start = end is a plain caret; otherwise it selects the characters from
// its smaller to its larger end. The list holds one record after every operation that rebuilds
// it; the operations that keep it work on every record, so an owner may assign several, ordered
// by position and apart from each other.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quorant/BitmapFontEntity.hpp"
#include "quorant/Matrix4.hpp"
#include "quorant/Point.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Regex.hpp"

namespace quorant {

class Scene;

class InputField {
 public:
  // One caret or selection.
  struct Cursor {
    // The fixed end of the selection.
    int32_t start = 0;
    // The moving end; the caret is drawn here.
    int32_t end = 0;
    // The x (text pixels) that Up and Down keep from one line to the next; none otherwise.
    std::optional<double> anchor;
    bool operator==(const Cursor&) const = default;
  };

  // Double and triple clicks: presses less than this many seconds after the one before.
  static constexpr double MULTI_CLICK_SECONDS = 0.3;

  // --- state, in the order the field keeps it ---
  // Typed text, pasting, Enter and deleting change nothing, and cutting only copies.
  bool readonly = false;
  // Every match is removed from text that enters the field; built by `updateAllowedCharacters`.
  Regex allowedRegex = lineBreakFilter();
  // Places the field in its scene.
  Matrix4 transform;
  // Width and height of the visible box in pixels.
  Point size;
  // Kept for the owner; the field never reads it.
  double fontScale = 1.0;
  // A rewrite of typed text and of text given to `set_text`; none leaves it as it is.
  std::function<std::string(const std::string&)> customTextInputParser;
  // The top-left corner of the visible box in text coordinates; only x scrolls.
  Point scrollPosition;
  Ref<BitmapFontEntity> textFieldEntity;
  Ref<QuadPoolEntity> cursorEntity;
  Ref<QuadPoolEntity> selectionEntity;
  std::vector<Cursor> cursors;
  // The caret and selection quads must be rebuilt at the next `update` with a scene.
  bool cursorsDirty = false;
  // The engine tick at which the caret blink last restarted.
  uint32_t cursorBlinkOffset = 0;
  // The last press was a double or a triple click.
  bool isDoubleClick = false;
  bool isTripleClick = false;
  // Seconds on the kit's timer of the last accepted press.
  double clickTime = -100.0;
  // The left button went down inside the field and has not come up.
  bool mouseDown = false;
  // Last pointer position, scene coordinates.
  Point mouse;
  // The press that began the current drag, and the last pointer position, text coordinates.
  Point mouseDownPoint;
  Point mousePoint;
  // The press was made with the left Shift key held: dragging moves only the selection's end.
  bool mouseOnlyDraggingEnd = false;

  // The field that has the keys, or null.
  static InputField* focus;

  // Places one caret at the end of the text already in the entity; filters nothing and takes no
  // focus. The caret and selection pools draw one layer above the text.
  InputField(Ref<BitmapFontEntity> textFieldEntity, const Point& size, double fontScale = 1.0);
  // Gives focus up when it has it.
  ~InputField();
  InputField(const InputField&) = delete;
  InputField& operator=(const InputField&) = delete;

  // --- properties and the filter ---
  const std::string& get_text() const { return textFieldEntity->text; }
  // Through the owner's rewrite, the font's cleaning, the filter and the length limit; the same
  // text as now changes nothing, another one puts one caret at its end. Returns what it stored.
  const std::string& set_text(const std::string& value);
  int32_t get_length() const { return textFieldEntity->length(); }
  // Negative: no limit. A limit below the length cuts the text.
  int32_t get_maxLength() const { return maxLength_; }
  int32_t set_maxLength(int32_t value);
  // The inside of a regular-expression character class ("0-9", "a-zA-Z "); none or "" admits
  // every character, line breaks only in a multi-line field.
  const std::optional<std::string>& get_allowedCharacters() const { return allowedCharacters_; }
  const std::optional<std::string>& set_allowedCharacters(const std::optional<std::string>& value);
  // Builds `allowedRegex` and filters the text already in the field. A set that does not compile
  // writes a trace line and keeps the filter there was.
  void updateAllowedCharacters();
  bool get_multiline() const { return multiline_; }
  bool set_multiline(bool value);
  bool get_isPassword() const { return isPassword_; }
  bool set_isPassword(bool value);
  const std::string& set_passwordCharacter(const std::string& value);
  // On: the text wraps at the box's width. Off: it no longer wraps.
  bool get_wordWrap() const { return wordWrap_; }
  bool set_wordWrap(bool value);
  // The view's x never goes below minus this and rests there while the text fits the box.
  int32_t get_leftScrollPadding() const { return leftScrollPadding_; }
  int32_t set_leftScrollPadding(int32_t value);
  bool get_focused() const { return focused_; }
  bool set_focused(bool value);

  // Both pools one layer above the text entity, after its layer changed.
  void updateLayers();
  // Where the aligned text's origin sits in the box: 0, half the width or the width.
  int32_t offsetX() const;
  // The font's cleaning (characters it lacks go; line breaks stay), then the filter.
  std::string cleanText(std::string_view text) const;

  static int32_t first(const Cursor& c) { return std::min(c.start, c.end); }
  static int32_t last(const Cursor& c) { return std::max(c.start, c.end); }
  // Replaces every record by one; restarts the blink and scrolls the caret into view.
  Cursor& setSelection(int32_t start, int32_t end);
  void selectAll();
  // One caret at the end of the text.
  void clearCursors();

  // --- keyboard editing ---
  // Typed text: the owner's rewrite, the cleaning and the filter, then inserted.
  void textHandler(const std::string& text);
  // Inserts at every record, replacing selections; only the filter applies (pasted text keeps
  // characters the font lacks).
  void insertText(std::string_view text);
  // Backspace; with `word` back to the previous word boundary; with `onlySelection` carets
  // remove nothing.
  void deleteBackwards(bool word = false, bool onlySelection = false);
  // Delete; with `word` to the next word boundary.
  void deleteForwards(bool word = false);
  // Moves carets: left for a direction below 1, else right; a selection collapses onto its edge.
  void moveCursors(int32_t direction, bool word = false);
  // Moves only the moving ends (Shift and the arrows).
  void moveSelections(int32_t direction, bool word = false);
  // Keys that act once per press: select all, the clipboard, Home and End.
  void keyDownHandler(int32_t keyCode, int32_t modifier);
  // Keys that act on every key-down, repeats included: deleting, Enter, the arrows.
  void keyDownRepeatHandler(int32_t keyCode, int32_t modifier);

  // --- mouse, scrolling and drawing ---
  // Positions, clips and draws the text, and the selection and blinking caret while focused;
  // keeps a drag outside the box scrolling. A null scene positions and scrolls only.
  void update(Scene* scene);
  void mouseDownHandler(double x, double y, int32_t button);
  void mouseMoveHandler(double x, double y);
  void mouseUpHandler(double x, double y, int32_t button);
  // Drag selection from the current `mouse`.
  void handleMouseMove();
  // Rebuilds the caret and selection quads.
  void updateCursors();
  // Restarts the caret blink and scrolls just far enough for a caret to show.
  void scrollToCursor();
  // A scene point inside the visible box.
  bool containsPoint(const Point& point) const;
  // The caret index nearest to a point in text coordinates.
  int32_t indexAtPoint(const Point& point) const;
  // A scene point in text coordinates.
  Point screenPointToLocalPoint(const Point& point) const;

  // --- the engine's events, for the focused field ---
  // Switches the window's text input at the kit's next timer pass: on while a field has focus.
  static void regainFocus();
  // Adds the seven hooks to the application object's listeners (ACTIVATE, TEXT_INPUT,
  // KEY_DOWN, KEY_DOWN_REPEAT, MOUSE_DOWN, MOUSE_MOVE, MOUSE_UP); each is there once.
  static void registerListeners();
  // "\r\n" becomes "\n", then the focused field's `textHandler`.
  static void textInputHook(const std::string& text);
  // Key code after the engine's key remapping, and the modifier bits.
  static void keyDownHook(int32_t keyCode, int32_t modifier);
  static void keyDownRepeatHook(int32_t keyCode, int32_t modifier);
  // Pointer position in game-scene pixels, and the button.
  static void mouseDownHook(double x, double y, int32_t button);
  static void mouseMoveHook(double x, double y);
  static void mouseUpHook(double x, double y, int32_t button);

 private:
  // "[\n\r]": removes line feeds and carriage returns.
  static Regex lineBreakFilter();
  // Every match of the filter removed; text that is not valid UTF-8 is made valid first.
  std::string applyFilter(std::string_view text) const;
  // Copies the selected text of every record to the clipboard, unless nothing is selected.
  void copy() const;
  // One record from the first record's start to `end`: Shift with Home, End and the Meta arrows.
  void extendFirstTo(int32_t end);
  // One plain record at `at`, without scrolling: the Meta arrows.
  void placeOnly(int32_t at);
  int32_t homePosition() const;
  int32_t endPosition() const;
  void verticalMove(bool down, bool shift);
  // The text from `from` on, written back into the entity after an edit of `working`.
  void writeBack(const std::u32string& working, int32_t from);
  // The arrows at every record: carets, or only the moving ends with `selecting`.
  void moveAtCursors(int32_t direction, bool word, bool selecting);
  // Backspace (`forwards` false) and Delete at every record.
  void deleteAtCursors(bool forwards, bool word, bool onlySelection);
  // Keeps the view from passing the text's end, and on the padding while the text fits.
  void clampScroll();
  // Drops the records marked in `drop`, highest index first.
  void dropMarked(const std::vector<bool>& drop);

  int32_t maxLength_ = -1;
  std::optional<std::string> allowedCharacters_ = std::string();
  bool wordWrap_ = false;
  bool multiline_ = false;
  bool isPassword_ = false;
  int32_t leftScrollPadding_ = 0;
  bool focused_ = false;
};

}  // namespace quorant
