// The world screen's construction, its statics, the pause flag, the camera and the layout.
#include "app/Game.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/GameWorldAccess.hpp"
#include "app/Main.hpp"
#include "blockdata/BlockTraits.hpp"
#include "blocks/Block.hpp"
#include "entities/Entity_Base.hpp"
#include "entities/Entity_Mob.hpp"
#include "entities/VectorAngle.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "inventory/Inventory.hpp"
#include "inventory/ItemSlot.hpp"
#include "particles/Particle_Base.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Entity.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Image.hpp"
#include "quorant/ImageVector.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Random.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Sound.hpp"
#include "quorant/StaticReset.hpp"
#include "quorant/Text.hpp"
#include "quorant/WallClock.hpp"
#include "quorant/shader/BasicTextureSingle.hpp"
#include "render/Clouds.hpp"
#include "render/Lighting.hpp"
#include "renderers/EntityPool.hpp"
#include "renderers/Item.hpp"
#include "renderers/Q_Base.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "renderers/RenderChunk.hpp"
#include "renderers/Textures.hpp"
#include "screens/Menu_Pause.hpp"
#include "shader/GradientRadialMultiple.hpp"
#include "shader/OverlayBlend.hpp"
#include "shader/ParticleShader.hpp"
#include "skins/SkinTextureManager.hpp"
#include "ui/Console.hpp"
#include "world/CellCoords.hpp"
#include "world/FrameRate.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;
using quorant::Ref;

namespace game_detail {

// The single-texture program on a quad of the given size.
Ref<quorant::Entity> texturedQuad(double width, double height) {
  return quorant::makeRef<quorant::Entity>(std::vector<std::string>{}, quorant::Geom::createQuad(width, height),
                                           quorant::shader::BasicTextureSingle::getShader());
}

}  // namespace game_detail

// [SECTION] construction

// For the rules' tests only: a Game with nothing but its rules, on a fake view of a world; it has
// no world, scene or screens.
Game::Game(WorldAccess& rulesWorld)
    : GameShared(rulesWorld, {tables, hud, mouse, movement, model, itemUse, worldView, sky, weather, skins, worldGen,
                              tooltips, scavengerView}) {}

Game::Game(std::shared_ptr<World> w, Ref<quorant::Scene> s, Main* app)
    : Game(std::move(w), std::move(s), Options(), app) {}

// Opens `world` on `scene` (the engine's game scene). Expects the image "reticle" and the block
// texture atlas to be loaded. `shell` is the application the screen runs in; a screen made without
// one (a test's, a benchmark's) changes no mode, plays its sounds unmuted and reports no presence
// or medal. The rules of the block and item properties reach the world through `access`, the
// Game's own view of its world.

