// The splash sheet looks colours up by exact value: its 14 key colours must be opaque and
// distinct, and every pixel of both logos must be one of them, so that no lookup misses.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "Files.hpp"
#include "PngCodec.hpp"

namespace assetgen {

namespace {

uint32_t packed(Rgba c) { return (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b; }

}  // namespace

TEST(SplashSheet, EveryLogoPixelIsOneOfFourteenDistinctOpaqueKeys) {
  const PixelImage img =
      PngCodec::decode(Files::read(std::filesystem::path(VARNEL_GAME_ASSET_DIR) / "assets/images/orvath.png"));
  ASSERT_GE(img.width(), 236);
  ASSERT_GE(img.height(), 50);
  std::set<uint32_t> keys;
  for (int i = 0; i < 14; ++i) {
    const Rgba key = img.get(4 * i, 0);
    EXPECT_EQ(key.a, 255) << "key " << i;
    EXPECT_TRUE(keys.insert(packed(key)).second) << "key " << i << " repeats an earlier one";
  }
  std::set<uint32_t> used;
  for (int y = 13; y < 49; ++y) {
    for (int x = 0; x < 70; ++x) {
      const uint32_t c = packed(img.get(x, y));
      EXPECT_TRUE(keys.count(c)) << "pixel " << x << ", " << y;
      used.insert(c);
    }
  }
  EXPECT_GE(used.size(), 8u) << "the logo uses most of its palette";
}

}  // namespace assetgen
