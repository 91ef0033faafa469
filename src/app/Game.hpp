// The world screen: the state of one opened world that is not saved with it, and its frame.
//
// One Game exists per opened world. Main keeps the current one in `Main::game` and runs it every
// frame while its mode is "game"; leaving the world stops running it, and the next opened world
// replaces it. The saved state of the world and of the player lives in the `World` it holds.
//
// Ownership: a Game is always owned by shared pointers (`Main::game`, the closures taken from
// it, the tasks it defers), so it is made with std::make_shared. The world's player points back
// to it without owning it.
//
// The rules of the block and item properties reach the world through `access`, a WorldAccess:
// on a running Game that is the Game's own view of its world; the rules' tests give a Game a
// fake one instead (the rules-only constructor), and such a Game has no world, scene or screens.
//
// The shape: a front over parts. The state of the open world that one subsystem owns lives in
// that subsystem's part, a class in its folder held here by value (`worldGen` of src/worldgen/;
// `movement`, `model`, `mouse` and `itemUse` of src/player/; `tables` of src/crafting/; `hud`, `tooltips` and
// `tutorialTouch` of src/ui/; `sky` of src/render/; `scavengerView` of src/scavenger/; `skins` of
// src/skins/; `weather` and `worldStep` of src/app/), with that subsystem's methods on it. Game keeps every
// method the system names, under its name: where the work is a part's it is a one-line forward
// (src/app/Game_forwards.cpp). Its own fields are to be what three or more subsystems share; the
// groups still declared here wait for their parts. Later work adds its state to its own part,
// never a field to Game. To make a part:
//   - a header in the subsystem's folder that says the part's job in its first line, includes
//     nothing of src/app/, and takes what it needs in its constructor (this Game, the world
//     field, another part);
//   - its fields as one list, `#define VARNEL_<PART>_FIELDS(X)` of rows X(type, name, initial
//     value), declared with `VARNEL_<PART>_FIELDS(QUORANT_DECLARE_FIELD)` (quorant/FieldList.hpp);
//   - the member here, the list in GAME_ALL_FIELD_LISTS of src/app/Game_members.cpp with a row
//     macro of its own, and Game's forwards of the methods the system names;
//   - the subsystem's files named after the part (WorldGenerator_terrain.cpp), including the
//     part's header and app/Game.hpp only where they call the screen itself.
// Fields by name keep the system's order: FIELD_ORDER in Game_members.cpp names every field once,
// and the build fails when a list row is missing from it or it names a field no list holds. The
// methods by name are the method table there; tests/src/app/GameMemberNames.txt lists the names
// the system gives, and its test names every one missing.
//
// Index of the sections below: construction; fields (pause and loading; world, scene and view,
// and the parts; pools of the world view; pointer; reach; screens; sounds; targets; struck mobs;
// balloons and mining; deferred work); statics; members by name; then the methods, each section
// naming where its bodies are: frame, logic step, achievements, travel, camera and pause,
// positional sounds, members that exist as values, static operations, frame rate, world and block
// updates, sky and the world's drawing, player, items and slots, entities and particles, recipes,
// HUD, menus and console, interface texts, property rules, world generation. A method's
// description stands at its body (or, for a forward, in its part's or rule's header).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/Weather.hpp"
#include "app/WorldStep.hpp"
#include "crafting/CraftingTables.hpp"
#include "particles/ParticleMap.hpp"
#include "particles/ParticleSpan.hpp"
#include "particles/WorldParticles.hpp"
#include "player/ItemUse.hpp"
#include "player/MouseButtons.hpp"
#include "player/PlayerModel.hpp"
#include "player/PlayerMovement.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/FieldList.hpp"
#include "quorant/Matrix4.hpp"
#include "quorant/Point.hpp"
#include "quorant/Rectangle.hpp"
#include "render/Sky.hpp"
#include "render/WorldCamera.hpp"
#include "scavenger/ScavengerView.hpp"
#include "skins/WorldSkins.hpp"
#include "ui/Hud.hpp"
#include "ui/Tooltips.hpp"
#include "ui/TutorialAndTouch.hpp"
#include "world/BlockState.hpp"
#include "world/WorldAccess.hpp"
#include "worldgen/WorldGenerator.hpp"

namespace quorant {
class BitmapFont;
class Entity;
class Image;
class ImageVector;
class QuadPoolEntity;
class Scene;
class Sound;
}  // namespace quorant

