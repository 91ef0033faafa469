/*
 * Checks how a colour keeps four integer channels beside one packed value with alpha in the top
 * byte, then red, green and blue. Setting the packed value or calling fromRGB brings both sides
 * into line, while a channel setter changes its channel only and marks the packed value stale
 * until setHex() packs it again. Comparison and conversion to floats work from the channels. The
 * shared colours are mutable objects, so the test that changes one resets them before it ends.
 */
#include <gtest/gtest.h>

#include <limits>

#include "quorant/Color.hpp"

using quorant::Color;

namespace {

void expectChannels(const Color& c, int32_t a, int32_t r, int32_t g, int32_t b, const char* what) {
  EXPECT_EQ(c.get_a(), a) << what;
  EXPECT_EQ(c.get_r(), r) << what;
  EXPECT_EQ(c.get_g(), g) << what;
  EXPECT_EQ(c.get_b(), b) << what;
}

}  // namespace

TEST(Color, FromPackedValues) {
  expectChannels(Color(), 0, 0, 0, 0, "default");
  Color c(0xFF336699);
  expectChannels(c, 255, 51, 102, 153, "packed");
  EXPECT_EQ(c.get_hex(), 0xFF336699u);
  EXPECT_TRUE(c.get_hexUpdated());
  // The order is red, green, blue, alpha, each divided by 255: 51 / 255 = 0.2.
  std::array<double, 4> f = c.toFloatArray();
  EXPECT_DOUBLE_EQ(f[0], 0.2);
  EXPECT_DOUBLE_EQ(f[1], 0.4);
  EXPECT_DOUBLE_EQ(f[2], 0.6);
  EXPECT_DOUBLE_EQ(f[3], 1.0);
  // A value with the top bit set (negative as a signed int) still gives channels 0 to 255.
  EXPECT_EQ(c.set_hex(static_cast<uint32_t>(int32_t{-1})), 0xFFFFFFFFu);
  expectChannels(c, 255, 255, 255, 255, "negative");
  c.setHex(0x80112233);
  expectChannels(c, 128, 17, 34, 51, "setHex with a value");
}

TEST(Color, FromRGBTruncatesWithoutClamping) {
  Color c;
  // 0.5 * 255 = 127.5 is cut to 127, and the alpha left out counts as 1, giving 255.
  c.fromRGB(0.5, 0.5, 0.5);
  expectChannels(c, 255, 127, 127, 127, "halves");
  EXPECT_EQ(c.get_hex(), 0xFF7F7F7Fu);
  // Cutting goes towards zero: -2.55 becomes -2, 382.5 becomes 382 and 254.745 becomes 254.
  c.fromRGB(-0.01, 1.5, 0.999, 0);
  expectChannels(c, 0, -2, 382, 254, "out of range");
  // The shifted channels are added, not masked: a green of 382 carries into the red byte and a red
  // of -2 is subtracted from the bits above.
  EXPECT_EQ(c.get_hex(), (382u << 8) + 254u - (2u << 16));
  const double huge = 1e300;
  // Values beyond the int range stop at its ends, and NaN becomes 0.
  c.fromRGB(huge, -huge, std::numeric_limits<double>::quiet_NaN(), 1);
  expectChannels(c, 255, 2147483647, -2147483647 - 1, 0, "beyond the int range");
}

TEST(Color, ChannelSettersLeaveThePackedValueStale) {
  Color c(0xFF000000);
  EXPECT_EQ(c.set_r(10), 10);
  EXPECT_FALSE(c.get_hexUpdated());
  EXPECT_EQ(c.get_hex(), 0xFF000000u);
  c.setHex();
  EXPECT_EQ(c.get_hex(), 0xFF0A0000u);
  c.setHex();
  EXPECT_EQ(c.get_hex(), 0xFF0A0000u);
  // Out-of-range channels wrap in 32 bits.
  c.set_a(300);
  c.set_b(-1);
  c.setHex();
  // 300 << 24 keeps only 44 in the top byte, and adding 0xFFFFFFFF takes one away from the rest,
  // which gives 0x2C09FFFF.
  EXPECT_EQ(c.get_hex(), (300u << 24) + (10u << 16) + 0xFFFFFFFFu);
  std::array<double, 4> f = c.toFloatArray();
  // The float conversion reads the channel as unsigned, so -1 counts as 4294967295.
  EXPECT_DOUBLE_EQ(f[2], 4294967295.0 / 255);
  EXPECT_DOUBLE_EQ(f[3], 300.0 / 255);
}

TEST(Color, EqualsComparesChannelsOnly) {
  Color a(0xFF102030);
  Color b(0xFF102030);
  // Red already is 0x10, yet setting it still marks the packed value stale; equality must not
  // depend on that mark.
  b.set_r(0x10);
  EXPECT_FALSE(b.get_hexUpdated());
  EXPECT_TRUE(a.equals(b));
  EXPECT_TRUE(a.equals(&b));
  EXPECT_FALSE(a.equals(nullptr));
  b.set_a(0);
  EXPECT_FALSE(a.equals(b));
}

TEST(Color, ArgbToRgba) {
  EXPECT_EQ(Color::ARBGtoRGBA(0x80112233), 0x11223380u);
  EXPECT_EQ(Color::ARBGtoRGBA(0xFF000000), 0x000000FFu);
  EXPECT_EQ(Color::ARBGtoRGBA(0x00FFFFFF), 0xFFFFFF00u);
}

TEST(Color, SharedColours) {
  expectChannels(Color::white, 255, 255, 255, 255, "white");
  expectChannels(Color::black, 255, 0, 0, 0, "black");
  expectChannels(Color::clear, 0, 0, 0, 0, "clear");
  Color::white.set_g(0);
  Color& again = Color::white;
  EXPECT_EQ(again.get_g(), 0);
  Color::resetStatics();
  EXPECT_EQ(Color::white.get_g(), 255);
  EXPECT_TRUE(Color::white.get_hexUpdated());
}
