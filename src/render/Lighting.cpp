/*
 * Paints a light map each frame and lays it over the game's scene through the lighting shader.
 * update first writes waiting lights into their pool, then steps the lightning and reads the
 * helmet, and stops there if the map would be plain white. Otherwise it fills the map from the
 * bottom up: ambient light, placed lights, the mask, then the player's glow and the bed fade, with
 * the vignette on top when it is folded in. The map is either full size or a small smoothed one,
 * and both are laid out in scene pixels, so resize has to follow every change of the scene's size.
 * Lights come and go by id between frames, each owning two neighbouring quads of one pool.
 */
#include "render/Lighting.hpp"

#include <algorithm>
#include <vector>

#include "contract/GameShared.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Random.hpp"
#include "quorant/Renderer.hpp"
#include "quorant/shader/BasicTextureSingle.hpp"
#include "quorant/shader/GradientRadial.hpp"
#include "render/Sky.hpp"
#include "shader/GradientRadialMultiple.hpp"
#include "shader/LightingShader.hpp"
#include "world/World.hpp"

namespace varnel {

namespace lighting_detail {

using Values = std::vector<double>;
using Attribs = quorant::QuadPoolEntity::AttribValues;

// The same four values on all six vertices of a quad.
Values six(double a, double b, double c, double d) {
  Values v;
  v.reserve(24);
  for (int i = 0; i < 6; ++i) v.insert(v.end(), {a, b, c, d});
  return v;
}

// Ordinary alpha blending of the colour, alpha added.
const std::vector<int32_t> MAP_BLEND = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE};

// The three lists become the pool's defaults, which stand for any attribute a later updateQuad
// leaves out.
quorant::Ref<quorant::QuadPoolEntity> gradientPool(Values inner, Values outer, Values position, int32_t layer) {
  Attribs defaults{{"colori", std::move(inner)}, {"coloro", std::move(outer)}, {"position", std::move(position)}};
  auto pool = quorant::makeRef<quorant::QuadPoolEntity>(nullptr, std::nullopt,
                                                        shader::GradientRadialMultiple::getShader(), std::move(defaults));
  // White at alpha 0.6 over a grey of 0.2 gives 0.6 + 0.2 * 0.4 = 0.68, so overlapping lights
  // approach white without passing it.
  pool->customBlendFunc = MAP_BLEND;
  pool->isTransparent = true;
  pool->layer = layer;
  return pool;
}

// Halo and core of one kind of light: radius in blocks and the gradient of each quad.
struct LightShape {
  // Half the side of the halo's quad; coreR is the same for the core.
  double haloR;
  Values haloInner, haloOuter, haloPosition;
  double coreR;
  bool coreInner;  // false: the pool's default inner colour
  Values coreInnerValues, coreOuter, corePosition;
  // Added to the drawing y, which runs opposite to the y that addLight takes.
  double dy;
};

// The shapes are made on the first call and live until the program ends, so the reference may be
// kept.
const LightShape& shapeOf(LightType type) {
  static const LightShape torch{9.2, six(1, 1, 1, 0.6), six(1, 1, 1, 0), six(0.5, 0.5, 0, 0.5),
                                2,   true,              six(1, 1, 1, 1), six(1, 1, 1, 0),       six(0.5, 0.5, 0, 0.5),
                                0};
  // The core gives no inner colour of its own and takes the light pool's default, opaque white.
  static const LightShape block{19.0 / 6, six(1, 1, 1, 0.5), six(1, 1, 1, 0), six(0.5, 0.5, 0.1, 0.5),
                                1.0 / 60, false,             {},              six(1, 1, 1, 1.0 / 6),
                                six(0, 0, 0, 0), 0};
  static const LightShape redstone{9.0 / 4,   six(1, 1, 1, 0.6), six(1, 1, 1, 0), six(0.5, 0.5, 0, 0.5),
                                   29.0 / 60, true,              six(1, 1, 1, 1), six(1, 1, 1, 0),
                                   six(0.5, 0.5, 0, 0.5), 1.0 / 15};
  // Black instead of white, so it takes light away: where its alpha is 0.93, a white map drops to
  // 0.07. There is no core.
  static const LightShape dark{94.0 / 15, six(0, 0, 0, 0.93), six(0, 0, 0, 0), six(0.5, 0.5, 0.1, 0.5), 0, false, {},
                               {},        {},                 0};
  // With no default case, a compiler can warn about a light type added to the enum but not here.
  switch (type) {
    case LightType::TORCH: return torch;
    case LightType::BLOCK: return block;
    case LightType::REDSTONE: return redstone;
    case LightType::DARK: break;
  }
  return dark;
}

// A shape's two gradients as the pool takes them, made once per kind of light.
struct ShapeAttribs {
  Attribs halo, core;
};

// Indexed by the enum's value, so the four types must have the values 0 to 3; a new type needs a
// larger array and a place in the loop's list.
const ShapeAttribs& attribsOf(LightType type) {
  static const std::array<ShapeAttribs, 4> all = [] {
    std::array<ShapeAttribs, 4> made;
    for (LightType t : {LightType::TORCH, LightType::BLOCK, LightType::REDSTONE, LightType::DARK}) {
      const LightShape& s = shapeOf(t);
      ShapeAttribs& a = made[static_cast<size_t>(t)];
      a.halo = {{"colori", s.haloInner}, {"coloro", s.haloOuter}, {"position", s.haloPosition}};
      a.core = {{"coloro", s.coreOuter}, {"position", s.corePosition}};
      // The key is left out, not given an empty list, so that the pool's default applies.
      if (s.coreInner) a.core.emplace("colori", s.coreInnerValues);
    }
    return made;
  }();
  return all[static_cast<size_t>(type)];
}

}  // namespace lighting_detail

