// The interface images: the "ui" sheet of widgets, icons and frames, the hotbar, reticle, boss
// bar and effect icons of the HUD, the inventory screen's panels and sheets, the sign, the
// achievement banner, the menu's link icons, spinner strip and click effect, and the skin upload
// step bar.
//
// Every region below is where the game's code reads the image; the checks make sure each one
// holds pixels (or stays clear where the code looks through it).
//
// [SECTION] shared looks
// [SECTION] the ui sheet
// [SECTION] HUD images
// [SECTION] inventory images
// [SECTION] menu images
// [SECTION] declarations
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Art.hpp"
#include "Catalog.hpp"

namespace assetgen {
namespace {

constexpr double PI = 3.14159265358979323846;

using art::withAlpha;

// [SECTION] shared looks

// A 16 x 16 button face with a 4-pixel border: dark rim, a lit bevel inside it and a flat face.
// The three looks of one button differ only in brightness (`lift` steps along the grey ramp); a
// held button also loses the sheen along its top.
void buttonFace(PixelImage& img, const Palette& pal, int x, int y, int lift, bool pressed) {
  const char* face = "grey";
  Rgba rim = pal["ink"];
  Rgba base = pal.shade(face, lift);
  Rgba light = pal.shade(face, lift + 1);
  Rgba dark = pal.shade(face, lift - 1);
  img.fillRect({x, y, 16, 16}, rim);
  img.fillRect({x + 1, y + 1, 14, 14}, base);
  img.hline(x + 1, y + 1, 14, light);
  img.vline(x + 1, y + 1, 13, light);
  img.hline(x + 2, y + 14, 13, dark);
  img.vline(x + 14, y + 2, 13, dark);
  img.hline(x + 1, y + 13, 14, dark);
  img.fillRect({x + 2, y + 2, 12, 11}, base);
  // A faint sheen along the top of the face.
  if (!pressed) img.hline(x + 3, y + 3, 10, light);
}

// A box with its corners cut `cut` pixels deep: a one-pixel `rim` along the edges and the cuts,
// `fill` inside.
void cutCornerBox(PixelImage& img, Rect r, int cut, Rgba rim, Rgba fill) {
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) {
      int cx = std::min(x, r.w - 1 - x), cy = std::min(y, r.h - 1 - y);
      if (cx + cy < cut) continue;  // the cut corner
      bool edge = cx == 0 || cy == 0 || cx + cy == cut;
      img.set(r.x + x, r.y + y, edge ? rim : fill);
    }
}

// A rounded, darkened panel: translucent ink with a one-pixel lighter rim, corners cut.
void roundPanel(PixelImage& img, const Palette& pal, Rect r, uint8_t alpha) {
  Rgba fill = withAlpha(pal["ink"], alpha);
  Rgba rim = withAlpha(pal["slate"], static_cast<uint8_t>(std::min(255, alpha + 60)));
  cutCornerBox(img, r, 2, rim, fill);
}

// A soft shadow box: translucent ink that thickens towards the middle.
void shadowBox(PixelImage& img, const Palette& pal, Rect r) {
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) {
      int d = std::min({x, y, r.w - 1 - x, r.h - 1 - y});
      int a = std::min(150, 20 + d * 14);
      img.set(r.x + x, r.y + y, withAlpha(pal["ink"], static_cast<uint8_t>(a)));
    }
}

// A 22 x 22 item slot frame: dark rim, sunken inside; `fill` is the well colour.
void slotFrame(PixelImage& img, const Palette& pal, int x, int y, const char* well, bool highlight) {
  img.fillRect({x, y, 22, 22}, pal["ink"]);
  img.fillRect({x + 1, y + 1, 20, 20}, pal[well]);
  img.hline(x + 1, y + 1, 20, pal.shade(well, -1));
  img.vline(x + 1, y + 1, 20, pal.shade(well, -1));
  img.hline(x + 1, y + 20, 20, pal.shade(well, 1));
  img.vline(x + 20, y + 1, 20, pal.shade(well, 1));
  if (highlight) img.strokeRect({x, y, 22, 22}, pal["white"]);
}

// A heart of 9 x 9 pixels: `fill` 0 empty, 1 half (left half), 2 full.
void heart(PixelImage& img, const Palette& pal, int x, int y, const char* colour, int fill) {
  static const std::vector<std::string_view> rows = {".##...##.", "#hh#.#hh#", "#hhhhhhh#", "#fffffff#", "#fffffff#",
                                                     ".#fffff#.", "..#fff#..", "...#f#...", "....#...."};
  art::pattern(img, x, y, rows, {{'#', pal["ink"]}, {'h', pal["charcoal"]}, {'f', pal["charcoal"]}});
  if (fill == 0) return;
  PixelImage full(9, 9);
  art::pattern(full, 0, 0, rows, {{'h', pal[colour]}, {'f', pal[colour]}});
  full.set(2, 1, pal["white"]);
  full.set(7, 5, pal.shade(colour, -1));
  full.set(6, 6, pal.shade(colour, -1));
  img.blit(fill == 2 ? full : full.crop({0, 0, 5, 9}), x, y);
}

void drumstick(PixelImage& img, const Palette& pal, int x, int y, const char* meat, bool empty) {
  PixelImage s(9, 9);
  if (empty) {
    art::ellipse(s, 5.5, 3.5, 3.2, 3.2, pal["charcoal"]);
    art::line(s, 3, 5, 1, 7, pal["slate"]);
  } else {
    art::ellipse(s, 5.5, 3.5, 3.2, 3.2, pal[meat]);
    s.set(4, 2, pal.shade(meat, 1));
    s.set(5, 2, pal.shade(meat, 1));
    s.set(7, 5, pal.shade(meat, -1));
    art::line(s, 3, 5, 1, 7, pal["white"]);
    s.set(0, 7, pal["white"]);
    s.set(1, 8, pal["white"]);
  }
  s.outline({0, 0, 9, 9}, pal["ink"]);
  img.blit(s, x, y);
}

void bubble(PixelImage& img, const Palette& pal, int x, int y, bool popping) {
  if (popping) {
    for (auto [dx, dy] : {std::pair{1, 1}, {7, 1}, {1, 7}, {7, 7}, {4, 0}, {0, 4}, {8, 4}, {4, 8}})
      img.set(x + dx, y + dy, pal["sky"]);
    return;
  }
  art::disc(img, x + 4.5, y + 4.5, 4.2, pal["ink"]);
  art::disc(img, x + 4.5, y + 4.5, 3.3, pal["water"]);
  img.set(x + 3, y + 3, pal["white"]);
  img.set(x + 2, y + 4, pal["sky"]);
}

void armourIcon(PixelImage& img, const Palette& pal, int x, int y, bool full) {
  static const std::vector<std::string_view> rows = {".##...##.", "#ll###ll#", "#lffffff#", "#fffffff#", ".#fffff#.",
                                                     ".#fffff#.", ".#ffffd#.", ".#######.", "........."};
  if (full)
    art::pattern(img, x, y, rows, {{'#', pal["ink"]}, {'l', pal["white"]}, {'f', pal["silver"]}, {'d', pal["stone"]}});
  else
    art::pattern(img, x, y, rows,
                 {{'#', pal["ink"]}, {'l', pal["charcoal"]}, {'f', pal["charcoal"]}, {'d', pal["charcoal"]}});
}

// [SECTION] the ui sheet

// The Scavenger Hunt screen's icons: the lobby's tabs and marks, the invitation's copy button,
// the code field's eye, the leaderboard's arrows and the skin picker's random and page buttons.
void partyIcons(PixelImage& img, const Palette& pal) {
  const Rgba ink = pal["ink"];
  const Rgba white = pal["white"];
  // "How to Play": an "i" in a round badge.
  art::pattern(img, 28, 241, {".###.", "##.##", "#####", "##.##", "##.##", ".###."}, {{'#', pal["sky"]}, {'.', white}});
  img.set(28, 241, Rgba{0, 0, 0, 0});
  img.set(32, 241, Rgba{0, 0, 0, 0});
  img.set(28, 246, Rgba{0, 0, 0, 0});
  img.set(32, 246, Rgba{0, 0, 0, 0});
  img.hline(29, 247, 3, pal.shade("sky", -1));
  // "Leaderboard": a podium, the winner's step in gold.
  art::pattern(img, 35, 241,
               {"....###....", "....#g#....", "....#g#....", "###.#g#....", "#s###g#####", "#s#######b#", "#s#sssss#b#",
                "#s#sssss#b#", "###########"},
               {{'#', ink}, {'g', pal["gold"]}, {'s', pal["silver"]}, {'b', pal["orange"]}});
  // "Players" (46, 241) is drawn white with the what's-new icon below: one picture, tinted where it shows.
  // "Chat": a speech bubble with a tail.
  art::pattern(img, 60, 241,
               {".########.", "#wwwwwwww#", "#w#w#w#ww#", "#wwwwwwww#", "#wwwwwwww#", ".######w#.", "......#w#.",
                ".......##.", ".........."},
               {{'#', ink}, {'w', white}});
  // The unread mark: a red dot with a light.
  art::pattern(img, 28, 248, {".rr.", "rwrr", "rrrr", ".rr."}, {{'r', pal["red"]}, {'w', white}});
  // Copy: two sheets, one over the other.
  art::pattern(img, 48, 223,
               {"#####....", "#www#....", "#w######.", "#w#wwww#.", "#w#wwww#.", "#w#w##w#.", "#w#wwww#.", "###w##w#.",
                "..#wwww#.", "..#w##w#.", "..#wwww#.", "..#wwww#.", "..######.", "........."},
               {{'#', white}, {'w', pal["slate"]}});
  // The host's crown.
  art::pattern(img, 57, 223, {"g..g..g..", "gg.ggg.g.", "ggggrgggg", "ggggggggg", "ooooooooo"},
               {{'g', pal["gold"]}, {'r', pal["red"]}, {'o', pal["orange"]}});
  // Send: a paper plane.
  art::pattern(img, 88, 242,
               {"#...........", "##w.........", "#www........", ".#wwww......", ".#wwwww#....", "..#wwwwww#..",
                ".#wwwww#....", ".#wwww......", "#www........", "##w.........", "#..........."},
               {{'#', pal["silver"]}, {'w', white}});
  // The code field's eye, closed and open.
  art::pattern(img, 22, 234,
               {".............", ".............", "#...........#", ".##.......##.", "...#######...", "..#..#.#..#..",
                "............."},
               {{'#', white}});
  art::pattern(img, 35, 234,
               {"....#####....", "..##wwwww##..", ".#wwwkkkwww#.", "#wwwkkwkkwww#", ".#wwwkkkwww#.", "..##wwwww##..",
                "....#####...."},
               {{'#', white}, {'w', pal["silver"]}, {'k', ink}});
  // The leaderboard's arrow (pointing left) in its four states.
  const char* arrowFaces[] = {"silver", "white", "grey", "charcoal"};
  for (int state = 0; state < 4; ++state) {
    const Rgba face = pal[arrowFaces[state]];
    for (int row = 0; row < 14; ++row) {
      const int reach = 6 - std::abs(2 * row - 13) / 2;
      for (int col = 0; col <= reach; ++col) img.set(7 * state + 6 - col, 242 + row, col == reach ? ink : face);
    }
  }
  // Random: a die showing five.
  art::pattern(img, 100, 242,
               {".#########.", "#wwwwwwwww#", "#wkkwwwkkw#", "#wkkwwwkkw#", "#wwwwwwwww#", "#wwwkkkwww#", "#wwwkkkwww#",
                "#wwwwwwwww#", "#wkkwwwkkw#", "#wkkwwwkkw#", "#wwwwwwwww#", ".#########."},
               {{'#', ink}, {'w', white}, {'k', pal["charcoal"]}});
  // The page arrow, pointing right; the previous page draws it mirrored.
  art::pattern(img, 111, 242,
               {"........#.....", "........##....", "........#w#...", "#########ww#..", "#wwwwwwwwwww#.",
                "#########ww#..", "........#w#...", "........##....", "........#....."},
               {{'#', ink}, {'w', white}});
}