namespace varnel {

class Block;
class Clouds;
class Console;
class EntityPool;
class Entity_Lightning;
class Entity_Mob;
class GameWorldAccess;
class Inventory;
class Item;
class ItemSlot;
class Lighting;
class Main;
class Menu_Pause;
class Particle_Base;
class Q_Base;
class QuadPoolEntity_MatrixState;
class RenderChunk;
class SkinTextureManager;
class World;

// The block that mining and using aim at: its cell, and fx = x - the pointer's x and fy = y + the
// pointer's y (minus the pointer's fractions inside the cell, fy counted upward). By name it
// reads as [x, y, fx, fy], and no target as [null, null, null, null].
struct BlockTarget {
  BlockCell cell;
  double fx = 0;
  double fy = 0;
  bool operator==(const BlockTarget&) const = default;
};

// Field types whose names hold a comma (a list row cannot take one).
using RenderChunkMap = std::map<std::string, std::shared_ptr<RenderChunk>, std::less<>>;
using EntityPoolMap = std::map<std::string, std::shared_ptr<EntityPool>>;
using SoundCarousel = std::unordered_map<std::string, int32_t>;
using MobIdSet = std::map<std::string, bool>;
using CellPair = std::array<int32_t, 2>;

class Game : public std::enable_shared_from_this<Game> {
  // The view `access` refers to when the Game runs on a real world (made before it); also the
  // listener the Game registers with its world.
  std::unique_ptr<GameWorldAccess> ownAccess_;

 public:
  // [SECTION] construction

  // The optional arguments of a Game, as the callers give them (all but `world` and `scene`).
  struct Options {
    // True when this screen must generate the world; `loadWorld` becomes its negation. The
    // other generation settings are used only then.
    bool generate = false;
    std::optional<std::string> seedText;
    // The cheats switch as the world stores it: true, false or the undecided -1.
    quorant::Dyn cheats = quorant::Dyn(true);
    int32_t gamemode = 1;
    bool hardcore = false;
    bool bonusChest = false;
    bool scavenger = false;
  };

  // Opens `world` on `scene` (the engine's game scene). Expects the image "reticle" and the
  // block texture atlas to be loaded.
  // `shell` is the application the screen runs in; a screen made without one (a test's, a
  // benchmark's) changes no mode, plays its sounds unmuted and reports no presence or medal.
  Game(std::shared_ptr<World> world, quorant::Ref<quorant::Scene> scene, Options options, Main* shell = nullptr);
  Game(std::shared_ptr<World> world, quorant::Ref<quorant::Scene> scene, Main* shell = nullptr);
  // For the rules' tests only: a Game with nothing but its rules, on a fake view of a world.
  explicit Game(WorldAccess& rulesWorld);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // What the rules read of the world and the player, and the actions they take.
  WorldAccess& access;
  // The application shell: its modes, its sound switch, the presence and the medals. Null for
  // the rules-only Game and a screen made outside an application.
  Main* const shell;

  // [SECTION] fields: pause and loading
  #define VARNEL_GAME_PAUSE_FIELDS(X)                                                   \
    /* `pawsed` is a property without storage of its own: get_pawsed and set_pawsed. */ \
    X(bool, pawsedWasManuallySet, false)                                                \
    X(bool, showPauseScreenOnNextFrame, false)                                          \
    X(bool, loadWorld, true)                                                            \
    X(int32_t, saveWarning, 0)
  VARNEL_GAME_PAUSE_FIELDS(QUORANT_DECLARE_FIELD)

  // [SECTION] fields: world, scene and view (and the parts)
  // Shared with the code that opened it; by name it reads as null and is never replaced.
  std::shared_ptr<World> world;
  // World generation: its cursor, settings and passes.
  WorldGenerator worldGen{*this, world};
  // The HUD: hotbar, bars, item message, effect icons, achievement message, boss bar, sign.
  Hud hud{*this, world};
  // The bottom and right tooltip boxes.
  Tooltips tooltips{*this};
  // The first-play tutorial and the touch controls.
  TutorialAndTouch tutorialTouch{*this};
  // The sky's layers, the clouds, the darkness and the vignette.
  Sky sky{*this, world};
  // The Scavenger Hunt display and the other players' scene.
  ScavengerView scavengerView{*this};
  // The skin cache, the callbacks waiting for skins on their way, the spawn skins' slots.
  WorldSkins skins;
  // The player's movement and the state it keeps between frames.
  PlayerMovement movement{*this};
  // The player's figure as drawn.
  PlayerModel model{*this};
  // The mouse buttons as the input handlers and the logic step keep them.
  MouseButtons mouse;
  // The timed use of the held item and the readied bow's place.
  ItemUse itemUse{*this};
  // The weather step, the storms and the rain heard and seen.
  Weather weather{*this};
  // The particles' spawning and pass.
  WorldParticles worldParticles{*this};
  // The recipes, potions, status effects and enchanted books' categories.
  CraftingTables tables;
  // The periodic world step and the world music.
  WorldStep worldStep{*this};
  #define VARNEL_GAME_VIEW_FIELDS(X)                             \
    X(quorant::Ref<quorant::Scene>, scene)                       \
    X(quorant::Point, camera, 500, -120)                         \
    X(double, zoom, 30.0)                                        \
    X(int32_t, sessionDeaths, 0)                                 \
    X(std::optional<std::string>, ENDING)
  VARNEL_GAME_VIEW_FIELDS(QUORANT_DECLARE_FIELD)