// One amount for each of the frames 1 to 5: nothing at rest, the brightest flash on frame 2, a
// weaker one on 3, a gap on 4 and a last flicker on 5.
const std::array<double, 5> Lighting::lightningAmounts = {0, 0.6, 0.333, 0, 0.25};

Lighting::Lighting(GameShared& g) : game(g) {
  using lighting_detail::gradientPool;
  using lighting_detail::six;
  const int32_t w = sceneWidth();
  const int32_t h = sceneHeight();

  // The scene may report a size of 0; the map is kept at one pixel or more.
  lightingScene = quorant::makeRef<quorant::Scene>(std::max(1, w), std::max(1, h));
  lightingScene->setup2D(std::max(1, w), std::max(1, h), quorant::Color(0xFF000000u));
  lightingImage = quorant::makeRef<quorant::Image>();
  lightingImage->fromScene(*lightingScene);

  entity = quorant::makeRef<quorant::Entity>(std::vector<std::string>{}, quorant::Geom::createQuadBackface(1, 1),
                                             shader::LightingShader::getShader());
  // The unit quad is centred on its origin. The shift takes it to 0..1 across and -1..0 down, and
  // the scale then to 0..w and h..0, so it covers the scene with the picture flipped vertically.
  entity->transform.reset().translate(0.5, -0.5).scale(w, -h);
  entity->setTextureBuffer("texture", lightingImage);
  entity->isTransparent = true;
  // This layer is a place in the game's scene. The layers given to the pools and the mask below, 0
  // to 4, order the contents of the map itself.
  entity->layer = 4;

  // updateBaseQuad rewrites only the outer colour, so the other two defaults stay in force.
  bottomEntity = gradientPool(six(0, 0, 0, 1), six(0, 0, 0, 1), six(0, 0, 0, 0), 0);
  lEntity = gradientPool(six(1, 1, 1, 1), six(1, 1, 1, 0), six(0.5, 0.5, 0, 0.5), 1);

  pumpkinLightEntity = quorant::makeRef<quorant::Entity>(
      std::vector<std::string>{}, quorant::Geom::createQuad(1, 1), quorant::shader::GradientRadial::getShader());
  // The inner colour has alpha 0x66, which is 102 of 255 or 0.4, and the outer one is the same
  // white fully clear.
  quorant::shader::GradientRadial::setupEntity(
      *pumpkinLightEntity, std::vector<double>(quorant::Geom::quadUVs.begin(), quorant::Geom::quadUVs.end()),
      quorant::Color(0x66FFFFFFu), quorant::Color(0x00FFFFFFu), quorant::Rectangle(0.5, 0.5, 0, 0.5));
  pumpkinLightEntity->customBlendFunc = lighting_detail::MAP_BLEND;
  pumpkinLightEntity->isTransparent = true;
  pumpkinLightEntity->layer = 2;

  pumpkinImage = quorant::AssetManager::getImage("pumpkin_overlay");
  pumpkinEntity = quorant::makeRef<quorant::Entity>(std::vector<std::string>{}, quorant::Geom::createQuad(1, 1),
                                                    quorant::shader::BasicTextureSingle::getShader());
  if (pumpkinImage) quorant::shader::BasicTextureSingle::setupEntity(*pumpkinEntity, pumpkinImage);
  pumpkinEntity->transform.reset().translate(0.5, 0.5).scale(w, h);
  pumpkinEntity->customBlendFunc = lighting_detail::MAP_BLEND;
  pumpkinEntity->isTransparent = true;
  pumpkinEntity->layer = 3;

  // Holds two quads, both rewritten by updateBaseQuad: 0 is the player's glow, 1 the bed fade.
  topEntity = gradientPool(six(1, 1, 1, 0), six(1, 1, 1, 0), six(0.5, 0.5, 0, 0.5), 4);
  // Last, because it copies the background colour of lightingScene.
  makeCoarseMap();
}

