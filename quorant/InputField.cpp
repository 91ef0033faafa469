// [SECTION] construction, properties and the filter
// [SECTION] focus and the engine's events
// [SECTION] editing operations
// [SECTION] keys
// [SECTION] pointer, scrolling and drawing
#include "quorant/InputField.hpp"

#include <cmath>
#include <string>
#include <utility>

#include "platform/Clipboard.hpp"
#include "platform/InputTypes.hpp"
#include "platform/Timers.hpp"
#include "platform/Window.hpp"
#include "quorant/Clock.hpp"
#include "quorant/Image.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"
#include "quorant/Vector3.hpp"
#include "quorant/shader/BasicFont.hpp"
#include "quorant/StaticReset.hpp"

namespace quorant {

namespace input_field_detail {

namespace Key = platform::KeyCode;
namespace Mod = platform::KeyModifier;

// Carets and highlight are white quads blended as the inverse of what lies beneath them.
const std::vector<int32_t> INVERSE_BLEND = {GL_ONE_MINUS_DST_COLOR, GL_ZERO, GL_ONE, GL_ZERO};

uint32_t engineTick() { return Quorant::instance ? Quorant::instance->tick : 0; }

platform::Window* engineWindow() { return Quorant::instance ? Quorant::instance->get_window() : nullptr; }

// The kit's millisecond timer in seconds; 0 while it reads below 1.
double timerSeconds() {
  const int64_t ms = Clock::millis();
  return ms < 1 ? 0.0 : static_cast<double>(ms) / 1000.0;
}

Ref<QuadPoolEntity> inversePool() {
  auto pool = makeRef<QuadPoolEntity>(Image::getWhitePixel(), shader::BlendMode::NORMAL,
                                      shader::BasicFont::getShader(shader::BlendMode::NORMAL));
  pool->isTransparent = true;
  pool->customBlendFunc = INVERSE_BLEND;
  return pool;
}

std::u32string codepointsOf(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) out.push_back(utf8Next(text, pos));
  return out;
}

std::string utf8Of(std::u32string_view cps) {
  std::string out;
  out.reserve(cps.size());
  for (char32_t c : cps) utf8Append(out, c);
  return out;
}

int32_t clampIndex(int32_t i, size_t size) { return std::clamp(i, 0, static_cast<int32_t>(size)); }

}  // namespace input_field_detail

namespace ifd = input_field_detail;

InputField* InputField::focus = nullptr;
VARNEL_RESET_STATICS([] { InputField::focus = nullptr; });

// --- [SECTION] construction, properties and the filter ---

Regex InputField::lineBreakFilter() { return *Regex::compile("[\n\r]"); }

InputField::InputField(Ref<BitmapFontEntity> entity, const Point& boxSize, double scale)
    : size(boxSize.x, boxSize.y), fontScale(scale), textFieldEntity(std::move(entity)) {
  cursorEntity = ifd::inversePool();
  selectionEntity = ifd::inversePool();
  updateLayers();
  setSelection(get_length(), get_length());
}

InputField::~InputField() {
  if (focus == this) set_focused(false);
}

const std::string& InputField::set_text(const std::string& given) {
  std::string value = customTextInputParser ? customTextInputParser(given) : given;
  value = cleanText(value);
  if (maxLength_ >= 0) value = utf8Substr(value, 0, static_cast<size_t>(maxLength_));
  if (value != get_text()) {
    textFieldEntity->setText(value);
    setSelection(get_length(), get_length());
  }
  return get_text();
}

int32_t InputField::set_maxLength(int32_t value) {
  if (value >= 0 && value < get_length()) {
    textFieldEntity->insertText("", value, -1);
    setSelection(get_length(), get_length());
    scrollToCursor();
  }
  maxLength_ = value;
  return value;
}

const std::optional<std::string>& InputField::set_allowedCharacters(const std::optional<std::string>& value) {
  if (value != allowedCharacters_) {
    allowedCharacters_ = value;
    updateAllowedCharacters();
  }
  return allowedCharacters_;
}