  // [SECTION] fields: pools and overlays of the world view
  #define VARNEL_GAME_POOLS_FIELDS(X)                                                    \
    /* Render chunks by chunk key; the world drops them all when it loads a scene. */    \
    X(RenderChunkMap, renderChunks)                                                      \
    /* The batched quad pools of the world's entities by pool id; drawn in key order. */ \
    X(EntityPoolMap, entityPools)                                                        \
    X(quorant::Ref<quorant::ImageVector>, vectorRenderer)                                \
    X(quorant::Ref<quorant::QuadPoolEntity>, worldGradientEntity)                        \
    X(quorant::Ref<quorant::Entity>, vectorEntity)                                       \
    X(quorant::Ref<quorant::QuadPoolEntity>, particleEntity)                             \
    /* Live world particles by id. */                                                    \
    X(ParticleMap, particles)
  VARNEL_GAME_POOLS_FIELDS(QUORANT_DECLARE_FIELD)

  // [SECTION] fields: pointer, selection and reticle
  #define VARNEL_GAME_POINTER_FIELDS(X)                                                 \
    X(quorant::Point, mouseWorldPosition) /* the pointer in world units (y downward) */ \
    X(quorant::Point, lastSelectedBlock) /* cells (y upward) */                         \
    X(quorant::Point, selectedBlockPoint)                                               \
    X(bool, canReach, false)                                                            \
    X(quorant::Ref<quorant::Entity>, blockSelector)                                     \
    X(quorant::Ref<quorant::Entity>, miningCracks)                                      \
    X(quorant::Ref<quorant::Entity>, reticleLine)                                       \
    X(quorant::Ref<quorant::Entity>, reticlePlus)                                       \
    X(quorant::Ref<Inventory>, inventario)                                              \
    X(bool, cantMove, false)                                                            \
    X(int32_t, placeDelay, 0)
  VARNEL_GAME_POINTER_FIELDS(QUORANT_DECLARE_FIELD)

  // [SECTION] fields: the player's reach and the liquid over the head
  #define VARNEL_GAME_REACH_FIELDS(X)                                  \
    X(int32_t, reach, 4) /* the player's reach in blocks */            \
    X(int32_t, deepness, 0) /* liquid cells above the player's head */
  VARNEL_GAME_REACH_FIELDS(QUORANT_DECLARE_FIELD)

  // [SECTION] fields: screens and objects of the world screen, multiplayer view
  #define VARNEL_GAME_SCREENS_FIELDS(X)                              \
    X(quorant::Ref<Lighting>, lighting)                              \
    X(quorant::Ref<Console>, console)                                \
    X(quorant::Ref<Menu_Pause>, blackScreen)                         \
    X(bool, takeScreenshot, false)                                   \
    X(bool, isScavenger, false)                                      \
    X(bool, mouseCaptured, false)
  VARNEL_GAME_SCREENS_FIELDS(QUORANT_DECLARE_FIELD)

  // [SECTION] fields: the copies of the positional sounds
  #define VARNEL_GAME_SOUNDS_FIELDS(X)                                   \
    /* Per sound name, the copy (0 to 4) that requestSound used last. */ \
    X(SoundCarousel, soundCarousel)
  VARNEL_GAME_SOUNDS_FIELDS(QUORANT_DECLARE_FIELD)

