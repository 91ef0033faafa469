// Travel between the three scenes of a world (1 the overworld, 2 the Nether, 3 the End) and
// leaving the world. Only one scene is in memory: a journey saves the scene that is left into
// the world's save object and loads the other from it, generating it on the first visit.
#include <memory>

#include "app/Game.hpp"
#include "app/Main.hpp"
#include "inventory/Inventory.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Audio.hpp"
#include "quorant/Sound.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

namespace game_travel_detail {

constexpr int32_t NETHER_PORTAL = 1;
constexpr int32_t END_PORTAL = 2;

void stopSound(const char* name) {
  if (auto sound = quorant::AssetManager::getSound(name)) sound->stop();
}

// A journey for the start of the next frame (below).
void queueJourney(Game& game, int32_t kind);

}  // namespace game_travel_detail

// Queue a journey through a Nether or an End portal for the start of the next frame.
void Game::usePortalNether() { game_travel_detail::queueJourney(*this, game_travel_detail::NETHER_PORTAL); }

void Game::usePortalEnd() { game_travel_detail::queueJourney(*this, game_travel_detail::END_PORTAL); }

// One journey through a portal at the start of the next frame, unless one is queued already.
void game_travel_detail::queueJourney(Game& game, int32_t kind) {
  if (game.portalling) return;
  game.portalling = true;
  // The task keeps its Game alive until the next frame runs it.
  std::shared_ptr<Game> self = game.shared_from_this();
  game.endOfFrameTasks.push_back([self, kind] {
    self->portalling = false;
    self->usePortal(kind);
  });
}

// The journey itself: 2 the End portal, any other kind the Nether portal.
void Game::usePortal(int32_t kind) {
  World& w = *world;
  if (inventario->currentFrame != 1) {
    inventario->requestClose(true);
    inventario->gotoAndStop(1);
  }
  set_pawsed(false);
  // The first visit of a scene generates it from the world's own seed text.
  auto generateScene = [&](bool& flag) {
    worldGen.seed = stringToSeed(w.seedNum);
    loadWorld = true;
    set_pawsed(false);
    flag = true;
    initializeWorldGen(w.seedNum, w.cheats ? Dyn(*w.cheats) : Dyn(-1), w.gamemode, w.hardcore, worldGen.bonusChest);
  };
  auto placeAt = [&](double x, double y) {
    w.worldX = x;
    w.worldY = y;
  };
  if (kind == game_travel_detail::END_PORTAL) {
    if (w.sceneNum == 3) {
      w.savee();
      w.loadScene(1);
      placeAt(w.spawnPoint.x, w.spawnPoint.y);
      w.savee();
      if (shell) shell->set_frame("credits");
    } else if (w.getSaveData("scene3").isNull()) {
      w.savee();
      w.loadScene(3);
      w.sceneNum = 3;
      placeAt(w.worldWidth / 6.0, -52);
      w.spawnPoint = quorant::Point(w.worldX, w.worldY);
      generateScene(worldGen.generateEnder);
    } else {
      w.savee();
      w.loadScene(3);
      placeAt(w.worldWidth / 6.0, -53);
      w.spawnPoint = quorant::Point(w.worldX, w.worldY);
    }
  } else {
    if (w.sceneNum == 2) {
      w.savee();
      w.loadScene(1);
      if (w.portalCoords) placeAt(w.portalCoords->x, w.portalCoords->y);
      else placeAt(w.spawnPoint.x, w.spawnPoint.y);
    } else {
      bool firstVisit = w.getSaveData("scene2").isNull();
      if (w.sceneNum == 1) w.portalCoords = quorant::Point(w.worldX, w.worldY);
      w.savee();
      w.loadScene(2);
      placeAt(w.worldWidth * 0.5, -30);
      w.spawnPoint = quorant::Point(w.worldX, w.worldY);
      if (firstVisit) generateScene(worldGen.generateNether);
    }
  }
  initSky();
}

// Saves and leaves the world for the main menu.
void Game::exit() {
  // A save that cannot be written keeps the player in the world, so the newest progress is not
  // lost: the failure's lines are on the console, and the page that asked stays.
  if (!world->savee()) return;
  // The world is left: its entry must not write again at program end (a world deleted from the
  // menu meanwhile would come back), and saves of closures that outlive this screen write nothing.
  world->close();
  if (weather.playingRainSound) {
    weather.playingRainSound = false;
    game_travel_detail::stopSound("rainsound_0");
  }
  game_travel_detail::stopSound("underwater_0");
  quorant::Audio::stopAll(quorant::AudioTag::MUSIC);
  // A journey still queued would never run now that this world is left; dropping it also lets
  // go of the Game it keeps.
  endOfFrameTasks.clear();
  portalling = false;
  if (shell) {
    shell->set_frame("menu");
    if (shell->mainMenu) shell->mainMenu->gotoAndStop(1);
  }
}

}  // namespace varnel