void InputField::updateAllowedCharacters() {
  // No set, or an empty one, admits everything: line breaks too in a multi-line field ("^"
  // only matches the empty start, so nothing goes).
  const bool any = !allowedCharacters_ || allowedCharacters_->empty();
  const std::string pattern = any ? (multiline_ ? "^" : "[\n\r]") : "[^" + *allowedCharacters_ + "]";
  std::string error;
  std::optional<Regex> compiled = Regex::compile(pattern, &error);
  if (!compiled) {
    trace(cat("Warning: the text field's allowed characters \"", *allowedCharacters_, "\" are not a character class (",
              error, "); the filter stays as it was"));
    return;
  }
  allowedRegex = std::move(*compiled);
  const std::string cleaned = cleanText(get_text());
  if (cleaned != get_text()) {
    textFieldEntity->setText(cleaned);
    setSelection(get_length(), get_length());
  }
}

bool InputField::set_multiline(bool value) {
  if (value != multiline_) {
    multiline_ = value;
    updateAllowedCharacters();
  }
  return value;
}

bool InputField::set_isPassword(bool value) {
  if (value != isPassword_) {
    isPassword_ = value;
    textFieldEntity->set_isPassword(value);
    cursorsDirty = true;
  }
  return value;
}

const std::string& InputField::set_passwordCharacter(const std::string& value) {
  if (value != textFieldEntity->get_passwordCharacter()) {
    textFieldEntity->set_passwordCharacter(value);
    cursorsDirty = true;
  }
  return textFieldEntity->get_passwordCharacter();
}

bool InputField::set_wordWrap(bool value) {
  if (value != wordWrap_) {
    // Switched off, the text no longer wraps (rather than wrapping at the box's width anyway).
    if (value) {
      textFieldEntity->setWordWrap(static_cast<int32_t>(size.x));
    } else {
      textFieldEntity->setWordWrap();
    }
    wordWrap_ = value;
    cursorsDirty = true;
  }
  return value;
}

int32_t InputField::set_leftScrollPadding(int32_t value) {
  if (scrollPosition.x == -leftScrollPadding_) scrollPosition.x = -value;
  leftScrollPadding_ = value;
  return value;
}

void InputField::updateLayers() {
  cursorEntity->layer = textFieldEntity->layer + 1;
  selectionEntity->layer = textFieldEntity->layer + 1;
}

int32_t InputField::offsetX() const {
  switch (textFieldEntity->textAlignment) {
    case TextAlignment::LEFT:
      return 0;
    case TextAlignment::CENTER:
      return static_cast<int32_t>(size.x * 0.5);
    default:
      return static_cast<int32_t>(size.x);
  }
}

std::string InputField::applyFilter(std::string_view text) const {
  // Invalid bytes cannot reach the matcher: they become U+FFFD first.
  return *allowedRegex.removeAll(utf8MakeValid(text));
}

std::string InputField::cleanText(std::string_view text) const {
  const Ref<BitmapFont>& font = textFieldEntity->font;
  return applyFilter(font ? font->cleanText(text) : std::string(text));
}

InputField::Cursor& InputField::setSelection(int32_t start, int32_t end) {
  cursors.assign(1, Cursor{start, end, std::nullopt});
  cursorsDirty = true;
  scrollToCursor();
  return cursors.front();
}

void InputField::selectAll() { setSelection(0, get_length()); }

void InputField::clearCursors() { setSelection(get_length(), get_length()); }

// --- [SECTION] focus and the engine's events ---

bool InputField::set_focused(bool value) {
  if (value && focus != this) {
    if (focus) {
      focus->set_focused(false);
    } else {
      registerListeners();
    }
    focus = this;
    cursorBlinkOffset = ifd::engineTick();
    regainFocus();
  } else if (!value && focus == this) {
    focus = nullptr;
    regainFocus();
  }
  focused_ = value;
  return value;
}

void InputField::regainFocus() {
  platform::Timers::schedule(0, [] {
    if (platform::Window* w = ifd::engineWindow()) w->setTextInputEnabled(focus != nullptr);
  });
}

void InputField::registerListeners() {
  Quorant* app = Quorant::instance;
  if (!app) return;
  app->addEventListener(Event::ACTIVATE, &InputField::regainFocus);
  app->addEventListener(Event::TEXT_INPUT, &InputField::textInputHook);
  app->addEventListener(Event::KEY_DOWN, &InputField::keyDownHook);
  app->addEventListener(Event::KEY_DOWN_REPEAT, &InputField::keyDownRepeatHook);
  app->addEventListener(Event::MOUSE_DOWN, &InputField::mouseDownHook);
  app->addEventListener(Event::MOUSE_MOVE, &InputField::mouseMoveHook);
  app->addEventListener(Event::MOUSE_UP, &InputField::mouseUpHook);
}

