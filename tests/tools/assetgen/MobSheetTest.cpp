// The mob sheet's creatures: animation frames that really move, the masks the game tints, the
// charged aura that the creeper shows through small sliding windows; and a 4x contact sheet with
// every region outlined, for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Catalog.hpp"
#include "Files.hpp"
#include "GameCatalog.hpp"
#include "PngCodec.hpp"

namespace assetgen {

namespace {

const PixelImage& sheet() {
  static const PixelImage img = PngCodec::decode(
      Files::read(std::filesystem::path(VARNEL_GAME_ASSET_DIR) / "assets/images/world/mobs.png"));
  return img;
}

bool same(Rect a, Rect b) {
  const PixelImage& img = sheet();
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x)
      if (!(img.get(a.x + x, a.y + y) == img.get(b.x + x, b.y + y))) return false;
  return true;
}

void expectPairwiseDifferent(const std::string& what, const std::vector<Rect>& frames) {
  for (size_t i = 0; i < frames.size(); ++i)
    for (size_t j = i + 1; j < frames.size(); ++j) EXPECT_FALSE(same(frames[i], frames[j])) << what << " " << i << " " << j;
}

Rect rabbit(int frame, int coat) {
  const int i = (frame - 1) + 4 * (coat - 1);
  return {128 + 12 * (i % 8), 16 * (i / 8), 12, 16};
}
Rect wolf(int f) { return {128 + 22 * ((f - 1) % 5), 64 + 16 * ((f - 1) / 5), 22, 16}; }

}  // namespace

TEST(MobSheet, FramesOfACycleDifferPairwise) {
  ASSERT_EQ(sheet().width(), 256);
  std::vector<Rect> beat, zombie;
  for (int f = 1; f <= 6; ++f) beat.push_back({16 * f - 1, 42, 16, 16});
  expectPairwiseDifferent("bat", beat);
  for (int c = 0; c < 4; ++c) zombie.push_back({13 * c, 21, 13, 21});
  expectPairwiseDifferent("zombie", zombie);
  expectPairwiseDifferent("wild wolf", {wolf(1), wolf(2), wolf(3), wolf(4), wolf(5)});
  expectPairwiseDifferent("tame wolf", {wolf(6), wolf(7), wolf(8), wolf(9), wolf(10), wolf(11)});
  EXPECT_FALSE(same(wolf(1), wolf(6))) << "a tamed wolf looks tamed";
  std::vector<Rect> coats;
  for (int coat = 1; coat <= 8; ++coat) {
    expectPairwiseDifferent("rabbit coat " + std::to_string(coat),
                            {rabbit(1, coat), rabbit(2, coat), rabbit(3, coat), rabbit(4, coat)});
    coats.push_back(rabbit(1, coat));
  }
  expectPairwiseDifferent("rabbit coats", coats);
}

TEST(MobSheet, CollarsAreGreyMasks) {
  // The game multiplies them by the collar's colour: a coloured mask would darken blue to black.
  for (const Rect r : {Rect{238, 72, 5, 4}, Rect{238, 76, 5, 4}}) {
    int opaque = 0;
    for (int y = r.y; y < r.bottom(); ++y)
      for (int x = r.x; x < r.right(); ++x) {
        const Rgba c = sheet().get(x, y);
        if (c.a == 0) continue;
        ++opaque;
        EXPECT_LE(std::abs(c.r - c.g) + std::abs(c.g - c.b), 16) << x << ", " << y;
        EXPECT_GE(c.luma(), 90) << "light enough to carry the colour, at " << x << ", " << y;
      }
    EXPECT_GE(opaque, 8);
  }
}

TEST(MobSheet, TheChargedAuraCracklesEverywhereWithoutASeam) {
  const Rect tile{96, 0, 32, 32};
  for (int oy = 0; oy < 32; ++oy)
    for (int ox = 0; ox < 32; ++ox) {
      bool ink = false;
      for (int y = 0; y < 3 && !ink; ++y)
        for (int x = 0; x < 5 && !ink; ++x) ink = sheet().get(96 + (ox + x) % 32, (oy + y) % 32).a > 0;
      EXPECT_TRUE(ink) << "window at " << ox << ", " << oy;
    }
  EXPECT_LE(seamContrast(sheet(), tile), 1.3);
  EXPECT_LT(sheet().opaqueCount(tile), 32 * 32 * 2 / 3) << "a crackle, not a fill";
}

