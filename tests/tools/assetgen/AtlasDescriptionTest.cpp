// The hand-made atlas description: the files, unit sizes, texture counts, the telling rows of the
// layout and the compositing targets the atlas build relies on; and the drawn sheets' looks that
// the game depends on (ores over stone, liquids that tile).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include "Files.hpp"
#include "PixelImage.hpp"
#include "PngCodec.hpp"
#include "quorant/Json.hpp"

namespace fs = std::filesystem;
using quorant::Dyn;

namespace {

// Reads and parses the file on the first call only; later calls return from the static.
Dyn description() {
  static Dyn d =
      quorant::Json::parse(assetgen::Files::readText(fs::path(VARNEL_SOURCE_DIR) / "assets/images/world/blocks.json"));
  return d;
}

// Searches the images by their meta.file name and gives a default Dyn when none has it.
Dyn entry(const std::string& file) {
  Dyn images = description()["images"];
  for (size_t i = 0; i < images.size(); ++i)
    if (images[static_cast<int32_t>(i)]["meta"]["file"].asString() == file) return images[static_cast<int32_t>(i)];
  return Dyn();
}

// A texture's rectangle in its source image's pixels.
assetgen::Rect rectOf(const std::string& file, const std::string& name) {
  Dyn e = entry(file);
  // The description counts in units, the callers in pixels. With a unit of 16, an x of 7 becomes
  // pixel 112.
  double unit = e["meta"]["unit_size"].asFloat();
  Dyn t = e["textures"][name];
  // A texture without a width or height takes one unit, so in blocks.png it is 16 pixels on that
  // side.
  double w = t["width"].isNull() ? 1 : t["width"].asFloat();
  double h = t["height"].isNull() ? 1 : t["height"].asFloat();
  // The product is formed before the cast, so parts of a unit survive: half a unit of 16 gives the
  // 8 pixels of the armour icons, where casting first would give 0.
  return {static_cast<int>(unit * t["x"].asFloat()), static_cast<int>(unit * t["y"].asFloat()),
          static_cast<int>(w * unit), static_cast<int>(h * unit)};
}

// Decodes the sheet the generator wrote, not the description, so the assets have to be built
// before a test that calls this runs.
assetgen::PixelImage atlasSheet(const std::string& file) {
  return assetgen::PngCodec::decode(
      assetgen::Files::read(fs::path(VARNEL_GAME_ASSET_DIR) / ("assets/images/world/" + file)));
}

}  // namespace

TEST(AtlasDescription, FilesUnitSizesAndTextureCounts) {
  // Each row is the file name, then its unit size in pixels and its number of textures. Order
  // matters, because row i is compared with image i.
  const std::pair<const char*, std::pair<int, int>> expected[] = {
      {"dirt_ball.png", {16, 1}},         {"teleporter.png", {1, 2}}, {"ehc.png", {1, 2}},
      {"raything.png", {150, 1}},         {"flameball.png", {16, 1}}, {"bobber.png", {1, 1}},
      {"enchantment_glint.png", {32, 1}}, {"balloon.png", {1, 3}},    {"particles.png", {1, 58}},
      {"blocks.png", {16, 515}}};
  Dyn images = description()["images"];
  // Stops the test here on another count, since the loop below indexes exactly ten images.
  ASSERT_EQ(images.size(), 10u);
  size_t total = 0;
  for (int32_t i = 0; i < 10; ++i) {
    SCOPED_TRACE(expected[i].first);
    EXPECT_EQ(images[i]["meta"]["file"].asString(), expected[i].first) << "processed in this order";
    EXPECT_EQ(images[i]["meta"]["unit_size"].asInt(), expected[i].second.first);
    EXPECT_EQ(images[i]["textures"].size(), static_cast<size_t>(expected[i].second.second));
    total += images[i]["textures"].size();
  }
  // The sum of the ten counts above (515 + 58 + 12 in the small files), so adding a texture means
  // changing its row and this total.
  EXPECT_EQ(total, 585u);
}

