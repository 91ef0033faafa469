// The source images of the block texture atlas, drawn from the atlas description
// "assets/images/world/blocks.json": every texture the description names is drawn at the place
// and size it gives, so the description is the one layout of these sheets and the checks test
// every texture's rectangle.
//
// [SECTION] description
// [SECTION] tile textures
// [SECTION] ores and overlays
// [SECTION] plants
// [SECTION] mechanisms and furniture
// [SECTION] items
// [SECTION] dispatch
// [SECTION] the small source sheets
// [SECTION] declarations
#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Art.hpp"
#include "Catalog.hpp"

namespace assetgen {
namespace {

constexpr const char* DESCRIPTION = "assets/images/world/blocks.json";

using art::withAlpha;

// [SECTION] description

struct Texture {
  std::string name;   // full name, "torch[wall]"
  std::string base;   // "torch"
  std::string state;  // "wall", or empty
  Rect rect;          // in the source image's pixels
};

struct SourceImage {
  std::string file;
  int width = 0, height = 0;
  std::vector<Texture> textures;
};

std::vector<SourceImage> readDescription(const std::string& text) {
  rapidjson::Document doc;
  doc.Parse(text.c_str());
  if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("images") || !doc["images"].IsArray())
    throw std::runtime_error(std::string(DESCRIPTION) + ": not an atlas description");
  std::vector<SourceImage> out;
  for (const auto& entry : doc["images"].GetArray()) {
    SourceImage img;
    const auto& meta = entry["meta"];
    img.file = meta["file"].GetString();
    double unit = meta["unit_size"].GetDouble();
    for (auto it = entry["textures"].MemberBegin(); it != entry["textures"].MemberEnd(); ++it) {
      Texture t;
      t.name = it->name.GetString();
      size_t open = t.name.find('[');
      t.base = t.name.substr(0, open);
      if (open != std::string::npos) t.state = t.name.substr(open + 1, t.name.size() - open - 2);
      const auto& v = it->value;
      double w = v.HasMember("width") ? v["width"].GetDouble() : 1.0;
      double h = v.HasMember("height") ? v["height"].GetDouble() : 1.0;
      t.rect = {static_cast<int>(unit * v["x"].GetDouble()), static_cast<int>(unit * v["y"].GetDouble()),
                static_cast<int>(w * unit), static_cast<int>(h * unit)};
      img.width = std::max(img.width, t.rect.right());
      img.height = std::max(img.height, t.rect.bottom());
      img.textures.push_back(t);
    }
    out.push_back(img);
  }
  return out;
}

uint64_t seedOf(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (char c : s) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
  return h;
}

// A drawing context for one texture.
struct Ctx {
  const Palette& pal;
  PixelImage& img;
  const Texture& t;
  Rng rng;
  int w, h;
  Rgba operator[](std::string_view n) const { return pal[n]; }
  Rgba shade(std::string_view n, int d) const { return pal.shade(n, d); }
  Rect all() const { return {0, 0, w, h}; }
};

// [SECTION] tile textures

// A seamless tile: base colour and a few clusters of its neighbours on the ramp.
void tile(Ctx& c, const char* base, int clusters = 7, int darker = -1, int lighter = 1) {
  c.img.fill(c[base]);
  art::clusters(c.img, c.all(), c.rng, clusters, {c.shade(base, darker), c.shade(base, lighter)}, 3);
}

void raised(Ctx& c, const char* base) { c.img.bevel(c.all(), c.shade(base, 1), c.shade(base, -1)); }

// Bricks: `rowH` high courses, staggered.
void bricks(Ctx& c, const char* brick, const char* mortar, int rowH, int brickW) {
  c.img.fill(c[mortar]);
  for (int row = 0; row * rowH < c.h; ++row) {
    int shift = (row % 2) * (brickW / 2);
    for (int x = -brickW; x < c.w + brickW; x += brickW) {
      Rect b{x + shift + 1, row * rowH + 1, brickW - 1, rowH - 1};
      for (int yy = b.y; yy < b.bottom(); ++yy)
        for (int xx = b.x; xx < b.right(); ++xx) {
          Rgba col = c[brick];
          if (yy == b.y || xx == b.x) col = c.shade(brick, 1);
          if (yy == b.bottom() - 1) col = c.shade(brick, -1);
          c.img.setWrapped(c.all(), xx, yy, col);
        }
    }
  }
}

void planks(Ctx& c, const char* wood) {
  c.img.fill(c[wood]);
  for (int y = 0; y < c.h; y += 4) {
    c.img.hline(0, y + 3, c.w, c.shade(wood, -1));
    c.img.hline(0, y, c.w, c.shade(wood, 1));
    int joint = (y * 5 + 3) % c.w;
    c.img.vline(joint, y, 3, c.shade(wood, -1));
  }
  for (int i = 0; i < 4; ++i) c.img.set(c.rng.below(c.w), 1 + 4 * c.rng.below(4), c.shade(wood, -1));
}

// Wool: rows of knitted stitches, each a V of two slanting strands four pixels wide (the rows
// tile), drawn light so that the colour's tint gives the colour; a couple of loose loops vary it.
void wool(Ctx& c) {
  const Rgba strand = c["silver"];
  c.img.fill(c["white"]);
  for (int y = 0; y < c.h; y += 4)
    for (int x = 0; x < c.w; x += 4) {
      c.img.set(x, y + 1, strand);
      c.img.set(x + 1, y + 2, strand);
      c.img.set(x + 2, y + 2, strand);
      c.img.set(x + 3, y + 1, strand);
    }
  art::clusters(c.img, c.all(), c.rng, 2, {c["stone"]}, 1);
}

void logSide(Ctx& c, const char* bark) {
  c.img.fill(c[bark]);
  for (int x = 1; x < c.w; x += 3) c.img.vline(x, 0, c.h, c.shade(bark, -1));
  art::clusters(c.img, c.all(), c.rng, 5, {c.shade(bark, 1)}, 2);
}

void leaves(Ctx& c, const char* leaf) {
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      double r = art::bayer(x * 3, y * 5);
      if (r < 0.12) continue;  // small gaps show the sky through the canopy
      c.img.set(x, y, r < 0.4 ? c.shade(leaf, -1) : (r < 0.85 ? c[leaf] : c.shade(leaf, 1)));
    }
}

// A block of a precious material: bevelled, with a lit facet and a grid of studs.
void materialBlock(Ctx& c, const char* m) {
  c.img.fill(c[m]);
  c.img.bevel(c.all(), c.shade(m, 1), c.shade(m, -1));
  c.img.strokeRect({2, 2, c.w - 4, c.h - 4}, c.shade(m, -1));
  c.img.hline(3, 3, c.w - 7, c.shade(m, 1));
  c.img.vline(3, 3, c.h - 7, c.shade(m, 1));
}

void glass(Ctx& c, bool stained) {
  Rgba frame = stained ? c["white"] : c["silver"];
  c.img.strokeRect(c.all(), frame);
  art::line(c.img, 3, 5, 5, 3, c["white"]);
  art::line(c.img, 3, 8, 8, 3, c["white"]);
  if (stained) c.img.fillRect({1, 1, c.w - 2, c.h - 2}, withAlpha(c["white"], 70));
}

void liquid(Ctx& c, const char* base, const char* light, const char* dark) {
  // Flat, no bevel; soft bands and glints that wrap so the 64 x 64 tile scrolls without a seam.
  c.img.fill(c[base]);
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      // Whole numbers of waves across the tile both ways, so its edges meet.
      const double tau = 2 * 3.14159265358979;
      double v = std::sin(tau * (2.0 * x + y) / c.w) + std::sin(tau * (3.0 * y - x) / c.h);
      if (v > 1.2)
        c.img.set(x, y, c[light]);
      else if (v < -1.3)
        c.img.set(x, y, c[dark]);
    }
  art::clusters(c.img, c.all(), c.rng, 10, {c[light]}, 2);
}

void furnaceFront(Ctx& c, bool lit) {
  tile(c, "grey", 5);
  raised(c, "grey");
  c.img.fillRect({4, 8, 8, 5}, c["ink"]);
  c.img.hline(3, 7, 10, c["silver"]);
  if (lit) {
    c.img.fillRect({5, 10, 6, 3}, c["orange"]);
    c.img.fillRect({6, 9, 4, 2}, c["gold"]);
  }
  c.img.fillRect({5, 3, 6, 2}, c["slate"]);
}

// [SECTION] ores and overlays

// An ore picture holds only its speckles; the atlas puts them over the stone. A few small
// nuggets, each lit from the top left (light edge, ore colour, dark edge) and with a dark rim
// on its lower right, so that even a pale ore stands out of the grey at a glance.
struct OreColours {
  const char* light;
  const char* body;
  const char* dark;
};

void oreSpeckles(Ctx& c, const OreColours& ore) {
  // Nugget shapes as rows of a 3 x 3 box ('#' = ore); placed so that the tile repeats cleanly.
  struct Nugget {
    int x, y;
    const char* rows[3];
  };
  const Nugget nuggets[] = {
      {2, 2, {".#.", "###", ".##"}},
      {10, 1, {"##.", "###", "..."}},
      {6, 7, {"##.", ".##", ".#."}},
      {12, 9, {".#.", "##.", "..."}},
      {2, 11, {"##.", "###", ".#."}},
      {9, 13, {"###", ".#.", "..."}},
  };
  auto wrap = [](int v, int n) { return ((v % n) + n) % n; };
  std::set<std::pair<int, int>> body;
  for (const Nugget& g : nuggets)
    for (int dy = 0; dy < 3; ++dy)
      for (int dx = 0; dx < 3; ++dx)
        if (g.rows[dy][dx] == '#') body.insert({wrap(g.x + dx, c.w), wrap(g.y + dy, c.h)});
  auto in = [&](int x, int y) { return body.count({wrap(x, c.w), wrap(y, c.h)}) > 0; };
  // The rim first, so that a nugget is never covered by its neighbour's rim.
  for (auto [x, y] : body)
    for (auto [dx, dy] : {std::pair{1, 0}, {0, 1}, {1, 1}})
      if (!in(x + dx, y + dy)) c.img.set(wrap(x + dx, c.w), wrap(y + dy, c.h), c["slate"]);
  for (auto [x, y] : body) {
    const bool lit = !in(x - 1, y) || !in(x, y - 1);
    const bool shaded = !in(x + 1, y) && !in(x, y + 1);
    c.img.set(x, y, lit && !shaded ? c[ore.light] : shaded && !lit ? c[ore.dark] : c[ore.body]);
  }
}

void grassTop(Ctx& c) {
  for (int x = 0; x < c.w; ++x) {
    int depth = 3 + ((x * 7) % 3 == 0 ? 1 : 0);
    for (int y = 0; y < depth; ++y) c.img.set(x, y, y == 0 ? c["lime"] : c["grass"]);
  }
}

// [SECTION] plants

void stem(Ctx& c, int x, int top, const char* colour) { c.img.vline(x, top, c.h - top, c[colour]); }

void flower(Ctx& c, const char* petal) {
  stem(c, 8, 7, "leaf");
  c.img.set(7, 11, c["grass"]);
  c.img.set(9, 10, c["grass"]);
  art::disc(c.img, 8, 5, 3, c[petal]);
  c.img.set(8, 5, c["gold"]);
  c.img.set(7, 4, c.shade(petal, 1));
}

void mushroom(Ctx& c, const char* cap) {
  c.img.fillRect({7, 8, 3, 6}, c["sand"]);
  art::ellipse(c.img, 8.5, 7, 5, 3.5, c[cap]);
  c.img.fillRect({3, 7, 11, 2}, c[cap]);
  c.img.set(6, 5, c["white"]);
  c.img.set(10, 6, c["white"]);
}

void grassTuft(Ctx& c, const char* colour, int count) {
  for (int i = 0; i < count; ++i) {
    int x = 2 + (i * 11) % 12, top = 4 + (i * 5) % 6;
    art::line(c.img, x, c.h - 1, x + (i % 3) - 1, top, i % 2 ? c[colour] : c.shade(colour, 1));
  }
}

void crop(Ctx& c, int stage, int stages, const char* leaf, const char* fruit) {
  int height = 3 + (c.h - 4) * (stage + 1) / stages;
  for (int k = 0; k < 4; ++k) {
    int x = 2 + k * 4;
    art::line(c.img, x, c.h - 1, x + (k % 2), c.h - height, c[leaf]);
  }
  if (fruit && stage == stages - 1)
    for (int k = 0; k < 4; ++k) art::disc(c.img, 2.5 + k * 4, c.h - height + 1.5, 1.5, c[fruit]);
}

