/*
 * Lays out short texts in a small bitmap font and checks the resulting lines, quads and sizes,
 * then the caret, line, word and point queries answered from that layout. The tests share one
 * font, built on first use with a null first argument, and nothing here draws. entity() gives a
 * laid-out text, and the tests read its public lists directly. To tell a partial rebuild from a
 * full one, mark() plants an impossible texture position in a quad: a mark that survives an edit
 * proves the quad was not written again. layoutOf() then compares the edited entity with a fresh
 * one.
 */
#include "quorant/BitmapFontEntity.hpp"
#include "quorant/Text.hpp"

// Has to stand before pcre2.h is included: the width of 8 maps generic names such as pcre2_compile
// to the functions for 8-bit code units, which is what UTF-8 text needs.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <gtest/gtest.h>
#include <pcre2.h>

#include <string>
#include <vector>

using quorant::BitmapFont;
using quorant::BitmapFontEntity;
using quorant::Point;
using quorant::Rectangle;
using quorant::Ref;
using quorant::TextAlignment;

namespace {

// 8 x 10 cells. Letters advance 5 except "i" (2) and "m" (7); the space 3, "*" 4, "." and ","
// 2, "é" 5, "™" 7, the capitals and "Ä" 6. Tabs have no glyph.
Ref<BitmapFont> testFont() {
  // The two strings run in parallel: the digit at place k belongs to character k, and the advance
  // is the cell width of 8 less that digit, so "i" with 6 advances 2. Places count characters, not
  // bytes, since "é" and "™" take several bytes. Rows hold eight characters because a 64-pixel
  // texture fits eight cells across.
  static Ref<BitmapFont> font = quorant::makeRef<BitmapFont>(nullptr, 64, 100,
                                                             std::string("33333333"
                                                                         "63331333"
                                                                         "33333333"
                                                                         "33546631"
                                                                         "22222222"
                                                                         "2"),
                                                             std::string("abcdefgh"
                                                                         "ijklmnop"
                                                                         "qrstuvwx"
                                                                         "yz *.,é™"
                                                                         "ABCDEFGH"
                                                                         "Ä"),
                                                             10, 8);
  return font;
}

// A wrap of -1 leaves the text unwrapped, as constructed. Other widths are set afterwards, which
// lays the text out a second time.
Ref<BitmapFontEntity> entity(const std::string& text, int wrap = -1, TextAlignment align = TextAlignment::LEFT) {
  auto e = quorant::makeRef<BitmapFontEntity>(testFont(), text, quorant::Color(0xFFFFFFFFu), align);
  if (wrap != -1) e->setWordWrap(wrap);
  return e;
}

// Each x is cut toward zero, so a position of -5.5 would read as -5. Slots past numQuads are left
// out.
std::vector<int> quadXs(const BitmapFontEntity& e) {
  std::vector<int> xs;
  for (int q = 0; q < e.numQuads; ++q) xs.push_back(static_cast<int>(e.quadTopLeft(q)->x));
  return xs;
}

// What a rebuild leaves behind, to compare a partial rebuild with a full one.
struct Layout {
  std::vector<int32_t> lines, charToQuad;
  std::vector<std::string> glyphAtQuad;
  // One entry per used slot: position, texture position and size, as x and y pairs. texSize is not
  // compared.
  std::vector<std::array<double, 6>> quads;
  int32_t numQuads, width, height;
  // Compares the doubles exactly, without tolerance, so a partial rebuild has to arrive at the
  // very same numbers as a full one.
  bool operator==(const Layout&) const = default;
};

Layout layoutOf(const BitmapFontEntity& e) {
  Layout l{e.lines, e.charToQuad, e.glyphAtQuad, {}, e.numQuads, e.calculatedWidth, e.calculatedHeight};
  // Goes through all slots, not just numQuads, and skips the unused ones. After a deletion the
  // edited entity can hold more slots than a fresh one, and that alone must not make the layouts
  // differ.
  for (int q = 0; q < e.size(); ++q) {
    const auto quad = e.quadAt(q);
    if (!quad->used) continue;
    l.quads.push_back(
        {quad->position.x, quad->position.y, quad->texPosition.x, quad->texPosition.y, quad->size.x, quad->size.y});
  }
  return l;
}

// Marks quad q so a test can tell whether a rebuild wrote it again.
void mark(BitmapFontEntity& e, int q) { e.updateQuad(q, std::nullopt, Point(-77, -77)); }
// Glyph cells start at zero or above in the texture, so -77 can only come from mark().
bool marked(const BitmapFontEntity& e, int q) { return e.quadAt(q)->texPosition.x == -77; }

}  // namespace