// Sizes are rounded up so that the small map covers the whole scene: with texels of 8 pixels, say,
// a width of 552 gives 69 and 553 gives 70.
void Lighting::makeCoarseMap() {
  const int32_t w = std::max(1, (sceneWidth() + COARSE_TEXEL - 1) / COARSE_TEXEL);
  const int32_t h = std::max(1, (sceneHeight() + COARSE_TEXEL - 1) / COARSE_TEXEL);
  // The scene and its image are made once; later calls resize the same objects.
  if (!coarseScene_) {
    coarseScene_ = quorant::makeRef<quorant::Scene>(w, h);
    coarseScene_->smoothing = true;
    coarseImage_ = quorant::makeRef<quorant::Image>();
  }
  coarseScene_->setup2D(w, h, lightingScene->backgroundColor);
  quorant::Renderer::activate(*coarseScene_);
  coarseImage_->fromScene(*coarseScene_);
  coarseImage_->smoothing = true;
  // resize has just bound the full-size image, so the small one must be put back if it is the one
  // on show.
  if (showsCoarse_) entity->setTextureBuffer("texture", coarseImage_);
}

// Without a scene the layout uses 552 by 414.
int32_t Lighting::sceneWidth() const { return game.scene ? game.scene->get_width() : 552; }
int32_t Lighting::sceneHeight() const { return game.scene ? game.scene->get_height() : 414; }

// Takes drawing positions in blocks to scene pixels; the lights and the glows go through it, so
// they stay aligned with each other.
quorant::Matrix4 Lighting::cameraTransform() const {
  quorant::Matrix4 m;
  game.worldCamera().apply(m, std::nullopt, sceneWidth(), sceneHeight(), true);
  return m;
}

// Binds the full-size image first and calls makeCoarseMap at the end, which binds the small one
// again if update had chosen it. The placed lights need no change, as they are stored in blocks.
void Lighting::resize() {
  const int32_t w = std::max(1, sceneWidth());
  const int32_t h = std::max(1, sceneHeight());
  lightingScene->setup2D(w, h, lightingScene->backgroundColor);
  quorant::Renderer::activate(*lightingScene);
  lightingImage->fromScene(*lightingScene);
  entity->setTextureBuffer("texture", lightingImage);
  entity->transform.reset().translate(0.5, -0.5).scale(w, -h);
  placeMask();
  makeCoarseMap();
}

// The mask keeps its proportions, covers the whole scene and is centred on it.
void Lighting::placeMask() {
  const double w = sceneWidth();
  const double h = sceneHeight();
  const double iw = pumpkinImage ? std::max<double>(1, pumpkinImage->width) : w;
  const double ih = pumpkinImage ? std::max<double>(1, pumpkinImage->height) : h;
  // The larger of the two ratios is what covers the scene: a 100 by 50 image on 552 by 414 has
  // ratios 5.52 and 8.28, becomes 828 by 414 and overhangs by 138 on each side. Without an image
  // the ratio is 1.
  pumpkinEntity->transform.reset().scale(iw, ih).scale2D(std::max(w / iw, h / ih)).translate(w * 0.5, h * 0.5);
}

