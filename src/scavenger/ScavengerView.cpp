// The world screen's side of a Scavenger Hunt game: the display's objects, built once per screen,
// the two rules that place and size the item icons, the start of each frame (the start sequence
// or its "GO!") and the other players' scene.
//
// The icons pop in one by one in the middle of the screen during the start sequence and then fly
// up into the strip at the top. Both phases are functions of the sequence's two clocks, so every
// caller gets the same place for an item in any frame.
#include "scavenger/ScavengerView.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "contract/GameShared.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Color.hpp"
#include "quorant/Entity.hpp"
#include "quorant/Image.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Renderer.hpp"
#include "quorant/Scene.hpp"
#include "quorant/TextAlignment.hpp"
#include "quorant/WallClock.hpp"
#include "renderers/EntityPool.hpp"
#include "renderers/Item.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "renderers/Textures.hpp"
#include "scavenger/Entity_Mob_Scavenger.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/ScavengerViewLayout.hpp"
#include "scavenger/Scavenger_Item.hpp"
#include "scavenger/Scavenger_Member.hpp"
#include "shader/BlockShader.hpp"
#include "shader/TwoTexture.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"
#include "world/FrameRate.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Mathz;
using namespace scavenger_layout;

ScavengerView::ScavengerView(GameShared& game) : game_(game) {}

ScavengerView::~ScavengerView() {
  for (const quorant::Ref<Entity_Mob_Scavenger>& figure : figures_) {
    const std::shared_ptr<Scavenger_Member>& member = figure->scavengerMemberObject;
    if (member && member->entity == figure) member->entity = nullptr;
    figure->scavengerMemberObject.reset();
  }
}

// [SECTION] the display's objects

namespace {

quorant::Ref<quorant::QuadPoolEntity> uiPool(int32_t layer) {
  auto pool = Textures::makeTintedPool(quorant::AssetManager::getImage("ui"));
  pool->layer = layer;
  return pool;
}

// The picture of the other players' scene, shown at half opacity. A scene's texture holds its
// rows bottom first: the picture reads them upward, so the figures stand where they are.
quorant::Ref<quorant::Entity> playersPicture(quorant::Scene& scene) {
  auto view = quorant::makeRef<quorant::Image>();
  view->fromScene(scene);
  quorant::Ref<quorant::Entity> entity = view->toEntity(std::nullopt, false, true);
  entity->setUniform("color", {1, 1, 1, 0.5});
  entity->isTransparent = true;
  entity->layer = PLAYERS_LAYER;
  return entity;
}

int32_t sceneWidth(const GameShared& game) { return game.scene ? std::max(1, game.scene->get_width()) : 1; }
int32_t sceneHeight(const GameShared& game) { return game.scene ? std::max(1, game.scene->get_height()) : 1; }

}  // namespace

void ScavengerView::initScavengerUI() {
  scavengerStartAnimationStartTime = quorant::WallClock::millisSince1970();
  scavengerStartAnimationEndTime =
      ScavengerManager::getStartTime() + static_cast<double>(ScavengerManager::secondsForIntro) * 1000;
  scavengerStartAnimationEnded = false;

  // The other players: one batch over the atlas with the party's skins as the second texture,
  // drawn into a scene of their own that the world screen shows at half opacity.
  auto players = QuadPoolEntity_MatrixState::atlasPool(shader::TwoTexture::getShader(shader::BlendMode::NORMAL),
                                                       PLAYERS_LAYER, {{"texBlend", std::vector<double>(6, 1.0)}});
  scavengerPlayers = std::make_shared<EntityPool>("scavengerPlayers", players, 1.0);
  const int32_t w = sceneWidth(game_), h = sceneHeight(game_);
  scavengerPlayersScene = quorant::makeRef<quorant::Scene>(w, h);
  scavengerPlayersScene->setup2D(w, h, quorant::Color::clear);
  scavengerPlayersEntity = playersPicture(*scavengerPlayersScene);

  // A copy: a figure's making may not change the list, but it must not matter if it does.
  const std::vector<std::shared_ptr<Scavenger_Member>> members = ScavengerManager::members;
  for (const auto& member : members)
    if (member) addScavengerMob(*member);

  scavengerStartAnimationEntity =
      QuadPoolEntity_MatrixState::atlasPool(shader::BlockShader::getShader(shader::BlendMode::NORMAL), BOARD_LAYER);
  scavengerUIBackdropEntity = uiPool(BACKDROP_LAYER);
  scavengerUIEntity = uiPool(SLOT_LAYER);
  scavengerUITopEntity = uiPool(TOP_LAYER);
  scavengerUITopEntity->customBlendFunc = std::vector<int32_t>{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE};
  scavengerItemsEntity =
      QuadPoolEntity_MatrixState::atlasPool(shader::BlockShader::getShader(shader::BlendMode::NORMAL), ICON_LAYER);

  // One icon per known item; the known ones come first in the game's list, so icon i is item i.
  scavengerItems.clear();
  revealFinalItems();
}

