// The upload wizard's previews of the picked skin, so that a fault in the picture shows before it
// is sent: every animation in little landscapes (step 1), the head area of three poses eight
// times enlarged (step 2), and the walk above the whole strip (step 5).
//
// Every quad is made again each frame in the pooled entities (emptied first, finished last); a
// scene's windows are quads cut to the window's rectangle, no stencil and no render target.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "contract/AppShell.hpp"
#include "quorant/Matrix4.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Vector3.hpp"
#include "renderers/Textures.hpp"
#include "screens/Menu_Settings.hpp"

namespace varnel {

namespace menu_settings_upload_scenes_detail {

using quorant::Point;
using quorant::Rectangle;

// The skin's poses: cells of 16 x 22 along the strip.
constexpr int32_t IDLE = 0;
constexpr int32_t MOVE = 1;
constexpr int32_t SNEAK = 6;
constexpr int32_t JUMP = 8;
constexpr int32_t MINE = 9;
constexpr int32_t HURT = 14;
constexpr int32_t SIT = 15;
constexpr int32_t CART = 16;
constexpr double POSE_WIDTH = 16;
constexpr double POSE_HEIGHT = 22;
// A pose shown three times its size, mirrored: its quad runs leftwards from the point given.
const Point SHOWN_POSE(-48, 66);

// Step 1: four windows 80 apart, blocks of 32.
constexpr int32_t WINDOWS = 4;
constexpr double WINDOW_WIDTH = 70;
constexpr double WINDOW_HEIGHT = 110;
constexpr double WINDOW_STEP = 80;
constexpr double BLOCK = 32;
constexpr double GROUND_Y = 86;
// The walker stands for the first 51 frames of every 200.
constexpr uint32_t WALK_CYCLE = 200;
constexpr uint32_t WALK_START = 51;
// The sky behind the jumper and the miner: the "ui" sheet's white texel, tinted.
const Point WHITE_TEXEL(96, 0);
const std::vector<double> SKY_COLOR = {0.4588, 0.7294, 0.851, 1};
// Step 2: the checker behind the close-ups.
const Point CHECKER(73, 176);
const Point CHECKER_SIZE(2, 2);
const std::vector<double> CHECKER_COLOR = {0.7804, 0.6471, 0.5098, 1};
constexpr double WIDE_WIDTH = 410;
constexpr double WIDE_HEIGHT = 110;
constexpr double CLOSE_UP = 8;

struct GlassColor {
  double a, b, c;
};
constexpr GlassColor GLASS_ROWS[] = {{0.7, 0.8, 0.9}, {0.8, 0.9, 0.7}, {0.9, 0.7, 0.8}};

// The same colour on the six corners of a quad.
quorant::QuadPoolEntity::AttribValues colored(const std::vector<double>& rgba) {
  std::vector<double> color;
  color.reserve(24);
  for (int i = 0; i < 6; ++i) color.insert(color.end(), rgba.begin(), rgba.end());
  return {{"color", std::move(color)}};
}

Rectangle pose(int32_t k) { return Rectangle(POSE_WIDTH * k, 0, POSE_WIDTH, POSE_HEIGHT); }

// tick mod n, as the remainder truncated to a whole number.
int32_t cycle(double value, double n) { return static_cast<int32_t>(std::fmod(value, n)); }

struct Blocks {
  quorant::QuadPoolEntity& pool;
  const Rectangle& dirt;
  const Rectangle& grass;
  const Rectangle& glass;
  quorant::QuadPoolEntity::AttribValues none;

