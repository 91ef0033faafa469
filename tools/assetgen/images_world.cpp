// The world's pictures outside the block atlas: the sky (sun and moon, stars, the band of
// background trees), the Nether and End backdrops, the End portal's star bands, the pumpkin mask,
// the title screen's scrolling landscape, the game's logo and the maker's logo, the default
// player skin, and the teleporter's call-up sprites.
//
// Sizes the game's code does not fix are chosen to suit how it draws them: whole-scene layers at
// half the 552 x 414 scene (drawn twice as large, so pixels stay square), the sun and moon at
// 16 pixels per body (the sky scales them by 3.375).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Art.hpp"
#include "Catalog.hpp"

namespace assetgen {
namespace {

using art::withAlpha;

// Horizontal bands of the colours from row y0 to y1, evenly split, with a two-row checker seam
// between neighbours: a smooth-reading gradient without a dither mesh over the whole picture.
void bands(PixelImage& img, int y0, int y1, const std::vector<Rgba>& colours) {
  const int n = static_cast<int>(colours.size());
  for (int y = y0; y < y1; ++y) {
    const int band = std::min(n - 1, (y - y0) * n / std::max(1, y1 - y0));
    const int start = y0 + band * (y1 - y0) / n;
    for (int x = 0; x < img.width(); ++x) {
      Rgba c = colours[static_cast<size_t>(band)];
      if (band > 0 && y - start < 2 && (x + y) % 2 == 0) c = colours[static_cast<size_t>(band - 1)];
      img.set(x, y, c);
    }
  }
}

// Bands like `bands`, but each seam is an ordered mix over sixteen rows, from 15/16 of the colour
// above down to 1/16, on a fixed 4 x 4 pattern: at the scene's double scale the steps read as a
// glow, and the mix is regular, never noise.
void softBands(PixelImage& img, int y0, int y1, const std::vector<Rgba>& colours) {
  static constexpr int ORDER[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  constexpr int SEAM = 16;
  const int n = static_cast<int>(colours.size());
  for (int y = y0; y < y1; ++y) {
    const int band = std::min(n - 1, (y - y0) * n / std::max(1, y1 - y0));
    const int start = y0 + band * (y1 - y0) / n;
    const int above = band > 0 && y - start < SEAM ? SEAM - 1 - (y - start) : 0;  // of 16 cells
    for (int x = 0; x < img.width(); ++x) {
      const bool upper = ORDER[y & 3][x & 3] < above;
      img.set(x, y, colours[static_cast<size_t>(upper ? band - 1 : band)]);
    }
  }
}

// Sun in the left square, moon in the square that starts at x = height.
PixelImage drawSunAndMoon(const Palette& pal) {
  PixelImage img(32, 16);
  art::disc(img, 8, 8, 7.5, pal["orange"]);
  art::disc(img, 8, 8, 6.5, pal["gold"]);
  art::disc(img, 7, 7, 4.5, pal["glow"]);
  img.set(5, 5, pal["white"]);
  img.set(6, 5, pal["white"]);
  art::disc(img, 24, 8, 7, pal["silver"]);
  art::disc(img, 23.5, 7.5, 6, pal["white"]);
  art::disc(img, 26, 10, 1.6, pal["silver"]);
  art::disc(img, 21, 6, 1.2, pal["silver"]);
  art::disc(img, 25, 5, 0.9, pal["stone"]);
  return img;
}

// Big enough that every turn of it (the sky scales it by 2.1978) covers the 552 x 414 scene.
PixelImage drawStars(const Palette& pal) {
  PixelImage img(340, 340);
  Rng rng(1777);
  for (int i = 0; i < 420; ++i) {
    int x = rng.below(340), y = rng.below(340);
    double kind = rng.uniform();
    if (kind < 0.75) {
      img.set(x, y, kind < 0.4 ? pal["silver"] : pal["white"]);
    } else if (kind < 0.95) {
      img.set(x, y, pal["white"]);
      img.set(x + 1, y, pal["silver"]);
      img.set(x, y + 1, pal["silver"]);
    } else {
      img.set(x, y, pal["white"]);
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) img.set(x + dx, y + dy, pal["sky"]);
    }
  }
  return img;
}

// A strip of conifers and round trees that repeats horizontally: clear sky above, the tree line,
// then solid dark forest down to the bottom row (the sky layer clamps below the image).
PixelImage drawBackgroundTrees(const Palette& pal) {
  const int W = 500, H = 720, top = 300;
  PixelImage img(W, H);
  Rect tile{0, 0, W, H};
  img.fillRect({0, top + 66, W, H - top - 66}, pal["moss"]);
  Rng rng(3101);
  auto tree = [&](int cx, int base, int height, bool round, const char* colour) {
    if (round) {
      int r = height / 3;
      for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x)
          if (x * x + y * y <= r * r) {
            Rgba c = pal[colour];
            if (x + y < -r / 2) c = pal.shade(colour, 1);
            img.setWrapped(tile, cx + x, base - height + r + y, c);
          }
      for (int y = base - height + 2 * r; y < base; ++y) img.setWrapped(tile, cx, y, pal["bark"]);
      for (int y = base - height + 2 * r; y < base; ++y) img.setWrapped(tile, cx + 1, y, pal["bark"]);
    } else {
      for (int y = 0; y < height; ++y) {
        int half = 1 + y * (height / 4) / height + ((y % 6) < 2 ? 0 : 1);
        for (int x = -half; x <= half; ++x) {
          Rgba c = x < 0 ? pal.shade(colour, 1) : pal[colour];
          img.setWrapped(tile, cx + x, base - height + y, c);
        }
      }
    }
  };
  // Far row, lighter; near row, darker and taller.
  for (int x = 0; x < W; x += 9 + rng.below(8)) tree(x, top + 70, 30 + rng.below(20), rng.below(3) == 0, "leaf");
  for (int x = 4; x < W; x += 12 + rng.below(10)) tree(x, top + 90, 45 + rng.below(30), rng.below(3) == 0, "moss");
  // The forest floor darkens with depth: what shows behind caves far below is near black.
  img.fillRect({0, top + 86, W, 60}, pal["moss"]);
  for (int i = 0; i < 60; ++i) img.setWrapped(tile, rng.below(W), top + 90 + rng.below(50), pal["night"]);
  bands(img, top + 146, H, {pal["night"], pal["ink"]});
  return img;
}

// Half-scene backdrops: the Nether's red caverns, the End's violet void.
PixelImage drawNetherBg(const Palette& pal) {
  PixelImage img(276, 207);
  const Rect tile{0, 0, 276, 207};
  // Dark at the cavern roof, glowing towards the lava below.
  softBands(img, 0, 207, {pal["ink"], pal["blood"], pal["blood"], pal["red"], pal["red"], pal["orange"]});
  Rng rng(66);
  // Far rock pillars joining roof and floor, worn thinnest in the middle: dark silhouettes with a
  // dull red edge where the glow from below catches their left side.
  for (int px : {22, 141, 236}) {
    const int half = 5 + rng.below(4);
    for (int y = 0; y < 207; ++y) {
      const double waist = 1.0 - 0.4 * std::sin(y * 3.14159265 / 207);
      const int w = static_cast<int>(half * waist) + ((y / 11) % 3 == 1 ? 1 : 0);
      for (int dx = -w; dx <= w; ++dx) img.setWrapped(tile, px + dx, y, dx == -w ? pal["blood"] : pal["ink"]);
    }
  }
  // Two lava falls from the roof, bright at the core, pulsing in short runs.
  for (int fx : {98, 190}) {
    const int top = 2 + rng.below(12);  // out of the dark roof
    for (int y = top; y < 207; ++y) {
      img.setWrapped(tile, fx, y, pal["orange"]);
      img.setWrapped(tile, fx + 1, y, (y / 4) % 3 == 0 ? pal["glow"] : pal["gold"]);
      img.setWrapped(tile, fx + 2, y, y % 7 < 5 ? pal["orange"] : pal["red"]);
    }
  }
  // Stalactites in dark red, some with a glowstone cluster at the tip.
  for (int x = 0; x < 276; x += 6 + rng.below(10)) {
    int len = 10 + rng.below(45);
    for (int y = 0; y < len; ++y)
      for (int w = -(len - y) / 8; w <= (len - y) / 8; ++w) img.setWrapped(tile, x + w, y, pal["blood"]);
    if (len <= 32 && rng.below(3) == 0) {
      img.setWrapped(tile, x, len, pal["gold"]);
      img.setWrapped(tile, x - 1, len + 1, pal["orange"]);
      img.setWrapped(tile, x, len + 1, pal["glow"]);
      img.setWrapped(tile, x + 1, len + 1, pal["gold"]);
      img.setWrapped(tile, x, len + 2, pal["orange"]);
    }
  }
  // Distant ridges: a near one in dark red with a lit crest, a far one darker behind it, where
  // the falls end.
  for (int x = 0; x < 276; ++x) {
    int h = 20 + static_cast<int>(12 * std::sin(x * 2 * 3.14159265 / 276 * 3) + 6 * std::sin(x * 0.21));
    for (int y = 207 - h; y < 207; ++y) img.set(x, y, y < 207 - h + 2 ? pal["red"] : pal["blood"]);
    int far = 45 + static_cast<int>(10 * std::sin(x * 2 * 3.14159265 / 276 * 2 + 1.3));
    for (int y = 207 - far; y < 207 - h; ++y) img.set(x, y, y < 207 - far + 1 ? pal["blood"] : pal["ink"]);
  }
  return img;
}

PixelImage drawEnderBg(const Palette& pal) {
  PixelImage img(276, 207);
  bands(img, 0, 207, {pal["ink"], pal["night"], pal["night"], pal["amethyst"]});
  Rng rng(313);
  for (int i = 0; i < 140; ++i) {
    int x = rng.below(276), y = rng.below(207);
    img.set(x, y, rng.below(4) ? pal["violet"] : pal["white"]);
  }
  return img;
}

// Three bands of portal specks (64 x 16 each) over transparency, blended over the End backdrop.
PixelImage drawEndPortal(const Palette& pal) {
  PixelImage img(64, 48);
  Rng rng(808);
  const char* colours[] = {"emerald", "diamond", "lime", "violet", "white"};
  for (int band = 0; band < 3; ++band) {
    Rect tile{0, 16 * band, 64, 16};
    img.fillRect(tile, withAlpha(pal["night"], 110));
    for (int i = 0; i < 28; ++i) {
      int x = rng.below(64), y = 16 * band + rng.below(16);
      Rgba c = pal[colours[rng.below(5)]];
      img.setWrapped(tile, x, y, c);
      if (rng.below(3) == 0) img.setWrapped(tile, x + 1, y, c);
    }
  }
  return img;
}

// The view through a carved pumpkin: clear in the middle, dark at the edges.
PixelImage drawPumpkinOverlay(const Palette& pal) {
  PixelImage img(138, 104);
  for (int y = 0; y < 104; ++y)
    for (int x = 0; x < 138; ++x) {
      double dx = (x + 0.5 - 69) / 62.0, dy = (y + 0.5 - 52) / 44.0;
      double d = std::sqrt(dx * dx + dy * dy);
      if (d < 0.78) continue;
      double t = std::min(1.0, (d - 0.78) / 0.35);
      // The mask is drawn into the light map, whose red channel is the light let through: so
      // it is near black, with the dark flesh a shade lighter at the carved edge.
      Rgba c = t > 0.25 ? pal["ink"] : pal["bark"];
      uint8_t a = static_cast<uint8_t>(std::min(255.0, 150 + 300 * t));
      img.set(x, y, withAlpha(c, a));
    }
  return img;
}

// The title screen's backdrop: a landscape panorama that repeats left to right.
PixelImage drawMainMenuBg(const Palette& pal) {
  const int W = 512, H = 212;
  PixelImage img(W, H);
  for (int y = 0; y < H; ++y) art::dither(img, {0, y, W, 1}, pal["sky"], pal["water"], std::max(0, 120 - y) / 240.0);
  Rect tile{0, 0, W, H};
  auto heightAt = [&](double x, double a, double b, double base) {
    double p = x * 2 * 3.14159265358979 / W;
    return base + a * std::sin(p * 2 + 1) + b * std::sin(p * 5 + 0.3) + 4 * std::sin(p * 11);
  };
  for (int x = 0; x < W; ++x) {
    int hills = static_cast<int>(heightAt(x, 18, 8, 110));
    for (int y = hills; y < H; ++y) img.set(x, y, y < hills + 2 ? pal["grass"] : pal["leaf"]);
    int near = static_cast<int>(heightAt(x + 97, 10, 6, 150));
    for (int y = near; y < H; ++y) {
      Rgba c = y < near + 3 ? pal["lime"] : (y < near + 6 ? pal["grass"] : pal["dirt"]);
      if (y > near + 30) c = pal["stone"];
      if (y > near + 30 && ((x / 16 + y / 16) % 3 == 0) && (x % 16 == 0 || y % 16 == 0)) c = pal["grey"];
      img.set(x, y, c);
    }
  }
  // Blocky clouds.
  Rng rng(12);
  for (int i = 0; i < 9; ++i) {
    int cx = rng.below(W), cy = 10 + rng.below(50), w = 30 + rng.below(40);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < w; ++x) img.setWrapped(tile, cx + x, cy + y, y < 2 ? pal["white"] : pal["silver"]);
  }
  return img;
}

