// The world screen's side of a Scavenger Hunt game: its display, the start sequence and its
// countdown, and the other players' scene.
//
// For now the display's pools stay empty and the start sequence has no length: it ends on its
// first frame. The hunt display builds them.
#include "scavenger/ScavengerView.hpp"

#include <cmath>

#include "app/GameShared.hpp"
#include "renderers/EntityPool.hpp"
#include "quorant/Color.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Scene.hpp"
#include "quorant/TextAlignment.hpp"
#include "quorant/WallClock.hpp"
#include "renderers/EntityPool.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"
#include "world/FrameRate.hpp"
#include "world/World.hpp"

namespace varnel {

ScavengerView::ScavengerView(Game& game) : game_(game) {}

ScavengerView::~ScavengerView() = default;

void ScavengerView::initScavengerUI() {
  scavengerStartAnimationStartTime = quorant::WallClock::millisSince1970();
  scavengerStartAnimationEndTime = scavengerStartAnimationStartTime;
  scavengerStartAnimationEnded = false;
  scavengerItemsEntity = quorant::makeRef<QuadPoolEntity_MatrixState>();
}

void ScavengerView::renderScavengerIntroSequence() {
  if (quorant::WallClock::millisSince1970() >= scavengerStartAnimationEndTime.value_or(0)) scavengerStartAnimationEnded = true;
}

void ScavengerView::renderScavengerUI() {}

void ScavengerView::runStart() {
  if (!scavengerItemsEntity) initScavengerUI();
  if (!scavengerStartAnimationEnded) {
    renderScavengerIntroSequence();
  } else {
    secondsSinceEndOfAnimation = (quorant::WallClock::millisSince1970() - scavengerStartAnimationEndTime.value_or(0)) / 1000;
    if (secondsSinceEndOfAnimation < 0.5) renderScavengerGo();
  }
}

void ScavengerView::renderPlayers() {
  if (!scavengerPlayersScene || !scavengerPlayers) return;
  scavengerPlayersScene->clear();
  scavengerPlayers->renderTo(game_.worldCamera(), *scavengerPlayersScene);
  scavengerPlayersScene->render();
  game_.scene->draw(scavengerPlayersEntity);
}

void ScavengerView::renderScavengerGo() {
  double s = secondsSinceEndOfAnimation;
  double k = 16 - 16 * quorant::Mathz::interpolateEnterSmoother(4 * s * s);
  double t = game_.world->tick;
  double fps = FrameRate::get();
  quorant::Scene& scene = *game_.scene;
  double w = scene.get_width();
  double h = scene.get_height();
  quorant::Point wobble(w / 2 + 4 * std::sin(t / fps * 77 + 2), h / 2 + std::sin(t / fps * 93));
  auto draw = [&](const char* key, uint32_t argb, double lift, int32_t layer) {
    auto text = TextCache::get(key, "GO!", std::nullopt, Fonts::get_volter(), quorant::Color(argb), 1,
                               quorant::TextAlignment::CENTER);
    text->transform.reset();
    text->transform.translate(0, lift);
    text->transform.scale2D(k);
    text->transform.translate(wobble.x, wobble.y);
    text->layer = layer;
    scene.draw(text);
  };
  draw("scavengerAnimationCountdownShadow", 0xFF000000, -5, 15);
  draw("scavengerAnimationCountdown", 0xFF00FF75, -6, 16);
}

}  // namespace varnel
