/*
 * Draws whole pixels into a row-by-row buffer and measures how visibly a tile repeats. The shapes
 * write through set, which drops pixels off the canvas, and read through get, which gives CLEAR
 * there, so they need no clipping of their own. Only the whole-canvas fill writes to the buffer
 * directly.
 */
#include "PixelImage.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen {

// A negative size becomes 0. The buffer size is computed from w_ and h_, so these must stay
// declared before px_.
PixelImage::PixelImage(int width, int height, Rgba fill)
    : w_(std::max(0, width)), h_(std::max(0, height)), px_(static_cast<size_t>(w_) * static_cast<size_t>(h_), fill) {}

void PixelImage::fill(Rgba c) { std::fill(px_.begin(), px_.end(), c); }

void PixelImage::fillRect(Rect r, Rgba c) {
  for (int y = r.y; y < r.bottom(); ++y)
    for (int x = r.x; x < r.right(); ++x) set(x, y, c);
}

void PixelImage::hline(int x, int y, int length, Rgba c) {
  for (int i = 0; i < length; ++i) set(x + i, y, c);
}

void PixelImage::vline(int x, int y, int length, Rgba c) {
  for (int i = 0; i < length; ++i) set(x, y + i, c);
}

void PixelImage::strokeRect(Rect r, Rgba c) {
  // Without this check a rectangle of height 0 would still draw its bottom line, one row above
  // r.y.
  if (r.w <= 0 || r.h <= 0) return;
  hline(r.x, r.y, r.w, c);
  hline(r.x, r.bottom() - 1, r.w, c);
  vline(r.x, r.y, r.h, c);
  vline(r.right() - 1, r.y, r.h, c);
}

void PixelImage::setWrapped(Rect tile, int x, int y, Rgba c) {
  if (tile.w <= 0 || tile.h <= 0) return;
  // The remainder of a negative number is negative in C++, hence the second step: 3 pixels left of
  // a 16-wide tile gives -3, then 13.
  int lx = ((x - tile.x) % tile.w + tile.w) % tile.w;
  int ly = ((y - tile.y) % tile.h + tile.h) % tile.h;
  set(tile.x + lx, tile.y + ly, c);
}

void PixelImage::bevel(Rect r, Rgba light, Rgba dark) {
  if (r.w <= 0 || r.h <= 0) return;
  // The light lines stop one pixel short, leaving the top-right and bottom-left corners to the
  // dark lines.
  hline(r.x, r.y, r.w - 1, light);
  vline(r.x, r.y, r.h - 1, light);
  hline(r.x, r.bottom() - 1, r.w, dark);
  vline(r.right() - 1, r.y, r.h, dark);
}

void PixelImage::outline(Rect r, Rgba c) {
  // Marks are collected first and drawn afterwards; drawn at once, a new outline pixel would count
  // as opaque for the next one and the outline would spread.
  std::vector<std::pair<int, int>> marks;
  for (int y = r.y; y < r.bottom(); ++y) {
    for (int x = r.x; x < r.right(); ++x) {
      if (!get(x, y).transparent()) continue;
      auto opaque = [&](int nx, int ny) {
        // Neighbours outside the rectangle do not count, so a sprite next to it on the same sheet
        // causes no outline here.
        return nx >= r.x && ny >= r.y && nx < r.right() && ny < r.bottom() && !get(nx, ny).transparent();
      };
      if (opaque(x - 1, y) || opaque(x + 1, y) || opaque(x, y - 1) || opaque(x, y + 1)) marks.emplace_back(x, y);
    }
  }
  for (auto [x, y] : marks) set(x, y, c);
}

void PixelImage::blit(const PixelImage& src, int x, int y) {
  for (int sy = 0; sy < src.height(); ++sy)
    for (int sx = 0; sx < src.width(); ++sx) {
      Rgba c = src.get(sx, sy);
      // A partly transparent source pixel replaces the target, alpha included; nothing is mixed.
      if (!c.transparent()) set(x + sx, y + sy, c);
    }
}

PixelImage PixelImage::crop(Rect r) const {
  // The result is always the size of the rectangle; parts beyond the canvas come out clear.
  PixelImage out(r.w, r.h);
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) out.set(x, y, get(r.x + x, r.y + y));
  return out;
}

int PixelImage::opaqueCount(Rect r) const {
  int n = 0;
  for (int y = r.y; y < r.bottom(); ++y)
    for (int x = r.x; x < r.right(); ++x)
      if (contains(x, y) && !get(x, y).transparent()) ++n;
  return n;
}

namespace {
// Only brightness and alpha count, so two hues of equal luma show no step.
double step(Rgba a, Rgba b) {
  return std::abs(a.luma() - b.luma()) + std::abs(static_cast<double>(a.a) - static_cast<double>(b.a));
}
}  // namespace

double seamContrast(const PixelImage& img, Rect tile) {
  if (tile.w < 2 || tile.h < 2) return 0;
  double inner = 0, seam = 0;
  int innerN = 0, seamN = 0;
  for (int y = 0; y < tile.h; ++y) {
    for (int x = 0; x < tile.w; ++x) {
      Rgba c = img.get(tile.x + x, tile.y + y);
      Rgba right = img.get(tile.x + (x + 1) % tile.w, tile.y + y);
      Rgba down = img.get(tile.x + x, tile.y + (y + 1) % tile.h);
      // The last column and row compare with the first ones through the wrap. A 16 by 16 tile has
      // 480 inner steps and 32 seam steps.
      bool seamX = x == tile.w - 1, seamY = y == tile.h - 1;
      (seamX ? seam : inner) += step(c, right);
      (seamX ? seamN : innerN) += 1;
      (seamY ? seam : inner) += step(c, down);
      (seamY ? seamN : innerN) += 1;
    }
  }
  double innerMean = inner / innerN, seamMean = seam / seamN;
  // A tile that is flat inside but has a visible seam would divide by zero, so it gets a huge
  // value instead.
  if (innerMean == 0) return seamMean == 0 ? 0 : 1e9;
  return seamMean / innerMean;
}

}  // namespace assetgen
