// Light and sky drawn on a real GL ES 2 context and read back: the overlay halves the world at
// half darkness, a torch lights the night around it and the lightning brightens the top of the
// screen; and whole frames (sky, world, light, clouds, vignette) at noon, at dusk, at midnight,
// underground, in the Nether and in the End are saved for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../quorant/DrawTestHelpers.hpp"
#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "globalsave/GlobalSave.hpp"
#include "platform/MainThread.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/GLContext.hpp"
#include "quorant/ImageVector.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Random.hpp"
#include "render/Clouds.hpp"
#include "render/Lighting.hpp"
#include "renderers/Textures.hpp"
#include "src/app/GamePictureFixture.hpp"
#include "support/FreshShaderCaches.hpp"
#include "support/KeptPicture.hpp"
#include "support/TraceCapture.hpp"
#include "world/World.hpp"

namespace {

using varnel::Game;
using varnel::LightType;
using varnel::Textures;

constexpr uint32_t SKY_PICTURES_BACKDROP = 0xFFC08040u;

// Two pictures of one size compared colour channel by colour channel (alpha left out: the window
// never shows it): the largest difference, and the pixels that differ by more than `levels`.
struct ChannelDifference {
  int most = 0;
  size_t over = 0;
};
ChannelDifference channelDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int levels) {
  ChannelDifference diff;
  for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
    int d = 0;
    for (size_t k = 0; k < 3; ++k) d = std::max(d, std::abs(a[i + k] - b[i + k]));
    diff.most = std::max(diff.most, d);
    diff.over += d > levels ? 1 : 0;
  }
  return diff;
}

struct SkyPictures : varnel_test::WorldScreenPictureTest {
  SkyPictures() : WorldScreenPictureTest(SKY_PICTURES_BACKDROP) { expectCleanShaders = true; }

  // A hilly overworld of height 100: stone, dirt and grass, the player on a hilltop at x 30.
  void makeWorld(int32_t sceneNum, const char* ground, const char* top) {
    world = std::make_shared<varnel::World>();
    world->cheats = false;
    world->worldWidth = 60;
    world->worldHeight = 100;
    world->sceneNum = sceneNum;
    for (int32_t x = 0; x < 60; ++x) {
      const auto surface = static_cast<int32_t>(92 + 4 * std::sin(x * 0.25) + 2 * std::sin(x * 0.61));
      for (int32_t y = 0; y <= surface; ++y)
        world->setFG(x, y, y == surface ? top : (y > surface - 3 && sceneNum == 1 ? "dt" : ground));
    }
  }
  void makeGame(double x, double height) {
    world->worldX = x;
    world->worldY = -height;
    game = std::make_shared<Game>(world, scene);
    game->camera.set(x, -height);
    game->zoom = 30;
  }
  quorant::Ref<quorant::Image> frame() { return wholeFrame(); }
  // The second frame: the vignette has taken the darkness by then.
  quorant::Ref<quorant::Image> picture(const char* name) {
    frame();
    auto image = frame();
    EXPECT_FALSE(varnel_test::savePicture(*image, name).empty()) << name;
    return image;
  }
  static int brightness(const varnel_test::Rgba& c) { return c[0] + c[1] + c[2]; }
  // The largest difference of one channel between two scene images of one size.
  static int largestDifference(const quorant::Image& a, const quorant::Image& b) {
    int most = 0;
    for (size_t i = 0; i < a.data->bytes.size(); ++i) most = std::max(most, std::abs(a.data->bytes[i] - b.data->bytes[i]));
    return most;
  }
  // Puts the drifting clouds and the chances back where they stand now, each time it is called:
  // two frames to compare see the same clouds.
  std::function<void()> holdClouds() {
    varnel::Clouds& c = *game->sky.clouds;
    return [&c, drift = c.clouds, count = c.cloudCount, cols = c.cloudCols, starting = c.startCloud] {
      c.clouds = drift;
      c.cloudCount = count;
      c.cloudCols = cols;
      c.startCloud = starting;
      quorant::Random::reset(29);
    };
  }
  // The draw calls `draw` makes and the scene it leaves, read back.
  std::pair<uint64_t, quorant::Ref<quorant::Image>> drawn(const std::function<void()>& draw) {
    const uint64_t before = quorant::Quorant::gl->counts().draws;
    scene->clear();
    draw();
    scene->render();
    return {quorant::Quorant::gl->counts().draws - before, varnel_test::keptPicture(*scene)};
  }
};

