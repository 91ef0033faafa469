// The light overlay's bookkeeping, the lightning flash, what the darkness step hands on, the
// vignette, the End's flash and the cloud band, on the do-nothing GL of the fake platform with
// a scripted chance source.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "globalsave/GlobalSave.hpp"
#include "quorant/Random.hpp"
#include "render/Clouds.hpp"
#include "render/Lighting.hpp"
#include "src/app/GameFixture.hpp"

namespace {

using varnel::Clouds;
using varnel::Lighting;
using varnel::LightType;

struct LightOverlay : varnel_test::GameFixture {
  // The chances drawn from now on, in order; 0.5 once they run out.
  std::deque<double> chances;
  void script(std::vector<double> values) {
    chances.assign(values.begin(), values.end());
    quorant::Random::setSource([this] {
      if (chances.empty()) return 0.5;
      const double v = chances.front();
      chances.pop_front();
      return v;
    });
  }
  Lighting& lighting() { return *game->lighting; }
  // The four values of an extra attribute at vertex v of slot q.
  static std::vector<double> attrib(const quorant::QuadPoolEntity& pool, const char* name, int q, int v = 0) {
    const auto& all = pool.extraValues(name);
    const auto at = all.begin() + q * 24 + v * 4;
    return {at, at + 4};
  }
};

TEST_F(LightOverlay, LightsTakeTwoQuadsEachAndGiveThemBack) {
  Lighting& l = lighting();
  l.addLight("blockX3Y4", LightType::TORCH, 3.5, 4.5);
  l.addLight("blockX9Y4", LightType::BLOCK, 9.5, 4.5);
  ASSERT_EQ(l.lQuads.at("blockX3Y4"), 0);
  ASSERT_EQ(l.lQuads.at("blockX9Y4"), 2);
  l.placePendingLights();
  // The torch's halo: 9.2 blocks around the centre, drawing y downward.
  auto halo = l.lEntity->quadAt(0);
  ASSERT_TRUE(halo.has_value());
  EXPECT_NEAR(halo->position.x, 3.5 - 9.2, 1e-9);
  EXPECT_NEAR(halo->position.y, -4.5 - 9.2, 1e-9);
  EXPECT_NEAR(halo->size.x, 18.4, 1e-9);
  EXPECT_EQ(attrib(*l.lEntity, "colori", 0), (std::vector<double>{1, 1, 1, 0.6}));
  // The block light's one-pixel core: both radii 0, outer white at a sixth.
  EXPECT_EQ(attrib(*l.lEntity, "position", 3, 5), (std::vector<double>{0, 0, 0, 0}));
  EXPECT_NEAR(attrib(*l.lEntity, "coloro", 3)[3], 1.0 / 6, 1e-12);
  EXPECT_EQ(attrib(*l.lEntity, "colori", 3), (std::vector<double>{1, 1, 1, 1}));

  // A known id keeps its light where it was.
  l.addLight("blockX3Y4", LightType::DARK, 30, 30);
  EXPECT_NEAR(l.lEntity->quadAt(0)->position.x, 3.5 - 9.2, 1e-9);
  EXPECT_EQ(l.lQuads.size(), 2u);

  l.removeLight("blockX3Y4");
  l.removeLight("nothing here");
  EXPECT_EQ(l.lQuads.count("blockX3Y4"), 0u);
  EXPECT_TRUE(l.lEntity->isFree(0));
  EXPECT_TRUE(l.lEntity->isFree(1));
  // The freed pair is the next light's.
  l.addLight("blockX5Y5", LightType::DARK, 5.5, 5.5);
  EXPECT_EQ(l.lQuads.at("blockX5Y5"), 0);
  EXPECT_EQ(attrib(*l.lEntity, "colori", 0), (std::vector<double>{0, 0, 0, 0.93}));
  EXPECT_NEAR(l.lEntity->quadAt(0)->size.x, 2 * 94.0 / 15, 1e-9);
  EXPECT_NEAR(l.lEntity->quadAt(1)->size.x, 0, 1e-12);  // the dark light's core stays empty
  // A redstone light sits 1/15 of a block lower.
  l.addLight("r", LightType::REDSTONE, 0, 0);
  l.placePendingLights();
  EXPECT_NEAR(l.lEntity->quadAt(l.lQuads.at("r"))->position.y, -9.0 / 4 + 1.0 / 15, 1e-9);

  l.clearLights();
  EXPECT_TRUE(l.lQuads.empty());
  EXPECT_EQ(l.lEntity->numQuads, 0);
  l.addLight("again", LightType::TORCH, 1, 1);
  EXPECT_EQ(l.lQuads.at("again"), 0);
}

// Lights that lengthen the pool wait and are written together (a lake of lava lights thousands
// in one frame): the pool ends exactly as when each is written at once, slots included, and
// removing or clearing lights meanwhile loses none and keeps none that is gone.
TEST_F(LightOverlay, LightsAddedInOneFrameAreWrittenTogetherAsOneByOne) {
  Lighting& batched = lighting();
  Lighting single(*game);
  auto fill = [](Lighting& l, bool each) {
    l.addLight("a", LightType::TORCH, 1.5, 2.5);
    l.addLight("b", LightType::DARK, 3.5, 2.5);
    if (each) l.placePendingLights();
    l.addLight("c", LightType::REDSTONE, 5.5, 2.5);
    l.addLight("a", LightType::BLOCK, 9, 9);  // known: stays a torch at (1.5, 2.5)
    if (each) l.placePendingLights();
    l.addLight("d", LightType::BLOCK, 7.5, 2.5);
    if (each) l.placePendingLights();
  };
  fill(single, true);
  fill(batched, false);
  EXPECT_EQ(batched.lEntity->size(), 0) << "written before the frame";
  EXPECT_FALSE(batched.mapIsWhite()) << "the dark light darkens the map at once";
  EXPECT_EQ(batched.lQuads, single.lQuads);
  batched.placePendingLights();
  ASSERT_EQ(batched.lEntity->size(), 8);
  EXPECT_EQ(batched.lEntity->vertices(), single.lEntity->vertices());
  for (const char* name : {"colori", "coloro", "position"})
    EXPECT_EQ(batched.lEntity->extraValues(name), single.lEntity->extraValues(name)) << name;

  // A light removed while others wait: they are written first, the freed pair goes to the next.
  batched.addLight("e", LightType::TORCH, 11.5, 2.5);
  batched.removeLight("b");
  EXPECT_EQ(batched.lEntity->size(), 10);
  EXPECT_TRUE(batched.lEntity->isFree(2) && batched.lEntity->isFree(3));
  batched.addLight("f", LightType::TORCH, 13.5, 2.5);
  EXPECT_EQ(batched.lQuads.at("f"), 2);
  // Cleared while one waits: nothing of it is written later.
  batched.addLight("g", LightType::TORCH, 15.5, 2.5);
  batched.clearLights();
  batched.update();
  EXPECT_EQ(batched.lEntity->size(), 0);
  EXPECT_TRUE(batched.lQuads.empty());
}

TEST_F(LightOverlay, TheFlashRunsItsFramesOnEvenTicksAndRepeatsAThirdOfTheTime) {
  Lighting& l = lighting();
  l.bgLightPlay();
  EXPECT_EQ(l.lightningFrame, 2);
  l.lightningFrame = 4;
  l.bgLightPlay();  // a running flash is not restarted
  EXPECT_EQ(l.lightningFrame, 4);

  // Odd ticks hold, even ticks advance; past 5 a draw of 0.9 ends it.
  script({0.9});
  l.lightningFrame = 2;
  std::vector<int> seen;
  for (int tick = 1; tick <= 8; ++tick) {
    l.advanceFlash(tick);
    seen.push_back(l.lightningFrame);
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 3, 4, 4, 5, 5, 1}));
  // A draw below a third starts another flash.
  script({0.2});
  l.lightningFrame = 5;
  l.advanceFlash(2);
  EXPECT_EQ(l.lightningFrame, 2);
  l.lightningFrame = 1;
  l.advanceFlash(2);
  EXPECT_EQ(l.lightningFrame, 1);

  // The amounts by frame; outside 1..5 none.
  const double amounts[] = {0, 0.6, 0.333, 0, 0.25};
  for (int f = 1; f <= 5; ++f) {
    l.lightningFrame = f;
    EXPECT_DOUBLE_EQ(l.flashAmount(), amounts[f - 1]);
  }
  l.lightningFrame = 9;
  EXPECT_DOUBLE_EQ(l.flashAmount(), 0);
}