// The game's logo: blocky letters of stone and grass, lit from the top left.
PixelImage drawTitleLogo(const Palette& pal) {
  const std::string word = "VARNEL";
  const int scale = 6;
  int w = art::textWidth(word, scale) + 8, h = 7 * scale + 10;
  PixelImage img(w, h);
  // Shadow, body, grass cap.
  art::text(img, 6, 6, word, pal["ink"], scale);
  art::text(img, 3, 3, word, pal["stone"], scale);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (img.get(x, y) != pal["stone"]) continue;
      bool topEdge = img.get(x, y - 1).transparent() || img.get(x, y - 1) == pal["ink"];
      bool leftEdge = img.get(x - 1, y).transparent() || img.get(x - 1, y) == pal["ink"];
      int ly = (y - 3) % scale;
      if (y - 3 < scale * 2 && (topEdge || ly < 2) && (y - 3) < scale)
        img.set(x, y, ly == 0 ? pal["lime"] : pal["grass"]);
      else if (topEdge || leftEdge)
        img.set(x, y, pal["silver"]);
      else if (((x / 3) + (y / 3)) % 5 == 0)
        img.set(x, y, pal["grey"]);
    }
  img.outline({0, 0, w, h}, pal["ink"]);
  return img;
}

// The maker's logo: a small block landscape and the name beside it.
PixelImage drawOrvathTitle(const Palette& pal) {
  PixelImage img(150, 40);
  for (int i = 0; i < 4; ++i) {
    Rect b{2 + 9 * i, 20 - (i % 2) * 9, 8, 8};
    art::raisedBox(img, pal, b, i % 2 ? "grass" : "dirt");
  }
  art::raisedBox(img, pal, {11, 29, 8, 8}, "stone");
  art::raisedBox(img, pal, {20, 29, 8, 8}, "stone");
  art::text(img, 44, 10, "ORVATH", pal["white"], 3);
  art::text(img, 45, 11, "ORVATH", pal["silver"], 3);
  art::text(img, 44, 10, "ORVATH", pal["white"], 3);
  img.outline({0, 0, 150, 40}, pal["ink"]);
  return img;
}

