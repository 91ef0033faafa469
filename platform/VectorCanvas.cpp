#include "platform/VectorCanvas.hpp"

#include <cairo.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <optional>
#include <tuple>
#include <utility>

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

// One call that made the current path.
struct PathStep {
  VectorCanvas::PathElement::Kind kind = VectorCanvas::PathElement::Kind::MOVE_TO;
  double v[6] = {};
};

// The extremes of what a stroke can ink, as x1, y1 (least) and x2, y2 (greatest); x1 > x2 when
// it inks nothing.
struct Extents {
  double x1 = HUGE_VAL, y1 = HUGE_VAL, x2 = -HUGE_VAL, y2 = -HUGE_VAL;
  void add(double x, double y) {
    x1 = std::min(x1, x);
    y1 = std::min(y1, y);
    x2 = std::max(x2, x);
    y2 = std::max(y2, y);
  }
  void addSquare(double x, double y, double r) {
    add(x - r, y - r);
    add(x + r, y + r);
  }
};

// The extremes of the outline the library strokes a path of straight lines into, reckoned from the
// path's points as it rounds them (to 1/256 of a pixel): each line's four corners, half the line
// width to either side; a square cap's two corners half the width further on; the line width's
// circle round a round cap or corner; the tip of a miter corner where the library makes one (it
// bevels a corner whose miter would be longer than its limit in line widths, and a bevel adds
// nothing to the corners); a line of no length the square or circle of its caps. The library asked
// instead costs a second stroke of the whole path. None for a path with curves, or with points
// the library cannot hold as they are.
std::optional<Extents> reckonedExtents(const std::vector<PathStep>& steps, double lineWidth, VectorCanvas::LineCap cap,
                                       VectorCanvas::LineJoin join, double miterLimit) {
  using Kind = VectorCanvas::PathElement::Kind;
  using LineCap = VectorCanvas::LineCap;
  using LineJoin = VectorCanvas::LineJoin;
  struct P {
    double x = 0, y = 0;
    bool operator==(const P&) const = default;
  };
  // Well inside the library's fixed-point range of 2^23 pixels.
  constexpr double MOST = 1 << 22;
  const double hw = lineWidth / 2;
  Extents e;
  if (!(hw > 0)) return e;
  std::vector<P> points;  // the sub-path's points, none the same as the one before
  std::vector<P> along;   // the unit vector along each of its lines
  bool drawn = false;     // whether the sub-path has a line (a move alone draws nothing)
  bool pen = false;
  P start;
  const auto finish = [&](bool closed) {
    if (!drawn) return;
    if (closed && points.size() > 1 && points.back() == points.front()) points.pop_back();
    const size_t n = points.size();
    if (n == 1) {
      if (cap != LineCap::BUTT) e.addSquare(points[0].x, points[0].y, hw);
      return;
    }
    const size_t lines = closed ? n : n - 1;
    along.resize(lines);
    for (size_t i = 0; i < lines; ++i) {
      const P a = points[i], b = points[i + 1 < n ? i + 1 : 0];
      const double dx = b.x - a.x, dy = b.y - a.y, over = 1 / std::sqrt(dx * dx + dy * dy);
      const P u{dx * over, dy * over};
      along[i] = u;
      e.add(a.x - u.y * hw, a.y + u.x * hw);
      e.add(a.x + u.y * hw, a.y - u.x * hw);
      e.add(b.x - u.y * hw, b.y + u.x * hw);
      e.add(b.x + u.y * hw, b.y - u.x * hw);
    }
    if (!closed) {
      const std::tuple<P, P, double> ends[] = {{points[0], along[0], -1.0}, {points[n - 1], along[lines - 1], 1.0}};
      for (const auto& [end, u, sign] : ends) {
        if (cap == LineCap::ROUND) e.addSquare(end.x, end.y, hw);
        if (cap != LineCap::SQUARE) continue;
        const double ox = end.x + sign * u.x * hw, oy = end.y + sign * u.y * hw;
        e.add(ox - u.y * hw, oy + u.x * hw);
        e.add(ox + u.y * hw, oy - u.x * hw);
      }
    }
    if (join == LineJoin::BEVEL) return;
    for (size_t i = closed ? 0 : 1; i < lines; ++i) {
      const P at = points[i];
      if (join == LineJoin::ROUND) {
        e.addSquare(at.x, at.y, hw);
        continue;
      }
      const P u = along[i == 0 ? lines - 1 : i - 1], v = along[i];
      // The library's test, 1 / sin(half the corner's angle) <= the limit, with room for rounding:
      // a corner on the edge counts as mitred.
      const double dot = u.x * v.x + u.y * v.y;
      if (miterLimit * miterLimit * (1 + dot) < 2 * (1 - 1e-6)) continue;
      const double sinHalf = std::sqrt(std::max(0.0, (1 + dot) / 2));
      const double bx = u.x - v.x, by = u.y - v.y, length = std::sqrt(bx * bx + by * by);
      // Along the outward bisector, half the width over the sine from the corner.
      if (length > 1e-12 && sinHalf > 0) {
        const double reach = hw / sinHalf / length;
        e.add(at.x + bx * reach, at.y + by * reach);
      }
    }
  };
  // The library's rounding to its 1/256 of a pixel: to the nearest, halves to even.
  const auto rounded = [](double v) {
    constexpr double MAGIC = 6755399441055744.0;  // 1.5 x 2^52
    return (v * 256 + MAGIC - MAGIC) / 256;
  };
  for (const PathStep& step : steps) {
    if (step.kind == Kind::CURVE_TO) return std::nullopt;
    P p;
    if (step.kind != Kind::CLOSE_PATH) {
      if (!(std::fabs(step.v[0]) < MOST && std::fabs(step.v[1]) < MOST)) return std::nullopt;
      p = {rounded(step.v[0]), rounded(step.v[1])};
    }
    if (step.kind == Kind::MOVE_TO || (step.kind == Kind::LINE_TO && !pen)) {
      finish(false);
      points = {p};
      drawn = false;
      pen = true;
      start = p;
    } else if (step.kind == Kind::LINE_TO) {
      if (!(p == points.back())) points.push_back(p);
      drawn = true;
    } else if (pen) {
      // Closed, even with no line: the library then draws the caps of a line of no length.
      drawn = true;
      finish(true);
      // The pen is back at the start; a line from there begins a new sub-path.
      points = {start};
      drawn = false;
    }
  }
  finish(false);
  return e;
}