// A pumpkin or melon stem: one cane growing taller by stage, two leaves, ripening from green to
// tan at the last stage; attached, the ripe cane bends over to the right edge, where the game
// puts the fruit (it mirrors the picture for a fruit on the left).
void cropStem(Ctx& c, int stage, bool attached) {
  auto& img = c.img;
  if (attached) {
    art::line(img, 7, 15, 7, 10, c["tan"]);
    art::line(img, 8, 9, 11, 7, c["tan"]);
    img.hline(12, 6, 4, c["tan"]);
    img.vline(6, 12, 3, c["dirt"]);
    img.fillRect({8, 11, 2, 1}, c["leaf"]);
    img.set(10, 10, c["leaf"]);
    img.set(12, 5, c["leaf"]);
    return;
  }
  const int top = 14 - 2 * stage;
  const Rgba cane = stage == 5 ? c["tan"] : (stage >= 3 ? c["lime"] : c["grass"]);
  for (int y = top; y < 16; ++y) img.set(7 + ((15 - y) / 4) % 2, y, cane);
  // Leaves on alternate sides, the upper one at the tip.
  img.fillRect({4, std::min(14, top + 4), 3, 1}, c["leaf"]);
  img.set(3, std::min(13, top + 3), c["leaf"]);
  img.fillRect({9, top + 1, 3, 1}, c["leaf"]);
  img.set(12, top, c["leaf"]);
}

// The portal's picture. The game shows the square set diagonally inside it, turning, so the
// arms of a swirl about the centre are what is seen to move; translucent, the world behind the
// portal shows through.
void portalSwirl(Ctx& c) {
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      const double dx = x - 7.5, dy = y - 7.5;
      const double r = std::sqrt(dx * dx + dy * dy);
      const double arm = std::sin(2 * std::atan2(dy, dx) + r * 0.9);
      Rgba col = withAlpha(c["violet"], 150);
      if (arm > 0.5) col = withAlpha(c["violet"], 215);
      if (arm < -0.6) col = withAlpha(c["amethyst"], 205);
      if (r < 1.6) col = withAlpha(c["pink"], 225);
      c.img.set(x, y, col);
    }
  for (auto [x, y] : {std::pair{5, 4}, {11, 6}, {9, 11}, {4, 10}, {12, 12}, {3, 3}})
    c.img.set(x, y, withAlpha(c["white"], 230));
}

// The glow the portal casts over the cell above it: violet, strongest at the bottom edge where
// it meets the portal and gone at the top, so whatever stands there stays seen.
void portalGlow(Ctx& c) {
  for (int y = 0; y < c.h; ++y) {
    const double t = (y + 1) / static_cast<double>(c.h);
    const auto alpha = static_cast<uint8_t>(150 * t * t);
    for (int x = 0; x < c.w; ++x)
      if (alpha > 0) c.img.set(x, y, withAlpha(art::bayer(x, y) < 0.2 ? c["pink"] : c["violet"], alpha));
  }
}

void fire(Ctx& c, int frame) {
  for (int x = 0; x < c.w; ++x) {
    int hgt = 8 + static_cast<int>(5 * std::sin(x * 0.9 + frame * 1.7)) + (x % 3);
    for (int y = c.h - hgt; y < c.h; ++y) {
      int d = y - (c.h - hgt);
      c.img.set(x, y, d < 2 ? c["gold"] : (d < 6 ? c["orange"] : c["red"]));
    }
  }
  for (int x = 3; x < c.w; x += 4) c.img.vline(x, c.h - 5, 5, c["glow"]);
}

// [SECTION] mechanisms and furniture

void torch(Ctx& c, const char* head, int tilt) {
  // Upright (tilt 0) or leaning against a wall (tilt 1). The head stays in the middle columns
  // either way (a leaning stick's foot moves toward the wall instead), where the torch's flame
  // stands on it.
  for (int i = 0; i < 9; ++i) {
    int x = 7 - (tilt ? i / 3 : 0), y = 6 + i;
    c.img.set(x, y, c["tan"]);
    c.img.set(x + 1, y, c["brown"]);
  }
  c.img.fillRect({7, 4, 2, 2}, c[head]);
  c.img.set(7, 3, c["glow"]);
}

void rail(Ctx& c, bool slope, const char* accent) {
  Rgba tie = c["brown"], steel = c["silver"];
  if (!slope) {
    for (int x = 1; x < 16; x += 4) c.img.fillRect({x, 11, 2, 4}, tie);
    c.img.hline(0, 11, 16, steel);
    c.img.hline(0, 14, 16, steel);
    if (accent) c.img.hline(0, 12, 16, c[accent]);
  } else {
    for (int k = 0; k < 4; ++k) c.img.fillRect({1 + 4 * k, 12 - 4 * k, 3, 3}, tie);
    art::line(c.img, 0, 15, 15, 0, steel);
    art::line(c.img, 0, 12, 12, 0, steel);
    if (accent) art::line(c.img, 0, 14, 14, 0, c[accent]);
  }
}

// A door half of one kind ("wooden", "iron", "bamboo"). The two halves of a door stand one over
// the other, so the upper half has no bottom edge and the lower none at the top: together they
// read as one door. An open door has swung out towards the viewer against its hinge on the left
// (the game mirrors it for doors hung the other way): a narrow face in perspective, its far edge
// a pixel shorter at each end, with the same window and handle.
void door(Ctx& c, std::string_view kind, bool top, bool open) {
  auto& img = c.img;
  const char* col = kind == "wooden" ? "tan" : (kind == "iron" ? "silver" : "lime");
  const Rgba light = c.shade(col, 1), dark = c.shade(col, -1), darker = c.shade(col, -2);
  const Rgba handle = kind == "iron" ? c["grey"] : c["gold"];
  const int w = open ? 6 : 16;
  img.fillRect({0, 0, w, 16}, c[col]);
  // The grain of the kind: planks, riveted plates, bamboo canes with their nodes.
  if (kind == "wooden") {
    for (int x : open ? std::vector<int>{3} : std::vector<int>{5, 10}) img.vline(x, 0, 16, dark);
    if (!open) img.set(3, top ? 9 : 6, dark);
    if (!open) img.set(12, top ? 12 : 10, dark);
  } else if (kind == "iron") {
    img.hline(1, top ? 11 : 7, w - 2, c["stone"]);
    for (int x : open ? std::vector<int>{1} : std::vector<int>{2, 13})
      for (int y : {2, 13}) img.set(x, y, c["grey"]);
  } else {
    for (int x = 1; x < w; x += 3) img.vline(x, 0, 16, c["grass"]);
    for (int x = 0; x < w; x += 3) img.hline(x, top ? 5 : 10, 2, c["leaf"]);
  }
  if (top) {
    // A window, the sky behind it showing through.
    const Rect pane = open ? Rect{1, 3, 3, 6} : Rect{3, 3, 10, 6};
    img.fillRect(pane, withAlpha(c["sky"], 190));
    img.strokeRect({pane.x - 1, pane.y - 1, pane.w + 2, pane.h + 2}, darker);
    if (!open) img.vline(7, 3, 6, kind == "bamboo" ? c["leaf"] : darker);
    img.set(pane.x + 1, pane.y + 1, withAlpha(c["white"], 220));
  } else {
    img.strokeRect(open ? Rect{1, 4, 3, 8} : Rect{3, 4, 10, 8}, dark);
    img.hline(open ? 2 : 4, 5, open ? 1 : 8, light);
    const int hx = open ? 4 : 12;
    img.set(hx, 1, handle);
    img.set(hx, 2, kind == "iron" ? c["slate"] : c["orange"]);
  }
  // Lit from the top left: the left edge light, the right edge dark; the top edge of the upper
  // half and the bottom edge of the lower half close the door.
  img.vline(0, 0, 16, light);
  img.vline(w - 1, 0, 16, darker);
  if (top) img.hline(0, 0, w - 1, light);
  if (!top) img.hline(1, 15, w - 1, darker);
  if (open) img.set(w - 1, top ? 0 : 15, CLEAR);
}

void plate(Ctx& c, const char* colour, bool on) {
  int y = on ? 14 : 13;
  c.img.fillRect({1, y, 14, 16 - y}, c[colour]);
  c.img.hline(1, y, 14, c.shade(colour, 1));
}

// [SECTION] items

// A tool: a wooden handle shared by every tier, and a head in the tier's colour.
void toolItem(Ctx& c, const std::string& kind, const char* head) {
  PixelImage s(16, 16);
  Rgba hd = c[head], hl = c.shade(head, 1), dk = c.shade(head, -1);
  if (kind != "sword") {
    for (int i = 0; i < 11; ++i) {
      s.set(3 + i, 13 - i, c["tan"]);
      s.set(3 + i, 12 - i, c["brown"]);
    }
  }
  if (kind == "pickaxe" || kind == "obsidianpickaxe") {
    art::thickLine(s, 5, 2, 12, 2, 2, hd);
    art::line(s, 12, 2, 14, 7, hd);
    art::line(s, 5, 2, 2, 4, hd);
    s.hline(6, 2, 5, hl);
  } else if (kind == "axe") {
    s.fillRect({9, 1, 4, 6}, hd);
    s.fillRect({8, 2, 2, 3}, hd);
    s.vline(9, 1, 5, hl);
    s.vline(12, 2, 5, dk);
  } else if (kind == "shovel") {
    art::disc(s, 12.5, 3.5, 2.8, hd);
    s.set(11, 2, hl);
  } else if (kind == "hoe") {
    s.fillRect({9, 2, 5, 2}, hd);
    s.hline(9, 2, 5, hl);
  } else {  // sword: blade, guard, grip
    for (int i = 0; i < 9; ++i) {
      s.set(5 + i, 10 - i, hd);
      s.set(6 + i, 10 - i, hl);
      s.set(5 + i, 11 - i, dk);
    }
    art::line(s, 2, 9, 6, 13, c["brown"]);
    s.set(3, 12, c["tan"]);
    s.set(2, 13, c["tan"]);
  }
  s.outline({0, 0, 16, 16}, c["ink"]);
  c.img.blit(s, 0, 0);
}

void outlined(Ctx& c, const std::function<void(PixelImage&)>& draw) {
  PixelImage s(c.w, c.h);
  draw(s);
  s.outline({0, 0, c.w, c.h}, c["ink"]);
  c.img.blit(s, 0, 0);
}

void gemItem(Ctx& c, const char* col) {
  outlined(c, [&](PixelImage& s) {
    art::triangle(s, 3, 6, 13, 6, 8, 13, c[col]);
    art::triangle(s, 5, 3, 11, 3, 13, 6, c[col]);
    art::triangle(s, 5, 3, 13, 6, 3, 6, c[col]);
    s.hline(5, 4, 3, c.shade(col, 1));
    s.set(4, 5, c["white"]);
    art::line(s, 10, 7, 8, 11, c.shade(col, -1));
  });
}

void ingotItem(Ctx& c, const char* col) {
  outlined(c, [&](PixelImage& s) {
    art::triangle(s, 2, 11, 14, 11, 12, 6, c[col]);
    art::triangle(s, 2, 11, 12, 6, 4, 6, c[col]);
    s.hline(4, 7, 8, c.shade(col, 1));
    s.hline(2, 11, 12, c.shade(col, -1));
  });
}

void lumpItem(Ctx& c, const char* col, double r = 5) {
  outlined(c, [&](PixelImage& s) { art::ball(s, c.pal, 8, 8.5, r, col); });
}

// A bottle with its liquid; without one, the glass that a potion draws over its tinted liquid
// (the "contents" texture): hollow where the liquid shows, a highlight kept.
void bottleItem(Ctx& c, const char* contents, bool splash) {
  auto liquid = [&](PixelImage& s, Rgba colour) {
    if (splash)
      art::ellipse(s, 8, 10.5, 4, 3.5, colour);
    else
      art::disc(s, 8, 10.5, 3.6, colour);
  };
  outlined(c, [&](PixelImage& s) {
    s.fillRect({6, 2, 4, 2}, c["tan"]);
    s.fillRect({7, 4, 2, 2}, c["white"]);
    if (splash)
      art::ellipse(s, 8, 10, 5, 4.5, c["white"]);
    else
      art::disc(s, 8, 10, 4.6, c["white"]);
    if (contents) {
      liquid(s, c[contents]);
      s.set(6, 9, c.shade(contents, 1));
    }
    s.set(6, 8, c["white"]);
  });
  if (contents) return;
  PixelImage hole(c.w, c.h);
  liquid(hole, c["white"]);
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x)
      if (hole.get(x, y) != CLEAR && !(x == 6 && y == 8)) c.img.set(x, y, CLEAR);
}

