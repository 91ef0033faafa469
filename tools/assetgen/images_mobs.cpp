// The mob sheet "assets/images/world/mobs.png": every creature split into the parts and frames
// the mob kinds draw, each at the region their drawing code reads. Sprites face towards smaller
// x (the game mirrors them for the other direction); 30 sheet pixels make one block.
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Art.hpp"
#include "Catalog.hpp"

namespace assetgen {
namespace {

using art::withAlpha;

// A quadruped body frame facing left: body box, head at the left (lowered by `headDrop` for a
// grazing or charging pose), four legs swung by `step`.
void quadruped(PixelImage& img, const Palette& pal, Rect r, const char* body, const char* head, int step, int legH,
               bool snout, int headDrop = 0) {
  int bodyTop = r.y + r.h / 4, bodyH = r.h - legH - r.h / 4;
  Rect b{r.x + r.w / 4, bodyTop, r.w * 3 / 4 - 1, bodyH};
  art::raisedBox(img, pal, b, body);
  Rect h{r.x, r.y + 1 + headDrop, r.w * 2 / 5, r.h / 2};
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

// Keys shared by the patterns below.
std::vector<std::pair<char, Rgba>> keys(const Palette& pal, std::initializer_list<std::pair<char, const char*>> names) {
  std::vector<std::pair<char, Rgba>> k;
  for (const auto& [c, n] : names) k.push_back({c, pal[n]});
  return k;
}

void drawCreeper(PixelImage& img, const Palette& pal) {
  // Head and torso, facing left: the sad face, a mottled green hide darker on the far side.
  const auto k = keys(pal, {{'g', "grass"}, {'l', "lime"}, {'d', "leaf"}, {'m', "moss"}, {'k', "ink"}});
  art::pattern(img, 48, 0,
               {"lglggld", "glgglgd", "kkglkkd", "kkgdkkd", "glkkgdd", "gkkkkgd", "gkdgkdm", "mdgldmm", ".glgdd.",
                ".gdlgd.", ".lggld.", ".gdggd.", ".glgdd.", ".ggldg.", ".dglgd.", ".glgdd.", ".gdgld.", ".mdmdm."},
               k);
  // Legs: the far pair (55, 0) darker than the near pair (55, 3).
  art::pattern(img, 55, 0, {"dgdm", "dmdm", "kmkm"}, k);
  art::pattern(img, 55, 3, {"lgld", "gldd", "mkmk"}, k);
  // The charged aura: a crackle of light over the whole tile that repeats without a seam, dense
  // enough that every small window the game shows of it holds some.
  const Rect tile{96, 0, 32, 32};
  Rng rng(11);
  const Rgba bright = withAlpha(pal["white"], 220), mid = withAlpha(pal["diamond"], 190),
             dim = withAlpha(pal["sky"], 150);
  for (int bolt = 0; bolt < 14; ++bolt) {
    int x = rng.below(32), y = rng.below(32);
    int len = 6 + rng.below(9);
    int dx = rng.below(2) ? 1 : -1;
    for (int s = 0; s < len; ++s) {
      img.setWrapped(tile, tile.x + x, tile.y + y, s % 4 == 0 ? bright : mid);
      if (rng.below(3) == 0) img.setWrapped(tile, tile.x + x + 1, tile.y + y, dim);
      if (rng.below(3) == 0)
        y += rng.below(2) ? 1 : -1;
      else
        x += dx;
      if (rng.below(5) == 0) dx = -dx;
    }
  }
  // Fill the gaps: any 5 x 3 window (wrapped) without light gets a spark in its middle.
  for (bool changed = true; changed;) {
    changed = false;
    for (int oy = 0; oy < 32; ++oy)
      for (int ox = 0; ox < 32; ++ox) {
        bool ink = false;
        for (int y = 0; y < 3 && !ink; ++y)
          for (int x = 0; x < 5 && !ink; ++x) ink = img.get(tile.x + (ox + x) % 32, tile.y + (oy + y) % 32).a > 0;
        if (!ink) {
          img.setWrapped(tile, tile.x + ox + 2, tile.y + oy + 1, dim);
          changed = true;
        }
      }
  }
}

void drawZombies(PixelImage& img, const Palette& pal) {
  const auto k = keys(pal, {{'s', "leaf"},
                            {'m', "moss"},
                            {'l', "grass"},
                            {'k', "ink"},
                            {'w', "water"},
                            {'d', "deepWater"},
                            {'p', "lapis"},
                            {'n', "night"},
                            {'c', "charcoal"},
                            {'b', "blood"}});
  // Head and shirt, the same in every column; legs by the stride.
  const std::vector<std::string_view> top = {
      "...mmmmmm....", "...smslsmm...", "...ssssssm...", "...kksskks...", "...kbssbks...",
      "...ssssssm...", "...smkkksm...", "...ssssssm...", "....mssm.....", "....wwwwd....",
      "....wwwwd....", "....wdwwd....", "....wwwdd....", "....wwwwd....", "....ppppn....",
  };
  const std::vector<std::string_view> legs[4] = {
      {"....pppnn....", "....pp.pn....", "....pp.pn....", "....pp.pn....", "....ss.sm....", "...ccc.ccc..."},
      {"...pppppn....", "..pp...pn....", "..pp....pn...", ".pp.....pn...", ".ss.....sm...", "ccc.....ccc.."},
      {"..ppppppn....", ".pp.....pn...", "pp.......pn..", "ss........pn.", "cc........sm.", "c.........ccc"},
      {"....pppn.....", "....ppnn.....", "....ppn......", "....pnp......", "....ssm......", "...cccc......"},
  };
  for (int c = 0; c < 4; ++c) {
    art::pattern(img, 13 * c, 21, top, k);
    art::pattern(img, 13 * c, 21 + 15, legs[c], k);
  }
  // The arms, held out towards the way it walks, over the body frame at (52, 21).
  art::pattern(img, 52, 21 + 9, {"sswwwwww.....", "smdwwwwd.....", ".mdddddd....."}, k);
}

void drawSnowGolem(PixelImage& img, const Palette& pal) {
  const auto k = keys(pal, {{'o', "orange"},
                            {'r', "red"},
                            {'g', "gold"},
                            {'k', "ink"},
                            {'w', "white"},
                            {'s', "silver"},
                            {'t', "stone"},
                            {'b', "bark"},
                            {'n', "brown"},
                            {'y', "glow"}});
  art::pattern(
      img, 0, 42,
      {"......bn.......", "...oogooooo....", "..ogooooooor...", "..kyooyoooor...", "..kkookooorr...", "..oooooooorr...",
       "..kykyoooor....", "...orrrrrr.....", "....wwwwws.....", "bb.wwwwwwws..bb", ".bbwkwwwwwsbb..", "...bwwwwwwsb...",
       "...wkwwwwwst...", "...swwwwwss....", "..wwwwwwwwws...", ".wwwwwwwwwwss..", ".wkwwwwwwwwst..", ".wwwwwwwwwwst..",
       ".swwwwwwwwsst..", "..sswwwwssst...", "...tttttttt...."},
      k);
}

void drawBats(PixelImage& img, const Palette& pal) {
  const Rgba fur = pal["brown"], furDark = pal["bark"], wing = pal["charcoal"], bone = pal["slate"], eye = pal["red"];
  // One wing beat in five phases: the tips from high above the body down to low beneath it.
  const int tipY[5] = {-6, -3, 0, 3, 5};
  const int elbowY[5] = {-4, -2, -1, 2, 3};
  for (int f = 1; f <= 5; ++f) {
    const int ox = 16 * f - 1, cx = ox + 8, cy = 42 + 8;
    for (int side = -1; side <= 1; side += 2) {
      const int sx = cx + side * 1, ex = cx + side * 4, tx = cx + side * 7;
      const int ey = cy + elbowY[f - 1], ty = cy + tipY[f - 1];
      art::triangle(img, sx, cy - 1, ex, ey, sx, cy + 2, wing);
      art::triangle(img, ex, ey, tx, ty, sx, cy + 2, wing);
      art::triangle(img, ex, ey, tx, ty, ex - side, ty + 3 - (f == 1 ? 1 : 0), wing);
      art::line(img, sx, cy - 1, ex, ey, bone);
      art::line(img, ex, ey, tx, ty, bone);
    }
    art::ellipse(img, cx, cy + 0.5, 2.2, 3, fur);
    img.vline(cx + 1, cy - 1, 4, furDark);
    img.set(cx - 2, cy - 4, fur);  // ears
    img.set(cx + 1, cy - 4, fur);
    img.set(cx - 1, cy - 2, eye);
    img.set(cx + 1, cy - 2, eye);
    img.set(cx - 1, cy + 4, furDark);  // feet
    img.set(cx + 1, cy + 4, furDark);
  }
  // Hanging: head down from the frame's top edge, wings folded round the body.
  const int ox = 95, cx = ox + 8;
  img.set(cx - 1, 42, furDark);
  img.set(cx + 1, 42, furDark);
  img.hline(cx - 1, 43, 3, furDark);
  art::ellipse(img, cx, 42 + 6.5, 3.2, 4.5, wing);
  img.vline(cx - 3, 45, 6, bone);
  img.vline(cx + 3, 45, 6, bone);
  art::ellipse(img, cx, 42 + 6, 1.8, 3.2, fur);
  img.fillRect({cx - 2, 42 + 10, 5, 3}, fur);
  img.set(cx - 1, 42 + 11, eye);
  img.set(cx + 1, 42 + 11, eye);
  img.set(cx - 2, 42 + 13, fur);  // ears, pointing down
  img.set(cx + 2, 42 + 13, fur);
}

void drawRabbits(PixelImage& img, const Palette& pal) {
  struct Coat {
    const char *fur, *shade, *belly, *eye;
  };
  // 1 brown, 2 white, 3 black, 4 black and white, 5 gold, 6 salt and pepper, 7 "toast", 8 "moose".
  const Coat coats[8] = {{"dirt", "brown", "tan", "ink"},     {"white", "silver", "white", "red"},
                         {"charcoal", "ink", "slate", "red"}, {"white", "silver", "white", "ink"},
                         {"sand", "tan", "white", "ink"},     {"grey", "slate", "stone", "ink"},
                         {"tan", "brown", "sand", "ink"},     {"brown", "bark", "dirt", "ink"}};
  for (int t = 0; t < 8; ++t)
    for (int f = 0; f < 4; ++f) {
      const int i = f + 4 * t, ox = 128 + 12 * (i % 8), oy = 16 * (i / 8);
      const Coat& c = coats[t];
      const Rgba fur = pal[c.fur], shade = pal[c.shade], belly = pal[c.belly];
      // Pose: 0 sitting, 1 rising (stretched up, hind legs kicked back), 2 falling (front paws
      // reaching down), 3 nibbling (head low).
      const int bodyY[4] = {11, 9, 10, 12}, headX[4] = {3, 2, 2, 2}, headY[4] = {7, 4, 7, 10};
      const double bodyRx[4] = {4.2, 4.8, 4.6, 4.4}, bodyRy[4] = {3.2, 2.6, 2.8, 2.8};
      art::ellipse(img, ox + 7, oy + bodyY[f], bodyRx[f], bodyRy[f], fur);
      img.hline(ox + 5, oy + bodyY[f] + 2, 4, belly);
      img.hline(ox + 8, oy + bodyY[f] - 2, 3, shade);
      art::disc(img, ox + headX[f] + 1.5, oy + headY[f] + 1, 2.2, fur);
      // Ears: upright sitting, laid back in the air.
      if (f == 1 || f == 2) {
        art::line(img, ox + headX[f] + 2, oy + headY[f] - 1, ox + headX[f] + 5, oy + headY[f] - 4, fur);
        art::line(img, ox + headX[f] + 3, oy + headY[f] - 1, ox + headX[f] + 6, oy + headY[f] - 3, shade);
      } else {
        img.vline(ox + headX[f] + 1, oy + headY[f] - 5, 4, fur);
        img.vline(ox + headX[f] + 3, oy + headY[f] - 4, 3, shade);
      }
      img.set(ox + headX[f], oy + headY[f] + 1, pal[c.eye]);
      img.set(ox + headX[f] - 1, oy + headY[f] + 2, pal["pink"]);
      img.set(ox + 11, oy + bodyY[f] - 1, pal["white"]);  // tail
      // Legs.
      if (f == 1) {
        art::line(img, ox + 9, oy + bodyY[f] + 2, ox + 11, oy + 15, shade);
        img.set(ox + 4, oy + bodyY[f] + 3, shade);
      } else if (f == 2) {
        art::line(img, ox + 4, oy + bodyY[f] + 2, ox + 2, oy + 14, shade);
        img.fillRect({ox + 8, oy + bodyY[f] + 2, 3, 2}, shade);
      } else {
        img.fillRect({ox + 4, oy + 14, 2, 2}, shade);
        img.fillRect({ox + 8, oy + 14, 4, 2}, shade);
      }
      // The named coats' looks of their own.
      if (t == 3) {
        art::ellipse(img, ox + 8, oy + bodyY[f] - 1, 2, 1.5, pal["charcoal"]);
        img.set(ox + headX[f] + 2, oy + headY[f], pal["charcoal"]);
      } else if (t == 5) {
        for (int s = 0; s < 4; ++s) img.set(ox + 5 + 2 * s, oy + bodyY[f] - (s % 2), pal["white"]);
      } else if (t == 6) {
        // Toast: a golden crust round a pale middle, with a few toasted marks.
        img.set(ox + 6, oy + bodyY[f] - 1, pal["bark"]);
        img.set(ox + 9, oy + bodyY[f], pal["bark"]);
        img.hline(ox + 4, oy + bodyY[f] - 3, 6, pal["brown"]);
        img.set(ox + headX[f] + 1, oy + headY[f] - 1, pal["gold"]);
      } else if (t == 7) {
        // Moose: little antlers and a dark muzzle.
        const int ax = ox + headX[f] + 1, ay = oy + headY[f] - 2;
        img.vline(ax, ay - 2, 2, pal["sand"]);
        img.set(ax - 1, ay - 2, pal["sand"]);
        img.set(ax + 1, ay - 3, pal["sand"]);
        img.set(ax + 2, ay - 2, pal["sand"]);
        img.set(ox + headX[f] - 1, oy + headY[f] + 2, pal["bark"]);
      }
    }
}

void drawWolves(PixelImage& img, const Palette& pal) {
  const Rgba coat = pal["silver"], back = pal["stone"], belly = pal["white"], dark = pal["grey"], nose = pal["ink"];
  // Walking strides (front legs, back legs), frames 2 to 5 and 7 to 10; the head bobs with them.
  const int frontStep[4] = {2, 1, -2, -1}, backStep[4] = {-2, -1, 2, 1}, lift[4] = {0, 1, 0, 1};
  const int bob[11] = {0, 1, 1, 0, -2, 0, 1, 1, 0, -2, 0};
  for (int f = 1; f <= 11; ++f) {
    const int x = 128 + 22 * ((f - 1) % 5), y = 64 + 16 * ((f - 1) / 5);
    const bool tame = f >= 6;
    const bool sitting = f == 11;
    const int walk = (f >= 2 && f <= 5) ? f - 2 : (f >= 7 && f <= 10 ? f - 7 : -1);
    const int hy = y + 1 + (bob[f - 1] > 0 ? 1 : (bob[f - 1] < 0 ? -1 : 0));
    if (sitting) {
      // Sitting up: haunches low at the back, front legs straight.
      art::ellipse(img, x + 14, y + 11, 5.5, 4, coat);
      art::ellipse(img, x + 10, y + 8, 3.5, 4, coat);
      img.hline(x + 11, y + 7, 6, back);
      img.fillRect({x + 8, y + 11, 2, 5}, coat);
      img.fillRect({x + 11, y + 12, 2, 4}, dark);
      img.fillRect({x + 15, y + 14, 5, 2}, dark);
    } else {
      art::ellipse(img, x + 13, y + 8, 7, 3.5, coat);
      img.hline(x + 8, y + 5, 11, back);
      img.hline(x + 9, y + 6, 9, back);
      img.hline(x + 9, y + 11, 8, belly);
      const int fs = walk >= 0 ? frontStep[walk] : 0, bs = walk >= 0 ? backStep[walk] : 0;
      const int up = walk >= 0 ? lift[walk] : 0;
      img.fillRect({x + 8 + fs / 2, y + 11, 2, 5 - up}, coat);
      img.fillRect({x + 10 - fs / 2, y + 11, 2, 5}, dark);
      img.fillRect({x + 16 + bs / 2, y + 11, 2, 5}, coat);
      img.fillRect({x + 18 - bs / 2, y + 11, 2, 5 - up}, dark);
    }
    // Head, facing left, with the neck where the collar sits (x 4 to 8, y 6 to 9).
    const int headDy = sitting ? -1 : hy - y - 1;
    art::raisedBox(img, pal, {x + 1, y + 2 + headDy, 7, 6}, "silver");
    img.fillRect({x + 5, y + 6 + headDy, 4, 4}, coat);
    img.fillRect({x, y + 5 + headDy, 3, 3}, belly);
    img.set(x, y + 5 + headDy, nose);
    img.fillRect({x + 2, y + headDy, 2, 2}, back);  // ears
    img.fillRect({x + 5, y + headDy, 2, 2}, back);
    img.set(x + 3, y + 4 + headDy, tame ? nose : pal["slate"]);
    if (tame) {
      img.set(x + 4, y + 4 + headDy, belly);        // a bright eye
      img.set(x + 1, y + 8 + headDy, pal["pink"]);  // the tongue
    } else {
      img.hline(x + 2, y + 3 + headDy, 3, dark);  // a frown
    }
  }
  // Tails, pointing back from the root at their left edge: bushy grey, the tame one with a pale tip.
  art::pattern(img, 238, 64, {"..ssss..", "ssssssst", "tsssstt.", ".ttt...."},
               keys(pal, {{'s', "silver"}, {'t', "stone"}}));
  art::pattern(img, 238, 68, {"..ssss..", "sssssww.", "tssssww.", ".ttt...."},
               keys(pal, {{'s', "silver"}, {'t', "stone"}, {'w', "white"}}));
  // Collars: white and grey masks that the game multiplies by the collar's colour.
  const auto collar = keys(pal, {{'w', "white"}, {'s', "silver"}, {'g', "grey"}});
  art::pattern(img, 238, 72, {"ww...", "wws..", ".wwsg", "..wsg"}, collar);
  art::pattern(img, 238, 76, {".ww..", "wwws.", "..wwg", "...sg"}, collar);
}

void drawSpider(PixelImage& img, const Palette& pal) {
  // Body with the head at its left end: red eyes on a dark head, a hairy abdomen with markings.
  art::pattern(img, 0, 112,
               {"......ccccccccccc...", "..sss.csgscsgsccck..", ".srsrscsccsccscscck.", "srkrsscccscccsccccck",
                "sssssscscccsccsccsck", ".kssk.ccsccscccscck.", "..k.k..ccccccccck...", "........kkkkkkk....."},
               keys(pal, {{'c', "charcoal"}, {'s', "slate"}, {'g', "grey"}, {'r', "red"}, {'k', "ink"}}));
  // One leg: a jointed dark limb, the knee lighter, the tip thin.
  art::pattern(img, 20, 112, {"cs", "cs", "cg", "sc", "cs", "cs", "c.", "k."},
               keys(pal, {{'c', "charcoal"}, {'s', "slate"}, {'g', "grey"}, {'k', "ink"}}));
}

void drawMagmaCube(PixelImage& img, const Palette& pal) {
  // Sixteen rows of crust in eight slices; the seam rows glow, so the cube looks molten inside
  // when the slices draw apart in a jump.
  art::pattern(
      img, 161, 112,
      {"cbcbbccbcbbcbccb", "bogbbobbgobbogbb", "cbbccbbcbbcbbcbc", "bbgobbbgobbbgobb", "cbccbcbbcbbcbcbc",
       "bkyyobbbbbbyyokb", "ckyykcbcbbckyykc", "obooobogoboooboo", "cbbcbbcbcbbcbbcb", "bbbcbkkkkkkbcbbb",
       "cbcbbkoggokbbcbc", "bogbbbkkkkbbbogb", "cbbcbcbbcbbcbbcb", "bgobbbogbbbgobbb", "cbcbbcbbcbcbbcbc",
       "bbcbcbbcbbcbcbbc"},
      keys(pal, {{'c', "charcoal"}, {'b', "blood"}, {'o', "orange"}, {'g', "gold"}, {'y', "glow"}, {'k', "ink"}}));
}

void drawSquid(PixelImage& img, const Palette& pal) {
  // The mantle points up, the eyes sit low, above where the tentacles hinge.
  const std::vector<std::string_view> body = {
      "...dddd...", "..dwwdnd..", ".dwwddddn.", ".dwdddddn.", "dwwddddddn", "dwddddddnn", "dwddddddnn", "dddddddnnn",
      "dwddddddnn", "ddddddddnn", "dkwdddkwdn", "dkkdddkkdn", ".dddddddn.", ".ddpdpddn.", "..dddddn..",
  };
  art::pattern(img, 195, 112, body,
               keys(pal, {{'d', "deepWater"}, {'w', "water"}, {'n', "night"}, {'k', "ink"}, {'p', "pink"}}));
  // The ghost: the same shape, pale and half see-through, with hollow eyes.
  art::pattern(img, 205, 112, body,
               {{'d', withAlpha(pal["silver"], 190)},
                {'w', withAlpha(pal["white"], 210)},
                {'n', withAlpha(pal["stone"], 170)},
                {'k', withAlpha(pal["night"], 230)},
                {'p', withAlpha(pal["diamond"], 200)}});
  art::pattern(
      img, 215, 112,
      {"dwd", "dwd", "dwd", "dpd", "dwd", "dwd", "dpd", ".wd", ".dd", ".pd", ".dd", ".d.", ".d.", ".n.", ".n."},
      keys(pal, {{'d', "deepWater"}, {'w', "water"}, {'n', "night"}, {'p', "pink"}}));
}

void drawBlaze(PixelImage& img, const Palette& pal) {
  // The head: glowing gold with dark eyes; below it the smouldering core the rods turn round.
  art::pattern(img, 218, 112,
               {"oggggggggggo", "gyyyyyyyyygo", "gyggggggggbo", "gkkgggkkgggo", "gkbgggkbggbo", "gggggggggggo",
                "ggbgggggbggo", "ggkkkkkkkggo", "gggggggggggo", "oggggggggggo", "ooooooooooob", "boooooooooob"},
               keys(pal, {{'g', "gold"}, {'y', "glow"}, {'o', "orange"}, {'b', "blood"}, {'k', "bark"}}));
  for (int y = 124; y < 131; ++y)
    for (int x = 218; x < 230; ++x) {
      const double fade = (y - 124) / 7.0;
      if (art::bayer(x, y) > 0.75 - 0.5 * fade) continue;
      img.set(x, y, withAlpha((x + y) % 3 ? pal["orange"] : pal["red"], static_cast<uint8_t>(200 - 120 * fade)));
    }
  art::pattern(img, 230, 112, {"ygo", "ygo", "ggo", "ygb", "ygo", "ggo", "ygo", "ygb", "ggo", "oob"},
               keys(pal, {{'g', "gold"}, {'y', "glow"}, {'o', "orange"}, {'b', "blood"}}));
}

// How far a grazing sheep's head hangs below its standing place (texels).
constexpr int GRAZE_DROP = 3;

void drawPigsSheep(PixelImage& img, const Palette& pal) {
  for (int c = 0; c < 3; ++c)
    quadruped(img, pal, {20 * c, 63, 20, 15}, "pink", "pink", c == 1 ? 1 : (c == 2 ? -1 : 0), 4, true);
  // Columns 0 to 2 stand and walk; 3 and 4 graze, the head three texels down (where the game
  // moves the mustache and the flame too).
  for (int c = 0; c < 5; ++c) {
    const bool grazing = c >= 3;
    int step = grazing ? 0 : (c % 3) - 1;
    quadruped(img, pal, {22 * c, 78, 22, 17}, "silver", "grey", step, 5, false, grazing ? GRAZE_DROP : 0);
    if (grazing) img.fillRect({22 * c + 1, 78 + 13 + (c - 3), 2, 1}, pal["grass"]);  // a mouthful
  }
  // Fleece overlays, drawn white and tinted by the game with the sheep's wool colour; 1 and 2
  // go with the grazing columns, the head's tuft lowered with the head.
  for (int w = 0; w < 3; ++w) {
    int ox = 22 * w;
    art::ellipse(img, ox + 13, 95 + 8, 8.5, 5.5, pal["white"]);
    art::ellipse(img, ox + 5, 95 + 5 + (w > 0 ? GRAZE_DROP : 0), 4, 3.5, pal["white"]);
    for (int k = 0; k < 6; ++k) img.set(ox + 7 + k * 2, 95 + 4 + (k % 2), pal["silver"]);
  }
}

void drawSmallSheetParts(PixelImage& img, const Palette& pal) {
  // Nethereye: a floating eye.
  art::disc(img, 27, 117, 4.8, pal["red"]);
  art::disc(img, 27, 117, 3.4, pal["white"]);
  art::disc(img, 26.5, 117, 1.8, pal["amethyst"]);
  img.set(26, 116, pal["ink"]);
}

// How far the charging cowctus lowers its head (texels).
constexpr int CHARGE_DROP = 3;

void drawCows(PixelImage& img, const Palette& pal) {
  // Cells 1-3 cow, 4-6 cowctus, 7-9 the cowctus charging (its frames take no variant offset:
  // green, head low, horns first), 10-12 the mooshroom.
  for (int n = 1; n <= 12; ++n) {
    int x = ((n - 1) % 4) * 27, y = ((n - 1) / 4) * 20 + 122;
    int kind = (n - 1) / 3;
    int step = ((n - 1) % 3) - 1;
    const bool green = kind == 1 || kind == 2;
    const int drop = kind == 2 ? CHARGE_DROP : 0;
    const char* body = green ? "leaf" : (kind == 3 ? "red" : "brown");
    quadruped(img, pal, {x, y, 27, 20}, body, body, step, 5, false, drop);
    Rect b{x + 6, y + 5, 20, 10};
    Rng rng(100 + n);
    for (int i = 0; i < 5; ++i) {
      int px = b.x + 2 + rng.below(b.w - 5), py = b.y + 2 + rng.below(b.h - 4);
      Rgba spot = green ? pal["lime"] : pal["white"];
      img.fillRect({px, py, 2, 2}, spot);
    }
    img.fillRect({x + 1, y + 7 + drop, 4, 3}, pal["pink"]);
    img.fillRect({x + 2, y + drop, 1, 2}, pal["silver"]);
    img.fillRect({x + 7, y + drop, 1, 2}, pal["silver"]);
    if (kind == 2) img.set(x + 2, y + 3 + drop, pal["red"]);  // the angry eye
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
    // Headless: the head is its own part, drawn over x -1 to 5, y -4 to 5 of the cell, so the
    // body only reaches up there with its neck.
    art::ellipse(img, x + 8, y + 8, 5, 4, pal["white"]);
    img.fillRect({x + 2, y + 3, 3, 4}, pal["white"]);
    img.set(x + 2, y + 6, pal["silver"]);
    if (falling) {
      art::triangle(img, x + 8, y + 5, x + 13, y + 1 + (n % 3), x + 12, y + 8, pal["silver"]);
    } else {
      img.fillRect({x + 10, y + 6, 3, 3}, pal["silver"]);
    }
    img.vline(x + 7 + step, y + 12, 3, pal["gold"]);
    img.vline(x + 9 - step, y + 12, 3, pal["gold"]);
  }
  // The separate head at (28, 197), 5 x 8, the beak to the left; its bottom rows (the wattle)
  // lie over the neck.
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
    // The hand the held sword sits in (the game draws the sword itself).
    img.fillRect({ox + 0, 220, 2, 3}, pal["pink"]);
    img.set(ox + 0, 222, pal.shade("pink", -1));
  }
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
  // Enderman head and body (233..239) and a limb (247, 112, 2 x 12). The game cuts the body
  // from x 233.1, 6.8 wide: the outer columns show only a sliver, so they carry plain black and
  // every detail lies inside them.
  img.fillRect({233, 112, 7, 7}, pal["ink"]);
  img.hline(234, 115, 2, pal["violet"]);
  img.hline(237, 115, 2, pal["violet"]);
  img.fillRect({234, 119, 5, 10}, pal["ink"]);
  img.hline(234, 119, 5, pal["charcoal"]);
  img.vline(236, 121, 6, pal["charcoal"]);
  img.fillRect({247, 112, 2, 12}, pal["ink"]);
  img.vline(248, 112, 12, pal["charcoal"]);
}

// One dragon wing on its own canvas: the shoulder at the top left, the arm bone along the top
// edge to the tip at the top right, a claw at the wrist, finger bones fanning from the wrist to
// the trailing edge, and between them a membrane scalloped in, darker towards the body. The
// flap shears, squashes and flips it: the bones stay lighter than the skin in every pose.
PixelImage dragonWing(const Palette& pal, int w, int h, int wristX, const std::vector<std::pair<int, int>>& tips) {
  PixelImage wing(w, h);
  const Rgba skin = pal["amethyst"], dark = pal["charcoal"], lit = pal["violet"];
  const double wx = wristX, wy = 1;
  // The membrane: from the shoulder to the first finger, then between each pair of fingers with
  // the edge drawn in towards the wrist halfway.
  auto membrane = [&](double ax, double ay, double bx, double by) {
    const double mx = (ax + bx) / 2, my = (ay + by) / 2;
    const double ix = mx + (wx - mx) * 0.14, iy = my + (wy - my) * 0.14;
    art::triangle(wing, wx, wy, ax, ay, ix, iy, skin);
    art::triangle(wing, wx, wy, ix, iy, bx, by, skin);
  };
  art::triangle(wing, 0, 0, wx, wy, tips.front().first, tips.front().second, skin);
  art::triangle(wing, 0, 0, tips.front().first, tips.front().second, 1, 4, skin);
  for (size_t i = 0; i + 1 < tips.size(); ++i)
    membrane(tips[i].first, tips[i].second, tips[i + 1].first, tips[i + 1].second);
  membrane(tips.back().first, tips.back().second, w - 1, 1);
  // Shading: the skin darkens towards the body (the left) and at its scalloped edge.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (wing.get(x, y).transparent()) continue;
      const double towardsBody = 1.0 - static_cast<double>(x) / w;
      if (art::bayer(x, y) < towardsBody * 0.5 - 0.06) wing.set(x, y, dark);
      const bool edge = wing.get(x, y + 1).transparent() || wing.get(x + 1, y).transparent();
      if (edge && y > 2) wing.set(x, y, pal["ink"]);
    }
  // Fingers, lit along their leading side.
  for (const auto& [tx, ty] : tips) {
    art::line(wing, wristX, 1, tx, ty, pal["grey"]);
    art::line(wing, wristX - 1, 1, tx - 1, ty, lit);
  }
  // The arm bone, the wrist's claw, a shoulder knuckle.
  wing.hline(0, 0, w, pal["stone"]);
  wing.hline(0, 1, w, pal["grey"]);
  wing.hline(0, 2, wristX, pal["slate"]);
  wing.set(wristX, 0, pal["white"]);
  wing.set(wristX - 1, 0, pal["silver"]);
  wing.fillRect({0, 0, 3, 3}, pal["grey"]);
  wing.set(1, 1, pal["stone"]);
  return wing;
}

void drawDragon(PixelImage& img, const Palette& pal) {
  // k ink, c charcoal (the scales), s slate (their lit rims), g grey and o stone (horn and
  // bone), a amethyst and v violet (the ender glow), p pink, w white (teeth and claws).
  const auto k = keys(pal, {{'k', "ink"},
                            {'c', "charcoal"},
                            {'s', "slate"},
                            {'g', "grey"},
                            {'o', "stone"},
                            {'a', "amethyst"},
                            {'v', "violet"},
                            {'p', "pink"},
                            {'w', "white"}});
  // Head, facing left: a long scaled snout, a swept horn and a small one, the glowing eye under a
  // brow, teeth along the mouth. The nose (137, 190, 8 x 4, the head's columns 8 to 15 of rows 9
  // to 12) is cut from the snout and drawn again at its tip, so that stretch is plain snout with
  // a nostril at its front.
  art::pattern(img, 129, 181,
               {
                   ".....................o.",  //
                   "...................og..",  //
                   "..............o...og...",  //
                   ".............og..gg.s..",  //
                   "...........ccgcsggcscs.",  //
                   ".........ccssssssccscck",  //
                   ".......ccscskppvkcscsck",  //
                   ".....ccscscsckkkccscsck",  //
                   "...ccscscscscsccscscsck",  //
                   ".sscsccscsccscsccscscck",  //
                   "sccscskcscscscsccsccsck",  //
                   "cscscscscscsccscccscsk.",  //
                   "csscsccscsccscscsccsk..",  //
                   "cwcwcwcwcwcwcsccsckk...",  //
                   ".kkkkkkkkkkkkkkkkk.....",  //
               },
               k);
  // The lower jaw, its hinge at the right: teeth on top, a pale throat below.
  art::pattern(img, 152, 181, {"wcwcwcwcwcsc", "cscscscscsck", ".ssssssssskk"}, k);
  // The body, front to the left: a ridge of spines, the scaled back, the belly's plates.
  art::pattern(img, 144, 144,
               {
                   "......o.....o.....o.....o.....o.....o.....",   //
                   ".....og....og....og....og....og....og.....",   //
                   "....cgcc..cgcc..cgcc..cgcc..cgcc..cgcc....",   //
                   "..ccscscsccscscsccscscsccscscsccscscscc...",   //
                   ".cscscscscscscscscscscscscscscscscscscscc..",  //
                   "cscscscscscscscscscscscscscscscscscscscsck.",  //
                   "sccscscscscscscscscscscscscscscscscscscscck",  //
                   "cscscscscscscscscscscscscscscscscscscscscsk",  //
                   "cccscscscscscscscscscscscscscscscscscscsccc",  //
                   "ssgsssgsssgsssgsssgsssgsssgsssgsssgsssgsssk",  //
                   "sgssgssgssgssgssgssgssgssgssgssgssgssgsssk.",  //
                   ".sssgsssgsssgsssgsssgsssgsssgsssgsssgsssk..",  //
                   "..skkskkskkskkskkskkskkskkskkskkskkskkkk...",  //
                   "....kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk....",  //
               },
               k);
  // Links of the neck and the tail, overlapping in the chain: a lit front rim over the link
  // ahead, a spine, a pale belly. The last is the slimmest.
  art::pattern(img, 129, 165, {"...o..", "..gg..", "scsccs", "sccscc", "sgsgsk", ".kkkk."}, k);
  art::pattern(img, 129, 171, {"...o..", "scgccs", "sccscc", "sgsgsk", ".kkkk."}, k);
  art::pattern(img, 129, 176, {"...g..", "scscsc", "sgsgsk", ".kkk.."}, k);
  // Fore limb: the upper arm, the hand with its claws; hind limb: thigh, calf, foot.
  art::pattern(
      img, 129, 144,
      {".sc..", "scsc.", "scscc", "csscc", "cscsc", "scscc", "csscc", "cscsk", ".sscc", ".cscc", ".scck", "..kk."}, k);
  art::pattern(img, 131, 156, {"sc.", "csc", "scs", "csk", "scs", "csk", "scs", "wsw", "w.w"}, k);
  art::pattern(img, 134, 144,
               {"...scccc..", "..scscscc.", ".sscscscck", "scscscscck", "csscscsck.", "scscscsck.", "cscscscck.",
                ".scscsck..", ".csscsck..", "..scsck...", "...sck...."},
               k);
  art::pattern(img, 136, 155,
               {".scccc.", "scscsck", "sccscck", "scscsck", ".scsck.", ".cscsk.", ".scsck.", ".cssck.", ".scsck.",
                ".cscsk.", "..scsk.", "..cssk.", "..scck.", "...kk.."},
               k);
  art::pattern(img, 141, 169, {"sc.", "csc", "scs", "csk", "scs", "csk", "scs", "csk", "scs", "sck", "wsw", "w.w"}, k);
  // The wings: the near one (144, 158, 45 x 22) and the far one, larger (189, 144, 47 x 37).
  img.blit(dragonWing(pal, 45, 22, 17, {{4, 19}, {12, 21}, {22, 20}, {31, 15}, {39, 8}}), 144, 158);
  img.blit(dragonWing(pal, 47, 37, 18, {{5, 33}, {13, 36}, {24, 34}, {33, 26}, {41, 14}}), 189, 144);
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
  drawSnowGolem(img, pal);
  drawBats(img, pal);
  drawRabbits(img, pal);
  drawPigsSheep(img, pal);
  drawSmallSheetParts(img, pal);
  drawCows(img, pal);
  drawChickens(img, pal);
  drawPigmen(img, pal);
  drawWolves(img, pal);
  drawBlobsAndFlyers(img, pal);
  drawSpider(img, pal);
  drawMagmaCube(img, pal);
  drawSquid(img, pal);
  drawBlaze(img, pal);
  drawDragon(img, pal);
  return img;
}

}  // namespace

ASSETGEN_FAMILY(mobImageFamily) {
  assetgen::art::addSheets(catalog, ctx,
                           {{"assets/images/world/mobs.png", 256, 256, assetgen::mobRegions(), assetgen::drawMobs}});
}

}  // namespace assetgen