// Regions of the "ui" sheet, by where the game reads them.
std::vector<Region> uiRegions() {
  std::vector<Region> r = {
      {"menu button normal", {0, 0, 16, 16}},
      {"menu button pressed", {16, 0, 16, 16}},
      {"menu button hovered", {32, 0, 16, 16}},
      {"text button normal", {48, 0, 16, 16}},
      {"text button pushed", {64, 0, 16, 16}},
      {"text button hovered", {80, 0, 16, 16}},
      {"white texel", {96, 0, 1, 1}},
      {"panel", {0, 16, 16, 16}},
      {"version prompt box", {7, 16, 9, 9}},
      {"button shadow", {0, 32, 32, 32}},
      {"slot hovered", {48, 16, 22, 22}},
      {"slot empty", {80, 16, 22, 22}},
      {"slot filled", {48, 48, 22, 22}},
      {"inventory panel", {96, 80, 32, 32}},
      {"xp bar full", {0, 80, 90, 10}},
      {"xp bar empty", {0, 96, 90, 10}},
      {"tooltip box", {0, 112, 19, 8}},
      {"tooltip with tail up", {19, 112, 19, 8}},
      {"tooltip with tail right", {38, 112, 8, 13}},
      {"checkboxes", {0, 128, 28, 45}},
      {"radio buttons", {91, 128, 28, 45}},
      {"stepper box", {28, 150, 4, 4}},
      {"stepper up normal", {28, 128, 21, 10}},
      {"stepper up hovered", {49, 128, 21, 10}},
      {"stepper up held", {70, 128, 21, 10}},
      {"stepper down normal", {28, 138, 21, 12}},
      {"stepper down hovered", {49, 138, 21, 12}},
      {"stepper down held", {70, 138, 21, 12}},
      {"dropdown box idle", {28, 154, 5, 22}},
      {"dropdown arrow idle", {33, 154, 22, 22}},
      {"dropdown box active", {55, 154, 5, 22}},
      {"dropdown arrow active", {60, 154, 22, 22}},
      {"list row normal", {82, 154, 3, 20}},
      {"list row chosen", {85, 154, 3, 20}},
      {"list row hovered", {88, 154, 3, 20}},
      {"scroll up arrows", {128, 170, 66, 20}},
      {"scroll thumbs", {128, 190, 66, 3}},
      {"scroll grips", {128, 193, 66, 10}},
      {"scroll down arrows", {128, 203, 66, 20}},
      {"skin viewer buttons", {0, 176, 9, 31}},
      {"upload icon", {9, 176, 32, 26}},
      {"open image icon", {9, 202, 32, 26}},
      {"spinner", {41, 176, 32, 32}},
      {"checker", {73, 176, 2, 2}},
      {"skin arrows", {75, 176, 48, 20}},
      {"chicken backing", {194, 170, 52, 46}},
      {"progress trough", {0, 207, 3, 5}},
      {"progress fill", {3, 207, 4, 5}},
      {"check mark", {69, 208, 9, 7}},
      {"dash", {69, 215, 4, 2}},
      {"achievements panel", {69, 217, 5, 5}},
      {"achievements scroll up arrows", {78, 196, 45, 10}},
      {"achievements scroll thumbs", {78, 206, 45, 16}},
      {"achievements scroll grips", {78, 222, 45, 10}},
      {"achievements scroll down arrows", {78, 232, 45, 10}},
      {"scavenger icon", {0, 228, 22, 14}},
      {"down arrow", {22, 228, 12, 6}},
      {"question mark", {66, 223, 12, 16}},
      {"small cross", {57, 236, 3, 3}},
      {"scavenger slot", {128, 222, 28, 28}},
      {"scavenger check", {156, 222, 19, 16}},
      {"touch button released", {128, 0, 100, 34}},
      {"touch button pressed", {128, 34, 100, 34}},
      {"touch pad released", {128, 68, 72, 51}},
      {"touch pad pressed", {128, 119, 72, 51}},
      {"tutorial finger", {228, 0, 28, 21}},
      {"tutorial mouse", {228, 21, 28, 20}},
      {"tutorial keys", {228, 41, 27, 15}},
      {"speaker", {16, 16, 16, 16}},
      {"speaker muted", {16, 16, 8, 16}},
      {"back or quit glyph", {32, 16, 16, 16}},
      {"pause glyph", {46, 112, 16, 16}},
      {"pause glyph hovered", {62, 112, 16, 16}},
      {"volume control panel", {41, 208, 28, 15}},
      {"tab icon info", {28, 241, 7, 7}},
      {"tab icon players", {46, 241, 14, 8}},
      {"tab icon leaderboard", {35, 241, 11, 9}},
      {"tab icon chat", {60, 241, 10, 9}},
      {"unread mark", {28, 248, 4, 4}},
      {"copy icon", {48, 223, 9, 14}},
      {"host crown", {57, 223, 9, 5}},
      {"chat send", {88, 242, 12, 11}},
      {"eye shut", {22, 234, 13, 7}},
      {"eye open", {35, 234, 13, 7}},
      {"leaderboard arrow normal", {0, 242, 7, 14}},
      {"leaderboard arrow hovered", {7, 242, 7, 14}},
      {"leaderboard arrow held", {14, 242, 7, 14}},
      {"leaderboard arrow inactive", {21, 242, 7, 14}},
      {"random icon", {100, 242, 11, 12}},
      {"page arrow", {111, 242, 14, 9}},
  };
  const char* icons[] = {"air",        "pop",   "food empty",   "food",   "food poisoned",  "heart empty",
                         "heart half", "heart", "armour empty", "armour", "hardcore empty", "hardcore half",
                         "hardcore"};
  const int iconPos[][2] = {{80, 48}, {89, 48},  {98, 48},  {107, 48}, {116, 48}, {80, 57}, {89, 57},
                            {98, 57}, {107, 57}, {116, 57}, {80, 66},  {89, 66},  {98, 66}};
  for (int i = 0; i < 13; ++i) {
    // The popping bubble is only a few sparkles: it need not fill its square, but it is drawn.
    r.push_back({std::string("icon ") + icons[i], {iconPos[i][0], iconPos[i][1], 9, 9}});
  }
  return r;
}

void checkbox(PixelImage& img, const Palette& pal, int x, int y, bool on, int state, bool radio) {
  // state 0 normal, 1 pressed, 2 disabled
  const char* face = state == 2 ? "slate" : "silver";
  PixelImage s(14, 15);
  if (radio) {
    art::disc(s, 7, 7.5, 6.5, pal["ink"]);
    art::disc(s, 7, 7.5, 5.4, state == 1 ? pal.shade(face, -1) : pal[face]);
    s.set(4, 4, pal.shade(face, 1));
    s.set(5, 3, pal.shade(face, 1));
    if (on) art::disc(s, 7, 7.5, 2.6, state == 2 ? pal["grey"] : pal["emerald"]);
  } else {
    s.fillRect({0, 0, 14, 15}, pal["ink"]);
    s.fillRect({1, 1, 12, 13}, state == 1 ? pal.shade(face, -1) : pal[face]);
    s.hline(1, 1, 12, pal.shade(face, 1));
    s.vline(1, 1, 12, pal.shade(face, 1));
    s.hline(1, 13, 12, pal.shade(face, -1));
    s.vline(12, 1, 13, pal.shade(face, -1));
    if (on) {
      Rgba tick = state == 2 ? pal["grey"] : pal["emerald"];
      art::thickLine(s, 3, 7, 5, 10, 2, tick);
      art::thickLine(s, 5, 10, 10, 3, 2, tick);
    }
  }
  img.blit(s, x, y);
}

// One arrow button of the numeric stepper: a grey face like the text buttons' (one step of the
// ramp per state, held darkest), a dark rim, and a white arrow pointing up or down. The up
// button is 10 pixels tall and the down button 12; stacked they make one 22-pixel column that
// matches the stepper's box.
void stepperArrow(PixelImage& img, const Palette& pal, int x, int y, int h, bool up, int state) {
  const int lift = state == 0 ? 0 : (state == 1 ? 1 : -1);
  const char* face = "grey";
  Rgba base = pal.shade(face, lift);
  img.fillRect({x, y, 21, h}, pal["ink"]);
  img.fillRect({x + 1, y + 1, 19, h - 2}, base);
  if (state != 2) {
    img.hline(x + 1, y + 1, 19, pal.shade(face, lift + 1));
    img.vline(x + 1, y + 1, h - 2, pal.shade(face, lift + 1));
  }
  img.hline(x + 1, y + h - 2, 19, pal.shade(face, lift - 1));
  img.vline(x + 19, y + 1, h - 2, pal.shade(face, lift - 1));
  // The arrow: 9 pixels wide, 5 tall, centred in the face (held: one pixel lower).
  int top = y + (h - 5) / 2 + (state == 2 ? 1 : 0);
  Rgba glyph = state == 2 ? pal["silver"] : pal["white"];
  for (int row = 0; row < 5; ++row) {
    int half = up ? row : 4 - row;
    img.hline(x + 10 - half, top + row, 2 * half + 1, glyph);
  }
}

// The selector's box: black text on a light face sunk in by a dark rim and a shadow along the
// top and left. Stretched from texel (3, 3): three columns of rim, shadow and face on the left,
// the rim alone on the right, three rows above and below. Active is one step lighter.
void dropdownBox(PixelImage& img, const Palette& pal, int x, bool active) {
  const char* face = active ? "white" : "silver";
  img.fillRect({x, 154, 5, 22}, pal["ink"]);
  img.fillRect({x + 1, 155, 3, 20}, pal[face]);
  img.hline(x + 1, 155, 3, pal.shade(face, -1));
  img.vline(x + 1, 155, 20, pal.shade(face, -1));
}

// The selector's arrow cell, 22 x 22: a grey face like the text buttons' with a white arrow
// pointing down; active is one step lighter.
void dropdownArrow(PixelImage& img, const Palette& pal, int x, bool active) {
  const int lift = active ? 1 : 0;
  const char* face = "grey";
  img.fillRect({x, 154, 22, 22}, pal["ink"]);
  img.fillRect({x + 1, 155, 20, 20}, pal.shade(face, lift));
  img.hline(x + 1, 155, 20, pal.shade(face, lift + 1));
  img.vline(x + 1, 155, 20, pal.shade(face, lift + 1));
  img.hline(x + 1, 174, 20, pal.shade(face, lift - 1));
  img.vline(x + 20, 155, 20, pal.shade(face, lift - 1));
  for (int row = 0; row < 6; ++row) img.hline(x + 6 + row, 162 + row, 10 - 2 * row, pal["white"]);
}