void Lighting::advanceFlash(int32_t tick) {
  // Frame 1 is rest and is left only through bgLightPlay. The others advance on even ticks.
  if (lightningFrame <= 1 || tick % 2 != 0) return;
  ++lightningFrame;
  // After the last frame there is one chance in three of flashing again from frame 2; otherwise it
  // comes to rest.
  if (lightningFrame > 5) lightningFrame = quorant::Random::uniform() < 1.0 / 3 ? 2 : 1;
}

double Lighting::flashAmount() const {
  // Keeps the index below within the five amounts whatever value the frame holds.
  if (lightningFrame < 1 || lightningFrame > 5) return 0;
  return lightningAmounts[static_cast<size_t>(lightningFrame - 1)];
}

void Lighting::update() {
  // Before the early return below, so lights do not pile up in the queue while the map is white.
  placePendingLights();
  World* world = game.world.get();
  advanceFlash(world ? world->tick : 0);
  // Stays empty unless the first armour slot is a list with something in it, which leads to frame
  // 1, no mask.
  std::string helmet;
  if (world && world->armors.isArray() && world->armors.size() > 0) {
    const quorant::Dyn head = world->armors[0];
    if (head.isArray() && head.size() > 0) helmet = head[0].asString();
  }
  // Frame 2 draws the mask with a glow around the player, frame 3 the mask alone.
  pumpkinFrame = helmet == "jl" ? 2 : (helmet == "pk" ? 3 : 1);
  // A white map darkens nothing: neither the map nor the composite costs a fill then. The map is
  // drawn anew in full on the next frame that needs it.
  if (mapIsWhite()) {
    // Nothing was folded into a map this frame, so takeFoldedVignette must not report an older
    // one.
    vignetteFolded_ = false;
    return;
  }

  // Everything but the mask is a smooth gradient: without it the small map serves. The quads
  // keep their places in scene pixels; one scale takes them onto the small map.
  const bool coarse = !fullSizeMap && pumpkinFrame == 1;
  // Bound only on a change; makeCoarseMap relies on this flag to know which image is on show.
  if (coarse != showsCoarse_) {
    showsCoarse_ = coarse;
    entity->setTextureBuffer("texture", coarse ? coarseImage_ : lightingImage);
  }
  quorant::Scene& map = coarse ? *coarseScene_ : *lightingScene;
  // Stays without effect for the full-size map. The ratio comes from the real sizes, not from the
  // texel size, because of the rounding up: 553 pixels on 70 texels scale by 70 / 553, which puts
  // the right edges together.
  quorant::Matrix4 toMap;
  if (coarse)
    toMap.scale(map.get_width() / static_cast<double>(std::max(1, sceneWidth())),
                map.get_height() / static_cast<double>(std::max(1, sceneHeight())));
  map.clear();
  updateBaseQuad();
  bottomEntity->transform = toMap;
  map.draw(bottomEntity);
  const quorant::Matrix4 cam = cameraTransform();
  lEntity->transform = cam;
  // The order matters: blocks to scene pixels first, then scene pixels to map pixels.
  lEntity->transform.multiply(toMap.values);
  map.draw(lEntity);
  // The mask and the glow are drawn only on the full-size map (a mask forces it).
  if (pumpkinFrame == 2) {
    // The world is not null here, since frame 2 can only come from its armour. The glow is 25/3
    // blocks across, and toMap is not needed because a mask rules out the small map.
    pumpkinLightEntity->transform.reset()
        .scale2D(25.0 / 3)
        .translate(world->worldX, world->worldY - 1)
        .multiply(cam.values);
    map.draw(pumpkinLightEntity);
    map.draw(pumpkinEntity);
  } else if (pumpkinFrame == 3) {
    map.draw(pumpkinEntity);
  }
  topEntity->transform = toMap;
  // Drawn after every light, as it was drawn over the lit world; a layer above the map's own.
  const double vignette = game.sky.vignetteOpacity();
  // Asks for the same visible scene as the final draw below: otherwise the vignette would be
  // reported as drawn while the map holding it is not shown.
  vignetteFolded_ = foldVignette && visible && game.scene && vignette > 0;
  if (vignetteFolded_) {
    if (!vignette_) {
      vignette_ = Sky::makeVignette();
      vignette_->layer = topEntity->layer + 1;
    }
    // Set each frame, as the opacity can change while the entity is reused.
    vignette_->setUniform("coloro", {0, 0, 0, vignette});
    vignette_->transform.reset().translate(0.5, 0.5).scale(sceneWidth(), sceneHeight()).multiply(toMap.values);
    map.draw(vignette_);
  }
  map.draw(topEntity, true);
  // When hidden, the map is still painted and only this last step is left out.
  if (visible && game.scene) game.scene->draw(entity);
}

