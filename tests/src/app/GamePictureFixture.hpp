// A world screen drawn on a real GL ES 2 context and read back: the block table, a canvas of the
// window's size (or a larger one) over one backdrop colour, an empty world, and the resets every
// such test needs.
// A test loads the images it draws with in loadImages(); whether it builds the Game in SetUp or
// per test is its own choice.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../../quorant/DrawTestHelpers.hpp"
#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "blockdata/Colors.hpp"
#include "globalsave/GlobalSave.hpp"
#include "platform/MainThread.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Random.hpp"
#include "render/Clouds.hpp"
#include "render/Lighting.hpp"
#include "renderers/EntityPool.hpp"
#include "renderers/Q_Base.hpp"
#include "renderers/Textures.hpp"
#include "support/FreshShaderCaches.hpp"
#include "support/KeptPicture.hpp"
#include "support/TraceCapture.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"
#include "world/World.hpp"

namespace varnel_test {

class GamePictureTest : public RealGLTest {
 protected:
  explicit GamePictureTest(uint32_t backdrop, int width = 552, int height = 414)
      : backdropColor(backdrop), canvasWidth(width), canvasHeight(height) {}

  // Queues the images this test draws with; the decodes are waited for after it.
  virtual void loadImages() {}

  void SetUp() override {
    RealGLTest::SetUp();
    if (IsSkipped()) return;
    varnel::BlockData::reset();
    varnel::BlockData::generateBlockData();
    loadImages();
    quorant::AssetManager::waitForDecodes();
    platform::MainThread::runPosted();
    scene = canvas(canvasWidth, canvasHeight, backdropColor);
    world = std::make_shared<varnel::World>();
    world->cheats = false;
  }
  void TearDown() override {
    game.reset();
    world.reset();
    if (expectCleanShaders) expectNoShaderErrors();
    varnel::TextCache::resetStatics();
    varnel::Fonts::resetStatics();
    varnel::Textures::reset();
    quorant::AssetManager::reset();
    varnel::BlockData::reset();
    varnel::Game::resetStatics();
    RealGLTest::TearDown();
  }

  // Set by a test whose pictures must come from shaders that all compiled and linked.
  bool expectCleanShaders = false;
  FreshShaderCaches fresh;
  std::shared_ptr<varnel::World> world;
  std::shared_ptr<varnel::Game> game;
  quorant::Ref<quorant::Scene> scene;

 private:
  uint32_t backdropColor;
  int canvasWidth;
  int canvasHeight;
};

// The world's blocks drawn through the render chunks over one backdrop colour: the block atlas
// built, an empty 40 x 20 world, a world screen at zoom 30 made by `makeGame`, one frame of the
// chunks (and any extra pools) read back, and where a block's texels land on the screen.
class ChunkPictureTest : public GamePictureTest {
 protected:
  explicit ChunkPictureTest(uint32_t backdrop, int width = 552, int height = 414)
      : GamePictureTest(backdrop, width, height) {}