// One scroll arrow of the option lists, 22 x 20: the stepper arrows' grey face (one ramp step
// per state, held darkest with its arrow a pixel lower) and a dark rim all round, so the down
// arrow's last row stays dark under the Scavenger Hunt art that starts on it.
void listArrow(PixelImage& img, const Palette& pal, int x, int y, bool up, int state) {
  const int lift = state == 0 ? 0 : (state == 1 ? 1 : -1);
  const char* face = "grey";
  img.fillRect({x, y, 22, 20}, pal["ink"]);
  img.fillRect({x + 1, y + 1, 20, 18}, pal.shade(face, lift));
  if (state != 2) {
    img.hline(x + 1, y + 1, 20, pal.shade(face, lift + 1));
    img.vline(x + 1, y + 1, 18, pal.shade(face, lift + 1));
  }
  img.hline(x + 1, y + 18, 20, pal.shade(face, lift - 1));
  img.vline(x + 20, y + 1, 18, pal.shade(face, lift - 1));
  const int top = y + 7 + (state == 2 ? 1 : 0);
  const Rgba glyph = state == 2 ? pal["silver"] : pal["white"];
  for (int row = 0; row < 6; ++row) {
    const int half = up ? row : 5 - row;
    img.hline(x + 11 - half, top + row, 2 * half, glyph);
  }
}

// The scroll thumb's 22 x 3 slice (a face row between rim rows, stretched to the thumb's length)
// and its grip, three ridges on a transparent ground that sits on the thumb's middle.
void listThumb(PixelImage& img, const Palette& pal, int x, int state) {
  const char* face = state == 0 ? "stone" : (state == 1 ? "silver" : "grey");
  img.fillRect({x, 190, 22, 3}, pal["ink"]);
  img.hline(x + 1, 191, 20, pal[face]);
  for (int ridge = 0; ridge < 3; ++ridge) {
    img.hline(x + 6, 195 + 2 * ridge, 10, pal.shade(face, -2));
    img.hline(x + 6, 196 + 2 * ridge, 10, pal.shade(face, 1));
  }
}

// The achievements list's panel, 5 x 5 stretched from its middle texel: a light page sunk in by
// a dark rim, shaded along its top and left, so that the green, red and black texts read on it.
void achievementsPanel(PixelImage& img, const Palette& pal, int x, int y) {
  img.fillRect({x, y, 5, 5}, pal["ink"]);
  img.fillRect({x + 1, y + 1, 3, 3}, pal["white"]);
  img.hline(x + 1, y + 1, 3, pal["stone"]);
  img.vline(x + 1, y + 1, 3, pal["stone"]);
  for (auto [dx, dy] : {std::pair{0, 0}, {4, 0}, {0, 4}, {4, 4}}) img.set(x + dx, y + dy, Rgba{});
}

// The achievements list's scroll bar by state (0 idle, 1 hovered, 2 held), 15 wide at `x`: the up
// arrow (10 tall at y 196), the thumb (16 tall at 206, stretched from its 13 x 11 middle: a rim,
// two rows of lit top and three of shaded bottom), its grip (three ridges on a clear ground at
// 222) and the down arrow (232). Faces step along the grey ramp like the other scroll bars'.
void achievementsScrollBar(PixelImage& img, const Palette& pal, int x, int state) {
  const int lift = state == 0 ? 0 : (state == 1 ? 1 : -1);
  const char* face = "grey";
  auto arrow = [&](int y, bool up) {
    img.fillRect({x, y, 15, 10}, pal["ink"]);
    img.fillRect({x + 1, y + 1, 13, 8}, pal.shade(face, lift));
    if (state != 2) {
      img.hline(x + 1, y + 1, 13, pal.shade(face, lift + 1));
      img.vline(x + 1, y + 1, 8, pal.shade(face, lift + 1));
    }
    img.hline(x + 1, y + 8, 13, pal.shade(face, lift - 1));
    img.vline(x + 13, y + 1, 8, pal.shade(face, lift - 1));
    const int top = y + 3 + (state == 2 ? 1 : 0);
    const Rgba glyph = state == 2 ? pal["silver"] : pal["white"];
    for (int row = 0; row < 4; ++row) {
      const int half = up ? row : 3 - row;
      img.hline(x + 7 - half, top + row, 2 * half + 1, glyph);
    }
  };
  arrow(196, true);
  arrow(232, false);
  const char* thumb = state == 0 ? "stone" : (state == 1 ? "silver" : "grey");
  img.fillRect({x, 206, 15, 16}, pal["ink"]);
  img.fillRect({x + 1, 207, 13, 13}, pal[thumb]);
  img.hline(x + 1, 207, 13, pal.shade(thumb, 1));
  img.hline(x + 1, 219, 13, pal.shade(thumb, -1));
  img.hline(x + 1, 220, 13, pal.shade(thumb, -2));
  for (int ridge = 0; ridge < 3; ++ridge) {
    img.hline(x + 4, 224 + 2 * ridge, 7, pal.shade(thumb, -2));
    img.hline(x + 4, 225 + 2 * ridge, 7, pal.shade(thumb, 1));
  }
}

void spinner(PixelImage& img, const Palette& pal, int x, int y) {
  // Twelve dots on a ring, brightening round the circle so that turning it reads as motion.
  for (int i = 0; i < 12; ++i) {
    double a = i * PI / 6.0;
    double cx = x + 16 + 11 * std::cos(a), cy = y + 16 + 11 * std::sin(a);
    const char* c = i < 4 ? "white" : (i < 8 ? "silver" : "grey");
    art::disc(img, cx, cy, i < 4 ? 2.6 : 2.1, pal[c]);
  }
}

void skinArrow(PixelImage& img, const Palette& pal, int x, int y, int state) {
  const char* c = state == 0 ? "silver" : (state == 1 ? "white" : "stone");
  PixelImage s(16, 20);
  art::triangle(s, 13, 2, 13, 17, 2, 9.5, pal[c]);
  s.outline({0, 0, 16, 20}, pal["ink"]);
  img.blit(s, x, y);
}

// The skin viewer's animation button by state (idle, hovered, held): a 3 x 31 strip stretched
// from its middle, a dark rim round a light face lit from above; held, the light comes from below.
void skinViewerButton(PixelImage& img, const Palette& pal, int x, int y, int state) {
  const char* face = state == 0 ? "silver" : (state == 1 ? "white" : "stone");
  img.fillRect({x, y, 3, 31}, pal[face]);
  img.hline(x, y + 1, 3, pal.shade(face, state == 2 ? -1 : 1));
  img.hline(x, y + 29, 3, pal.shade(face, state == 2 ? 1 : -1));
  img.outline({x, y, 3, 31}, pal["ink"]);
}

void uploadIcon(PixelImage& img, const Palette& pal, int x, int y, bool openImage) {
  PixelImage s(32, 26);
  if (openImage) {
    // A folder with a picture sticking out.
    s.fillRect({2, 6, 12, 4}, pal["tan"]);
    s.fillRect({2, 9, 28, 15}, pal["gold"]);
    s.hline(2, 9, 28, pal["glow"]);
    s.fillRect({9, 2, 16, 11}, pal["white"]);
    s.fillRect({11, 4, 12, 7}, pal["sky"]);
    art::triangle(s, 11, 11, 16, 6, 21, 11, pal["grass"]);
    s.fillRect({2, 13, 28, 11}, pal["orange"]);
    s.hline(2, 13, 28, pal["gold"]);
  } else {
    // A cloud with an arrow going up into it.
    art::disc(s, 10, 14, 7, pal["silver"]);
    art::disc(s, 18, 10, 8, pal["white"]);
    art::disc(s, 24, 15, 6, pal["silver"]);
    s.fillRect({6, 15, 22, 6}, pal["silver"]);
    s.fillRect({15, 12, 4, 11}, pal["water"]);
    art::triangle(s, 11, 13, 23, 13, 17, 6, pal["water"]);
  }
  s.outline({0, 0, 32, 26}, pal["ink"]);
  img.blit(s, x, y);
}

void checkMark(PixelImage& img, Rgba c, Rgba ink, Rect r) {
  PixelImage s(r.w, r.h);
  art::thickLine(s, 1, r.h / 2, r.w * 2 / 5, r.h - 2, 2, c);
  art::thickLine(s, r.w * 2 / 5, r.h - 2, r.w - 2, 1, 2, c);
  s.outline({0, 0, r.w, r.h}, ink);
  img.blit(s, r.x, r.y);
}

void touchButton(PixelImage& img, const Palette& pal, Rect r, bool pressed) {
  Rgba fill = pressed ? withAlpha(pal["sky"], 200) : withAlpha(pal["ink"], 130);
  Rgba rim = pressed ? pal["white"] : withAlpha(pal["silver"], 160);
  cutCornerBox(img, r, 3, rim, fill);
}

void touchPad(PixelImage& img, const Palette& pal, Rect r, bool pressed) {
  // A wedge whose point is the middle of its lower edge, with an arrow pointing up.
  Rgba fill = pressed ? withAlpha(pal["sky"], 200) : withAlpha(pal["ink"], 130);
  Rgba rim = pressed ? pal["white"] : withAlpha(pal["silver"], 160);
  double cx = r.x + r.w / 2.0, by = r.bottom();
  art::triangle(img, r.x, r.y, r.right(), r.y, cx, by, rim);
  art::triangle(img, r.x + 3, r.y + 2, r.right() - 3, r.y + 2, cx, by - 4, fill);
  art::triangle(img, cx - 9, r.y + 22, cx + 9, r.y + 22, cx, r.y + 10, pressed ? pal["white"] : pal["silver"]);
}

void tutorialIcons(PixelImage& img, const Palette& pal) {
  // Finger taps (released at 242, pressed at 228), mouse buttons, arrow and up keys.
  for (int pressed = 0; pressed < 2; ++pressed) {
    int x = pressed ? 228 : 242;
    PixelImage f(14, 21);
    f.fillRect({4, 2, 5, 14}, pal["pink"]);
    f.fillRect({3, 10, 8, 9}, pal["pink"]);
    f.fillRect({5, 3, 3, 3}, pal["white"]);
    if (pressed) {
      art::ellipse(f, 6.5, 19, 6, 2, pal["sky"]);
      f.fillRect({4, 2, 5, 14}, pal["pink"]);
    }
    f.vline(8, 4, 12, pal["iron"]);
    f.outline({0, 0, 14, 21}, pal["ink"]);
    img.blit(f, x, 0);

    PixelImage m(14, 20);
    art::ellipse(m, 7, 10.5, 6.5, 9.5, pal["silver"]);
    m.hline(1, 8, 12, pal["grey"]);
    m.vline(7, 1, 8, pal["grey"]);
    // The left button, lit when pressed.
    for (int y = 0; y < 8; ++y)
      for (int xx = 0; xx < 7; ++xx)
        if (!m.get(xx, y).transparent() && !(m.get(xx, y) == pal["grey"]))
          m.set(xx, y, pressed ? pal["orange"] : pal["white"]);
    m.outline({0, 0, 14, 20}, pal["ink"]);
    img.blit(m, x, 21);
  }
  auto key = [&](int x, bool up) {
    PixelImage k(13, 15);
    k.fillRect({0, 0, 13, 15}, pal["ink"]);
    k.fillRect({1, 1, 11, 12}, pal["silver"]);
    k.fillRect({1, 13, 11, 1}, pal["grey"]);
    k.hline(1, 1, 11, pal["white"]);
    if (up)
      art::triangle(k, 3, 9, 10, 9, 6.5, 3, pal["ink"]);
    else
      art::triangle(k, 9, 3, 9, 10, 3, 6.5, pal["ink"]);
    img.blit(k, x, 41);
  };
  key(228, false);
  key(242, true);
}