TEST_F(SkyPictures, HalfDarknessHalvesTheWorldAndATorchAndLightningBrightenIt) {
  makeWorld(1, "r", "dtg");
  makeGame(30, 99);
  // The light overlay alone over the backdrop.
  auto overlay = [&] {
    scene->clear();
    game->lighting->update();
    scene->render();
    return varnel_test::keptPicture(*scene);
  };
  game->lighting->bgLightAlpha = 0.5;
  game->lighting->playerAlpha = 0;
  auto half = overlay();
  for (auto [x, y] : {std::pair{3, 3}, {276, 207}, {548, 410}, {100, 300}})
    EXPECT_TRUE(varnel_test::near(varnel_test::sceneAt(*half, x, y), {0x60, 0x40, 0x20, 0xFF}, 2))
        << x << "," << y << " " << varnel_test::show(varnel_test::sceneAt(*half, x, y));

  // A torch three blocks right of the camera at night: bright at its centre, fading with distance.
  game->lighting->bgLightAlpha = 0.99;
  game->lighting->addLight("blockX33Y99", LightType::TORCH, 33.5, 99.5);
  auto lit = overlay();
  const int centre = brightness(varnel_test::sceneAt(*lit, 276 + 105, 207 - 15));
  const int near = brightness(varnel_test::sceneAt(*lit, 276 + 105 + 90, 207 - 15));
  const int far = brightness(varnel_test::sceneAt(*lit, 20, 400));
  EXPECT_GT(centre, 384 * 95 / 100);  // the backdrop's channels add up to 384
  EXPECT_GT(centre, near);
  EXPECT_GT(near, far);
  EXPECT_LT(far, 8);

  // A dark light by day darkens its middle by 93 %.
  game->lighting->clearLights();
  game->lighting->bgLightAlpha = 0;
  game->lighting->addLight("dark", LightType::DARK, 30.5, 99.5);
  auto dark = overlay();
  EXPECT_TRUE(varnel_test::near(varnel_test::sceneAt(*dark, 276 + 15, 207 - 15), {0x0D, 0x09, 0x04, 0xFF}, 3))
      << varnel_test::show(varnel_test::sceneAt(*dark, 276 + 15, 207 - 15));
  game->lighting->clearLights();

  // A flash at full darkness: 0.6 at the top edge, nothing at the bottom.
  game->lighting->bgLightAlpha = 1;
  game->lighting->lightningFrame = 2;
  world->tick = 1;
  auto flash = overlay();
  EXPECT_TRUE(varnel_test::near(varnel_test::sceneAt(*flash, 276, 0), {0x73, 0x4D, 0x26, 0xFF}, 3))
      << varnel_test::show(varnel_test::sceneAt(*flash, 276, 0));
  EXPECT_LT(brightness(varnel_test::sceneAt(*flash, 276, 413)), 6);

  // A block light's one-pixel core draws without fault (its gradient has no width).
  game->lighting->lightningFrame = 1;
  game->lighting->bgLightAlpha = 0.99;
  game->lighting->addLight("block", LightType::BLOCK, 30.5, 99.5);
  auto block = overlay();
  EXPECT_GT(brightness(varnel_test::sceneAt(*block, 276 + 15, 207 - 15)), 384 / 3);
}

