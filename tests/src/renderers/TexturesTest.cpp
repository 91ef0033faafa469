// The block atlas, built on the CPU: the shipped description and sheets packed and composited,
// the lookups with their "missing" fallback, the packing rules, runtime textures with their
// eviction, and the failures (an unreadable description, a missing sheet, a full atlas).
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "platform/MainThread.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Image.hpp"
#include "quorant/ImageData.hpp"
#include "renderers/Textures.hpp"
#include "support/TraceCapture.hpp"

namespace {

using quorant::Rectangle;
using varnel::Textures;

struct AtlasTest : testing::Test {
  void TearDown() override {
    Textures::reset();
    quorant::AssetManager::reset();
  }
  // Starts the build (from the shipped description, or from the given text), lets the sheets
  // arrive, and polls once.
  static bool build(const char* description = nullptr) {
    if (description) {
      Textures::texturePackInitFrom(description);
    } else {
      Textures::texturePackInit();
    }
    quorant::AssetManager::waitForDecodes();
    platform::MainThread::runPosted();
    return Textures::texturePackCheckImages();
  }
  static uint32_t atlasAt(double x, double y) {
    return Textures::blockTextures->data->getPixel32(static_cast<int32_t>(x), static_cast<int32_t>(y));
  }
  // A sheet of w x h pixels of one colour.
  static quorant::Ref<quorant::Image> sheet(int w, int h, uint32_t argb) {
    auto data = quorant::makeRef<quorant::ImageData>(w, h);
    data->fillRect(data->whole(), argb);
    auto image = quorant::makeRef<quorant::Image>();
    image->fromData(data);
    return image;
  }
  static void emptyAtlas() { ASSERT_TRUE(build(R"({"images": []})")); }
};

// The cells the shipped description's textures need, each a block of whole cells.
size_t neededCells() {
  size_t cells = 0;
  quorant::Dyn images = Textures::texturePackJson.get("images");
  for (int32_t i = 0; i < static_cast<int32_t>(images.size()); ++i) {
    const double unit = images.get(i).get("meta").get("unit_size").asFloat();
    quorant::Dyn textures = images.get(i).get("textures");
    for (const std::string& name : textures.keys()) {
      quorant::Dyn t = textures.get(name);
      const double w = t.has("width") ? static_cast<int>(t.get("width").asFloat() * unit) : unit;
      const double h = t.has("height") ? static_cast<int>(t.get("height").asFloat() * unit) : unit;
      cells += static_cast<size_t>(std::ceil(w / 16) * std::ceil(h / 16));
    }
  }
  return cells;
}

TEST_F(AtlasTest, TheShippedAtlasHoldsEveryTextureInWholeCells) {
  ASSERT_TRUE(build());
  EXPECT_EQ(Textures::state, varnel::TextureLoadingState::DONE);
  EXPECT_EQ(Textures::blockTextureMap.size(), 585u);
  // Packed without a gap: exactly the cells the textures need (818 for our sheets).
  EXPECT_EQ(Textures::blockTexturesOccupied.size(), neededCells());
  EXPECT_EQ(neededCells(), 818u);
  EXPECT_EQ(Textures::blockTexturesOccupied.size() + Textures::blockTexturesUnoccupied.size(), 4096u);
  EXPECT_TRUE(Textures::inputTextures.empty());
  ASSERT_EQ(Textures::blockTextures->width, 1024u);

  // Every clip starts on a cell corner and its cells are its own.
  for (const auto& [name, clip] : Textures::blockTextureMap) {
    ASSERT_EQ(static_cast<int>(clip.x) % 16, 0) << name;
    ASSERT_EQ(static_cast<int>(clip.y) % 16, 0) << name;
    for (int cy = 0; cy * 16 < clip.get_height(); ++cy)
      for (int cx = 0; cx * 16 < clip.get_width(); ++cx) {
        const int cell = (static_cast<int>(clip.y) / 16 + cy) * 64 + static_cast<int>(clip.x) / 16 + cx;
        ASSERT_EQ(Textures::blockTexturesOccupied.at(cell), name);
      }
  }

  struct Size {
    const char* name;
    double w, h;
  } sizes[] = {{"missing", 16, 16},
               {"water", 64, 64},
               {"lava", 64, 64},
               {"acid", 64, 64},
               {"minecart", 32, 16},
               {"raft", 32, 16},
               {"mob_head[enderdragon_base]", 32, 16},
               {"iron_helmet", 8, 8},
               {"leather_cap[base]", 8, 8},
               {"particle_raything", 150, 150},
               // The particles at the sizes they are drawn.
               {"particle_rain", 1, 24},
               {"particle_snow[9]", 5, 5},
               {"particle_bubble", 5, 5},
               {"particle_spark[end]", 3, 3},
               {"particle_square", 8, 8},
               {"particle_lava_bubble", 8, 8},
               {"particle_torchtip[7]", 16, 16},
               {"particle_shockwave[1]", 32, 32},
               {"particle_dust", 32, 32},
               {"enchantment_glint", 224, 32},
               {"bobber", 4, 10},
               {"ehc_beam", 256, 32},
               {"teleporter_broken", 24, 16}};
  for (const Size& s : sizes) {
    ASSERT_TRUE(Textures::hasTexture(s.name)) << s.name;
    EXPECT_EQ(Textures::getTexture(s.name).get_width(), s.w) << s.name;
    EXPECT_EQ(Textures::getTexture(s.name).get_height(), s.h) << s.name;
  }
  // The frames the renderers sample: fire only [1] to [4], five crack stages, the selector's three.
  for (const char* name : {"fire[1]", "fire[4]", "break[1]", "break[5]", "select[break]", "select[far]",
                           "select[place]", "carpet", "torch[wall]", "redstone[item]"})
    EXPECT_TRUE(Textures::hasTexture(name)) << name;
  EXPECT_FALSE(Textures::hasTexture("fire"));
  EXPECT_FALSE(Textures::hasTexture("break[6]"));
}

TEST_F(AtlasTest, LookupsBuildTheNameFromTheStateAndFallBackOnMissing) {
  ASSERT_TRUE(build());
  const Rectangle torch = Textures::getTexture("torch");
  EXPECT_EQ(Textures::getTexture("torch", "").x, torch.x);
  EXPECT_EQ(Textures::getTexture("torch", std::nullopt).y, torch.y);
  const Rectangle wall = Textures::getTexture("torch", "wall");
  EXPECT_EQ(&Textures::getTexture("torch", "wall"), &Textures::blockTextureMap.at("torch[wall]"));
  EXPECT_FALSE(wall.x == torch.x && wall.y == torch.y);

  const Rectangle& missing = Textures::blockTextureMap.at("missing");
  EXPECT_EQ(&Textures::getTexture("no_such_texture"), &missing);
  EXPECT_EQ(&Textures::getTexture("torch", "sideways"), &missing);
  EXPECT_FALSE(Textures::hasTexture("no_such_texture"));
  EXPECT_FALSE(Textures::hasTexture("torch", "sideways"));
  EXPECT_EQ(Textures::findTexture("no_such_texture"), nullptr);
}

TEST_F(AtlasTest, BeforeTheBuildEveryLookupIsEmpty) {
  EXPECT_EQ(Textures::state, varnel::TextureLoadingState::DONE);
  EXPECT_EQ(Textures::getTexture("stone").get_width(), 0);
  EXPECT_FALSE(Textures::hasTexture("missing"));
}

TEST_F(AtlasTest, OresShowTheirSpecklesOverTheirGroundAndTheGroundStaysAsDrawn) {
  // The sheet as drawn, to compare the composited targets with.
  quorant::Ref<quorant::Image> blocks = quorant::AssetManager::loadImage("assets/images/world/blocks.png", "sheet");
  ASSERT_TRUE(build());
  ASSERT_TRUE(blocks->imageLoaded);
  const Rectangle ore = Textures::getTexture("ender_gem_ore");
  const Rectangle ground = Textures::getTexture("enderstone");
  const Rectangle stone = Textures::getTexture("stone");
  const Rectangle coal = Textures::getTexture("coal_ore");
  // Where the ore's own picture is clear the ground shows; where it is opaque, the speckle.
  int clear = 0, speckled = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const uint32_t shown = atlasAt(ore.x + x, ore.y + y);
      EXPECT_EQ(shown >> 24, 0xFFu) << x << "," << y;  // opaque all over
      if (shown == atlasAt(ground.x + x, ground.y + y))
        ++clear;
      else
        ++speckled;
    }
  EXPECT_GT(clear, 64);
  EXPECT_GT(speckled, 8);
  // Coal speckles sit over stone, and stone itself is the sheet's own picture.
  int differs = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      EXPECT_EQ(atlasAt(coal.x + x, coal.y + y) >> 24, 0xFFu);
      if (atlasAt(coal.x + x, coal.y + y) != atlasAt(stone.x + x, stone.y + y)) ++differs;
    }
  EXPECT_GT(differs, 8);
  EXPECT_LT(differs, 200);
}

