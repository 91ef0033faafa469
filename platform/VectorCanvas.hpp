// Stroked 2-D paths drawn into a pixel store: a pen path (moves, lines, cubic curves, closes) and
// its line settings, stroked with antialiasing into pixels the caller owns.
//
// The caller's pixels are 4 bytes each in the order R, G, B, A with premultiplied alpha, rows top
// first, width x height x 4 bytes. The drawing library works in its own format (one 32-bit word
// per pixel in the machine's byte order, A R G B from the high byte, premultiplied). On a machine
// that keeps the low byte first those words are the bytes B, G, R, A, and the library strokes
// straight into the caller's pixels in a colour with red and blue exchanged (it blends the two
// alike); elsewhere the canvas converts the pixels a stroke can reach into that form and back. On
// any machine colours keep their channels and the result is premultiplied exactly once.
//
// Main thread only, like the images that draw with it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace platform {

class VectorCanvas {
 public:
  // The drawing library's own numbers for the styles.
  enum class LineCap : int32_t { BUTT = 0, ROUND = 1, SQUARE = 2 };
  enum class LineJoin : int32_t { MITER = 0, ROUND = 1, BEVEL = 2 };

  // Columns left to right - 1 of rows top to bottom - 1 of the pixels; none when either range is
  // empty.
  struct Box {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
  };

  // One element of the current path, in the canvas's coordinates.
  struct PathElement {
    enum class Kind { MOVE_TO, LINE_TO, CURVE_TO, CLOSE_PATH };
    Kind kind = Kind::MOVE_TO;
    std::vector<std::pair<double, double>> points;
  };

  // A canvas of width x height pixels. A size of 0 or less (or one the library cannot take) gives
  // an empty canvas: its path and settings work, its strokes change no pixel.
  VectorCanvas(int32_t width, int32_t height);
  ~VectorCanvas();
  VectorCanvas(const VectorCanvas&) = delete;
  VectorCanvas& operator=(const VectorCanvas&) = delete;

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }

  // --- the path ---
  void newPath();
  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void curveTo(double x1, double y1, double x2, double y2, double x3, double y3);
  // A straight line back to the start of the current sub-path.
  void closePath();
  std::vector<PathElement> path() const;

  // --- the line settings (the library's defaults: width 2, butt caps, miter joins) ---
  void setLineWidth(double width);
  double lineWidth() const;
  void setLineCap(LineCap cap);
  LineCap lineCap() const;
  void setLineJoin(LineJoin join);
  LineJoin lineJoin() const;
  // Straight colour channels from 0 to 1.
  void setSourceRgba(double r, double g, double b, double a);

  // Strokes the current path over the pixels (premultiplied R, G, B, A as above) and keeps the
  // path. Returns the box it may have changed: the box of the outline it strokes, with a pixel of
  // margin for the antialiased edge (the whole canvas when the library cannot bound the path); an
  // empty box when it inks nothing. Pixels of another size than the canvas's are left alone: an
  // empty box.
  Box strokePreserve(std::span<uint8_t> rgbaPremultiplied);

 private:
  // What the canvas knows of its path without asking the library: the box of every point given
  // (a curve's control points too: the curve lies within them), the pen, and whether a line or
  // curve ends away from where it starts (such a path, stroked with some width, inks something).
  struct PathBounds {
    bool any = false;
    double left = 0, top = 0, right = 0, bottom = 0;
    bool pen = false;
    double penX = 0, penY = 0, startX = 0, startY = 0;
    bool drawn = false;
    void add(double x, double y);
    void moveTo(double x, double y);
    void segmentTo(double x, double y);
  };
  // Whether the stroke of the path, wherever the library puts its edges, lies wholly beyond the
  // canvas and its pixel of margin: its box then is empty without the library's dear measuring.
  bool strokeMissesCanvas() const;

  struct Handles;
  std::unique_ptr<Handles> handles_;
  // Moves the drawing onto a surface over `pixels` (null: pixels of its own) with the same path and
  // settings. False, with nothing moved, when the library cannot take them.
  bool layOver(uint8_t* pixels);
  // Gives the context the path's steps it does not hold yet (see Handles::built).
  void buildPath() const;
  int32_t width_ = 0;
  int32_t height_ = 0;
  PathBounds bounds_;
};

}  // namespace platform