TEST_F(LightOverlay, TheBaseQuadRunsFromTheFlashAtTheTopToTheDarknessAtTheBottom) {
  Lighting& l = lighting();
  l.bgLightAlpha = 1;
  l.lightningFrame = 2;
  l.updateBaseQuad();
  const quorant::QuadPoolEntity& base = *l.bottomEntity;
  for (int v : {0, 2, 3}) EXPECT_NEAR(attrib(base, "coloro", 0, v)[0], 0.6, 1e-12) << v;
  for (int v : {1, 4, 5}) EXPECT_NEAR(attrib(base, "coloro", 0, v)[0], 0, 1e-12) << v;
  l.lightningFrame = 1;
  l.bgLightAlpha = 0.5;
  l.playerFrame = 2;
  l.playerAlpha = 1;
  l.bedFrame = 2;
  l.bedAlpha = 0.7;
  l.updateBaseQuad();
  for (int v = 0; v < 6; ++v) EXPECT_NEAR(attrib(base, "coloro", 0, v)[0], 0.5, 1e-12);
  EXPECT_NEAR(attrib(*l.topEntity, "colori", 0)[3], 1, 1e-12);
  EXPECT_NEAR(attrib(*l.topEntity, "position", 0)[2], 0, 1e-12);
  EXPECT_NEAR(attrib(*l.topEntity, "colori", 1)[3], 0.7, 1e-12);
  l.playerFrame = 1;
  l.playerAlpha = 0.5;
  l.bedFrame = 1;
  l.updateBaseQuad();
  EXPECT_NEAR(attrib(*l.topEntity, "colori", 0)[3], 0.15, 1e-12);
  EXPECT_NEAR(attrib(*l.topEntity, "position", 0)[2], 0.05, 1e-12);
  EXPECT_NEAR(attrib(*l.topEntity, "colori", 1)[3], 0, 1e-12);
  // The player's light is 119.6 pixels across, centred one block above the player.
  auto q = l.topEntity->quadAt(0);
  ASSERT_TRUE(q.has_value());
  EXPECT_NEAR(q->size.x, 119.6, 1e-6);
}

