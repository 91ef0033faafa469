/*
 * Cuts a sheet into cells and maps each drawable character, kept as its UTF-8 bytes, to its cell
 * and advance. The constructor does this in one walk over the layout text; afterwards the lookups
 * and cleanText only read the map, by the same byte strings.
 */
#include "quorant/BitmapFont.hpp"

#include <stdexcept>

#include "quorant/Text.hpp"
#include "quorant/pieces/BitmapFontDefaults.hpp"

namespace quorant {

const std::string BitmapFont::DEFAULT_LAYOUT = pieces::DEFAULT_FONT_LAYOUT;
const std::string BitmapFont::DEFAULT_WIDTHS = pieces::DEFAULT_FONT_WIDTHS;

namespace {

int32_t pixelWidthOf(const Ref<Image>& image) {
  // A null image counts as 0 pixels, which leads to cells of size 0 rather than an error.
  if (!image) return 0;
  return image->data ? image->data->width : static_cast<int32_t>(image->width);
}

int32_t pixelHeightOf(const Ref<Image>& image) {
  if (!image) return 0;
  return image->data ? image->data->height : static_cast<int32_t>(image->height);
}

}  // namespace

// The image is copied here, not moved: the size arguments of the same call read it, and C++ leaves
// open which argument is evaluated first.
BitmapFont::BitmapFont(Ref<Image> image, const std::optional<std::string>& widths,
                       const std::optional<std::string>& layout, std::optional<int32_t> rows,
                       std::optional<int32_t> columns)
    : BitmapFont(image, pixelWidthOf(image), pixelHeightOf(image), widths, layout, rows, columns) {}

BitmapFont::BitmapFont(Ref<Image> image, int32_t pixelWidth, int32_t pixelHeight,
                       const std::optional<std::string>& widths, const std::optional<std::string>& layout,
                       std::optional<int32_t> rows, std::optional<int32_t> columns)
    : image(std::move(image)) {
  const std::string& widthText = widths ? *widths : DEFAULT_WIDTHS;
  const std::string& layoutText = layout ? *layout : DEFAULT_LAYOUT;
  const int32_t rowCount = rows.value_or(DEFAULT_ROWS);
  const int32_t columnCount = columns.value_or(DEFAULT_COLUMNS);
  // Has to come before the two divisions below.
  if (rowCount <= 0 || columnCount <= 0) throw std::invalid_argument("BitmapFont: rows and columns must be positive");

  // Integer division: a sheet 130 pixels wide in 8 columns has cells of 16, and the last 2 pixels
  // belong to none.
  width = pixelWidth / columnCount;
  height = pixelHeight / rowCount;
  defaultKerning = width;

  // Both texts are walked by character, so a width digit pairs with the layout character at the
  // same character position even when the layout holds multi-byte characters.
  const std::vector<char32_t> digits = utf8Codepoints(widthText);
  int32_t column = 0;
  int32_t row = 0;
  size_t index = 0;
  // The index counts line feeds too, so a line feed in the layout uses up a width digit.
  for (size_t pos = 0; pos < layoutText.size(); ++index) {
    const size_t start = pos;
    const char32_t c = utf8Next(layoutText, pos);
    if (c == U'\n') {
      column = 0;
      ++row;
      continue;
    }
    // The wrap waits for the next character, so a full row followed by a line feed moves down one
    // row, not two.
    if (column >= columnCount) {
      column = 0;
      ++row;
    }
    std::string_view ch(layoutText.data() + start, pos - start);
    if (glyphs.find(ch) == glyphs.end()) {
      // A missing or non-digit width counts as 0, the full advance. With 16-pixel cells a digit 3
      // gives 16 - 3 = 13.
      const char32_t d = index < digits.size() ? digits[index] : U'0';
      const int32_t digit = d >= U'0' && d <= U'9' ? static_cast<int32_t>(d - U'0') : 0;
      std::string key(ch);
      glyphs.emplace(key, pieces::BitmapFontGlyph(key, column * width, row * height, 1, defaultKerning - digit));
    }
    ++column;
  }
}

const pieces::BitmapFontGlyph* BitmapFont::glyphOf(std::string_view character) const {
  // The pointer stays valid while other glyphs are added, since unordered_map does not move its
  // elements; erasing the entry ends it.
  auto it = glyphs.find(character);
  return it == glyphs.end() ? nullptr : &it->second;
}

const pieces::BitmapFontGlyph* BitmapFont::glyphOf(char32_t character) const {
  // Encoded on the stack: layout and drawing look up every character of a text.
  char buf[4];
  return glyphOf(std::string_view(buf, utf8EncodeTo(character, buf)));
}

std::string BitmapFont::cleanText(std::string_view text) const {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    size_t start = pos;
    char32_t c = utf8Next(text, pos);
    std::string_view ch = text.substr(start, pos - start);
    if (c == U'\n' || c == U'\r' || glyphs.find(ch) != glyphs.end()) out.append(ch);
  }
  return out;
}

}  // namespace quorant