// The extremes of the outline the library strokes a path of one curve into (a move and a curve:
// a balloon's string, a fishing line), reckoned from the curve's own extremes: the library
// flattens the curve into points on it and offsets those by half the line width to either side,
// turning a sharp bend with a fan of that radius; the path has no corner, so its join plays no
// part, and only its two caps reach further (a square cap's corner half the width on along the
// curve). A margin covers the library's rounding of the points and ours of the extremes. None for
// any other path, or for points the library cannot hold as they are.
std::optional<Extents> reckonedCurveExtents(const std::vector<PathStep>& steps, double lineWidth,
                                            VectorCanvas::LineCap cap) {
  using Kind = VectorCanvas::PathElement::Kind;
  constexpr double MOST = 1 << 22;
  if (steps.size() != 2 || steps[0].kind != Kind::MOVE_TO || steps[1].kind != Kind::CURVE_TO) return std::nullopt;
  const double hw = lineWidth / 2;
  if (!(hw > 0) || !std::isfinite(hw)) return std::nullopt;
  const double xs[4] = {steps[0].v[0], steps[1].v[0], steps[1].v[2], steps[1].v[4]};
  const double ys[4] = {steps[0].v[1], steps[1].v[1], steps[1].v[3], steps[1].v[5]};
  for (int i = 0; i < 4; ++i)
    if (!(std::fabs(xs[i]) < MOST && std::fabs(ys[i]) < MOST)) return std::nullopt;
  // One coordinate's least and greatest on the curve: its ends and wherever its slope is naught.
  const auto span = [](const double* q) {
    const auto at = [q](double t) {
      const double u = 1 - t;
      return u * u * u * q[0] + 3 * u * u * t * q[1] + 3 * u * t * t * q[2] + t * t * t * q[3];
    };
    double least = std::min(q[0], q[3]), most = std::max(q[0], q[3]);
    const auto take = [&](double t) {
      if (!(t > 0 && t < 1)) return;
      const double v = at(t);
      least = std::min(least, v);
      most = std::max(most, v);
    };
    // The slope over 3: a t^2 + b t + c.
    const double a = -q[0] + 3 * q[1] - 3 * q[2] + q[3];
    const double b = 2 * (q[0] - 2 * q[1] + q[2]);
    const double c = q[1] - q[0];
    if (std::fabs(a) < 1e-12) {
      if (std::fabs(b) > 1e-12) take(-c / b);
    } else {
      const double d = b * b - 4 * a * c;
      if (d >= 0) {
        const double r = std::sqrt(d);
        take((-b + r) / (2 * a));
        take((-b - r) / (2 * a));
      }
    }
    return std::pair{least, most};
  };
  const auto [left, right] = span(xs);
  const auto [top, bottom] = span(ys);
  const double reach = (cap == VectorCanvas::LineCap::SQUARE ? hw * std::numbers::sqrt2 : hw) + 1.0 / 16;
  Extents e;
  e.add(left - reach, top - reach);
  e.add(right + reach, bottom + reach);
  return e;
}

}  // namespace

