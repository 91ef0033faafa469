/*
 * Draws shapes, shaded boxes, text and small bitmaps into a PixelImage, one whole pixel at a time
 * with no smoothing. Ellipses, balls and triangles walk their bounding box and test each pixel at
 * its centre, half a pixel in from its corner. No state is kept between calls: colours come in
 * ready or as steps along a palette ramp, and chance comes from the caller's generator. addSheets
 * ties drawing functions to the catalog, which runs them later.
 */
#include "Art.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace assetgen::art {

void ellipse(PixelImage& img, double cx, double cy, double rx, double ry, Rgba c) {
  if (rx <= 0 || ry <= 0) return;
  int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
  int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // With centre 2 and radius 2 on both axes this gives a 4 x 4 block without its corners:
      // pixel (0, 0) sums to 0.5625 + 0.5625 = 1.125, while (1, 0) sums to 0.625 and is drawn.
      double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) img.set(x, y, c);
    }
}

void ball(PixelImage& img, const Palette& pal, double cx, double cy, double r, std::string_view colour) {
  int x0 = static_cast<int>(std::floor(cx - r)), x1 = static_cast<int>(std::ceil(cx + r));
  int y0 = static_cast<int>(std::floor(cy - r)), y1 = static_cast<int>(std::ceil(cy + r));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      double dx = (x + 0.5 - cx) / r, dy = (y + 0.5 - cy) / r;
      double d = dx * dx + dy * dy;
      if (d > 1.0) continue;
      // Distance from a light spot up and to the left decides the shade.
      double lx = dx + 0.45, ly = dy + 0.45;
      double l = std::sqrt(lx * lx + ly * ly);
      // The light test comes first, so the lighter cap reaches the edge near the light spot;
      // elsewhere the outer ring (d above 0.8) is darkened. The centre has l of about 0.64 and d =
      // 0, so it keeps the base colour.
      int step = l < 0.45 ? 1 : (l > 1.25 || d > 0.8 ? -1 : 0);
      if (l < 0.2 && r >= 4) step = 2;
      img.set(x, y, pal.shade(colour, step));
    }
}