// The corner control's icons, white on an ink outline so that they read over the menu's
// backdrop and over the world's panel alike.

// A speaker: the box and cone in the left half of the cell, two sound waves in the right half.
// Muted, only the left half is drawn.
void speakerIcon(PixelImage& img, const Palette& pal, int x, int y) {
  PixelImage s(16, 16);
  static const std::vector<std::string_view> rows = {
      "................", "................", "................", "......w.....w...",
      ".....ww......w..", "....www..w....w.", ".wwwwww...w...w.", ".wwwwws...w...s.",
      ".wwwwss...s...s.", ".ssssss...s...s.", "....sss..s....s.", ".....ss......s..",
      "......s.....s...", "................", "................", "................"};
  art::pattern(s, 0, 0, rows, {{'w', pal["white"]}, {'s', pal["silver"]}});
  s.outline({0, 0, 16, 16}, pal["ink"]);
  img.blit(s, x, y);
}

// The menus' second button: a cross that closes a dialog or a page, or the game on the title page.
void crossIcon(PixelImage& img, const Palette& pal, int x, int y) {
  PixelImage s(16, 16);
  art::thickLine(s, 4, 4, 11, 11, 2, pal["white"]);
  art::thickLine(s, 11, 4, 4, 11, 2, pal["white"]);
  // The lower arms in shade, lit from the top left.
  for (int yy = 9; yy < 13; ++yy)
    for (int xx = 0; xx < 16; ++xx)
      if (s.get(xx, yy) == pal["white"]) s.set(xx, yy, pal["silver"]);
  s.outline({0, 0, 16, 16}, pal["ink"]);
  img.blit(s, x, y);
}

// The world's pause button: two bars; hovered, one step brighter.
void pauseIcon(PixelImage& img, const Palette& pal, int x, int y, bool hovered) {
  PixelImage s(16, 16);
  Rgba face = hovered ? pal["white"] : pal["silver"];
  Rgba shade = hovered ? pal["silver"] : pal["stone"];
  for (int bar : {4, 9}) {
    s.fillRect({bar, 3, 3, 10}, face);
    s.vline(bar + 2, 4, 9, shade);
    s.hline(bar, 12, 3, shade);
  }
  s.outline({0, 0, 16, 16}, pal["ink"]);
  img.blit(s, x, y);
}

// The darkened panel behind the world's corner buttons: it hangs from the top and right edges
// of the screen, so only its left and bottom edges have a rim, and its lower left corner is cut.
void cornerPanel(PixelImage& img, const Palette& pal, Rect r) {
  Rgba fill = withAlpha(pal["ink"], 150);
  Rgba rim = withAlpha(pal["slate"], 210);
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) {
      int fromLeft = x, fromBottom = r.h - 1 - y;
      if (fromLeft + fromBottom < 3) continue;
      bool edge = fromLeft == 0 || fromBottom == 0 || fromLeft + fromBottom == 3;
      img.set(r.x + x, r.y + y, edge ? rim : fill);
    }
}

PixelImage drawUi(const Palette& pal) {
  PixelImage img(256, 256);
  // Buttons of the title screen and the text buttons: the same shape, three brightnesses.
  buttonFace(img, pal, 0, 0, 0, false);
  buttonFace(img, pal, 16, 0, -1, true);
  buttonFace(img, pal, 32, 0, 1, false);
  buttonFace(img, pal, 48, 0, 0, false);
  buttonFace(img, pal, 64, 0, -1, true);
  buttonFace(img, pal, 80, 0, 1, false);
  // The white texel that fills, underlines and tracks are stretched from.
  img.fillRect({96, 0, 4, 4}, pal["white"]);

  roundPanel(img, pal, {0, 16, 16, 16}, 150);
  shadowBox(img, pal, {0, 32, 32, 32});

  slotFrame(img, pal, 48, 16, "grey", true);
  slotFrame(img, pal, 80, 16, "slate", false);
  slotFrame(img, pal, 48, 48, "slate", false);

  // HUD icons.
  bubble(img, pal, 80, 48, false);
  bubble(img, pal, 89, 48, true);
  drumstick(img, pal, 98, 48, "dirt", true);
  drumstick(img, pal, 107, 48, "tan", false);
  drumstick(img, pal, 116, 48, "lime", false);
  heart(img, pal, 80, 57, "red", 0);
  heart(img, pal, 89, 57, "red", 1);
  heart(img, pal, 98, 57, "red", 2);
  armourIcon(img, pal, 107, 57, false);
  armourIcon(img, pal, 116, 57, true);
  heart(img, pal, 80, 66, "blood", 0);
  heart(img, pal, 89, 66, "blood", 1);
  heart(img, pal, 98, 66, "blood", 2);

  // The inventory's rounded panel: an 11-pixel border around a stretchable middle.
  {
    Rect p{96, 80, 32, 32};
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        int cx = std::min(x, 31 - x), cy = std::min(y, 31 - y);
        if (cx + cy < 3) continue;
        Rgba c = withAlpha(pal["charcoal"], 215);
        if (cx == 0 || cy == 0 || cx + cy == 3)
          c = pal["ink"];
        else if (cx == 1 || cy == 1)
          c = withAlpha(pal["slate"], 230);
        img.set(p.x + x, p.y + y, c);
      }
  }

  // Experience bar strips: left end, middle, right end of 30 pixels each.
  for (int strip = 0; strip < 2; ++strip) {
    int y = strip == 0 ? 80 : 96;
    const char* c = strip == 0 ? "lime" : "charcoal";
    img.fillRect({0, y, 90, 10}, pal["ink"]);
    img.fillRect({1, y + 2, 88, 6}, pal[c]);
    img.hline(1, y + 2, 88, pal.shade(c, 1));
    img.hline(1, y + 7, 88, pal.shade(c, -1));
    // Segment notches at both ends of every 30-pixel piece.
    for (int n : {0, 29, 30, 59, 60, 89}) img.vline(n, y + 1, 8, pal["ink"]);
    img.hline(1, y + 1, 88, pal["ink"]);
    img.hline(1, y + 8, 88, pal["ink"]);
  }

  // Tooltip boxes: violet-rimmed dark boxes, one with a tail up, one with a tail to the right.
  {
    Rgba rim = pal["violet"], in = withAlpha(pal["night"], 235), dark = pal["amethyst"];
    auto box = [&](Rect r) {
      img.fillRect(r, rim);
      img.fillRect({r.x + 1, r.y + 1, r.w - 2, r.h - 2}, dark);
      img.fillRect({r.x + 2, r.y + 2, r.w - 4, r.h - 4}, in);
    };
    box({0, 112, 19, 8});
    box({19, 115, 19, 5});
    img.fillRect({21, 117, 15, 1}, in);
    art::triangle(img, 21.5, 115.5, 29.5, 115.5, 24.5, 111.5, rim);
    img.fillRect({23, 115, 4, 2}, dark);
    img.set(24, 114, dark);
    img.fillRect({23, 116, 4, 2}, in);
    box({38, 112, 5, 13});
    art::triangle(img, 42, 114, 42, 121, 46, 117.5, rim);
    img.vline(42, 115, 5, dark);
  }

  // Check boxes (normal, pressed, disabled rows) and radio buttons.
  for (int row = 0; row < 3; ++row) {
    int y = 128 + 15 * row;
    checkbox(img, pal, 0, y, false, row, false);
    checkbox(img, pal, 14, y, true, row, false);
    checkbox(img, pal, 91, y, false, row, true);
    checkbox(img, pal, 105, y, true, row, true);
  }

  // The numeric stepper's arrows (normal, hovered, held), its box and the drop-down's pieces.
  for (int st = 0; st < 3; ++st) {
    stepperArrow(img, pal, 28 + 21 * st, 128, 10, true, st);
    stepperArrow(img, pal, 28 + 21 * st, 138, 12, false, st);
  }
  // The entry box of text fields and the stepper: black text on a light face, sunk in by a dark
  // rim and a shadow along the left edge. Stretched from its middle texel (2, 1): the left
  // border is the two columns of rim and shadow, the bottom one face row and the rim.
  img.fillRect({28, 150, 4, 4}, pal["ink"]);
  img.fillRect({29, 151, 2, 2}, pal["stone"]);
  img.fillRect({30, 151, 1, 2}, pal["silver"]);
  dropdownBox(img, pal, 28, false);
  dropdownArrow(img, pal, 33, false);
  dropdownBox(img, pal, 55, true);
  dropdownArrow(img, pal, 60, true);
  // List rows: normal, the chosen one, hovered. Light faces under the black option texts, a
  // highlight on top and a separator below; the dark side columns frame the stacked rows.
  const char* rowColours[] = {"silver", "sky", "white"};
  for (int i = 0; i < 3; ++i) {
    const int x = 82 + 3 * i;
    img.fillRect({x, 154, 3, 20}, pal[rowColours[i]]);
    img.hline(x, 154, 3, pal.shade(rowColours[i], 1));
    img.hline(x, 173, 3, pal.shade(rowColours[i], -1));
    img.vline(x, 154, 20, pal["ink"]);
    img.vline(x + 2, 154, 20, pal["ink"]);
  }
  // The lists' scroll bar by state: up arrows, thumbs with their grips, down arrows.
  for (int s = 0; s < 3; ++s) {
    listArrow(img, pal, 128 + 22 * s, 170, true, s);
    listThumb(img, pal, 128 + 22 * s, s);
    listArrow(img, pal, 128 + 22 * s, 203, false, s);
  }

  // Skin pages: the viewer's buttons, upload and open icons, spinner, checker, arrows.
  for (int s = 0; s < 3; ++s) skinViewerButton(img, pal, 3 * s, 176, s);
  uploadIcon(img, pal, 9, 176, false);
  uploadIcon(img, pal, 9, 202, true);
  spinner(img, pal, 41, 176);
  img.set(73, 176, pal["white"]);
  img.set(74, 177, pal["white"]);
  img.set(74, 176, pal["silver"]);
  img.set(73, 177, pal["silver"]);
  for (int s = 0; s < 3; ++s) skinArrow(img, pal, 75 + 16 * s, 176, s);

  // The dialog's chicken backing: a straw nest.
  {
    Rect b{194, 170, 52, 46};
    art::ellipse(img, b.x + 26, b.y + 30, 25, 15, pal["brown"]);
    art::ellipse(img, b.x + 26, b.y + 28, 22, 12, pal["tan"]);
    Rng rng(41);
    for (int i = 0; i < 70; ++i) {
      int x = b.x + 5 + rng.below(42), y = b.y + 18 + rng.below(22);
      if (!img.get(x, y).transparent()) img.set(x, y, rng.below(2) ? pal["sand"] : pal["dirt"]);
    }
    art::ellipse(img, b.x + 26, b.y + 24, 15, 5, pal["dirt"]);
  }

  // Progress trough and fill of the world generation page.
  img.fillRect({0, 207, 3, 5}, pal["ink"]);
  img.set(1, 208, pal["charcoal"]);
  img.set(1, 209, pal["charcoal"]);
  img.set(1, 210, pal["charcoal"]);
  img.fillRect({3, 207, 4, 5}, pal["ink"]);
  img.fillRect({4, 208, 2, 3}, pal["grass"]);
  img.set(4, 208, pal["lime"]);

  // Achievement list marks, hunt icons.
  checkMark(img, pal["lime"], pal["moss"], {69, 208, 9, 7});
  img.fillRect({69, 215, 4, 2}, pal["grey"]);
  achievementsPanel(img, pal, 69, 217);
  for (int s = 0; s < 3; ++s) achievementsScrollBar(img, pal, 78 + 15 * s, s);
  {
    // Scavenger Hunt: a magnifying glass over a map.
    PixelImage s(22, 14);
    s.fillRect({1, 2, 14, 10}, pal["sand"]);
    s.vline(5, 2, 10, pal["tan"]);
    s.vline(10, 2, 10, pal["tan"]);
    art::disc(s, 15, 6, 4.5, pal["silver"]);
    art::disc(s, 15, 6, 3, pal["sky"]);
    art::thickLine(s, 18, 9, 21, 12, 2, pal["brown"]);
    s.outline({0, 0, 22, 14}, pal["ink"]);
    img.blit(s, 0, 228);
  }
  art::triangle(img, 22, 228, 34, 228, 28, 234, pal["white"]);
  {
    PixelImage q(12, 16);
    art::text(q, 1, 1, "?", pal["white"], 2);
    q.outline({0, 0, 12, 16}, pal["ink"]);
    img.blit(q, 66, 223);
  }
  img.set(57, 236, pal["red"]);
  img.set(59, 236, pal["red"]);
  img.set(58, 237, pal["red"]);
  img.set(57, 238, pal["red"]);
  img.set(59, 238, pal["red"]);
  partyIcons(img, pal);
  img.fillRect({128, 222, 28, 28}, pal["ink"]);
  img.fillRect({129, 223, 26, 26}, pal["grey"]);
  img.fillRect({131, 225, 22, 22}, pal["slate"]);
  checkMark(img, pal["emerald"], pal["moss"], {156, 222, 19, 16});

  // Two players side by side, white so that a tint colours them: the what's-new page's icon and the
  // lobby's players tab.
  {
    PixelImage p(14, 8);
    for (int who = 0; who < 2; ++who) {
      const int x = 7 * who;
      art::disc(p, x + 3.5, 2, 1.8, pal["white"]);
      p.fillRect({x + 1, 5, 5, 3}, pal["white"]);
      p.fillRect({x + 2, 4, 3, 1}, pal["white"]);
      p.hline(x + 1, 7, 5, pal["silver"]);
    }
    p.outline({0, 0, 14, 8}, pal["ink"]);
    img.blit(p, 46, 241);
  }

  // The volume and pause control.
  speakerIcon(img, pal, 16, 16);
  crossIcon(img, pal, 32, 16);
  pauseIcon(img, pal, 46, 112, false);
  pauseIcon(img, pal, 62, 112, true);
  cornerPanel(img, pal, {41, 208, 28, 15});

  touchButton(img, pal, {128, 0, 100, 34}, false);
  touchButton(img, pal, {128, 34, 100, 34}, true);
  touchPad(img, pal, {128, 68, 72, 51}, false);
  touchPad(img, pal, {128, 119, 72, 51}, true);
  tutorialIcons(img, pal);
  return img;
}