TEST(BitmapFontEntity, LineBreaking) {
  struct Case {
    std::string text;
    int wrap;
    bool password;
    std::vector<int32_t> lines;
    // The expected width is in pixels, and the height is 10 per line, with one line as the
    // minimum: the wrapped empty text has no line entries and is still 10 high.
    int quads, width, height;
  };
  const std::vector<Case> cases = {
      {"", -1, false, {0}, 0, 0, 10},
      {"", 50, false, {}, 0, 0, 10},
      {"ab\n", -1, false, {0, 3}, 2, 10, 20},
      {"ab\n", 100, false, {0}, 2, 10, 10},
      {"ab\n", 1, false, {0, 1, 2}, 2, 5, 30},
      {"a\r\nb", -1, false, {0, 2, 3}, 2, 5, 30},
      {"a\rb", 100, false, {0, 2}, 2, 5, 20},
      // Two words that fill the width exactly, then a space: the second word moves down.
      {"abc def ghi", 33, false, {0, 4}, 11, 30, 20},
      {"abc def", 33, false, {0}, 7, 33, 10},
      // A word longer than the width is cut; a character wider than the width keeps a line.
      {"abcdefgh", 12, false, {0, 2, 4, 6}, 8, 10, 40},
      {"mm", 3, false, {0, 1}, 2, 7, 20},
      // Spaces at offsets 0 and 1 are never break points.
      {"a bcdef", 12, false, {0, 2, 4, 6}, 7, 10, 40},
      // A password display is one line of password characters whatever the breaks.
      {"ab\ncd", -1, true, {0}, 5, 20, 10},
      {"ab\ncd", 8, true, {0}, 5, 20, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" wrap " << c.wrap << (c.password ? " password" : ""));
    auto e = entity(c.text, c.wrap);
    // Set after the text was laid out, so the password cases also need this setter to rebuild:
    // "ab\ncd" goes from two lines to one of five "*", 5 * 4 = 20 pixels wide.
    e->set_isPassword(c.password);
    EXPECT_EQ(e->lines, c.lines);
    EXPECT_EQ(e->numQuads, c.quads);
    EXPECT_EQ(e->calculatedWidth, c.width);
    EXPECT_EQ(e->calculatedHeight, c.height);
    // charToQuad has an entry for each character, drawn or not, while glyphAtQuad has one for each
    // quad.
    EXPECT_EQ(static_cast<int>(e->charToQuad.size()), e->length());
    EXPECT_EQ(static_cast<int>(e->glyphAtQuad.size()), e->numQuads);
    if (c.password) {
      for (const std::string& g : e->glyphAtQuad) EXPECT_EQ(g, "*");
    }
  }
}

TEST(BitmapFontEntity, QuadsSitAtThePenLessTheFrontOffsetAndSkipCharactersWithoutGlyph) {
  auto e = entity("a\tbé\nim");
  // A character without a glyph holds the index of the next quad: the tab shares 1 with "b", and
  // the line break shares 3 with "i". The pen starts each line at 0 and quads sit 1 to its left,
  // so "é" after two advances of 5 lands at 10 - 1 = 9.
  EXPECT_EQ(e->charToQuad, (std::vector<int32_t>{0, 1, 1, 2, 3, 3, 4}));
  EXPECT_EQ(quadXs(*e), (std::vector<int>{-1, 4, 9, -1, 1}));
  EXPECT_EQ(e->quadTopLeft(3)->y, 10);
  EXPECT_EQ(e->glyphAtQuad, (std::vector<std::string>{"a", "b", "é", "i", "m"}));
  const auto quad = e->quadAt(2);
  // "é" is character 30 of the font counted from 0: row 3, column 6, so its cell starts at 6 * 8 =
  // 48 and 3 * 10 = 30.
  EXPECT_EQ(quad->texPosition.x, 48);
  EXPECT_EQ(quad->texPosition.y, 30);
  EXPECT_DOUBLE_EQ(quad->texSize.x, 8 - 1.01);
  EXPECT_DOUBLE_EQ(quad->texSize.y, 10 - 0.01);
  EXPECT_DOUBLE_EQ(quad->size.x, quad->texSize.x);
  EXPECT_EQ(e->calculatedWidth, 15);
  EXPECT_TRUE(e->isTransparent);
}