// The default skin: 17 poses of a small figure, 16 x 22 each, on a transparent background.
struct Pose {
  int legL, legR;  // leg swing in pixels (+ forward)
  int armL, armR;  // arm swing
  int crouch;      // rows lowered
  bool seated, riding, hurt, jump;
};

void figure(PixelImage& img, const Palette& pal, int ox, const Pose& p) {
  int top = 1 + p.crouch;
  Rgba skin = p.hurt ? pal["pink"] : pal["iron"];
  Rgba hair = pal["brown"];
  Rgba shirt = pal["water"], shirtDark = pal["deepWater"];
  Rgba pants = pal["slate"], shoes = pal["bark"];
  // Head 8 x 8.
  Rect head{ox + 4, top, 8, 8};
  img.fillRect(head, skin);
  img.fillRect({ox + 4, top, 8, 3}, hair);
  img.fillRect({ox + 4, top + 3, 1, 2}, hair);
  img.set(ox + 6, top + 4, pal["ink"]);
  img.set(ox + 9, top + 4, pal["ink"]);
  img.set(ox + 7, top + 6, pal["dirt"]);
  img.set(ox + 8, top + 6, pal["dirt"]);
  // In a cart only the head shows over the rim, with the hands gripping it: the rider is drawn
  // over the cart, so the rest of the figure stays clear.
  if (p.riding) {
    img.set(ox + 3, top + 7, skin);
    img.set(ox + 12, top + 7, skin);
    return;
  }
  // Body.
  int by = top + 8;
  img.fillRect({ox + 5, by, 6, 6}, shirt);
  img.vline(ox + 10, by, 6, shirtDark);
  // Arms.
  img.fillRect({ox + 3, by + p.armL, 2, 5}, shirt);
  img.set(ox + 3, by + 5 + p.armL, skin);
  img.set(ox + 4, by + 5 + p.armL, skin);
  img.fillRect({ox + 11, by + p.armR, 2, 5}, shirtDark);
  img.set(ox + 11, by + 5 + p.armR, skin);
  img.set(ox + 12, by + 5 + p.armR, skin);
  // Legs.
  int ly = by + 6;
  int legLen = 21 - ly - (p.jump ? 1 : 0);
  if (p.seated) {
    img.fillRect({ox + 5, ly, 7, 2}, pants);
    img.fillRect({ox + 11, ly + 2, 2, 2}, pants);
    img.fillRect({ox + 11, ly + 4, 3, 1}, shoes);
    return;
  }
  img.fillRect({ox + 5, ly, 3, legLen}, pants);
  img.fillRect({ox + 8, ly, 3, legLen}, pants);
  // Swinging feet shift sideways.
  img.fillRect({ox + 5 - p.legL, ly + legLen - 1, 3, 1}, shoes);
  img.fillRect({ox + 8 + p.legR, ly + legLen - 1, 3, 1}, shoes);
  if (p.legL) img.fillRect({ox + 5 - p.legL, ly + legLen - 3, 3, 2}, pants);
  if (p.legR) img.fillRect({ox + 8 + p.legR, ly + legLen - 3, 3, 2}, pants);
}