// [SECTION] HUD images

PixelImage drawHotbar(const Palette& pal) {
  PixelImage img(189, 22);
  img.fillRect({0, 0, 181, 22}, pal["ink"]);
  for (int i = 0; i < 9; ++i) {
    Rect cell{1 + 20 * i, 1, 19, 20};
    img.fillRect(cell, withAlpha(pal["charcoal"], 200));
    img.hline(cell.x, cell.y, cell.w, pal["slate"]);
    img.vline(cell.x, cell.y, cell.h, pal["slate"]);
    img.hline(cell.x, cell.bottom() - 1, cell.w, pal["ink"]);
  }
  // The inventory button: a raised strip with an arrow pointing up.
  img.fillRect({180, 0, 9, 22}, pal["ink"]);
  img.fillRect({181, 1, 7, 20}, pal["grey"]);
  img.hline(181, 1, 7, pal["stone"]);
  img.vline(187, 2, 19, pal["slate"]);
  art::triangle(img, 181.5, 13, 187.5, 13, 184.5, 7, pal["white"]);
  img.fillRect({183, 13, 3, 4}, pal["white"]);
  return img;
}

PixelImage drawReticle(const Palette& pal) {
  PixelImage img(64, 16);
  // A white plus with a dark edge, and a faint dotted aiming line.
  img.fillRect({5, 1, 2, 10}, pal["ink"]);
  img.fillRect({1, 5, 10, 2}, pal["ink"]);
  img.fillRect({5, 2, 2, 8}, pal["white"]);
  img.fillRect({2, 5, 8, 2}, pal["white"]);
  for (int x = 12; x < 62; ++x) {
    uint8_t a = static_cast<uint8_t>(40 + 90 * (x - 12) / 50);
    if (x % 3 != 2) img.fillRect({x, 5, 1, 2}, withAlpha(pal["white"], a));
  }
  return img;
}

PixelImage drawBossBar(const Palette& pal) {
  PixelImage img(100, 10);
  for (int half = 0; half < 2; ++half) {
    int y = half * 5;
    const char* c = half == 0 ? "violet" : "charcoal";
    img.fillRect({0, y, 100, 5}, pal["ink"]);
    img.fillRect({1, y + 1, 98, 3}, pal[c]);
    img.hline(1, y + 1, 98, pal.shade(c, 1));
    for (int x = 10; x < 100; x += 10) img.set(x, y + 3, pal.shade(c, -1));
  }
  return img;
}

// The twelve effect symbols, in the order of their labels, then the frame behind every icon.
PixelImage drawEffects(const Palette& pal) {
  PixelImage img(64, 72);
  auto cell = [&](int k) { return Rect{16 * (k % 4), 16 * (k / 4), 16, 16}; };
  for (int k = 0; k < 12; ++k) {
    Rect r = cell(k);
    PixelImage s(16, 16);
    // The symbols in the order of the effect labels: poison, slowness, speed, weakness, night
    // vision, regeneration, hunger, invisibility, jump boost, strength, fire resistance, water
    // breathing.
    static constexpr int SYMBOL[12] = {10, 1, 0, 11, 9, 5, 2, 6, 4, 3, 7, 8};
    switch (SYMBOL[k]) {
      case 0:  // speed: a winged boot of arrows
        art::thickLine(s, 3, 8, 12, 8, 2, pal["sky"]);
        art::triangle(s, 10, 4, 10, 12, 14, 8, pal["sky"]);
        art::line(s, 2, 4, 7, 4, pal["white"]);
        art::line(s, 2, 12, 7, 12, pal["white"]);
        break;
      case 1:  // slowness
        art::ellipse(s, 8, 9, 6, 4, pal["grey"]);
        art::disc(s, 8, 8, 3, pal["slate"]);
        art::disc(s, 13, 6, 2, pal["stone"]);
        break;
      case 2:  // hunger: a spoiled drumstick
        art::ellipse(s, 9, 7, 4.5, 3.5, pal["leaf"]);
        s.set(8, 5, pal["lime"]);
        art::thickLine(s, 6, 10, 3, 13, 2, pal["sand"]);
        break;
      case 3:  // strength: a fist of red
        s.fillRect({4, 4, 8, 8}, pal["red"]);
        s.hline(4, 4, 8, pal["orange"]);
        s.vline(8, 5, 3, pal["blood"]);
        break;
      case 4:  // jump boost: a spring arrow
        art::triangle(s, 3, 8, 13, 8, 8, 2, pal["lime"]);
        s.fillRect({6, 8, 4, 6}, pal["grass"]);
        break;
      case 5:  // regeneration: a heart with a plus
        art::disc(s, 5.5, 6, 3, pal["pink"]);
        art::disc(s, 10.5, 6, 3, pal["pink"]);
        art::triangle(s, 2.5, 7, 13.5, 7, 8, 13, pal["pink"]);
        s.fillRect({7, 4, 2, 6}, pal["white"]);
        s.fillRect({5, 6, 6, 2}, pal["white"]);
        break;
      case 6:  // invisibility: a figure of dots
        for (int y = 2; y < 15; y += 2)
          for (int x = 5; x < 12; x += 2)
            if ((y < 7 && std::abs(x - 8) < 3) || (y >= 7 && y < 11) || (y >= 11 && x != 7 && x != 9))
              s.set(x, y, pal["silver"]);
        break;
      case 7:  // fire resistance: a flame
        art::ellipse(s, 8, 10, 4, 4, pal["orange"]);
        art::triangle(s, 4, 10, 12, 10, 8, 2, pal["orange"]);
        art::ellipse(s, 8, 11, 2, 2, pal["gold"]);
        break;
      case 8:  // water breathing: bubbles
        art::disc(s, 5, 10, 3, pal["water"]);
        art::disc(s, 11, 6, 2.5, pal["water"]);
        art::disc(s, 9, 12, 1.5, pal["sky"]);
        s.set(4, 9, pal["white"]);
        break;
      case 9:  // night vision: an eye
        art::ellipse(s, 8, 8, 6, 3.5, pal["white"]);
        art::disc(s, 8, 8, 2.5, pal["lapis"]);
        s.set(8, 8, pal["ink"]);
        break;
      case 10:  // poison: a green drop
        art::disc(s, 8, 10, 4, pal["emerald"]);
        art::triangle(s, 4.5, 9, 11.5, 9, 8, 2, pal["emerald"]);
        s.set(6, 8, pal["lime"]);
        break;
      default:  // weakness: a cracked sword
        art::thickLine(s, 4, 12, 12, 4, 2, pal["stone"]);
        s.set(8, 8, CLEAR);
        art::line(s, 3, 10, 6, 13, pal["brown"]);
        break;
    }
    s.outline({0, 0, 16, 16}, pal["ink"]);
    img.blit(s, r.x, r.y);
  }
  // The frame behind an icon.
  img.fillRect({0, 48, 24, 24}, pal["ink"]);
  img.fillRect({1, 49, 22, 22}, withAlpha(pal["charcoal"], 220));
  img.hline(1, 49, 22, pal["slate"]);
  img.vline(1, 49, 22, pal["slate"]);
  return img;
}

// The regions the game reads: symbol k (in label order) at (16 (k mod 4), 16 floor(k / 4)), then
// the frame.
std::vector<Region> effectRegions() {
  static constexpr const char* LABELS[12] = {"poison",      "slowness",     "speed",          "weakness",
                                             "nightvision", "regeneration", "hunger",         "invisibility",
                                             "jumpboost",   "strength",     "fireresistance", "waterbreathing"};
  std::vector<Region> regions;
  for (int k = 0; k < 12; ++k) regions.push_back({LABELS[k], {16 * (k % 4), 16 * (k / 4), 16, 16}});
  regions.push_back({"frame", {0, 48, 24, 24}});
  return regions;
}

// [SECTION] inventory images

// A slot well of the inventory panels: 19 x 20, darker inside, lit from the top left.
void well(PixelImage& img, const Palette& pal, int x, int y, int w = 19, int h = 20) {
  img.fillRect({x, y, w, h}, pal["slate"]);
  img.hline(x, y, w, pal["charcoal"]);
  img.vline(x, y, h, pal["charcoal"]);
  img.hline(x, y + h - 1, w, pal["grey"]);
  img.vline(x + w - 1, y, h, pal["grey"]);
}