void bucketItem(Ctx& c, const char* contents) {
  outlined(c, [&](PixelImage& s) {
    s.fillRect({3, 5, 10, 9}, c["silver"]);
    s.fillRect({4, 13, 8, 1}, c["stone"]);
    s.vline(12, 5, 8, c["stone"]);
    art::line(s, 3, 5, 8, 1, c["grey"]);
    art::line(s, 12, 5, 8, 1, c["grey"]);
    if (contents)
      s.fillRect({4, 5, 8, 3}, c[contents]);
    else
      s.fillRect({4, 5, 8, 2}, c["slate"]);
  });
}

void eggItem(Ctx& c, const char* shell, const char* spots) {
  outlined(c, [&](PixelImage& s) {
    art::ellipse(s, 8, 8.5, 4.5, 6, c[shell]);
    s.set(6, 5, c.shade(shell, 1));
    if (spots)
      for (auto [x, y] : {std::pair{9, 7}, {6, 10}, {10, 12}, {7, 4}}) s.set(x, y, c[spots]);
  });
}

void armourItem(Ctx& c, const std::string& piece, const char* col) {
  // 8 x 8 pictures, drawn as items and worn: the cap over the head, the tunic over the body, one
  // trouser leg (the left half: the item and the worn pair draw it twice, once mirrored, so it
  // keeps to the four left columns) and one boot, its toe to the left and its ankle at (5.5, 6),
  // where the worn boot turns. Outlined, lit from the top left.
  static const std::map<std::string, std::vector<std::string_view>, std::less<>> shapes = {
      {"cap", {".oooooo.", "ollllllo", "olmmmmdo", "ommmmmdo", "omoooomo", "omo..odo", "ooo..ooo", "........"}},
      {"tunic", {"ooo..ooo", "ollooldo", "olmmmmdo", "oomlmmoo", ".omlmdo.", ".ommmdo.", ".ommmdo.", ".oooooo."}},
      {"leg", {"oooo....", "ollm....", "olmm....", "olmd....", "olmo....", "olmo....", "olmo....", "oooo...."}},
      {"boot", {"........", "........", "....oooo", "....olmo", "....olmo", "...oolmo", "...ollmo", "...ooooo"}},
  };
  const char* shape = piece == "helmet" || piece == "cap"           ? "cap"
                      : piece == "chestplate" || piece == "tunic"  ? "tunic"
                      : piece == "leggings" || piece == "pants"    ? "leg"
                                                                   : "boot";
  PixelImage s(8, 8);
  art::pattern(s, 0, 0, shapes.at(shape),
               {{'o', c["ink"]}, {'l', c.shade(col, 1)}, {'m', c[col]}, {'d', c.shade(col, -1)}});
  c.img.blit(s, 0, 0);
}

struct Food {
  const char* name;
  const char* colour;
  int shape;  // 0 ball, 1 meat, 2 bar, 3 bowl, 4 long
};

constexpr Food FOODS[] = {
    {"orange", "orange", 0},
    {"lemon", "gold", 0},
    {"apple", "red", 0},
    {"golden_apple", "gold", 0},
    {"apple_candy", "red", 4},
    {"caramel", "tan", 2},
    {"sugar", "white", 5},
    {"ice_cream", "pink", 6},
    {"potato_baked", "tan", 0},
    {"poisonous_potato", "lime", 0},
    {"beetroot", "blood", 0},
    {"melon", "red", 7},
    {"glistering_melon", "gold", 7},
    {"pumpkin_pie", "orange", 8},
    {"carrot_golden", "gold", 4},
    {"wheat", "sand", 9},
    {"bread", "tan", 2},
    {"cocoa_bean", "brown", 0},
    {"cookie", "tan", 8},
    {"candy_cane", "red", 4},
    {"porkchop", "pink", 1},
    {"porkchop_cooked", "tan", 1},
    {"bacon", "pink", 2},
    {"bacon_cooked", "red", 2},
    {"beef", "red", 1},
    {"steak", "brown", 1},
    {"mutton", "red", 1},
    {"cooked_mutton", "brown", 1},
    {"chicken", "pink", 1},
    {"chicken_cooked", "tan", 1},
    {"chicken_nugget", "tan", 0},
    {"rabbit", "pink", 1},
    {"rabbit_cooked", "tan", 1},
    {"fish", "sky", 10},
    {"fish_cooked", "tan", 10},
    {"salmon", "red", 10},
    {"salmon_cooked", "orange", 10},
    {"clownfish", "orange", 10},
    {"pufferfish", "gold", 0},
    {"spider_eye", "red", 0},
    {"fermented_spider_eye", "blood", 0},
    {"rotten_flesh", "dirt", 1},
    {"bowl", "brown", 3},
    {"soup", "tan", 3},
    {"rabbit_stew", "dirt", 3},
    {"beet_soup", "blood", 3},
    {"cooked_egg", "white", 11},
    {"carrot", "orange", 4},
    {"potato", "tan", 0},
};

void foodItem(Ctx& c, const Food& f) {
  const char* col = f.colour;
  outlined(c, [&](PixelImage& s) {
    switch (f.shape) {
      case 0:
        art::ball(s, c.pal, 8, 9, 5, col);
        s.set(8, 3, c["leaf"]);
        s.set(9, 2, c["leaf"]);
        break;
      case 1:
        art::ellipse(s, 9, 7, 5, 4, c[col]);
        s.set(7, 5, c.shade(col, 1));
        art::thickLine(s, 5, 10, 2, 13, 2, c["white"]);
        break;
      case 2:
        s.fillRect({2, 6, 12, 5}, c[col]);
        s.hline(2, 6, 12, c.shade(col, 1));
        s.hline(2, 10, 12, c.shade(col, -1));
        break;
      case 3:
        art::ellipse(s, 8, 9, 6, 4, c["brown"]);
        s.fillRect({2, 6, 12, 3}, c["brown"]);
        s.hline(3, 7, 10, c[col]);
        if (std::string(f.name) != "bowl") s.fillRect({3, 6, 10, 2}, c[col]);
        break;
      case 4:
        art::thickLine(s, 4, 12, 12, 4, 3, c[col]);
        s.set(12, 3, c["leaf"]);
        s.set(13, 2, c["grass"]);
        break;
      case 5:
        for (int i = 0; i < 12; ++i) s.set(3 + (i * 5) % 10, 6 + (i * 7) % 7, c[col]);
        break;
      case 6:
        art::triangle(s, 5, 8, 11, 8, 8, 14, c["tan"]);
        art::disc(s, 8, 6, 3.5, c[col]);
        break;
      case 7:
        art::triangle(s, 2, 5, 14, 5, 8, 13, c["emerald"]);
        art::triangle(s, 3, 6, 13, 6, 8, 12, c[col]);
        break;
      case 8:
        art::disc(s, 8, 8, 5.5, c[col]);
        for (auto [x, y] : {std::pair{6, 6}, {9, 9}, {10, 5}}) s.set(x, y, c["brown"]);
        break;
      case 9:
        for (int k = 0; k < 3; ++k) art::line(s, 6 + k * 2, 14, 4 + k * 4, 3, c[col]);
        break;
      case 10:
        art::ellipse(s, 7, 8, 5, 3, c[col]);
        art::triangle(s, 11, 8, 15, 4, 15, 12, c[col]);
        s.set(4, 7, c["ink"]);
        break;
      default:
        art::ellipse(s, 8, 8, 6, 5, c["white"]);
        art::disc(s, 8, 8, 2.5, c["gold"]);
        break;
    }
  });
}

// [SECTION] dispatch

struct Tier {
  const char* prefix;
  const char* head;
};
constexpr Tier TIERS[] = {
    {"wooden_", "tan"}, {"stone_", "grey"}, {"iron_", "iron"}, {"golden_", "gold"}, {"diamond_", "diamond"}};

const std::map<std::string, const char*, std::less<>>& mobColours() {
  static const std::map<std::string, const char*, std::less<>> m = {
      {"magmacube", "red"}, {"slime", "grass"},     {"ghast", "white"},       {"bat", "brown"},
      {"blaze", "gold"},    {"chicken", "white"},   {"cow", "brown"},         {"creeper", "grass"},
      {"enderman", "ink"},  {"mooshroom", "red"},   {"nethereye", "red"},     {"pig", "pink"},
      {"sheep", "silver"},  {"skeleton", "silver"}, {"spider", "charcoal"},   {"squid", "deepWater"},
      {"wolf", "stone"},    {"zombie", "leaf"},     {"zombiepigman", "pink"}, {"rabbit", "tan"},
      {"cowctus", "leaf"}};
  return m;
}