struct VectorCanvas::Handles {
  cairo_surface_t* surface = nullptr;
  cairo_t* context = nullptr;
  // The caller's pixels the surface is laid over, or null while it has pixels of its own.
  const uint8_t* over = nullptr;
  // The current path's calls since it was begun: for a context made anew to take the same path,
  // and to reckon what a stroke of it inks.
  std::vector<PathStep> steps;
  // How many of them the context holds: the rest go over only when the library needs the path.
  // The world builds a string's path for every balloon each frame, most of them off the canvas,
  // where the stroke is culled without it.
  size_t built = 0;
  // The stroke colour, straight, set on the context at each stroke (its channel order depends on
  // the surface).
  double red = 0, green = 0, blue = 0, alpha = 1;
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

bool VectorCanvas::layOver(uint8_t* pixels) {
  Handles& h = *handles_;
  cairo_surface_t* s =
      pixels ? cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width_, height_, width_ * 4)
             : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return false;
  }
  cairo_t* c = cairo_create(s);
  cairo_set_line_width(c, cairo_get_line_width(h.context));
  cairo_set_line_cap(c, cairo_get_line_cap(h.context));
  cairo_set_line_join(c, cairo_get_line_join(h.context));
  cairo_destroy(h.context);
  cairo_surface_destroy(h.surface);
  h.context = c;
  h.surface = s;
  h.over = pixels;
  // The same calls as the path was made with: the same path, to the last pen move.
  h.built = 0;
  buildPath();
  return true;
}

// The steps the context does not hold yet, given to it as they were made.
void VectorCanvas::buildPath() const {
  Handles& h = *handles_;
  cairo_t* c = h.context;
  for (; h.built < h.steps.size(); ++h.built) {
    const PathStep& step = h.steps[h.built];
    const double* v = step.v;
    switch (step.kind) {
      case PathElement::Kind::MOVE_TO:
        cairo_move_to(c, v[0], v[1]);
        break;
      case PathElement::Kind::LINE_TO:
        cairo_line_to(c, v[0], v[1]);
        break;
      case PathElement::Kind::CURVE_TO:
        cairo_curve_to(c, v[0], v[1], v[2], v[3], v[4], v[5]);
        break;
      case PathElement::Kind::CLOSE_PATH:
        cairo_close_path(c);
        break;
    }
  }
}

