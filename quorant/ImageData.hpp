// An image's pixels in memory: 4 bytes per pixel (R, G, B, A), `width` x `height` x 4 bytes, row
// after row. Decoded files keep their top row first; pixels read back from a render target keep
// GL's order, bottom row first. `premultiplied` says whether the colour bytes are already
// multiplied by alpha (what a texture receives).
//
// Colours given to and returned by the pixel operations are 0xAARRGGBB with straight alpha,
// whatever form the bytes are in: a premultiplied store converts on every read and write.
// Block reads and writes use 4 bytes per pixel in the order A, R, G, B, straight alpha, rows top
// first in the store's order.
//
// The arithmetic, in 8-bit channels c and alpha a:
// - premultiplying stores round(c x a / 255); straightening stores round(c x 255 / a), at most
//   255, and 0 when a is 0. A premultiplied value therefore survives straightening and
//   premultiplying again unchanged, and a straight value survives the other way within
//   255 / (2a) (exactly when a is 255).
// - a rectangle covers the columns floor(x) to floor(x) + trunc(width) - 1 and the rows alike;
//   pixels outside the store are skipped on writes and read as 0.
// - `copyPixels` with an alpha image multiplies each source alpha by the alpha image's alpha at
//   the alpha point plus the pixel's offset in the source rectangle (outside it: 0), rounded.
//   Without merging the result replaces the destination pixel, alpha included; with merging it
//   is drawn over it: alpha = as + ad (1 - as), colour = (cs as + cd ad (1 - as)) / alpha, in
//   fractions of 1, rounded to the nearest step (transparent black when alpha is 0).
//
// Nothing here touches GL or shared state: a store can be made and filled on any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "quorant/Dyn.hpp"
#include "quorant/Rectangle.hpp"

namespace quorant {

class ImageData : public HeapObject {
 public:
  // Columns x to x + width - 1 and rows y to y + height - 1 of a store (not clipped).
  struct Region {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
  };

  ImageData() = default;
  // Transparent black, straight alpha.
  ImageData(int32_t w, int32_t h) : width(w), height(h), bytes(byteCount(w, h), 0) {}

  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> bytes;
  bool premultiplied = false;

  static size_t byteCount(int32_t w, int32_t h) {
    return w > 0 && h > 0 ? static_cast<size_t>(w) * static_cast<size_t>(h) * 4 : 0;
  }
  static Region regionOf(const Rectangle& r);
  Region whole() const { return Region{0, 0, width, height}; }

  // A PNG file's pixels (straight alpha, top row first), or null with the reason in `error`. With
  // a largest size, a file whose header says more is refused before its pixels are decoded.
  struct SizeLimit {
    int32_t width = 0;
    int32_t height = 0;
  };
  static Ref<ImageData> decodePng(std::span<const uint8_t> file, std::string& error,
                                  std::optional<SizeLimit> limit = std::nullopt);
  // The pixels as a PNG file with straight alpha, rows in the store's order.
  bool encodePng(std::vector<uint8_t>& file, std::string& error) const;

  // Converts the bytes between straight and premultiplied alpha; nothing when already so.
  void set_premultiplied(bool value);
  // An independent copy, bytes, size and form.
  Ref<ImageData> clone() const;

  bool contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // 0 outside the store.
  uint32_t getPixel32(int32_t x, int32_t y) const;
  void setPixel32(int32_t x, int32_t y, uint32_t argb);
  // Red, green and blue of the colour; the pixel keeps its alpha.
  void setPixelColor(int32_t x, int32_t y, uint32_t argb);
  void fillRect(const Region& region, uint32_t argb);
  // width x height x 4 bytes, A R G B per pixel; 0 for pixels outside the store.
  std::vector<uint8_t> getPixels(const Region& region) const;
  // Writes the bytes pixel by pixel over the region, row by row, until either runs out.
  void setPixels(std::span<const uint8_t> argb, const Region& region);
  // See the arithmetic above. `source` may be this store.
  void copyPixels(const ImageData& source, const Region& sourceRegion, int32_t destX, int32_t destY,
                  const ImageData* alpha = nullptr, int32_t alphaX = 0, int32_t alphaY = 0, bool merge = true);

  static uint8_t premultiplyChannel(uint32_t c, uint32_t a) { return static_cast<uint8_t>((c * a + 127) / 255); }
  static uint8_t straightenChannel(uint32_t c, uint32_t a) {
    if (a == 0) return 0;
    const uint32_t v = (c * 255 + a / 2) / a;
    return static_cast<uint8_t>(v > 255 ? 255 : v);
  }

 private:
  size_t offset(int32_t x, int32_t y) const {
    return (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  }
  // The bytes to store for a straight colour, in this store's form.
  void put(size_t at, uint32_t argb);
  uint32_t get(size_t at) const;
};

}  // namespace quorant