TEST(BitmapFontEntity, CentringCountsTheAdvancesUpToTheLastInkedCharacter) {
  // "ab" and two trailing spaces centre on 10 pixels; a line of spaces on its full width.
  auto e = entity("ab  \n   \nabcd", -1, TextAlignment::CENTER);
  // Spaces have quads too, so the lines start at quads 0, 4 and 7. The inked "ab" is 10 wide and
  // starts at -5, the three spaces are 9 wide with the half pixel dropped, and "abcd" is 20 wide
  // and starts at -10; the front offset takes 1 more from each.
  const std::vector<int> xs = quadXs(*e);
  EXPECT_EQ(xs[0], -5 - 1);
  EXPECT_EQ(xs[4], -4 - 1);
  EXPECT_EQ(xs[7], -10 - 1);
  // Right-aligned lines are placed like left-aligned ones.
  auto right = entity("ab\nabcd", -1, TextAlignment::RIGHT);
  EXPECT_EQ(quadXs(*right), (std::vector<int>{-1, 4, -1, 4, 9, 14}));
}

TEST(BitmapFontEntity, APartialRebuildKeepsTheQuadsBeforeTheEditAndEqualsAFullRebuild) {
  struct Edit {
    std::string text;
    std::string insert;
    // Both count characters. A position of -1 means the end of the text, and length is how many
    // characters the insert replaces: "z" at 9 with length 1 swaps the final "j".
    int position, length;
    TextAlignment align;
    int wrap;
    bool keepsQuad4;
  };
  // In the row with the tab the edit is at 6, not 5: the tab has no quad, so quad 4 is the "f" at
  // character 5 and still lies before the edit.
  const std::vector<Edit> edits = {
      {"abcdefghij", "X", 5, 0, TextAlignment::LEFT, -1, true},
      {"abcdefghij", "", 5, 3, TextAlignment::LEFT, -1, true},
      {"abcdefghij", "Äé™", -1, 0, TextAlignment::LEFT, -1, true},
      {"abcdefghij", "z", 9, 1, TextAlignment::LEFT, -1, true},
      {"abcd\tfghij", "X", 6, 0, TextAlignment::LEFT, -1, true},
      // Index 1 is below the start index of 2; centred and wrapped text always rebuild.
      {"abcdefghij", "X", 1, 0, TextAlignment::LEFT, -1, false},
      {"abcdefghij", "X", 5, 0, TextAlignment::CENTER, -1, false},
      {"abcdefghij", "X", 5, 0, TextAlignment::LEFT, 200, false},
      {"abcdefghij", "\nX", 5, 0, TextAlignment::LEFT, -1, false},
  };
  for (const Edit& ed : edits) {
    SCOPED_TRACE(testing::Message() << ed.text << " + " << ed.insert << " at " << ed.position);
    auto e = entity(ed.text, ed.wrap, ed.align);
    // The marks go on the first quad and on the last one before an edit at 5, so both ends of the
    // kept stretch are checked.
    mark(*e, 0);
    mark(*e, 4);
    e->insertText(ed.insert, ed.position, ed.length);
    EXPECT_EQ(marked(*e, 4), ed.keepsQuad4);
    EXPECT_EQ(marked(*e, 0), ed.keepsQuad4);
    // Apart from the marks, the result is what a fresh layout of the new text gives.
    auto fresh = entity(e->text, ed.wrap, ed.align);
    // Layouts include the texture position, so surviving marks have to be copied to the fresh
    // entity. After a full rebuild they are gone and the fresh one stays as it is.
    if (ed.keepsQuad4) {
      mark(*fresh, 0);
      mark(*fresh, 4);
    }
    EXPECT_EQ(layoutOf(*e), layoutOf(*fresh));
  }
  // Too short a text rebuilds everything.
  auto shortText = entity("abc");
  mark(*shortText, 0);
  shortText->insertText("", 2, 1);
  EXPECT_FALSE(marked(*shortText, 0));
}