PixelImage drawQuibbet(const Palette& pal) {
  PixelImage img(272, 22);
  const Pose poses[17] = {
      {0, 0, 0, 0, 0, false, false, false, false},    {1, 1, -1, 1, 0, false, false, false, false},
      {2, 2, -2, 2, 0, false, false, false, false},   {0, 0, 0, 0, 0, false, false, false, false},
      {-1, -1, 1, -1, 0, false, false, false, false}, {-2, -2, 2, -2, 0, false, false, false, false},
      {1, 0, 0, 0, 2, false, false, false, false},    {0, 1, 0, 0, 2, false, false, false, false},
      {1, -1, -3, -3, 0, false, false, false, true},  {0, 0, -3, 0, 0, false, false, false, false},
      {0, 0, -2, 0, 0, false, false, false, false},   {0, 0, 0, 0, 0, false, false, false, false},
      {0, 0, 1, 0, 0, false, false, false, false},    {0, 0, 2, 0, 0, false, false, false, false},
      {0, 0, 0, 0, 0, false, false, true, false},     {0, 0, 0, 0, 3, true, false, false, false},
      {0, 0, 1, 1, 3, false, true, false, false},
  };
  for (int f = 0; f < 17; ++f) figure(img, pal, 16 * f, poses[f]);
  return img;
}

