/*
 * Tests the palette parser, the drawing primitives with the seam check, and the PNG codec. Only
 * the first test reads a file, the game's own palette; the others make their input in memory. They
 * share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "Catalog.hpp"
#include "Palette.hpp"
#include "PngCodec.hpp"

namespace assetgen {

TEST(Palette, TheGamePaletteHas32DistinctNamedColours) {
  Palette p = Palette::load(std::filesystem::path(VARNEL_SOURCE_DIR) / GenContext::PALETTE_FILE);
  ASSERT_EQ(p.colors().size(), 32u);
  std::set<uint32_t> distinct;
  // Packs red, green and blue into one number, so two names for the same colour shrink the set.
  for (const auto& [name, c] : p.colors()) distinct.insert(c.r << 16 | c.g << 8 | c.b);
  EXPECT_EQ(distinct.size(), 32u);
  // Shading steps along a ramp and holds at its ends.
  EXPECT_EQ(p.shade("grey", 1), p["stone"]);
  EXPECT_EQ(p.shade("grey", -10), p["ink"]);
  EXPECT_EQ(p.shade("white", 3), p["white"]);
  EXPECT_THROW(p["magenta"], std::runtime_error);
}

TEST(Palette, MalformedPalettesAreRefused) {
  // Writes a palette of n colours named c0, c1 and so on. Steps of 4000 keep the values distinct
  // and within six hex digits: the last of 32 is 124000, or #01e460. The extra text lands after
  // the array, where it can add another key.
  auto colours = [](int n, const char* extra = "") {
    std::string s = "{\"colors\": [";
    for (int i = 0; i < n; ++i) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%s{\"name\": \"c%d\", \"hex\": \"#%06x\"}", i ? ", " : "", i, i * 4000);
      s += buf;
    }
    return s + "]" + extra + "}";
  };
  // Shows that the unchanged text is accepted, so the refusals below come from the one thing each
  // of them alters.
  EXPECT_NO_THROW(Palette::parse(colours(32)));
  EXPECT_THROW(Palette::parse(colours(31)), std::runtime_error);
  EXPECT_THROW(Palette::parse(colours(32, ", \"ramps\": {\"r\": [\"c1\", \"nope\"]}")), std::runtime_error);
  std::string dup = colours(32);
  // The quotes are part of the search, so it finds "c1" and not "c10".
  dup.replace(dup.find("\"c1\""), 4, "\"c0\"");
  EXPECT_THROW(Palette::parse(dup), std::runtime_error);
  std::string badHex = colours(32);
  // Swaps two characters for two, so the first value becomes #g00000: right length, bad digit.
  badHex.replace(badHex.find("#"), 2, "#g");
  EXPECT_THROW(Palette::parse(badHex), std::runtime_error);
  EXPECT_THROW(Palette::parse("[1, 2"), std::runtime_error);
}

TEST(PixelImage, DrawingPrimitivesAndTheSeamCheck) {
  const Rgba a{10, 10, 10, 255}, b{200, 200, 200, 255}, c{100, 100, 100, 255};
  PixelImage img(16, 16);
  img.bevel({0, 0, 16, 16}, b, a);
  EXPECT_EQ(img.get(0, 0), b);
  EXPECT_EQ(img.get(15, 0), a) << "the shared corner goes to the dark side";
  EXPECT_EQ(img.get(0, 15), a);
  EXPECT_EQ(img.get(8, 8), CLEAR);
  img.set(99, 99, a);  // off the canvas: ignored

  PixelImage sprite(5, 5);
  sprite.set(2, 2, c);
  sprite.outline({0, 0, 5, 5}, a);
  // The centre pixel and its four direct neighbours.
  EXPECT_EQ(sprite.opaqueCount({0, 0, 5, 5}), 5);
  EXPECT_EQ(sprite.get(2, 1), a);
  EXPECT_EQ(sprite.get(1, 1), CLEAR) << "outlines follow edges, not corners";

  // A cluster drawn across an edge wraps, so the tile repeats cleanly; a tile that darkens from
  // left to right shows a seam at every repeat.
  PixelImage tile(8, 8, c);
  // Columns 8 and 9 lie past the edge and land in 0 and 1.
  for (int x = 6; x < 10; ++x) tile.setWrapped({0, 0, 8, 8}, x, 3, b);
  EXPECT_EQ(tile.get(1, 3), b);
  EXPECT_LT(seamContrast(tile, {0, 0, 8, 8}), 1.5);
  PixelImage ramp(8, 8);
  // Red falls from 200 to 60 in steps of 20, but jumps by 140 where the tile repeats.
  for (int x = 0; x < 8; ++x) ramp.fillRect({x, 0, 1, 8}, Rgba{static_cast<uint8_t>(200 - 20 * x), 90, 90, 255});
  EXPECT_GT(seamContrast(ramp, {0, 0, 8, 8}), 1.5);

  PixelImage round = PngCodec::decode(PngCodec::encode(tile));
  EXPECT_EQ(round.pixels(), tile.pixels());
  EXPECT_THROW(PngCodec::decode(Bytes{1, 2, 3}), std::runtime_error);
  Bytes png = PngCodec::encode(tile);
  // Half a file still has its signature, so this reaches past the check that three stray bytes
  // fail.
  png.resize(png.size() / 2);
  EXPECT_THROW(PngCodec::decode(png), std::runtime_error);
}

TEST(PngCodec, FewColoursAreWrittenIndexedManyAsRgba) {
  // PNG colour type (byte 25 of the file): 3 is palette-indexed, 6 is RGBA.
  auto colourType = [](const Bytes& png) { return png.at(25); };
  // The 8 byte signature, the chunk's length and type, and the width and height come before it: 8
  // + 8 + 8 = 24.
  auto depth = [](const Bytes& png) { return png.at(24); };
  // Three colours, one of them translucent, and transparency: indexed at 2 bits, read back exactly.
  PixelImage few(13, 5);
  few.fillRect({0, 0, 6, 5}, Rgba{10, 20, 30, 255});
  few.fillRect({6, 0, 4, 5}, Rgba{200, 100, 50, 128});
  few.set(12, 4, Rgba{1, 2, 3, 255});
  // With the clear pixels there are four entries, which fit 2 bits. A row of 13 takes 26 bits, so
  // its last byte is only partly used.
  Bytes png = PngCodec::encode(few);
  EXPECT_EQ(colourType(png), 3);
  EXPECT_EQ(depth(png), 2);
  EXPECT_EQ(PngCodec::decode(png).pixels(), few.pixels());
  // More than 256 colours: RGBA, still exact.
  PixelImage many(32, 16);
  // Gives 32 * 16 = 512 distinct colours; the largest values, 248 and 240, still fit a byte.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x)
      many.set(x, y, Rgba{static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 16), 7, 255});
  Bytes rgba = PngCodec::encode(many);
  EXPECT_EQ(colourType(rgba), 6);
  EXPECT_EQ(PngCodec::decode(rgba).pixels(), many.pixels());
}

}  // namespace assetgen