TEST_F(AtlasTest, PackingTakesWholeCellsAndKeepsBlocksInsideTheAtlas) {
  emptyAtlas();
  std::set<int32_t> all;
  for (int i = 0; i < 4096; ++i) all.insert(i);
  quorant::Point p(-1, -1);
  struct Case {
    int w, h, column, row;
  } cases[] = {{1, 1, 0, 0}, {16, 1, 0, 0}, {64, 64, 0, 0}};
  for (const Case& c : cases) {
    ASSERT_TRUE(Textures::nearestUnoccupied(p, all, c.w, c.h));
    EXPECT_EQ(p.x, c.column);
    EXPECT_EQ(p.y, c.row);
  }
  // Only the top row's last 20 cells free (and the rest of the atlas): a 16-wide block never
  // starts in columns 49 to 63, so it lands in row 1.
  std::set<int32_t> tail;
  for (int i = 44; i < 4096; ++i) tail.insert(i);
  ASSERT_TRUE(Textures::nearestUnoccupied(p, tail, 16, 1));
  EXPECT_EQ(p.x, 44);
  for (int i = 44; i < 49; ++i) tail.erase(i);
  ASSERT_TRUE(Textures::nearestUnoccupied(p, tail, 16, 1));
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 1);
  // A block that would cross the bottom edge does not fit.
  std::set<int32_t> bottom;
  for (int i = 63 * 64; i < 4096; ++i) bottom.insert(i);
  p.set(7, 7);
  EXPECT_FALSE(Textures::nearestUnoccupied(p, bottom, 1, 2));
  EXPECT_TRUE(varnel_test::traced("Error! Failed to find available texture spot."));
  EXPECT_EQ(p.x, 7);

  // Sizes: an 8 x 8 texture takes one cell with an 8 x 8 clip; 24 x 16 takes 2 x 1 cells.
  auto image = sheet(24, 16, 0xFF336699u);
  Textures::addTexture("small", *image, Rectangle(0, 0, 8, 8));
  Textures::addTexture("wide", *image, Rectangle(0, 0, 24, 16));
  EXPECT_EQ(Textures::getTexture("small").get_width(), 8);
  EXPECT_EQ(Textures::getTexture("wide").get_width(), 24);
  EXPECT_EQ(Textures::blockTexturesOccupied.size(), 3u);
  EXPECT_EQ(Textures::getTexture("wide").x, 16);
  // The rest of a partly used cell stays clear.
  EXPECT_EQ(atlasAt(7, 7), 0xFF336699u);
  EXPECT_EQ(atlasAt(8, 8), 0u);
  EXPECT_EQ(atlasAt(16 + 23, 15), 0xFF336699u);
  EXPECT_EQ(atlasAt(16 + 24, 15), 0u);
}