// A lit shape: every pixel of the box for which `inside` holds gets one of four tones (darkest
// first) by its distance from a light spot up and to the left of the centre.
template <class Inside>
void litShape(PixelImage& img, Rect box, double cx, double cy, double rx, double ry, Inside&& inside,
              const Rgba (&tones)[4]) {
  for (int y = box.y; y < box.bottom(); ++y)
    for (int x = box.x; x < box.right(); ++x) {
      if (!inside(x, y)) continue;
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      const double lx = dx + 0.4, ly = dy + 0.45;
      const double l = std::sqrt(lx * lx + ly * ly);
      const double rim = dx * dx + dy * dy;
      int tone = l < 0.4 ? 3 : (l < 1.12 ? 2 : (l < 1.5 && rim < 0.86 ? 1 : 0));
      img.set(x, y, tones[tone]);
    }
}

// A four-pointed twinkle: a bright centre, arms of `arm` pixels fading to the tip colour.
void twinkle(PixelImage& img, int x, int y, int arm, Rgba centre, Rgba mid, Rgba tip) {
  img.set(x, y, centre);
  for (int i = 1; i <= arm; ++i) {
    const Rgba c = i == arm ? tip : mid;
    img.set(x + i, y, c);
    img.set(x - i, y, c);
    img.set(x, y + i, c);
    img.set(x, y - i, c);
  }
}