void line(PixelImage& img, int x0, int y0, int x1, int y1, Rgba c) {
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  // err holds the balance between the axes; dy is kept negative so that one sum serves both tests.
  // From (0, 0) to (3, 1) it starts at 3 - 1 = 2 and visits (0, 0), (1, 0), (2, 1), (3, 1).
  int err = dx + dy;
  for (;;) {
    img.set(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    // Taken once before both tests, since the first step changes err and the second must still
    // judge the old balance. When both fire, the step is diagonal.
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void thickLine(PixelImage& img, int x0, int y0, int x1, int y1, int width, Rgba c) {
  // An even width leans right and down: width 3 gives offsets -1 to 1, width 2 gives 0 to 1. Width
  // 0 still draws one line, as width 1 does.
  int lo = -(width - 1) / 2, hi = width / 2;
  for (int oy = lo; oy <= hi; ++oy)
    for (int ox = lo; ox <= hi; ++ox) line(img, x0 + ox, y0 + oy, x1 + ox, y1 + oy, c);
}

void triangle(PixelImage& img, double x0, double y0, double x1, double y1, double x2, double y2, Rgba c) {
  int minX = static_cast<int>(std::floor(std::min({x0, x1, x2})));
  int maxX = static_cast<int>(std::ceil(std::max({x0, x1, x2})));
  int minY = static_cast<int>(std::floor(std::min({y0, y1, y2})));
  int maxY = static_cast<int>(std::ceil(std::max({y0, y1, y2})));
  auto edge = [](double ax, double ay, double bx, double by, double px, double py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
  };
  double area = edge(x0, y0, x1, y1, x2, y2);
  if (area == 0) return;
  for (int y = minY; y <= maxY; ++y)
    for (int x = minX; x <= maxX; ++x) {
      double px = x + 0.5, py = y + 0.5;
      // Dividing by the signed area makes the weights positive inside for either winding. A centre
      // exactly on an edge counts as inside: for (0, 0), (4, 0), (0, 4) pixel (3, 0) has weights
      // 0, 0.875 and 0.125 and is drawn.
      double w0 = edge(x1, y1, x2, y2, px, py) / area;
      double w1 = edge(x2, y2, x0, y0, px, py) / area;
      double w2 = edge(x0, y0, x1, y1, px, py) / area;
      if (w0 >= 0 && w1 >= 0 && w2 >= 0) img.set(x, y, c);
    }
}

void raisedBox(PixelImage& img, const Palette& pal, Rect r, std::string_view colour) {
  img.fillRect(r, pal[colour]);
  img.bevel(r, pal.shade(colour, 1), pal.shade(colour, -1));
}

void sunkenWell(PixelImage& img, const Palette& pal, Rect r, std::string_view colour) {
  img.fillRect(r, pal.shade(colour, -1));
  img.bevel(r, pal.shade(colour, -2), pal.shade(colour, 1));
}

void recolour(PixelImage& img, Rect r, Rgba c) {
  for (int y = r.y; y < r.bottom(); ++y)
    for (int x = r.x; x < r.right(); ++x)
      if (!img.get(x, y).transparent()) img.set(x, y, c);
}

void clusters(PixelImage& img, Rect tile, Rng& rng, int count, const std::vector<Rgba>& colours, int maxSize) {
  if (colours.empty()) return;
  for (int i = 0; i < count; ++i) {
    // Each cluster asks the generator four times in a fixed order, whatever comes out; another
    // order or an extra call changes the clusters that follow.
    int x = tile.x + rng.below(tile.w), y = tile.y + rng.below(tile.h);
    Rgba c = colours[static_cast<size_t>(rng.below(static_cast<int>(colours.size())))];
    int size = 1 + rng.below(maxSize);
    img.setWrapped(tile, x, y, c);
    // Size 2 adds the pixel to the right, size 3 also the one below; larger sizes draw the same
    // three pixels.
    if (size >= 2) img.setWrapped(tile, x + 1, y, c);
    if (size >= 3) img.setWrapped(tile, x, y + 1, c);
  }
}

double bayer(int x, int y) {
  static constexpr int M[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // The double modulo maps negative coordinates into 0 to 3, so -1 becomes 3. Adding 0.5 keeps the
  // result between 1/32 and 31/32, so in dither an amount of 0 takes no pixel of b and 1 takes
  // them all.
  return (M[((y % 4) + 4) % 4][((x % 4) + 4) % 4] + 0.5) / 16.0;
}

void dither(PixelImage& img, Rect r, Rgba a, Rgba b, double amount) {
  // The threshold follows image coordinates, not the rectangle's corner, so the pattern runs on
  // unbroken across neighbouring rectangles.
  for (int y = r.y; y < r.bottom(); ++y)
    for (int x = r.x; x < r.right(); ++x) img.set(x, y, bayer(x, y) < amount ? b : a);
}

namespace {

struct LetterShape {
  char c;
  // The text function reads five characters from each of the seven rows without a length check, so
  // a new letter must fill them all.
  std::array<const char*, 7> rows;
};

// 5 x 7 capitals, digits and signs; '#' is ink.
constexpr LetterShape LETTERS[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
    {'J', {"..###", "...#.", "...#.", "...#.", "#..#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".....", "..#.."}},
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
};

const LetterShape* letter(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (const auto& l : LETTERS)
    if (l.c == c) return &l;
  return nullptr;
}

}  // namespace

int textWidth(std::string_view t, int scale) {
  if (t.empty()) return 0;
  // A letter takes five columns and one of gap, and the last gap is taken off: two letters at
  // scale 2 are 2 * 12 - 2 = 22 wide.
  return static_cast<int>(t.size()) * 6 * scale - scale;
}

void text(PixelImage& img, int x, int y, std::string_view t, Rgba c, int scale) {
  for (char ch : t) {
    if (const LetterShape* l = letter(ch)) {
      for (int ry = 0; ry < 7; ++ry)
        for (int rx = 0; rx < 5; ++rx)
          if (l->rows[static_cast<size_t>(ry)][rx] == '#')
            img.fillRect({x + rx * scale, y + ry * scale, scale, scale}, c);
    }
    // Moves on for unknown characters too, which leaves a blank and keeps the layout in step with
    // textWidth.
    x += 6 * scale;
  }
}

void pattern(PixelImage& img, int x, int y, const std::vector<std::string_view>& rows,
             const std::vector<std::pair<char, Rgba>>& keys) {
  // Rows may differ in length. If a character is listed twice in keys, the later colour wins.
  for (size_t ry = 0; ry < rows.size(); ++ry)
    for (size_t rx = 0; rx < rows[ry].size(); ++rx)
      for (const auto& [k, c] : keys)
        if (rows[ry][rx] == k) img.set(x + static_cast<int>(rx), y + static_cast<int>(ry), c);
}

void addSheets(Catalog& catalog, const GenContext& ctx, const std::vector<Sheet>& sheets) {
  // The palette is fetched here, at declaration, and the draw functions keep only a pointer to it,
  // so ctx must outlive any later making of these images.
  const Palette* pal = &ctx.palette();
  for (const Sheet& sh : sheets) {
    auto draw = sh.draw;
    catalog.addImage(sh.path, {sh.width, sh.height, sh.regions}, {GenContext::PALETTE_FILE},
                     [pal, draw] { return draw(*pal); });
  }
}

PixelImage scaled(const PixelImage& src, int w, int h) {
  PixelImage out(w, h);
  // Multiplying before dividing keeps the fraction: 2 columns stretched to 5 read source columns
  // 0, 0, 0, 1, 1.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.set(x, y, src.get(x * src.width() / w, y * src.height() / h));
  return out;
}

void blitScaled(PixelImage& img, const PixelImage& src, int x, int y, int factor) {
  for (int sy = 0; sy < src.height(); ++sy)
    for (int sx = 0; sx < src.width(); ++sx) {
      Rgba c = src.get(sx, sy);
      if (!c.transparent()) img.fillRect({x + sx * factor, y + sy * factor, factor, factor}, c);
    }
}

void blitMirrored(PixelImage& img, const PixelImage& src, int x, int y) {
  for (int sy = 0; sy < src.height(); ++sy)
    for (int sx = 0; sx < src.width(); ++sx) {
      // Only the source column is turned round; x stays the left edge of the result.
      Rgba c = src.get(src.width() - 1 - sx, sy);
      if (!c.transparent()) img.set(x + sx, y + sy, c);
    }
}

}  // namespace assetgen::art