void InputField::textInputHook(const std::string& text) {
  std::string joined;
  joined.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    joined.push_back(text[i]);
  }
  if (focus) focus->textHandler(joined);
}

void InputField::keyDownHook(int32_t keyCode, int32_t modifier) {
  if (focus) focus->keyDownHandler(keyCode, modifier);
}

void InputField::keyDownRepeatHook(int32_t keyCode, int32_t modifier) {
  if (focus) focus->keyDownRepeatHandler(keyCode, modifier);
}

void InputField::mouseDownHook(double x, double y, int32_t button) {
  if (focus) focus->mouseDownHandler(x, y, button);
}

void InputField::mouseMoveHook(double x, double y) {
  if (focus) focus->mouseMoveHandler(x, y);
}

void InputField::mouseUpHook(double x, double y, int32_t button) {
  if (focus) focus->mouseUpHandler(x, y, button);
}

// --- [SECTION] editing operations ---
//
// Edits work on one copy of the text in code points and hand the entity the changed tail only.
// With several records, each later record moves by what the records before it inserted or
// removed, so every record stays on the characters it referred to.

void InputField::writeBack(const std::u32string& working, int32_t from) {
  from = ifd::clampIndex(from, working.size());
  textFieldEntity->insertText(ifd::utf8Of(std::u32string_view(working).substr(static_cast<size_t>(from))), from, -1);
}