// The teleporter's sheet. Two atlas pieces at the top left: the broken teleporter (0, 0, 24 x
// 16), its two shell halves split round a violet core, and its sparks (0, 16, 24 x 16). Then
// the Pellow it calls up (0, 32, 64 x 64), a round golden fellow waving, feet on the row that
// stands on the floor; and the three bands drawn over him at the floor (64, 0 / 32 / 64, 123 x
// 32): the ring of the call-up as it opens (A), full with its puffs (B) and fading (C).
PixelImage drawTeleporter(const Palette& pal) {
  PixelImage img(187, 96);
  const Rgba ink = pal["ink"];
  const Rgba shell[4] = {pal["moss"], pal["leaf"], pal["emerald"], pal["lime"]};
  const Rgba inner[4] = {pal["night"], pal["amethyst"], pal["violet"], pal["pink"]};

  // The broken teleporter: the left half a bowl cut by a zigzag, the right half its cap tipped
  // away; between them the violet core still glows.
  {
    const Rect box{0, 0, 24, 16};
    const auto crack = [](int y) { return 11 + ((y / 2) % 2 == 0 ? 0 : 1); };
    litShape(
        img, box, 8.5, 9.5, 6.5, 5.5,
        [&](int x, int y) {
          const double dx = (x + 0.5 - 8.5) / 6.5, dy = (y + 0.5 - 9.5) / 5.5;
          return dx * dx + dy * dy <= 1 && x < crack(y);
        },
        shell);
    img.outline(box, ink);
    // The inside of the bowl along the crack.
    for (int y = 5; y < 15; ++y) {
      const int x = crack(y) - 1;
      if (!img.get(x, y).transparent() && img.get(x, y) != ink) img.set(x, y, y < 9 ? inner[2] : inner[1]);
    }
    litShape(
        img, box, 17.5, 8, 5, 4.5,
        [&](int x, int y) {
          const double dx = (x + 0.5 - 17.5) / 5, dy = (y + 0.5 - 8) / 4.5;
          return dx * dx + dy * dy <= 1 && x >= 15 + (y % 3 == 0 ? 1 : 0);
        },
        shell);
    img.outline(box, ink);
    for (int y = 5; y < 12; ++y)
      if (img.get(15, y) != ink && !img.get(15, y).transparent()) img.set(15, y, inner[1]);
    // The core between the halves, and a white glint on each shell.
    img.set(13, 9, inner[3]);
    img.set(13, 10, inner[2]);
    img.set(14, 9, inner[2]);
    img.set(13, 8, inner[2]);
    img.set(12, 9, inner[1]);
    img.set(5, 6, pal["white"]);
    img.set(16, 5, pal["white"]);
    // Shards on the ground.
    img.set(3, 15, shell[2]);
    img.set(21, 14, shell[1]);
    img.set(20, 15, shell[2]);
  }

  // The sparks: twinkles round the core, white, glowing gold and violet.
  {
    const int oy = 16;
    twinkle(img, 12, oy + 4, 2, pal["white"], pal["glow"], pal["gold"]);
    twinkle(img, 4, oy + 8, 1, pal["white"], pal["violet"], pal["violet"]);
    twinkle(img, 19, oy + 6, 2, pal["white"], pal["pink"], pal["violet"]);
    twinkle(img, 8, oy + 2, 1, pal["glow"], pal["gold"], pal["gold"]);
    twinkle(img, 16, oy + 12, 1, pal["white"], pal["glow"], pal["glow"]);
    img.set(2, oy + 3, pal["glow"]);
    img.set(22, oy + 11, pal["violet"]);
    img.set(10, oy + 13, pal["pink"]);
    img.set(14, oy + 1, pal["glow"]);
  }

  // The Pellow: a round body (its feet on row 54 of the figure, which meets the floor), a leafy
  // tuft with the teleporter's green bead, big eyes, cheeks, a smile, one arm waving.
  {
    const int ox = 0, oy = 32;
    const Rect box{ox, oy, 64, 64};
    const Rgba gold[4] = {pal["red"], pal["orange"], pal["gold"], pal["glow"]};
    // Feet first, so the body overlaps them.
    for (int side : {-1, 1}) {
      const double fx = ox + 32 + side * 8.5;
      art::ellipse(img, fx, oy + 52, 6, 3.2, gold[1]);
      art::ellipse(img, fx - 1, oy + 51, 4, 1.6, gold[2]);
    }
    // The waving arm (up on the left) and the resting one.
    art::thickLine(img, ox + 17, oy + 33, ox + 9, oy + 23, 5, gold[1]);
    art::disc(img, ox + 9, oy + 22, 3.4, gold[2]);
    art::thickLine(img, ox + 48, oy + 38, ox + 53, oy + 44, 5, gold[1]);
    art::disc(img, ox + 53, oy + 44, 3, gold[1]);
    // The body.
    litShape(
        img, Rect{ox + 12, oy + 14, 41, 40}, ox + 32.5, oy + 33.5, 19.5, 18.5,
        [&](int x, int y) {
          const double dx = (x + 0.5 - (ox + 32.5)) / 19.5, dy = (y + 0.5 - (oy + 33.5)) / 18.5;
          return dx * dx + dy * dy <= 1;
        },
        gold);
    // The lighter belly.
    art::ellipse(img, ox + 33, oy + 42, 10, 7, pal["sand"]);
    art::ellipse(img, ox + 31, oy + 40, 6, 3.5, pal["glow"]);
    // The tuft: two leaves and the green bead between them.
    art::ellipse(img, ox + 27, oy + 12, 5, 2.5, pal["grass"]);
    art::ellipse(img, ox + 37, oy + 11, 5, 2.5, pal["leaf"]);
    art::ellipse(img, ox + 26, oy + 11, 3, 1, pal["lime"]);
    art::line(img, ox + 32, oy + 15, ox + 32, oy + 10, pal["moss"]);
    art::disc(img, ox + 32, oy + 8, 3.2, pal["emerald"]);
    img.set(ox + 31, oy + 7, pal["lime"]);
    img.set(ox + 30, oy + 7, pal["white"]);
    img.outline(box, ink);
    // The face: eyes with a glint, rosy cheeks, a small open smile.
    for (int side : {-1, 1}) {
      const int ex = ox + 32 + side * 7;
      art::ellipse(img, ex, oy + 29, 4.2, 5.2, pal["white"]);
      art::ellipse(img, ex + 1, oy + 30, 2.4, 3.4, ink);
      img.fillRect({ex - 1, oy + 27, 2, 2}, pal["white"]);
      art::ellipse(img, ex + side * 3.5, oy + 37, 3, 1.6, pal["pink"]);
    }
    img.hline(ox + 29, oy + 38, 7, ink);
    img.hline(ox + 30, oy + 39, 5, ink);
    img.fillRect({ox + 31, oy + 39, 3, 1}, pal["red"]);
    img.set(ox + 28, oy + 37, ink);
    img.set(ox + 36, oy + 37, ink);
  }

  // The call-up's bands, over the Pellow at the floor: he stands 54 pixels along them, their
  // bottom row just above the floor. A ring of the teleporter's light opens (A), is full with
  // puffs of dust and rising sparks (B), and thins out (C).
  {
    const double cx = 54;
    struct Band {
      double rx, ry;
      int puffs;
      double puffSize;
      int rise;
      bool broken;
    };
    const Band bands[3] = {{22, 3.2, 0, 0, 6, false}, {40, 5, 4, 6, 14, false}, {56, 6, 6, 5, 24, true}};
    for (int s = 0; s < 3; ++s) {
      const Band& b = bands[s];
      const int ox = 64, oy = 32 * s;
      const double cy = oy + 26;
      // The ring, in two passes: its dim back arc behind the puffs, its bright front arc below
      // his feet over them.
      const auto arc = [&](bool front) {
        for (int a = 0; a < 720; ++a) {
          const double t = a * 3.14159265358979 / 360;
          if ((std::sin(t) > 0) != front) continue;
          const int x = static_cast<int>(std::floor(ox + cx + b.rx * std::cos(t)));
          const int y = static_cast<int>(std::floor(cy + b.ry * std::sin(t)));
          if (!front && std::abs(x - (ox + cx)) < 14) continue;
          if (b.broken && (x / 3) % 2 == 0) continue;
          if (front) {
            img.set(x, y, pal["diamond"]);
            img.set(x, y + 1, art::withAlpha(pal["emerald"], b.broken ? 120 : 200));
          } else {
            img.set(x, y, art::withAlpha(pal["violet"], 200));
            if (!b.broken) img.set(x, y - 1, art::withAlpha(pal["amethyst"], 140));
          }
        }
      };
      arc(false);
      // Puffs of dust at the floor, both sides, kept clear of the middle where he stands: each a
      // cluster of three rounds, lit on top.
      for (int i = 0; i < b.puffs; ++i) {
        const double side = i % 2 == 0 ? -1 : 1;
        const double px = ox + cx + side * (b.rx * (0.55 + 0.2 * (i / 2)));
        const double py = cy - 3 - (i / 2) * 2;
        const double r = b.puffSize - (i / 2) * 0.8;
        const double rounds[3][3] = {{0, 0, r}, {-side * r * 0.9, 1, r * 0.75}, {side * r * 0.8, 1.5, r * 0.65}};
        for (const auto& round : rounds) {
          const double rx = px + round[0], ry = py + round[1], rr = round[2];
          for (int y = static_cast<int>(ry - rr) - 1; y <= static_cast<int>(ry + rr) + 1; ++y)
            for (int x = static_cast<int>(rx - rr) - 1; x <= static_cast<int>(rx + rr) + 1; ++x) {
              const double dx = (x + 0.5 - rx) / rr, dy = (y + 0.5 - ry) / rr;
              if (dx * dx + dy * dy > 1) continue;
              if (b.broken && art::bayer(x, y) < 0.45) continue;
              const Rgba tone = dy < -0.35 ? pal["white"] : (dy < 0.45 ? pal["silver"] : pal["stone"]);
              img.set(x, y, art::withAlpha(tone, b.broken ? 160 : 235));
            }
        }
      }
      arc(true);
      // Sparks rising from the ring, higher as it opens.
      const int sparks[6][2] = {{-30, 0}, {26, 1}, {-16, 2}, {36, 3}, {-42, 4}, {12, 5}};
      for (const auto& sp : sparks) {
        const double dx = sp[0] * b.rx / 56;
        const int x = static_cast<int>(ox + cx + dx);
        const int y = static_cast<int>(cy - 3 - (sp[1] % 3 + 1) * b.rise / 3.0);
        if (y < oy + 1) continue;
        if (sp[1] % 2 == 0)
          twinkle(img, x, y, s == 1 ? 2 : 1, pal["white"], pal["diamond"], pal["violet"]);
        else
          img.set(x, y, pal["glow"]);
      }
    }
  }
  return img;
}

