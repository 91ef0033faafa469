// The start-up splash sheet "orvath.png", read by pixel position:
//   row 0, x = 4i (i = 0..13)       the key colour of palette index i
//   (4i, 1), (4i, 5), (4i, 9)       4 x 4 tiles of index i: the logo, its highlight, its shine
//   (0, 13) and (0, 31), 70 x 18    logo A (the picture) and logo B (how much each pixel shines),
//                                   every pixel a key colour
//   x 70 / 124 / 186, 10 rows high  the three words, in five fade steps at y 0, 10, 20, 30, 40
// The logo is our own: a small block landscape with a tree, a stack of blocks and the sun. Each
// logo pixel becomes a tile, so the tiles are little bevelled blocks; index 0 is the background.
#include <cmath>

#include "Catalog.hpp"
#include "FontSource.hpp"

namespace {

using assetgen::Palette;
using assetgen::PixelImage;
using assetgen::Rect;
using assetgen::Rgba;

constexpr int PALETTE_SIZE = 14;
constexpr int LOGO_W = 70;
constexpr int LOGO_H = 18;
constexpr int LOGO_A_Y = 13;
constexpr int LOGO_B_Y = 31;

struct Word {
  const char* text;
  int x;
  int width;
};
constexpr Word WORDS[] = {{"ORVATH", 70, 54}, {"BLOCK", 124, 62}, {"WORKS", 186, 50}};
// Fully visible first, then fainter.
constexpr const char* FADE[] = {"white", "silver", "stone", "grey", "slate"};

// Key colour of each palette index; index 0 (the background) has a key no logo colour uses.
constexpr const char* KEYS[PALETTE_SIZE] = {"night", "ink",   "charcoal", "bark", "brown", "dirt",   "moss",
                                            "leaf",  "grass", "lime",     "tan",  "sand",  "silver", "white"};
// The three tile rows: the logo's own colours, the warm highlight of the passing stripe, and the
// cool shine (its low end clear, so the background fades out first). Empty names are clear.
constexpr const char* TILES[3][PALETTE_SIZE] = {
    {"", "ink", "charcoal", "bark", "brown", "dirt", "moss", "leaf", "grass", "lime", "tan", "sand", "silver", "white"},
    {"", "", "ink", "bark", "brown", "dirt", "tan", "orange", "gold", "sand", "glow", "glow", "white", "white"},
    {"", "", "", "night", "deepWater", "lapis", "water", "sky", "diamond", "silver", "white", "white", "white",
     "white"},
};

enum Index : int {
  BACKGROUND = 0,
  BARK = 3,
  BROWN = 4,
  DIRT = 5,
  MOSS = 6,
  LEAF = 7,
  GRASS = 8,
  LIME = 9,
  TAN = 10,
  SAND = 11,
  WHITE = 13,
};

using Logo = std::array<std::array<int, LOGO_W>, LOGO_H>;

void block(Logo& logo, int x0, int y0, int size) {
  for (int y = y0; y < y0 + size; ++y) {
    for (int x = x0; x < x0 + size; ++x) {
      int v = TAN;
      if (y == y0 || x == x0) v = SAND;
      if (y == y0 + size - 1 || x == x0 + size - 1) v = BROWN;
      logo[static_cast<size_t>(y)][static_cast<size_t>(x)] = v;
    }
  }
}

Logo drawLogo() {
  Logo logo{};
  // Ground: a grass strip over dirt with a few darker clods.
  for (int x = 0; x < LOGO_W; ++x) {
    logo[14][static_cast<size_t>(x)] = x % 5 == 1 ? LIME : GRASS;
    for (int y = 15; y < LOGO_H; ++y) {
      int v = DIRT;
      if ((x * 7 + y * 3) % 11 == 0) v = BROWN;
      if ((x * 5 + y * 11) % 17 == 0) v = BARK;
      logo[static_cast<size_t>(y)][static_cast<size_t>(x)] = v;
    }
  }
  // A tree on the left: trunk and a round crown, lit from the top left.
  for (int y = 9; y < 14; ++y) logo[static_cast<size_t>(y)][9] = logo[static_cast<size_t>(y)][10] = BARK;
  for (int y = 3; y < 11; ++y) {
    for (int x = 5; x < 16; ++x) {
      const double dx = x - 9.5, dy = y - 6.5;
      if (dx * dx + dy * dy > 13.5) continue;
      int v = LEAF;
      if (dx + dy < -3) v = LIME;
      if (dx + dy > 2.5) v = MOSS;
      logo[static_cast<size_t>(y)][static_cast<size_t>(x)] = v;
    }
  }
  // A stack of three blocks in the middle.
  block(logo, 29, 9, 5);
  block(logo, 35, 9, 5);
  block(logo, 32, 4, 5);
  // The sun on the right.
  for (int y = 3; y < 12; ++y) {
    for (int x = 55; x < 66; ++x) {
      const double d = std::hypot(x - 60.0, y - 7.0);
      if (d <= 1.6) {
        logo[static_cast<size_t>(y)][static_cast<size_t>(x)] = WHITE;
      } else if (d <= 3.3) {
        logo[static_cast<size_t>(y)][static_cast<size_t>(x)] = SAND;
      }
    }
  }
  return logo;
}

// How much each pixel shines: the shapes, their top edges the most, the background not at all.
Logo drawShine(const Logo& logo) {
  Logo shine{};
  for (int y = 0; y < LOGO_H; ++y) {
    for (int x = 0; x < LOGO_W; ++x) {
      if (logo[static_cast<size_t>(y)][static_cast<size_t>(x)] == BACKGROUND) continue;
      const bool top = y == 0 || logo[static_cast<size_t>(y - 1)][static_cast<size_t>(x)] == BACKGROUND;
      shine[static_cast<size_t>(y)][static_cast<size_t>(x)] = top ? 8 : 6;
    }
  }
  return shine;
}

void drawTile(PixelImage& img, const Palette& pal, const char* name, int x, int y) {
  if (!*name) return;
  const Rect r{x, y, 4, 4};
  img.fillRect(r, pal[name]);
  img.bevel(r, pal.shade(name, 1), pal.shade(name, -1));
}

void drawWord(PixelImage& img, const assetgen::FontSource& font, const Word& word, int y, Rgba color) {
  // Letters cropped to their ink, one pixel apart, centred in the word's box.
  std::vector<assetgen::Bits> letters;
  std::vector<std::pair<int, int>> inks;  // each letter's first and last ink column
  int total = 0;
  for (const char* p = word.text; *p; ++p) {
    auto g = font.glyph(static_cast<unsigned char>(*p));
    if (!g) throw std::runtime_error("the splash font lacks a letter");
    const auto [first, last] = g->inkColumns();
    inks.emplace_back(first, last);
    letters.push_back(*g);
    total += (last - first + 1) + (p[1] ? 1 : 0);
  }
  int pen = word.x + (word.width - total) / 2;
  for (size_t i = 0; i < letters.size(); ++i) {
    const auto [first, last] = inks[i];
    for (int gy = 0; gy < letters[i].h && gy < 10; ++gy)
      for (int gx = first; gx <= last; ++gx)
        if (letters[i].get(gx, gy)) img.set(pen + gx - first, y + gy, color);
    pen += last - first + 2;
  }
}

PixelImage drawSplash(const Palette& pal) {
  PixelImage img(256, 64);
  for (int i = 0; i < PALETTE_SIZE; ++i) {
    img.set(4 * i, 0, pal[KEYS[i]]);
    for (int row = 0; row < 3; ++row) drawTile(img, pal, TILES[row][i], 4 * i, 1 + 4 * row);
  }
  const Logo logo = drawLogo();
  const Logo shine = drawShine(logo);
  for (int y = 0; y < LOGO_H; ++y) {
    for (int x = 0; x < LOGO_W; ++x) {
      img.set(x, LOGO_A_Y + y, pal[KEYS[logo[static_cast<size_t>(y)][static_cast<size_t>(x)]]]);
      img.set(x, LOGO_B_Y + y, pal[KEYS[shine[static_cast<size_t>(y)][static_cast<size_t>(x)]]]);
    }
  }
  const assetgen::FontSource font(assetgen::FontSource::miscFont("6x10"));
  for (const Word& w : WORDS)
    for (int step = 0; step < 5; ++step) drawWord(img, font, w, 10 * step, pal[FADE[step]]);
  return img;
}

assetgen::ImageCheck splashCheck() {
  assetgen::ImageCheck check{256, 64, {}};
  for (int i = 0; i < PALETTE_SIZE; ++i) {
    check.regions.push_back({"key " + std::to_string(i), {4 * i, 0, 1, 1}});
    for (int row = 0; row < 3; ++row)
      check.regions.push_back({"tile " + std::to_string(row) + "/" + std::to_string(i),
                               {4 * i, 1 + 4 * row, 4, 4},
                               *TILES[row][i] == '\0'});
  }
  check.regions.push_back({"logo A", {0, LOGO_A_Y, LOGO_W, LOGO_H}});
  check.regions.push_back({"logo B", {0, LOGO_B_Y, LOGO_W, LOGO_H}});
  for (const Word& w : WORDS)
    for (int step = 0; step < 5; ++step)
      check.regions.push_back({std::string(w.text) + " " + std::to_string(step), {w.x, 10 * step, w.width, 10}});
  return check;
}

}  // namespace

ASSETGEN_FAMILY(splashImages) {
  const auto* pal = &ctx.palette();
  catalog.addImage("assets/images/orvath.png", splashCheck(), {assetgen::GenContext::PALETTE_FILE},
                   [pal] { return drawSplash(*pal); });
}