TEST_F(AtlasTest, RuntimeTexturesGoOldestFirstAndTellTheirOwnersOnce) {
  emptyAtlas();
  auto image = sheet(512, 1024, 0xFF884422u);
  int calledA = 0, calledB = 0, calledC = 0;
  // Two half-atlas textures fill it; a third evicts the oldest only.
  Textures::addTexture("a", *image, Rectangle(0, 0, 512, 1024), [&] { ++calledA; });
  Textures::addTexture("b", *image, Rectangle(0, 0, 512, 1024), [&] { ++calledB; });
  EXPECT_TRUE(Textures::blockTexturesUnoccupied.empty());
  // A name already present changes nothing and calls nothing.
  Textures::addTexture("a", *image, Rectangle(0, 0, 16, 16), [&] { ++calledC; });
  EXPECT_EQ(Textures::runtimeBlockTextures.size(), 2u);
  EXPECT_EQ(Textures::getTexture("a").get_width(), 512);

  Textures::addTexture("c", *image, Rectangle(0, 0, 16, 16), [&] { ++calledC; });
  EXPECT_EQ(calledA, 1);
  EXPECT_EQ(calledB, 0);
  EXPECT_FALSE(Textures::hasTexture("a"));
  EXPECT_TRUE(Textures::hasTexture("b"));
  EXPECT_EQ(Textures::getTexture("c").x, 0);
  EXPECT_EQ(Textures::blockTexturesUnoccupied.size(), 32u * 64u - 1u);
  EXPECT_EQ(atlasAt(5, 5), 0xFF884422u);

  // Evicted, it can come back.
  Textures::addTexture("a", *image, Rectangle(0, 0, 16, 16));
  EXPECT_TRUE(Textures::hasTexture("a"));
  EXPECT_EQ(calledA, 1);
  EXPECT_EQ(Textures::runtimeBlockTextures.front().id, "b");
}

