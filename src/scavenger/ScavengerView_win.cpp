// The celebration of a player who has found every item: for four seconds the banner "True
// Scavenger!" opens from its middle on a panel, the player's own character leaps across the
// screen in a wide wobbling arc, and three bursts of sparks go off left and right of the centre.
// Timed by the seconds since the last find, so it starts with that find and stops by itself; it
// changes nothing of the game.
#include <cmath>
#include <numbers>
#include <vector>

#include "contract/GameShared.hpp"
#include "particles/Particle_SS_Spark.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/BitmapFont.hpp"
#include "quorant/BitmapFontEntity.hpp"
#include "quorant/Color.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Matrix4.hpp"
#include "quorant/Point.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Random.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Scene.hpp"
#include "quorant/TextAlignment.hpp"
#include "quorant/Vector3.hpp"
#include "renderers/Textures.hpp"
#include "scavenger/ScavengerView.hpp"
#include "scavenger/ScavengerViewLayout.hpp"
#include "skins/Skin.hpp"
#include "skins/SkinLoader.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"

namespace varnel {

using quorant::Mathz;
using namespace scavenger_layout;

namespace {

constexpr const char* BANNER = "True Scavenger!";
constexpr double BANNER_SCALE = 4;
// The banner's panel: a nine-slice of "ui", its opacity times 2.5.
const quorant::Rectangle PANEL_CLIP(0, 16, 16, 16);
const quorant::Rectangle PANEL_CENTRE(7, 7, 2, 2);
constexpr double PANEL_OPACITY = 2.5;
// Narrower than this the banner shows nothing but the last panel laid out.
constexpr double MIN_BANNER_WIDTH = 14;
constexpr int32_t BURSTS = 3;
constexpr double PICTURE_SCALE = 8;

const std::vector<double>& flippedUVs() {
  static const std::vector<double> uvs(quorant::Geom::flippedQuadUVs.begin(), quorant::Geom::flippedQuadUVs.end());
  return uvs;
}

}  // namespace

void ScavengerView::renderScavengerWinSequence(double t, double duration) {
  if (!(t < duration) || !game_.scene) return;
  if (!scavengerWinPlayerEntity) {
    scavengerWinTopTextBackdropEntity = Textures::makeTintedPool(quorant::AssetManager::getImage("ui"));
    scavengerWinTopTextBackdropEntity->layer = WIN_PANEL_LAYER;
    scavengerWinPlayerEntity = quorant::makeRef<quorant::QuadPoolEntity>(SkinLoader::playerSkinImage());
    scavengerWinPlayerEntity->isTransparent = true;
    scavengerWinPlayerEntity->layer = WIN_TOP_LAYER;
    scavengerSequenceFireworksSecond = 0;
    scavengerSequenceFireworksSecondOffset = static_cast<int32_t>(std::floor(4 * quorant::Random::uniform()));
  }
  quorant::Scene& scene = *game_.scene;
  const double w = scene.get_width(), h = scene.get_height();

  // The banner opens from its middle in the first second and closes in the last.
  auto shadow =
      TextCache::get("scavengerWinTopTextShadow", BANNER, quorant::Point(w / 2, h / 2 - 101), Fonts::get_volter(),
                     quorant::Color(BLACK), BANNER_SCALE, quorant::TextAlignment::CENTER);
  const double ws = shadow->calculatedWidth;
  const double width =
      Mathz::interpolateExitSmoother(t) * Mathz::interpolateExitSmoother(duration - t) * (BANNER_SCALE * ws + 40);
  if (width >= MIN_BANNER_WIDTH) {
    const double fh = Fonts::get_volter() ? Fonts::get_volter()->height : 0;
    // In the text's own unscaled pixels: w / 4 of them are w on screen.
    const quorant::Rectangle mask(-width / 8, 0, width / 4, BANNER_SCALE * fh);
    shadow->set_mask(mask);
    shadow->layer = WIN_TOP_LAYER;
    scene.draw(shadow);
    auto text = TextCache::get("scavengerWinTopText", BANNER, quorant::Point(w / 2, h / 2 - 105), Fonts::get_volter(),
                               quorant::Color(WHITE), BANNER_SCALE, quorant::TextAlignment::CENTER);
    text->set_mask(mask);
    text->layer = WIN_TOP_LAYER;
    scene.draw(text);
    const double hp = BANNER_SCALE * text->calculatedHeight + 24;
    static const quorant::QuadPoolEntity::AttribValues opacity{{"color", [] {
                                                                  std::vector<double> v;
                                                                  for (int32_t i = 0; i < 6; ++i)
                                                                    v.insert(v.end(), {1, 1, 1, PANEL_OPACITY});
                                                                  return v;
                                                                }()}};
    scavengerWinTopTextBackdropEntity->update9Slice(
        0, quorant::Rectangle(w / 2 - width / 2, h / 2 - 105 - hp / 2, width, hp), PANEL_CLIP, PANEL_CENTRE, 0,
        &opacity);
  }

  // Three bursts, at 0.8, 1.8 and 2.8 seconds; where each goes off is set by the offset.
  if (scavengerSequenceFireworksSecond < BURSTS) {
    const int32_t s = Mathz::truncateToInt(std::floor(t + 0.2));
    if (s > scavengerSequenceFireworksSecond) {
      scavengerSequenceFireworksSecond = s;
      const int32_t k = s + scavengerSequenceFireworksSecondOffset;
      const double side = k % 2 != 0 ? -1 : 1;
      const bool near = (k / 2) % 2 != 0;
      const double f = near ? 0.2 : 0.3;
      const double g = near ? 0.1 : -0.1;
      for (int32_t j = 0; j < 3; ++j) {
        const int32_t n = 24 + 2 * j;
        const double r = 5.0 * (j + 3);
        for (int32_t i = 0; i < n; ++i) {
          // The ring's count added as a phase turns the three rings against each other.
          const double a = 2 * std::numbers::pi * i / n + n;
          const double ry = quorant::Random::uniform();
          const double rx = quorant::Random::uniform();
          if (game_.shell)
            quorant::makeRef<Particle_SS_Spark>(w / 2 + side * f * w + std::cos(a) * r, h / 2 + g * h + std::sin(a) * r,
                                                *game_.shell, std::cos(a) * (j + 3 + 0.5 * rx),
                                                std::sin(a) * (j + 3 + 0.5 * ry));
        }
      }
    }
  }

  scene.draw(scavengerWinTopTextBackdropEntity);

  // The player's own character leaps in from the lower left, crosses the centre slowly and drops
  // out at the lower right, mirrored and wobbling.
  const double p = Mathz::normalizeFloat(t, 0.5, duration - 0.5);
  if (p >= 0 && p <= 1) {
    const double q = 2 * p - 1;
    quorant::Matrix4 m;
    m.translate(-Skin::frameSize.x / 2, -Skin::frameSize.y / 2);
    m.scale2D(PICTURE_SCALE);
    m.rotate2D((8 * std::sin(2.5 * t) + 4) * std::numbers::pi / 180);
    m.translate(w / 2 + (w / 3) * q * q * q,
                h / 2 + (h / 2 + 4 * Skin::frameSize.y + 20) * (1 - std::pow(1 - q * q, 0.2)));
    const std::vector<double> corners =
        quorant::Geom::quadMatrixHelper(quorant::Rectangle(0, 0, Skin::frameSize.x, Skin::frameSize.y), m);
    scavengerWinPlayerEntity->updateQuad(0, quorant::Vector3(0, 0, 0), Skin::jump, Skin::frameSize, Skin::frameSize,
                                         &corners, &flippedUVs());
    scene.draw(scavengerWinPlayerEntity);
  }
}

}  // namespace varnel