TEST_F(SkyPictures, LayersThatShowNothingAreLeftOutAndTheFrameStaysTheSame) {
  makeWorld(1, "r", "dtg");
  world->setFG(31, 97, "th");
  makeGame(30, 99);
  game->sky.keepStillBands = false;  // every layer its own draw, to count them
  game->lighting->addLight("blockX31Y97", LightType::TORCH, 31.5, 97.5);

  // By day the stars and the near glow are faded out: drawn all the same they change no pixel; at
  // night both draw.
  world->tim = 20;
  frame();
  auto [noonDraws, noon] = drawn([&] { wholeFrame(); });
  auto [forcedDraws, forced] = drawn([&] {
    wholeFrame([&] {
      scene->draw(game->sky.stars);
      scene->draw(game->sky.closeGradient);
    });
  });
  EXPECT_EQ(forcedDraws, noonDraws + 2);
  EXPECT_EQ(largestDifference(*noon, *forced), 0);
  world->tim = 70;
  frame();
  auto [nightDraws, night] = drawn([&] { wholeFrame(); });
  EXPECT_EQ(nightDraws, noonDraws + 2);

  // A light map that would be white all over (no darkness; the torch only brightens) neither
  // builds the map nor covers the world; each thing that darkens the map brings both back.
  game->lighting->bgLightAlpha = 0;
  game->lighting->playerAlpha = 0;
  auto [whiteDraws, white] = drawn([&] { game->lighting->update(); });
  EXPECT_EQ(whiteDraws, 0u);
  auto [backdropDraws, backdrop] = drawn([] {});
  EXPECT_EQ(largestDifference(*white, *backdrop), 0);
  const std::vector<std::pair<const char*, std::function<void(bool)>>> darkeners = {
      {"a dark light",
       [&](bool on) {
         if (on) game->lighting->addLight("dark", LightType::DARK, 30.5, 99.5);
         else game->lighting->removeLight("dark");
       }},
      {"a pumpkin on the head",
       [&](bool on) {
         world->armors = on ? quorant::Dyn::array({quorant::Dyn::array({"pk", 1, 0})}) : quorant::Dyn::array();
       }},
      {"the bed's fade",
       [&](bool on) {
         game->lighting->bedFrame = on ? 2 : 1;
         game->lighting->bedAlpha = on ? 0.5 : 0;
       }},
      {"the general darkness", [&](bool on) { game->lighting->bgLightAlpha = on ? 0.5 : 0; }},
  };
  for (const auto& [name, set] : darkeners) {
    set(true);
    auto [darkDraws, dark] = drawn([&] { game->lighting->update(); });
    EXPECT_GT(darkDraws, 0u) << name;
    EXPECT_GT(largestDifference(*dark, *backdrop), 20) << name;
    set(false);
    EXPECT_EQ(drawn([&] { game->lighting->update(); }).first, 0u) << name << " gone";
  }
}

// The tree strip's clear rows above the tree tops are left out of its quad: the same frame to the
// pixel by day and by night, on the hill and high above it (where the strip is below the view and
// not drawn at all), in fewer pixels.
TEST_F(SkyPictures, TheTreeStripLeavesOutItsClearRowsAndTheFrameStaysTheSame) {
  makeWorld(1, "r", "dtg");
  makeGame(30, 99);
  for (const double height : {99.0, 140.0}) {
    world->worldY = -height;
    game->camera.set(30, -height);
    for (int32_t tim : {20, 70}) {
      world->tim = tim;
      frame();
      const std::function<void()> sameClouds = holdClouds();
      game->sky.cropTrees = false;
      auto [wholeDraws, whole] = drawn([&] { wholeFrame(); });
      sameClouds();
      game->sky.cropTrees = true;
      auto [croppedDraws, cropped] = drawn([&] { wholeFrame(); });
      EXPECT_EQ(largestDifference(*whole, *cropped), 0) << "height " << height << ", tim " << tim;
      EXPECT_EQ(croppedDraws, wholeDraws - (height > 120 ? 1 : 0)) << "height " << height << ", tim " << tim;
    }
  }
}