// The library's own rules for the pen: a line or curve without one starts where it is given
// (a curve at its first control point), a close goes back to the start of its part of the path.
// The steps are kept too, to lay the same path over other pixels.
void VectorCanvas::newPath() {
  cairo_new_path(handles_->context);
  handles_->steps.clear();
  handles_->built = 0;
  bounds_ = {};
}
void VectorCanvas::moveTo(double x, double y) {
  handles_->steps.push_back({PathElement::Kind::MOVE_TO, {x, y}});
  bounds_.moveTo(x, y);
}
void VectorCanvas::lineTo(double x, double y) {
  handles_->steps.push_back({PathElement::Kind::LINE_TO, {x, y}});
  if (!bounds_.pen) return bounds_.moveTo(x, y);
  bounds_.add(x, y);
  bounds_.segmentTo(x, y);
}
void VectorCanvas::curveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
  handles_->steps.push_back({PathElement::Kind::CURVE_TO, {x1, y1, x2, y2, x3, y3}});
  if (!bounds_.pen) bounds_.moveTo(x1, y1);
  bounds_.add(x1, y1);
  bounds_.add(x2, y2);
  bounds_.add(x3, y3);
  bounds_.segmentTo(x3, y3);
}
void VectorCanvas::closePath() {
  handles_->steps.push_back({PathElement::Kind::CLOSE_PATH, {}});
  if (!bounds_.pen) return;
  bounds_.penX = bounds_.startX;
  bounds_.penY = bounds_.startY;
}

std::vector<VectorCanvas::PathElement> VectorCanvas::path() const {
  std::vector<PathElement> out;
  buildPath();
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
  handles_->red = r;
  handles_->green = g;
  handles_->blue = b;
  handles_->alpha = a;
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
  Handles& h = *handles_;
  buildPath();

  // The box the stroke can ink. Only its pixels are looked at (or, where they must be converted,
  // go across and back): a short line on a large canvas would otherwise handle the whole of it
  // (the world's strings and fishing lines stroke dozens of times a frame).
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  const double lineWidth = cairo_get_line_width(h.context);
  std::optional<Extents> e =
      reckonedExtents(h.steps, lineWidth, lineCap(), lineJoin(), cairo_get_miter_limit(h.context));
  // A curve is reckoned only when it surely inks something (its end away from its start).
  if (!e && bounds_.drawn) e = reckonedCurveExtents(h.steps, lineWidth, lineCap());
  if (e) {
    if (e->x1 > e->x2) return {};
    x1 = e->x1, y1 = e->y1, x2 = e->x2, y2 = e->y2;
  } else {
    cairo_stroke_extents(h.context, &x1, &y1, &x2, &y2);
  }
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

  // On a machine that keeps the low byte first, the library's words are the bytes B, G, R, A: it
  // draws straight into the caller's R, G, B, A bytes when given the colour with red and blue
  // exchanged, as it blends those two channels alike. Elsewhere it draws on pixels of its own.
  const bool direct = LOW_BYTE_FIRST && reinterpret_cast<uintptr_t>(rgba.data()) % alignof(uint32_t) == 0;
  if (h.over != (direct ? rgba.data() : nullptr) && !layOver(direct ? rgba.data() : nullptr)) return {};
  cairo_surface_t* s = h.surface;
  cairo_t* c = h.context;
  const int stride = cairo_image_surface_get_stride(s);
  unsigned char* rows = cairo_image_surface_get_data(s);

  if (direct) {
    cairo_set_source_rgba(c, h.blue, h.green, h.red, h.alpha);
    cairo_surface_mark_dirty_rectangle(s, left, top, right - left, bottom - top);
  } else {
    cairo_set_source_rgba(c, h.red, h.green, h.blue, h.alpha);
    // In: R, G, B, A bytes become one word per pixel, A R G B from the high byte. The rest of the
    // library's copy is never read out, so it may lag.
    cairo_surface_flush(s);
    for (int32_t y = top; y < bottom; ++y) {
      uint8_t* row = rows + static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(left) * 4;
      const uint8_t* from = rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) + left) * 4;
      toWords(from, row, static_cast<size_t>(right - left));
    }
    cairo_surface_mark_dirty_rectangle(s, left, top, right - left, bottom - top);
  }

  cairo_stroke_preserve(c);
  cairo_surface_flush(s);

  if (!direct) {
    // Out: the words back into R, G, B, A bytes.
    for (int32_t y = top; y < bottom; ++y) {
      const uint8_t* row = rows + static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(left) * 4;
      uint8_t* to = rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) + left) * 4;
      toBytes(row, to, static_cast<size_t>(right - left));
    }
  }
  return {left, top, right, bottom};
}

}  // namespace platform