std::vector<art::Sheet> worldImages() {
  return {
      {"assets/images/world/sun_and_moon.png",
       32,
       16,
       {{"sun", {0, 0, 16, 16}}, {"moon", {16, 0, 16, 16}}},
       drawSunAndMoon},
      {"assets/images/world/stars.png", 340, 340, {{"sky", {0, 0, 340, 340}}}, drawStars},
      {"assets/images/backgrounds/background_trees.png",
       500,
       720,
       {{"sky above the trees", {0, 0, 500, 240}, true},
        {"tree line", {0, 240, 500, 150}},
        {"forest floor", {0, 400, 500, 320}}},
       drawBackgroundTrees},
      {"assets/images/backgrounds/nether_bg.png", 276, 207, {{"backdrop", {0, 0, 276, 207}}}, drawNetherBg},
      {"assets/images/backgrounds/ender_bg.png", 276, 207, {{"backdrop", {0, 0, 276, 207}}}, drawEnderBg},
      {"assets/images/world/end_portal.png",
       64,
       48,
       {{"top band", {0, 0, 64, 16}}, {"middle band", {0, 16, 64, 16}}, {"bottom band", {0, 32, 64, 16}}},
       drawEndPortal},
      {"assets/images/world/pumpkin_overlay.png",
       138,
       104,
       {{"view", {40, 30, 58, 44}, true}, {"rim", {0, 0, 138, 10}}},
       drawPumpkinOverlay},
      {"assets/images/backgrounds/main_menu_bg.png", 512, 212, {{"landscape", {0, 0, 512, 212}}}, drawMainMenuBg},
      {"assets/images/branding/title_logo.png", 218, 52, {{"logo", {0, 0, 218, 52}}}, drawTitleLogo},
      {"assets/images/branding/orvath_title.png", 150, 40, {{"logo", {0, 0, 150, 40}}}, drawOrvathTitle},
      {"assets/images/world/quibbet.png",
       272,
       22,
       {{"idle head", {4, 1, 8, 8}}, {"jump frame", {128, 0, 16, 22}}},
       drawQuibbet},
      {"assets/images/world/teleporter.png",
       187,
       96,
       {{"teleporter_broken", {0, 0, 24, 16}},
        {"teleporter_sparks", {0, 16, 24, 16}},
        {"figure", {0, 32, 64, 64}},
        {"strip A", {64, 0, 123, 32}},
        {"strip B", {64, 32, 123, 32}},
        {"strip C", {64, 64, 123, 32}}},
       drawTeleporter},
  };
}

}  // namespace

ASSETGEN_FAMILY(worldImageFamily) { assetgen::art::addSheets(catalog, ctx, worldImages()); }

}  // namespace assetgen