// The light map drawn small and read smooth against the map at the scene's full size, in the
// scenes where the overlay shows: dusk and night on the hill with a torch, a glowstone and a dark
// light, a flash, and a cave lit by torches with the player's own light. The world under the
// overlay is the same; only the overlay's rounding and its sampling between texels differ. With
// a jack o'lantern on the head the map is drawn at full size all the same: its mask has edges.
// At dusk and at night the still layers behind the trees are kept as one picture: the frame is
// the same to the pixel as with each layer drawn, the picture is drawn again only when a layer
// in it changed, and a frame in between draws it with one quad.
TEST_F(SkyPictures, TheStillSkyIsKeptAsOnePictureAndTheFrameStaysTheSame) {
  makeWorld(1, "r", "dtg");
  makeGame(30, 99);
  world->tick = 7;  // no timed update of the sky's layers falls on this tick
  for (int32_t tim : {49, 70}) {
    world->tim = tim;
    frame();
    const std::function<void()> sameClouds = holdClouds();
    game->sky.keepStillBands = false;
    auto [layerDraws, layers] = drawn([&] { wholeFrame(); });
    sameClouds();
    game->sky.keepStillBands = true;
    auto [keptDraws, kept] = drawn([&] { wholeFrame(); });
    EXPECT_EQ(largestDifference(*layers, *kept), 0) << "tim " << tim;
    EXPECT_EQ(keptDraws, layerDraws + 1) << "tim " << tim;  // the layers into the picture, then it

    // Nothing changed: the sky draws the kept picture and the trees, and no layer again.
    const int64_t drawnBefore = game->sky.stillBandsDrawn();
    auto [stillDraws, still] = drawn([&] { game->renderSky(); });
    EXPECT_EQ(stillDraws, 2u) << "tim " << tim;
    EXPECT_EQ(game->sky.stillBandsDrawn(), drawnBefore);
    // The far sky painted with the same darkness leaves it current; the next change of the
    // stars' turn draws it again.
    game->updateFarGradient();
    game->renderSky();
    EXPECT_EQ(game->sky.stillBandsDrawn(), drawnBefore);
    game->updateCelestialBodies();
    game->renderSky();
    EXPECT_EQ(game->sky.stillBandsDrawn(), drawnBefore + 1);
  }
  // By day the far sky and the sun draw as they are: no picture is kept.
  world->tim = 20;
  frame();
  const int64_t byDay = game->sky.stillBandsDrawn();
  frame();
  EXPECT_EQ(game->sky.stillBandsDrawn(), byDay);
}