TEST_F(AtlasTest, AFullAtlasRefusesANewTextureInsteadOfDrawingOverAnother) {
  ASSERT_TRUE(build());
  auto image = sheet(1024, 1024, 0xFF00FF00u);
  int evicted = 0;
  Textures::addTexture("head", *image, Rectangle(0, 0, 16, 16), [&] { ++evicted; });
  ASSERT_TRUE(Textures::hasTexture("head"));
  const uint32_t stoneBefore = atlasAt(Textures::getTexture("stone").x, Textures::getTexture("stone").y);
  // No room even without runtime textures: refused, with the error line; base textures keep
  // their cells and pixels.
  Textures::addTexture("huge", *image, Rectangle(0, 0, 1024, 1024));
  EXPECT_TRUE(varnel_test::traced("Error! Failed to find available texture spot."));
  EXPECT_FALSE(Textures::hasTexture("huge"));
  EXPECT_EQ(&Textures::getTexture("huge"), &Textures::blockTextureMap.at("missing"));
  EXPECT_EQ(evicted, 1);
  EXPECT_EQ(Textures::blockTexturesOccupied.size(), 818u);
  EXPECT_EQ(atlasAt(Textures::getTexture("stone").x, Textures::getTexture("stone").y), stoneBefore);
}

TEST_F(AtlasTest, AnUnreadableDescriptionEndsTheBuildWithoutAnAtlas) {
  for (const char* text : {"{ not json", R"({"meta": {}})", R"({"images": [{"textures": {}}]})"}) {
    Textures::texturePackInitFrom(text);
    EXPECT_EQ(Textures::state, varnel::TextureLoadingState::DONE) << text;
    EXPECT_TRUE(varnel_test::traced("Couldn't load texture pack JSON! ")) << text;
    EXPECT_FALSE(Textures::hasTexture("missing"));
    EXPECT_EQ(Textures::getTexture("stone").get_width(), 0);
  }
}

TEST_F(AtlasTest, AMissingSheetLeavesItsTexturesMissingAndTheRestIsBuilt) {
  const char* description = R"({"images": [
    {"meta": {"file": "no_such_sheet.png", "unit_size": 16}, "textures": {"ghost": {"x": 0, "y": 0}}},
    {"meta": {"file": "blocks.png", "unit_size": 16},
     "textures": {"missing": {"x": 7, "y": 0}, "stone": {"x": 1, "y": 0}, "past_the_edge": {"x": 900, "y": 0}}}],
    "compositing": {"ghost": [{"id": "stone"}], "stone": [{"id": "nothing"}, {}, {"id": "stone"}]}})";
  Textures::texturePackInitFrom(description);
  EXPECT_TRUE(varnel_test::traced("no_such_sheet.png is missing"));
  ASSERT_EQ(Textures::state, varnel::TextureLoadingState::LOADING_IMAGES);
  quorant::AssetManager::waitForDecodes();
  platform::MainThread::runPosted();
  ASSERT_TRUE(Textures::texturePackCheckImages());
  EXPECT_EQ(Textures::state, varnel::TextureLoadingState::DONE);
  EXPECT_FALSE(Textures::hasTexture("ghost"));
  EXPECT_FALSE(Textures::hasTexture("past_the_edge"));
  EXPECT_TRUE(varnel_test::traced("past_the_edge lies outside blocks.png"));
  EXPECT_TRUE(Textures::hasTexture("stone"));
  EXPECT_EQ(&Textures::getTexture("ghost"), &Textures::blockTextureMap.at("missing"));
}

TEST_F(AtlasTest, TheBuildWaitsForEverySheet) {
  Textures::texturePackInit();
  ASSERT_EQ(Textures::state, varnel::TextureLoadingState::LOADING_IMAGES);
  // Nothing has been handed to the main thread yet: still waiting.
  EXPECT_FALSE(Textures::texturePackCheckImages());
  EXPECT_EQ(Textures::state, varnel::TextureLoadingState::LOADING_IMAGES);
  quorant::AssetManager::waitForDecodes();
  platform::MainThread::runPosted();
  EXPECT_TRUE(Textures::texturePackCheckImages());
  EXPECT_EQ(Textures::state, varnel::TextureLoadingState::DONE);
}

}  // namespace
