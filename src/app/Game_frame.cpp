// The world screen's frame: the deferred tasks, the Scavenger Hunt start, the waiting page while
// a world loads or generates, and otherwise the logic step and every draw step in their order.
//
// Drawing is queued: each step puts its entities into the game scene, which the engine sorts
// (opaque first, then by layer and program) and renders after Main.loop; among equals the order
// of the steps below is the stacking order.
#include <cmath>
#include <utility>

#include "app/Game.hpp"
#include "app/Main.hpp"
#include "blocks/Block.hpp"
#include "console/Console.hpp"
#include "inventory/Inventory.hpp"
#include "platform/InputScript.hpp"
#include "quorant/Color.hpp"
#include "quorant/Entity.hpp"
#include "quorant/ImageVector.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Quorant.hpp"
#include "quorant/Scene.hpp"
#include "quorant/TextAlignment.hpp"
#include "render/Clouds.hpp"
#include "render/Lighting.hpp"
#include "renderers/EntityPool.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "renderers/Textures.hpp"
#include "screens/Menu_Pause.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"
#include "world/World.hpp"

namespace varnel {

namespace game_frame_detail {

constexpr double MIN_ZOOM = 0.033;
// The pause screen's pages that the frame switches between.
constexpr int32_t NO_PAGE = Menu_Pause::CLOSED_PAGE;
constexpr int32_t WAITING_PAGE = Menu_Pause::WAITING_PAGE;
constexpr int32_t PAUSE_PAGE = Menu_Pause::PAUSED_PAGE;
constexpr int32_t SCREENSHOT_PAGE = Menu_Pause::SCREENSHOT_PAGE;

quorant::Point engineMouse() {
  return quorant::Quorant::instance ? quorant::Quorant::instance->mouse : quorant::Point();
}

// The hover and reach of the selected cell (below).
void updateSelection(Game& game);

}  // namespace game_frame_detail

// One frame of the world screen: deferred tasks, the Scavenger Hunt start, then the waiting
// page while loading or generating, or the logic step and the drawing in their fixed order.
void Game::run() {
  using namespace game_frame_detail;
  if (isScavenger) set_pawsed(false);
  if (!get_pawsed()) worldView.vectorRenderer->clear();
  // A threaded save that failed since the last frame is reported here, on the main thread.
  if (world) world->reportFinishedSaves();

  // A task may queue another, which then runs in this same pass: the length is read anew after
  // every call, and each task is taken out by copy before it runs, since the list may grow and
  // move meanwhile.
  if (!endOfFrameTasks.empty()) {
    mark("endOfFrameTasks");
    for (size_t i = 0; i < endOfFrameTasks.size(); ++i) {
      std::function<void()> task = endOfFrameTasks[i];
      if (task) task();
    }
    endOfFrameTasks = {};
  }

  if (isScavenger) {
    mark("scavenger");
    scavengerView.runStart();
  }

  if (world->loadingWorld) {
    mark("loading");
    blackScreen->status = "Loading world...";
    blackScreen->loadingBar = 1;
    blackScreen->gotoAndStop(WAITING_PAGE);
    blackScreen->run();
    return;
  }
  if (worldGen.generatingWorld != 0 || worldGen.making || worldGen.generateEnder || worldGen.generateNether) {
    mark("ef2");
    ef2();
    blackScreen->gotoAndStop(WAITING_PAGE);
    blackScreen->run();
    return;
  }

  if (blackScreen->currentFrame == WAITING_PAGE) blackScreen->gotoAndStop(NO_PAGE);
  quorant::Point mouse = engineMouse();
  mouseCaptured = hud.hotbarBounds.containsPoint(mouse);

  mark("inGame");
#if VARNEL_TEST_HOOKS
  platform::InputScript::noteWorldPlayed();
#endif
  inGame();

  if (zoom <= MIN_ZOOM) zoom = MIN_ZOOM;
  const int32_t width = scene->get_width();
  const int32_t height = scene->get_height();

  mark("renderPlayer");
  renderPlayer();
  mark("renderSky");
  renderSky();
  mark("renderWorld");
  renderWorld();
  mark("entityPools");
  for (auto& [id, pool] : worldView.entityPools) pool->renderTo(worldCamera(), *scene);
  mark("runParticles");
  runParticles();
  mark("vectorEntity");
  worldView.drawVectorLayer();
  mark("worldGradientEntity");
  worldCamera().apply(worldView.worldGradientEntity->transform, std::nullopt, width, height, true);
  scene->draw(worldView.worldGradientEntity);

  mouseWorldPosition.set(camera.x + (mouse.x - width / 2.0) / zoom, camera.y + (mouse.y - height / 2.0) / zoom);
  if (!get_pawsed()) {
    lastSelectedBlock = selectedBlockPoint;
    selectedBlockPoint.set(std::floor(mouseWorldPosition.x), std::floor(-mouseWorldPosition.y));
  }
  mark("renderSelector");
  renderSelector();
  mark("renderReticle");
  renderReticle();
  mark("selection");
  game_frame_detail::updateSelection(*this);

  mark("lighting");
  lighting->update();
  mark("clouds");
  sky.clouds->update();
  mark("vignette");
  renderVignette();

  mark("console");
  auto chat = Inventory::frames.find("chat");
  bool chatShown = chat != Inventory::frames.end() && inventario->currentFrame == chat->second;
  if (chatShown) console->renderHistory(quorant::Point(25, height - 103), width - 50, 12);
  // A multiplayer game holds its messages until its start animation has run.
  bool holdFading = isScavenger && !scavengerView.scavengerStartAnimationEnded ? true : get_pawsed();
  console->update(hud.hudToggle && !chatShown, holdFading);

  if (isScavenger) {
    scavengerView.renderPlayers();
    mark("renderScavengerUI");
    renderScavengerUI();
  }
  mark("renderTutorial");
  renderTutorial();
  if (hud.hudToggle) {
    mark("renderHUD");
    renderHUD();
    mark("volumeAndClose");
    if (shell) shell->volumeAndClose();
    mark("renderAchievementMessage");
    renderAchievementMessage();
    mark("renderEffectIcons");
    renderEffectIcons();
    mark("renderBossBar");
    renderBossBar();
  }
  mark("renderSign");
  renderSign();
  mark("inventario");
  inventario->update();

  if (blackScreen->currentFrame == NO_PAGE && takeScreenshot) {
    mark("screenshot");
    takeScreenshot = false;
    scene->render();
    set_pawsed(true);
    blackScreen->setScreenshot(scene->get_image());
    blackScreen->gotoAndStop(SCREENSHOT_PAGE);
  }
  mark("blackScreen");
  blackScreen->run();
  if (showPauseScreenOnNextFrame) {
    showPauseScreenOnNextFrame = false;
    if (blackScreen->currentFrame == NO_PAGE && get_pawsed()) blackScreen->gotoAndStop(PAUSE_PAGE);
  }
}

// Hover and reach of the selected cell.
void game_frame_detail::updateSelection(Game& game) {
  // In reach within reach + 1 blocks of the player's head cell; a distance that is not a number
  // is out of reach.
  double d = quorant::Mathz::distance(game.movement.blockX - game.selectedBlockPoint.x, (game.movement.blockY + 1) - game.selectedBlockPoint.y);
  bool inReach = game.reach + 1 >= d;
  auto cellBlock = [&game](const quorant::Point& cell) {
    return game.world->getBlock(static_cast<int32_t>(cell.x), static_cast<int32_t>(cell.y));
  };
  if (game.selectedBlockPoint.x == game.lastSelectedBlock.x && game.selectedBlockPoint.y == game.lastSelectedBlock.y) {
    if (inReach == game.canReach) return;
    game.canReach = inReach;
    if (auto block = cellBlock(game.selectedBlockPoint)) {
      if (game.canReach) block->mouseOverEvent();
      else block->mouseOutEvent();
    }
  } else {
    if (auto block = cellBlock(game.lastSelectedBlock)) block->mouseOutEvent();
    game.canReach = inReach;
    if (game.canReach) {
      if (auto block = cellBlock(game.selectedBlockPoint)) block->mouseOverEvent();
    }
  }
  quorant::Rectangle clip = Textures::getTexture("select", game.canReach ? "break" : "far");
  game.blockSelector->setUniform("texClip", {clip.x, clip.y, clip.get_width(), clip.get_height()});
}

}  // namespace varnel