  // [SECTION] fields: targets and timers
  #define VARNEL_GAME_TARGETS_FIELDS(X)                                                   \
    X(std::optional<BlockTarget>, closestMinableBlock) /* as getClosestBlock gives it */ \
    X(double, rotAngle, 0.0) /* the aim, radians in the y-down frame */                   \
    X(quorant::Dyn, furthestEmptyBlock) /* as getFurthestEmptyBlock gives it */           \
    X(int32_t, gCMTimer, 15)
  VARNEL_GAME_TARGETS_FIELDS(QUORANT_DECLARE_FIELD)

  // [SECTION] fields: struck mobs and the hurt tilt
  #define VARNEL_GAME_PLAYER_FIELDS(X)                                          \
    /* Ids of the mobs that lightning struck, walked by the next logic step. */ \
    X(MobIdSet, transformMobs)                                                  \
    X(int32_t, screenTilter, 0)
  VARNEL_GAME_PLAYER_FIELDS(QUORANT_DECLARE_FIELD)

  // [SECTION] fields: balloons, world logic and mining
  #define VARNEL_GAME_MODEL_FIELDS(X)                     \
    X(quorant::Dyn, renamedBalloons, quorant::Dyn::map()) \
    X(bool, ranWorldLogicOnce, false)                     \
    X(std::string, currentlyMining)                       \
    X(CellPair, currentlyMiningBlock, -1000, -1000)
  VARNEL_GAME_MODEL_FIELDS(QUORANT_DECLARE_FIELD)

  // [SECTION] fields: deferred work and travel
  #define VARNEL_GAME_DEFERRED_FIELDS(X)                       \
    /* Work deferred to the start of the next frame. */        \
    X(std::vector<std::function<void()>>, endOfFrameTasks)     \
    X(bool, portalling, false)
  VARNEL_GAME_DEFERRED_FIELDS(QUORANT_DECLARE_FIELD)

  // [SECTION] statics
  static constexpr int32_t NUM_ACHIEVEMENTS = 46;
  // The medal name and the text of each achievement, by achievement id.
  static const std::array<const char*, NUM_ACHIEVEMENTS> newgroundsAchievementNames;
  static const std::array<const char*, NUM_ACHIEVEMENTS> achievements;
  // The biomes the terrain generator chooses from (WorldGenerator::biomes).
  static const std::array<const char*, 7> biomes;
  // Category -> enchantment id -> the lowest level that can give it.
  static const quorant::Dyn enchantTypes;
  // Enchantment id -> display name ("sharpness2" -> "Sharpness II"), in the table's order.
  static const quorant::Dyn enchantmentNames;

  // [SECTION] members by name
  // Every field can be read and written by its name, and every method taken as a callable value.
  // Values cross as the value model has them: numbers, flags and texts as themselves, points as
  // {x, y}, rectangles as {x, y, width, height}, matrices as their 16 values, lists and maps as
  // new arrays and maps, engine and game objects as instances. Objects that are no values of the
  // model (the world, the entity pools, the render chunks) read as null and can only be cleared
  // by name; the world, shared with the code that opened it, cannot be replaced at all.
  //
  // The 277 field names in the system's declaration order (FIELD_ORDER), `pawsed` second.
  static const std::vector<std::string>& fieldNames();
  // Null for a name that is no field.
  quorant::Dyn getField(std::string_view name) const;
  // False when there is no such field or it cannot take the value's kind.
  bool setField(std::string_view name, const quorant::Dyn& value);
  // The value of a field, or a closure of a method bound to this Game, or a static operation;
  // null for an unknown name. A method's closure shares the ownership of this Game, so this
  // Game must be owned by a shared pointer.
  quorant::Dyn getMember(std::string_view name);
  // The static values and operations by name; null for an unknown name.
  static quorant::Dyn getStatic(std::string_view name);
  // The names of the methods and of the static operations that closures can be taken of.
  static std::vector<std::string> methodNames();
  static std::vector<std::string> staticOperationNames();
  // A method's number of parameters as its closure counts them: 0 to 5, or -1 for a method with
  // more, whose closure takes all its arguments as one list. -2 for an unknown name.
  static int32_t closureArity(std::string_view name);

  // [SECTION] frame                  src/app/Game_frame.cpp
  void run();

  // [SECTION] logic step             src/app/Game_logic.cpp
  void inGame();
  void inGame1();

  // [SECTION] achievements           src/app/Game_achievements.cpp (the panel: hud)
  void unlockAchieve(int32_t id);
  void renderAchievementMessage();
  void initAchievementsMessage();

  // [SECTION] travel and leaving     src/app/Game_travel.cpp
  void usePortalNether();
  void usePortalEnd();
  void usePortal(int32_t kind = 1);
  void exit();