// Checks rectangles in pixels after rectOf has applied the unit size. The liquids are 4 by 4 units
// of 16, the wide pictures 2 by 1, the icons half a unit each way. The glint is 7 units of 32
// across, while in the files with a unit of 1 the description's numbers are pixels already.
TEST(AtlasDescription, TellingRows) {
  struct Row {
    const char* file;
    const char* name;
    assetgen::Rect rect;
  };
  const assetgen::Rect missing = rectOf("blocks.png", "missing");
  EXPECT_EQ(missing.x, 7 * 16);
  EXPECT_EQ(missing.y, 0);
  for (const char* liquid : {"water", "lava", "acid"}) {
    assetgen::Rect r = rectOf("blocks.png", liquid);
    EXPECT_EQ(r.w, 64) << liquid;
    EXPECT_EQ(r.h, 64) << liquid;
  }
  for (const char* wide : {"mob_head[enderdragon_base]", "minecart", "raft"}) {
    EXPECT_EQ(rectOf("blocks.png", wide).w, 32) << wide;
    EXPECT_EQ(rectOf("blocks.png", wide).h, 16) << wide;
  }
  for (const char* icon : {"iron_helmet", "leather_cap[base]", "dragon_scale_boots", "leather_boots[color]"}) {
    EXPECT_EQ(rectOf("blocks.png", icon).w, 8) << icon;
    EXPECT_EQ(rectOf("blocks.png", icon).h, 8) << icon;
  }
  EXPECT_EQ(rectOf("raything.png", "particle_raything").w, 150);
  EXPECT_EQ(rectOf("enchantment_glint.png", "enchantment_glint").w, 224);
  EXPECT_EQ(rectOf("enchantment_glint.png", "enchantment_glint").h, 32);
  EXPECT_EQ(rectOf("bobber.png", "bobber").w, 4);
  EXPECT_EQ(rectOf("bobber.png", "bobber").h, 10);
  EXPECT_EQ(rectOf("ehc.png", "ehc_beam").w, 256);
  EXPECT_EQ(rectOf("ehc.png", "ehc_beam").h, 32);
}

TEST(AtlasDescription, CompositingTargetsAndTheirLayers) {
  Dyn comp = description()["compositing"];
  // Maps each composited texture to the one drawn beneath it. The two loops below add 4 leaves and
  // 8 ores to these 5, which makes 17.
  std::map<std::string, std::string> under = {{"farmland", "dirt"},
                                              {"mycelium", "dirt"},
                                              {"gold_soil", "dirt"},
                                              {"seaweed", "water"},
                                              {"ender_gem_ore", "enderstone"}};
  for (const char* t : {"leaves_apple", "leaves_orange", "leaves_golden_apple", "leaves_lemon"}) under[t] = "leaves";
  for (const char* t :
       {"diamond_ore", "gold_ore", "iron_ore", "coal_ore", "redstone_ore", "odd_rock_ore", "topaz_ore", "lapis_ore"})
    under[t] = "stone";
  // The equal size catches a target in the description that this map lacks; the loop then looks up
  // each name of the map.
  EXPECT_EQ(comp.size(), under.size());
  for (const auto& [target, base] : under) {
    SCOPED_TRACE(target);
    Dyn layers = comp[target];
    // Both layers are indexed below, so a wrong count has to leave the test first.
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0]["id"].asString(), base) << "bottom layer first";
    EXPECT_EQ(layers[1]["id"].asString(), target);
    EXPECT_FALSE(entry("blocks.png")["textures"][target].isNull()) << "a texture of the atlas";
  }
}

// Takes the rectangles from the description and the pixels from the built sheet, so a texture
// drawn in the wrong place fails here as well.
TEST(AtlasSheets, OresAreSpecklesAndLiquidsTile) {
  assetgen::PixelImage blocks = atlasSheet("blocks.png");
  // An ore picture holds only its speckles: most of it is clear, so the stone shows through.
  for (const char* ore : {"diamond_ore", "coal_ore", "ender_gem_ore"}) {
    assetgen::Rect r = rectOf("blocks.png", ore);
    int opaque = blocks.opaqueCount(r);
    // An empty picture would pass the upper limit, hence the lower one. For a 16 by 16 cell the
    // limit is 256 / 3 = 85, so at most 84 pixels may be opaque.
    EXPECT_GT(opaque, 0) << ore;
    EXPECT_LT(opaque, r.w * r.h / 3) << ore;
  }
  // Whole blocks cover their cell.
  for (const char* solid : {"stone", "dirt", "wooden_planks", "water"}) {
    assetgen::Rect r = rectOf("blocks.png", solid);
    // One clear pixel is enough to fail, as the count must equal the full area; for water that is
    // 64 * 64 = 4096.
    EXPECT_EQ(blocks.opaqueCount(r), r.w * r.h) << solid;
  }
  // Textures that repeat next to themselves show no seam.
  for (const char* tiled : {"stone", "dirt", "water", "lava", "acid"}) {
    EXPECT_LT(assetgen::seamContrast(blocks, rectOf("blocks.png", tiled)), 1.6) << tiled;
  }
}