  void loadImages() override { varnel::Textures::texturePackInit(); }
  void SetUp() override {
    GamePictureTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(varnel::Textures::texturePackCheckImages());
    world->worldWidth = 40;
    world->worldHeight = 20;
  }
  void makeGame(double cameraX, double cameraY) {
    game = std::make_shared<varnel::Game>(world, scene);
    game->camera.set(cameraX, cameraY);
    game->zoom = 30;
  }
  // makeGame, as the world screen that renderers ask (neighbours, the tick, the scene), at 50
  // frames a second.
  void makeOpenGame(double cameraX, double cameraY) {
    makeGame(cameraX, cameraY);
    varnel::Game::set_fps(50);
  }
  // The renderer pictures' world: makeOpenGame over the lower left of the world (cells 0 to 18
  // across, 0 to 13 up, on the window's canvas), and the renderers' random draws (turned dirt,
  // mirrored plants, facings, flames) from `source` when one is given, until the test ends.
  void openRendererWorld(std::function<double()> source = {}) {
    makeOpenGame(9.2, -7.4);
    if (source) quorant::Random::setSource(std::move(source));
  }
  // A block with its stored states (set first: the block reads them when it is made).
  void put(int32_t x, int32_t y, const char* id, quorant::Dyn states1 = {}, quorant::Dyn states2 = {}) {
    if (!states1.isNull()) world->states.set(x, y, states1);
    if (!states2.isNull()) world->states2.set(x, y, states2);
    world->setFG(x, y, id);
  }
  // The plant renderers' row from column x0 on row y: flowers and small plants (x0 to x0 + 7), a
  // shrub (x0 + 9), a cactus column three high and a lone cactus, three pumpkin stems facing
  // right (growing, growing, grown), a pumpkin (x0 + 15) and a melon, and a grown melon stem on
  // the melon's right facing it. The ground under it is the test's.
  void plantRow(int32_t x0, int32_t y) {
    const char* plants[] = {"fw1", "fw2", "ms1", "ms2", "lgr", "ds", "gasd", "shrub"};
    for (int32_t i = 0; i < 8; ++i) put(x0 + i, y, plants[i]);
    put(x0 + 9, y, "shrub");
    for (int32_t up = 0; up < 3; ++up) put(x0 + 10, y + up, "ct");
    put(x0 + 11, y, "ct");
    const int growth[] = {3, 5, 7};
    for (int32_t i = 0; i < 3; ++i) {
      world->wheat.set(x0 + 12 + i, y, quorant::Dyn(growth[i]));
      put(x0 + 12 + i, y, "pseed", quorant::Dyn(1));
    }
    put(x0 + 15, y, "pk");
    put(x0 + 16, y, "mel");
    world->wheat.set(x0 + 17, y, quorant::Dyn(7));
    put(x0 + 17, y, "wseed", quorant::Dyn(-1));
  }
  // What the compass and clock icons read: the overworld, the player at (10, -10) with the spawn
  // point up and to their right, the morning (time 12).
  void dialsMorning() {
    world->sceneNum = 1;
    world->worldX = 10;
    world->worldY = -10;
    world->spawnPoint = quorant::Point(20, -20);
    world->tim = 12;
  }
  // One of an item, with its extras.
  static quorant::Dyn item(const char* type, quorant::Dyn extras = {}) {
    return quorant::Dyn::array({quorant::Dyn(type), quorant::Dyn(1), quorant::Dyn(0), std::move(extras)});
  }
  // Item extras naming the item's kind: a colour, a potion, a mob.
  static quorant::Dyn typed(const char* type) { return quorant::Dyn::record({{"type", quorant::Dyn(type)}}); }
  // One frame of the world with every entity pool over it (the entities' own quads, as each one's
  // render left them), read back.
  quorant::Ref<quorant::Image> frameWithEntityPools() {
    scene->clear();
    game->renderWorld();
    for (auto& [id, pool] : game->worldView.entityPools) pool->renderTo(game->worldCamera(), *scene);
    scene->render();
    return varnel_test::keptPicture(*scene);
  }
  // The pixels of the box of half-side `r` round a world point (blocks, y downward) whose colour
  // is not the backdrop's, the camera where it stands.
  int drawnAround(const quorant::Image& picture, double x, double y, Rgba backdrop, int r = 6) const {
    const double cx = scene->get_width() / 2.0 + (x - game->camera.x) * game->zoom;
    const double cy = scene->get_height() / 2.0 + (y - game->camera.y) * game->zoom;
    int n = 0;
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx)
        n += near(sceneAt(picture, static_cast<int>(cx) + dx, static_cast<int>(cy) + dy), backdrop, 3) ? 0 : 1;
    return n;
  }
  // One frame of the world alone over the backdrop, then the extra pools over it, read back.
  quorant::Ref<quorant::Image> frame(const std::vector<quorant::Ref<quorant::QuadPoolEntity>>& extra = {}) {
    scene->clear();
    game->renderWorld();
    for (const auto& pool : extra) scene->draw(pool);
    scene->render();
    return varnel_test::keptPicture(*scene);
  }
  // Where the centre of texel (tx, ty) of block (x, y) lands on the screen, as the chunks place it.
  quorant::Point screenOf(int32_t x, int32_t y, double tx, double ty) const {
    const double sx = std::floor(-game->camera.x * game->zoom) / game->zoom;
    const double sy = std::floor(-game->camera.y * game->zoom) / game->zoom;
    return quorant::Point((x + sx + (tx + 0.5) / 16) * game->zoom + scene->get_width() / 2.0,
                          (-y - 1 + sy + (ty + 0.5) / 16) * game->zoom + scene->get_height() / 2.0);
  }
  // The screen's colour at texel (tx, ty) of block (x, y).
  Rgba screenTexel(const quorant::Image& picture, int32_t x, int32_t y, double tx, double ty) const {
    const quorant::Point p = screenOf(x, y, tx, ty);
    return sceneAt(picture, static_cast<int>(p.x), static_cast<int>(p.y));
  }
  // The atlas texel (sx, sy) of a texture, ARGB.
  static uint32_t atlasTexel(std::string_view texture, std::optional<std::string_view> state, int sx, int sy) {
    const quorant::Rectangle& clip = varnel::Textures::getTexture(texture, state);
    return varnel::Textures::blockTextures->data->getPixel32(static_cast<int32_t>(clip.x) + sx,
                                                             static_cast<int32_t>(clip.y) + sy);
  }
  static Rgba opaque(uint32_t argb) {
    return {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8), static_cast<uint8_t>(argb), 0xFF};
  }
  // The atlas texel (sx, sy) of a texture multiplied by a colour of the table and a factor, as
  // the block shader tints it.
  static Rgba tintedTexel(std::string_view texture, std::optional<std::string_view> state, int sx, int sy,
                          std::string_view colour, double factor = 1) {
    const Rgba t = opaque(atlasTexel(texture, state, sx, sy));
    const quorant::Dyn c = varnel::Colors::colors.get(colour);
    auto channel = [&](uint8_t v, std::string_view key) {
      return static_cast<uint8_t>(std::lround(v * factor * c.get(key).asFloat()));
    };
    return {channel(t[0], varnel::Colors::KEY_R), channel(t[1], varnel::Colors::KEY_G),
            channel(t[2], varnel::Colors::KEY_B), 0xFF};
  }
  // Whether block (x, y) shows the atlas texel (sx, sy) of a texture at its texel (tx, ty).
  bool shows(const quorant::Image& picture, int32_t x, int32_t y, int tx, int ty, std::string_view texture,
             std::optional<std::string_view> state, int sx, int sy) const {
    return near(screenTexel(picture, x, y, tx, ty), opaque(atlasTexel(texture, state, sx, sy)), 3);
  }
  // The first opaque texel of a texture, scanning rows from the top; (-1, -1) when none.
  static std::pair<int, int> firstOpaque(std::string_view texture, std::optional<std::string_view> state) {
    for (int ty = 0; ty < 16; ++ty)
      for (int tx = 0; tx < 16; ++tx)
        if ((atlasTexel(texture, state, tx, ty) >> 24) == 0xFF) return {tx, ty};
    return {-1, -1};
  }
  // How many of a block's 16 x 16 texels show (within a small rounding) the texture's opaque
  // texels at the place the chunks put them.
  int matchingTexels(const quorant::Image& picture, int32_t x, int32_t y, std::string_view texture) const {
    int same = 0;
    for (int ty = 0; ty < 16; ++ty)
      for (int tx = 0; tx < 16; ++tx) {
        const uint32_t t = atlasTexel(texture, std::nullopt, tx, ty);
        if ((t >> 24) != 0xFF) continue;  // partly clear texels blend with the backdrop
        if (near(screenTexel(picture, x, y, tx, ty), opaque(t), 3)) ++same;
      }
    return same;
  }
  // An item view of a renderer class at (x, y) of the item icons' pool, drawn from the item.
  varnel::Q_Base& itemView(std::string_view renderer, const quorant::Dyn& item, double x, double y) {
    if (!itemIcons) itemIcons = varnel::Textures::makeAtlasPool();
    quorant::Ref<quorant::Object> made = quorant::ClassRegistry::create(renderer);
    quorant::Ref<varnel::Q_Base> view(dynamic_cast<varnel::Q_Base*>(made.get()));
    EXPECT_TRUE(view) << renderer;
    if (!view) view = quorant::makeRef<varnel::Q_Base>();
    view->construct(itemIcons, x, y);
    view->access = game ? &game->access : nullptr;  // drawn as the world screen draws its items
    view->fromItem(item);
    view->update();
    itemViews.push_back(view);
    return *view;
  }
  // The item icons' pool, `scale` screen pixels a unit, its origin at screen (x, y).
  quorant::Ref<quorant::QuadPoolEntity> itemIconsAt(double scale, double x, double y) {
    if (!itemIcons) itemIcons = varnel::Textures::makeAtlasPool();
    quorant::Matrix4& t = itemIcons->transform;
    t.reset();
    t.scale(scale, scale, scale);
    t.translate(x, y);
    return itemIcons;
  }
  static int opaqueTexels(std::string_view texture) {
    int n = 0;
    for (int ty = 0; ty < 16; ++ty)
      for (int tx = 0; tx < 16; ++tx)
        if ((atlasTexel(texture, std::nullopt, tx, ty) >> 24) == 0xFF) ++n;
    return n;
  }
  void TearDown() override {
    quorant::Random::reset();
    itemViews.clear();
    itemIcons = nullptr;
    GamePictureTest::TearDown();
  }

  quorant::Ref<quorant::QuadPoolEntity> itemIcons;
  std::vector<quorant::Ref<varnel::Q_Base>> itemViews;
};

