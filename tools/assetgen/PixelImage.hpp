// An RGBA pixel canvas and the pixel-art drawing primitives every image family shares.
//
// Drawing is whole-pixel: no anti-aliasing, no blending inside sprites. Light falls from the
// top left, so raised shapes get a lighter top/left edge and a darker bottom/right edge.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetgen {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
  bool transparent() const { return a == 0; }
  // Relative luminance on the 0..255 scale (Rec. 601 weights).
  double luma() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
};

inline constexpr Rgba CLEAR{0, 0, 0, 0};

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  int right() const { return x + w; }
  int bottom() const { return y + h; }
};

class PixelImage {
 public:
  PixelImage() = default;
  PixelImage(int width, int height, Rgba fill = CLEAR);

  int width() const { return w_; }
  int height() const { return h_; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  Rgba get(int x, int y) const { return contains(x, y) ? px_[index(x, y)] : CLEAR; }
  // Pixels outside the canvas are ignored, so shapes may overhang the edge.
  void set(int x, int y, Rgba c) {
    if (contains(x, y)) px_[index(x, y)] = c;
  }
  const std::vector<Rgba>& pixels() const { return px_; }
  Rgba* data() { return px_.data(); }

  void fill(Rgba c);
  void fillRect(Rect r, Rgba c);
  void hline(int x, int y, int length, Rgba c);
  void vline(int x, int y, int length, Rgba c);
  // A one-pixel frame just inside the rectangle.
  void strokeRect(Rect r, Rgba c);
  // Sets a pixel of a tile, wrapping the coordinates inside `tile`, so that a cluster drawn across
  // one edge continues on the opposite edge and the tile repeats without a seam.
  void setWrapped(Rect tile, int x, int y, Rgba c);
  // Light from the top left: the top row and left column of `r` in `light`, the bottom row and
  // right column in `dark` (the two corners they share go to the darker side).
  void bevel(Rect r, Rgba light, Rgba dark);
  // Draws a one-pixel `outline` around every opaque shape in `r`: each transparent pixel with an
  // opaque 4-neighbour becomes the outline colour. Keeps items readable at 16 px.
  void outline(Rect r, Rgba c);
  // Copies `src` with its top-left corner at (x, y); transparent source pixels leave the canvas.
  void blit(const PixelImage& src, int x, int y);
  // The pixels of `r` as a new image.
  PixelImage crop(Rect r) const;

  int opaqueCount(Rect r) const;

 private:
  size_t index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x); }
  int w_ = 0, h_ = 0;
  std::vector<Rgba> px_;
};

// How visible the seams are when `tile` of `img` is repeated next to itself: the mean colour
// step across the wrap-around edges divided by the mean step between neighbours inside the
// tile. About 1 or less tiles cleanly; well above 1 shows a grid. A flat tile gives 0.
double seamContrast(const PixelImage& img, Rect tile);

}  // namespace assetgen