void panelBack(PixelImage& img, const Palette& pal, Rect r) {
  img.fillRect(r, pal["ink"]);
  img.fillRect({r.x + 1, r.y + 1, r.w - 2, r.h - 2}, pal["stone"]);
  img.hline(r.x + 1, r.y + 1, r.w - 2, pal["silver"]);
  img.vline(r.x + 1, r.y + 1, r.h - 2, pal["silver"]);
  img.hline(r.x + 1, r.bottom() - 2, r.w - 2, pal["grey"]);
  img.vline(r.right() - 2, r.y + 1, r.h - 2, pal["grey"]);
}

PixelImage drawInventory(const Palette& pal) {
  PixelImage img(181, 106);
  panelBack(img, pal, {0, 0, 181, 82});
  panelBack(img, pal, {0, 84, 181, 22});
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 9; ++c) well(img, pal, 1 + 20 * c, 1 + 20 * r);
  for (int c = 0; c < 9; ++c) well(img, pal, 1 + 20 * c, 85);
  return img;
}

// A 21 x 22 frame around one slot; the inside stays clear, so the slot's own frame and item
// show through.
void openSlotFrame(PixelImage& img, const Palette& pal, int x) {
  img.fillRect({x, 0, 21, 22}, pal["ink"]);
  img.fillRect({x + 1, 1, 19, 20}, pal["silver"]);
  img.fillRect({x + 2, 2, 17, 18}, pal["grey"]);
  img.fillRect({x + 3, 3, 15, 16}, CLEAR);
}

PixelImage drawInventorySingle(const Palette& pal) {
  PixelImage img(21, 22);
  openSlotFrame(img, pal, 0);
  return img;
}

PixelImage drawTrashBin(const Palette& pal) {
  PixelImage img(15, 24);
  img.fillRect({5, 1, 5, 2}, pal["grey"]);
  img.fillRect({1, 3, 13, 3}, pal["silver"]);
  img.hline(1, 3, 13, pal["white"]);
  img.fillRect({2, 6, 11, 16}, pal["stone"]);
  for (int x : {4, 7, 10}) img.vline(x, 8, 12, pal["grey"]);
  img.vline(2, 6, 16, pal["silver"]);
  img.outline({0, 0, 15, 24}, pal["ink"]);
  return img;
}

PixelImage drawInventoryArmor(const Palette& pal) {
  PixelImage img(81, 30);
  for (int i = 0; i < 4; ++i) openSlotFrame(img, pal, 20 * i);
  Rgba ink = pal["slate"];
  // Shirt (0..7), pants (8..15), cap (16..23, rows 22..27), shoes (24..35, rows 22..25).
  img.fillRect({0, 22, 8, 3}, ink);
  img.fillRect({2, 25, 4, 5}, ink);
  img.fillRect({8, 22, 8, 3}, ink);
  img.fillRect({8, 25, 3, 5}, ink);
  img.fillRect({13, 25, 3, 5}, ink);
  img.fillRect({17, 22, 6, 3}, ink);
  img.fillRect({16, 25, 8, 3}, ink);
  img.fillRect({24, 22, 5, 4}, ink);
  img.fillRect({31, 22, 5, 4}, ink);
  return img;
}

// A grid of slot frames with transparent insides.
void frameGrid(PixelImage& img, const Palette& pal, int x, int y, int cols, int rows) {
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      Rect f{x + 20 * c, y + 20 * r, 21, 21};
      img.fillRect(f, pal["ink"]);
      img.fillRect({f.x + 1, f.y + 1, 19, 19}, pal["silver"]);
    }
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) img.fillRect({x + 20 * c + 2, y + 20 * r + 2, 17, 17}, CLEAR);
}

void outputFrame(PixelImage& img, const Palette& pal, Rect r) {
  img.fillRect(r, pal["ink"]);
  img.fillRect({r.x + 1, r.y + 1, r.w - 2, r.h - 2}, pal["gold"]);
  img.fillRect({r.x + 2, r.y + 2, r.w - 4, r.h - 4}, CLEAR);
}

PixelImage drawCrafting(const Palette& pal, int grid) {
  int side = grid * 20 + 1;
  PixelImage img(grid == 2 ? 68 : 88, grid == 2 ? 42 : 62);
  frameGrid(img, pal, 1, 0, grid, grid);
  int ox = side + 5, oy = (side - 21) / 2;
  outputFrame(img, pal, {ox, oy, 21, 22});
  // A small arrow between the grid and the output.
  art::triangle(img, side + 1, oy + 8, side + 1, oy + 14, side + 4, oy + 11, pal["white"]);
  return img;
}

PixelImage drawFurnace(const Palette& pal) {
  PixelImage img(69, 62);
  // The panel (column 0 transparent), three wells, the flame and arrow windows.
  panelBack(img, pal, {1, 0, 61, 62});
  art::sunkenWell(img, pal, {4, 3, 15, 16}, "grey");
  art::sunkenWell(img, pal, {4, 43, 15, 16}, "grey");
  art::sunkenWell(img, pal, {44, 23, 15, 16}, "grey");
  img.fillRect({8, 23, 7, 16}, pal["ink"]);
  img.fillRect({9, 24, 5, 14}, CLEAR);
  // The arrow window pointing right.
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 15; ++x) {
      bool shaft = x < 9 && y >= 3 && y <= 7;
      bool head = x >= 9 && std::abs(y - 5) <= (14 - x);
      if (shaft || head)
        img.set(24 + x, 25 + y, CLEAR);
      else if (x < 15 && y < 11) {
        bool near = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            bool s2 = nx < 9 && ny >= 3 && ny <= 7 && nx >= 0;
            bool h2 = nx >= 9 && nx < 15 && std::abs(ny - 5) <= (14 - nx);
            if ((s2 || h2) && ny >= 0 && ny < 11) near = true;
          }
        if (near) img.set(24 + x, 25 + y, pal["ink"]);
      }
    }
  // The flame gauge strip: orange, darkening to red near row 52, yellow at the bottom.
  for (int y = 0; y < 62; ++y) {
    const char* c = y < 31 ? "orange" : (y < 48 ? "red" : (y < 56 ? "blood" : (y < 59 ? "orange" : "gold")));
    img.fillRect({63, y, 5, 1}, pal[c]);
  }
  return img;
}

PixelImage drawChest(const Palette& pal) {
  PixelImage img(181, 62);
  panelBack(img, pal, {0, 0, 181, 62});
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 9; ++c) {
      Rect w{3 + 20 * c, 3 + 20 * r, 15, 16};
      img.fillRect(w, withAlpha(pal["charcoal"], 120));
      img.hline(w.x, w.y, w.w, withAlpha(pal["ink"], 160));
    }
  return img;
}

PixelImage drawCreative(const Palette& pal) {
  PixelImage img(181, 145);
  panelBack(img, pal, {0, 0, 181, 102});
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 9; ++c) well(img, pal, 1 + 20 * c, 1 + 20 * r);
  panelBack(img, pal, {0, 103, 181, 22});
  for (int c = 0; c < 9; ++c) well(img, pal, 1 + 20 * c, 104, 19, 20);
  // Tabs: selected (light) and unselected (dark), 21 x 19.
  for (int t = 0; t < 2; ++t) {
    Rect r{22 * t, 126, 21, 19};
    const char* c = t == 0 ? "silver" : "grey";
    img.fillRect(r, pal["ink"]);
    img.fillRect({r.x + 1, r.y + 1, 19, 18}, pal[c]);
    img.hline(r.x + 1, r.y + 1, 19, pal.shade(c, 1));
    img.vline(r.x + 1, r.y + 1, 18, pal.shade(c, 1));
  }
  // Search bar with a pointed right end, and the round search button.
  {
    Rect r{44, 126, 90, 16};
    img.fillRect({r.x, r.y, 82, 16}, pal["ink"]);
    img.fillRect({r.x + 1, r.y + 1, 81, 14}, pal["white"]);
    art::triangle(img, r.x + 82, r.y, r.x + 82, r.y + 16, r.x + 90, r.y + 8, pal["ink"]);
    art::triangle(img, r.x + 82, r.y + 1.5, r.x + 82, r.y + 14.5, r.x + 88, r.y + 8, pal["white"]);
  }
  art::disc(img, 135 + 8, 126 + 7.5, 7.5, pal["ink"]);
  art::disc(img, 143, 133.5, 6.5, pal["silver"]);
  art::disc(img, 142, 132.5, 3, pal["ink"]);
  art::disc(img, 142, 132.5, 2, pal["sky"]);
  art::thickLine(img, 144, 135, 147, 138, 2, pal["ink"]);
  return img;
}

PixelImage drawEnchanting(const Palette& pal) {
  PixelImage img(200, 62);
  img.fillRect({0, 0, 200, 62}, pal["ink"]);
  img.fillRect({1, 1, 198, 60}, pal["stone"]);
  img.hline(1, 1, 198, pal["silver"]);
  img.vline(1, 1, 60, pal["silver"]);
  img.hline(2, 60, 197, pal["grey"]);
  img.vline(198, 2, 59, pal["grey"]);
  return img;
}

// Offer strips and the rune and book cells.
PixelImage drawEnchantmentButton(const Palette& pal) {
  PixelImage img(140, 167);
  const char* strips[] = {"grey", "sand", "tan"};
  for (int i = 0; i < 3; ++i) {
    Rect r{0, 29 * i, 140, 29};
    img.fillRect(r, pal["ink"]);
    img.fillRect({1, r.y + 1, 138, 27}, pal[strips[i]]);
    img.hline(1, r.y + 1, 138, pal.shade(strips[i], 1));
    img.hline(1, r.y + 27, 138, pal.shade(strips[i], -1));
  }
  // Rune glyphs a..z: each a small angular mark built from its letter's code.
  for (int n = 0; n < 26; ++n) {
    int x = 16 * (n % 8), y = 87 + 16 * (n / 8);
    PixelImage g(16, 16);
    unsigned bits = static_cast<unsigned>(n * 2654435761u);
    for (int s = 0; s < 4; ++s) {
      int x0 = 3 + static_cast<int>((bits >> (s * 5)) % 10);
      int y0 = 3 + static_cast<int>((bits >> (s * 5 + 2)) % 10);
      int x1 = 3 + static_cast<int>((bits >> (s * 5 + 3)) % 10);
      int y1 = 3 + static_cast<int>((bits >> (s * 5 + 1)) % 10);
      art::line(g, x0, y0, x1, y1, pal["violet"]);
    }
    art::line(g, 4, 13, 11, 13, pal["amethyst"]);
    img.blit(g, x, y);
  }
  // Book frames 26 (closed) to 34 (open, 19 wide).
  for (int f = 0; f < 9; ++f) {
    int n = 26 + f, x = 16 * (n % 8), y = 87 + 16 * (n / 8);
    int w = f == 8 ? 19 : 16;
    PixelImage b(w, 16);
    int open = f;  // 0 closed .. 8 open
    int spread = 1 + open * (w - 4) / 16;
    int mid = w / 2;
    b.fillRect({mid - spread - 2, 4, spread * 2 + 4, 10}, pal["blood"]);
    b.fillRect({mid - spread, 3, spread * 2, 9}, pal["white"]);
    b.vline(mid, 3, 10, pal["silver"]);
    b.hline(mid - spread, 5, spread, pal["silver"]);
    b.outline({0, 0, w, 16}, pal["ink"]);
    img.blit(b, x, y);
  }
  return img;
}