void drawBlockTexture(Ctx& c) {
  const std::string& n = c.t.name;
  const std::string& b = c.t.base;
  const std::string& st = c.t.state;
  auto& img = c.img;

  // Liquids and the fallback.
  if (n == "water") return liquid(c, "water", "sky", "deepWater");
  if (n == "lava") return liquid(c, "orange", "gold", "red");
  if (n == "acid") return liquid(c, "grass", "lime", "leaf");
  if (n == "missing") {
    img.fill(c["violet"]);
    img.fillRect({0, 0, 8, 8}, c["ink"]);
    img.fillRect({8, 8, 8, 8}, c["ink"]);
    return;
  }
  // Ores: speckles only.
  static const std::map<std::string, OreColours, std::less<>> ores = {
      {"diamond_ore", {"white", "diamond", "water"}},   {"gold_ore", {"glow", "gold", "orange"}},
      {"iron_ore", {"sand", "iron", "tan"}},            {"coal_ore", {"charcoal", "ink", "ink"}},
      {"redstone_ore", {"orange", "red", "blood"}},     {"odd_rock_ore", {"pink", "violet", "amethyst"}},
      {"topaz_ore", {"gold", "orange", "red"}},         {"lapis_ore", {"water", "lapis", "night"}},
      {"ender_gem_ore", {"lime", "emerald", "leaf"}}};
  if (auto it = ores.find(n); it != ores.end()) return oreSpeckles(c, it->second);
  static const std::map<std::string, const char*, std::less<>> blocks = {
      {"diamond_block", "diamond"}, {"gold_block", "gold"},
      {"iron_block", "silver"},     {"coal_block", "charcoal"},
      {"topaz_block", "orange"},    {"lapis_lazuli_block", "lapis"},
      {"lemon_block", "gold"},      {"dragon_scale_block", "amethyst"}};
  if (auto it = blocks.find(n); it != blocks.end()) return materialBlock(c, it->second);
  // Tiles.
  struct TileKind {
    const char* name;
    const char* base;
    bool bevel;
  };
  static const TileKind tiles[] = {{"stone", "stone", false},          {"bedrock", "charcoal", false},
                                   {"gravel", "grey", false},          {"dirt", "dirt", false},
                                   {"coarse_dirt", "brown", false},    {"sand", "sand", false},
                                   {"soul_sand", "brown", false},      {"snow_block", "white", false},
                                   {"clay_block", "stone", false},     {"netherrack", "blood", false},
                                   {"enderstone", "sand", false},      {"glowstone", "gold", true},
                                   {"obsidian", "amethyst", false},    {"moss_stone", "stone", false},
                                   {"cobblestone", "stone", false},    {"ice", "diamond", false},
                                   {"frosted_ice", "white", false},    {"slime_block", "lime", true},
                                   {"nether_wart_block", "red", true}, {"bone_block", "white", true},
                                   {"clay", "stone", false},           {"snow", "white", false},
                                   {"moss", "leaf", false},            {"portal_stone", "charcoal", true},
                                   {"j", "violet", true}};
  for (const auto& k : tiles)
    if (n == k.name || (b == k.name && (st.empty() || st == "item"))) {
      if (b == "snow") {
        img.fillRect({0, 12, 16, 4}, c["white"]);
        img.hline(0, 12, 16, c["white"]);
        img.hline(0, 15, 16, c["silver"]);
        return;
      }
      if (b == "clay" && st == "item") return lumpItem(c, "stone", 4.5);
      if (b == "moss" && st == "item") return lumpItem(c, "leaf", 4.5);
      tile(c, k.base, b == "gravel" ? 14 : 7);
      if (b == "cobblestone" || b == "moss_stone") {
        for (int y = 0; y < 16; y += 5)
          for (int x = (y / 5) % 2 * 3; x < 16; x += 6) img.strokeRect({x, y, 6, 5}, c["slate"]);
        if (b == "moss_stone") art::clusters(img, c.all(), c.rng, 8, {c["leaf"], c["moss"]}, 3);
      }
      if (b == "obsidian") art::clusters(img, c.all(), c.rng, 5, {c["violet"]}, 2);
      if (b == "glowstone") art::clusters(img, c.all(), c.rng, 10, {c["glow"], c["orange"]}, 3);
      if (b == "ice") art::line(img, 2, 12, 12, 2, c["white"]);
      if (b == "j") art::text(img, 5, 4, "J", c["white"], 1);
      if (k.bevel) raised(c, k.base);
      return;
    }
  if (b == "stone_brick") return bricks(c, "stone", "slate", 8, 16);
  if (b == "bricks") return bricks(c, "red", "silver", 4, 8);
  if (b == "nether_bricks") return bricks(c, "blood", "ink", 4, 8);
  if (b == "nether_bricks_red") return bricks(c, "red", "blood", 4, 8);
  if (b == "sandstone") {
    tile(c, "sand", 4);
    img.hline(0, 4, 16, c["tan"]);
    img.hline(0, 12, 16, c["tan"]);
    return;
  }
  if (b == "wooden_planks") return planks(c, "tan");
  if (b == "wool") return wool(c);
  if (b == "wood" || b == "tree_wood") return logSide(c, b == "wood" ? "brown" : "bark");
  if (b == "bamboo_block") {
    logSide(c, "lime");
    return;
  }
  if (b == "hay_bale") {
    tile(c, "sand", 5);
    img.hline(0, 3, 16, c["brown"]);
    img.hline(0, 12, 16, c["brown"]);
    return;
  }
  if (b == "melon_block") {
    img.fill(c["emerald"]);
    for (int x = 1; x < 16; x += 4) img.vline(x, 0, 16, c["leaf"]);
    return raised(c, "emerald");
  }
  if (b == "leaves") return leaves(c, "leaf");
  if (b.starts_with("leaves_")) {
    const char* fruit =
        b == "leaves_apple" ? "red" : (b == "leaves_orange" ? "orange" : (b == "leaves_lemon" ? "gold" : "glow"));
    for (auto [x, y] : {std::pair{3, 3}, {11, 5}, {6, 11}}) art::ball(img, c.pal, x + 1, y + 1, 1.6, fruit);
    return;
  }
  if (b == "dirt" && st == "grass") return grassTop(c);
  if (b == "farmland") {
    for (int x = 0; x < 16; x += 3) img.vline(x, 0, 3, c["bark"]);
    img.hline(0, 0, 16, c["brown"]);
    return;
  }
  if (b == "mycelium") {
    for (int x = 0; x < 16; ++x) img.vline(x, 0, 3 + (x % 3 == 0), x % 2 ? c["violet"] : c["amethyst"]);
    return;
  }
  if (b == "gold_soil") {
    for (int x = 0; x < 16; ++x) img.vline(x, 0, 3 + (x % 4 == 0), x % 2 ? c["gold"] : c["glow"]);
    return;
  }
  if (b == "magma_block") {
    tile(c, "blood", 6);
    int f = std::stoi(st);
    for (int k = 0; k < 4; ++k) img.hline((k * 5 + f * 3) % 12, 2 + k * 4, 5, c[f % 2 ? "orange" : "gold"]);
    return;
  }
  if (b == "glass") return glass(c, st == "stained");
  if (b == "carpet") {
    // A carpet shows only the strip of rows 0.875 to 2.875 (placed and as an item), so the weave
    // lies in the top rows; drawn light so that the colour's tint gives the colour.
    img.fillRect({0, 0, 16, 4}, c["white"]);
    for (int x = 0; x < 16; ++x) {
      if (x % 4 == 1) img.set(x, 1, c["silver"]);
      if (x % 4 == 3) img.set(x, 2, c["silver"]);
    }
    img.hline(0, 3, 16, c["silver"]);
    return;
  }
  if (b == "barrier") {
    art::thickLine(img, 2, 2, 13, 13, 2, c["red"]);
    art::disc(img, 8, 8, 7, withAlpha(c["red"], 60));
    return;
  }
  // Plants.
  if (b == "sapling") {
    stem(c, 8, 6, "brown");
    art::disc(img, 8, 5, 4, c["grass"]);
    art::disc(img, 6, 6, 2, c["leaf"]);
    return;
  }
  if (b == "yellow_flower") return flower(c, "gold");
  if (b == "red_flower") return flower(c, "red");
  if (b == "brown_mushroom") return mushroom(c, "dirt");
  if (b == "red_mushroom") return mushroom(c, "red");
  if (b == "long_grass") return grassTuft(c, "grass", 7);
  if (b == "shrub") return grassTuft(c, st == "desert" ? "dirt" : "leaf", 5);
  if (b == "dead_bush") return grassTuft(c, "brown", 6);
  if (b == "sugarcane") {
    for (int x : {4, 8, 12}) {
      img.vline(x, 0, 16, c["lime"]);
      img.vline(x + 1, 0, 16, c["grass"]);
      img.hline(x, 5, 2, c["leaf"]);
    }
    return;
  }
  if (b == "bamboo") {
    img.fillRect({6, 0, 4, 16}, c["lime"]);
    img.vline(9, 0, 16, c["grass"]);
    img.hline(6, 5, 4, c["leaf"]);
    img.hline(6, 12, 4, c["leaf"]);
    return;
  }
  if (b == "cactus") {
    // Ribbed, lit from the left, with spines; a column's top cell is rounded off and flowers.
    img.fillRect({1, 0, 14, 16}, c["leaf"]);
    for (int x = 4; x < 14; x += 4) img.vline(x, 0, 16, c["grass"]);
    img.vline(1, 0, 16, c["grass"]);
    img.vline(14, 0, 16, c["moss"]);
    for (int y = 2; y < 16; y += 4) {
      img.set(0, y, c["sand"]);
      img.set(15, y + 2 < 16 ? y + 2 : y, c["sand"]);
    }
    if (st == "top") {
      for (auto [x, y] : {std::pair{1, 0}, {2, 0}, {1, 1}, {13, 0}, {14, 0}, {14, 1}}) img.set(x, y, CLEAR);
      img.set(0, 2, CLEAR);
      img.hline(3, 0, 10, c["lime"]);
      img.set(2, 1, c["lime"]);
      img.fillRect({6, 0, 4, 2}, c["pink"]);
      img.fillRect({7, 0, 2, 1}, c["gold"]);
    }
    return;
  }
  if (b == "seaweed") {
    for (int x : {4, 9}) art::line(img, x, 15, x + 2, 1, c["emerald"]);
    if (st == "item") img.outline(c.all(), c["ink"]);
    return;
  }
  if (b == "lily_pad") {
    art::ellipse(img, 8, st == "item" ? 8 : 14, 7, st == "item" ? 6 : 2, c["leaf"]);
    img.set(8, st == "item" ? 8 : 14, c["grass"]);
    return;
  }
  if (b == "cobweb") {
    art::line(img, 0, 0, 15, 15, c["white"]);
    art::line(img, 15, 0, 0, 15, c["white"]);
    img.hline(0, 8, 16, c["silver"]);
    img.vline(8, 0, 16, c["silver"]);
    img.strokeRect({4, 4, 8, 8}, c["silver"]);
    return;
  }
  if (b == "coral") {
    art::line(img, 8, 15, 8, 4, c["pink"]);
    art::line(img, 8, 9, 4, 4, c["pink"]);
    art::line(img, 8, 7, 12, 3, c["pink"]);
    return;
  }
  if (b == "fire") return fire(c, std::stoi(st));
  if (st.starts_with("crop_")) {
    if (b == "pumpkin_seed" || b == "melon_seed")
      return cropStem(c, st == "crop_attached" ? 5 : std::min(std::stoi(st.substr(5)), 5), st == "crop_attached");
    int stage = std::stoi(st.substr(5));
    int stages = b == "seeds" ? 7 : (b == "nether_wart" ? 3 : 4);
    const char* fruit =
        b == "seeds"
            ? "sand"
            : (b == "carrot" ? "orange" : (b == "potato" ? "tan" : (b == "beetroot_seed" ? "blood" : nullptr)));
    if (b == "nether_wart") return crop(c, stage, stages, "red", "blood");
    return crop(c, std::min(stage, stages - 1), stages, stage < stages - 1 ? "grass" : "leaf", fruit);
  }
  // The golden apple seed planted: a sprout with two golden leaves.
  if (b == "golden_apple_seed" && st.empty()) {
    stem(c, 8, 9, "leaf");
    art::disc(img, 6, 9.5, 1.6, c["gold"]);
    art::disc(img, 10.5, 8.5, 1.6, c["gold"]);
    img.set(6, 9, c["glow"]);
    img.set(10, 8, c["glow"]);
    return;
  }
  // Seed items.
  if (b == "seeds" || b == "pumpkin_seed" || b == "melon_seed" || b == "beetroot_seed" || b == "golden_apple_seed" ||
      b == "nether_wart") {
    const char* col =
        b == "seeds" ? "grass"
                     : (b == "pumpkin_seed"
                            ? "sand"
                            : (b == "melon_seed"
                                   ? "ink"
                                   : (b == "nether_wart" ? "red" : (b == "golden_apple_seed" ? "gold" : "blood"))));
    return outlined(c, [&](PixelImage& s) {
      for (auto [x, y] : {std::pair{4, 6}, {9, 4}, {7, 10}, {11, 11}}) {
        s.fillRect({x, y, 2, 2}, c[col]);
      }
    });
  }
  if (b == "red_mushroom_cap" || b == "brown_mushroom_cap") {
    tile(c, b == "red_mushroom_cap" ? "red" : "dirt", 2);
    if (b == "red_mushroom_cap")
      for (auto [x, y] : {std::pair{3, 3}, {10, 5}, {6, 11}}) img.fillRect({x, y, 3, 2}, c["white"]);
    return raised(c, b == "red_mushroom_cap" ? "red" : "dirt");
  }
  if (b == "red_mushroom_stem" || b == "brown_mushroom_stem") return tile(c, "sand", 4);
  // Pumpkins.
  if (b == "pumpkin" || b == "jack_o_lantern") {
    img.fill(c["orange"]);
    for (int x = 2; x < 16; x += 4) img.vline(x, 0, 16, c["red"]);
    raised(c, "orange");
    if (!st.empty() || b == "jack_o_lantern") {
      int f = st.empty() ? 1 : std::stoi(st.substr(5));
      Rgba hole = b == "jack_o_lantern" ? c["glow"] : c["bark"];
      img.fillRect({3, 4, 3, 3}, hole);
      img.fillRect({10, 4, 3, 3}, hole);
      int mouth = 1 + f % 4;
      img.fillRect({4, 10, 8, 1 + mouth / 2}, hole);
      if (f % 2) img.set(7, 10, c["orange"]);
    }
    return;
  }
  // Workstations and containers.
  if (b == "crafting_table") {
    planks(c, "tan");
    img.fillRect({0, 0, 16, 4}, c["brown"]);
    img.fillRect({3, 6, 3, 4}, c["silver"]);
    img.fillRect({10, 6, 3, 4}, c["brown"]);
    return;
  }
  if (b == "furnace") return furnaceFront(c, st == "on");
  if (b == "dispenser" || b == "dropper") {
    tile(c, "grey", 5);
    raised(c, "grey");
    if (b == "dispenser")
      art::disc(img, 8, 8, 3, c["ink"]);
    else
      img.fillRect({5, 6, 6, 4}, c["ink"]);
    return;
  }
  if (b == "note_block" || b == "bookshelf" || b == "chest" || b == "ender_chest" || b == "tnt" ||
      b == "monster_spawner" || b == "redstone_lamp") {
    if (b == "note_block") {
      planks(c, "brown");
      img.fillRect({5, 4, 2, 7}, c["ink"]);
      img.fillRect({7, 4, 4, 2}, c["ink"]);
      art::disc(img, 5, 11, 2, c["ink"]);
    } else if (b == "bookshelf") {
      planks(c, "tan");
      const char* spines[] = {"red", "lapis", "emerald", "gold", "violet", "blood"};
      for (int row = 0; row < 2; ++row)
        for (int k = 0; k < 6; ++k)
          img.fillRect({1 + k * 2 + (k > 2), 2 + row * 8, 2, 5}, c[spines[(k + row * 2) % 6]]);
    } else if (b == "chest" || b == "ender_chest") {
      const char* col = b == "chest" ? "tan" : "charcoal";
      img.fillRect({1, 2, 14, 13}, c[col]);
      img.bevel({1, 2, 14, 13}, c.shade(col, 1), c.shade(col, -1));
      img.hline(1, 7, 14, c.shade(col, -1));
      img.fillRect({7, 6, 2, 3}, b == "chest" ? c["silver"] : c["emerald"]);
    } else if (b == "tnt") {
      img.fill(c["red"]);
      img.fillRect({0, 5, 16, 6}, c["white"]);
      art::text(img, 2, 4, "TNT", c["ink"], 1);
      img.hline(0, 0, 16, c["blood"]);
    } else if (b == "monster_spawner") {
      img.fill(withAlpha(c["ink"], 120));
      for (int k = 0; k < 16; k += 4) {
        img.vline(k, 0, 16, c["slate"]);
        img.hline(0, k, 16, c["slate"]);
      }
      img.strokeRect(c.all(), c["grey"]);
    } else {
      bool on = st == "on";
      img.fill(on ? c["gold"] : c["brown"]);
      img.strokeRect({2, 2, 12, 12}, on ? c["glow"] : c["bark"]);
      img.fillRect({5, 5, 6, 6}, on ? c["glow"] : c["dirt"]);
      raised(c, on ? "gold" : "brown");
    }
    return;
  }
  // Light sources and redstone.
  if (b == "torch" || b == "odd_torch" || b == "redstone_torch") {
    const char* head =
        b == "torch" ? "gold" : (b == "odd_torch" ? "violet" : (st.ends_with("_on") || st.empty() ? "red" : "blood"));
    if (st == "item") {
      torch(c, head, 0);
      return img.outline(c.all(), c["ink"]);
    }
    return torch(c, head, st.starts_with("wall") ? 1 : 0);
  }
  if (b == "coral_lantern") {
    art::disc(img, 8, st == "wall" ? 7 : 10, 4, c["pink"]);
    art::disc(img, 8, st == "wall" ? 7 : 10, 2, c["glow"]);
    return;
  }
  if (b == "redstone") {
    if (st == "item") return lumpItem(c, "red", 4);
    // Only reds: the renderer scales the red channel by the signal, so any green or blue in the
    // dust would show as a foreign hue on unpowered wire. "wall" climbs the left side (the
    // renderer mirrors it for the right), "walls" both.
    auto dust = [&](const Rect& r, bool upright) {
      img.fillRect(r, c["red"]);
      for (int i = 0; i < (upright ? r.h : r.w); i += 3)
        img.set(upright ? r.x + (i % 2) : r.x + i, upright ? r.y + i : r.y + (i % 2), c["blood"]);
    };
    dust({0, 14, 16, 2}, false);
    for (int x = 2; x < 16; x += 5) img.set(x, 13, c["red"]);
    if (st == "wall" || st == "walls") dust({0, 0, 2, 14}, true);
    if (st == "walls") dust({14, 0, 2, 14}, true);
    return;
  }
  if (b == "lever") {
    img.fillRect({4, 12, 8, 4}, c["grey"]);
    bool on = st == "on";
    art::thickLine(img, 8, 12, on ? 12 : 4, 4, 2, c["tan"]);
    img.fillRect({on ? 11 : 3, 3, 2, 2}, on ? c["red"] : c["blood"]);
    return;
  }
  if (b == "button") {
    img.fillRect({5, st == "on" ? 13 : 12, 6, st == "on" ? 3 : 4}, c["stone"]);
    img.hline(5, st == "on" ? 13 : 12, 6, c["silver"]);
    return;
  }
  if (b == "pressure_plate") return plate(c, "stone", st == "on");
  if (b == "pressure_plate_wooden") return plate(c, "tan", st == "on");
  if (b.starts_with("rail")) {
    const char* accent =
        b == "rail_powered" ? "gold" : (b == "rail_activator" ? "red" : (b == "rail_detector" ? "grey" : nullptr));
    if (accent && st.starts_with("on") && b != "rail_detector") accent = "glow";
    if (b == "rail_detector" && st.starts_with("on")) accent = "red";
    if (st == "item") {
      rail(c, false, accent);
      return img.outline(c.all(), c["ink"]);
    }
    return rail(c, st.ends_with("slope"), accent);
  }
  if (b == "piston" || b == "piston_sticky") {
    const char* face = b == "piston" ? "tan" : "lime";
    if (st == "arm") {
      img.fillRect({0, 0, 16, 4}, c[face]);
      img.fillRect({6, 4, 4, 12}, c["tan"]);
      return;
    }
    tile(c, "grey", 4);
    if (st.empty()) img.fillRect({0, 0, 16, 4}, c[face]);
    img.fillRect({6, 6, 4, 4}, c["ink"]);
    return raised(c, "grey");
  }
  if (b == "wooden_door" || b == "iron_door" || b == "bamboo_door")
    return door(c, std::string_view(b).substr(0, b.find('_')), st.find("top") != std::string::npos,
                st.starts_with("open"));
  if (b == "trap_door") {
    if (st == "open")
      img.fillRect({0, 0, 3, 16}, c["tan"]);
    else {
      img.fillRect({0, 13, 16, 3}, c["tan"]);
      img.hline(0, 13, 16, c["sand"]);
    }
    return;
  }
  if (b == "fence" || b == "nether_fence") {
    const char* col = b == "fence" ? "tan" : "blood";
    // The post is the middle two columns: a fence joined on neither side shows just them, on
    // one side the post and that side's rails. The end post ("end", joined on the right; the
    // renderer mirrors it) is sturdier and stands on a footing.
    if (st == "end") {
      img.fillRect({8, 3, 8, 2}, c[col]);
      img.fillRect({8, 10, 8, 2}, c[col]);
      img.fillRect({5, 1, 5, 15}, c[col]);
      img.hline(5, 0, 5, c.shade(col, -1));
      img.vline(5, 1, 15, c.shade(col, 1));
      img.fillRect({4, 14, 7, 2}, c.shade(col, 1));
      return;
    }
    img.fillRect({0, 3, 16, 2}, c[col]);
    img.fillRect({0, 10, 16, 2}, c[col]);
    img.hline(0, 5, 16, c.shade(col, 1));
    img.hline(0, 12, 16, c.shade(col, 1));
    img.fillRect({7, 0, 2, 16}, c[col]);
    img.vline(7, 0, 16, c.shade(col, 1));
    img.set(8, 0, c.shade(col, -1));
    return;
  }
  if (b == "fence_gate" || b == "nether_fence_gate") {
    const char* col = b == "fence_gate" ? "tan" : "blood";
    img.fillRect({0, 1, 3, 15}, c[col]);
    img.fillRect({13, 1, 3, 15}, c[col]);
    if (st == "closed") {
      img.fillRect({3, 4, 10, 2}, c[col]);
      img.fillRect({3, 10, 10, 2}, c[col]);
      img.fillRect({7, 4, 2, 8}, c[col]);
    }
    return;
  }
  if (b == "iron_bars") {
    // A thick bar in the middle two columns: iron bars joined on neither side show just it.
    for (int x : {2, 7, 8, 13}) img.vline(x, 0, 16, c["silver"]);
    img.vline(8, 0, 16, c["stone"]);
    img.hline(0, 2, 16, c["stone"]);
    img.hline(0, 13, 16, c["stone"]);
    return;
  }
  if (b == "ladder") {
    img.vline(2, 0, 16, c["brown"]);
    img.vline(13, 0, 16, c["brown"]);
    for (int y = 2; y < 16; y += 4) img.hline(2, y, 12, c["tan"]);
    return;
  }
  if (b == "rope") {
    int x = st == "wall" ? 1 : 7;
    for (int y = 0; y < 16; ++y) img.set(x + (y % 2), y, y % 4 < 2 ? c["tan"] : c["sand"]);
    return;
  }
  if (b == "sign") {
    img.fillRect({1, 2, 14, 8}, c["tan"]);
    img.strokeRect({1, 2, 14, 8}, c["brown"]);
    img.fillRect({7, 10, 2, 6}, c["brown"]);
    return;
  }
  if (b == "stick") {
    return outlined(c, [&](PixelImage& s) {
      for (int i = 0; i < 10; ++i) {
        s.set(4 + i, 13 - i, c["tan"]);
        s.set(5 + i, 13 - i, c["brown"]);
      }
    });
  }
  if (b == "bed") {
    // Two cells side by side, the head on the left. The frame (drawn as it is) holds the wood,
    // the mattress and the pillow; the sheets are drawn in light greys over it and take the
    // bed's colour from the tint, leaving the pillow uncovered.
    bool left = st.ends_with("left");
    if (st.starts_with("frame")) {
      img.fillRect({0, 8, 16, 2}, c["white"]);  // the mattress
      img.hline(0, 9, 16, c["silver"]);
      if (left) {
        img.fillRect({3, 5, 5, 3}, c["white"]);  // the pillow
        img.hline(3, 7, 5, c["silver"]);
        img.set(3, 5, CLEAR);
        img.set(7, 5, CLEAR);
      }
      img.fillRect({0, 10, 16, 3}, c["brown"]);  // the side board
      img.hline(0, 10, 16, c["tan"]);
      img.hline(0, 12, 16, c["bark"]);
      const int post = left ? 0 : 13;
      const int top = left ? 3 : 7;  // the headboard stands higher than the foot
      img.fillRect({post, top, 3, 16 - top}, c["brown"]);
      img.vline(post, top, 16 - top, c["tan"]);
      img.vline(post + 2, top, 16 - top, c["bark"]);
      img.hline(post, top, 3, c["tan"]);
    } else {
      // The blanket: turned down below the pillow at the head, hanging a little over the board.
      const int from = left ? 8 : 0;
      const int to = left ? 16 : 13;
      img.fillRect({from, 7, to - from, 4}, c["white"]);
      img.hline(from, 10, to - from, c["silver"]);
      if (left) {
        img.fillRect({3, 8, 5, 3}, c["white"]);
        img.vline(8, 7, 4, c["silver"]);  // the fold
        img.hline(3, 10, 5, c["silver"]);
      }
      for (int x = from + 2; x < to - 1; x += 4) img.set(x, 8, c["silver"]);  // the quilting
    }
    return;
  }
  if (b == "brewing_stand") {
    img.fillRect({7, 2, 2, 12}, c["stone"]);
    img.fillRect({2, 13, 12, 3}, c["grey"]);
    int bottles = std::stoi(st);
    for (int k = 0; k < bottles; ++k) art::disc(img, 3.5 + k * 4.5, 9.5, 1.8, c["sky"]);
    return;
  }
  if (b == "anvil") {
    img.fillRect({1, 2, 14, 4}, c["slate"]);
    img.fillRect({5, 6, 6, 5}, c["slate"]);
    img.fillRect({2, 11, 12, 5}, c["charcoal"]);
    img.hline(1, 2, 14, c["grey"]);
    int dmg = std::stoi(st);
    for (int k = 0; k < dmg; ++k) art::line(img, 4 + k * 4, 2, 6 + k * 4, 5, c["ink"]);
    return;
  }
  if (b == "cauldron" || b == "composter") {
    // The vessel: walls and a floor around an interior of x 3..12, y 2..12. While the pointer
    // rests on it the game lays the back wall over that interior and the contents over it, cut
    // to the fill level from below, so the contents only ever cover the interior.
    const bool cauldron = b == "cauldron";
    const char* col = cauldron ? "slate" : "tan";
    const Rect inside{3, 2, 10, 11};
    if (st == "background") {
      img.fillRect(inside, c.shade(col, -1));
      // The back wall's seams: iron bands in the cauldron, slats in the composter.
      for (int y = 5; y < 13; y += 4) img.hline(3, y, 10, c.shade(col, -2));
      return;
    }
    if (st == "foreground" || st == "foreground_final") {
      if (cauldron) {
        // Water with a few lighter ripples.
        img.fillRect(inside, c["water"]);
        for (int y = 4; y < 13; y += 3) img.hline(4 + (y % 2) * 3, y, 3, c["sky"]);
        return;
      }
      // Compost: dark earth with scraps of leaves; finished compost with bone-meal specks.
      img.fillRect(inside, c["brown"]);
      Rng rng(st == "foreground" ? 37 : 41);
      art::clusters(img, inside, rng, 5, {c["dirt"], c["moss"]}, 2);
      if (st == "foreground_final") {
        art::clusters(img, inside, rng, 6, {c["white"], c["silver"]}, 1);
        img.hline(3, 2, 10, c["white"]);
      }
      return;
    }
    img.fillRect({1, 2, 14, 14}, c[col]);
    img.fillRect(inside, CLEAR);
    if (st.empty()) img.fillRect({3, 4, 10, 9}, c.shade(col, -1));
    // Light from the top left: lit rims, a darker right wall and floor.
    img.hline(1, 2, 2, c.shade(col, 1));
    img.hline(13, 2, 2, c.shade(col, 1));
    img.fillRect({14, 3, 1, 13}, c.shade(col, -1));
    img.hline(2, 15, 12, c.shade(col, -1));
    return;
  }
  if (b == "enchantment_table") {
    if (!st.empty()) {
      int open = std::stoi(st.substr(5));
      img.fillRect({8 - open * 2, 4, open * 4, 5}, c["white"]);
      img.fillRect({7, 4, 2, 5}, c["blood"]);
      return;
    }
    img.fillRect({0, 6, 16, 10}, c["amethyst"]);
    img.fillRect({0, 4, 16, 3}, c["blood"]);
    img.fillRect({3, 2, 10, 3}, c["red"]);
    img.set(2, 8, c["diamond"]);
    img.set(13, 8, c["diamond"]);
    return;
  }
  if (b == "portal") return st == "gradient" ? portalGlow(c) : portalSwirl(c);
  if (b == "portal_frame") {
    tile(c, "sand", 4);
    img.fillRect({0, 0, 16, 4}, c["emerald"]);
    if (st == "eye") art::disc(img, 8, 2, 2.2, c["diamond"]);
    return raised(c, "sand");
  }
  if (b == "cake" || b == "cactus_cake") {
    int bites = std::stoi(st);
    const char* top = b == "cake" ? "white" : "lime";
    int w = 14 - bites * 2;
    img.fillRect({1, 8, w, 8}, c["tan"]);
    img.fillRect({1, 8, w, 3}, c[top]);
    if (b == "cake") img.set(4, 9, c["red"]);
    return;
  }
  if (b == "ender_dragon_egg") {
    art::ellipse(img, 8, 9, 6, 7, c["ink"]);
    art::clusters(img, {3, 3, 10, 12}, c.rng, 6, {c["amethyst"]}, 2);
    return;
  }
  if (b == "healing_crystal") {
    art::triangle(img, 3, 8, 13, 8, 8, 15, c["pink"]);
    art::triangle(img, 3, 8, 13, 8, 8, 1, c["pink"]);
    art::triangle(img, 3, 8, 8, 8, 8, 1, c["white"]);
    return;
  }
  if (b == "mob_head") {
    static const std::map<std::string, std::pair<const char*, const char*>, std::less<>> heads = {
        {"zombie", {"leaf", "ink"}},
        {"skeleton", {"white", "ink"}},
        {"creeper", {"grass", "ink"}},
        {"enderdragon_base", {"charcoal", "violet"}},
        {"enderdragon_jaw", {"charcoal", "slate"}},
        {"enderdragon_nose", {"charcoal", "slate"}},
        {"default", {"iron", "ink"}}};
    auto [skin, eyes] = heads.at(st);
    img.fillRect({0, 0, c.w, c.h}, c[skin]);
    img.bevel(c.all(), c.shade(skin, 1), c.shade(skin, -1));
    img.fillRect({3, 6, 3, 2}, c[eyes]);
    img.fillRect({c.w - 6, 6, 3, 2}, c[eyes]);
    if (st == "creeper") img.fillRect({6, 9, 4, 5}, c["ink"]);
    if (st == "default") img.fillRect({0, 0, c.w, 4}, c["brown"]);
    return;
  }
  if (b == "break") {
    int stage = std::stoi(st);
    Rgba crack = withAlpha(c["ink"], 200);
    const int lines[][4] = {{8, 8, 3, 2}, {8, 8, 14, 5}, {8, 8, 5, 14}, {8, 8, 13, 13}, {3, 2, 0, 7}, {14, 5, 15, 0}};
    for (int k = 0; k < std::min(6, stage + 1); ++k)
      art::line(img, lines[k][0], lines[k][1], lines[k][2], lines[k][3], crack);
    return;
  }
  if (b == "select") {
    Rgba col = st == "break" ? c["white"] : (st == "place" ? c["lime"] : c["grey"]);
    img.strokeRect(c.all(), col);
    for (int k = 0; k < 16; k += 2) {
      img.set(k, 1, withAlpha(col, 120));
      img.set(1, k, withAlpha(col, 120));
    }
    return;
  }
  // Items.
  for (const Tier& tier : TIERS)
    if (n.starts_with(tier.prefix)) {
      std::string kind = n.substr(std::string(tier.prefix).size());
      if (kind == "pickaxe" || kind == "sword" || kind == "axe" || kind == "shovel" || kind == "hoe")
        return toolItem(c, kind, tier.head);
    }
  if (n == "obsidianpickaxe") return toolItem(c, "pickaxe", "amethyst");
  // Armour icons (8 x 8).
  static const std::map<std::string, const char*, std::less<>> armourMaterial = {{"iron_", "silver"},
                                                                                 {"gold_", "gold"},
                                                                                 {"diamond_", "diamond"},
                                                                                 {"dragon_scale_", "amethyst"},
                                                                                 {"leather_", "dirt"}};
  for (const auto& [prefix, col] : armourMaterial)
    if (b.starts_with(prefix) && c.w == 8) {
      std::string piece = b.substr(prefix.size());
      return armourItem(c, piece, st == "color" ? "white" : col);
    }
  static const std::map<std::string, const char*, std::less<>> gems = {
      {"diamond", "diamond"}, {"topaz", "orange"},     {"lapis", "lapis"},     {"ender_gem", "emerald"},
      {"odd_rock", "violet"}, {"ghast_tear", "white"}, {"glass_shard", "sky"}, {"dragon_scale", "amethyst"}};
  if (auto it = gems.find(n); it != gems.end()) return gemItem(c, it->second);
  static const std::map<std::string, const char*, std::less<>> ingots = {
      {"gold_ingot", "gold"}, {"iron_ingot", "silver"}, {"brick", "red"}, {"nether_brick", "blood"}};
  if (auto it = ingots.find(n); it != ingots.end()) return ingotItem(c, it->second);
  static const std::map<std::string, const char*, std::less<>> lumps = {
      {"coal", "charcoal"},      {"charcoal", "bark"},       {"flint", "slate"},         {"slimeball", "lime"},
      {"magma_cream", "orange"}, {"ender_pearl", "emerald"}, {"teleporter", "emerald"},  {"eye_of_ender", "diamond"},
      {"fireball", "orange"},    {"snow_ball", "white"},     {"glowstone_dust", "glow"}, {"gunpowder", "grey"},
      {"blaze_powder", "gold"},  {"bone_meal", "white"},     {"ink_sac", "ink"},         {"gold_nugget", "gold"},
      {"iron_nugget", "silver"}, {"dye", "white"},           {"sugar", "white"}};
  if (auto it = lumps.find(n); it != lumps.end()) {
    double r = (n == "gold_nugget" || n == "iron_nugget") ? 3 : 4.5;
    lumpItem(c, it->second, r);
    if (n == "eye_of_ender") {
      img.fillRect({7, 8, 2, 2}, c["ink"]);
    }
    if (n == "teleporter") img.set(8, 9, c["glow"]);
    return;
  }
  for (const Food& f : FOODS)
    if (n == f.name) return foodItem(c, f);
  if (b == "bucket_empty") return bucketItem(c, nullptr);
  if (b == "bucket_water") return bucketItem(c, "water");
  if (b == "bucket_lava") return bucketItem(c, "orange");
  if (b == "bucket_acid") return bucketItem(c, "lime");
  if (b == "bucket_milk") return bucketItem(c, "white");
  if (b == "potion") return bottleItem(c, st.ends_with("contents") ? "white" : nullptr, st.starts_with("splash"));
  if (n == "orange_juice") return bottleItem(c, "orange", false);
  if (n == "lemonade") return bottleItem(c, "glow", false);
  if (n == "apple_juice") return bottleItem(c, "gold", false);
  if (n == "bottle_of_enchanting") return bottleItem(c, "violet", false);
  if (b == "spawn_egg") {
    if (st.empty()) return eggItem(c, "sand", "dirt");
    const char* shell = mobColours().at(st);
    return eggItem(c, shell, std::string(shell) == "ink" ? "violet" : "ink");
  }
  if (n == "egg") return eggItem(c, "sand", nullptr);
  if (n == "egg_fire") return eggItem(c, "orange", "red");
  if (b == "bow") {
    int pull = st.empty() ? 0 : std::stoi(st.substr(9));
    return outlined(c, [&](PixelImage& s) {
      for (int y = 1; y < 15; ++y) {
        int x = 4 + static_cast<int>(5 * std::sin((y - 1) / 13.0 * 3.14159265));
        s.set(x, y, c["tan"]);
        s.set(x + 1, y, c["brown"]);
      }
      art::line(s, 4 + pull, 1, 4 + pull, 14, c["white"]);
      s.set(4, 1, c["white"]);
      s.set(4, 14, c["white"]);
    });
  }
  // The spear points up and to the right, the arrow up and to the left: the readied bow and the
  // flying shots turn the arrow a quarter turn further than the spear.
  if (n == "spear") {
    return outlined(c, [&](PixelImage& s) {
      art::line(s, 2, 13, 12, 3, c["tan"]);
      art::triangle(s, 10, 2, 14, 1, 13, 5, c["stone"]);
    });
  }
  if (n == "arrow") {
    return outlined(c, [&](PixelImage& s) {
      art::line(s, 13, 13, 3, 3, c["tan"]);
      art::triangle(s, 5, 2, 1, 1, 2, 5, c["silver"]);
      s.set(13, 11, c["white"]);
      s.set(11, 13, c["white"]);
    });
  }
  if (n == "bone_shuriken") {
    return outlined(c, [&](PixelImage& s) {
      art::triangle(s, 8, 1, 10, 8, 6, 8, c["white"]);
      art::triangle(s, 8, 15, 10, 8, 6, 8, c["white"]);
      art::triangle(s, 1, 8, 8, 6, 8, 10, c["white"]);
      art::triangle(s, 15, 8, 8, 6, 8, 10, c["white"]);
    });
  }
  if (b == "fishing_rod" || n == "carrot_on_a_stick" || n == "scepter" || n == "scepter_stone" || n == "blaze_rod" ||
      n == "bone") {
    return outlined(c, [&](PixelImage& s) {
      const char* rod = n == "blaze_rod" ? "gold" : (n == "bone" ? "white" : "tan");
      for (int i = 0; i < 12; ++i) s.set(2 + i, 14 - i, c[rod]);
      if (b == "fishing_rod") art::line(s, 13, 3, st == "using" ? 10 : 13, 13, c["white"]);
      if (n == "carrot_on_a_stick") art::thickLine(s, 12, 6, 13, 12, 2, c["orange"]);
      if (n == "scepter") art::disc(s, 13, 3, 2, c["diamond"]);
      if (n == "scepter_stone") art::disc(s, 13, 3, 2, c["stone"]);
      if (n == "bone") {
        s.set(1, 13, c["white"]);
        s.set(3, 15, c["white"]);
        s.set(13, 1, c["white"]);
        s.set(15, 3, c["white"]);
      }
    });
  }
  if (b == "clock" || b == "compass") {
    // The dial turns under the frame's window about the cell's centre (the corner between the
    // four middle texels).
    const bool clock = b == "clock";
    if (st == "frame") {
      art::disc(img, 8, 8, 7, c["ink"]);
      art::disc(img, 8, 8, 6, clock ? c["gold"] : c["silver"]);
      img.set(5, 4, clock ? c["glow"] : c["white"]);  // the light from the top left
      img.set(4, 5, clock ? c["glow"] : c["white"]);
      art::disc(img, 8, 8, 4.5, CLEAR);
      if (clock) {
        // The marker at the top: the dial's half under it is the time of day.
        img.set(7, 3, c["ink"]);
        img.set(8, 3, c["ink"]);
      }
    } else if (clock) {
      // Day above, night below. The dial reaches under the frame's ring, so that no gap opens at
      // the window's edge whatever its angle.
      art::disc(img, 8, 8, 5.5, c["night"]);
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
          if (img.get(x, y).a) img.set(x, y, c["sky"]);
      art::disc(img, 8, 5, 1.5, c["gold"]);
      img.set(7, 4, c["glow"]);
      art::disc(img, 8, 11, 1.5, c["white"]);
      img.set(8, 10, c["night"]);  // the moon's crescent
      img.set(8, 11, c["night"]);
      img.set(5, 10, c["silver"]);  // stars
      img.set(11, 12, c["silver"]);
    } else {
      // The needle points up and to the right: the dial is drawn turned back by an eighth of a
      // turn, so that the needle points along the dial's angle. The face reaches under the
      // frame's ring.
      art::disc(img, 8, 8, 5.5, c["white"]);
      for (int i = 0; i < 4; ++i) {
        img.set(8 + i, 7 - i, c["red"]);
        img.set(7 - i, 8 + i, c["slate"]);
        if (i < 3) {
          img.set(9 + i, 7 - i, c["blood"]);
          img.set(8 + i, 6 - i, c["red"]);
          img.set(6 - i, 8 + i, c["grey"]);
          img.set(7 - i, 9 + i, c["slate"]);
        }
      }
      img.set(7, 7, c["charcoal"]);
      img.set(8, 8, c["charcoal"]);
    }
    return;
  }
  if (n == "shears" || n == "flint_and_steel") {
    return outlined(c, [&](PixelImage& s) {
      if (n == "shears") {
        art::thickLine(s, 3, 12, 12, 3, 2, c["silver"]);
        art::thickLine(s, 3, 3, 12, 12, 2, c["silver"]);
        art::disc(s, 3, 13, 2, c["red"]);
        art::disc(s, 13, 13, 2, c["red"]);
      } else {
        s.fillRect({2, 8, 6, 5}, c["slate"]);
        art::thickLine(s, 9, 12, 13, 4, 2, c["silver"]);
        s.set(8, 6, c["gold"]);
      }
    });
  }
  if (b == "leather_cap" || b == "leather_tunic" || b == "afro" || n == "party_hat" || n == "santa_hat" ||
      b == "shades" || n == "mustache") {
    return outlined(c, [&](PixelImage& s) {
      if (b == "afro")
        art::disc(s, 8, 7, 6.5, c["bark"]);
      else if (n == "party_hat") {
        art::triangle(s, 3, 14, 13, 14, 8, 1, c["violet"]);
        art::line(s, 5, 10, 10, 4, c["gold"]);
      } else if (n == "santa_hat") {
        art::triangle(s, 2, 12, 12, 12, 12, 2, c["red"]);
        s.fillRect({2, 12, 12, 3}, c["white"]);
        art::disc(s, 13, 2, 1.6, c["white"]);
      } else if (b == "shades") {
        s.fillRect({1, 6, 6, 3}, c["ink"]);
        s.fillRect({9, 6, 6, 3}, c["ink"]);
        s.hline(1, 5, 14, c["charcoal"]);
      } else if (n == "mustache") {
        art::ellipse(s, 5, 8, 4, 2, c["bark"]);
        art::ellipse(s, 11, 8, 4, 2, c["bark"]);
      } else {
        s.fillRect({3, 4, 10, 8}, c["dirt"]);
      }
    });
  }
  if (b == "minecart") {
    // The cart from the side, 32 x 16: an iron box with a lit rim and two panel seams, on two
    // wheels and their axle bar. The drawn cart's load stands in it, its top half over the rim
    // (the box is drawn over the rest); the cart's base point is at (16, 10).
    art::pattern(img, 0, 0,
                 {
                     "................................",
                     "................................",
                     "................................",
                     "....########################....",
                     "....#wlllllllllllllllllllll#....",
                     "....#lsssssssssssssssssssss#....",
                     "....#tgggggggdggggggdgggggs#....",
                     "....#tglgglggdglgglgdglglgs#....",
                     "....#tgggggggdggggggdgggggs#....",
                     "....#tgggggggdggggggdgggggs#....",
                     "....#ssssssssssssssssssssss#....",
                     ".....######################.....",
                     ".......#sds#dddddddd#sds#.......",
                     ".......#dld#........#dld#.......",
                     ".......#sds#........#sds#.......",
                     "........###..........###........",
                 },
                 {{'#', c["ink"]},
                  {'d', c["charcoal"]},
                  {'s', c["slate"]},
                  {'g', c["grey"]},
                  {'t', c["stone"]},
                  {'l', c["silver"]},
                  {'w', c["white"]}});
    return;
  }
  // Materials and everything else: a clear silhouette in a material colour.
  struct Misc {
    const char* name;
    const char* colour;
  };
  static const Misc misc[] = {{"feather", "white"},       {"leather", "dirt"},  {"rabbit_hide", "tan"},
                              {"rabbits_foot", "tan"},    {"string", "white"},  {"saddle", "brown"},
                              {"name_tag", "sand"},       {"paper", "white"},   {"book", "red"},
                              {"command_book", "violet"}, {"raft", "tan"},
                              {"balloon", "white"},       {"wheat", "sand"}};
  for (const Misc& m : misc)
    if (b == m.name) {
      const char* col = m.colour;
      if (b == "book" && st == "enchanted") col = "violet";
      if (b == "balloon" && st == "ghast") col = "white";
      return outlined(c, [&](PixelImage& s) {
        int w = c.w;
        if (b == "raft") {
          for (int x = 2; x < w - 2; x += 4) s.fillRect({x, 8, 3, 5}, c[col]);
          s.hline(2, 10, w - 4, c["brown"]);
        } else if (b == "balloon") {
          // Drawn light: a balloon's colour is the tint (the ghast balloon's white is its own).
          art::ellipse(s, 8, 6, 5, 5.5, c[col]);
          for (int y = 0; y < 12; ++y)
            for (int x = 0; x < w; ++x) {
              // The rim away from the light, lower right.
              const double dx = (x + 0.5 - 8) / 5, dy = (y + 0.5 - 6) / 5.5;
              if (s.get(x, y).a && dx * dx + dy * dy > 0.5 && dx + dy > 0.45) s.set(x, y, c["silver"]);
            }
          s.set(8, 12, c["silver"]);
          art::line(s, 8, 13, 8, 15, c["silver"]);
          if (st == "ghast") {
            s.fillRect({5, 5, 2, 2}, c["ink"]);
            s.fillRect({9, 5, 2, 2}, c["ink"]);
            s.fillRect({7, 8, 2, 1}, c["ink"]);
          }
        } else if (b == "feather") {
          art::thickLine(s, 3, 13, 12, 3, 3, c[col]);
          art::line(s, 2, 14, 12, 3, c["silver"]);
        } else if (b == "string") {
          for (int i = 0; i < 12; ++i) s.set(2 + i, 8 + static_cast<int>(2 * std::sin(i)), c[col]);
        } else if (b == "paper" || b == "book" || b == "command_book" || b == "name_tag") {
          s.fillRect({3, 2, 10, 12}, c[col]);
          if (b == "paper") {
            for (int y = 5; y < 13; y += 2) s.hline(5, y, 6, c["silver"]);
          } else {
            s.vline(4, 2, 12, c.shade(col, -1));
            s.fillRect({5, 3, 7, 1}, c["white"]);
          }
        } else {
          art::ellipse(s, 8, 8, 5, 4.5, c[col]);
          s.set(6, 6, c.shade(col, 1));
        }
      });
    }
  // Anything not named above: a marked placeholder in the fallback colours, so a missing
  // drawing stays visible in the game.
  img.fill(c["violet"]);
  img.fillRect({0, 0, c.w / 2, c.h / 2}, c["ink"]);
  img.fillRect({c.w / 2, c.h / 2, c.w - c.w / 2, c.h - c.h / 2}, c["ink"]);
}

