// The overlays of the world screen that are not the hotbar's: the boss bar with its caption at
// the top centre, the reticle that shows where the player aims, and the board of a sign under
// the pointer near the top of the screen.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "contract/GameShared.hpp"
#include "hud/Hud.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Color.hpp"
#include "quorant/Entity.hpp"
#include "quorant/Image.hpp"
#include "quorant/Matrix4.hpp"
#include "quorant/Point.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Scene.hpp"
#include "quorant/TextAlignment.hpp"
#include "quorant/Vector3.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"
#include "world/World.hpp"

namespace varnel {

namespace hud_overlays_detail {

// The boss bar: the 100 x 10 image's upper half full, lower half empty, three times as large
// with its middle 30 pixels below the top centre.
constexpr double BOSS_BAR_SCALE = 3;
constexpr double BOSS_BAR_Y = 30;
constexpr double BOSS_BAR_WIDTH = 100;
constexpr double BOSS_BAR_HALF = 5;
constexpr int32_t BOSS_LAYER = 5;
constexpr uint32_t BOSS_CAPTION = 0xFFCC00FFu;

// The reticle: 30 units a block; the line from 66 to 116 units out, the plus at its end.
constexpr double RETICLE_UNITS = 30;
constexpr double RETICLE_LINE_HALF = 25;
constexpr double RETICLE_REACH = 116;

// The sign board's top edge lies 151 pixels above the scene's middle; its text 6 below that.
constexpr double SIGN_FROM_MIDDLE = 151;
constexpr double SIGN_TEXT_DOWN = 6;
constexpr double SIGN_FADE = 0.05;
constexpr double SIGN_TEXT_SCALE = 2;
// In font pixels: 254 scene pixels at twice the font's size, inside the board.
constexpr int32_t SIGN_WRAP = 127;
constexpr double SIGN_WIDTH = 262;  // the image's size, when it is not loaded
constexpr double SIGN_HEIGHT = 70;
constexpr uint32_t SIGN_SHADOW = 0xD08636u;
constexpr int32_t SIGN_LAYER = 7;

quorant::Point imageSize(const quorant::Ref<quorant::Image>& image, double w, double h) {
  if (!image || image->width == 0) return {w, h};
  return {static_cast<double>(image->width), static_cast<double>(image->height)};
}

}  // namespace hud_overlays_detail

// [SECTION] boss bar

void Hud::initBossBar() {
  using namespace hud_overlays_detail;
  bossBarEntity = quorant::makeRef<quorant::QuadPoolEntity>(quorant::AssetManager::getImage("boss_bar"));
  bossBarEntity->layer = BOSS_LAYER;
  bossBarEntity->isTransparent = true;
}

void Hud::renderBossBar() {
  using namespace hud_overlays_detail;
  if (bossBarFrame < 2 || !game_.scene) return;
  if (!bossBarEntity) initBossBar();
  const double width = game_.scene->get_width();
  quorant::Matrix4& t = bossBarEntity->transform;
  t.reset();
  t.scale2D(BOSS_BAR_SCALE);
  t.translate(width * 0.5, BOSS_BAR_Y);
  const quorant::Vector3 at(-BOSS_BAR_WIDTH / 2, -2, 0);
  bossBarEntity->updateQuad(0, at, quorant::Point(0, BOSS_BAR_HALF), quorant::Point(BOSS_BAR_WIDTH, BOSS_BAR_HALF));
  // A frame set past 101 by name still fills no more than the bar.
  const double fill = std::min<double>(bossBarFrame - 1, BOSS_BAR_WIDTH);
  bossBarEntity->updateQuad(1, at, quorant::Point(0, 0), quorant::Point(fill, BOSS_BAR_HALF));

  auto caption = [&](const char* id, uint32_t argb, double dx, double y) {
    auto text = TextCache::get(id, "Boss Health", quorant::Point(0, 0), Fonts::get_volter(), quorant::Color(argb), 1,
                               quorant::TextAlignment::CENTER);
    text->layer = BOSS_LAYER;
    text->transform.reset();
    text->transform.scale2D(2);
    text->transform.translate(width * 0.5 + dx, y);
    game_.scene->draw(text);
  };
  caption("bossTextShadow", 0xFF000000u, 2, 5);
  caption("bossText", BOSS_CAPTION, 0, 3);
  game_.scene->draw(bossBarEntity);
}

// [SECTION] reticle

void Hud::renderReticle() {
  using namespace hud_overlays_detail;
  if (!game_.reticleLine || !game_.reticlePlus || !world_ || !game_.scene) return;
  const double zoom = game_.zoom;
  const double width = game_.scene->get_width();
  const double height = game_.scene->get_height();
  // The player and the camera are snapped to whole scene pixels, as the world is, so the
  // reticle does not shimmer against it.
  auto snap = [zoom](double v) { return std::floor(v * zoom) / zoom; };
  auto toScene = [&](quorant::Matrix4& t) {
    t.scale(1 / RETICLE_UNITS, 1 / RETICLE_UNITS, 1 / RETICLE_UNITS);
    t.translate(snap(-game_.camera.x), snap(-game_.camera.y));
    t.translate(snap(world_->worldX), snap(world_->worldY - 1));
    t.scale(zoom, zoom, zoom);
    t.translate(width / 2, height / 2);
  };
  const double angle = game_.rotAngle;

  quorant::Matrix4& line = game_.reticleLine->transform;
  line.reset();
  line.translate(-RETICLE_LINE_HALF, 0);
  line.translate(RETICLE_REACH, 0);
  line.rotate(angle, quorant::Vector3(0, 0, -1));
  toScene(line);

  // Turned back before it is carried round, the plus stays upright.
  quorant::Matrix4& plus = game_.reticlePlus->transform;
  plus.reset();
  plus.rotate(-angle, quorant::Vector3(0, 0, -1));
  plus.translate(RETICLE_REACH, 0);
  plus.rotate(angle, quorant::Vector3(0, 0, -1));
  toScene(plus);

  game_.scene->draw(game_.reticleLine);
  game_.scene->draw(game_.reticlePlus);
}

// [SECTION] sign board

void Hud::showSign(std::string_view text) {
  using namespace hud_overlays_detail;
  signText = text;
  signLastShowed = true;
  signAlpha = std::min(1.0, signAlpha + SIGN_FADE);
}

void Hud::initSign() {
  using namespace hud_overlays_detail;
  quorant::Ref<quorant::Image> image = quorant::AssetManager::getImage("sign");
  const quorant::Point size = imageSize(image, SIGN_WIDTH, SIGN_HEIGHT);
  // One quad of the image's size centred on the board's origin.
  signEntity = quorant::makeRef<quorant::QuadPoolEntity>(image);
  signEntity->addQuad(quorant::Vector3(-size.x / 2, -size.y / 2, 0), quorant::Point(0, 0), size);
  signEntity->layer = SIGN_LAYER;
  signEntity->isTransparent = true;
}

void Hud::renderSign() {
  using namespace hud_overlays_detail;
  if (!signLastShowed) signAlpha = std::max(0.0, signAlpha - SIGN_FADE);
  signLastShowed = false;
  if (signAlpha <= 0 || !game_.scene) return;
  if (!signEntity) initSign();
  const double width = game_.scene->get_width();
  const double height = game_.scene->get_height();
  const double top = height / 2 - SIGN_FROM_MIDDLE;
  // Placed from the scene's current size every frame, like its text: a resize while the board
  // shows moves it with the text.
  const quorant::Point size = imageSize(signEntity->texture, SIGN_WIDTH, SIGN_HEIGHT);
  signEntity->transform.reset();
  signEntity->transform.translate(width / 2, top + size.y / 2);
  signEntity->setUniform("color", {1, 1, 1, signAlpha});

  const auto a = static_cast<uint32_t>(std::floor(255 * signAlpha));
  auto text = [&](const char* id, uint32_t rgb, int32_t layer, double down) {
    auto entity = TextCache::get(id, signText, quorant::Point(0, 0), Fonts::get_volter(),
                                 quorant::Color(a * 0x1000000u + rgb), 1, quorant::TextAlignment::CENTER);
    entity->layer = layer;
    // Setting the width lays the text out again: it is set once, on the first frame.
    if (entity->maxLineWidth != SIGN_WRAP) entity->setWordWrap(SIGN_WRAP);
    entity->transform.reset();
    entity->transform.scale2D(SIGN_TEXT_SCALE);
    entity->transform.translate(width / 2, top + down);
    game_.scene->draw(entity);
  };
  text("signTextShadow", SIGN_SHADOW, SIGN_LAYER + 1, SIGN_TEXT_DOWN + 1);
  text("signText", 0, SIGN_LAYER + 2, SIGN_TEXT_DOWN);
  game_.scene->draw(signEntity);
}

}  // namespace varnel