PixelImage drawBrewing(const Palette& pal) {
  PixelImage img(89, 78);
  Rgba pipe = pal["stone"], pipeDark = pal["grey"];
  // Pipes: a vertical middle pipe between two L-shaped pipes turning outward at their lower ends.
  img.fillRect({25, 0, 5, 40}, pipe);
  img.vline(29, 0, 40, pipeDark);
  img.fillRect({14, 0, 4, 30}, pipe);
  img.fillRect({2, 26, 16, 4}, pipe);
  img.fillRect({37, 0, 4, 30}, pipe);
  img.fillRect({37, 26, 16, 4}, pipe);
  img.hline(2, 29, 16, pipeDark);
  img.hline(37, 29, 16, pipeDark);
  // Progress arrows, empty (grey) and full (white), pointing down.
  for (int k = 0; k < 2; ++k) {
    int x = 55 + 17 * k;
    Rgba c = k == 0 ? pal["grey"] : pal["white"];
    img.fillRect({x + 5, 0, 7, 26}, c);
    art::triangle(img, x, 25, x + 17, 25, x + 8.5, 36, c);
  }
  // The coil: a spring of six turns that the powder heats, led in from the fuel slot above its
  // left end and out to the fuel gauge below its right end; the strands behind it are darker.
  {
    PixelImage c(32, 26);
    c.fillRect({2, 0, 3, 12}, pal["grey"]);
    c.vline(2, 0, 12, pal["silver"]);
    c.fillRect({27, 15, 3, 11}, pal["grey"]);
    c.vline(27, 15, 11, pal["silver"]);
    for (int i = 0; i < 6; ++i) art::thickLine(c, 7 + 4 * i, 9, 8 + 4 * i, 21, 2, pal["blood"]);
    for (int i = 0; i < 6; ++i) {
      const int x = 4 + 4 * i;
      art::thickLine(c, x, 21, x + 3, 9, 2, pal["orange"]);
      art::line(c, x + 1, 19, x + 3, 11, pal["glow"]);
    }
    c.hline(2, 11, 3, pal["orange"]);
    c.hline(27, 15, 3, pal["orange"]);
    img.blit(c, 0, 40);
  }
  // Bubble columns.
  for (int k = 0; k < 2; ++k) {
    int x = 32 + 19 * k;
    for (int i = 0; i < 4; ++i) {
      double cx = x + 5 + (i % 2) * 8, cy = 44 + 9 * i;
      if (k == 0) {
        art::disc(img, cx, cy, 3.5, pal["grey"]);
        art::disc(img, cx, cy, 2.3, CLEAR);
      } else {
        art::disc(img, cx, cy, 3.5, pal["white"]);
      }
    }
  }
  // Fuel gauges.
  img.fillRect({0, 66, 22, 6}, pal["ink"]);
  img.fillRect({1, 67, 20, 4}, pal["grey"]);
  img.fillRect({0, 72, 22, 6}, pal["ink"]);
  img.fillRect({1, 73, 20, 4}, pal["orange"]);
  img.hline(1, 73, 20, pal["gold"]);
  // Outline icons: blaze powder and a bottle.
  {
    PixelImage s(16, 16);
    art::disc(s, 6, 9, 3, pal["slate"]);
    art::disc(s, 10, 7, 2.5, pal["slate"]);
    art::disc(s, 9, 11, 2, pal["slate"]);
    img.blit(s, 70, 36);
    PixelImage b(16, 16);
    b.fillRect({6, 2, 4, 4}, pal["slate"]);
    art::disc(b, 8, 10, 4.5, pal["slate"]);
    art::disc(b, 8, 10, 3, CLEAR);
    b.fillRect({7, 3, 2, 4}, CLEAR);
    img.blit(b, 70, 52);
  }
  return img;
}

PixelImage drawAnvil(const Palette& pal) {
  PixelImage img(32, 48);
  // Rename box (nine-slice source), cross, hammer, plus sign, arrow.
  img.fillRect({0, 0, 16, 16}, pal["ink"]);
  img.fillRect({1, 1, 14, 14}, pal["charcoal"]);
  img.hline(1, 1, 14, pal["slate"]);
  art::thickLine(img, 19, 3, 28, 12, 3, pal["red"]);
  art::thickLine(img, 28, 3, 19, 12, 3, pal["red"]);
  {
    PixelImage h(16, 16);
    h.fillRect({3, 3, 10, 4}, pal["silver"]);
    h.hline(3, 3, 10, pal["white"]);
    h.fillRect({7, 7, 2, 8}, pal["tan"]);
    h.outline({0, 0, 16, 16}, pal["ink"]);
    img.blit(h, 0, 16);
  }
  img.fillRect({22, 18, 4, 12}, pal["white"]);
  img.fillRect({18, 22, 12, 4}, pal["white"]);
  img.fillRect({0, 37, 14, 5}, pal["white"]);
  art::triangle(img, 13, 32, 13, 46, 22, 39, pal["white"]);
  return img;
}

PixelImage drawSign(const Palette& pal) {
  PixelImage img(262, 70);
  img.fillRect({0, 0, 262, 70}, pal["bark"]);
  for (int row = 0; row < 4; ++row) {
    Rect plank{2, 2 + 17 * row, 258, 15};
    img.fillRect(plank, pal["tan"]);
    img.hline(plank.x, plank.y, plank.w, pal["sand"]);
    img.hline(plank.x, plank.bottom() - 1, plank.w, pal["dirt"]);
    Rng rng(90 + row);
    for (int i = 0; i < 18; ++i) {
      int x = plank.x + rng.below(plank.w - 12), y = plank.y + 3 + rng.below(plank.h - 6);
      img.hline(x, y, 4 + rng.below(9), pal["dirt"]);
    }
    int joint = 40 + row * 57 % 180;
    img.vline(joint, plank.y, plank.h, pal["brown"]);
  }
  return img;
}

// [SECTION] menu images

PixelImage drawAchievements(const Palette& pal) {
  PixelImage img(190, 66);
  auto banner = [&](Rect r) {
    img.fillRect(r, pal["ink"]);
    img.fillRect({r.x + 1, r.y + 1, r.w - 2, r.h - 2}, pal["silver"]);
    img.fillRect({r.x + 2, r.y + 2, r.w - 4, r.h - 4}, pal["white"]);
    img.hline(r.x + 2, r.bottom() - 3, r.w - 4, pal["silver"]);
  };
  banner({0, 0, 190, 43});
  banner({0, 43, 150, 23});
  // A small gold star at the left of the large banner.
  art::triangle(img, 6, 12, 16, 12, 11, 4, pal["gold"]);
  art::triangle(img, 6, 9, 16, 9, 11, 17, pal["gold"]);
  return img;
}

PixelImage drawSkinUploadProgress(const Palette& pal) {
  PixelImage img(285, 40);
  // Whether (x, y) lies in the rectangle [x0, x1) x [y0, y1) with corners rounded by r.
  auto inRounded = [](int x, int y, int x0, int y0, int x1, int y1, int r) {
    if (x < x0 || y < y0 || x >= x1 || y >= y1) return false;
    const int dx = std::max({0, x0 + r - x, x - (x1 - 1 - r)});
    const int dy = std::max({0, y0 + r - y, y - (y1 - 1 - r)});
    return dx * dx + dy * dy <= r * r + 1;
  };
  // The steps: cells of 68 x 20 that join into one bar, the first rounded on the left and the
  // last on the right, an ink rule between two steps. Pending cells are pale stone, reached ones
  // emerald, both light enough for the step's number in black over them.
  for (int reached = 0; reached < 2; ++reached) {
    const int y = 20 * reached;
    const char* fill = reached ? "emerald" : "silver";
    for (int seg = 0; seg < 3; ++seg) {
      const int x = 68 * seg;
      const int left = seg == 0 ? 0 : -8, right = seg == 2 ? 68 : 76;
      for (int yy = 0; yy < 20; ++yy)
        for (int xx = 0; xx < 68; ++xx) {
          if (!inRounded(xx, yy, left, 0, right, 20, 5)) continue;
          const bool edge = !inRounded(xx, yy, left + 1, 1, right - 1, 19, 4);
          Rgba c = pal[fill];
          if (yy <= 3) c = pal.shade(fill, 1);
          if (yy >= 16) c = pal.shade(fill, -1);
          img.set(x + xx, y + yy, edge ? pal["ink"] : c);
        }
      if (seg > 0)
        for (int yy = 1; yy < 19; ++yy) img.set(x, y + yy, pal.shade(fill, -2));
    }
  }
  // The marker over the current step: a gold frame around its cell with a point below it; the
  // cell and its number show through.
  const int mx = 204;
  for (int yy = 0; yy < 40; ++yy)
    for (int xx = 0; xx < 81; ++xx) {
      if (!inRounded(xx, yy, 1, 5, 80, 36, 6) || inRounded(xx, yy, 5, 9, 76, 32, 3)) continue;
      // An ink line outside and inside the gold.
      const bool rim = !inRounded(xx, yy, 2, 6, 79, 35, 5) || inRounded(xx, yy, 4, 8, 77, 33, 4);
      img.set(mx + xx, yy, rim ? pal["ink"] : (yy < 8 ? pal.shade("gold", 1) : pal["gold"]));
    }
  art::triangle(img, mx + 33, 35, mx + 48, 35, mx + 40.5, 40, pal["ink"]);
  art::triangle(img, mx + 35, 35, mx + 46, 35, mx + 40.5, 39, pal["gold"]);
  return img;
}

PixelImage drawPickCrack(const Palette& pal) {
  PixelImage img(92, 32);
  // The crack: jagged lines from a centre.
  Rgba c = pal["white"];
  int cx = 33, cy = 15;
  const int ends[][2] = {{2, 4}, {10, 28}, {30, 1}, {55, 3}, {72, 14}, {60, 30}, {36, 31}, {18, 17}};
  for (auto [x, y] : ends) {
    int mx = (cx + x) / 2 + ((x * 7) % 5) - 2, my = (cy + y) / 2 + ((y * 3) % 5) - 2;
    art::thickLine(img, cx, cy, mx, my, 2, c);
    art::line(img, mx, my, x, y, c);
  }
  // The pickaxe, 16 x 16 at (76, 0).
  PixelImage p(16, 16);
  for (int i = 0; i < 10; ++i) p.set(3 + i, 13 - i, pal["tan"]);
  for (int i = 0; i < 10; ++i) p.set(4 + i, 13 - i, pal["brown"]);
  art::thickLine(p, 6, 2, 13, 2, 2, pal["diamond"]);
  art::line(p, 13, 3, 14, 9, pal["diamond"]);
  art::line(p, 5, 1, 2, 3, pal["diamond"]);
  p.outline({0, 0, 16, 16}, pal["ink"]);
  img.blit(p, 76, 0);
  return img;
}