void InputField::dropMarked(const std::vector<bool>& drop) {
  for (size_t i = drop.size(); i-- > 0;) {
    if (drop[i]) cursors.erase(cursors.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void InputField::textHandler(const std::string& text) {
  if (readonly) return;
  std::string typed = customTextInputParser ? customTextInputParser(text) : text;
  typed = cleanText(typed);
  if (typed.empty()) return;
  insertText(typed);
}

void InputField::insertText(std::string_view text) {
  if (cursors.empty()) return;
  std::u32string working = ifd::codepointsOf(get_text());
  std::u32string inserted = ifd::codepointsOf(applyFilter(text));
  const int32_t n = get_length();
  const auto added = static_cast<int32_t>(inserted.size());
  if (maxLength_ >= 0) {
    if (cursors.size() == 1) {
      const Cursor& c = cursors.front();
      const int32_t room = maxLength_ - (n - (last(c) - first(c)));
      inserted.resize(static_cast<size_t>(std::clamp(room, 0, added)));
    } else {
      int64_t total = n;
      for (const Cursor& c : cursors) total += added - (last(c) - first(c));
      if (total > maxLength_) return;
    }
  }
  const auto count = static_cast<int32_t>(inserted.size());
  const int32_t firstChange = first(cursors.front());
  std::vector<bool> drop(cursors.size(), false);
  int32_t shift = 0;
  for (size_t i = 0; i < cursors.size(); ++i) {
    Cursor& c = cursors[i];
    const int32_t from = ifd::clampIndex(first(c) + shift, working.size());
    const int32_t to = std::max(from, ifd::clampIndex(last(c) + shift, working.size()));
    working.replace(static_cast<size_t>(from), static_cast<size_t>(to - from), inserted);
    shift += count - (to - from);
    c.start = c.end = from;
    // The entity still shows the old text here.
    scrollToCursor();
    c.end = from + count;
    c.start = c.end;
    c.anchor.reset();
    if (count == 0 && i > 0 && cursors[i - 1].start == c.start) drop[i] = true;
  }
  dropMarked(drop);
  cursorsDirty = true;
  writeBack(working, std::max(firstChange, 0));
  scrollToCursor();
}

void InputField::deleteBackwards(bool word, bool onlySelection) { deleteAtCursors(false, word, onlySelection); }

void InputField::deleteForwards(bool word) { deleteAtCursors(true, word, false); }

void InputField::deleteAtCursors(bool forwards, bool word, bool onlySelection) {
  std::u32string working = ifd::codepointsOf(get_text());
  const int32_t n = get_length();
  int32_t firstChange = -1;
  std::vector<bool> drop(cursors.size(), false);
  int32_t shift = 0;
  for (size_t i = 0; i < cursors.size(); ++i) {
    Cursor& c = cursors[i];
    // The word boundaries are read from the entity, which still holds the text before the edit:
    // they take the record's position before the shift.
    const int32_t old = c.end;
    c.start = ifd::clampIndex(c.start + shift, working.size());
    c.end = ifd::clampIndex(c.end + shift, working.size());
    const size_t before = working.size();
    const bool caret = c.start == c.end && !onlySelection;
    if (caret && forwards && old < n) {
      // Delete: the caret stays, the characters after it go.
      const int32_t to = word ? textFieldEntity->nextWordBoundary(old) + shift : c.start + 1;
      working.erase(static_cast<size_t>(c.start), static_cast<size_t>(ifd::clampIndex(to, working.size()) - c.start));
    } else if (caret && !forwards && c.start > 0) {
      // Backspace: the characters before the caret go, and it moves back over them.
      const int32_t to = c.start;
      c.start = std::clamp(word ? textFieldEntity->previousWordBoundary(old) + shift : c.start - 1, 0, to);
      working.erase(static_cast<size_t>(c.start), static_cast<size_t>(to - c.start));
      c.end = c.start;
    } else {
      // A selection goes; a caret at the start (or the end, for Delete) removes nothing.
      working.erase(static_cast<size_t>(first(c)), static_cast<size_t>(last(c) - first(c)));
      c.start = first(c);
      c.end = c.start;
    }
    shift -= static_cast<int32_t>(before - working.size());
    if (firstChange == -1) firstChange = first(c);
    if (i > 0 && cursors[i - 1].start == c.start) drop[i] = true;
    c.anchor.reset();
  }
  dropMarked(drop);
  cursorsDirty = true;
  if (firstChange >= 0) writeBack(working, firstChange);
  scrollToCursor();
}

void InputField::moveCursors(int32_t direction, bool word) { moveAtCursors(direction, word, false); }

void InputField::moveSelections(int32_t direction, bool word) { moveAtCursors(direction, word, true); }

void InputField::moveAtCursors(int32_t direction, bool word, bool selecting) {
  const int32_t n = get_length();
  const bool left = direction < 1;
  int32_t prevEnd = -1;
  std::vector<bool> drop(cursors.size(), false);
  for (size_t i = 0; i < cursors.size(); ++i) {
    Cursor& c = cursors[i];
    int32_t q;
    if (word) {
      q = left ? textFieldEntity->previousWordBoundary(c.end) : textFieldEntity->nextWordBoundary(c.end);
    } else if (selecting) {
      q = c.end + direction;
    } else if (c.start != c.end) {
      // The caret lands on the selection's edge and goes no further.
      q = left ? first(c) : last(c);
    } else {
      q = first(c) + direction;
    }
    c.end = std::clamp(q, 0, n);
    if (!selecting) c.start = c.end;
    if (c.start == c.end && c.end == prevEnd) drop[i] = true;
    prevEnd = c.end;
    c.anchor.reset();
  }
  dropMarked(drop);
  cursorsDirty = true;
  scrollToCursor();
}

void InputField::copy() const {
  std::string selected;
  for (const Cursor& c : cursors) {
    if (c.start == c.end) continue;
    const int32_t from = std::max(first(c), 0);
    selected += utf8Substr(get_text(), static_cast<size_t>(from), static_cast<size_t>(last(c) - from));
  }
  if (!selected.empty()) platform::Clipboard::set_text(selected);
}

// --- [SECTION] keys ---

void InputField::extendFirstTo(int32_t end) {
  const int32_t start = cursors.empty() ? end : cursors.front().start;
  cursors.assign(1, Cursor{start, end, std::nullopt});
  cursorsDirty = true;
}

void InputField::placeOnly(int32_t at) {
  cursors.assign(1, Cursor{at, at, std::nullopt});
  cursorsDirty = true;
}

int32_t InputField::homePosition() const {
  const BitmapFontEntity& t = *textFieldEntity;
  const int32_t end = cursors.front().end;
  int32_t h = t.getCharAtLine(t.getLineOfChar(end));
  // A second Home on a wrapped line goes on to the start of its paragraph.
  if (end == h) {
    h = t.getPreviousNewline(end - 1);
    if (h != 0) h += 1;
  }
  return h;
}

int32_t InputField::endPosition() const {
  const BitmapFontEntity& t = *textFieldEntity;
  const int32_t end = cursors.front().end;
  int32_t e = t.getCharAtLine(t.getLineOfChar(end) + 1);
  // The caret stays on its own line, before the line break that ends it; the last line, which
  // no break ends, runs to the end of the text.
  if (e - 1 >= end && e - 1 < t.length()) {
    const std::string before = t.internalCharAt(e - 1);
    if (!t.get_isPassword() && (before == "\n" || before == "\r")) e -= 1;
  }
  // At the end of a wrapped line already: on to the end of the paragraph.
  if (end == e) e = t.getNextNewline(end);
  return e;
}

void InputField::verticalMove(bool down, bool shift) {
  const Cursor c = cursors.front();
  const Rectangle r = textFieldEntity->characterRectangle(c.end);
  const double x = c.anchor.value_or(r.x);
  const int32_t lineHeight = textFieldEntity->font ? textFieldEntity->font->height : 0;
  const double y = down ? r.y + lineHeight : r.y - lineHeight;
  int32_t i = textFieldEntity->indexAtPoint(Point(x, y));
  // No line in that direction: to the end, or the start, of the text.
  if (i == c.end) i = down ? get_length() : 0;
  Cursor& moved = setSelection(shift ? c.start : i, i);
  moved.anchor = c.anchor.value_or(r.x);
}

void InputField::keyDownHandler(int32_t keyCode, int32_t modifier) {
  if (cursors.empty()) clearCursors();
  const bool shift = (modifier & ifd::Mod::SHIFT) != 0;
  const bool command = (modifier & (ifd::Mod::CTRL | ifd::Mod::META)) != 0;
  if (command) {
    switch (keyCode) {
      case ifd::Key::A:
        if (shift) {
          setSelection(get_length(), get_length());
        } else {
          selectAll();
        }
        break;
      case ifd::Key::C:
        copy();
        regainFocus();
        break;
      case ifd::Key::X:
        copy();
        if (!readonly) deleteBackwards(false, true);
        regainFocus();
        break;
      case ifd::Key::V:
        if (!readonly) {
          // No text on the clipboard inserts nothing; an empty text would replace the selection.
          if (std::optional<std::string> pasted = platform::Clipboard::get_text()) insertText(utf8MakeValid(*pasted));
        }
        regainFocus();
        break;
      case ifd::Key::HOME:
        if (shift) {
          extendFirstTo(0);
        } else {
          setSelection(0, 0);
        }
        break;
      case ifd::Key::END:
        if (shift) {
          extendFirstTo(get_length());
        } else {
          setSelection(get_length(), get_length());
        }
        break;
      default:
        break;
    }
    return;
  }
  if (keyCode == ifd::Key::HOME || keyCode == ifd::Key::END) {
    const int32_t to = keyCode == ifd::Key::HOME ? homePosition() : endPosition();
    if (shift) {
      extendFirstTo(to);
    } else {
      setSelection(to, to);
    }
  }
}

void InputField::keyDownRepeatHandler(int32_t keyCode, int32_t modifier) {
  if (cursors.empty()) clearCursors();
  const bool shift = (modifier & ifd::Mod::SHIFT) != 0;
  const bool meta = (modifier & ifd::Mod::META) != 0;
  const bool command = meta || (modifier & ifd::Mod::CTRL) != 0;
  const bool right = keyCode == ifd::Key::RIGHT;
  switch (keyCode) {
    case ifd::Key::BACKSPACE:
      if (!readonly) deleteBackwards(command);
      break;
    case ifd::Key::DELETE:
      if (!readonly) deleteForwards(command);
      break;
    case ifd::Key::ENTER:
      if (!command && multiline_ && !readonly) insertText("\n");
      break;
    case ifd::Key::RIGHT:
    case ifd::Key::LEFT: {
      const int32_t direction = right ? 1 : -1;
      // Meta goes to the end of the whole text, even with Ctrl held; Ctrl alone jumps words.
      if (meta && shift) {
        extendFirstTo(right ? get_length() : 0);
      } else if (meta) {
        placeOnly(right ? get_length() : 0);
      } else if (shift) {
        moveSelections(direction, command);
      } else {
        moveCursors(direction, command);
      }
      break;
    }
    case ifd::Key::DOWN:
    case ifd::Key::UP:
      if (!command) verticalMove(keyCode == ifd::Key::DOWN, shift);
      break;
    default:
      break;
  }
}

// --- [SECTION] pointer, scrolling and drawing ---

bool InputField::containsPoint(const Point& point) const {
  // The box as it is drawn: text coordinates from -offsetX on, placed by the same transforms
  // as the text (see `update`), for every alignment.
  const double ox = offsetX();
  return Mathz::pointInTransformedRectangle(Point(point.x - ox, point.y), Rectangle(-ox, 0, size.x, size.y), transform);
}

Point InputField::screenPointToLocalPoint(const Point& point) const {
  const Vector3 v = transform.inverse().apply(Vector3(point.x - offsetX(), point.y, 0));
  return Point(scrollPosition.x + v.x, scrollPosition.y + v.y);
}

int32_t InputField::indexAtPoint(const Point& point) const { return textFieldEntity->indexAtPoint(Point(point)); }

void InputField::mouseDownHandler(double x, double y, int32_t button) {
  if (button != 0 || !containsPoint(Point(x, y))) return;
  if (platform::Window* w = ifd::engineWindow()) w->setTextInputEnabled(true);
  mouseDown = true;
  mouse = Point(x, y);
  mousePoint = screenPointToLocalPoint(mouse);
  // Only the left Shift key extends the selection with a press.
  const bool shift = Quorant::instance && Quorant::instance->keyDown(platform::KeyCode::LEFT_SHIFT) != 0;
  if (!shift) mouseDownPoint = mousePoint;
  if (cursors.empty()) cursors.emplace_back();
  cursors.resize(1);
  Cursor& c = cursors.front();
  const int32_t i = indexAtPoint(mousePoint);
  c.end = i;
  if (!shift) c.start = i;
  c.anchor.reset();
  cursorsDirty = true;
  mouseOnlyDraggingEnd = shift;

  // Only the time between presses counts, not where they were.
  const double gap = ifd::timerSeconds() - clickTime;
  if (gap >= MULTI_CLICK_SECONDS) {
    isDoubleClick = false;
    isTripleClick = false;
  } else if (isDoubleClick) {
    isDoubleClick = false;
    isTripleClick = true;
    setSelection(0, get_length());
  } else {
    isDoubleClick = true;
    isTripleClick = false;
    if (!shift) c.start = textFieldEntity->previousWordBoundary(c.start + 1);
    // From index 0 the search starts at 0 too: one before it would find no boundary at all, and
    // a double click at the very start of the text would select nothing.
    c.end = textFieldEntity->nextWordBoundary(std::max(c.end - 1, 0));
  }
  clickTime = ifd::timerSeconds();
}

void InputField::mouseMoveHandler(double x, double y) {
  mouse = Point(x, y);
  if (mouseDown) handleMouseMove();
}

void InputField::mouseUpHandler(double, double, int32_t button) {
  if (button == 0) mouseDown = false;
}

void InputField::handleMouseMove() {
  mousePoint = screenPointToLocalPoint(Point(mouse));
  if (isTripleClick) return;
  if (cursors.empty()) cursors.emplace_back();
  Cursor& c = cursors.front();
  cursorsDirty = true;
  if (!isDoubleClick) {
    c.end = indexAtPoint(mousePoint);
    return;
  }
  // After a double click the selection grows word by word.
  const BitmapFontEntity& t = *textFieldEntity;
  c.end = t.nextWordBoundary(indexAtPoint(mousePoint) - 1);
  if (mouseOnlyDraggingEnd) return;
  const int32_t pressed = indexAtPoint(mouseDownPoint);
  const int32_t wordStart = t.previousWordBoundary(pressed + 1);
  const int32_t wordEnd = t.nextWordBoundary(pressed - 1);
  if (c.end < wordStart) {
    // Dragging back before the pressed word: the selection runs from that word's end.
    c.end = t.previousWordBoundary(indexAtPoint(mousePoint));
    c.start = wordEnd;
  } else {
    c.start = wordStart;
    c.end = std::max(c.end, wordEnd);
  }
}

void InputField::scrollToCursor() {
  cursorBlinkOffset = ifd::engineTick();
  const BitmapFontEntity& t = *textFieldEntity;
  // The caret nearest to the view, unless one is in it already.
  std::optional<Rectangle> best;
  int32_t bestDistance = 2147483647;
  for (const Cursor& c : cursors) {
    const Rectangle r = t.characterRectangle(c.end);
    const auto d = static_cast<int32_t>(
        std::trunc(std::max(scrollPosition.x - r.x, r.get_right() - (scrollPosition.x + size.x - 1))));
    if (d <= 0) {
      best.reset();
      break;
    }
    if (d < bestDistance) {
      bestDistance = d;
      best = r;
    }
  }
  if (best) {
    if (scrollPosition.x > best->x) {
      scrollPosition.x = best->x;
    } else if (best->get_right() - size.x + 1 > scrollPosition.x) {
      scrollPosition.x = best->get_right() - size.x + 1;
    }
  }
  clampScroll();
}

void InputField::clampScroll() {
  // Never past the text's end, and at rest on the padding while the text fits the box.
  const double w = textFieldEntity->calculatedWidth;
  if (w + 1 > size.x && scrollPosition.x > w - size.x + 1) scrollPosition.x = w - size.x + 1;
  if (scrollPosition.x < -leftScrollPadding_ || w + 1 <= size.x) scrollPosition.x = -leftScrollPadding_;
}

void InputField::updateCursors() {
  cursorEntity->clearPool();
  selectionEntity->clearPool();
  const BitmapFontEntity& t = *textFieldEntity;
  // 0 - x: a left-aligned field's quads start at 0, not at -0.
  const double left = 0.0 - offsetX();
  for (const Cursor& c : cursors) {
    const Rectangle a = t.characterRectangle(first(c));
    const Rectangle b = t.characterRectangle(last(c));
    const Rectangle r = t.characterRectangle(c.end);
    auto quad = [](QuadPoolEntity& pool, double x, double y, double w, double h) {
      pool.addQuad(Vector3(x, y, 0), std::nullopt, std::nullopt, true, Point(w, h));
    };
    if (a.y == b.y) {
      quad(*selectionEntity, a.x, a.y, b.x - a.x, b.get_bottom() - a.y);
    } else {
      quad(*selectionEntity, a.x, a.y, size.x - a.x, a.get_height());
      quad(*selectionEntity, left, a.get_bottom(), size.x, b.y - a.get_bottom());
      quad(*selectionEntity, left, b.y, b.x - left, b.get_height());
    }
    quad(*cursorEntity, std::max(left, r.x), r.y, 1, r.get_height());
  }
  cursorEntity->resetUnusedQuads();
  selectionEntity->resetUnusedQuads();
  cursorsDirty = false;
}

void InputField::update(Scene* scene) {
  const double ox = offsetX();
  for (QuadPoolEntity* e :
       {static_cast<QuadPoolEntity*>(textFieldEntity.get()), cursorEntity.get(), selectionEntity.get()}) {
    e->transform.reset();
    e->transform.translate(-scrollPosition.x, -scrollPosition.y);
    e->transform.multiply(transform.values);
    e->transform.translate(ox, 0);
  }
  const Rectangle mask(scrollPosition.x - ox, scrollPosition.y, size.x, size.y);
  textFieldEntity->set_mask(mask);
  for (QuadPoolEntity* pool : {cursorEntity.get(), selectionEntity.get()}) {
    pool->setUniform("mask", {mask.x, mask.y, mask.get_width(), mask.get_height()});
  }

  if (scene) {
    scene->draw(textFieldEntity);
    if (cursorsDirty) updateCursors();
    if (!focused_) return;
    if (!readonly) {
      // Shown for the first half of every second since the blink last restarted.
      const auto fps = static_cast<uint32_t>(Quorant::instance ? Quorant::instance->get_fps() : 0);
      const uint32_t p = fps == 0 ? 0 : (ifd::engineTick() - cursorBlinkOffset) % fps;
      if (p < 0.5 * fps || fps == 0) scene->draw(cursorEntity);
    }
    scene->draw(selectionEntity);
  }
  if (!focused_) return;

  if (containsPoint(mouse)) {
    if (Quorant::instance) Quorant::instance->cursor = platform::MouseCursor::TEXT;
  } else if (mouseDown) {
    // A drag that left the box scrolls it by a pixel a frame.
    const Point l = screenPointToLocalPoint(mouse);
    if (scrollPosition.x > l.x) {
      scrollPosition.x -= 1;
    } else if (l.x > scrollPosition.x + size.x) {
      scrollPosition.x += 1;
    } else {
      return;
    }
    // The selection's end follows the pointer, but the view is not pulled after it: the drag
    // moves the view, by one pixel a frame, up to the text's ends.
    handleMouseMove();
    cursorBlinkOffset = ifd::engineTick();
    clampScroll();
  }
}

}  // namespace quorant
