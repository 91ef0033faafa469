// The editable text field on a running engine with a fake window and a scripted clock: the model
// and its filter, keys and typed text through the engine's events, the clipboard, the pointer
// with double and triple clicks, scrolling, the caret blink and focus.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "DrawTestHelpers.hpp"
#include "QuorantTestApp.hpp"
#include "platform/Clipboard.hpp"
#include "platform/InputTypes.hpp"
#include "platform/Timers.hpp"
#include "quorant/BitmapFont.hpp"
#include "quorant/BitmapFontEntity.hpp"
#include "quorant/InputField.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "support/TraceCapture.hpp"

namespace {

using quorant::BitmapFont;
using quorant::BitmapFontEntity;
using quorant::InputField;
using quorant::makeRef;
using quorant::Point;
using quorant::Ref;
namespace Key = platform::KeyCode;
namespace Mod = platform::KeyModifier;

constexpr int32_t CTRL = Mod::LEFT_CTRL;
constexpr int32_t SHIFT = Mod::LEFT_SHIFT;
constexpr int32_t META = Mod::LEFT_META;

// 8 x 10 cells; every character advances 5 pixels. Small letters, digits, the space and a few
// marks: capitals are missing, so the font's cleaning removes them.
Ref<BitmapFont> fieldFont() {
  static Ref<BitmapFont> font = makeRef<BitmapFont>(nullptr, 64, 60, std::string(42, '3'),
                                                    std::string("abcdefghijklmnopqrstuvwxyz0123456789 .,-_*"), 6, 8);
  return font;
}

// One key stroke as the engine delivers it.
struct Stroke {
  int32_t key;
  int32_t modifier = 0;
};

class InputFieldTest : public testing::Test {
 protected:
  varnel_test::RunningApp r;

  void SetUp() override { platform::Clipboard::useMemory(true); }
  void TearDown() override {
    fields_.clear();
    InputField::focus = nullptr;
    platform::Clipboard::useMemory(false);
  }

  // A field of the given width, 10 pixels high, at the origin.
  InputField& field(const std::string& text = "", double width = 100,
                    quorant::TextAlignment align = quorant::TextAlignment::LEFT) {
    auto entity = makeRef<BitmapFontEntity>(fieldFont(), text, quorant::Color(0xFFFFFFFFu), align);
    fields_.push_back(std::make_unique<InputField>(entity, Point(width, 10)));
    return *fields_.back();
  }
  InputField& focused(const std::string& text, int32_t start, int32_t end) {
    InputField& f = field(text);
    f.setSelection(start, end);
    f.set_focused(true);
    return f;
  }

  void press(const Stroke& s) {
    r.platform.keyDown(s.key, s.modifier);
    r.platform.keyUp(s.key, s.modifier);
  }
  // Sets the scripted clock, in milliseconds.
  void at(int64_t millis) { r.platform.now = millis; }