// [SECTION] the small source sheets

// A puff of smoke, picture f of 1 to 5: three lobes that grow and thin out frame by frame, lit
// from the top left; `light` for the pale smoke of explosions, else the dark smoke of fires.
void smokePuff(Ctx& c, int f, bool light) {
  const double mid = c.w / 2.0;
  const double r = 1.7 + f * 0.45;
  const double holes = (f - 2) * 0.14;
  const uint8_t a = static_cast<uint8_t>(255 - (f - 1) * 22);
  struct Lobe {
    double x, y, r;
  };
  const Lobe lobes[] = {{mid - 0.35 * r, mid + 0.2 * r, 0.68 * r},
                        {mid + 0.35 * r, mid + 0.25 * r, 0.62 * r},
                        {mid, mid - 0.2 * r, 0.78 * r}};
  const char* lit = light ? "white" : "grey";
  const char* body = light ? "silver" : "slate";
  const char* shadow = light ? "stone" : "charcoal";
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      double best = 2;
      for (const Lobe& l : lobes) best = std::min(best, std::hypot(x + 0.5 - l.x, y + 0.5 - l.y) / l.r);
      if (best > 1) continue;
      // Older puffs break up from their rim inwards.
      if (best > 0.45 && art::bayer(x, y) < holes) continue;
      const double side = (x + 0.5 - mid) + (y + 0.5 - mid);
      const char* colour = side < -0.8 * r ? lit : (side > 0.7 * r ? shadow : body);
      c.img.set(x, y, withAlpha(c[colour], a));
    }
}