Game::Game(std::shared_ptr<World> w, Ref<quorant::Scene> s, Options options, Main* app)
    : GameShared(std::make_unique<GameWorldAccess>(*this), app,
                 {tables, hud, mouse, movement, model, itemUse, worldView, sky, weather, skins, worldGen, tooltips,
                  scavengerView}) {
  using game_detail::texturedQuad;
  // Step 1, the initial values, is the member initialisers: every list, map and value is this
  // Game's own.
  world = std::move(w);
  if (world->player) world->player->game = this;
  scene = std::move(s);
  isScavenger = options.scavenger;

  // A cell-sized quad of the block atlas, over the world's cells.
  auto cellOverlay = [](const char* name, const char* state) {
    Ref<quorant::Entity> entity = texturedQuad(1, 1);
    quorant::shader::BasicTextureSingle::setupEntity(*entity, Textures::blockTextures,
                                                     Textures::getTexture(name, state));
    entity->isTransparent = true;
    entity->layer = -2;
    return entity;
  };
  mark("blockSelector");
  blockSelector = cellOverlay("select", "far");
  mark("miningCracks");
  miningCracks = cellOverlay("break", "4");

  mark("reticle");
  Ref<quorant::Image> reticle = quorant::AssetManager::getImage("reticle");
  if (reticle) reticle->set_premultiplied(false);
  reticlePlus = texturedQuad(12, 12);
  quorant::shader::BasicTextureSingle::setupEntity(*reticlePlus, reticle, quorant::Rectangle(0, 0, 12, 12));
  reticlePlus->isTransparent = true;
  reticleLine = texturedQuad(50, 4);
  quorant::shader::BasicTextureSingle::setupEntity(*reticleLine, reticle, quorant::Rectangle(12, 4, 50, 4));
  reticleLine->customBlendFunc = shader::OVERLAY_BLEND;
  reticleLine->isTransparent = true;

  mark("vectorRenderer");
  worldView.vectorRenderer = quorant::makeRef<quorant::ImageVector>(scene->get_width(), scene->get_height(), 0);
  worldView.vectorEntity = texturedQuad(1, 1);
  quorant::shader::BasicTextureSingle::setupEntity(*worldView.vectorEntity, worldView.vectorRenderer);
  coverScene(*worldView.vectorEntity);
  worldView.vectorEntity->isTransparent = true;
  worldView.vectorEntity->layer = -1;

  mark("worldGradientEntity");
  quorant::QuadPoolEntity::AttribValues gradient{
      {"colori", std::vector<double>(24, 1.0)},
      {"coloro", quorant::Mathz::repeatArray(std::vector<double>{1, 1, 1, 0}, 6, false)},
      {"position", quorant::Mathz::repeatArray(std::vector<double>{0.5, 0.5, 0, 0.5}, 6, false)}};
  worldView.worldGradientEntity = quorant::makeRef<quorant::QuadPoolEntity>(
      nullptr, std::nullopt, shader::GradientRadialMultiple::getShader(), gradient);
  worldView.worldGradientEntity->customBlendFunc = shader::OVERLAY_BLEND;
  worldView.worldGradientEntity->isTransparent = true;
  worldView.worldGradientEntity->layer = 3;

  mark("lighting");
  lighting = quorant::makeRef<Lighting>(*this);
  mark("clouds");
  sky.clouds = quorant::makeRef<Clouds>(*this, *world);
  mark("console");
  console = quorant::makeRef<Console>(scene, true, 7);

  mark("particleEntity");
  // Particles tint and never add a colour: their own program does per vertex what the block
  // program does per pixel.
  quorant::QuadPoolEntity::AttribValues tinted{{"color", std::vector<double>(24, 1.0)}};
  particleEntity = quorant::makeRef<quorant::QuadPoolEntity>(Textures::blockTextures, std::nullopt,
                                                             shader::ParticleShader::getShader(), tinted);
  particleEntity->isTransparent = true;
  particleEntity->layer = 0;
  // Particles are a flat layer over the world, drawn in order: nothing is hidden by their depth.
  particleEntity->depthTested = false;

  mark("spawnskinTextureManager");
  skins.spawnskinTextureManager = quorant::makeRef<SkinTextureManager>(this);

  mark("initSky");
  initSky();
  mark("initEffects");
  initEffects();
  mark("initPotionData");
  initPotionData();
  mark("resetEffectIcons");
  resetEffectIcons();
  mark("generateRecipes");
  generateRecipes();

  loadWorld = !options.generate;
  mark("generateItemNumberTexture");
  generateItemNumberTexture();

  mark("inventario");
  inventario = quorant::makeRef<Inventory>(*this, *world, hud.itemNumberTexture);
  mark("blackScreen");
  blackScreen = quorant::makeRef<Menu_Pause>(*this);

  mark("musicCountdown");
  worldStep.musicCountdown = WorldStep::nextSongCountdown();

  mark("resize");
  resize();

  if (options.generate) {
    worldGen.firstTime = true;
    mark("initializeWorldGen");
    initializeWorldGen(options.seedText, options.cheats, options.gamemode, options.hardcore, options.bonusChest);
  }

  // Made: the world tells this screen what changes from now on, until the screen goes.
  world->setListener(ownAccess_.get());

  mark("discordUseWorld");
  if (shell) mainOf(shell)->discordUseWorld(*this, static_cast<int32_t>(wallClockMillis() / 1000));
}

