/*
 * Plays the ending as a small state machine stepped once a frame by `run`: `fade` climbs to 1,
 * holds there while the roll goes on, then falls back to 0, after which the mode changes. The
 * constructor builds the three quads once and `resize` fits them, so they follow a new scene size
 * only through another `resize`, while the logo and text are placed from the current size on each
 * frame. Fade and mode are settled before anything is drawn.
 */
#include "screens/Menu_EnderCredits.hpp"

#include <cmath>
#include <utility>
#include <vector>

#include "contract/AppShell.hpp"
#include "platform/InputTypes.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Color.hpp"
#include "quorant/Entity.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Image.hpp"
#include "quorant/Point.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Scene.hpp"
#include "quorant/shader/BasicColor.hpp"
#include "quorant/shader/BasicTextureSingle.hpp"
#include "quorant/shader/GradientRadial.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"

namespace varnel {

namespace menu_ender_credits_detail {

using quorant::Entity;
using quorant::Ref;

// The backdrop blends its colour over what is there and adds its alpha; the vignette and the
// black keep the alpha the backdrop left.
const std::vector<int32_t> BACKGROUND_BLEND = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE};
const std::vector<int32_t> OVERLAY_BLEND = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA, GL_ONE};

Ref<Entity> fullSceneQuad(const Ref<quorant::ShaderProgram>& program, const std::vector<int32_t>& blend,
                          int32_t layer) {
  auto entity = quorant::makeRef<Entity>(std::vector<std::string>{}, quorant::Geom::createQuad(1, 1), program);
  entity->isTransparent = true;
  entity->customBlendFunc = blend;
  entity->layer = layer;
  return entity;
}

}  // namespace menu_ender_credits_detail

const std::string Menu_EnderCredits::TEXT =
    "Congratulations!\n\nYou have restored peace in The\nEnder. You have done what is\nright. The endermen were in "
    "need\nand they couldn't ask for your\nhelp, but now, the ender dragon is\ngone and the lives of the\nendermen "
    "have been restored. No\nlonger will they stare into your\neyes and hope for belief.\n\nThis benevolent act of "
    "heroism will\nstay with you forever. However,\nyour adventure does not end\nhere. The story will always\n"
    "continue...\n\nTo be continued...";

Menu_EnderCredits::Menu_EnderCredits(quorant::Ref<quorant::Scene> s, AppShell* app) : scene(std::move(s)), shell(app) {
  using namespace menu_ender_credits_detail;
  namespace shader = quorant::shader;
  backgroundEntity = fullSceneQuad(shader::BasicTextureSingle::getShader(), BACKGROUND_BLEND, BACKGROUND_LAYER);
  if (quorant::Ref<quorant::Image> bricks = quorant::AssetManager::getImage("stone_brick_blur"))
    shader::BasicTextureSingle::setupEntity(*backgroundEntity, bricks);
  vignetteEntity = fullSceneQuad(shader::GradientRadial::getShader(), OVERLAY_BLEND, VIGNETTE_LAYER);
  shader::GradientRadial::setupEntity(
      *vignetteEntity, std::vector<double>(quorant::Geom::quadUVs.begin(), quorant::Geom::quadUVs.end()),
      quorant::Color(0u), quorant::Color(VIGNETTE_COLOR), quorant::Rectangle(0.5, 0.5, 0, 0.6));
  fadeInEntity = fullSceneQuad(shader::BasicColor::getShader(), OVERLAY_BLEND, FADE_LAYER);

  // The logo's sides as unsigned numbers, in floating point, truncated; a logo without height
  // (or none at all) has no width rather than a division by zero.
  const quorant::Ref<quorant::Image> logo = quorant::AssetManager::getImage("title_logo");
  // A 500 × 100 logo gives 500 × 78 / 100 = 390 pixels.
  if (logo && logo->height > 0)
    titleWidth = static_cast<int32_t>(static_cast<double>(static_cast<uint32_t>(logo->width)) * TITLE_HEIGHT /
                                      static_cast<double>(static_cast<uint32_t>(logo->height)));
  // Comes last because `resize` uses all three quads without checking them for null.
  resize();
}

Menu_EnderCredits::~Menu_EnderCredits() = default;

void Menu_EnderCredits::resize() {
  if (!scene) return;
  const double W = scene->get_width();
  const double H = scene->get_height();
  // The half-unit shift comes before the scaling so that it grows with the scene: at 800 × 600 it
  // becomes 400 × 300 pixels. In the other order the quad would move by only half a pixel.
  for (const quorant::Ref<quorant::Entity>& e : {backgroundEntity, vignetteEntity, fadeInEntity})
    e->transform.reset().translate(0.5, 0.5).scale(W, H);
}

void Menu_EnderCredits::run(uint32_t tick) {
  // Without an application a frame counts a twenty-fifth of a second.
  const double fps = shell ? shell->get_fps() : ROLL_PER_SECOND;
  // At 60 frames a second this is 1 / 72, so a fade lasts 72 frames.
  const double fadeStep = 1 / (fps * FADE_SECONDS);
  if (fadeDirection) {
    // The keys are looked at only once `fade` has reached 1, so a press during the fade-in does
    // not cut it short.
    if (fade < 1) {
      fade += fadeStep;
    } else if (shell && (shell->keyDown(platform::KeyCode::ESCAPE) == 1 || shell->keyDown(platform::KeyCode::ENTER) == 1)) {
      fadeDirection = false;
    }
    // Tested apart from the keys, so the roll ends the screen without a shell too. From 0 to −800
    // at 25 units a second takes about 32 seconds.
    if (scrollPosition < ROLL_END) fadeDirection = false;
  } else if (fade > 0) {
    fade -= fadeStep;
  } else if (shell) {
    // The frame still draws (all black); the world runs from the next one.
    shell->set_frame("game");
  }
  // Without a scene the fades above still advance, but the roll below stands still.
  if (!scene) return;
  const double W = scene->get_width();
  const double H = scene->get_height();

  // The division is in floating point, so the drift is gradual: tick 79 gives 16 pixels. A clip as
  // large as the scene keeps one image pixel to one scene pixel.
  backgroundEntity->setUniform("texClip", {0, tick / DRIFT_TICKS * DRIFT_PIXELS, W, H});
  scene->draw(backgroundEntity);
  scene->draw(vignetteEntity);

  scrollPosition -= 1 / (fps / ROLL_PER_SECOND);
  const double left = W * 0.5 - titleWidth * 0.5;
  // The logo's top starts at the bottom edge and reaches the top edge after 414 units; in a scene
  // 828 high, −207 puts it at 414.
  const double top = H + scrollPosition * H / ROLL_UNITS;
  const quorant::Ref<quorant::Image> logo = quorant::AssetManager::getImage("title_logo");
  // A decoded picture is stored top row first: drawn unflipped it stands upright.
  if (logo && logo->height > 0)
    scene->draw2DFlipped(logo, quorant::Point(left, top), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                         static_cast<double>(titleHeight) / logo->height);
  // The logo is 78 high, so a text offset of 100 leaves 22 pixels between them.
  scene->draw(TextCache::get("endCredits", TEXT, quorant::Point(left + TEXT_RIGHT, top + TEXT_DOWN), Fonts::get_volter(),
                             quorant::Color::white, TEXT_SCALE));

  // The black is the inverse of the fade: at `fade` 0.25 it covers with alpha 0.75. It is drawn
  // last so that it also darkens the logo and text.
  fadeInEntity->setUniform("color", {0, 0, 0, 1 - fade});
  scene->draw(fadeInEntity);
}

}  // namespace varnel