TEST_F(SkyPictures, TheSmallLightMapGivesTheFullSizedMapsPictureWithinAFewLevels) {
  makeWorld(1, "r", "dtg");
  world->setFG(31, 97, "th");
  for (int32_t x = 22; x < 40; ++x)
    for (int32_t y = 58; y < 64; ++y) world->setFG(x, y, "air");
  makeGame(30, 99);
  game->lighting->addLight("blockX31Y97", LightType::TORCH, 31.5, 97.5);
  game->lighting->addLight("glow", LightType::BLOCK, 26.5, 96.5);
  game->lighting->addLight("dark", LightType::DARK, 36.5, 98.5);
  struct Case {
    const char* name;
    std::function<void()> set;
  };
  const std::vector<Case> cases = {
      {"dusk", [&] { world->tim = 49; }},
      {"night", [&] { world->tim = 70; }},
      {"flash",
       [&] {
         world->tim = 70;
         game->lighting->lightningFrame = 2;
         world->tick = 1;
       }},
      {"lantern",
       [&] {
         game->lighting->lightningFrame = 1;
         world->armors = quorant::Dyn::array({quorant::Dyn::array({"jl", 1, 0})});
       }},
      {"cave",
       [&] {
         world->armors = quorant::Dyn::array();
         world->tim = 20;
         world->worldX = 30;
         world->worldY = -60;
         for (int32_t x = 23; x < 40; x += 5)
           game->lighting->addLight("blockX" + std::to_string(x) + "Y58", LightType::TORCH, x + 0.5, 58.5);
         game->camera.set(30, -60);
       }},
  };
  for (const Case& c : cases) {
    c.set();
    const std::function<void()> sameClouds = holdClouds();
    auto shot = [&](bool full) {
      sameClouds();
      game->lighting->fullSizeMap = full;
      if (c.name == std::string("flash")) game->lighting->lightningFrame = 2;
      return picture((std::string("light-") + c.name + (full ? "-full.png" : "-small.png")).c_str());
    };
    auto full = shot(true);
    auto small = shot(false);
    const auto& a = full->data->bytes;
    ASSERT_EQ(a.size(), small->data->bytes.size());
    const auto [most, over2] = channelDifference(a, small->data->bytes, 2);
    // Within a few levels where the map's gradients are steepest (a torch's core, the player's
    // light, a dark light's rim), one level or two everywhere else.
    EXPECT_LE(most, c.name == std::string("lantern") ? 0 : 6) << c.name;
    EXPECT_LE(over2, a.size() / 4 / 1000) << c.name << ": " << over2 << " pixels over two levels";
  }
}

// The vignette drawn into the light map against the vignette drawn over the scene: at noon (the
// faint darkness of daylight still builds the map), at night with a torch, in a lit cave and
// with a jack o'lantern (the full-sized map). Only the map's rounding and its sampling between
// texels differ; the scene itself is spared one whole fill. With no map the sky draws it.
TEST_F(SkyPictures, TheVignetteInTheLightMapGivesTheSameDarkCornersWithinAFewLevels) {
  makeWorld(1, "r", "dtg");
  world->setFG(31, 97, "th");
  for (int32_t x = 22; x < 40; ++x)
    for (int32_t y = 58; y < 64; ++y) world->setFG(x, y, "air");
  makeGame(30, 99);
  game->lighting->addLight("blockX31Y97", LightType::TORCH, 31.5, 97.5);
  struct Case {
    const char* name;
    std::function<void()> set;
  };
  const std::vector<Case> cases = {
      {"noon", [&] { world->tim = 20; }},
      {"night", [&] { world->tim = 70; }},
      {"cave",
       [&] {
         world->worldX = 30;
         world->worldY = -60;
         for (int32_t x = 23; x < 40; x += 5)
           game->lighting->addLight("blockX" + std::to_string(x) + "Y58", LightType::TORCH, x + 0.5, 58.5);
         game->camera.set(30, -60);
       }},
      {"lantern",
       [&] {
         world->armors = quorant::Dyn::array({quorant::Dyn::array({"jl", 1, 0})});
       }},
  };
  for (const Case& c : cases) {
    c.set();
    const std::function<void()> sameClouds = holdClouds();
    frame();  // the vignette made and darkened
    auto shot = [&](bool folded) {
      sameClouds();
      game->lighting->foldVignette = folded;
      auto taken = drawn([&] { wholeFrame(); });
      const std::string name = std::string("vignette-") + c.name + (folded ? "-in-map.png" : "-over-scene.png");
      EXPECT_FALSE(varnel_test::savePicture(*taken.second, name.c_str()).empty()) << name;
      return taken;
    };
    auto [overDraws, over] = shot(false);
    auto [foldedDraws, folded] = shot(true);
    EXPECT_EQ(foldedDraws, overDraws) << c.name;  // one quad moves from the scene to the map
    const auto& a = over->data->bytes;
    ASSERT_EQ(a.size(), folded->data->bytes.size());
    const auto [most, over1] = channelDifference(a, folded->data->bytes, 1);
    // The map's 8 bits and its sampling between texels: at most three levels where the world is
    // brightest, one level nearly everywhere.
    EXPECT_LE(most, 3) << c.name;
    EXPECT_LE(over1, a.size() / 4 / 100) << c.name << ": " << over1 << " pixels over one level";
  }
  // A white map is not drawn: the vignette goes over the scene as before.
  game->lighting->foldVignette = true;
  world->armors = quorant::Dyn::array();
  game->lighting->bgLightAlpha = 0;
  game->lighting->playerAlpha = 0;
  game->lighting->update();
  EXPECT_FALSE(game->lighting->takeFoldedVignette());
}