TEST_F(LightOverlay, TheHelmetChoosesMaskAndGlow) {
  Lighting& l = lighting();
  struct Row {
    const char* helmet;
    int frame;
  };
  const Row rows[] = {{"jl", 2}, {"pk", 3}, {"ShadesCap", 1}, {"", 1}};
  for (const Row& r : rows) {
    world->armors = quorant::Dyn::array(
        {*r.helmet ? quorant::Dyn::array({quorant::Dyn(r.helmet), quorant::Dyn(0), quorant::Dyn::map()}) : quorant::Dyn(),
         quorant::Dyn(), quorant::Dyn(), quorant::Dyn()});
    l.update();
    EXPECT_EQ(l.pumpkinFrame, r.frame) << r.helmet;
  }
  world->armors = quorant::Dyn();
  l.update();
  EXPECT_EQ(l.pumpkinFrame, 1);
}

TEST_F(LightOverlay, TheDarknessStepFeedsTheOverlayThePlayersLightAndTheVignette) {
  world->worldY = -150;
  world->worldHeight = 300;
  world->tim = 70;
  game->calculateDarkness();
  EXPECT_NEAR(game->sky.darkness, 0.6, 1e-9);
  EXPECT_NEAR(lighting().bgLightAlpha, 0.63, 1e-9);
  EXPECT_EQ(lighting().playerFrame, 1);
  EXPECT_NEAR(lighting().playerAlpha, 0.2, 1e-9);
  // Before the vignette exists nothing is coloured; it starts at 0.8 and then follows.
  EXPECT_EQ(game->sky.vignetteEntity, nullptr);
  game->renderVignette();
  ASSERT_NE(game->sky.vignetteEntity, nullptr);
  world->tim = 20;
  game->calculateDarkness();
  bool found = false;
  for (const auto& u : game->sky.vignetteEntity->uniforms)
    if (u.name == "coloro") {
      found = true;
      EXPECT_NEAR(u.value.numbers()[3], 0.48, 1e-9);
    }
  EXPECT_TRUE(found);
  world->effects = quorant::Dyn::map();
  world->effects.set("nightvision", quorant::Dyn::map());
  world->tim = 70;
  world->raining = 2;
  game->calculateDarkness();
  EXPECT_NEAR(game->sky.darkness, 0.1, 1e-9);
  EXPECT_EQ(lighting().playerFrame, 2);
  EXPECT_DOUBLE_EQ(lighting().playerAlpha, 1);
}

TEST_F(LightOverlay, TheEndFlashesForFiveFrames) {
  world->sceneNum = 3;
  game->initSky();
  game->sky.bgPlaying = true;
  std::vector<double> offsets;
  for (int i = 0; i < 6; ++i) {
    game->renderSky();
    for (const auto& u : game->sky.background->uniforms)
      if (u.name == "colorOffset" && i < 5) offsets.push_back(u.value.numbers()[0]);
  }
  EXPECT_EQ(offsets, (std::vector<double>{0.25, 0.1875, 0.125, 0.0625, 0}));
  EXPECT_FALSE(game->sky.bgPlaying);
  EXPECT_EQ(game->sky.bgFrame, 0);
}