  // [SECTION] camera, resize and pause  src/app/Game.cpp
  void resetCamera();
  void resize();
  void coverScene(quorant::Entity& entity) const;
  bool get_pawsed() const;
  bool set_pawsed(bool value);
  static double angleBetweenVectors(quorant::Point& a, quorant::Point& b);
  WorldCamera worldCamera() const { return {camera, zoom}; }

  // [SECTION] positional sounds      src/app/Game_sounds.cpp
  std::shared_ptr<quorant::Sound> requestSound(std::string_view name, double dx = 0, double dy = 0,
                                               double volume = 1, double pitchSpread = 0, double speed = 1);
  double getVolumeToPlayer(double dx, double dy) const;
  static double getPanToPlayer(double dx);
  void blockSound(int32_t x, int32_t y, double dx, double dy);

  // [SECTION] members that exist as values  src/app/Game_members.cpp
  void forceCloseInventory();
  double getRandom();
  bool isMouseOverHotbar() const;
  bool isMouseOverInventoryButton() const;
  bool isMouseOverUI() const;
  void renderVignette();
  void rightClickUp();
  static quorant::Dyn makeDynamicMap(const quorant::Dyn& value);
  static quorant::Dyn makeDynamicArray(const quorant::Dyn& value);
  static quorant::Dyn makeArrayOfDynamicMaps(const quorant::Dyn& value);

  // [SECTION] static operations      src/items/Game_items.cpp, src/app/Game.cpp
  static quorant::Dyn item(std::string_view type, std::optional<int32_t> count = std::nullopt,
                           quorant::Dyn damage = quorant::Dyn(), quorant::Dyn extras = quorant::Dyn());
  static quorant::Dyn emptyItem();
  static bool isEmptyItem(const quorant::Dyn& item);
  static bool hasExtras(const quorant::Dyn& extras, const quorant::Dyn& required);
  static bool deepCompare(const quorant::Dyn& a, const quorant::Dyn& b);
  static bool sameExtras(const quorant::Dyn& a, const quorant::Dyn& b);
  static bool emptyPotion(const quorant::Dyn& kind);
  static std::string uniqueID(const quorant::Dyn& container, std::string_view prefix = "");
  static double migrateSpeed(double speed);
  static double migrateDampening(double dampening);
  static double migrateAcc(double acceleration, double dampening);
  static quorant::Dyn parseCommandObject(std::string_view text);

  // [SECTION] frame rate, test hooks  src/app/Game.cpp
  static double get_fps();
  static double set_fps(double fps);
  static void resetStatics();
  static double wallClockMillis();
#if VARNEL_TEST_HOOKS
  // Tests: told the name of each step of the construction, the frame and the logic step as the
  // step begins, to check their order.
  static std::function<void(std::string_view)> stepProbe;
  // Tests: hears every item handed to checkForScavengerItem (src/scavenger/Game_scavenger.cpp).
  static std::function<void(const quorant::Dyn&)> scavengerItemProbe;
  // Tests: hears every request of addParticles (src/particles/Game_particles.cpp): the kind, the
  // spans and the options.
  static std::function<void(std::string_view, ParticleSpan, ParticleSpan, const quorant::Dyn&)> particleProbe;
#endif

  // [SECTION] world and block updates  the step: worldStep; queries: src/app/Game_worldRules.cpp;
  // events: Game_blockEvents.cpp; breaking and removal: Game_mineBlock.cpp, Game_removal.cpp
  void onCertainInterval();
  quorant::Ref<Entity_Lightning> newLightning();
  quorant::Dyn getWater(int32_t x, int32_t y);
  bool isFullWater(int32_t x, int32_t y);
  bool ifDark(int32_t x, int32_t y);
  static bool isEmptyBlock(std::string_view id);
  bool getSnowRegion(int32_t x);
  void setSnowRegion(int32_t x, bool value);
  int32_t getDifficultyNumber();
  quorant::Dyn raycastSolidBlock(double x0, double y0, double angle, double maxDistance);
  void runBlockEventsFrame();
  MiningInput miningInput() const;
  void updateAround(int32_t x, int32_t y, bool abortTorches);
  bool reloadBlock(int32_t x, int32_t y);
  bool makeBlock(int32_t x, int32_t y);
  BlockState createBlockStateObject(int32_t x, int32_t y);
  BlockState applyBlockState(int32_t x, int32_t y, const BlockState* state);
  void abortRedstoneTorchesAround(int32_t x, int32_t y);
  void removeFiresAround(int32_t x, int32_t y);
  void mineBlock(int32_t x, int32_t y, bool natural = false, bool keepCell = false);
  bool requestRemove(int32_t x, int32_t y, bool cleanUp = false, bool keepCell = false, bool airFirst = false);
  void stopMiningAt(int32_t x, int32_t y);