// At bgLightAlpha 0 the base quad is white, and white lights or a lightning flash cannot change
// it. Only a dark light, a mask or the bed fade can. The vignette is not asked about, so it is not
// folded in on such a frame.
bool Lighting::mapIsWhite() const {
  const double fade = bedFrame != 1 ? bedAlpha : 0;
  return bgLightAlpha <= 0 && darkLights_.empty() && pumpkinFrame == 1 && fade <= 0;
}

// Reading clears the flag: a second call before the next update returns false.
bool Lighting::takeFoldedVignette() {
  const bool folded = vignetteFolded_;
  vignetteFolded_ = false;
  return folded;
}

void Lighting::updateBaseQuad() {
  using lighting_detail::six;
  const double f = flashAmount();
  // Lightning lifts only the top edge. With bgLightAlpha 0.8 and a flash of 0.6 the top is 1 - 0.8
  // * 0.4 = 0.68 and the bottom stays at 0.2, with a gradient between them.
  const double top = 1 - bgLightAlpha * (1 - f);
  const double bottom = 1 - bgLightAlpha;
  const double w = sceneWidth();
  const double h = sceneHeight();
  // Vertices 0, 2 and 3 are on the quad's top edge, 1, 4 and 5 on its bottom edge.
  lighting_detail::Attribs base{{"coloro", {top,    top,    top,    1, bottom, bottom, bottom, 1, top,    top,    top,    1,
                                            top,    top,    top,    1, bottom, bottom, bottom, 1, bottom, bottom, bottom, 1}}};
  bottomEntity->updateQuad(baseQuad, quorant::Vector3(0, 0, 0), quorant::Point(0, 0), quorant::Point(1, 1),
                           quorant::Point(w, h), nullptr, nullptr, &base);

  const bool boosted = playerFrame != 1;
  // At 30 pixels a block the glow is about 9 blocks across when boosted and about 4 otherwise.
  const double a = boosted ? 269.1 : 119.6;
  World* world = game.world.get();
  // Centres the unit square on the origin, sizes it in blocks, moves it to the player and then
  // takes it to scene pixels. Scaling before centring would shift the glow off the player.
  playerQuadMatrix.reset().translate(-0.5, -0.5).scale2D(a / 30);
  if (world) playerQuadMatrix.translate(world->worldX, world->worldY - 1);
  playerQuadMatrix.multiply(cameraTransform().values);
  const std::vector<double> corners =
      quorant::Geom::quadMatrixHelper(quorant::Rectangle(0, 0, 1, 1), playerQuadMatrix);
  lighting_detail::Attribs player{{"colori", six(1, 1, 1, playerAlpha * (boosted ? 1 : 0.3))},
                                  {"coloro", six(1, 1, 1, 0)},
                                  {"position", six(0.5, 0.5, boosted ? 0 : 0.05, 0.5)}};
  topEntity->updateQuad(0, std::nullopt, quorant::Point(0, 0), quorant::Point(1, 1), std::nullopt, &corners, nullptr,
                        &player);

  // Awake, the fade is clear black over the whole map: it would change no pixel, so its quad
  // shrinks to nothing rather than cost a whole-map fill.
  const double fade = bedFrame != 1 ? bedAlpha : 0;
  // Inner and outer colour are equal, so the fade is even over the whole map.
  lighting_detail::Attribs bed{{"colori", six(0, 0, 0, fade)}, {"coloro", six(0, 0, 0, fade)}};
  const quorant::Point fadeSize = fade > 0 ? quorant::Point(w, h) : quorant::Point(0, 0);
  topEntity->updateQuad(1, quorant::Vector3(0, 0, 0), quorant::Point(0, 0), quorant::Point(1, 1), fadeSize, nullptr,
                        nullptr, &bed);
}