Game::~Game() {
  if (world && world->player && world->player->game == this) world->player->game = nullptr;
  // The views point at this screen and draw into its pools without owning them: they go with it
  // (the records stay, and the next screen makes views of its own).
  if (world) {
    for (const std::string& id : world->entities.keys()) {
      Dyn held = world->entities.get(id);
      auto* view = held.isInstance() ? dynamic_cast<Entity_Base*>(&held.object()) : nullptr;
      if (view && view->game == this) world->entities.remove(id);
    }
  }
  if (world && ownAccess_) world->removeListener(ownAccess_.get());
}

// [SECTION] statics

// The biomes the terrain generator chooses from.
const std::array<const char*, 7> Game::biomes = WorldGenerator::biomes;

// [SECTION] camera, resize and pause

void Game::resetCamera() {
  if (ENDING && world->mobs.has(*ENDING)) return;
  if (screenTilter > 0) screenTilter = (screenTilter + 1) % 5;
  double dx = 0;
  double dy = 0;
  if (screenTilter > 0) {
    auto k = static_cast<int32_t>(std::floor(world->tick * 0.5));
    dx = std::sin(k * 1.6) * 10 / zoom;
    dy = std::cos(k * 1.6) * 10 / zoom;
  }
  camera.x = world->worldX + dx;
  camera.y = world->worldY + dy;
}

// Fits every screen-sized part of the world screen to the game scene.
void Game::resize() {
  double w = scene->get_width();
  double h = scene->get_height();
  sky.resize();
  worldView.vectorRenderer->setDimensions(static_cast<uint32_t>(w), static_cast<uint32_t>(h));
  coverScene(*worldView.vectorEntity);
  if (hud.hotbarEntity) updateHotbarBounds();
  lighting->resize();
  blackScreen->resize();
  tutorialTouch.layOutTouchControls(w, h);
  if (inventario) inventario->resize();
}

// The pause flag: always true while a Scavenger Hunt game's start animation runs.
bool Game::get_pawsed() const {
  if (isScavenger && !scavengerView.scavengerStartAnimationEnded) return true;
  return pawsedWasManuallySet;
}

bool Game::set_pawsed(bool value) {
  if (!isScavenger || scavengerView.scavengerStartAnimationEnded) pawsedWasManuallySet = value;
  return value;
}

double Game::angleBetweenVectors(quorant::Point& a, quorant::Point& b) { return angleBetween(a, b); }

// [SECTION] static operations

double Game::migrateSpeed(double speed) { return FrameRate::migrateSpeed(speed); }
double Game::migrateDampening(double dampening) { return FrameRate::migrateDampening(dampening); }
double Game::migrateAcc(double acceleration, double dampening) {
  return FrameRate::migrateAcc(acceleration, dampening);
}

// [SECTION] frame rate

// The frame rate that frame-scaled periods use: the application's, or 50 without one; a test
// may set its own (resetStatics forgets it).
double Game::get_fps() { return FrameRate::get(); }
double Game::set_fps(double fps) { return FrameRate::set(fps); }
// Back to the state at start-up (for tests).
void Game::resetStatics() {
  FrameRate::reset();
#if VARNEL_TEST_HOOKS
  stepProbe = nullptr;
  scavengerItemProbe = nullptr;
  particleProbe = nullptr;
  soundProbe = nullptr;
#endif
}
VARNEL_RESET_STATICS(Game::resetStatics);

#if VARNEL_TEST_HOOKS
std::function<void(std::string_view)> GameProbes::stepProbe;
#endif

// The engine's calendar clock, so that a test or a scripted run that fixes it fixes the world
// screen's start times too.
double Game::wallClockMillis() { return quorant::WallClock::millisSince1970(); }

// [SECTION] player's cell

// The player's column and row: floor(worldX) and floor(-worldY). A position out of the grid's
// range (a save or a command can hold 1e300) is CellCoords::OUTSIDE.
int32_t Game::get_blockX() const { return CellCoords::floor(access.get_worldX()); }
int32_t Game::get_blockY() const { return CellCoords::floor(-access.get_worldY()); }
bool Game::sneakingOrUsingItem() const { return movement.sneaking || itemUse.itemUseAnimationTimer >= 0; }

}  // namespace varnel
