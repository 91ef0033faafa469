// The mob sheet "assets/images/world/mobs.png": every creature split into the parts and frames
// the mob kinds draw, each at the region their drawing code reads. Sprites face towards smaller
// x (the game mirrors them for the other direction); 30 sheet pixels make one block.
#include <cmath>
#include <string>
#include <vector>

#include "Art.hpp"
#include "Catalog.hpp"

namespace assetgen {
namespace {

using art::withAlpha;

// A quadruped body frame facing left: body box, head at the left, four legs swung by `step`.
void quadruped(PixelImage& img, const Palette& pal, Rect r, const char* body, const char* head, int step, int legH,
               bool snout) {
  int bodyTop = r.y + r.h / 4, bodyH = r.h - legH - r.h / 4;
  Rect b{r.x + r.w / 4, bodyTop, r.w * 3 / 4 - 1, bodyH};
  art::raisedBox(img, pal, b, body);
  Rect h{r.x, r.y + 1, r.w * 2 / 5, r.h / 2};
  art::raisedBox(img, pal, h, head);
  img.set(h.x + 2, h.y + 2, pal["ink"]);
  if (snout) {
    img.fillRect({h.x, h.y + h.h - 3, 3, 2}, pal["pink"]);
    img.set(h.x, h.y + h.h - 3, pal["blood"]);
  }
  int ly = b.bottom();
  int xs[4] = {b.x + 1, b.x + 4, b.right() - 6, b.right() - 3};
  for (int i = 0; i < 4; ++i) {
    int sw = (i % 2 == 0 ? step : -step);
    img.fillRect({xs[i] + sw, ly, 2, legH}, pal.shade(body, -1));
    img.set(xs[i] + sw, ly + legH - 1, pal["ink"]);
  }
}

void drawSkeletons(PixelImage& img, const Palette& pal) {
  for (int c = 0; c < 4; ++c) {
    int ox = 12 * c, sw = art::walkSwing(c);
    img.fillRect({ox + 3, 0, 6, 6}, pal["white"]);
    img.fillRect({ox + 4, 2, 1, 2}, pal["ink"]);
    img.fillRect({ox + 7, 2, 1, 2}, pal["ink"]);
    img.hline(ox + 4, 5, 4, pal["stone"]);
    img.vline(ox + 6, 6, 7, pal["silver"]);
    for (int y = 7; y < 12; y += 2) img.hline(ox + 4, y, 5, pal["silver"]);
    img.vline(ox + 2 - sw / 2, 6, 6, pal["silver"]);
    img.vline(ox + 10 + sw / 2, 6, 6, pal["silver"]);
    img.vline(ox + 5 - sw, 13, 8, pal["silver"]);
    img.vline(ox + 7 + sw, 13, 8, pal["silver"]);
  }
}

void drawCreeper(PixelImage& img, const Palette& pal) {
  Rect body{48, 0, 7, 18};
  img.fillRect(body, pal["grass"]);
  Rng rng(7);
  for (int i = 0; i < 14; ++i) img.set(48 + rng.below(7), rng.below(18), rng.below(2) ? pal["lime"] : pal["leaf"]);
  img.fillRect({49, 2, 2, 2}, pal["ink"]);
  img.fillRect({53, 2, 1, 2}, pal["ink"]);
  img.fillRect({50, 4, 3, 3}, pal["ink"]);
  for (int k = 0; k < 2; ++k) {
    img.fillRect({55, 3 * k, 4, 3}, pal["leaf"]);
    img.hline(55, 3 * k + 2, 4, pal["moss"]);
  }
  // The charged aura: a ring of crackling blue.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      double d = std::hypot(x + 0.5 - 16, y + 0.5 - 16);
      if (d > 12 && d < 15.5 && ((x * 3 + y * 5) % 7) < 4) img.set(96 + x, y, withAlpha(pal["sky"], 170));
    }
}

void drawZombies(PixelImage& img, const Palette& pal) {
  for (int c = 0; c < 4; ++c) {
    int ox = 13 * c, sw = art::walkSwing(c);
    img.fillRect({ox + 3, 21, 7, 7}, pal["leaf"]);
    img.fillRect({ox + 4, 23, 1, 2}, pal["ink"]);
    img.fillRect({ox + 7, 23, 1, 2}, pal["ink"]);
    img.hline(ox + 3, 21, 7, pal["moss"]);
    img.fillRect({ox + 4, 28, 5, 7}, pal["water"]);
    img.vline(ox + 8, 28, 7, pal["deepWater"]);
    img.fillRect({ox + 4 - sw, 35, 2, 6}, pal["lapis"]);
    img.fillRect({ox + 7 + sw, 35, 2, 6}, pal["lapis"]);
    img.hline(ox + 4 - sw, 41, 2, pal["charcoal"]);
    img.hline(ox + 7 + sw, 41, 2, pal["charcoal"]);
  }
  // Arms held out forward (to the left), over the body frame.
  img.fillRect({52, 29, 9, 2}, pal["water"]);
  img.fillRect({52, 29, 2, 2}, pal["leaf"]);
  img.fillRect({52, 31, 9, 1}, pal["deepWater"]);
}

void drawSnowGolemAndBats(PixelImage& img, const Palette& pal) {
  art::disc(img, 7.5, 57.5, 5.5, pal["white"]);
  art::disc(img, 7.5, 48.5, 4.2, pal["white"]);
  img.fillRect({3, 42, 9, 5}, pal["orange"]);
  img.fillRect({4, 44, 2, 1}, pal["ink"]);
  img.fillRect({8, 44, 2, 1}, pal["ink"]);
  img.set(6, 53, pal["charcoal"]);
  img.set(6, 56, pal["charcoal"]);
  for (int f = 1; f <= 6; ++f) {
    int ox = 16 * f - 1;
    int wing = f == 6 ? 0 : (f % 2 ? 3 : -2);
    art::disc(img, ox + 8, 42 + 8, 2.6, pal["brown"]);
    img.set(ox + 7, 49, pal["red"]);
    if (f == 6) {
      img.fillRect({ox + 6, 52, 5, 4}, pal["bark"]);
    } else {
      art::triangle(img, ox + 6, 50, ox + 1, 50 + wing, ox + 3, 53, pal["bark"]);
      art::triangle(img, ox + 10, 50, ox + 15, 50 + wing, ox + 13, 53, pal["bark"]);
    }
  }
}

void drawRabbits(PixelImage& img, const Palette& pal) {
  const char* coats[8] = {"tan", "white", "charcoal", "sand", "brown", "grey", "silver", "dirt"};
  for (int t = 0; t < 8; ++t)
    for (int f = 0; f < 4; ++f) {
      int i = f + 4 * t, ox = 128 + 12 * (i % 8), oy = 16 * (i / 8);
      int lift = f == 1 ? -2 : (f == 2 ? 1 : 0);
      const char* c = coats[t];
      art::ellipse(img, ox + 7, oy + 11 + lift, 4.5, 3, pal[c]);
      art::disc(img, ox + 3.5, oy + 8 + lift, 2.5, pal[c]);
      img.vline(ox + 3, oy + 2 + lift, 4, pal[c]);
      img.vline(ox + 5, oy + 3 + lift, 3, pal.shade(c, -1));
      img.set(ox + 2, oy + 8 + lift, pal["ink"]);
      img.set(ox + 11, oy + 10 + lift, pal["white"]);
      img.fillRect({ox + 4, oy + 13 + lift, 2, 2 + (f == 3 ? 1 : 0)}, pal.shade(c, -1));
      img.fillRect({ox + 8, oy + 13 + lift, 3, 2}, pal.shade(c, -1));
    }
}

void drawPigsSheep(PixelImage& img, const Palette& pal) {
  for (int c = 0; c < 3; ++c)
    quadruped(img, pal, {20 * c, 63, 20, 15}, "pink", "pink", c == 1 ? 1 : (c == 2 ? -1 : 0), 4, true);
  for (int c = 0; c < 5; ++c) {
    int step = (c % 3) - 1;
    quadruped(img, pal, {22 * c, 78, 22, 17}, "silver", "grey", step, 5, false);
  }
  // Fleece overlays, drawn white and tinted by the game with the sheep's wool colour.
  for (int w = 0; w < 3; ++w) {
    int ox = 22 * w;
    art::ellipse(img, ox + 13, 95 + 8, 8.5, 5.5, pal["white"]);
    art::ellipse(img, ox + 5, 95 + 5, 4, 3.5, pal["white"]);
    for (int k = 0; k < 6; ++k) img.set(ox + 7 + k * 2, 95 + 4 + (k % 2), pal["silver"]);
  }
}

void drawSmallSheetParts(PixelImage& img, const Palette& pal) {
  // Spider: body with the head at its left end, and one leg.
  art::ellipse(img, 13, 116, 6.5, 3.8, pal["charcoal"]);
  art::disc(img, 4.5, 116, 3.8, pal["slate"]);
  img.set(2, 115, pal["red"]);
  img.set(4, 115, pal["red"]);
  img.set(3, 117, pal["red"]);
  img.vline(20, 112, 8, pal["charcoal"]);
  img.vline(21, 113, 7, pal["slate"]);
  // Nethereye: a floating eye.
  art::disc(img, 27, 117, 4.8, pal["red"]);
  art::disc(img, 27, 117, 3.4, pal["white"]);
  art::disc(img, 26.5, 117, 1.8, pal["amethyst"]);
  img.set(26, 116, pal["ink"]);
}

void drawCows(PixelImage& img, const Palette& pal) {
  // Cells 1-3 cow, 4-6 cowctus, 7-9 the charging cow, 10-12 the mooshroom.
  for (int n = 1; n <= 12; ++n) {
    int x = ((n - 1) % 4) * 27, y = ((n - 1) / 4) * 20 + 122;
    int kind = (n - 1) / 3;
    int step = ((n - 1) % 3) - 1;
    const char* body = kind == 1 ? "leaf" : (kind == 3 ? "red" : "brown");
    quadruped(img, pal, {x, y, 27, 20}, body, body, step, 5, false);
    Rect b{x + 6, y + 5, 20, 10};
    Rng rng(100 + n);
    for (int i = 0; i < 5; ++i) {
      int px = b.x + 2 + rng.below(b.w - 5), py = b.y + 2 + rng.below(b.h - 4);
      Rgba spot = kind == 1 ? pal["lime"] : pal["white"];
      img.fillRect({px, py, 2, 2}, spot);
    }
    img.fillRect({x + 1, y + 7, 4, 3}, pal["pink"]);
    img.fillRect({x + 2, y, 1, 2}, pal["silver"]);
    img.fillRect({x + 7, y, 1, 2}, pal["silver"]);
    if (kind == 2) img.set(x + 2, y + 3, pal["red"]);
    if (kind == 3) {
      img.fillRect({x + 12, y + 3, 4, 2}, pal["red"]);
      img.set(x + 13, y + 3, pal["white"]);
    }
  }
}

void drawChickens(PixelImage& img, const Palette& pal) {
  for (int n = 1; n <= 12; ++n) {
    int x = ((n - 1) % 9) * 14, y = ((n - 1) / 9) * 15 + 182;
    if (n == 12) continue;  // the head's place
    bool falling = n >= 6;
    int step = falling ? 0 : ((n % 2) ? 1 : -1);
    art::ellipse(img, x + 8, y + 8, 5, 4, pal["white"]);
    img.fillRect({x + 3, y + 2, 4, 6}, pal["white"]);
    img.set(x + 4, y + 3, pal["ink"]);
    img.fillRect({x + 1, y + 4, 2, 1}, pal["gold"]);
    img.set(x + 4, y + 6, pal["red"]);
    if (falling) {
      art::triangle(img, x + 8, y + 5, x + 13, y + 1 + (n % 3), x + 12, y + 8, pal["silver"]);
    } else {
      img.fillRect({x + 10, y + 6, 3, 3}, pal["silver"]);
    }
    img.vline(x + 7 + step, y + 12, 3, pal["gold"]);
    img.vline(x + 9 - step, y + 12, 3, pal["gold"]);
  }
  // The separate head at (28, 197), 5 x 8.
  img.fillRect({28, 197, 5, 6}, pal["white"]);
  img.set(29, 198, pal["ink"]);
  img.fillRect({28, 200, 2, 1}, pal["gold"]);
  img.set(29, 202, pal["red"]);
  img.set(30, 203, pal["red"]);
  img.fillRect({30, 204, 1, 1}, pal["red"]);
}

void drawPigmen(PixelImage& img, const Palette& pal) {
  for (int c = 0; c < 4; ++c) {
    int ox = 13 * c, sw = art::walkSwing(c);
    img.fillRect({ox + 3, 213, 7, 7}, pal["pink"]);
    img.fillRect({ox + 7, 216, 3, 4}, pal["leaf"]);
    img.set(ox + 4, 215, pal["ink"]);
    img.fillRect({ox + 2, 217, 2, 2}, pal["iron"]);
    img.fillRect({ox + 4, 220, 5, 8}, pal["brown"]);
    img.vline(ox + 8, 220, 8, pal["pink"]);
    img.fillRect({ox + 4 - sw, 228, 2, 7}, pal["pink"]);
    img.fillRect({ox + 7 + sw, 228, 2, 7}, pal["leaf"]);
    img.fillRect({ox + 1, 221, 3, 2}, pal["pink"]);
    img.fillRect({ox + 0, 219, 1, 5}, pal["gold"]);
  }
}

void drawWolves(PixelImage& img, const Palette& pal) {
  for (int f = 1; f <= 11; ++f) {
    int x = 128 + 22 * ((f - 1) % 5), y = 64 + 16 * ((f - 1) / 5);
    bool tame = f >= 6;
    bool sitting = f == 11 || f == 6;
    int step = (f % 3) - 1;
    if (sitting) {
      art::ellipse(img, x + 13, y + 10, 6, 5, pal["silver"]);
      art::raisedBox(img, pal, {x + 2, y + 2, 8, 7}, "silver");
      img.fillRect({x + 8, y + 13, 3, 3}, pal["stone"]);
    } else {
      quadruped(img, pal, {x, y, 22, 16}, "silver", "silver", step, 4, false);
    }
    img.fillRect({x, y + 5, 2, 2}, pal["charcoal"]);
    img.set(x + 3, y + 4, tame ? pal["ink"] : pal["red"]);
    img.fillRect({x + 3, y, 2, 2}, pal["stone"]);
  }
  // Tails and collars.
  img.fillRect({238, 65, 8, 2}, pal["silver"]);
  img.hline(238, 64, 6, pal["stone"]);
  img.fillRect({238, 68, 8, 2}, pal["silver"]);
  img.hline(240, 70, 6, pal["white"]);
  img.fillRect({238, 72, 5, 4}, pal["red"]);
  img.fillRect({238, 76, 5, 4}, pal["lapis"]);
  img.set(240, 74, pal["gold"]);
  img.set(240, 78, pal["gold"]);
}

void drawBlobsAndFlyers(PixelImage& img, const Palette& pal) {
  // Slime: a translucent green cube with a face.
  {
    Rect s{129, 112, 32, 32};
    img.fillRect(s, withAlpha(pal["grass"], 200));
    img.bevel(s, pal["lime"], pal["leaf"]);
    img.fillRect({133, 118, 6, 6}, pal["moss"]);
    img.fillRect({148, 118, 6, 6}, pal["moss"]);
    img.fillRect({139, 132, 8, 3}, pal["moss"]);
  }
  // Magma cube face, 16 x 16, sliced by the game into 8 bands.
  for (int t = 0; t < 8; ++t) {
    Rect band{161, 112 + 2 * t, 16, 2};
    img.fillRect(band, t % 2 ? pal["blood"] : pal["charcoal"]);
    img.hline(161 + (t * 5) % 10, 112 + 2 * t, 6, pal["orange"]);
  }
  img.fillRect({164, 118, 3, 2}, pal["gold"]);
  img.fillRect({171, 118, 3, 2}, pal["gold"]);
  // Ghast: calm and attacking faces, one tentacle.
  for (int k = 0; k < 2; ++k) {
    int y = 112 + 14 * k;
    img.fillRect({177, y, 16, 14}, pal["white"]);
    img.bevel({177, y, 16, 14}, pal["white"], pal["silver"]);
    if (k == 0) {
      img.hline(180, y + 4, 3, pal["ink"]);
      img.hline(187, y + 4, 3, pal["ink"]);
      img.hline(182, y + 9, 6, pal["grey"]);
    } else {
      img.fillRect({180, y + 3, 3, 3}, pal["red"]);
      img.fillRect({187, y + 3, 3, 3}, pal["red"]);
      img.fillRect({181, y + 8, 8, 4}, pal["ink"]);
    }
  }
  img.fillRect({193, 112, 2, 8}, pal["silver"]);
  img.vline(194, 112, 8, pal["stone"]);
  // Squid body, ghost body, tentacle.
  for (int k = 0; k < 2; ++k) {
    int x = 195 + 10 * k;
    const char* c = k == 0 ? "deepWater" : "silver";
    art::ellipse(img, x + 5, 112 + 7, 4.8, 7.3, pal[c]);
    img.set(x + 3, 112 + 10, pal["white"]);
    img.set(x + 6, 112 + 10, pal["white"]);
    img.vline(x + 2, 113, 5, pal.shade(c, 1));
  }
  img.fillRect({215, 112, 3, 15}, pal["deepWater"]);
  img.vline(216, 112, 15, pal["lapis"]);
  // Blaze head and rod.
  img.fillRect({218, 112, 12, 12}, pal["gold"]);
  img.bevel({218, 112, 12, 12}, pal["glow"], pal["orange"]);
  img.fillRect({220, 116, 3, 2}, pal["ink"]);
  img.fillRect({225, 116, 3, 2}, pal["ink"]);
  for (int y = 124; y < 131; ++y) img.hline(218 + (y % 2), y, 11, withAlpha(pal["orange"], 160));
  img.fillRect({230, 112, 3, 10}, pal["orange"]);
  img.vline(230, 112, 10, pal["gold"]);
  // Enderman body and head (233..240) and a limb (247, 112, 2 x 12).
  img.fillRect({233, 112, 7, 17}, pal["ink"]);
  img.hline(234, 115, 2, pal["violet"]);
  img.hline(237, 115, 2, pal["violet"]);
  img.fillRect({233, 119, 7, 1}, pal["charcoal"]);
  img.fillRect({247, 112, 2, 12}, pal["ink"]);
  img.vline(248, 112, 12, pal["charcoal"]);
}

void drawDragon(PixelImage& img, const Palette& pal) {
  const char* scale = "charcoal";
  auto part = [&](Rect r, const char* c) {
    img.fillRect(r, pal[c]);
    img.bevel(r, pal.shade(c, 1), pal.shade(c, -1));
  };
  part({129, 144, 5, 12}, scale);   // arm
  part({134, 144, 10, 11}, scale);  // leg
  part({144, 144, 43, 14}, scale);  // body
  for (int x = 148; x < 185; x += 5) img.set(x, 145, pal["slate"]);
  part({136, 155, 8, 14}, scale);    // calf
  part({131, 156, 3, 9}, "slate");   // hand
  part({141, 169, 3, 12}, "slate");  // foot
  // Wings: membranes of violet-grey with bone ribs.
  art::triangle(img, 144, 158, 189, 158, 150, 180, pal["slate"]);
  for (int k = 0; k < 4; ++k) art::line(img, 144, 158, 156 + k * 10, 179 - k * 3, pal["charcoal"]);
  art::triangle(img, 189, 144, 236, 144, 195, 181, pal["slate"]);
  for (int k = 0; k < 5; ++k) art::line(img, 189, 144, 198 + k * 9, 180 - k * 6, pal["charcoal"]);
  // Neck and tail links.
  part({129, 165, 6, 6}, scale);
  part({129, 171, 6, 5}, scale);
  part({129, 176, 6, 4}, scale);
  // Head, jaw, nose.
  part({129, 181, 23, 15}, scale);
  img.fillRect({133, 184, 4, 2}, pal["violet"]);
  part({152, 181, 12, 3}, "slate");
  part({137, 190, 8, 4}, "slate");
  img.set(138, 191, pal["ink"]);
}

std::vector<Region> mobRegions() {
  std::vector<Region> r;
  for (int c = 0; c < 4; ++c) r.push_back({"skeleton " + std::to_string(c), {12 * c, 0, 12, 21}});
  r.push_back({"creeper head and torso", {48, 0, 7, 18}});
  r.push_back({"creeper legs", {55, 0, 4, 6}});
  r.push_back({"creeper aura", {96, 0, 32, 32}});
  for (int c = 0; c < 4; ++c) r.push_back({"zombie " + std::to_string(c), {13 * c, 21, 13, 21}});
  r.push_back({"zombie arms", {52, 21, 13, 21}});
  r.push_back({"snow golem", {0, 42, 15, 21}});
  for (int f = 1; f <= 6; ++f) r.push_back({"bat " + std::to_string(f), {16 * f - 1, 42, 16, 16}});
  for (int c = 0; c < 3; ++c) r.push_back({"pig " + std::to_string(c), {20 * c, 63, 20, 15}});
  for (int c = 0; c < 5; ++c) r.push_back({"sheep " + std::to_string(c), {22 * c, 78, 22, 17}});
  for (int c = 0; c < 3; ++c) r.push_back({"fleece " + std::to_string(c), {22 * c, 95, 22, 17}});
  r.push_back({"spider body", {0, 112, 20, 8}});
  r.push_back({"spider leg", {20, 112, 2, 8}});
  r.push_back({"nethereye", {22, 112, 10, 10}});
  for (int n = 1; n <= 12; ++n)
    r.push_back({"cow " + std::to_string(n), {((n - 1) % 4) * 27, ((n - 1) / 4) * 20 + 122, 27, 20}});
  for (int n = 1; n <= 11; ++n)
    r.push_back({"chicken " + std::to_string(n), {((n - 1) % 9) * 14, ((n - 1) / 9) * 15 + 182, 14, 15}});
  r.push_back({"chicken head", {28, 197, 5, 8}});
  for (int c = 0; c < 4; ++c) r.push_back({"pigman " + std::to_string(c), {13 * c, 213, 13, 22}});
  for (int i = 0; i < 32; ++i) r.push_back({"rabbit " + std::to_string(i), {128 + 12 * (i % 8), 16 * (i / 8), 12, 16}});
  for (int f = 1; f <= 11; ++f)
    r.push_back({"wolf " + std::to_string(f), {128 + 22 * ((f - 1) % 5), 64 + 16 * ((f - 1) / 5), 22, 16}});
  r.push_back({"wolf tail wild", {238, 64, 8, 4}});
  r.push_back({"wolf tail tame", {238, 68, 8, 4}});
  r.push_back({"collar 1", {238, 72, 5, 4}});
  r.push_back({"collar 2", {238, 76, 5, 4}});
  r.push_back({"slime", {129, 112, 32, 32}});
  for (int t = 0; t < 8; ++t) r.push_back({"magma slice " + std::to_string(t), {161, 112 + 2 * t, 16, 2}});
  r.push_back({"ghast calm", {177, 112, 16, 14}});
  r.push_back({"ghast attacking", {177, 126, 16, 14}});
  r.push_back({"ghast tentacle", {193, 112, 2, 8}});
  r.push_back({"squid", {195, 112, 10, 15}});
  r.push_back({"squid ghost", {205, 112, 10, 15}});
  r.push_back({"squid tentacle", {215, 112, 3, 15}});
  r.push_back({"blaze head", {218, 112, 12, 19}});
  r.push_back({"blaze rod", {230, 112, 3, 10}});
  r.push_back({"enderman", {233, 112, 7, 17}});
  r.push_back({"enderman limb", {247, 112, 2, 12}});
  const int dragon[][4] = {{152, 181, 12, 3}, {129, 181, 23, 15}, {129, 165, 6, 6},   {144, 144, 43, 14},
                           {129, 171, 6, 5},  {137, 190, 8, 4},   {144, 158, 45, 22}, {189, 144, 47, 37},
                           {129, 176, 6, 4},  {136, 155, 8, 14},  {129, 144, 5, 12},  {134, 144, 10, 11},
                           {141, 169, 3, 12}, {131, 156, 3, 9}};
  for (const auto& d : dragon) r.push_back({"dragon part", {d[0], d[1], d[2], d[3]}});
  r.push_back({"chicken body for the dialog", {0, 182, 14, 11}});
  r.push_back({"chicken body, other look", {112, 182, 14, 11}});
  r.push_back({"pig for the skin upload page", {0, 63, 20, 15}});
  return r;
}

PixelImage drawMobs(const Palette& pal) {
  PixelImage img(256, 256);
  drawSkeletons(img, pal);
  drawCreeper(img, pal);
  drawZombies(img, pal);
  drawSnowGolemAndBats(img, pal);
  drawRabbits(img, pal);
  drawPigsSheep(img, pal);
  drawSmallSheetParts(img, pal);
  drawCows(img, pal);
  drawChickens(img, pal);
  drawPigmen(img, pal);
  drawWolves(img, pal);
  drawBlobsAndFlyers(img, pal);
  drawDragon(img, pal);
  return img;
}

}  // namespace

ASSETGEN_FAMILY(mobImageFamily) {
  assetgen::art::addSheets(catalog, ctx,
                           {{"assets/images/world/mobs.png", 256, 256, assetgen::mobRegions(), assetgen::drawMobs}});
}

}  // namespace assetgen