void Lighting::addLight(std::string_view id, LightType type, double x, double y) {
  // The light already there wins, even if type or position differ; to move a light, remove it
  // first.
  if (lQuads.find(id) != lQuads.end()) return;
  // While lights wait to be appended, no pair below them is free (the search that made the
  // first of them wait found none, and nothing is freed before they are written): the next
  // light follows them.
  const int32_t q = pending_.empty() ? lEntity->nearestConsecutiveEmpty(2, 0) : pendingEnd_;
  // Recorded even if the light has to wait, so the same id is refused in the meantime and
  // removeLight can find it.
  lQuads.emplace(std::string(id), q);
  if (type == LightType::DARK) darkLights_.emplace(id);
  // In a pool of 10 quads, a pair at 8 is written at once. A pair at 10 waits and sets pendingEnd_
  // to 12, where the next light goes.
  if (q + 2 <= lEntity->size()) {
    writeLight(q, type, x, y);
    return;
  }
  pending_.push_back({q, type, x, y});
  pendingEnd_ = q + 2;
}

void Lighting::placePendingLights() {
  if (pending_.empty()) return;
  // One growth of the pool serves all the waiting lights, instead of one for each.
  lEntity->reserveQuads(pendingEnd_);
  for (const PendingLight& p : pending_) writeLight(p.quad, p.type, p.x, p.y);
  pending_.clear();
}

void Lighting::writeLight(int32_t q, LightType type, double x, double y) {
  const lighting_detail::LightShape& s = lighting_detail::shapeOf(type);
  const lighting_detail::ShapeAttribs& a = lighting_detail::attribsOf(type);
  // The position is the quad's corner. A torch at x 10, y 5 gets the corner (0.8, -14.2) and a
  // side of 18.4, which centres it on (10, -5).
  lEntity->updateQuad(q, quorant::Vector3(x - s.haloR, -y - s.haloR + s.dy, 0), quorant::Point(0, 0),
                      quorant::Point(1, 1), quorant::Point(2 * s.haloR, 2 * s.haloR), nullptr, nullptr, &a.halo);
  if (type == LightType::DARK) {
    // The second quad is still written, with no size, because each light owns a pair and
    // removeLight frees both.
    lEntity->updateQuad(q + 1, quorant::Vector3(x, -y, 0), quorant::Point(0, 0), quorant::Point(1, 1),
                        quorant::Point(0, 0));
    return;
  }
  lEntity->updateQuad(q + 1, quorant::Vector3(x - s.coreR, -y - s.coreR + s.dy, 0), quorant::Point(0, 0),
                      quorant::Point(1, 1), quorant::Point(2 * s.coreR, 2 * s.coreR), nullptr, nullptr, &a.core);
}

void Lighting::removeLight(std::string_view id) {
  auto it = lQuads.find(id);
  if (it == lQuads.end()) return;
  // The light may itself still be waiting, with no quads in the pool yet. It also keeps the rule
  // addLight counts on, that no quad is freed while lights wait.
  placePendingLights();
  lEntity->removeQuad(it->second);
  lEntity->removeQuad(it->second + 1);
  lQuads.erase(it);
  // Changes when lights are removed or cleared, not when one is added.
  epoch_ = nextEpoch();
  if (auto dark = darkLights_.find(id); dark != darkLights_.end()) darkLights_.erase(dark);
}

void Lighting::clearLights() {
  // Left in the queue, these would be written into the emptied pool on the next update, with no id
  // to remove them by. pendingEnd_ needs no reset, as it is read only while the queue holds
  // something.
  pending_.clear();
  lEntity->clearPool(true);
  lQuads.clear();
  darkLights_.clear();
  epoch_ = nextEpoch();
}

// The counter is shared by all Lighting objects, so two of them do not get the same number; the
// first is 1.
uint64_t Lighting::nextEpoch() {
  static uint64_t last = 0;
  return ++last;
}

void Lighting::bgLightPlay() {
  // A flash already running is not restarted.
  if (lightningFrame < 2) lightningFrame = 2;
}

}  // namespace varnel