// A world screen drawn whole, as its frame draws it: the block atlas and the sky's images, the
// best quality, the gameplay random source seeded, and `wholeFrame` for sky, world, light,
// clouds and vignette in the screen's order.
class WorldScreenPictureTest : public GamePictureTest {
 protected:
  explicit WorldScreenPictureTest(uint32_t backdrop) : GamePictureTest(backdrop) {}

  void loadImages() override {
    varnel::Textures::texturePackInit();
    for (const char* name : {"world/sun_and_moon", "world/stars", "backgrounds/background_trees",
                             "backgrounds/nether_bg", "backgrounds/ender_bg", "world/pumpkin_overlay"}) {
      const std::string path = std::string("assets/images/") + name + ".png";
      const std::string id = std::string(name).substr(std::string(name).find('/') + 1);
      quorant::AssetManager::loadImage(path, id);
    }
  }
  void SetUp() override {
    GamePictureTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(varnel::Textures::texturePackCheckImages());
    varnel::GlobalSave::qual = 3;
    quorant::Random::reset(29);
  }
  void TearDown() override {
    varnel::GlobalSave::qual = quality;
    quorant::Random::reset();
    GamePictureTest::TearDown();
  }

  // One whole frame, in the world screen's order, read back; `extra` queues more before it is
  // drawn.
  quorant::Ref<quorant::Image> wholeFrame(const std::function<void()>& extra = {}) {
    scene->clear();
    game->calculateDarkness();
    game->updateFarGradient();
    game->updateCloseGradient();
    game->updateCelestialBodies();
    game->renderSky();
    game->renderWorld();
    game->lighting->update();
    game->sky.clouds->update();
    game->renderVignette();
    if (extra) extra();
    scene->render();
    return varnel_test::keptPicture(*scene);
  }

 private:
  int32_t quality = varnel::GlobalSave::qual;
};

}  // namespace varnel_test