  // [SECTION] sky and the world's drawing  sky; src/render/Game_renderWorld.cpp, Game_renderChunks.cpp
  void calculateDarkness();
  void initSky();
  void renderSky();
  void updateCelestialBodies();
  void updateFarGradient();
  void updateCloseGradient();
  void updateTrees();
  void renderWorld();
  void renderChunk(int32_t cx, int32_t cy);
  void renderSelector();
  void renderCracks(int32_t x, int32_t y, double progress);
  void initVignette();
  RenderChunk* getRenderChunk(int32_t x, int32_t y, bool create = false);
  void renderBlock(int32_t x, int32_t y);

  // [SECTION] player                 movement, model, src/player/Game_*.cpp
  void doPlayerLogic();
  void doFrostWalker(int32_t x, int32_t y, int32_t radius);
  void mineAndPlaceCode();
  void meleeAttack(const std::string& mobId);
  void placeHeldBlock();
  bool useHeldItem(const std::optional<std::string>& mobId);
  quorant::Dyn getFurthestEmptyBlock2(bool orLast = false);
  void manageEffects(std::string_view entityId);
  void initEffects();
  void addEffect(std::string_view target, std::string_view type = "poison", int32_t duration = 10, double level = 1,
                 bool showIcon = false, bool showParticles = false, double potency = 1);
  bool hasEffect(std::string_view type) const;
  void initEffectsIcons();
  void resetEffectIcons();
  void renderEffectIcons();
  void splashAPotion(double x, double y, const quorant::Dyn& effects, bool showParticles = true);
  bool isRiding() const;
  void setGamemode(int32_t gamemode);
  std::string pickCombinedColor(std::string_view a, std::string_view b) const;
  void updateArmorRenderers();
  void renderPlayer();
  void renderArmor();
  void renderBowDrawback();
  void useBed(int32_t x, int32_t y);
  void ouch(double soundVariant, double damage, std::string_view cause);
  void onKeyDown(int32_t keyCode);
  void mD2();
  void mMC();
  void mU2();
  void rMD();
  void rMU();
  void mouseWheelHandler();
  void rightClickDown();
  void selectHotbarSlot(int32_t slot);
  std::optional<quorant::Point> selectedBlock() const;
  double getRotAngle();
  int32_t get_blockX() const;
  int32_t get_blockY() const;
  bool sneakingOrUsingItem() const;

  // [SECTION] items and slots        src/items/Game_*.cpp; the tooltips: tooltips
  bool isEmpty(std::optional<int32_t> slot = std::nullopt);
  int32_t addToInventory(std::string_view type, int32_t count = 1, int32_t damage = 0,
                         quorant::Dyn extras = quorant::Dyn());
  void addToInventoryOrDrop(std::string_view type, int32_t count = 1, int32_t damage = 0,
                            quorant::Dyn extras = quorant::Dyn(), std::optional<double> x = std::nullopt,
                            std::optional<double> y = std::nullopt);
  int32_t findInInventory(std::string_view type);
  int32_t storeItem(const quorant::Dyn& item, int32_t x, int32_t y);
  int32_t storeItemToData(const quorant::Dyn& item, const quorant::Dyn& slots, int32_t slotCount);
  void openInventario();
  std::string getItemName(const quorant::Dyn& item);
  quorant::Dyn itemFromBlock(int32_t x, int32_t y);
  bool blockMatchesItem(int32_t x, int32_t y, const quorant::Dyn& item);
  void showBottomTooltip(std::string_view title, std::optional<std::string> second = std::nullopt,
                         RECIPE_TYPE type = RECIPE_TYPE::NONE, const quorant::Dyn& recipe = quorant::Dyn());
  void showRightTooltip(std::string_view title, const quorant::Point& anchor, const quorant::Dyn& markers);
  void initBottomTooltip();
  void initTooltipRecipe();
  void initRightTooltip();
  void initRightTooltipItems();
  void updateSelectedInventoryItemStuff(bool refresh = true);

