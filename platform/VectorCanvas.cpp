#include "platform/VectorCanvas.hpp"

#include <cairo.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// On a machine that keeps the low byte first, R, G, B, A bytes and a word of A R G B from the
// high byte differ by the exchange of the first and third bytes: made on whole words, which the
// compiler makes many at a time.
constexpr bool LOW_BYTE_FIRST = std::endian::native == std::endian::little;
inline uint32_t redAndBlueSwapped(uint32_t w) { return (w & 0xFF00FF00u) | ((w & 0xFFu) << 16) | ((w >> 16) & 0xFFu); }

// `n` pixels of R, G, B, A bytes into words of A R G B from the high byte.
void toWords(const uint8_t* from, uint8_t* to, size_t n) {
  for (size_t i = 0; i < n; ++i, from += 4) {
    uint32_t word = 0;
    if constexpr (LOW_BYTE_FIRST) {
      std::memcpy(&word, from, 4);
      word = redAndBlueSwapped(word);
    } else {
      word = (static_cast<uint32_t>(from[3]) << 24) | (static_cast<uint32_t>(from[0]) << 16) |
             (static_cast<uint32_t>(from[1]) << 8) | static_cast<uint32_t>(from[2]);
    }
    std::memcpy(to + i * 4, &word, 4);
  }
}

// And back.
void toBytes(const uint8_t* from, uint8_t* to, size_t n) {
  for (size_t i = 0; i < n; ++i, to += 4) {
    uint32_t word = 0;
    std::memcpy(&word, from + i * 4, 4);
    if constexpr (LOW_BYTE_FIRST) {
      word = redAndBlueSwapped(word);
      std::memcpy(to, &word, 4);
    } else {
      to[0] = static_cast<uint8_t>(word >> 16);
      to[1] = static_cast<uint8_t>(word >> 8);
      to[2] = static_cast<uint8_t>(word);
      to[3] = static_cast<uint8_t>(word >> 24);
    }
  }
}

}  // namespace

struct VectorCanvas::Handles {
  cairo_surface_t* surface = nullptr;
  cairo_t* context = nullptr;
};

VectorCanvas::VectorCanvas(int32_t width, int32_t height) : handles_(std::make_unique<Handles>()) {
  if (width > 0 && height > 0) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
      handles_->surface = s;
      width_ = width;
      height_ = height;
    } else {
      cairo_surface_destroy(s);
    }
  }
  // A canvas without pixels still keeps a path and settings: a context over an empty surface.
  if (!handles_->surface) handles_->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
  handles_->context = cairo_create(handles_->surface);
}

VectorCanvas::~VectorCanvas() {
  cairo_destroy(handles_->context);
  cairo_surface_destroy(handles_->surface);
}

void VectorCanvas::PathBounds::add(double x, double y) {
  if (!any) {
    any = true;
    left = right = x;
    top = bottom = y;
    return;
  }
  // A coordinate that is no number stays in the box as one (the box then bounds nothing).
  left = std::isnan(x) ? x : std::min(left, x);
  right = std::isnan(x) ? x : std::max(right, x);
  top = std::isnan(y) ? y : std::min(top, y);
  bottom = std::isnan(y) ? y : std::max(bottom, y);
}

void VectorCanvas::PathBounds::moveTo(double x, double y) {
  add(x, y);
  pen = true;
  penX = startX = x;
  penY = startY = y;
}

void VectorCanvas::PathBounds::segmentTo(double x, double y) {
  // Further apart than the library's fixed-point steps can merge.
  constexpr double APART = 1.0 / 16;
  if (std::fabs(x - penX) >= APART || std::fabs(y - penY) >= APART) drawn = true;
  penX = x;
  penY = y;
}

// The library's own rules for the pen: a line or curve without one starts where it is given
// (a curve at its first control point), a close goes back to the start of its part of the path.
void VectorCanvas::newPath() {
  cairo_new_path(handles_->context);
  bounds_ = {};
}
void VectorCanvas::moveTo(double x, double y) {
  cairo_move_to(handles_->context, x, y);
  bounds_.moveTo(x, y);
}
void VectorCanvas::lineTo(double x, double y) {
  cairo_line_to(handles_->context, x, y);
  if (!bounds_.pen) return bounds_.moveTo(x, y);
  bounds_.add(x, y);
  bounds_.segmentTo(x, y);
}
void VectorCanvas::curveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
  cairo_curve_to(handles_->context, x1, y1, x2, y2, x3, y3);
  if (!bounds_.pen) bounds_.moveTo(x1, y1);
  bounds_.add(x1, y1);
  bounds_.add(x2, y2);
  bounds_.add(x3, y3);
  bounds_.segmentTo(x3, y3);
}
void VectorCanvas::closePath() {
  cairo_close_path(handles_->context);
  if (!bounds_.pen) return;
  bounds_.penX = bounds_.startX;
  bounds_.penY = bounds_.startY;
}