TEST(BitmapFontEntity, SetTextAndWrapWidthRebuildAsTheySay) {
  auto e = entity("abc");
  mark(*e, 0);
  // This order matters: setText must leave the mark in place so that the next call can be seen to
  // erase it.
  e->setText("abc");
  EXPECT_TRUE(marked(*e, 0)) << "the same text changes nothing";
  e->setWordWrap(-1);
  EXPECT_FALSE(marked(*e, 0)) << "the same width still rebuilds";
  e->setText("ab");
  EXPECT_EQ(e->numQuads, 2);
  // size() counts slots and does not shrink with the text, whereas numQuads counts those in use.
  EXPECT_EQ(e->size(), 3);
  EXPECT_EQ(e->quadAt(2)->size.x, 0) << "the slot left over is hidden";
  e->set_passwordCharacter("é");
  e->set_isPassword(true);
  EXPECT_EQ(e->glyphAtQuad, (std::vector<std::string>{"é", "é"}));
  // In password mode the index is not checked against the text: 7 lies past the two characters and
  // still gives the password character. Plain text gives an empty string there.
  EXPECT_EQ(e->internalCharAt(7), "é");
}

TEST(BitmapFontEntity, TheMaskIsFourNumbersOrFourMinusOnes) {
  auto e = entity("abc");
  EXPECT_EQ(e->maskUniform(), (std::array<double, 4>{-1, -1, -1, -1}));
  // The four numbers are x, y, width and height, not the right and bottom edges.
  e->set_mask(Rectangle(1, 2, 30, 8));
  EXPECT_EQ(e->maskUniform(), (std::array<double, 4>{1, 2, 30, 8}));
  e->set_mask(std::nullopt);
  EXPECT_FALSE(e->get_mask().has_value());
  EXPECT_EQ(e->maskUniform(), (std::array<double, 4>{-1, -1, -1, -1}));
}

