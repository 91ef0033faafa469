// A fixed-size bitmap font read through FreeType (the misc-fixed fonts of the system's X font
// package), giving each character as a grid of on/off pixels in the font's own cell.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace assetgen {

// On/off pixels, row after row.
struct Bits {
  int w = 0;
  int h = 0;
  std::vector<uint8_t> px;

  Bits() = default;
  Bits(int width, int height) : w(width), h(height), px(static_cast<size_t>(width * height), 0) {}
  bool get(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && px[static_cast<size_t>(y * w + x)]; }
  void set(int x, int y, bool on = true) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y * w + x)] = on ? 1 : 0;
  }
  int inkInColumn(int x) const;
  int inkInRow(int y) const;
  // The first and the last column holding ink; {w, -1} when there is none.
  std::pair<int, int> inkColumns() const;
  // Rows written as strings of '#' and '.', all of one length.
  static Bits parse(const std::vector<std::string>& rows);
};

class FontSource {
 public:
  // Raises std::runtime_error when the file cannot be opened as a fixed-size font.
  explicit FontSource(const std::string& path);
  // The path of one of the system's misc-fixed fonts by its name ("6x10").
  static std::string miscFont(std::string_view name);
  ~FontSource();
  FontSource(const FontSource&) = delete;
  FontSource& operator=(const FontSource&) = delete;

  int cellWidth() const { return cellWidth_; }
  int cellHeight() const { return cellHeight_; }
  // The character in a cell-sized grid (its baseline where the font puts it), or nothing when
  // the font lacks it.
  std::optional<Bits> glyph(char32_t c) const;

 private:
  void* library_ = nullptr;
  void* face_ = nullptr;
  int cellWidth_ = 0;
  int cellHeight_ = 0;
  int ascent_ = 0;
  std::string path_;
};

}  // namespace assetgen