TEST_F(SkyPictures, DayDuskNightUndergroundNetherAndEnd) {
  makeWorld(1, "r", "dtg");
  world->setFG(31, 97, "th");
  // A cave under the hill, with a torch.
  for (int32_t x = 22; x < 40; ++x)
    for (int32_t y = 58; y < 64; ++y) world->setFG(x, y, "air");
  world->setFG(33, 58, "th");
  makeGame(30, 99);
  game->lighting->addLight("blockX31Y97", LightType::TORCH, 31.5, 97.5);

  world->tim = 20;
  auto noon = picture("sky-noon.png");
  world->tim = 40;
  auto dusk = picture("sky-dusk.png");
  world->tim = 70;
  auto night = picture("sky-midnight.png");
  // Noon's sky is blue at the top, the night's far darker; the torch lights its hill at night.
  const varnel_test::Rgba noonSky = varnel_test::sceneAt(*noon, 276, 30);
  EXPECT_GT(noonSky[2], noonSky[0]) << varnel_test::show(noonSky);
  EXPECT_GT(brightness(noonSky), 3 * brightness(varnel_test::sceneAt(*night, 276, 30)));
  EXPECT_GT(brightness(varnel_test::sceneAt(*night, 276 + 45, 207 + 45)),
            2 * brightness(varnel_test::sceneAt(*night, 30, 400)) + 10);
  // At dusk the horizon glows warmer than at noon.
  const varnel_test::Rgba duskLow = varnel_test::sceneAt(*dusk, 20, 230);
  const varnel_test::Rgba noonLow = varnel_test::sceneAt(*noon, 20, 230);
  EXPECT_GT(duskLow[0] - duskLow[2], noonLow[0] - noonLow[2]);

  // Underground in the cave by day: dark but by the torch.
  world->tim = 20;
  world->worldX = 30;
  world->worldY = -60;
  game->lighting->addLight("blockX33Y58", LightType::TORCH, 33.5, 58.5);
  game->camera.set(30, -60);
  auto cave = picture("sky-underground.png");
  EXPECT_NEAR(game->sky.darkness, 0.9, 1e-9);
  EXPECT_GT(brightness(varnel_test::sceneAt(*cave, 276 + 105, 207 + 45)),
            3 * brightness(varnel_test::sceneAt(*cave, 10, 10)) + 10);

  game.reset();
  makeWorld(2, "n", "n");
  world->setFG(30, 95, "glow");
  makeGame(30, 99);
  game->lighting->addLight("blockX30Y95", LightType::BLOCK, 30.5, 95.5);
  auto nether = picture("sky-nether.png");
  EXPECT_NEAR(game->sky.darkness, 0.5, 1e-9);
  const varnel_test::Rgba netherSky = varnel_test::sceneAt(*nether, 100, 250);
  EXPECT_GT(netherSky[0], netherSky[2] + 10) << varnel_test::show(netherSky);

  game.reset();
  makeWorld(3, "es", "es");
  makeGame(30, 99);
  auto end = picture("sky-end.png");
  EXPECT_NEAR(game->sky.darkness, 0.42, 1e-9);
  const varnel_test::Rgba endSky = varnel_test::sceneAt(*end, 276, 40);
  EXPECT_GT(endSky[2], endSky[1]) << varnel_test::show(endSky);
}

}  // namespace