TEST(BitmapFontEntity, CharacterRectangles) {
  struct Case {
    std::string text;
    int wrap;
    int index;
    std::array<double, 3> xyw;
  };
  // The x is that of the quad, front offset included, and the width is the advance. In "ab cd" the
  // "d" has its pen at 18 and its quad at 17, so the caret after it stands at 17 + 5 = 22, and
  // indexes past the end give the same. A line without quads has no offset to apply and starts at
  // 0.
  const std::vector<Case> cases = {
      {"", -1, 0, {0, 0, 0}},
      {"\n\n", -1, 1, {0, 10, 0}},
      {"\n\n", -1, 2, {0, 20, 0}},
      {"ab cd", -1, 0, {-1, 0, 5}},
      {"ab cd", -1, 2, {9, 0, 3}},
      {"ab cd", -1, 5, {22, 0, 0}},
      {"ab cd", -1, 9, {22, 0, 0}},
      // A line break after text sits at the end of the last quad; a second one on the next line.
      {"ab\n\ncd", -1, 2, {9, 0, 0}},
      {"ab\n\ncd", -1, 3, {0, 10, 0}},
      {"ab\n\ncd", -1, 4, {-1, 20, 5}},
      {"ab\n", -1, 3, {0, 10, 0}},
      {"ab\n\n", -1, 4, {0, 20, 0}},
      // No drawn character at or after the index: the caret after the last quad.
      {"ab\t\t", -1, 3, {9, 0, 0}},
      {"ab\t\t", -1, 4, {9, 0, 0}},
      {"\nab", -1, 0, {0, 0, 0}},
      {"abc def ghi", 33, 8, {17, 10, 5}},
      {"Äé™", -1, 2, {10, 0, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" index " << c.index);
    auto e = entity(c.text, c.wrap);
    Rectangle r = e->characterRectangle(c.index);
    EXPECT_EQ((std::array<double, 3>{r.x, r.y, r.get_width()}), c.xyw);
    EXPECT_EQ(r.get_height(), 10);
  }
}

TEST(BitmapFontEntity, LinesOfCharactersAndCharactersOfLines) {
  auto plain = entity("ab\ncd\n");
  EXPECT_EQ(plain->lines, (std::vector<int32_t>{0, 3, 6}));
  EXPECT_EQ(plain->getLineOfChar(0), 0);
  EXPECT_EQ(plain->getLineOfChar(2), 0);
  EXPECT_EQ(plain->getLineOfChar(4), 1);
  EXPECT_EQ(plain->getLineOfChar(6), 3) << "after a final break: the number of entries";
  EXPECT_EQ(plain->getCharAtLine(3), 6);
  EXPECT_EQ(plain->getCharAtLine(1), 3);
  EXPECT_EQ(plain->getCharAtLine(-2), 0);
  auto wrapped = entity("abc def ghi\n", 33);
  EXPECT_EQ(wrapped->lines, (std::vector<int32_t>{0, 4}));
  EXPECT_EQ(wrapped->getLineOfChar(5), 1);
  EXPECT_EQ(wrapped->getLineOfChar(12), 2);
  EXPECT_EQ(wrapped->getCharAtLine(2), 12);
  // Wrapping an empty text leaves the line list empty, so both queries must answer 0 without
  // reading an entry.
  auto empty = entity("", 20);
  EXPECT_EQ(empty->getLineOfChar(0), 0);
  EXPECT_EQ(empty->getCharAtLine(0), 0);

  // The breaks are at 2 and 5. A break at the index itself counts as the previous one; with none
  // before, the answer is 0, and with none after, it is the text length, 8. A password display
  // ignores the breaks.
  auto e = entity("ab\ncd\nef");
  EXPECT_EQ(e->getPreviousNewline(1), 0);
  EXPECT_EQ(e->getPreviousNewline(2), 2);
  EXPECT_EQ(e->getPreviousNewline(7), 5);
  EXPECT_EQ(e->getNextNewline(-4), 2);
  EXPECT_EQ(e->getNextNewline(3), 5);
  EXPECT_EQ(e->getNextNewline(6), 8);
  EXPECT_EQ(plain->getPreviousNewline(6), 6);
  e->set_isPassword(true);
  EXPECT_EQ(e->getNextNewline(0), 8);
}

TEST(BitmapFontEntity, IndexAtPoint) {
  auto e = entity("ab cd \nabc");
  struct Case {
    double x, y;
    int index;
  };
  // The switch to the next index comes at the quad's left edge plus half the advance, with 5
  // halved to 2: -1 + 2 = 1 for "a" and 4 + 2 = 6 for "b". Above the text x no longer matters and
  // the answer is 0; below it, the text length.
  const std::vector<Case> cases = {
      {-20, 3, 0},                               // left of the first line
      {0, 3, 0},                                 // before the middle of "a"
      {1, 3, 1},                                 // at it
      {5, 9, 1},     {6, 9, 2},     {40, 3, 6},  // right of a line that ends with a break: before the break
      {3, -15, 0},                               // above the text
      {40, 12, 10},                              // right of the last line's last character
      {3, 25, 10},                               // below the last line
      {3, 1e12, 10}, {3, -1e12, 0},              // far beyond the integer range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    EXPECT_EQ(e->indexAtPoint(Point(c.x, c.y)), c.index);
  }
  auto wrapped = entity("abc def", 20);
  EXPECT_EQ(wrapped->indexAtPoint(Point(30, 4)), 3) << "before the space that ends the line";
  EXPECT_EQ(wrapped->indexAtPoint(Point(30, 14)), 7);
  auto trailing = entity("ab\n");
  EXPECT_EQ(trailing->indexAtPoint(Point(3, 14)), 3) << "the empty last line";
  EXPECT_EQ(trailing->indexAtPoint(Point(30, 4)), 2);
  EXPECT_EQ(entity("")->indexAtPoint(Point(5, 5)), 0);
}

TEST(BitmapFontEntity, WordBoundaries) {
  auto e = entity("hello world");
  // The boundaries lie at 5 and 6. One directly after the index is passed over, so 4 gives 6 and 5
  // gives 11, the text length.
  EXPECT_EQ(e->nextWordBoundary(0), 5);
  EXPECT_EQ(e->nextWordBoundary(4), 6);
  EXPECT_EQ(e->nextWordBoundary(5), 11);
  EXPECT_EQ(e->nextWordBoundary(8), 11);
  EXPECT_EQ(e->nextWordBoundary(-3), 0);
  EXPECT_EQ(e->previousWordBoundary(11), 6);
  EXPECT_EQ(e->previousWordBoundary(6), 0);
  EXPECT_EQ(e->previousWordBoundary(2), 0);
  // No boundary before a line feed: "$" matches there.
  auto lines = entity("ab\ncd");
  EXPECT_EQ(lines->nextWordBoundary(0), 3);
  EXPECT_EQ(lines->previousWordBoundary(5), 0);
  auto accents = entity("é_a b");
  EXPECT_EQ(accents->nextWordBoundary(0), 3) << "an accented letter is no word character";
  // Passwords show no word breaks, so both directions run to the ends of the text.
  e->set_isPassword(true);
  EXPECT_EQ(e->nextWordBoundary(0), 11);
  EXPECT_EQ(e->previousWordBoundary(11), 0);
}

TEST(BitmapFontEntity, TheWordBoundaryCheckAgreesWithThePattern) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  // The lookaheads rule out the start and end of the subject, so in a two-character string only
  // the place between the two can match. PCRE2_UTF makes "é" one character, and without PCRE2_UCP
  // it does not count as a word character.
  pcre2_code* re = pcre2_compile(reinterpret_cast<PCRE2_SPTR>("(?!^)\\b(?!$)"), PCRE2_ZERO_TERMINATED, PCRE2_UTF,
                                 &error, &offset, nullptr);
  ASSERT_NE(re, nullptr);
  pcre2_match_data* md = pcre2_match_data_create_from_pattern(re, nullptr);
  const std::vector<char32_t> sample = {U'a', U'Z', U'0', U'_', U' ', U'\n', U'\r', U'\t', U'-', U'é', U'™'};
  for (char32_t a : sample) {
    for (char32_t b : sample) {
      std::string pair = quorant::utf8Encode(a) + quorant::utf8Encode(b);
      // pcre2_match returns a negative number when nothing matches, so zero or more means a
      // boundary.
      bool matches = pcre2_match(re, reinterpret_cast<PCRE2_SPTR>(pair.data()), pair.size(), 0, 0, md, nullptr) >= 0;
      EXPECT_EQ(BitmapFontEntity::isWordBoundary(a, b), matches)
          << static_cast<uint32_t>(a) << " " << static_cast<uint32_t>(b);
    }
  }
  pcre2_match_data_free(md);
  pcre2_code_free(re);
}