  void block(const Rectangle& window, double x, double y, const Rectangle& clip,
             const quorant::QuadPoolEntity::AttribValues& attributes) const {
    Menu_Settings::addClippedQuad(pool, Rectangle(x, y, BLOCK, BLOCK), clip, window, attributes);
  }
  void grassBlock(const Rectangle& window, double x, double y) const {
    block(window, x, y, dirt, none);
    block(window, x, y, grass, none);
  }
  // Grass on the ground and three rows of coloured glass over it, the columns moved by `offset`
  // and numbered from `first`.
  void walkway(const Rectangle& window, int32_t offset, int32_t first) const {
    for (int32_t j = 0; j < 4; ++j) {
      const double x = BLOCK * j - offset;
      const double n = j + first;
      grassBlock(window, x, GROUND_Y);
      for (int32_t row = 0; row < 3; ++row) {
        const GlassColor& g = GLASS_ROWS[row];
        const auto tint =
            colored({0.5 + 0.5 * std::sin(g.a * n), 0.5 + 0.5 * std::sin(g.b * n), 0.5 + 0.5 * std::sin(g.c * n), 1});
        block(window, x, GROUND_Y - BLOCK * (row + 1), glass, tint);
      }
    }
  }
};

}  // namespace menu_settings_upload_scenes_detail

void Menu_Settings::skinUploadAnimationScene(double PY, double CX) {
  using namespace menu_settings_upload_scenes_detail;
  if (!skinUploadBlocksClip || !skinUploadSkinClip) return;
  quorant::QuadPoolEntity& skin = *skinUploadSkinClip;
  skinUploadBlocksClip->clearPool();
  skin.clearPool();
  const uint32_t tick = shell ? shell->tick : 0;
  const double ticks = static_cast<double>(tick);

  const bool walking = tick % WALK_CYCLE >= WALK_START;
  if (walking) {
    ++walkAnimation;
    ++walkAnimation2;
  } else {
    walkAnimation2 = 0;
  }

  const Blocks blocks{*skinUploadBlocksClip,
                      Textures::getTexture("dirt"),
                      Textures::getTexture("dirt", "grass"),
                      Textures::getTexture("glass", "stained"),
                      {}};
  auto window = [&](int32_t k) { return Rectangle(CX - 205 + WINDOW_STEP * k, PY + 142, WINDOW_WIDTH, WINDOW_HEIGHT); };
  auto stand = [&](const Rectangle& w, double dx, int32_t k) {
    skin.addQuad(quorant::Vector3(w.x + dx, w.y + 20, 0), pose(k).get_position(), pose(k).get_size(), true, SHOWN_POSE);
  };
  const auto sky = colored(SKY_COLOR);
  auto skyBehind = [&](const Rectangle& w) {
    buttonEntity->addQuad(quorant::Vector3(w.x, w.y, 0), WHITE_TEXEL, Point(1, 1), true, w.get_size(), nullptr, nullptr,
                          &sky);
  };

  // Walking: the ground and the glass move a pixel a frame while the walk lasts.
  const Rectangle walk = window(0);
  const int32_t moved = std::max(walkAnimation, 0);
  blocks.walkway(walk, moved % 32, moved / 32);
  stand(walk, 59, walking ? MOVE + cycle(walkAnimation2 / 6.2, 5) : IDLE);

  // Sneaking: half a pixel a frame, always.
  const Rectangle sneak = window(1);
  blocks.walkway(sneak, static_cast<int32_t>((tick / 2) % 32), static_cast<int32_t>(tick / 64));
  stand(sneak, 59, SNEAK + cycle(ticks / 12, 2));

  // Jumping 60 pixels high every 100 frames; hurt on landing in every other jump.
  const Rectangle jump = window(2);
  skyBehind(jump);
  for (int32_t j = 0; j < 3; ++j) blocks.grassBlock(jump, BLOCK * j, GROUND_Y);
  const uint32_t u = tick % 100;
  const double rise = 0.5 * u - 25;
  const double h = std::floor(std::max(0.0, 60 - 0.5 * rise * rise));
  if (h > 0)
    addClippedQuad(skin, Rectangle(11, 20 - h, 48, 66), pose(JUMP), jump, {}, true);
  else
    stand(jump, 59, tick % WALK_CYCLE < 100 && u >= 51 && u <= 85 ? HURT : IDLE);

  // Mining at a wall of three blocks.
  const Rectangle mine = window(3);
  skyBehind(mine);
  for (int32_t j = 0; j < 2; ++j) blocks.grassBlock(mine, -3 + BLOCK * j, GROUND_Y);
  const double wallX = -3 + BLOCK * 2;
  blocks.block(mine, wallX, GROUND_Y, blocks.dirt, blocks.none);
  blocks.block(mine, wallX, GROUND_Y - BLOCK, blocks.dirt, blocks.none);
  blocks.grassBlock(mine, wallX, GROUND_Y - 2 * BLOCK);
  stand(mine, 61, MINE + cycle(ticks / 5, 5));

  // Seated on a pig and riding a cart, beside the windows and not cut to them.
  const double R = CX + 105;
  const double y0 = PY + 142;
  if (skinUploadPig) skinUploadPig->transform.reset().scale(-3, 3).translate(R + 30, y0 + 56);
  skin.addQuad(quorant::Vector3(R + 50, y0, 0), pose(SIT).get_position(), pose(SIT).get_size(), true, SHOWN_POSE);
  const Rectangle& cart = Textures::getTexture("minecart");
  skinUploadBlocksClip->addQuad(quorant::Vector3(R + 41, y0 + 71, 0), cart.get_position(), cart.get_size(), true,
                                Point(cart.get_width() * 2.2, cart.get_height() * 2.2));
  skin.addQuad(quorant::Vector3(R + 98, y0 + 44, 0), pose(CART).get_position(), pose(CART).get_size(), true,
               SHOWN_POSE);

  skinUploadBlocksClip->resetUnusedQuads();
  skin.resetUnusedQuads();
  scene->draw(skinUploadBlocksClip);
  if (skinUploadPig) scene->draw(skinUploadPig);
  scene->draw(skinUploadSkinClip);
}

void Menu_Settings::skinUploadCloseUpScene(double PY, double CX) {
  using namespace menu_settings_upload_scenes_detail;
  if (!skinUploadSkinClip) return;
  quorant::QuadPoolEntity& skin = *skinUploadSkinClip;
  skin.clearPool();
  const Rectangle window(CX - 205, PY + 142, WIDE_WIDTH, WIDE_HEIGHT);
  const uint32_t tick = shell ? shell->tick : 0;

  // The checker repeats every 8 pixels and drifts a pixel every 10 frames, down and to the right.
  const double B = static_cast<double>((tick / 10) % 8) / 8;
  const double right = WIDE_WIDTH / 8;
  const double bottom = WIDE_HEIGHT / 8;
  const std::vector<double> uvs = {-B,        B, -B, bottom + B, right - B, B,
                                   right - B, B, -B, bottom + B, right - B, bottom + B};
  const auto tint = colored(CHECKER_COLOR);
  buttonEntity->addQuad(quorant::Vector3(window.x, window.y, 0), CHECKER, CHECKER_SIZE, true, window.get_size(),
                        nullptr, &uvs, &tint);

  const double w = POSE_WIDTH * CLOSE_UP;
  const double h = POSE_HEIGHT * CLOSE_UP;
  addClippedQuad(skin, Rectangle(WIDE_WIDTH / 4 - 96, -24, w, h), pose(IDLE), window, {}, true);
  addClippedQuad(skin, Rectangle(WIDE_WIDTH / 2 - 64, -48, w, h), pose(JUMP), window, {}, true);
  addClippedQuad(skin, Rectangle(3 * WIDE_WIDTH / 4 - 32, -72, w, h), pose(HURT), window, {}, true);

  skin.resetUnusedQuads();
  scene->draw(skinUploadSkinClip);
}

void Menu_Settings::skinUploadStripScene(double PY, double CX) {
  using namespace menu_settings_upload_scenes_detail;
  if (!skinUploadSkinClip) return;
  quorant::QuadPoolEntity& skin = *skinUploadSkinClip;
  skin.clearPool();
  const double windowX = CX - 205;
  const double windowY = PY + 142;
  const uint32_t tick = shell ? shell->tick : 0;

  const Rectangle walk = pose(MOVE + cycle(static_cast<double>(tick) / 6.2, 5));
  skin.addQuad(quorant::Vector3(windowX + 149, windowY + 12, 0), walk.get_position(), walk.get_size(), true,
               SHOWN_POSE);
  // The whole strip as it is, centred on the window's bottom edge.
  skin.addQuad(quorant::Vector3(CX - 136, windowY + WIDE_HEIGHT - POSE_HEIGHT, 0), Point(0, 0),
               Point(POSE_WIDTH * 17, POSE_HEIGHT));

  skin.resetUnusedQuads();
  scene->draw(skinUploadSkinClip);
}

}  // namespace varnel
