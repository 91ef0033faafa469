/*
 * Keeps a drifting layer of square clouds for scene 1 and draws it as one pool of quads. The
 * constructor fills the width column by column; after that, update moves the clouds right, adds
 * columns at the left edge and drops those past the right one. The list must stay ordered by x,
 * left to right, because the removal cuts off its whole tail.
 */
#include "render/Clouds.hpp"

#include <cmath>
#include <string>

#include "contract/GameShared.hpp"
#include "globalsave/GlobalSave.hpp"
#include "quorant/Image.hpp"
#include "quorant/Random.hpp"
#include "quorant/Scene.hpp"
#include "shader/BlockShader.hpp"
#include "world/World.hpp"

namespace varnel {

namespace clouds_detail {

// A fresh uniform chance times n, truncated toward zero.
int32_t roll(int32_t n) { return static_cast<int32_t>(quorant::Random::uniform() * n); }

}  // namespace clouds_detail

Clouds::Clouds(GameShared& g, World& w) : game(g), world(w) {
  quorant::QuadPoolEntity::AttribValues perVertex{{"color", std::vector<double>(24, 1.0)},
                                                  {"colorOffset", std::vector<double>(24, 0.0)}};
  entity = quorant::makeRef<quorant::QuadPoolEntity>(quorant::Image::getWhitePixel(), std::nullopt,
                                                     shader::BlockShader::getShader(), std::move(perVertex));
  entity->isTransparent = true;
  entity->layer = -5;
  y = std::floor(-world.worldHeight - 10.0 / 3);
  if (world.sceneNum != 1) return;
  const double width = game.scene ? game.scene->get_width() : 552;
  cloudCols = static_cast<int32_t>(std::ceil(width / cloudSize + 1));
  for (int32_t i = 0; i < cloudCols; ++i) spawnColumn(i * cloudSize - cloudSize / 2.0, false);
}

// One cloud in ten starts fully transparent, with upTween set so that its first fade brings it in.
Clouds::Cloud Clouds::makeCloud(double x, double cy) const {
  Cloud c;
  c.x = x;
  c.y = cy;
  c.rain = world.raining > 0;
  if (quorant::Random::uniform() < 0.1) {
    c.alpha = 0;
    c.upTween = true;
  }
  return c;
}

void Clouds::appendCloud(double x, double cy) { clouds.push_back(makeCloud(x, cy)); }

void Clouds::prependCloud(double x, double cy) { clouds.insert(clouds.begin(), makeCloud(x, cy)); }

// startCloud persists between calls, so neighbouring columns form banks with gaps between them. In
// dry weather a gap ends with chance 1 in 5 and a bank with 1 in 10; at raining 2 the first roll
// is always 0, so no gap lasts.
void Clouds::spawnColumn(double x, bool front) {
  using clouds_detail::roll;
  const int32_t r = world.raining;
  auto add = [&](double cy) { front ? prependCloud(x, cy) : appendCloud(x, cy); };
  if (roll(5 - 2 * r) == 0) startCloud = true;
  if (!startCloud) return;
  if (roll(3 * r + 5) != 0) add(cloudSize);
  if (GlobalSave::qual >= 2) {
    if (roll(3 * r + 5) != 0) add(0);
    if (roll(3 * r + 5) != 0) add(-cloudSize);
  }
  if (roll(3 * r + 10) == 1) startCloud = false;
}

void Clouds::update() {
  if (world.sceneNum != 1) return;
  const bool paused = game.get_pawsed();
  if (!paused) {
    cloudCount += 0.5;
    // Clouds move at the same 0.5 a frame, so a new column comes in just as the last one has
    // cleared its place.
    if (cloudCount >= cloudSize) {
      cloudCount = 0;
      spawnColumn(-cloudSize / 2.0, true);
    }
  }
  const double width = game.scene ? game.scene->get_width() : 552;
  const double height = game.scene ? game.scene->get_height() : 414;
  const double zoom = game.zoom;
  const double camY = game.camera.y;
  const bool visible =
      y > camY - height / (2 * zoom) - cloudSize && y < camY + height / (2 * zoom) + 2 * cloudSize;

  entity->clearPool(true);
  int64_t cut = -1;
  const double side = cloudSize / 30.0;
  for (size_t i = 0; i < clouds.size(); ++i) {
    Cloud& c = clouds[i];
    if (!paused) {
      c.x += 0.5;
      // upTween tells which way the next fade goes, so a cloud never fades both ways at once. A
      // fade takes about 100 frames.
      if (quorant::Random::uniform() < 1.0 / 6000) (c.upTween ? c.alphaUp : c.alphaDown) = true;
      if (c.alphaUp) {
        if (c.alpha < 1) c.alpha += 0.01;
        else c.alphaUp = c.upTween = false;
      }
      if (c.alphaDown) {
        if (c.alpha > 0) {
          c.alpha -= 0.01;
        } else {
          c.alphaDown = false;
          c.upTween = true;
        }
      }
    }
    // Never reset here: a darkened cloud stays dark until it drifts off.
    if (world.raining >= 1) c.rain = true;
    if (c.x >= width + cloudSize) {
      if (cut == -1) cut = static_cast<int64_t>(i);
    } else if (visible) {
      const double shade = c.rain ? 0 : 1;
      quorant::QuadPoolEntity::AttribValues colour{{"color", {}}};
      std::vector<double>& v = colour["color"];
      v.reserve(24);
      for (int k = 0; k < 6; ++k) v.insert(v.end(), {shade, shade, shade, 0.2 * c.alpha});
      entity->addQuad(quorant::Vector3((c.x - cloudSize / 2.0) / 30, (c.y - cloudSize / 2.0) / 30, 0),
                      quorant::Point(0, 0), quorant::Point(1, 1), false, quorant::Point(side, side), nullptr, nullptr,
                      &colour);
    }
  }
  if (cut != -1) clouds.erase(clouds.begin() + cut, clouds.end());
  if (visible && game.scene) {
    // Rounds the offset to whole screen pixels: at zoom 2, -10.3 becomes -21 / 2 = -10.5. Camera x
    // is not used, so sideways movement leaves the clouds in place.
    entity->transform.reset()
        .translate(0, std::floor((y - camY) * zoom) / zoom)
        .scale(zoom, zoom, zoom)
        .translate(0, height * 0.5);
    game.scene->draw(entity);
  }
}

}  // namespace varnel