TEST(BitmapFontEntity, InsertTextCountsCharactersNotBytes) {
  auto e = entity("Äbc");
  e->insertText("é™", 1);
  EXPECT_EQ(e->text, "Äé™bc");
  EXPECT_EQ(e->length(), 5);
  e->insertText("", 0, 2);
  EXPECT_EQ(e->text, "™bc");
  e->insertText("Ä", -1);
  EXPECT_EQ(e->text, "™bcÄ");
  // A length of -1 replaces everything from the position to the end.
  e->insertText("a", 1, -1);
  EXPECT_EQ(e->text, "™a");
  EXPECT_EQ(e->internalCharAt(0), "™");
  EXPECT_EQ(e->internalCharAt(2), "");
  // "™" advances 7, so "a" has its quad at 6, and the caret after it stands at 6 + 5 = 11.
  EXPECT_EQ(e->characterRectangle(2).x, 11);
  // Nothing changes, so nothing is rebuilt.
  mark(*e, 0);
  e->insertText("", -1);
  e->insertText("a", 1, 1);
  EXPECT_TRUE(marked(*e, 0));
  // Positions past the text land at its end.
  e->insertText("b", 40, 3);
  EXPECT_EQ(e->text, "™ab");
  // Position plus length does not fit a 32-bit int here, so the length has to be limited to what
  // remains of the text rather than added as it is.
  e->insertText("", 1, 2147483647);
  EXPECT_EQ(e->text, "™");
  // A broken sequence that the insert completes becomes one character.
  auto broken = entity("ab\xC3");
  EXPECT_EQ(broken->length(), 3);
  // The lone lead byte counted as one character. Joined with this byte it forms "é", so the length
  // stays at 3: characters at the seam have to be counted anew, not added up.
  broken->insertText("\xA9", -1);
  EXPECT_EQ(broken->text, "abé");
  EXPECT_EQ(broken->length(), 3);
  EXPECT_EQ(broken->internalCharAt(2), "é");
  EXPECT_EQ(broken->numQuads, 3);
  auto split = entity("\xC3x\xA9");
  // Removing the "x" brings the two stray bytes together, and three characters become one.
  split->insertText("", 1, 1);
  EXPECT_EQ(split->length(), 1);
}