PixelImage drawThingsToOtherPlaces(const Palette& pal) {
  PixelImage img(321, 70);
  auto roundIcon = [&](int x, int w, const char* colour) {
    for (int y = 0; y < 70; ++y)
      for (int xx = 0; xx < w; ++xx) {
        int cx = std::min(xx, w - 1 - xx), cy = std::min(y, 69 - y);
        if (cx + cy < 10 || (cx < 4 && cy < 12 && cx * cy < 20)) continue;
        img.set(x + xx, y, cx < 3 || cy < 3 ? pal.shade(colour, -1) : pal[colour]);
      }
  };
  // Three rounded tiles: the X link, the video link, the chat server link.
  roundIcon(0, 80, "charcoal");
  art::thickLine(img, 22, 16, 58, 54, 6, pal["white"]);
  art::thickLine(img, 58, 16, 22, 54, 4, pal["white"]);
  roundIcon(150, 86, "red");
  art::triangle(img, 182, 20, 182, 50, 208, 35, pal["white"]);
  roundIcon(236, 85, "lapis");
  art::ellipse(img, 278.5, 35, 24, 17, pal["white"]);
  art::disc(img, 268, 34, 4, pal["lapis"]);
  art::disc(img, 289, 34, 4, pal["lapis"]);
  return img;
}

// Three frames of a turning diamond gem, 81 x 56 each.
PixelImage drawSpinningDiamond(const Palette& pal) {
  PixelImage img(243, 56);
  for (int f = 0; f < 3; ++f) {
    int ox = 81 * f;
    double half = f == 0 ? 26 : (f == 1 ? 18 : 9);
    double cx = ox + 40.5;
    // Crown and pavilion as two triangles; facets by the palette's ice ramp.
    art::triangle(img, cx - half, 18, cx + half, 18, cx, 52, pal["diamond"]);
    art::triangle(img, cx - half, 18, cx - half * 0.45, 18, cx, 52, pal["white"]);
    art::triangle(img, cx - half * 0.6, 6, cx + half * 0.6, 6, cx + half, 18, pal["diamond"]);
    art::triangle(img, cx - half * 0.6, 6, cx + half, 18, cx - half, 18, pal["diamond"]);
    art::triangle(img, cx - half * 0.6, 6, cx, 6, cx - half, 18, pal["white"]);
    art::triangle(img, cx + half * 0.2, 18, cx + half, 18, cx, 52, pal["water"]);
    img.outline({ox, 0, 81, 56}, pal["deepWater"]);
  }
  return img;
}

// A burst of light rays from the middle of the scene.
PixelImage drawDiamondBurst(const Palette& pal) {
  PixelImage img(552, 414);
  double cx = 276, cy = 207;
  for (int y = 0; y < 414; ++y)
    for (int x = 0; x < 552; ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      double a = std::atan2(dy, dx);
      double d = std::sqrt(dx * dx + dy * dy);
      double ray = std::cos(a * 12);
      if (ray > 0.55 && d < 330)
        img.set(x, y, d < 120 ? pal["white"] : pal["diamond"]);
      else if (d < 60)
        img.set(x, y, pal["white"]);
    }
  return img;
}

// A softened wall of stone bricks, the backdrop of the ending credits; it repeats both ways.
PixelImage drawStoneBrickBlur(const Palette& pal) {
  PixelImage img(128, 128);
  img.fill(pal["slate"]);
  for (int row = 0; row < 8; ++row) {
    int y = row * 16, shift = (row % 2) * 16;
    for (int col = 0; col < 4; ++col) {
      int x = (col * 32 + shift) % 128;
      Rect b{x + 1, y + 1, 30, 14};
      for (int yy = 0; yy < b.h; ++yy)
        for (int xx = 0; xx < b.w; ++xx) {
          Rgba c = pal["grey"];
          if (yy < 2 || xx < 2) c = pal["stone"];
          if (yy >= b.h - 2 || xx >= b.w - 2) c = pal["slate"];
          img.setWrapped({0, 0, 128, 128}, b.x + xx, b.y + yy, c);
        }
    }
  }
  // Blur-like softening: dither the mortar lines into the bricks.
  PixelImage soft = img;
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x)
      if (art::bayer(x, y) < 0.25) soft.set(x, y, img.get((x + 1) % 128, (y + 1) % 128));
  return soft;
}

// [SECTION] declarations

PixelImage drawCraftingSmall(const Palette& pal) { return drawCrafting(pal, 2); }
PixelImage drawCraftingTable(const Palette& pal) { return drawCrafting(pal, 3); }

std::vector<art::Sheet> uiImages() {
  std::vector<art::Sheet> list = {
      {"assets/images/ui/ui.png", 256, 256, uiRegions(), drawUi},
      {"assets/images/ui/hotbar.png",
       189,
       22,
       {{"nine slots", {0, 0, 180, 22}}, {"inventory button", {180, 0, 9, 22}}},
       drawHotbar},
      {"assets/images/ui/reticle.png", 64, 16, {{"plus", {0, 0, 12, 12}}, {"line", {12, 4, 50, 4}}}, drawReticle},
      {"assets/images/ui/boss_bar.png", 100, 10, {{"full", {0, 0, 100, 5}}, {"empty", {0, 5, 100, 5}}}, drawBossBar},
      {"assets/images/ui/effects.png", 64, 72, effectRegions(), drawEffects},
      {"assets/images/ui/inventory.png",
       181,
       106,
       {{"grid", {0, 0, 181, 82}}, {"hotbar row", {0, 84, 181, 22}}},
       drawInventory},
      {"assets/images/ui/inventory_single.png",
       21,
       22,
       {{"frame", {0, 0, 21, 3}}, {"inside", {3, 3, 15, 16}, true}},
       drawInventorySingle},
      {"assets/images/ui/trash_bin.png", 15, 24, {{"can", {0, 0, 15, 24}}}, drawTrashBin},
      {"assets/images/ui/inventory_armor.png",
       81,
       30,
       {{"slot strip", {0, 0, 81, 22}},
        {"shirt", {0, 22, 8, 8}},
        {"pants", {8, 22, 8, 8}},
        {"cap", {16, 22, 8, 6}},
        {"shoes", {24, 22, 12, 4}}},
       drawInventoryArmor},
      {"assets/images/ui/inventory_crafting.png",
       68,
       42,
       {{"grid", {1, 0, 41, 42}}, {"output", {46, 10, 21, 22}}, {"grid cell", {3, 2, 17, 17}, true}},
       drawCraftingSmall},
      {"assets/images/ui/inventory_craftingtable.png",
       88,
       62,
       {{"grid", {1, 0, 61, 62}}, {"output", {66, 20, 21, 22}}, {"grid cell", {3, 2, 17, 17}, true}},
       drawCraftingTable},
      {"assets/images/ui/inventory_furnace.png",
       69,
       62,
       {{"panel", {1, 0, 61, 62}},
        {"input well", {4, 3, 15, 16}},
        {"fuel well", {4, 43, 15, 16}},
        {"output well", {44, 23, 15, 16}},
        {"flame window", {9, 24, 5, 14}, true},
        {"arrow shaft window", {25, 29, 7, 3}, true},
        {"flame strip", {63, 0, 5, 62}},
        {"column 0", {0, 0, 1, 62}, true},
        {"column 62", {62, 0, 1, 62}, true},
        {"column 68", {68, 0, 1, 62}, true}},
       drawFurnace},
      {"assets/images/ui/inventory_chest.png", 181, 62, {{"panel", {0, 0, 181, 62}}}, drawChest},
      {"assets/images/ui/inventory_creative.png",
       181,
       145,
       {{"catalogue grid", {0, 0, 181, 102}},
        {"hotbar strip", {0, 103, 181, 22}},
        {"tab selected", {0, 126, 21, 19}},
        {"tab unselected", {22, 126, 21, 19}},
        {"search bar", {44, 126, 90, 16}},
        {"search icon", {135, 126, 16, 15}}},
       drawCreative},
      {"assets/images/ui/inventory_enchanting.png", 200, 62, {{"panel", {0, 0, 200, 62}}}, drawEnchanting},
      {"assets/images/ui/inventory_enchantment_button.png",
       140,
       167,
       {{"offer locked", {0, 0, 140, 29}},
        {"offer affordable", {0, 29, 140, 29}},
        {"offer hovered", {0, 58, 140, 29}},
        {"book closed", {32, 135, 16, 16}},
        {"book open", {32, 151, 19, 16}}},
       drawEnchantmentButton},
      {"assets/images/ui/inventory_brewing.png",
       89,
       78,
       {{"pipes", {0, 0, 55, 40}},
        {"arrow empty", {55, 0, 17, 36}},
        {"arrow full", {72, 0, 17, 36}},
        {"coil", {0, 40, 32, 26}},
        {"bubbles empty", {32, 40, 19, 38}},
        {"bubbles full", {51, 40, 19, 38}},
        {"fuel empty", {0, 66, 22, 6}},
        {"fuel full", {0, 72, 22, 6}},
        {"blaze powder outline", {70, 36, 16, 16}},
        {"bottle outline", {70, 52, 16, 16}}},
       drawBrewing},
      {"assets/images/ui/inventory_anvil.png",
       32,
       48,
       {{"rename box", {0, 0, 16, 16}},
        {"cross", {16, 0, 16, 16}},
        {"hammer", {0, 16, 16, 16}},
        {"plus", {16, 16, 16, 16}},
        {"arrow", {0, 32, 23, 15}}},
       drawAnvil},
      {"assets/images/ui/sign.png", 262, 70, {{"planks", {0, 0, 262, 70}}}, drawSign},
      {"assets/images/ui/achievements.png",
       190,
       66,
       {{"large banner", {0, 0, 190, 43}}, {"small banner", {0, 43, 150, 23}}},
       drawAchievements},
      {"assets/images/ui/skin_upload_progress.png",
       285,
       40,
       {{"first pending", {0, 0, 68, 20}},
        {"first reached", {0, 20, 68, 20}},
        {"middle pending", {68, 0, 68, 20}},
        {"middle reached", {68, 20, 68, 20}},
        {"last pending", {136, 0, 68, 20}},
        {"last reached", {136, 20, 68, 20}},
        {"marker", {204, 0, 81, 40}}},
       drawSkinUploadProgress},
      {"assets/images/ui/pick_crack.png",
       92,
       32,
       {{"crack", {0, 0, 75, 32}}, {"pickaxe", {76, 0, 16, 16}}},
       drawPickCrack},
      {"assets/images/ui/things_to_other_places.png",
       321,
       70,
       {{"xLink", {0, 0, 80, 70}}, {"youtubeLink", {150, 0, 86, 70}}, {"discordLink", {236, 0, 85, 70}}},
       drawThingsToOtherPlaces},
      {"assets/images/ui/spinning_diamond.png",
       243,
       56,
       {{"frame 1", {0, 0, 81, 56}}, {"frame 2", {81, 0, 81, 56}}, {"frame 3", {162, 0, 81, 56}}},
       drawSpinningDiamond},
      {"assets/images/ui/diamond_burst.png", 552, 414, {{"burst", {0, 0, 552, 414}}}, drawDiamondBurst},
      {"assets/images/ui/stone_brick_blur.png", 128, 128, {{"wall", {0, 0, 128, 128}}}, drawStoneBrickBlur},
  };
  for (int k = 0; k < 12; ++k)
    list[4].regions.push_back({"symbol " + std::to_string(k), {16 * (k % 4), 16 * (k / 4), 16, 16}});
  return list;
}

}  // namespace

ASSETGEN_FAMILY(uiImageFamily) { assetgen::art::addSheets(catalog, ctx, uiImages()); }

}  // namespace assetgen
