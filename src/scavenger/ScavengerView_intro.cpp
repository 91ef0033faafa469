// The start sequence of a Scavenger Hunt game, while the world stands still: the screen goes black,
// a board of stone edged with wood grows out of the centre, "Find or create these items:" zooms
// in over the items, "You have N minutes." follows below them, a 3-2-1 countdown with its ticks
// closes it, and the board and the dimming give way to the world.
//
// Driven by the wall clock, not by frames: its start is the moment this client built the display,
// its end a time all players share (the game's start plus the intro's length). Every element is
// placed from those two moments only, so a late joiner sees just what is still to come, and the
// frame rate changes nothing.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "app/GameShared.hpp"
#include "quorant/BitmapFontEntity.hpp"
#include "quorant/Color.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Matrix4.hpp"
#include "quorant/Point.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "quorant/TextAlignment.hpp"
#include "quorant/Vector3.hpp"
#include "quorant/WallClock.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "renderers/Textures.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/ScavengerView.hpp"
#include "scavenger/ScavengerViewLayout.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"

namespace varnel {

using quorant::Mathz;
using namespace scavenger_layout;

namespace {

// The board: 15 x 6 tiles of 40 pixels around the centre, wood (turned a quarter) in the top
// and bottom rows, stone between; quad 0 is the dimmer, tile (c, r) quad r x 15 + c + 1.
constexpr int32_t COLUMNS = 15;
constexpr int32_t ROWS = 6;
constexpr double TILE = 40;
const quorant::Rectangle TILE_CORNERS(-TILE / 2, -TILE / 2, TILE, TILE);

const std::vector<double>& dimmerColor() {
  static const std::vector<double> zeros(24, 0.0);
  return zeros;
}

// A cached text placed at `anchor`: its glyphs moved by the offset, scaled by s, then moved there.
quorant::BitmapFontEntity& placeText(quorant::Scene& scene, const char* key, const std::string& text, uint32_t colour,
                                     quorant::TextAlignment alignment, double cacheScale, double dx, double dy,
                                     double s, const quorant::Point& anchor, int32_t layer) {
  auto entity =
      TextCache::get(key, text, std::nullopt, Fonts::get_volter(), quorant::Color(colour), cacheScale, alignment);
  entity->transform.reset();
  entity->transform.translate(dx, dy);
  entity->transform.scale2D(s);
  entity->transform.translate(anchor.x, anchor.y);
  entity->layer = layer;
  scene.draw(entity);
  return *entity;
}

}  // namespace

void ScavengerView::renderScavengerIntroSequence() {
  const double start = scavengerStartAnimationStartTime.value_or(0);
  const double end = scavengerStartAnimationEndTime.value_or(0);
  secondsSinceAnimationStart = (quorant::WallClock::millisSince1970() - start) / 1000;
  secondsUntilAnimationEnd = (end - quorant::WallClock::millisSince1970()) / 1000;
  const double since = secondsSinceAnimationStart, until = secondsUntilAnimationEnd;
  if (!game_.scene || !scavengerStartAnimationEntity) {
    if (until <= 0) scavengerStartAnimationEnded = true;
    return;
  }
  quorant::Scene& scene = *game_.scene;
  const double w = scene.get_width(), h = std::max(1, scene.get_height());
  QuadPoolEntity_MatrixState& pool = *scavengerStartAnimationEntity;
  pool.currentMatrix.reset();

  // The dimmer: black for two seconds, half from the third on, gone over the last second.
  const double lo = std::max(0.0, std::min(0.5, until / 2));
  const double u = std::max(lo, std::min(1.0, 2 - since / 2));
  const double a = Mathz::interpolateSine(u);
  std::vector<double> offset;
  offset.reserve(24);
  for (int32_t v = 0; v < 6; ++v) offset.insert(offset.end(), {0, 0, 0, a});
  const quorant::QuadPoolEntity::AttribValues dim{{"color", dimmerColor()}, {"colorOffset", std::move(offset)}};
  // An offset covers only what its texel covers: the flat dimmer stretches one texel of stone,
  // opaque wherever the atlas puts it (the atlas's first texel belongs to whatever texture lands
  // there, and may be clear).
  const quorant::Rectangle& wood = Textures::getTexture("wood");
  const quorant::Rectangle& stone = Textures::getTexture("stone");
  pool.updateQuad(0, quorant::Vector3(0, 0, 0), quorant::Point(stone.x, stone.y), quorant::Point(1, 1),
                  quorant::Point(w, h), nullptr, nullptr, &dim);

  // The board, in a wave out of the centre and, near the end, back into it.
  std::vector<double> corners;
  quorant::Matrix4 m;
  for (int32_t r = 0; r < ROWS; ++r) {
    const bool edge = r == 0 || r == ROWS - 1;
    const quorant::Rectangle& clip = edge ? wood : stone;
    for (int32_t c = 0; c < COLUMNS; ++c) {
      const double cx = w / 2 + (c - 7) * TILE, cy = h / 2 + (r - 2.5) * TILE;
      const double d = Mathz::distance((cx - w / 2) / h, (cy - h / 2) / h);
      m.reset();
      if (edge) m.rotate2D(std::numbers::pi / 2);
      if (since < 4)
        m.scale2D(Mathz::interpolateExitSmoother(Mathz::interpolateExitSmoother(4 * (since - 0.5) - 3 * d)));
      if (until < 3.5) m.scale2D(Mathz::interpolateExitSmoother(4 * (until - 0.5) - 3 * d));
      m.translate(cx, cy);
      quorant::Geom::quadMatrixHelper(TILE_CORNERS, m, corners);
      pool.updateQuad(r * COLUMNS + c + 1, std::nullopt, clip.get_position(), clip.get_size(), std::nullopt, &corners);
    }
  }

  // "Find or create these items:" over the items.
  if (since > 1 && until > 1.2) {
    const double s1 = 1.5 + 0.5 * Mathz::interpolateExitSmoother(2 * (since - 1)) -
                      Mathz::interpolateEnterSmoother(1 + 2 * (1.2 - until));
    const quorant::Point at(w / 2, h / 2 - 48);
    const std::string header = "Find or create these items:";
    placeText(scene, "scavengerAnimationHeader1Shadow", header, BLACK, quorant::TextAlignment::CENTER, 2, 0, -5, s1, at,
              13);
    placeText(scene, "scavengerAnimationHeader1", header, WHITE, quorant::TextAlignment::CENTER, 2, 0, -6, s1, at, 14);
  }

  // "You have N minutes." under them: a centred shadow, covered by three pieces end to end.
  if (since > 5.5 && until > 1) {
    const double s2 = 2.5 + 0.5 * Mathz::interpolateExitSmoother(2 * (since - 5.5)) -
                      Mathz::interpolateEnterSmoother(1 + 2 * (1 - until));
    const quorant::Point at(w / 2, h / 2 + 50);
    const int32_t minutes = Mathz::truncateToInt(std::floor(ScavengerManager::secondsForGameplay / 60.0));
    const std::string count = quorant::cat(minutes, " minutes");
    const auto& shadow = placeText(scene, "scavengerAnimationHeader2Shadow", quorant::cat("You have ", count, "."),
                                   BLACK, quorant::TextAlignment::CENTER, 3, 0, -4, s2, at, 13);
    const double x0 = -(shadow.calculatedWidth / 2);
    const auto& first = placeText(scene, "scavengerAnimationHeader2-1", "You have ", WHITE,
                                  quorant::TextAlignment::LEFT, 3, x0, -5, s2, at, 14);
    const double w1 = first.calculatedWidth;
    const auto& second = placeText(scene, "scavengerAnimationHeader2-2", count, ORANGE, quorant::TextAlignment::LEFT, 3,
                                   x0 + w1, -5, s2, at, 15);
    const double w2 = second.calculatedWidth;
    placeText(scene, "scavengerAnimationHeader2-3", ".", WHITE, quorant::TextAlignment::LEFT, 3, x0 + w1 + w2, -5, s2,
              at, 16);
  }

  // The countdown, growing towards the end; "1" stays until the end.
  if (until < 3) {
    const int32_t digit = Mathz::truncateToInt(std::floor(std::max(1.0, until + 1)));
    const double s3 = 5 + 10 * (1 - Mathz::interpolateExitSmoother(until / 3));
    const quorant::Point at(w / 2, h / 2);
    const std::string text = quorant::cat(digit);
    placeText(scene, "scavengerAnimationCountdownShadow", text, BLACK, quorant::TextAlignment::CENTER, 1, 0, -5, s3, at,
              16);
    placeText(scene, "scavengerAnimationCountdown", text, GREEN, quorant::TextAlignment::CENTER, 1, 0, -6, s3, at, 17);
  }

  // One tick as each digit appears, the start sound once the end has passed (unless it passed
  // more than a second ago).
  const int32_t step = Mathz::truncateToInt(std::floor(until + 1));
  if (step != scavengerIntroCountdownSeconds) {
    scavengerIntroCountdownSeconds = step;
    if (step >= 1 && step <= 3)
      ScavengerManager::playPartySound("scavengerStartCountdown", (5.0 - step) / 5);
    else if (step == 0)
      ScavengerManager::playPartySound("scavengerStartGo", 1);
  }

  if (until <= 0) scavengerStartAnimationEnded = true;
  scene.draw(scavengerStartAnimationEntity);
}

}  // namespace varnel