struct CloudBand : LightOverlay {
  int32_t quality = varnel::GlobalSave::qual;
  void TearDown() override {
    varnel::GlobalSave::qual = quality;
    LightOverlay::TearDown();
  }
};

TEST_F(CloudBand, ColumnSpawnChancesByWeatherAndQuality) {
  varnel::GlobalSave::qual = 3;
  world->raining = 0;
  Clouds clouds(*game, *world);
  // 552 pixels: 23 columns centred at -13, 13, ... (chances of 0.5: no run starts in clear weather).
  EXPECT_EQ(clouds.cloudCols, 23);
  EXPECT_DOUBLE_EQ(clouds.y, -24);
  clouds.clouds.clear();
  struct Row {
    const char* what;
    int raining, quality;
    std::vector<double> draws;
    size_t clouds;
    bool runGoesOn;
  };
  const Row rows[] = {
      // start (below 1/5); three clouds kept (a draw not 0 of 5, then each new cloud's own draw for
      // its opacity); the end draw 0.15 -> 1 of 10
      {"a run starts, three clouds, and ends", 0, 3, {0.1, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.15}, 3, false},
      {"no run in clear weather", 0, 3, {0.5}, 0, false},
      {"low quality: only the lowest", 0, 1, {0.1, 0.5, 0.5}, 1, true},
      {"a cloud left out", 0, 3, {0.1, 0.1, 0.5, 0.5, 0.5, 0.5, 0.5}, 2, true},
      {"thunder always starts a run", 2, 3, {0.99, 0.5, 0.5, 0.5, 0.5}, 3, true},
      {"rain starts a run a third of the time", 1, 3, {0.3, 0.5, 0.5, 0.5, 0.5}, 3, true},
  };
  for (const Row& r : rows) {
    world->raining = r.raining;
    varnel::GlobalSave::qual = r.quality;
    clouds.clouds.clear();
    clouds.startCloud = false;
    clouds.cloudCount = 25.5;
    std::vector<double> draws = r.draws;
    draws.resize(r.draws.size() + 8, 0.5);  // per-cloud alpha and drift chances afterwards
    script(draws);
    clouds.update();
    EXPECT_EQ(clouds.clouds.size(), r.clouds) << r.what;
    EXPECT_EQ(clouds.startCloud, r.runGoesOn) << r.what;
    for (const auto& c : clouds.clouds) {
      EXPECT_DOUBLE_EQ(c.x, -13 + 0.5) << r.what;  // entered at -13 and drifted once
      EXPECT_EQ(c.rain, r.raining > 0) << r.what;
    }
  }
}

TEST_F(CloudBand, CloudsDriftFadeDarkenAndLeave) {
  world->raining = 0;
  script({});
  Clouds clouds(*game, *world);
  clouds.clouds.clear();
  clouds.appendCloud(100, 26);
  clouds.appendCloud(577.5, 0);
  script({0.0, 0.9});  // the first cloud starts fading out, the second does not
  clouds.cloudCount = 0;
  clouds.update();
  ASSERT_EQ(clouds.clouds.size(), 1u);  // the second reached 552 + 26 and went
  EXPECT_TRUE(clouds.clouds[0].alphaDown);
  EXPECT_NEAR(clouds.clouds[0].alpha, 0.99, 1e-12);
  for (int i = 0; i < 150; ++i) clouds.update();
  EXPECT_LE(clouds.clouds.back().alpha, 1e-9);
  EXPECT_FALSE(clouds.clouds.back().alphaDown);
  EXPECT_TRUE(clouds.clouds.back().upTween);
  EXPECT_NEAR(clouds.clouds.back().x, 100 + 151 * 0.5, 1e-9);
  // Paused: nothing moves, but rain still darkens.
  game->set_pawsed(true);
  world->raining = 1;
  const double x = clouds.clouds.back().x;
  clouds.update();
  EXPECT_DOUBLE_EQ(clouds.clouds.back().x, x);
  EXPECT_TRUE(clouds.clouds.back().rain);
  game->set_pawsed(false);
  // No clouds move in the Nether.
  world->sceneNum = 2;
  clouds.update();
  EXPECT_DOUBLE_EQ(clouds.clouds.back().x, x);
  Clouds nether(*game, *world);
  EXPECT_TRUE(nether.clouds.empty());
}

}  // namespace
