#include "quorant/ImageVector.hpp"

#include <algorithm>

namespace quorant {

namespace {

using platform::VectorCanvas;

// One third and two thirds, as the quadratic-to-cubic conversion has always used them.
constexpr double ONE_THIRD = 0.3333333333333333;
constexpr double TWO_THIRDS = 0.6666666666666666;

}  // namespace

ImageVector::ImageVector(double width, double height, uint32_t color)
    : Image(width, height, color), blank_(color == 0) {
  canvasStore_ = data;
  cairo = std::make_unique<VectorCanvas>(data ? data->width : 0, data ? data->height : 0);
}

ImageVector::~ImageVector() = default;

ImageVector& ImageVector::lineStyle(double width, std::optional<Color> color, std::optional<std::string_view> cap,
                                    std::optional<std::string_view> join) {
  cairo->setLineWidth(width);
  if (color) strokeColor = *color;
  if (cap == "round") {
    cairo->setLineCap(VectorCanvas::LineCap::ROUND);
  } else if (cap == "square") {
    cairo->setLineCap(VectorCanvas::LineCap::SQUARE);
  } else if (cap == "butt") {
    cairo->setLineCap(VectorCanvas::LineCap::BUTT);
  }
  if (join == "round") {
    cairo->setLineJoin(VectorCanvas::LineJoin::ROUND);
  } else if (join == "miter") {
    cairo->setLineJoin(VectorCanvas::LineJoin::MITER);
  } else if (join == "bevel") {
    cairo->setLineJoin(VectorCanvas::LineJoin::BEVEL);
  }
  return *this;
}

ImageVector& ImageVector::beginPath() {
  cairo->newPath();
  return *this;
}

ImageVector& ImageVector::endPath() {
  cairo->closePath();
  return *this;
}

ImageVector& ImageVector::moveTo(double x, double y) {
  cairo->moveTo(x, y);
  currentPoint.set(x, y);
  return *this;
}

ImageVector& ImageVector::lineTo(double x, double y) {
  cairo->lineTo(x, y);
  currentPoint.set(x, y);
  return *this;
}

// The cubic curve with the same shape: its inner control points lie two thirds of the way from
// each end towards the quadratic's control point.
ImageVector& ImageVector::curveTo(double cx, double cy, double x, double y) {
  cairo->curveTo(currentPoint.x * ONE_THIRD + cx * TWO_THIRDS, currentPoint.y * ONE_THIRD + cy * TWO_THIRDS,
                 x * ONE_THIRD + cx * TWO_THIRDS, y * ONE_THIRD + cy * TWO_THIRDS, x, y);
  currentPoint.set(x, y);
  return *this;
}

ImageVector& ImageVector::stroke() {
  blank_ = false;
  cairo->setSourceRgba(strokeColor.get_r() / 255.0, strokeColor.get_g() / 255.0, strokeColor.get_b() / 255.0,
                       strokeColor.get_a() / 255.0);
  if (!canvasStore_) {
    dirtyBuffer = true;
    return *this;
  }
  // The canvas blends premultiplied colour: the store goes over in that form and stays in it. The
  // first conversion of a store made in a colour changes every pixel.
  if (!canvasStore_->premultiplied) {
    canvasStore_->set_premultiplied(true);
    dirtyBuffer = true;
  }
  ink(cairo->strokePreserve(canvasStore_->bytes));
  return *this;
}

void ImageVector::ink(platform::VectorCanvas::Box box) {
  if (box.empty()) return;
  inked_ = inked_.empty() ? box
                          : platform::VectorCanvas::Box{std::min(inked_.left, box.left), std::min(inked_.top, box.top),
                                                        std::max(inked_.right, box.right),
                                                        std::max(inked_.bottom, box.bottom)};
  if (sendsRows()) {
    addChangedBox(box.left, box.top, box.right, box.bottom);
  } else {
    dirtyBuffer = true;
  }
}

Rectangle ImageVector::inkedBox() const {
  if (blank_ || !data) return Rectangle();
  // A whole upload pending may carry pixels set another way, anywhere.
  if (dirtyBuffer) return Rectangle(0, 0, data->width, data->height);
  if (inked_.empty()) return Rectangle();
  return Rectangle(inked_.left, inked_.top, inked_.right - inked_.left, inked_.bottom - inked_.top);
}

// The world screen clears its canvas every frame and strokes on it only now and then: a clear of
// a blank canvas would refill and upload a whole scene's pixels for nothing.
void ImageVector::clear() {
  if (blank_) return;
  blank_ = true;
  if (dirtyBuffer || !sendsRows() || !imageLoaded) {
    dirtyBuffer = true;
    Image::clear();
    inked_ = {};
    return;
  }
  if (!inked_.empty()) {
    data->fillRect({inked_.left, inked_.top, inked_.right - inked_.left, inked_.bottom - inked_.top}, 0);
    addChangedBox(inked_.left, inked_.top, inked_.right, inked_.bottom);
    inked_ = {};
  }
  dirtyRender = true;
}

void ImageVector::updateTextureBuffer() {
  // Whatever went up whole may hold pixels no stroke reported.
  if (dirtyBuffer && data) inked_ = {0, 0, data->width, data->height};
  Image::updateTextureBuffer();
}

}  // namespace quorant