 private:
  std::vector<std::unique_ptr<InputField>> fields_;
};

// "text|start,end" with one pair per record.
std::string state(const InputField& f) {
  std::string out = f.get_text() + "|";
  for (size_t i = 0; i < f.cursors.size(); ++i) {
    out += quorant::cat(i ? ";" : "", f.cursors[i].start, ",", f.cursors[i].end);
  }
  return out;
}

std::optional<std::string> clipboard() { return platform::Clipboard::get_text(); }

// --- model and properties ---

TEST_F(InputFieldTest, ANewFieldHasOneCaretAtTheEndAndFiltersNothingYet) {
  InputField& f = field("hel\nlo");
  EXPECT_EQ(state(f), "hel\nlo|6,6");
  EXPECT_EQ(f.allowedRegex.pattern(), "[\n\r]");
  EXPECT_EQ(f.get_allowedCharacters(), std::optional<std::string>(""));
  EXPECT_EQ(f.get_maxLength(), -1);
  EXPECT_FALSE(f.get_focused());
  EXPECT_EQ(InputField::focus, nullptr);
  EXPECT_EQ(f.cursorEntity->layer, f.textFieldEntity->layer + 1);
  EXPECT_EQ(f.selectionEntity->layer, f.textFieldEntity->layer + 1);
  const std::vector<int32_t> inverse{GL_ONE_MINUS_DST_COLOR, GL_ZERO, GL_ONE, GL_ZERO};
  EXPECT_EQ(f.cursorEntity->customBlendFunc, inverse);
  EXPECT_EQ(f.selectionEntity->customBlendFunc, inverse);
  EXPECT_TRUE(f.cursorEntity->isTransparent);

  f.textFieldEntity->layer = 7;
  f.updateLayers();
  EXPECT_EQ(f.cursorEntity->layer, 8);
}

TEST_F(InputFieldTest, AssignedTextGoesThroughTheRewriteTheFontTheFilterAndTheLimit) {
  InputField& f = field("hello");
  f.setSelection(1, 3);
  EXPECT_EQ(f.set_text("hello"), "hello");
  EXPECT_EQ(state(f), "hello|1,3") << "the same text keeps the selection";

  EXPECT_EQ(f.set_text("Ab\ncd"), "bcd") << "capitals are not in the font; line breaks not in one line";
  EXPECT_EQ(state(f), "bcd|3,3");

  f.set_maxLength(5);
  f.set_text("abcdefg");
  EXPECT_EQ(state(f), "abcde|5,5");

  f.customTextInputParser = [](const std::string& s) { return s + s; };
  f.set_text("xy");
  EXPECT_EQ(state(f), "xyxy|4,4");
}

TEST_F(InputFieldTest, ALengthLimitCutsTheTextAndANegativeOneLiftsIt) {
  InputField& f = field("abcdef");
  f.setSelection(1, 1);
  EXPECT_EQ(f.set_maxLength(3), 3);
  EXPECT_EQ(state(f), "abc|3,3");
  f.setSelection(1, 2);
  f.set_maxLength(-1);
  EXPECT_EQ(state(f), "abc|1,2");
  f.set_maxLength(10);
  EXPECT_EQ(state(f), "abc|1,2") << "a limit above the length cuts nothing";
}

TEST_F(InputFieldTest, TheFilterFollowsTheAllowedSetAndTheMultiLineMode) {
  struct Case {
    std::optional<std::string> allowed;
    bool multiline;
    std::string before, typed;
    std::string filtered, afterTyping;
  };
  const std::vector<Case> cases = {
      {std::nullopt, false, "a\nb", "n\rul\nl", "ab", "abnull"},
      {"", false, "a\r\nb", "x\ny", "ab", "abxy"},
      {"", true, "a\nb", "x\ny", "a\nb", "a\nbx\ny"},
      {std::nullopt, true, "a\nb", "nul\nl", "a\nb", "a\nbnul\nl"},
      {"0-9", false, "a1b2", "x3y", "12", "123"},
      {"a-z", true, "a\nb", "c\nd", "ab", "abcd"},
      {"a-z\n", true, "a\nb", "c\n1", "a\nb", "a\nbc\n"},
      {"a-c*", false, "a*xbd", "c*z", "a*b", "a*bc*"},
  };
  for (const Case& c : cases) {
    InputField& f = field(c.before);
    f.set_multiline(c.multiline);
    f.set_allowedCharacters(c.allowed);
    f.updateAllowedCharacters();
    // Filtering the text puts one caret at its end.
    EXPECT_EQ(f.get_text(), c.filtered) << c.allowed.value_or("null");
    f.clearCursors();
    f.textHandler(c.typed);
    EXPECT_EQ(f.get_text(), c.afterTyping) << c.allowed.value_or("null");
  }
}

TEST_F(InputFieldTest, ASetThatDoesNotCompileKeepsTheFilterThereWas) {
  InputField& f = field("a1");
  f.set_allowedCharacters(std::string("0-9"));
  EXPECT_EQ(f.get_text(), "1");
  f.set_allowedCharacters(std::string("z-a"));
  EXPECT_TRUE(varnel_test::traced("\"z-a\" are not a character class"));
  EXPECT_EQ(f.get_allowedCharacters(), std::optional<std::string>("z-a"));
  EXPECT_EQ(f.allowedRegex.pattern(), "[^0-9]");
  f.textHandler("b2");
  EXPECT_EQ(f.get_text(), "12");
  f.set_allowedCharacters(std::string("[:alpha:"));
  EXPECT_TRUE(varnel_test::traced("\"[:alpha:\""));
  f.set_allowedCharacters(std::string("0-9b"));
  f.textHandler("b");
  EXPECT_EQ(f.get_text(), "12b");
}

TEST_F(InputFieldTest, PasswordWrapAndPaddingSettersChangeOnlyOnADifferentValue) {
  InputField& f = field("secret", 12);
  f.cursorsDirty = false;
  f.set_isPassword(false);
  EXPECT_FALSE(f.cursorsDirty) << "the same value changes nothing";
  f.set_isPassword(true);
  EXPECT_TRUE(f.textFieldEntity->get_isPassword());
  EXPECT_TRUE(f.cursorsDirty);
  f.cursorsDirty = false;
  f.set_passwordCharacter("*");
  EXPECT_FALSE(f.cursorsDirty);
  f.set_passwordCharacter(".");
  EXPECT_EQ(f.textFieldEntity->get_passwordCharacter(), ".");
  EXPECT_TRUE(f.cursorsDirty);
  f.set_isPassword(false);

  f.set_text("ab cd");
  f.size.x = 20;
  f.set_wordWrap(true);
  EXPECT_EQ(f.textFieldEntity->lines, (std::vector<int32_t>{0, 3}));
  f.set_wordWrap(false);
  EXPECT_EQ(f.textFieldEntity->lines, (std::vector<int32_t>{0}));

  // The view rests on the padding while the text fits; elsewhere a new padding leaves it.
  InputField& g = field("ab");
  EXPECT_EQ(g.scrollPosition.x, 0);
  g.set_leftScrollPadding(10);
  EXPECT_EQ(g.scrollPosition.x, -10);
  g.scrollPosition.x = 4;
  g.set_leftScrollPadding(3);
  EXPECT_EQ(g.scrollPosition.x, 4);
  EXPECT_EQ(g.get_leftScrollPadding(), 3);
}

// --- keys and typed text ---

TEST_F(InputFieldTest, EveryKeyRuleOnTextSelectionAndModifiers) {
  struct Case {
    std::string text;
    int32_t start, end;
    std::vector<Stroke> keys;
    std::string expected;
  };
  const std::string hw = "hello world";
  const std::vector<Case> cases = {
      // Backspace and Delete, plain and by word.
      {"abcd", 2, 2, {{Key::BACKSPACE}}, "acd|1,1"},
      {"abcd", 0, 0, {{Key::BACKSPACE}}, "abcd|0,0"},
      {"abcd", 1, 3, {{Key::BACKSPACE}}, "ad|1,1"},
      {"abcd", 3, 1, {{Key::BACKSPACE, CTRL}}, "ad|1,1"},
      {hw, 11, 11, {{Key::BACKSPACE, CTRL}}, "hello |6,6"},
      {hw, 5, 5, {{Key::BACKSPACE, META}}, " world|0,0"},
      {"abcd", 1, 1, {{Key::DELETE}}, "acd|1,1"},
      {"abcd", 4, 4, {{Key::DELETE}}, "abcd|4,4"},
      {"abcd", 3, 1, {{Key::DELETE}}, "ad|1,1"},
      {hw, 0, 0, {{Key::DELETE, CTRL}}, " world|0,0"},
      {hw, 6, 6, {{Key::DELETE, CTRL}}, "hello |6,6"},
      // Arrows: a selection collapses onto its edge; Ctrl jumps words; Meta goes to the ends.
      {"abcd", 2, 2, {{Key::LEFT}}, "abcd|1,1"},
      {"abcd", 0, 0, {{Key::LEFT}}, "abcd|0,0"},
      {"abcd", 3, 1, {{Key::LEFT}}, "abcd|1,1"},
      {"abcd", 1, 3, {{Key::RIGHT}}, "abcd|3,3"},
      {"abcd", 4, 4, {{Key::RIGHT}}, "abcd|4,4"},
      {hw, 0, 0, {{Key::RIGHT, CTRL}}, hw + "|5,5"},
      {hw, 11, 11, {{Key::LEFT, CTRL}}, hw + "|6,6"},
      {hw, 2, 2, {{Key::RIGHT, SHIFT}, {Key::RIGHT, SHIFT}, {Key::RIGHT, SHIFT}}, hw + "|2,5"},
      {hw, 2, 2, {{Key::RIGHT, SHIFT}, {Key::RIGHT, SHIFT}, {Key::RIGHT, SHIFT}, {Key::LEFT, SHIFT}}, hw + "|2,4"},
      {hw, 0, 0, {{Key::RIGHT, CTRL | SHIFT}}, hw + "|0,5"},
      {hw, 8, 8, {{Key::LEFT, CTRL | SHIFT}}, hw + "|8,6"},
      {hw, 2, 2, {{Key::RIGHT, META}}, hw + "|11,11"},
      {hw, 5, 5, {{Key::LEFT, META}}, hw + "|0,0"},
      {hw, 2, 2, {{Key::RIGHT, CTRL | META}}, hw + "|11,11"},
      {hw, 2, 2, {{Key::RIGHT, META | SHIFT}}, hw + "|2,11"},
      {hw, 4, 6, {{Key::LEFT, META | Mod::RIGHT_SHIFT}}, hw + "|4,0"},
      // Home and End, with and without command and Shift.
      {hw, 5, 5, {{Key::HOME}}, hw + "|0,0"},
      {hw, 5, 5, {{Key::END}}, hw + "|11,11"},
      {hw, 5, 5, {{Key::HOME, SHIFT}}, hw + "|5,0"},
      {hw, 2, 2, {{Key::END, SHIFT}}, hw + "|2,11"},
      {hw, 5, 5, {{Key::HOME, CTRL}}, hw + "|0,0"},
      {hw, 5, 5, {{Key::END, Mod::RIGHT_CTRL}}, hw + "|11,11"},
      {hw, 3, 5, {{Key::HOME, CTRL | SHIFT}}, hw + "|3,0"},
      {hw, 3, 5, {{Key::END, META | SHIFT}}, hw + "|3,11"},
      // Select all, and its Shift form that selects nothing.
      {hw, 3, 3, {{Key::A, CTRL}}, hw + "|0,11"},
      {hw, 3, 5, {{Key::A, CTRL | SHIFT}}, hw + "|11,11"},
      // Up and Down on a single line go to the ends.
      {hw, 4, 4, {{Key::DOWN}}, hw + "|11,11"},
      {hw, 4, 4, {{Key::UP}}, hw + "|0,0"},
      {hw, 4, 4, {{Key::UP, SHIFT}}, hw + "|4,0"},
      {hw, 4, 4, {{Key::DOWN, CTRL}}, hw + "|4,4"},
      // Enter in a single-line field, Tab, Escape and a plain letter key change nothing.
      {"abcd", 2, 2, {{Key::ENTER}, {Key::TAB}, {Key::ESCAPE}, {Key::A}, {Key::V}}, "abcd|2,2"},
  };
  for (const Case& c : cases) {
    InputField& f = focused(c.text, c.start, c.end);
    for (const Stroke& s : c.keys) press(s);
    EXPECT_EQ(state(f), c.expected) << c.text << " " << c.start << "," << c.end << " key " << c.keys[0].key
                                    << " modifier " << c.keys[0].modifier;
    f.set_focused(false);
  }
}

TEST_F(InputFieldTest, BackspaceActsOnEveryRepeatAndSelectAllOnlyOncePerPress) {
  InputField& f = focused("abcdef", 6, 6);
  r.platform.keyDown(Key::BACKSPACE);
  EXPECT_EQ(state(f), "abcde|5,5") << "the first press deletes one character, not two";
  r.platform.keyDown(Key::BACKSPACE);
  r.platform.keyDown(Key::BACKSPACE);
  EXPECT_EQ(state(f), "abc|3,3");
  r.platform.keyUp(Key::BACKSPACE);

  r.platform.keyDown(Key::A, CTRL);
  EXPECT_EQ(state(f), "abc|0,3");
  f.setSelection(1, 1);
  r.platform.keyDown(Key::A, CTRL);
  EXPECT_EQ(state(f), "abc|1,1") << "a held Ctrl+A does not repeat";
}

TEST_F(InputFieldTest, TypedTextReplacesTheSelectionWithinTheLengthLimit) {
  InputField& f = focused("abcd", 1, 3);
  r.platform.text("xy");
  EXPECT_EQ(state(f), "axyd|3,3");
  r.platform.text("Q");
  EXPECT_EQ(state(f), "axyd|3,3") << "text the font reduces to nothing is dropped";

  InputField& g = focused("abcde", 5, 5);
  g.set_maxLength(5);
  r.platform.text("z");
  EXPECT_EQ(state(g), "abcde|5,5");
  g.setSelection(1, 3);
  r.platform.text("wxyz");
  EXPECT_EQ(state(g), "awxde|3,3") << "two selected characters make room for two";

  // A text input of x, CR, LF, y arrives as x, LF, y; a lone carriage return stays.
  InputField& m = focused("", 0, 0);
  m.set_multiline(true);
  r.platform.text("x\r\ny");
  EXPECT_EQ(m.get_text(), "x\ny");
  r.platform.text("\r");
  EXPECT_EQ(m.get_text(), "x\ny\r");
  m.customTextInputParser = [](const std::string& s) { return s == "a" ? std::string("b") : s; };
  r.platform.text("a");
  EXPECT_EQ(m.get_text(), "x\ny\rb");
}

TEST_F(InputFieldTest, SeveralRecordsEachKeepTheirOwnCharacters) {
  InputField& f = focused("ab cd ef", 0, 0);
  f.cursors = {{1, 1, std::nullopt}, {4, 5, std::nullopt}, {8, 8, std::nullopt}};
  f.insertText("XY");
  EXPECT_EQ(state(f), "aXYb cXY efXY|3,3;8,8;13,13");
  press({Key::BACKSPACE});
  EXPECT_EQ(state(f), "aXb cX efX|2,2;6,6;10,10");
  press({Key::DELETE});
  EXPECT_EQ(state(f), "aX cXefX|2,2;5,5;8,8") << "the caret at the end removes nothing";
  f.set_maxLength(10);
  f.insertText("12");
  EXPECT_EQ(state(f), "aX cXefX|2,2;5,5;8,8") << "no room for all three: nothing at all";
  // Carets that meet merge.
  f.cursors = {{1, 1, std::nullopt}, {2, 2, std::nullopt}};
  press({Key::HOME});
  EXPECT_EQ(state(f), "aX cXefX|0,0");
  f.cursors = {{0, 0, std::nullopt}, {1, 1, std::nullopt}};
  press({Key::LEFT});
  EXPECT_EQ(state(f), "aX cXefX|0,0");
}

TEST_F(InputFieldTest, ReadOnlyFieldsSelectAndCopyButNeverChange) {
  InputField& f = focused("hello", 1, 4);
  f.readonly = true;
  r.platform.text("zz");
  for (const Stroke& s : std::vector<Stroke>{{Key::BACKSPACE}, {Key::DELETE}, {Key::BACKSPACE, CTRL}}) press(s);
  EXPECT_EQ(state(f), "hello|1,4");
  press({Key::X, CTRL});
  EXPECT_EQ(state(f), "hello|1,4");
  EXPECT_EQ(clipboard(), "ell") << "cutting only copies";
  platform::Clipboard::set_text("zz");
  press({Key::V, CTRL});
  EXPECT_EQ(state(f), "hello|1,4");
  f.set_multiline(true);
  press({Key::ENTER});
  EXPECT_EQ(state(f), "hello|1,4");
  press({Key::LEFT});
  EXPECT_EQ(state(f), "hello|1,1") << "the caret still moves";
}

TEST_F(InputFieldTest, ClipboardKeysCopyCutAndPaste) {
  InputField& f = focused("hello world", 6, 11);
  press({Key::C, CTRL});
  EXPECT_EQ(clipboard(), "world");
  f.setSelection(3, 3);
  platform::Clipboard::set_text("kept");
  press({Key::C, META});
  EXPECT_EQ(clipboard(), "kept") << "nothing selected leaves the clipboard alone";

  f.setSelection(5, 0);
  press({Key::X, CTRL | SHIFT});
  EXPECT_EQ(state(f), " world|0,0");
  EXPECT_EQ(clipboard(), "hello");
  f.setSelection(6, 6);
  press({Key::V, CTRL});
  EXPECT_EQ(state(f), " worldhello|11,11");

  // No text on the clipboard pastes nothing and leaves the selection; text that the filter
  // empties replaces the selection by nothing.
  platform::Clipboard::useMemory(true);
  f.setSelection(0, 3);
  press({Key::V, CTRL});
  EXPECT_EQ(state(f), " worldhello|0,3");
  platform::Clipboard::set_text("\n\r");
  press({Key::V, CTRL});
  EXPECT_EQ(state(f), "rldhello|0,0");

  // Pasted text keeps characters the font lacks; only the filter applies.
  platform::Clipboard::set_text("AB");
  press({Key::V, CTRL});
  EXPECT_EQ(state(f), "ABrldhello|2,2");
}

TEST_F(InputFieldTest, InvalidUtf8FromTheClipboardOrTypingIsReplacedNeverPassedOn) {
  InputField& f = focused("", 0, 0);
  platform::Clipboard::set_text(
      "a\xff"
      "b\xc3");
  press({Key::V, CTRL});
  EXPECT_EQ(f.get_text(),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
  EXPECT_TRUE(quorant::utf8IsValid(f.get_text()));

  // Typed text is made valid before any listener sees it; the font has no U+FFFD.
  std::vector<std::string> seen;
  r.app.addEventListener(quorant::Event::TEXT_INPUT, quorant::EventListener(quorant::EventListener::Token::make(),
                                                                            [&seen](quorant::EventListener::Args a) {
                                                                              seen.push_back(a[0].asString());
                                                                            }));
  f.set_text("");
  r.platform.text("x\xfe\x80y");
  EXPECT_EQ(seen, (std::vector<std::string>{"x\xEF\xBF\xBD\xEF\xBF\xBDy"}));
  EXPECT_EQ(f.get_text(), "xy");

  // With a filter in UTF mode the text still goes through.
  f.set_allowedCharacters(std::string("a-z"));
  platform::Clipboard::set_text("q\xe2\x82z");
  press({Key::V, CTRL});
  EXPECT_EQ(f.get_text(), "xyqz");
}

TEST_F(InputFieldTest, UpAndDownKeepTheColumnOfTheFirstPress) {
  // Lines: "abcdefg" (0-7), "ab" (8-10), "abcdefg" (11-18). Character i of a line starts at
  // x 5i - 1: the caret starts at x 19.
  InputField& f = focused("", 0, 0);
  f.set_multiline(true);
  f.set_text("abcdefg\nab\nabcdefg");
  f.setSelection(4, 4);
  press({Key::DOWN});
  EXPECT_EQ(state(f), "abcdefg\nab\nabcdefg|10,10") << "the short line's end";
  ASSERT_TRUE(f.cursors[0].anchor);
  EXPECT_EQ(*f.cursors[0].anchor, 19);
  press({Key::DOWN});
  EXPECT_EQ(state(f), "abcdefg\nab\nabcdefg|15,15") << "back to the first press's column";
  press({Key::DOWN});
  EXPECT_EQ(state(f), "abcdefg\nab\nabcdefg|18,18") << "past the last line: the end";
  press({Key::UP, SHIFT});
  EXPECT_EQ(state(f), "abcdefg\nab\nabcdefg|18,10");
  press({Key::UP});
  EXPECT_EQ(state(f), "abcdefg\nab\nabcdefg|4,4");
  press({Key::UP});
  EXPECT_EQ(state(f), "abcdefg\nab\nabcdefg|0,0") << "above the first line: the start";

  // Moving any other way forgets the column.
  f.setSelection(4, 4);
  press({Key::DOWN});
  press({Key::LEFT});
  EXPECT_FALSE(f.cursors[0].anchor);
  press({Key::DOWN});
  EXPECT_EQ(f.cursors[0].end, 12);

  // Enter inserts a line feed in a multi-line field.
  f.setSelection(2, 2);
  press({Key::ENTER});
  EXPECT_EQ(state(f), "ab\ncdefg\nab\nabcdefg|3,3");
}

TEST_F(InputFieldTest, HomeAndEndOnWrappedAndBrokenLines) {
  // 30 pixels wide: "aa bb " | "cc" wrapped, then a line break and "dd".
  InputField& f = field("", 30);
  f.set_multiline(true);
  f.set_text("aa bb cc\ndd");
  f.set_wordWrap(true);
  ASSERT_EQ(f.textFieldEntity->lines, (std::vector<int32_t>{0, 6, 9}));
  f.set_focused(true);
  f.setSelection(7, 7);
  press({Key::HOME});
  EXPECT_EQ(f.cursors[0].end, 6) << "the visual line's start";
  press({Key::HOME});
  EXPECT_EQ(f.cursors[0].end, 0) << "then the paragraph's";
  f.setSelection(1, 1);
  press({Key::END});
  EXPECT_EQ(f.cursors[0].end, 6) << "the start of the next visual line";
  press({Key::END});
  EXPECT_EQ(f.cursors[0].end, 8) << "the end of the line, before its break";
  press({Key::END});
  EXPECT_EQ(f.cursors[0].end, 8);
  f.setSelection(10, 10);
  press({Key::HOME});
  EXPECT_EQ(f.cursors[0].end, 9);
  press({Key::HOME});
  EXPECT_EQ(f.cursors[0].end, 9) << "already at its paragraph's start";
  press({Key::END});
  EXPECT_EQ(f.cursors[0].end, 11) << "the last line runs to the end of the text";
}

// --- focus and the hooks ---

TEST_F(InputFieldTest, FocusPassesBetweenFieldsAndOnlyTheFocusedOneGetsTheEvents) {
  InputField& a = field("aaa");
  InputField& b = field("bbb");
  r.platform.text("x");
  press({Key::BACKSPACE});
  EXPECT_EQ(state(a), "aaa|3,3") << "no field focused: events change no field";

  a.set_focused(true);
  EXPECT_EQ(InputField::focus, &a);
  r.platform.text("x");
  EXPECT_EQ(state(a), "aaax|4,4");
  r.platform.frame(3);
  b.set_focused(true);
  EXPECT_FALSE(a.get_focused());
  EXPECT_TRUE(b.get_focused());
  EXPECT_EQ(InputField::focus, &b);
  EXPECT_EQ(b.cursorBlinkOffset, r.app.tick) << "the blink restarts";
  r.platform.text("y");
  press({Key::LEFT});
  EXPECT_EQ(state(a), "aaax|4,4");
  EXPECT_EQ(state(b), "bbby|3,3");

  // Unfocusing a field without focus leaves the focus where it is.
  a.set_focused(false);
  EXPECT_EQ(InputField::focus, &b);
  b.set_focused(false);
  EXPECT_EQ(InputField::focus, nullptr);
  EXPECT_FALSE(b.get_focused());
}

TEST_F(InputFieldTest, TheWindowsTextInputFollowsTheFocusAtTheNextTimerPass) {
  EXPECT_TRUE(r.platform.window.get_textInputEnabled());
  InputField& f = field("abc");
  f.set_focused(true);
  f.set_focused(false);
  EXPECT_TRUE(r.platform.window.get_textInputEnabled()) << "not before the timer pass";
  r.platform.frame();
  EXPECT_FALSE(r.platform.window.get_textInputEnabled());

  // A press inside a field switches it on at once; the window becoming active again follows
  // the focus once more.
  f.mouseDownHandler(2, 2, 0);
  EXPECT_TRUE(r.platform.window.get_textInputEnabled());
  r.platform.activate();
  r.platform.frame();
  EXPECT_FALSE(r.platform.window.get_textInputEnabled());

  f.set_focused(true);
  r.platform.frame();
  EXPECT_TRUE(r.platform.window.get_textInputEnabled());
  press({Key::C, CTRL});
  EXPECT_EQ(platform::Timers::pending(), 1) << "copying re-evaluates it too";
}

TEST_F(InputFieldTest, AFieldDestroyedWithTheFocusGivesItUp) {
  {
    InputField f(makeRef<BitmapFontEntity>(fieldFont(), std::string("abc")), Point(50, 10));
    f.set_focused(true);
    r.platform.frame();
    EXPECT_TRUE(r.platform.window.get_textInputEnabled());
  }
  EXPECT_EQ(InputField::focus, nullptr);
  r.platform.text("x");
  press({Key::BACKSPACE});
  r.platform.frame();
  EXPECT_FALSE(r.platform.window.get_textInputEnabled());
}

// --- pointer ---

TEST_F(InputFieldTest, ClickCountsFollowTheTimeBetweenPresses) {
  // Every character is 5 pixels wide: x = 5i places the caret at index i.
  InputField& f = focused("hello big world", 0, 0);
  at(10000);
  f.mouseDownHandler(40, 5, 0);
  EXPECT_EQ(state(f), "hello big world|8,8");
  at(10200);
  f.mouseDownHandler(40, 5, 0);
  EXPECT_TRUE(f.isDoubleClick);
  EXPECT_EQ(state(f), "hello big world|6,9") << "the word under the pointer";
  at(10450);
  f.mouseDownHandler(40, 5, 0);
  EXPECT_TRUE(f.isTripleClick);
  EXPECT_EQ(state(f), "hello big world|0,15") << "everything";
  at(10600);
  f.mouseDownHandler(5, 5, 0);
  EXPECT_TRUE(f.isDoubleClick);
  EXPECT_FALSE(f.isTripleClick);
  EXPECT_EQ(state(f), "hello big world|0,5") << "a fourth quick press is a double click again";
  at(10900);
  f.mouseDownHandler(40, 5, 0);
  EXPECT_FALSE(f.isDoubleClick);
  EXPECT_FALSE(f.isTripleClick);
  EXPECT_EQ(state(f), "hello big world|8,8") << "0.3 s after the last press: only the caret";
  at(11000);
  f.mouseDownHandler(40, 5, 2);
  f.mouseDownHandler(200, 5, 0);
  EXPECT_EQ(state(f), "hello big world|8,8") << "another button, or a press outside, changes nothing";
  EXPECT_DOUBLE_EQ(f.clickTime, 10.9);

  at(12000);
  f.mouseDownHandler(0, 5, 0);
  at(12100);
  f.mouseDownHandler(0, 5, 0);
  EXPECT_EQ(state(f), "hello big world|0,5") << "a double click at the very start selects the first word";
}

TEST_F(InputFieldTest, DragSelectsAndShiftMovesOnlyTheEnd) {
  InputField& f = focused("hello big world", 0, 0);
  at(20000);
  f.mouseDownHandler(10, 5, 0);
  f.mouseMoveHandler(40, 5);
  EXPECT_EQ(state(f), "hello big world|2,8");
  f.mouseUpHandler(40, 5, 0);
  f.mouseMoveHandler(60, 5);
  EXPECT_EQ(state(f), "hello big world|2,8") << "moves after the release select nothing";

  // Left Shift held: the start stays, the end goes to the press.
  r.platform.keyDown(Key::LEFT_SHIFT);
  at(21000);
  f.mouseDownHandler(60, 5, 0);
  EXPECT_EQ(state(f), "hello big world|2,12");
  EXPECT_TRUE(f.mouseOnlyDraggingEnd);
  // A frame sees the Shift held, so its release lets go of it at once.
  r.platform.frame();
  r.platform.keyUp(Key::LEFT_SHIFT);

  // After a double click the drag goes word by word, both ways from the pressed word.
  at(22000);
  f.mouseDownHandler(40, 5, 0);
  at(22100);
  f.mouseDownHandler(40, 5, 0);
  EXPECT_EQ(state(f), "hello big world|6,9");
  f.mouseMoveHandler(60, 5);
  EXPECT_EQ(state(f), "hello big world|6,15");
  f.mouseMoveHandler(10, 5);
  EXPECT_EQ(state(f), "hello big world|9,0");

  // With Shift at the double click only the end moves, to word ends.
  at(23000);
  f.mouseDownHandler(0, 5, 0);
  r.platform.keyDown(Key::LEFT_SHIFT);
  at(23100);
  f.mouseDownHandler(40, 5, 0);
  EXPECT_EQ(state(f), "hello big world|0,9");
  f.mouseMoveHandler(60, 5);
  EXPECT_EQ(state(f), "hello big world|0,15");
  r.platform.frame();
  r.platform.keyUp(Key::LEFT_SHIFT);

  // The right Shift key does not extend.
  at(30000);
  r.platform.keyDown(0x400000E5);
  f.mouseDownHandler(10, 5, 0);
  EXPECT_EQ(state(f), "hello big world|2,2");
}

TEST_F(InputFieldTest, APressForgetsTheColumnThatUpAndDownKept) {
  InputField& f = focused("", 0, 0);
  f.set_multiline(true);
  f.set_text("abcdefg\nab\nabcdefg");
  f.setSelection(6, 6);
  press({Key::DOWN});
  at(40000);
  f.mouseDownHandler(5, 5, 0);
  EXPECT_FALSE(f.cursors[0].anchor);
  press({Key::DOWN});
  EXPECT_EQ(f.cursors[0].end, 9) << "from the pressed caret's own x";
}

TEST_F(InputFieldTest, HitTestsAndPointsFollowTheTransformAndTheAlignment) {
  InputField& f = field("abc", 40);
  f.transform.translate(100, 50);
  EXPECT_TRUE(f.containsPoint(Point(100, 50)));
  EXPECT_TRUE(f.containsPoint(Point(139, 59)));
  EXPECT_FALSE(f.containsPoint(Point(99, 55)));
  EXPECT_FALSE(f.containsPoint(Point(141, 55)));
  EXPECT_FALSE(f.containsPoint(Point(120, 61)));
  f.scrollPosition.x = 3;
  const Point p = f.screenPointToLocalPoint(Point(110, 52));
  EXPECT_EQ(p.x, 13);
  EXPECT_EQ(p.y, 2);

  // A centred field is hit where it is drawn: its text origin sits in the middle of the box.
  InputField& c = field("abc", 40, quorant::TextAlignment::CENTER);
  c.transform.translate(100, 50);
  EXPECT_EQ(c.offsetX(), 20);
  EXPECT_TRUE(c.containsPoint(Point(101, 55)));
  EXPECT_TRUE(c.containsPoint(Point(139, 55)));
  EXPECT_FALSE(c.containsPoint(Point(141, 55)));
  EXPECT_EQ(c.screenPointToLocalPoint(Point(120, 55)).x, c.scrollPosition.x);
  InputField& right = field("abc", 40, quorant::TextAlignment::RIGHT);
  EXPECT_EQ(right.offsetX(), 40);
}

// --- scrolling and drawing ---

TEST_F(InputFieldTest, TheViewScrollsJustFarEnoughToShowTheCaret) {
  // 40 letters of 5 pixels in a 50-pixel box.
  InputField& f = field(std::string(40, 'a'), 50);
  // Character i starts at x 5i - 1; the caret after the last one is at 199.
  EXPECT_EQ(f.scrollPosition.x, 150) << "the caret at the end: the text's end at the box's right";
  f.setSelection(20, 20);
  EXPECT_EQ(f.scrollPosition.x, 99) << "left of the view: the caret at the box's left edge";
  f.setSelection(31, 31);
  EXPECT_EQ(f.scrollPosition.x, 110) << "right of the view: just far enough for its character";
  f.setSelection(25, 25);
  EXPECT_EQ(f.scrollPosition.x, 110) << "visible: no scrolling";

  // Text that fits the box sits at the padding, wherever the caret is.
  InputField& g = field("abc", 50);
  g.set_leftScrollPadding(4);
  g.scrollPosition.x = 7;
  g.setSelection(1, 1);
  EXPECT_EQ(g.scrollPosition.x, -4);
}

TEST_F(InputFieldTest, ADragOutsideTheBoxScrollsAPixelAFrameUpToTheTextsEnd) {
  // 100 pixels of text in a 30-pixel box.
  InputField& f = focused(std::string(20, 'a'), 0, 0);
  f.size = Point(30, 10);
  f.setSelection(0, 0);
  ASSERT_EQ(f.scrollPosition.x, 0);
  at(50000);
  f.mouseDownHandler(10, 5, 0);
  f.mouseMoveHandler(31, 5);
  std::vector<double> scrolls;
  for (int i = 0; i < 80; ++i) {
    f.update(nullptr);
    scrolls.push_back(f.scrollPosition.x);
  }
  for (size_t i = 0; i < scrolls.size(); ++i) {
    EXPECT_EQ(scrolls[i], std::min<double>(static_cast<double>(i) + 1, 100 - 30 + 1)) << "frame " << i;
  }
  EXPECT_EQ(f.cursors[0].start, 2);
  EXPECT_EQ(f.cursors[0].end, 20) << "the selection followed the pointer";

  // Left of the box: a pixel a frame the other way; released, the view stays.
  f.mouseMoveHandler(-3, 5);
  f.update(nullptr);
  f.update(nullptr);
  EXPECT_EQ(f.scrollPosition.x, 69);
  EXPECT_EQ(f.cursors[0].end, 14);
  f.mouseUpHandler(-3, 5, 0);
  f.update(nullptr);
  EXPECT_EQ(f.scrollPosition.x, 69);
  // Inside the box nothing scrolls.
  at(60000);
  f.mouseDownHandler(10, 5, 0);
  f.update(nullptr);
  EXPECT_EQ(f.scrollPosition.x, 69);
}

TEST_F(InputFieldTest, TheCaretBlinksHalfOfEverySecondAndReadOnlyFieldsShowNone) {
  InputField& f = focused("abc", 1, 2);
  auto scene = makeRef<quorant::Scene>(1, 1);
  auto drawn = [&scene](const Ref<quorant::QuadPoolEntity>& e) {
    for (const auto& q : scene->get_renderQueue())
      if (q.get() == e.get()) return true;
    return false;
  };
  int caret = 0, selection = 0;
  for (int i = 0; i < 50; ++i) {
    r.platform.frame();
    scene->clear();
    f.update(scene.get());
    caret += drawn(f.cursorEntity) ? 1 : 0;
    selection += drawn(f.selectionEntity) ? 1 : 0;
  }
  EXPECT_EQ(caret, 25);
  EXPECT_EQ(selection, 50);
  EXPECT_FALSE(f.cursorsDirty) << "the quads were rebuilt";

  f.readonly = true;
  caret = 0;
  for (int i = 0; i < 50; ++i) {
    r.platform.frame();
    scene->clear();
    f.update(scene.get());
    caret += drawn(f.cursorEntity) ? 1 : 0;
  }
  EXPECT_EQ(caret, 0);

  // Unfocused: the text only.
  f.set_focused(false);
  scene->clear();
  f.update(scene.get());
  EXPECT_EQ(scene->get_renderQueue().size(), 1u);
}

TEST_F(InputFieldTest, CaretAndSelectionQuadsCoverTheSelectedLinesAndTheMaskClipsThem) {
  InputField& f = field("", 20);
  f.set_multiline(true);
  f.set_text("abcd\nabcdef\nab");
  f.setSelection(2, 13);
  f.transform.translate(30, 40);
  f.update(nullptr);
  f.updateCursors();
  // From character 2 (x 9) on the first line to character 1 (x 4) of the third: x, y, w, h.
  std::vector<std::array<double, 4>> quads;
  for (int32_t i = 0; i < f.selectionEntity->size(); ++i) {
    auto q = f.selectionEntity->quadAt(i);
    if (q->used) quads.push_back({q->position.x, q->position.y, q->size.x, q->size.y});
  }
  EXPECT_EQ(quads, (std::vector<std::array<double, 4>>{{9, 0, 11, 10}, {0, 10, 20, 10}, {0, 20, 4, 10}}));
  auto caret = f.cursorEntity->quadAt(0);
  EXPECT_EQ(caret->position.x, 4);
  EXPECT_EQ(caret->position.y, 20);
  EXPECT_EQ(caret->size.x, 1);
  EXPECT_EQ(caret->size.y, 10);

  // The same clip rectangle for the text and both pools.
  const std::vector<double> mask{f.scrollPosition.x, 0, 20, 10};
  EXPECT_EQ(varnel_test::uniformOf(*f.cursorEntity, "mask"), mask);
  EXPECT_EQ(varnel_test::uniformOf(*f.selectionEntity, "mask"), mask);
  EXPECT_EQ(f.textFieldEntity->get_mask()->x, f.scrollPosition.x);
  EXPECT_EQ(f.cursorEntity->transform.getX(), 30 - f.scrollPosition.x);
  EXPECT_EQ(f.cursorEntity->transform.getY(), 40);

  // A plain caret: a selection quad of width 0 and one caret quad.
  f.setSelection(0, 0);
  f.updateCursors();
  EXPECT_EQ(f.cursorEntity->numQuads, 1);
  EXPECT_EQ(f.selectionEntity->numQuads, 1);
  EXPECT_EQ(f.selectionEntity->quadAt(0)->size.x, 0);
}

TEST_F(InputFieldTest, HoveringAFocusedFieldShowsTheTextPointer) {
  InputField& f = field("abc", 40);
  f.mouseMoveHandler(5, 5);
  f.update(nullptr);
  EXPECT_EQ(r.app.cursor, platform::MouseCursor::DEFAULT) << "unfocused fields leave the pointer";
  f.set_focused(true);
  f.mouseMoveHandler(5, 5);
  f.update(nullptr);
  EXPECT_EQ(r.app.cursor, platform::MouseCursor::TEXT);
  r.app.cursor = platform::MouseCursor::DEFAULT;
  f.mouseMoveHandler(50, 5);
  f.update(nullptr);
  EXPECT_EQ(r.app.cursor, platform::MouseCursor::DEFAULT);
}

}  // namespace