  // [SECTION] entities and particles  src/entities/Game_*.cpp, src/particles/Game_particles.cpp
  void runWorldLogic();
  void entityLogic(std::string_view kind, const quorant::Dyn& records, std::string_view id);
  void entityLogicBalloon(std::string_view kind, const quorant::Dyn& records, std::string_view id,
                          const quorant::Dyn& record);
  void entityLogicCart(std::string_view kind, const quorant::Dyn& records, std::string_view id,
                       const quorant::Dyn& record);
  void entityLogicFlameball(std::string_view kind, const quorant::Dyn& records, std::string_view id,
                            const quorant::Dyn& record);
  void entityLogicProjectile(std::string_view kind, const quorant::Dyn& records, std::string_view id,
                             const quorant::Dyn& record);
  void entityLogicSplashPotion(std::string_view kind, const quorant::Dyn& records, std::string_view id,
                               const quorant::Dyn& record);
  void entityLogicEnderCrystal(std::string_view kind, const quorant::Dyn& records, std::string_view id,
                               const quorant::Dyn& record);
  void entityLogicXpOrb(const quorant::Dyn& records, std::string_view id);
  void entityLogicDrop(const quorant::Dyn& records, std::string_view id);
  void entityLogicFallingBlock(const quorant::Dyn& records, std::string_view id);
  void entityLogicRaft(const quorant::Dyn& records, std::string_view id);
  void entityLogicMob(std::string_view id);
  void damageEntity(const quorant::Dyn& records, std::string_view id, int32_t amount = 1);
  quorant::Ref<Entity_Mob> getMob(std::string_view id);
  std::optional<std::string> getClosestMob();
  std::optional<std::string> getBreedableMob(double x, double y, std::string_view heldType);
  std::optional<std::string> getGrowableMob(double x, double y, std::string_view heldType);
  std::optional<std::string> fallingBlockCollision(double x, double y, double width, double height);
  void dropXP(double x, double y, int32_t amount, int32_t bonus = 0, bool single = false, bool dragon = false);
  void runParticles();
  void removeEntity(std::string_view id, const quorant::Dyn& records);
  void addParticles(std::string_view kind, int32_t base = 0, int32_t perLevel = 5, ParticleSpan x = {},
                    ParticleSpan y = {}, bool force = false, const quorant::Dyn& options = quorant::Dyn());

  // [SECTION] recipes and potions    tables
  void generateRecipes();
  void initPotionData();

  // [SECTION] HUD                    hud, tutorialTouch
  void generateItemNumberTexture();
  void initHUD();
  void renderHUD();
  void renderHotbar();
  void renderXPBar();
  void renderHealthBar();
  void renderHungerBar();
  void renderArmorBar();
  void renderAirBar();
  void renderItemMessage();
  void renderReticle();
  void renderTutorial();
  void initBossBar();
  void renderBossBar();
  // A sign block under the pointer shows its text on the board, every frame it wants it shown.
  void showSign(std::string_view text);
  void initSign();
  void renderSign();
  void updateHotbarBounds();
  void renderTouchControls();
  void itemMessageChangeItem(std::string_view text);
  std::vector<std::string> getEffectsTooltips(const quorant::Dyn& effects);

  // [SECTION] menus, console, multiplayer, skins  src/screens/Game_pause.cpp, src/console/Game_*.cpp;
  // scavengerView, skins
  void openPauseMenu();
  void interpretCommand(std::string_view line, bool bypassCheats = false);
  double parseCoordinate(const quorant::Dyn& text, std::string_view axis = "x") const;
  static std::string parseSlashes(std::string_view text);
  BlockState convertObjectToBlockState(std::string_view id, const quorant::Dyn& tags) const;
  quorant::Dyn convertObjectToItem(const quorant::Dyn& record, bool trimId = true) const;
  quorant::Dyn convertObjectToExtras(std::string_view type, const quorant::Dyn& tags) const;
#if VARNEL_TEST_HOOKS
  // Tests: hears every line handed to interpretCommand.
  static std::function<void(std::string_view)> commandProbe;
#endif
  quorant::Dyn getGameRule(std::string_view name);
  void checkForScavengerItem(const quorant::Dyn& item);
  void initScavengerUI();
  void renderScavengerIntroSequence();
  void renderScavengerUI();
  quorant::Dyn getSkinObject(std::string_view id);

  // [SECTION] interface texts        src/ui/Game_texts.cpp
  static std::string secondsToString(int32_t seconds);
  static std::string wordWrap(std::string_view text, const quorant::BitmapFont& font, int32_t width,
                              int32_t maxLines = 0);