// The first opaque row of a sheet column between two rows (-1 for none).
int firstOpaqueRow(int x, int top, int bottom) {
  for (int y = top; y < bottom; ++y)
    if (sheet().get(x, y).a > 0) return y - top;
  return -1;
}

TEST(MobSheet, PosesThatMoveAHeadMoveItAndNoPartIsDrawnTwice) {
  // The chicken's cells hold a headless body: its head is a part of its own (28, 197), drawn
  // over the cell's top left corner (the dialog shows the two together).
  for (int n = 1; n <= 11; ++n) {
    const int x = ((n - 1) % 9) * 14, y = ((n - 1) / 9) * 15 + 182;
    for (int py = 0; py < 3; ++py)
      for (int px = 0; px < 7; ++px) EXPECT_EQ(sheet().get(x + px, y + py).a, 0) << "cell " << n << " at " << px << ", " << py;
    for (int py = 0; py < 8; ++py)
      for (int px = 0; px < 7; ++px) {
        const Rgba c = sheet().get(x + px, y + py);
        if (c.a > 0) {
          EXPECT_GE(c.luma(), 100) << "no eye in cell " << n << " at " << px << ", " << py;
        }
      }
  }
  EXPECT_GT(sheet().opaqueCount({28, 197, 5, 8}), 20);
  // The pigman holds the game's sword in a hand: no blade of its own beside it.
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(sheet().get(13 * c, 219).a, 0) << c;
    EXPECT_EQ(sheet().get(13 * c, 223).a, 0) << c;
    EXPECT_GT(sheet().get(13 * c, 221).a, 0) << "the hand, " << c;
  }
  // The charging cowctus (cells 7 to 9): green like the cowctus, its head three texels lower.
  for (int n = 4; n <= 9; ++n) {
    const int x = ((n - 1) % 4) * 27, y = ((n - 1) / 4) * 20 + 122;
    const Rgba body = sheet().get(x + 15, y + 11);
    EXPECT_GT(body.g, body.r) << "cell " << n;
    EXPECT_EQ(firstOpaqueRow(x + 2, y, y + 20), n >= 7 ? 3 : 0) << "cell " << n;
  }
  // Grazing sheep (columns 3, 4) hang their heads three texels; their fleeces (1, 2) follow.
  for (int c = 0; c < 5; ++c) EXPECT_EQ(firstOpaqueRow(22 * c + 1, 78, 95), c >= 3 ? 4 : 1) << "sheep " << c;
  for (int w = 0; w < 3; ++w) EXPECT_EQ(firstOpaqueRow(22 * w + 5, 95, 112), w > 0 ? 5 : 2) << "fleece " << w;
  // The enderman's body is cut from x 233.1, 6.8 wide: its outer columns carry one plain colour.
  for (int x : {233, 239}) {
    std::optional<Rgba> seen;
    for (int y = 112; y < 129; ++y) {
      const Rgba c = sheet().get(x, y);
      if (c.a == 0) continue;
      if (!seen) seen = c;
      EXPECT_TRUE(c == *seen) << x << ", " << y;
    }
  }
}

TEST(MobSheet, AContactSheetToLookAt) {
  const PixelImage& img = sheet();
  constexpr int F = 4;
  PixelImage out(img.width() * F, img.height() * F, Rgba{40, 44, 52, 255});
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x)
      if (((x / 8) + (y / 8)) % 2) out.set(x, y, Rgba{52, 56, 66, 255});
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const Rgba c = img.get(x, y);
      if (c.a == 0) continue;
      for (int dy = 0; dy < F; ++dy)
        for (int dx = 0; dx < F; ++dx) {
          const Rgba under = out.get(x * F + dx, y * F + dy);
          const auto mix = [&](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * c.a + b * (255 - c.a)) / 255); };
          out.set(x * F + dx, y * F + dy, Rgba{mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b), 255});
        }
    }
  const Catalog& catalog = assetgen_test::gameCatalog();
  const auto* entry = catalog.find("assets/images/world/mobs.png");
  ASSERT_TRUE(entry && entry->image);
  for (const Region& r : entry->image->regions)
    out.strokeRect({r.rect.x * F - 1, r.rect.y * F - 1, r.rect.w * F + 2, r.rect.h * F + 2}, Rgba{255, 64, 200, 255});
  std::filesystem::create_directories(VARNEL_TEST_OUTPUT_DIR);
  const std::filesystem::path file = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR) / "mob-sheet-4x.png";
  Files::writeIfChanged(file, PngCodec::encode(out));
  EXPECT_TRUE(std::filesystem::exists(file));
}

}  // namespace assetgen
