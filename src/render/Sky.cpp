// The sky of the world view, behind the blocks. In the overworld a stack of whole-scene layers:
// the far gradient that darkens with the darkness level, the near glow of sunrise, sunset and
// night, the stars, the sun and the moon on their arc, and a band of background trees that
// scrolls with the camera at its own pace. In the Nether and the End one background image; the
// End's can flash.
#include "render/Sky.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "contract/GameShared.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Entity.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Image.hpp"
#include "quorant/ImageData.hpp"
#include "quorant/Renderer.hpp"
#include "quorant/Scene.hpp"
#include "quorant/shader/BasicTextureSingle.hpp"
#include "quorant/shader/BasicVertexColor.hpp"
#include "quorant/shader/CopyTexture.hpp"
#include "render/Clouds.hpp"
#include "render/SkyMath.hpp"
#include "world/GameRules.hpp"
#include "world/World.hpp"

namespace varnel {

namespace sky_detail {

using quorant::Ref;

// A single-texture layer on an indexed w x h quad showing the whole image; the given wrap.
Ref<quorant::Entity> imageLayer(const Ref<quorant::Image>& image, double w, double h, int32_t layer) {
  auto e = quorant::makeRef<quorant::Entity>(std::vector<std::string>{}, quorant::Geom::createQuad(w, h, false, true),
                                             quorant::shader::BasicTextureSingle::getShader());
  if (image)
    quorant::shader::BasicTextureSingle::setupEntity(*e, image, std::nullopt, std::nullopt, std::nullopt, true, false);
  e->layer = layer;
  return e;
}

Ref<quorant::Entity> colourLayer(int32_t layer) {
  auto e = quorant::makeRef<quorant::Entity>(std::vector<std::string>{}, quorant::Geom::createQuad(1, 1, false, true),
                                             quorant::shader::BasicVertexColor::getShader());
  e->layer = layer;
  return e;
}

// Top colour on vertices 0 and 2, bottom on 1 and 3.
void paint(quorant::Entity& e, const sky::Gradient& g) {
  const sky::Rgba& t = g.top;
  const sky::Rgba& b = g.bottom;
  e.setAttrib("color", {t.r, t.g, t.b, t.a, b.r, b.g, b.b, b.a, t.r, t.g, t.b, t.a, b.r, b.g, b.b, b.a});
}

double widthOf(const Ref<quorant::Image>& image) { return image ? image->width : 1; }
double heightOf(const Ref<quorant::Image>& image) { return image ? image->height : 1; }

}  // namespace sky_detail

Sky::Sky(GameShared& game, const std::shared_ptr<World>& world) : game_(game), world_(world) {}

Sky::~Sky() = default;

DarknessTable Sky::dayDarkness() {
  DarknessTable t{};
  auto fill = [&](int from, int to, double v) {
    for (int i = from; i <= to; ++i) t[static_cast<size_t>(i)] = v;
  };
  fill(0, 0, 0.3);
  fill(1, 1, 0.2);
  fill(2, 2, 0.1);
  fill(3, 46, 0.0);
  fill(47, 47, 0.1);
  fill(48, 48, 0.2);
  fill(49, 49, 0.3);
  fill(50, 50, 0.4);
  fill(51, 51, 0.5);
  fill(52, 57, 0.6);
  fill(58, 91, 0.7);
  fill(92, 97, 0.6);
  fill(98, 98, 0.5);
  fill(99, 99, 0.4);
  return t;
}

void Sky::initSky() {
  using namespace sky_detail;
  const int32_t sceneNumber = world_ ? world_->sceneNum : 1;
  backgroundImage = quorant::AssetManager::getImage(sceneNumber == 2 ? "nether_bg" : "ender_bg");
  background = imageLayer(backgroundImage, 1, 1, -11);
  game_.coverScene(*background);

  farGradient = colourLayer(-10);
  game_.coverScene(*farGradient);
  bandsStale_ = true;  // new layers: painted and drawn again
  updateFarGradient();

  closeGradient = colourLayer(-9);
  closeGradient->customBlendFunc =
      std::vector<int32_t>{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
  game_.coverScene(*closeGradient);
  updateCloseGradient();

  starsImage = quorant::AssetManager::getImage("stars");
  stars = imageLayer(starsImage, widthOf(starsImage), heightOf(starsImage), -8);
  stars->transform.reset().translate(-1000, -1000);
  stars->isTransparent = true;

  sunAndMoonImage = quorant::AssetManager::getImage("sun_and_moon");
  const double hi = heightOf(sunAndMoonImage);
  auto body = [&](double clipX) {
    Ref<quorant::Entity> e = imageLayer(sunAndMoonImage, hi, hi, -7);
    if (sunAndMoonImage) e->setUniform("texClip", {clipX, 0, hi, hi});
    e->customBlendFunc = std::vector<int32_t>{GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    e->transform.reset().scale(3.375, 3.375).translate(-100, -100);
    e->isTransparent = true;
    return e;
  };
  sun = body(0);
  moon = body(hi);
  updateCelestialBodies();

  bgTreesImage = quorant::AssetManager::getImage("background_trees");
  treesTop_ = -1;
  backgroundLoop = imageLayer(bgTreesImage, 1, 1, -6);
  backgroundLoop->isTransparent = true;
  game_.coverScene(*backgroundLoop);
}

void Sky::renderSky() {
  if (!world_ || !background) return;
  const World& world = *world_;
  quorant::Scene& scene = *game_.scene;
  switch (world.sceneNum) {
    case 1:
      if (world.tick % 10 == 0) updateFarGradient();
      if (world.tick % 60 == 0) {
        updateCelestialBodies();
        updateCloseGradient();
      }
      updateTrees();
      // By day the far sky and the sun are all that show behind the trees: drawn as they are.
      // With stars or the glow as well the kept picture saves their fills.
      if (keepStillBands && (starsAlpha_ > 0 || closeAlpha_ > 0)) {
        keepBands();
        scene.draw(bandsEntity_);
      } else {
        drawStillLayers(scene);
      }
      if (treesShown_) scene.draw(backgroundLoop);
      break;
    case 3:
      if (bgPlaying) {
        const int32_t f = bgFrame;
        if (f <= 4) {
          const double x = (1 - f * 0.25) * 0.25;
          background->setUniform("colorOffset", {x, x, x, 0});
        }
        if (f == 4) {
          bgPlaying = false;
          bgFrame = 0;
        } else {
          ++bgFrame;
        }
      }
      scene.draw(background);
      break;
    case 2:
      scene.draw(background);
      break;
    default:
      break;
  }
}

// By day the stars are fully faded, and through most of the day the near glow too: drawing them
// would cost a fill of most of the view for no pixel changed.
void Sky::drawStillLayers(quorant::Scene& target) {
  for (const auto& layer : {farGradient, closeGradient, stars, sun, moon}) {
    if ((layer == stars && starsAlpha_ <= 0) || (layer == closeGradient && closeAlpha_ <= 0)) continue;
    target.draw(layer);
  }
}

void Sky::keepBands() {
  const int32_t w = std::max(1, game_.scene->get_width());
  const int32_t h = std::max(1, game_.scene->get_height());
  if (!bands_ || bands_->get_width() != w || bands_->get_height() != h) {
    if (!bands_) bands_ = quorant::makeRef<quorant::Scene>(w, h);
    bands_->setup2D(w, h, quorant::Color(0x00000000u));
    quorant::Renderer::activate(*bands_);
    if (!bandsImage_) bandsImage_ = quorant::makeRef<quorant::Image>();
    bandsImage_->fromScene(*bands_);
    // The scene's rows run bottom first; the picture replaces what is under it, alpha included,
    // as the layers it stands for leave the scene.
    bandsEntity_ = bandsImage_->toEntity(std::nullopt, false, true);
    // Untinted and whole: each pixel is one read of the picture (and, replacing, no blend).
    bandsEntity_->shaderProgram = quorant::shader::CopyTexture::getShader();
    bandsEntity_->customBlendFunc = std::vector<int32_t>{GL_ONE, GL_ZERO, GL_ONE, GL_ZERO};
    bandsEntity_->layer = farGradient ? farGradient->layer : -10;
    bandsStale_ = true;
  }
  if (!bandsStale_) return;
  bands_->clear();
  drawStillLayers(*bands_);
  bands_->render();
  bandsStale_ = false;
  ++bandsDrawn_;
}

void Sky::updateFarGradient() {
  if (!farGradient) return;
  const sky::Gradient g = sky::farGradient(darkness);
  const std::array<double, 8> painted{g.top.r, g.top.g, g.top.b, g.top.a, g.bottom.r, g.bottom.g, g.bottom.b, g.bottom.a};
  if (painted == farPainted_ && !bandsStale_) return;
  farPainted_ = painted;
  sky_detail::paint(*farGradient, g);
  bandsStale_ = true;
}

void Sky::updateCloseGradient() {
  if (!closeGradient || !world_) return;
  const double a = world_->tim / 100.0 + (world_->tick % 600) / 600.0 / 100;
  const sky::Gradient g = sky::closeGradient(a);
  closeAlpha_ = std::max(g.top.a, g.bottom.a);
  sky_detail::paint(*closeGradient, g);
  bandsStale_ = true;
}

void Sky::updateCelestialBodies() {
  if (!world_ || !sun || !moon || !stars) return;
  double t = world_->tim / 100.0;
  quorant::Dyn cycle = game_rules::getGameRule(*world_, "dodaylightcycle");
  if (cycle.isNull()) cycle = game_rules::getGameRule(*world_, "doDaylightCycle");
  if (cycle.asBool()) t += (world_->tick % 600) / 600.0 / 100;
  const double ws = game_.scene->get_width();
  const double hs = game_.scene->get_height();
  const quorant::Point s = sky::bodyPosition(t, sky::SUN_OFFSET, ws);
  sun->transform.setPosition(s.x, s.y, 0);
  const quorant::Point m = sky::bodyPosition(t, sky::MOON_OFFSET, ws);
  moon->transform.setPosition(m.x, m.y, 0);
  bandsStale_ = true;
  starsAlpha_ = sky::starsAlpha(t);
  stars->setUniform("color", {1, 1, 1, starsAlpha_});
  stars->transform.reset()
      .scale(2.1978, 2.1978)
      .rotate(sky::starsAngle(t), quorant::Vector3(0, 0, 1))
      .translate(ws / 2, hs / 2 - 30);
}

void Sky::updateTrees() {
  if (!backgroundLoop || !bgTreesImage || !world_) return;
  const quorant::Point& camera = game_.camera;
  const double w = game_.scene->get_width();
  const double h = game_.scene->get_height();
  const quorant::Rectangle clip = sky::treesClip(camera.x, camera.y, w, h, bgTreesImage->width, world_->worldHeight);
  // The strip's rows above its tree tops are clear and would change no pixel: the quad starts
  // two rows above the first row with any alpha (room for the filter) and shows the same texel
  // on every pixel it still covers.
  const bool scanned = cropTrees && scanTrees();
  const double skipped = scanned ? std::clamp(std::floor(treesTop_ - clip.y) - 2, 0.0, h) : 0.0;
  treesShown_ = skipped < h;
  backgroundLoop->transform.reset().translate(0.5, 0.5).scale(w, h - skipped).translate(0, skipped);
  backgroundLoop->setUniform("texClip", {clip.x, clip.y + skipped, clip.get_width(), clip.get_height() - skipped});
}

bool Sky::scanTrees() {
  if (treesTop_ >= 0) return true;
  const quorant::ImageData* data = bgTreesImage ? bgTreesImage->data.get() : nullptr;
  // Decoded, top row first; an image without its pixels here (yet) is drawn whole.
  if (!data || data->bytes.size() < static_cast<size_t>(data->width) * data->height * 4) return false;
  const size_t rowBytes = static_cast<size_t>(data->width) * 4;
  treesTop_ = 0;
  while (treesTop_ < data->height) {
    const uint8_t* row = data->bytes.data() + static_cast<size_t>(treesTop_) * rowBytes;
    bool clear = true;
    for (size_t a = 3; a < rowBytes && clear; a += 4) clear = row[a] == 0;
    if (!clear) break;
    ++treesTop_;
  }
  return true;
}

void Sky::resize() {
  for (quorant::Entity* layer :
       {background.get(), farGradient.get(), closeGradient.get(), backgroundLoop.get(), vignetteEntity.get()}) {
    if (layer) game_.coverScene(*layer);
  }
  bandsStale_ = true;
  updateCelestialBodies();
}

}  // namespace varnel