void drawParticle(Ctx& c) {
  // Each particle at the size it is drawn: the rain streak 1 x 24, the small sparkles 5 x 5 and
  // 3 x 3, the torch tip 16 x 16, the shockwave rings and the dust puff 32 x 32, the rest 8 x 8.
  const std::string& b = c.t.base;
  const std::string& st = c.t.state;
  auto& img = c.img;
  int f = 0;
  if (!st.empty() && std::isdigit(static_cast<unsigned char>(st[0]))) f = std::stoi(st);
  const double mid = c.w / 2.0;
  if (b == "particle_torchtip") {
    // A flame standing on the wick: seven flickers that lean and stretch, a red rim round an
    // orange body, a gold heart and a pale core at the foot.
    static constexpr double LEAN[] = {0, 1.2, -1.0, 1.8, -0.6, 0.6, -1.6};
    const double lean = LEAN[std::clamp(f, 1, 7) - 1];
    const double top = 1 + (f * 3) % 4;
    for (int y = 0; y < c.h; ++y) {
      const double t = (y + 0.5 - top) / (c.h - top);  // 0 at the tip, 1 at the foot
      if (t < 0) continue;
      const double half = 7.4 * std::sin(std::min(t, 1.0) * 2.2) * (0.55 + 0.45 * t);
      const double cx = mid + lean * (1 - t) * (1 - t);
      for (int x = 0; x < c.w; ++x) {
        const double d = std::abs(x + 0.5 - cx) / std::max(half, 0.01);
        if (d > 1) continue;
        const char* colour = d > 0.78 ? "red" : (d > 0.5 || t < 0.3 ? "orange" : (d > 0.22 || t < 0.6 ? "gold" : "glow"));
        img.set(x, y, c[colour]);
      }
    }
    return;
  }
  if (b == "particle_rain") {
    // A streak that thins out towards its top.
    for (int y = 0; y < c.h; ++y) img.set(0, y, withAlpha(c["sky"], y < c.h / 3 ? 110 : (y < c.h * 2 / 3 ? 170 : 230)));
    return;
  }
  if (b == "particle_square") return img.fill(c["white"]);
  if (b == "particle_lava_bubble") {
    art::ball(img, c.pal, mid, mid, 3.2, "orange");
    img.set(3, 2, c["glow"]);
    return;
  }
  if (b == "particle_effect") {
    // A white swirl, tinted by the effect: two arms that open out and break up, 1 to 5.
    const double pi = 3.14159265358979;
    const uint8_t a = static_cast<uint8_t>(255 - (f - 1) * 28);
    for (int arm = 0; arm < 2; ++arm)
      for (int k = 0; k < 12; ++k) {
        const double t = k / 11.0;
        if (f >= 4 && (k + f) % (7 - f) == 0) continue;
        const double angle = t * 2 * pi * 0.9 + f * 0.7 + arm * pi;
        const double radius = (0.6 + 0.45 * f) * (0.25 + t) * 1.1;
        const int x = static_cast<int>(std::floor(mid + std::cos(angle) * radius));
        const int y = static_cast<int>(std::floor(mid + std::sin(angle) * radius));
        img.set(x, y, withAlpha(c[t < 0.4 ? "white" : "silver"], a));
      }
    if (f <= 2) img.set(4, 4, c["white"]);
    return;
  }
  if (b == "particle_smoke" || b == "particle_smoke_dark") return smokePuff(c, std::clamp(f, 1, 5), b == "particle_smoke");
  if (b == "particle_snow") {
    // Nine small flakes: a plus, a cross or both, at two sizes.
    const int r = 1 + f % 2;
    const Rgba white = c["white"];
    if (f % 3 != 2) {
      img.hline(2 - r, 2, 2 * r + 1, white);
      img.vline(2, 2 - r, 2 * r + 1, white);
    }
    if (f % 3 != 0)
      for (int k = -r; k <= r; ++k) {
        img.set(2 + k, 2 + k, white);
        img.set(2 + k, 2 - k, white);
      }
    return;
  }
  if (b == "particle_grow") {
    // A four-pointed sparkle, green arms round a white heart, small glints between them.
    art::pattern(img, 0, 0,
                 {"...g....", "...l....", "...l....", "gll#llg.", "...l....", "...l....", "...g....", "........"},
                 {{'g', c["grass"]}, {'l', c["lime"]}, {'#', c["white"]}});
    img.set(1, 1, withAlpha(c["lime"], 160));
    img.set(5, 5, withAlpha(c["lime"], 160));
    img.set(5, 1, withAlpha(c["grass"], 140));
    img.set(1, 5, withAlpha(c["grass"], 140));
    return;
  }
  if (b == "particle_ender") {
    art::pattern(img, 0, 0, {"a.v.a", ".pvp.", "vv#vv", ".pvp.", "a.v.a"},
                 {{'a', withAlpha(c["amethyst"], 150)}, {'v', c["violet"]}, {'p', c["pink"]}, {'#', c["white"]}});
    return;
  }
  if (b == "particle_critical") {
    // A sharp four-pointed star: white diagonals, pale arms.
    art::pattern(img, 0, 0, {"#.s.#", ".#s#.", "ss#ss", ".#s#.", "#.s.#"}, {{'#', c["white"]}, {'s', c["silver"]}});
    return;
  }
  if (b == "particle_water") {
    // A falling drop, pointed at the top, lit at its upper left.
    art::pattern(img, 0, 0, {"..s..", ".sw..", ".wwd.", "swwwd", ".wdd."},
                 {{'s', c["sky"]}, {'w', c["water"]}, {'d', c["deepWater"]}});
    return;
  }
  if (b == "particle_bubble") {
    art::pattern(img, 0, 0, {".sss.", "s#..s", "s...s", "s..ws", ".sws."},
                 {{'s', c["sky"]}, {'w', c["water"]}, {'#', c["white"]}});
    for (int y = 1; y < 4; ++y)
      for (int x = 1; x < 4; ++x)
        if (!img.get(x, y).a) img.set(x, y, withAlpha(c["sky"], 60));
    return;
  }
  if (b == "particle_shockwave") {
    // A ring that widens frame by frame to the sheet's edge, thinning and fading as it goes, with
    // a bright leading edge and a faint wash behind it.
    const int k = std::clamp(f, 1, 7);
    const double r = 3 + (k - 1) * 2.1;
    const double band = 2.8 - k * 0.22;
    const double fade = 1 - (k - 1) * 0.11;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        const double d = std::hypot(x + 0.5 - mid, y + 0.5 - mid);
        const double off = d - r;
        if (off > 0.9 || off < -band * 1.6) continue;
        if (off > -0.6)
          img.set(x, y, withAlpha(c["white"], static_cast<uint8_t>(240 * fade)));
        else if (off > -band)
          img.set(x, y, withAlpha(c["silver"], static_cast<uint8_t>(170 * fade)));
        else if (art::bayer(x, y) < 0.5)
          img.set(x, y, withAlpha(c["silver"], static_cast<uint8_t>(70 * fade)));
      }
    return;
  }
  if (b == "particle_dust") {
    // A soft puff of sand that thins out to its rim, lit at the top left and shaded at the bottom
    // right, with a few loose grains; it grows large, so it fades by its alpha, not by dither.
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        const double dx = (x + 0.5 - mid) / mid, dy = (y + 0.5 - mid) / mid;
        const double d = std::hypot(dx, dy * 1.1);
        const double grain = ((x * 7 + y * 13 + x * y) % 23) == 0 ? 1 : 0;
        if (d >= 1 && !(grain && d < 1.15)) continue;
        const double body = d < 1 ? std::pow(1 - d * d, 1.3) : 0;
        const uint8_t a = static_cast<uint8_t>(std::min(255.0, 20 + 130 * body + 70 * grain));
        const char* colour = grain ? "dirt" : (dx + dy < -0.5 ? "sand" : (dx + dy > 0.4 ? "dirt" : "tan"));
        img.set(x, y, withAlpha(c[colour], a));
      }
    return;
  }
  if (b == "particle_heart") {
    art::pattern(img, 0, 1, {".rr.rr..", "rpwrrrb.", "rprrrrb.", ".rrrrb..", "..rrb...", "...b...."},
                 {{'r', c["red"]}, {'p', c["pink"]}, {'w', c["white"]}, {'b', c["blood"]}});
    return;
  }
  if (b == "particle_xporb") {
    art::ball(img, c.pal, mid, mid, 2.0 + f * 0.5, "lime");
    return;
  }
  if (b == "particle_spark") {
    // A small plus: white at the start, one of five colours while it glows, a dim point at the
    // end.
    static constexpr const char* COLOURS[] = {"red", "orange", "lime", "diamond", "violet"};
    static constexpr int ARMS[4][2] = {{0, 1}, {2, 1}, {1, 0}, {1, 2}};
    if (st == "end") {
      img.set(1, 1, c["silver"]);
      for (const auto& arm : ARMS) img.set(arm[0], arm[1], withAlpha(c["stone"], 110));
      return;
    }
    const bool start = st == "start";
    const char* colour = start ? "white" : COLOURS[std::clamp(f, 1, 5) - 1];
    img.set(1, 1, start ? c["white"] : c.shade(colour, 1));
    for (const auto& arm : ARMS) img.set(arm[0], arm[1], start ? c["silver"] : c[colour]);
    return;
  }
  img.fill(c["white"]);
}