// [SECTION] the items' places

double ScavengerView::getScavengerItemScale(int32_t index) {
  if (scavengerStartAnimationEnded) return 1;
  const double n = static_cast<double>(std::max<size_t>(1, ScavengerManager::items.size()));
  const double i = index;
  const double since = secondsSinceAnimationStart, until = secondsUntilAnimationEnd;
  if (since < 5.5)
    return 1 + GROWN_EXTRA * Mathz::interpolateExitSmoother(Mathz::normalizeFloat(since - 3 * i / n, 1.5, 2, true));
  if (until >= 2) return 1 + GROWN_EXTRA;
  return 1 + GROWN_EXTRA -
         GROWN_EXTRA * Mathz::interpolateEnterSmoother(Mathz::normalizeFloat(i / n + until, 2, 1, true));
}

double ScavengerView::getScavengerItemPosition(int32_t index, bool horizontal, double t) {
  const size_t count = ScavengerManager::items.size();
  const double n = static_cast<double>(std::max<size_t>(1, count));
  const double i = index;
  const double w = sceneWidth(game_), h = sceneHeight(game_);
  const double finalPlace =
      horizontal
          ? (i - (n - 1) / 2) * SLOT + w / 2
          : STRIP_CENTRE_Y - FOUND_RISE * Mathz::interpolateSmootherstep(Mathz::normalizeFloat(t, 1.5, 2, true)) -
                (getScavengerItemScale(index) - 1) * SLOT;
  if (scavengerStartAnimationEnded) return finalPlace;
  const double since = secondsSinceAnimationStart, until = secondsUntilAnimationEnd;
  if (since - 3 * i / n < 1.5) return NOT_YET_REVEALED;

  if (index > scavengerLastItemRevealed) {
    scavengerLastItemRevealed = index;
    const bool known = index >= 0 && static_cast<size_t>(index) < count && ScavengerManager::items[index];
    const double speed = std::pow(REVEAL_STEP, i) - 0.1;
    if (known)
      ScavengerManager::playPartySound("scavengerStartItem", 1, std::nullopt, speed);
    else
      ScavengerManager::playPartySound("scavengerStartItemSecret", 1, std::nullopt, speed * 0.5);
  }

  const double intro = horizontal ? 0.5 * std::sin(1.3 * i + 3 * since) + (i - (n - 1) / 2) * INTRO_STEP + w / 2
                                  : 2 * std::cos(2 * since + 2.3 * i) + h / 2;
  return intro +
         Mathz::interpolateEnterSmoother(Mathz::normalizeFloat(i / n + until, 2, 1, true)) * (finalPlace - intro);
}

// [SECTION] the start of a frame, the other players

void ScavengerView::runStart() {
  if (!scavengerItemsEntity) initScavengerUI();
  if (!scavengerStartAnimationEnded) {
    renderScavengerIntroSequence();
  } else {
    secondsSinceEndOfAnimation =
        (quorant::WallClock::millisSince1970() - scavengerStartAnimationEndTime.value_or(0)) / 1000;
    if (secondsSinceEndOfAnimation < 0.5) renderScavengerGo();
  }
}

void ScavengerView::renderPlayers() {
  if (!scavengerPlayersScene || !scavengerPlayers || !game_.scene) return;
  // The scene follows the world screen's size, so the figures stay where the world is.
  const int32_t w = sceneWidth(game_), h = sceneHeight(game_);
  if (scavengerPlayersScene->get_width() != w || scavengerPlayersScene->get_height() != h) {
    scavengerPlayersScene->setup2D(w, h, quorant::Color::clear);
    // Its texture at the new size before the picture is bound to it.
    quorant::Renderer::activate(*scavengerPlayersScene);
    scavengerPlayersEntity = playersPicture(*scavengerPlayersScene);
  }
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
