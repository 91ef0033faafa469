// A bitmap font: one sheet image and the glyph of each drawable character.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "quorant/Dyn.hpp"

namespace quorant {

class Image;

struct Glyph {
  double x = 0, y = 0;          // cell position on the sheet
  double width = 0, height = 0;  // cell size
  double advance = 0;            // horizontal advance in pixels
};

class BitmapFont {
 public:
  Ref<HeapObject> image;  // the sheet (an Image once the image classes exist)
  double width = 0;
  double defaultKerning = 0;
  double height = 0;
  std::unordered_map<std::string, Glyph, TransparentStringHash, std::equal_to<>> glyphs;

  // The characters of text that this font can draw, plus line feeds and carriage returns.
  // Characters are code points: "é" is one character.
  std::string cleanText(std::string_view text) const;
};

}  // namespace quorant
