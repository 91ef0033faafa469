// An image drawn on with stroked paths: a pen moves, draws straight lines and quadratic curves,
// and the path is stroked with a line width, colour, cap and join into the image's own pixel
// store, which is then uploaded like any image's. The game draws fishing lines, balloon strings
// and lightning with it.
//
// The drawing calls chain: `beginPath`, `lineStyle`, `moveTo`, `lineTo` / `curveTo`, `stroke`,
// `endPath`, with a `clear` first where an image is drawn again. The path and the line settings
// stay in the canvas between calls, so a second `stroke` draws the same path again.
//
// Once the texture exists, a stroke sends only the box it inked, and `clear` empties and sends
// only the box inked since the last clear: the world's canvas covers the scene, and its strings,
// lines and bolts a small part of it. A change made through the image's own pixel calls (not a
// stroke) asks for a whole upload, as in any image, and the clear after it empties the whole
// store.
//
// Strokes land premultiplied: a stroke converts the store to premultiplied alpha first and
// leaves it so, and the upload (which sends premultiplied alpha) has nothing more to do. Pixel
// reads still see straight colours.
//
// The canvas is laid over the store the image was made with and keeps drawing into it whatever
// happens to the image's size. An image made without a width has no store: its path calls work
// and its strokes draw nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/VectorCanvas.hpp"
#include "quorant/Color.hpp"
#include "quorant/Image.hpp"
#include "quorant/Point.hpp"
#include "quorant/Rectangle.hpp"

namespace quorant {

class ImageVector : public Image {
 public:
  // The colour of the next stroke.
  Color strokeColor{0xFF000000};
  // The path, the line settings and the stroking.
  std::unique_ptr<platform::VectorCanvas> cairo;
  // The pen after the last moveTo, lineTo or curveTo; quadratic curves start here.
  Point currentPoint;

  // A store of the absolute whole parts of the sizes, filled with the colour (ARGB) when it is
  // not 0; a width of 0 gives an image without a store.
  explicit ImageVector(double width = 0, double height = 0, uint32_t color = 0);
  ~ImageVector() override;

  // Line width; the stroke colour (none: keep); the cap "butt", "round" or "square" and the join
  // "miter", "round" or "bevel", compared exactly (anything else, or none: keep).
  ImageVector& lineStyle(double width = 1, std::optional<Color> color = std::nullopt,
                         std::optional<std::string_view> cap = std::nullopt,
                         std::optional<std::string_view> join = std::nullopt);
  // Starts a new, empty path. Neither this nor `endPath` moves the pen or touches the pixels.
  ImageVector& beginPath();
  // Closes the current sub-path with a straight line to its start.
  ImageVector& endPath();
  ImageVector& moveTo(double x = 0, double y = 0);
  ImageVector& lineTo(double x = 0, double y = 0);
  // A quadratic curve from the pen to (x, y) around the control point (cx, cy).
  ImageVector& curveTo(double cx = 0, double cy = 0, double x = 0, double y = 0);
  // Strokes the path in `strokeColor` with the current line settings and keeps the path. Marks
  // the inked rows for upload (the whole store while no texture exists), not the render flag.
  ImageVector& stroke();
  // Empties the rows inked since the last clear and marks them for upload, setting the render
  // flag as every image's clear does; the whole store, as `Image::clear`, while a whole upload
  // is pending or no texture exists. A canvas already blank is left as it is: no fill, and no
  // upload asked for.
  void clear() override;
  // As every image's; a whole upload leaves the next clear to empty the whole store.
  void updateTextureBuffer() override;
  // Nothing stroked since the canvas was made clear (or with colour 0) or last cleared: drawn, it
  // would change no pixel, so its drawing can be left out.
  bool blank() const { return blank_; }
  // The box of the store that may hold ink (every pixel outside it is transparent), in its
  // pixels: what strokes inked since the last clear, the whole store while a whole upload is
  // pending, an empty one (no width) while blank.
  Rectangle inkedBox() const;

 private:
  bool blank_ = false;
  // The store the canvas draws into: the one the image was made with.
  Ref<ImageData> canvasStore_;
  // The box that may hold something since the last clear (the whole store after a whole upload).
  platform::VectorCanvas::Box inked_;

  // The box a stroke inked: kept for the next clear and marked for upload.
  void ink(platform::VectorCanvas::Box box);
  // The texture holds the canvas's own store, which then needs only its changed rows sent.
  bool sendsRows() const { return textureLocation != 0 && data == canvasStore_; }
};

}  // namespace quorant
