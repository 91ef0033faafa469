// The toy's pictures: one pool of quads on two textures, the block atlas (seeds and eggs) and the
// mob sheet (chickens), emptied and filled again every frame.
#include <cmath>
#include <numbers>
#include <vector>

#include "contract/AppShell.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Image.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Random.hpp"
#include "quorant/Rectangle.hpp"
#include "renderers/Textures.hpp"
#include "screens/ChickenNonsense.hpp"
#include "shader/TwoTexture.hpp"

namespace varnel {

namespace chicken_nonsense_drawing_detail {
using quorant::Point;
using quorant::QuadPoolEntity;
using quorant::Vector3;

const Point BODY_CLIP_SIZE(14, 15);
const Point HEAD_CLIP(28, 197);
const Point HEAD_CLIP_SIZE(5, 8);
constexpr double BODY_ROW_Y = 182;
constexpr int32_t FRAMES_PER_ROW = 9;
constexpr double PICTURE = 16;

std::vector<double> perVertex(std::initializer_list<double> four) {
  return quorant::Mathz::repeatArray(std::vector<double>(four), 6, false);
}
// Chicken quads come from the mob sheet, tinted orange for the golden one.
const QuadPoolEntity::AttribValues& chickenLook(bool golden) {
  static const QuadPoolEntity::AttribValues plain{{"texBlend", std::vector<double>(6, 1.0)},
                                                  {"color", perVertex({1, 1, 1, 1})}};
  static const QuadPoolEntity::AttribValues gold{{"texBlend", std::vector<double>(6, 1.0)},
                                                 {"color", perVertex({1, 0.8, 0.3, 1})}};
  return golden ? gold : plain;
}
const std::vector<double>& mirroredUVs() {
  static const std::vector<double> uvs(quorant::Geom::flippedQuadUVs.begin(), quorant::Geom::flippedQuadUVs.end());
  return uvs;
}
}  // namespace chicken_nonsense_drawing_detail

void ChickenNonsense::createEntity() {
  using quorant::QuadPoolEntity;
  QuadPoolEntity::AttribValues extras{{"texBlend", quorant::Mathz::repeatArray(std::vector<double>{0}, 6, false)},
                                      {"color", quorant::Mathz::repeatArray(std::vector<double>{1}, 24, false)},
                                      {"colorOffset", quorant::Mathz::repeatArray(std::vector<double>{0}, 24, false)}};
  entity = quorant::makeRef<QuadPoolEntity>(Textures::blockTextures, std::nullopt,
                                            shader::TwoTexture::getShader(shader::BlendMode::NORMAL), std::move(extras));
  if (quorant::Ref<quorant::Image> mobs = quorant::AssetManager::getImage("mobs")) {
    entity->setTextureBuffer("texture2", mobs);
    entity->setUniform("texSize2", {static_cast<double>(mobs->width), static_cast<double>(mobs->height)});
  }
  entity->layer = LAYER;
  entity->isTransparent = true;
  entity->customBlendFunc = std::vector<int32_t>{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE};
}

void ChickenNonsense::drawSeed(const Seed& seed, const quorant::Rectangle& clip) {
  using namespace chicken_nonsense_drawing_detail;
  // Each seed bobs in its own phase, up to 8 pixels above where it lies, 2 radians a second.
  const double t = static_cast<uint32_t>(app_.tick);
  const double bob = 4 * std::sin(2 * std::numbers::pi * seed.random + 2 * t / app_.get_fps()) - 4;
  entity->addQuad(Vector3(std::floor(seed.position.x), std::floor(seed.position.y + bob), 0), Point(clip.x, clip.y),
                  Point(clip.get_width(), clip.get_height()), true, Point(PICTURE, PICTURE));
}

void ChickenNonsense::drawChicken(const MenuChicken& c, int32_t n) {
  using namespace chicken_nonsense_drawing_detail;
  const double x = c.position.x;
  const double y = c.position.y;
  const double s = c.size;
  const int32_t cell = n - 1;
  const Point bodyClip((cell % FRAMES_PER_ROW) * BODY_CLIP_SIZE.x, BODY_ROW_Y + (cell / FRAMES_PER_ROW) * BODY_CLIP_SIZE.y);
  const QuadPoolEntity::AttribValues& look = chickenLook(c.golden);
  // The sheet's chickens face left; one facing right is mirrored.
  entity->addQuad(Vector3(x, y, 0), bodyClip, BODY_CLIP_SIZE, true, Point(14 * s, 15 * s), nullptr,
                  c.direction ? &mirroredUVs() : nullptr, &look);
  const double a = c.direction ? 11 : -2;
  const double b = c.headFlipped ? (c.direction ? -2 : 2) : 0;
  // The head bobs one step in the walk's second and third frames.
  const double e = (n == 2 || n == 3) ? -1 : 0;
  entity->addQuad(Vector3(x + s * (a + b), y + s * (e - 3), 0), HEAD_CLIP, HEAD_CLIP_SIZE, true, Point(5 * s, 8 * s),
                  nullptr, c.direction != c.headFlipped ? &mirroredUVs() : nullptr, &look);
}

void ChickenNonsense::drawEgg(const MenuEgg& egg) {
  using namespace chicken_nonsense_drawing_detail;
  const quorant::Rectangle& clip = Textures::getTexture("egg");
  // A cracked egg shakes sideways by up to a pixel.
  const double shake = egg.crackAnimation > 0 ? 2 * quorant::Random::uniform() - 1 : 0;
  entity->addQuad(Vector3(egg.position.x + shake, egg.position.y, 0), Point(clip.x, clip.y),
                  Point(clip.get_width(), clip.get_height()), true, Point(PICTURE, PICTURE));
}

}  // namespace varnel
