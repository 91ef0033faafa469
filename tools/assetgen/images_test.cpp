// Images the pipeline's own tests read: one sheet that exercises the drawing primitives.
#include "Catalog.hpp"

namespace {

using assetgen::PixelImage;
using assetgen::Rect;

// 48 x 16: a ground tile that repeats without a seam, a raised block lit from the top left and an
// outlined gem on a transparent background.
PixelImage drawPattern(const assetgen::Palette& pal) {
  PixelImage img(48, 16);
  Rect ground{0, 0, 16, 16};
  img.fillRect(ground, pal["dirt"]);
  // Detail clusters, some crossing the tile's edges so they continue on the far side.
  const int clusters[][3] = {{3, 4, -1}, {10, 2, 1}, {14, 11, -1}, {6, 13, 1}, {0, 8, 1}};
  for (const auto& c : clusters) {
    auto color = pal.shade("dirt", c[2]);
    img.setWrapped(ground, c[0], c[1], color);
    img.setWrapped(ground, c[0] + 1, c[1], color);
    img.setWrapped(ground, c[0], c[1] + 1, color);
  }

  Rect raised{16, 0, 16, 16};
  img.fillRect(raised, pal["stone"]);
  img.bevel(raised, pal.shade("stone", 1), pal.shade("stone", -1));
  img.fillRect({21, 5, 3, 2}, pal["grey"]);
  img.fillRect({25, 9, 2, 2}, pal["grey"]);

  // Gem: a diamond shape shaded along its ramp, then a one-pixel ink outline.
  for (int y = 0; y < 9; ++y) {
    int half = y <= 4 ? y : 8 - y;
    for (int x = -half; x <= half; ++x) {
      int px = 40 + x, py = 3 + y;
      auto color = pal["diamond"];
      if (x < 0 && y < 4) color = pal.shade("diamond", 1);
      if (x > 0 && y > 4) color = pal.shade("diamond", -1);
      img.set(px, py, color);
    }
  }
  img.outline({32, 0, 16, 16}, pal["ink"]);
  return img;
}

}  // namespace

ASSETGEN_FAMILY(testImages) {
  const auto* pal = &ctx.palette();
  catalog.addImage("assets/test/pattern.png",
                   {48,
                    16,
                    {{"ground", {0, 0, 16, 16}},
                     {"raised", {16, 0, 16, 16}},
                     {"gem", {35, 2, 11, 11}},
                     {"window", {32, 0, 3, 3}, true}}},
                   {assetgen::GenContext::PALETTE_FILE}, [pal] { return drawPattern(*pal); });
}
