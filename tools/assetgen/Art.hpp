// Drawing helpers the image families share on top of PixelImage: filled shapes, lines, shaded
// balls and boxes lit from the top left, detail clusters for tiles, a small blocky letter set for
// logos, and the interface frames (bevelled boxes and slot wells).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Catalog.hpp"
#include "Palette.hpp"
#include "PixelImage.hpp"
#include "Synth.hpp"

namespace assetgen::art {

// The colour with another alpha (translucent panels and overlays keep palette colours).
inline Rgba withAlpha(Rgba c, uint8_t a) {
  c.a = a;
  return c;
}

// The sideways swing of a limb in walk column 0 (standing) to 3, shared by the walking figures.
inline int walkSwing(int column) { return column == 0 ? 0 : (column == 2 ? 2 : (column == 1 ? 1 : -1)); }

// One image of a family: its path, size, the regions the game reads, and how it is drawn.
struct Sheet {
  std::string path;
  int width, height;
  std::vector<Region> regions;
  PixelImage (*draw)(const Palette&);
};
// Adds each sheet to the catalog as a palette image.
void addSheets(Catalog& catalog, const GenContext& ctx, const std::vector<Sheet>& sheets);

// A filled ellipse centred on (cx, cy) with radii rx, ry (whole-pixel test, no smoothing).
void ellipse(PixelImage& img, double cx, double cy, double rx, double ry, Rgba c);
inline void disc(PixelImage& img, double cx, double cy, double r, Rgba c) { ellipse(img, cx, cy, r, r, c); }
// A ball lit from the top left: the base colour, a lighter cap towards the top left and a darker
// rim towards the bottom right, shaded along the colour's ramp.
void ball(PixelImage& img, const Palette& pal, double cx, double cy, double r, std::string_view colour);
// A one-pixel line from (x0, y0) to (x1, y1), both ends included.
void line(PixelImage& img, int x0, int y0, int x1, int y1, Rgba c);
// A line of the given width (square pen).
void thickLine(PixelImage& img, int x0, int y0, int x1, int y1, int width, Rgba c);
// A filled triangle.
void triangle(PixelImage& img, double x0, double y0, double x1, double y1, double x2, double y2, Rgba c);
// A raised box: fill, then a one-pixel bevel lighter at the top/left and darker at the
// bottom/right, along the colour's ramp.
void raisedBox(PixelImage& img, const Palette& pal, Rect r, std::string_view colour);
// A sunken well: darker inside with the shadow at the top/left and the light at the bottom/right.
void sunkenWell(PixelImage& img, const Palette& pal, Rect r, std::string_view colour);
// Replaces every opaque pixel of `r` by `c`, keeping the shape (used for silhouettes).
void recolour(PixelImage& img, Rect r, Rgba c);
// Draws `count` small clusters (1 to 3 pixels) of the given colours, wrapping inside `tile` so
// that the tile repeats without a seam.
void clusters(PixelImage& img, Rect tile, Rng& rng, int count, const std::vector<Rgba>& colours, int maxSize = 3);
// Dithered mix of two colours over a rectangle: `amount` (0 to 1) of the pixels take `b`, chosen
// on an ordered 4 x 4 pattern, so gradients stay within the palette.
void dither(PixelImage& img, Rect r, Rgba a, Rgba b, double amount);
// Ordered-dither threshold at a pixel (0 to 1, exclusive).
double bayer(int x, int y);

// Blocky capital letters, digits and a few signs, 5 pixels wide and 7 high, one pixel apart.
int textWidth(std::string_view text, int scale = 1);
void text(PixelImage& img, int x, int y, std::string_view text, Rgba c, int scale = 1);

// Paints a small bitmap given as rows of characters; each character maps to a colour in `keys`
// ("#" -> ink ...), characters without a key leave the pixel alone.
void pattern(PixelImage& img, int x, int y, const std::vector<std::string_view>& rows,
             const std::vector<std::pair<char, Rgba>>& keys);

// Stretches `src` to w x h by nearest neighbour.
PixelImage scaled(const PixelImage& src, int w, int h);
// Draws `src` scaled by an integer factor.
void blitScaled(PixelImage& img, const PixelImage& src, int x, int y, int factor);
// Draws `src` mirrored left to right.
void blitMirrored(PixelImage& img, const PixelImage& src, int x, int y);

}  // namespace assetgen::art