void drawSmallSource(Ctx& c) {
  const std::string& n = c.t.name;
  auto& img = c.img;
  if (n == "dirt_ball") return lumpItem(c, "dirt", 5.5);
  if (n == "flameball") {
    art::disc(img, 8, 8, 7, c["red"]);
    art::disc(img, 7.5, 7.5, 5, c["orange"]);
    art::disc(img, 7, 7, 3, c["gold"]);
    img.set(6, 6, c["glow"]);
    return;
  }
  if (n == "bobber") {
    // A float of 4 x 10: a red cap lit from the left over a dark band and a white belly.
    art::pattern(img, 0, 0, {".##.", "#or#", "#rr#", "#rb#", "####", "#wl#", "#wl#", "#wl#", "#ls#", ".##."},
                 {{'#', c["ink"]},
                  {'o', c["orange"]},
                  {'r', c["red"]},
                  {'b', c["blood"]},
                  {'w', c["white"]},
                  {'l', c["silver"]},
                  {'s', c["stone"]}});
    return;
  }
  if (n == "enchantment_glint") {
    // Diagonal bands of violet shimmer that wrap across the 224-pixel strip.
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        int d = (x + y * 2) % 56;
        if (d < 6)
          img.set(x, y, withAlpha(c["violet"], d < 3 ? 200 : 110));
        else if (d > 28 && d < 31)
          img.set(x, y, withAlpha(c["white"], 90));
      }
    return;
  }
  if (n == "particle_raything") {
    // A shaft of light standing on its foot at the bottom middle: bright along its axis, soft to
    // the sides, fading out towards its far end; the particle turns it about the foot.
    const double mid = c.w / 2.0;
    for (int y = 0; y < c.h; ++y) {
      const double along = (y + 0.5) / c.h;  // 0 at the far end, 1 at the foot
      const double reach = std::pow(along, 0.8);
      for (int x = 0; x < c.w; ++x) {
        const double across = std::abs(x + 0.5 - mid) / mid;
        const double glow = std::exp(-across * across * 6) * reach;
        if (glow < 0.04) continue;
        const char* colour = across < 0.1 ? "white" : "glow";
        img.set(x, y, withAlpha(c[colour], static_cast<uint8_t>(std::min(255.0, glow * 180))));
      }
    }
    return;
  }
  if (n == "ehc_beam") {
    for (int y = 0; y < c.h; ++y) {
      double t = std::abs(y + 0.5 - c.h / 2.0) / (c.h / 2.0);
      Rgba col = t < 0.25 ? c["white"] : (t < 0.6 ? c["pink"] : withAlpha(c["violet"], 120));
      img.fillRect({0, y, c.w, 1}, col);
    }
    for (int x = 0; x < c.w; x += 16) img.vline(x, c.h / 2 - 3, 6, c["white"]);
    return;
  }
  if (n == "ehc_box") {
    img.fill(c["charcoal"]);
    img.strokeRect(c.all(), c["slate"]);
    art::disc(img, 8, 8, 4, c["pink"]);
    return;
  }
  if (n == "teleporter_broken" || n == "teleporter_sparks") {
    // Drawn by the world family into teleporter.png; never reached here.
    return;
  }
  if (c.t.base == "entity_balloon") {
    if (c.t.state == "ghast_arm") {
      // A tentacle of the ghast balloon, 2 x 8: lit on its left, darker toward its tip.
      art::pattern(img, 0, 0, {"wl", "wl", "wl", "wl", "ls", "ls", "ts", "s."},
                   {{'w', c["white"]}, {'l', c["silver"]}, {'t', c["stone"]}, {'s', c["grey"]}});
      return;
    }
    if (c.t.state == "ghast") {
      // A little ghast, 13 x 14: a pale rounded block, shaded right and below, with shut eyes
      // and a small pouting mouth.
      art::pattern(img, 0, 0,
                   {
                       "  #########  ",
                       " #wwwwwwwwl# ",
                       "#wwwwwwwwwwl#",
                       "#wwwwwwwwwwl#",
                       "#wwwwwwwwwwl#",
                       "#wwkkwwwkkwl#",
                       "#wwwwwwwwwwl#",
                       "#wwwwwwwwwwl#",
                       "#wwwwwkwwwwl#",
                       "#wwwwkdkwwwl#",
                       "#wwwwwwwwwll#",
                       "#lllllllllll#",
                       " #sssssssss# ",
                       "  #########  ",
                   },
                   {{'#', c["slate"]},
                    {'w', c["white"]},
                    {'l', c["silver"]},
                    {'s', c["stone"]},
                    {'k', c["ink"]},
                    {'d', c["charcoal"]}});
      return;
    }
    // The colour balloon, 14 x 18, drawn pale: the game tints it by multiplying its colour in.
    // A round body a little narrower below, lit from the upper left, with its knot at the bottom.
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < c.w; ++x) {
        const double dy = (y + 0.5 - 7.5) / 7.5;
        const double dx = (x + 0.5 - 7) / 6.5 * (1 + 0.3 * std::max(0.0, dy));
        if (dx * dx + dy * dy > 1) continue;
        const double light = dx + dy;
        img.set(x, y, light < 0.55 ? c["white"] : light < 1.05 ? c["silver"] : c["stone"]);
      }
    // The rim, one pixel round the body.
    PixelImage body = img;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < c.w; ++x) {
        if (!body.get(x, y).a) continue;
        const bool edge = x == 0 || y == 0 || x == c.w - 1 || !body.get(x - 1, y).a || !body.get(x + 1, y).a ||
                          !body.get(x, y - 1).a || !body.get(x, y + 1).a;
        if (edge) img.set(x, y, c["slate"]);
      }
    // A glint, and the knot.
    img.set(4, 3, c["white"]);
    img.set(3, 4, c["white"]);
    art::pattern(img, 5, 15, {".#.", "#s#", ".#."}, {{'#', c["slate"]}, {'s', c["stone"]}});
    return;
  }
  drawBlockTexture(c);
}