  // [SECTION] property rules         forwards in src/app/Game_worldRules.cpp to the rules of
  // world/, items/, blocks/; the others in the Game_*.cpp of their subsystem; timed use: itemUse
  quorant::Dyn getBlockColor(int32_t x, int32_t y);
  bool canMineBlock(int32_t x, int32_t y);
  void startMiningBlock(int32_t x, int32_t y);
  std::optional<std::string> addDrop(std::string_view type, double x, double y, int32_t count = 1,
                                     quorant::Dyn damage = quorant::Dyn(), quorant::Dyn extras = quorant::Dyn());
  static quorant::Dyn dropItem(std::string_view type, int32_t count, const quorant::Dyn& damage,
                               const quorant::Dyn& extras);
  void damageTool();
  void damageArmor(int32_t index, double amount);
  bool matchBlockDataPlaceOn(int32_t x, int32_t y, const quorant::Dyn& placeOn);
  bool matchCanPlaceOn(int32_t x, int32_t y, const quorant::Dyn& list);
  bool matchCanPlaceOnDirect(int32_t x, int32_t y, const quorant::Dyn& list);
  std::optional<BlockTarget> getClosestBlock(bool acceptFullWater = false);
  quorant::Dyn getFurthestEmptyBlock(bool force = false, bool placeNextToWater = false);
  bool useTargetBlock(int32_t x, int32_t y);
  bool collision(double x, double y, double width, double height, double step, bool fenceTops = true,
                 bool hitMode = true, bool liquids = false);
  bool collisionWithLiquid(double x, double y, double width, double height, double step, bool waterOnly = false);
  bool canBeOnFire(int32_t x, int32_t y);
  bool canCatchOnFire(int32_t x, int32_t y);
  bool canFireExistAt(int32_t x, int32_t y);
  void extinguishBlock(int32_t x, int32_t y);
  bool useBonemeal(int32_t x, int32_t y);
  void explode(int32_t x, int32_t y, double power, bool setsFire = false);
  bool canEatFood(std::string_view type);
  void startUseItem(int32_t timer = 0);
  void useItemAnimation();
  void useItem();
  void resetUseItem();
  void useUpItem(std::optional<int32_t> slot = std::nullopt);
  void enchant(std::string_view type, const quorant::Dyn& extras, const quorant::Dyn& budget = quorant::Dyn(),
               const quorant::Dyn& pay = quorant::Dyn());
  static std::string pickRandomEnchant(const quorant::Dyn& record);
  static bool hasEnchantment(const quorant::Dyn& extras);
  static bool enchantFitsKind(std::string_view type, std::string_view enchantment);

  // [SECTION] world generation       worldGen
  void initializeWorldGen(std::optional<std::string> seedText = std::nullopt, quorant::Dyn cheats = quorant::Dyn(true),
                          int32_t gamemode = 1, bool hardcore = false, bool bonusChest = false);
  void ef2();
  std::optional<std::string> getBiome(int32_t index);
  int32_t randomNumber(double min, double max);
  static int32_t stringToSeed(std::string_view text);
  void rTA(int32_t x, int32_t y, std::string_view id);
  void makeTree(int32_t x, int32_t y, bool seeded = false, bool golden = false);
  void makeGiantMushroom(int32_t x, int32_t y, int32_t kind, bool seeded = false);
  void makeMine(int32_t x, int32_t y, double size, double length, std::optional<std::string_view> id = std::nullopt,
                bool fixed = false);
  void makeCavern(int32_t x, int32_t y, std::string_view liquid);
  void makeEnderMine(int32_t x, int32_t y);
  void makeMobSpawner(int32_t x, int32_t y);
  void buildRoom(int32_t x, int32_t y, int32_t width, int32_t height, std::string_view kind);
  void buildHall(int32_t x, int32_t y);
  void buildLadder(int32_t x, int32_t y);
  void buildStaircase(std::string_view direction, int32_t x, int32_t y);
  void prizeChest(int32_t x, int32_t y, std::optional<std::string_view> kind = std::nullopt);

 private:
  // A step of the construction, the frame or the logic step begins (seen by tests only).
  static void mark([[maybe_unused]] std::string_view step) {
#if VARNEL_TEST_HOOKS
    if (stepProbe) stepProbe(step);
#endif
  }
  void respawn();
  void actionKeys();
  void heldButtons();
  void transformStruckMobs();
  void queueJourney(int32_t kind);
  void updateSelection();
};

}  // namespace varnel