std::vector<VectorCanvas::PathElement> VectorCanvas::path() const {
  std::vector<PathElement> out;
  cairo_path_t* p = cairo_copy_path(handles_->context);
  if (p->status == CAIRO_STATUS_SUCCESS) {
    for (int i = 0; i < p->num_data; i += p->data[i].header.length) {
      const cairo_path_data_t* d = &p->data[i];
      PathElement e;
      switch (d->header.type) {
        case CAIRO_PATH_MOVE_TO:
          e.kind = PathElement::Kind::MOVE_TO;
          break;
        case CAIRO_PATH_LINE_TO:
          e.kind = PathElement::Kind::LINE_TO;
          break;
        case CAIRO_PATH_CURVE_TO:
          e.kind = PathElement::Kind::CURVE_TO;
          break;
        case CAIRO_PATH_CLOSE_PATH:
          e.kind = PathElement::Kind::CLOSE_PATH;
          break;
      }
      for (int j = 1; j < d->header.length; ++j) e.points.emplace_back(d[j].point.x, d[j].point.y);
      out.push_back(std::move(e));
    }
  }
  cairo_path_destroy(p);
  return out;
}

void VectorCanvas::setLineWidth(double width) { cairo_set_line_width(handles_->context, width); }
double VectorCanvas::lineWidth() const { return cairo_get_line_width(handles_->context); }

void VectorCanvas::setLineCap(LineCap cap) {
  cairo_set_line_cap(handles_->context, static_cast<cairo_line_cap_t>(static_cast<int32_t>(cap)));
}
VectorCanvas::LineCap VectorCanvas::lineCap() const {
  return static_cast<LineCap>(static_cast<int32_t>(cairo_get_line_cap(handles_->context)));
}

void VectorCanvas::setLineJoin(LineJoin join) {
  cairo_set_line_join(handles_->context, static_cast<cairo_line_join_t>(static_cast<int32_t>(join)));
}
VectorCanvas::LineJoin VectorCanvas::lineJoin() const {
  return static_cast<LineJoin>(static_cast<int32_t>(cairo_get_line_join(handles_->context)));
}

void VectorCanvas::setSourceRgba(double r, double g, double b, double a) {
  cairo_set_source_rgba(handles_->context, r, g, b, a);
}

bool VectorCanvas::strokeMissesCanvas() const {
  // Only a path that surely inks something: an empty stroke is measured by the library as a
  // box at the corner, which then counts as inked.
  if (!bounds_.any || !bounds_.drawn || cairo_status(handles_->context) != CAIRO_STATUS_SUCCESS) return false;
  const double width = cairo_get_line_width(handles_->context);
  if (!(width >= 1.0 / 16) || !std::isfinite(width)) return false;
  // Within the library's fixed-point range, where its edges lie where the points say.
  constexpr double SAFE = 1 << 22;
  const PathBounds& b = bounds_;
  if (!(b.left >= -SAFE && b.right <= SAFE && b.top >= -SAFE && b.bottom <= SAFE)) return false;
  // How far beyond its points the stroke can reach: a miter join at most half the library's limit
  // of 10 widths, caps and round joins less; taken twice over, with room for the rounding.
  const double reach = 10 * width + 4;
  return b.right + reach <= -2 || b.bottom + reach <= -2 || b.left - reach >= width_ + 1 ||
         b.top - reach >= height_ + 1;
}

VectorCanvas::Box VectorCanvas::strokePreserve(std::span<uint8_t> rgba) {
  const size_t pixels = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  if (pixels == 0 || rgba.size() != pixels * 4) return {};
  // The world strokes a string for every balloon and a line for every bobber, in view or not:
  // measuring the stroke of one far off is as dear as drawing it, for an empty box.
  if (strokeMissesCanvas()) return {};
  cairo_surface_t* s = handles_->surface;
  cairo_t* c = handles_->context;
  const int stride = cairo_image_surface_get_stride(s);

  // Only the pixels the stroke can ink go across and back: a short line on a large canvas would
  // otherwise convert the whole of it twice (the world's strings and fishing lines stroke dozens
  // of times a frame). The rest of the drawing library's copy is never read out, so it may lag.
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  cairo_stroke_extents(c, &x1, &y1, &x2, &y2);
  int32_t left = 0, top = 0, right = width_, bottom = height_;
  if (std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2)) {
    // A pixel of margin round the inked box, for the antialiased edge.
    const auto clampTo = [](double v, int32_t most) {
      return static_cast<int32_t>(std::max(0.0, std::min(v, static_cast<double>(most))));
    };
    left = clampTo(std::floor(x1) - 1, width_);
    top = clampTo(std::floor(y1) - 1, height_);
    right = clampTo(std::ceil(x2) + 1, width_);
    bottom = clampTo(std::ceil(y2) + 1, height_);
  }
  if (left >= right || top >= bottom) return {};

  // In: R, G, B, A bytes become one word per pixel, A R G B from the high byte.
  cairo_surface_flush(s);
  unsigned char* rows = cairo_image_surface_get_data(s);
  for (int32_t y = top; y < bottom; ++y) {
    uint8_t* row = rows + static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(left) * 4;
    const uint8_t* from = rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) + left) * 4;
    toWords(from, row, static_cast<size_t>(right - left));
  }
  cairo_surface_mark_dirty_rectangle(s, left, top, right - left, bottom - top);

  cairo_stroke_preserve(c);
  cairo_surface_flush(s);

  // Out: the words back into R, G, B, A bytes.
  for (int32_t y = top; y < bottom; ++y) {
    const uint8_t* row = rows + static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(left) * 4;
    uint8_t* to = rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) + left) * 4;
    toBytes(row, to, static_cast<size_t>(right - left));
  }
  return {left, top, right, bottom};
}

}  // namespace platform