// [SECTION] declarations

PixelImage drawSheet(const Palette& pal, const SourceImage& src) {
  PixelImage sheet(src.width, src.height);
  for (const Texture& t : src.textures) {
    PixelImage one(t.rect.w, t.rect.h);
    Ctx c{pal, one, t, Rng(seedOf(t.name)), t.rect.w, t.rect.h};
    if (src.file == "blocks.png")
      drawBlockTexture(c);
    else if (src.file == "particles.png")
      drawParticle(c);
    else
      drawSmallSource(c);
    for (int y = 0; y < t.rect.h; ++y)
      for (int x = 0; x < t.rect.w; ++x) sheet.set(t.rect.x + x, t.rect.y + y, one.get(x, y));
  }
  return sheet;
}

}  // namespace

ASSETGEN_FAMILY(atlasImageFamily) {
  const Palette* pal = &ctx.palette();
  auto sources = std::make_shared<std::vector<assetgen::SourceImage>>(
      assetgen::readDescription(Files::readText(ctx.file(assetgen::DESCRIPTION))));
  for (size_t i = 0; i < sources->size(); ++i) {
    const assetgen::SourceImage& src = (*sources)[i];
    // The teleporter sheet also carries the call-up sprites; the world family draws it whole.
    if (src.file == "teleporter.png") continue;
    std::vector<Region> regions;
    for (const assetgen::Texture& t : src.textures) regions.push_back({t.name, t.rect});
    catalog.addImage("assets/images/world/" + src.file, {src.width, src.height, regions},
                     {GenContext::PALETTE_FILE, assetgen::DESCRIPTION},
                     [pal, sources, i] { return assetgen::drawSheet(*pal, (*sources)[i]); });
  }
}

}  // namespace assetgen
