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
// Index of the sections below (fields first; then the methods):
//   [SECTION] construction
//   [SECTION] fields: pause and loading
//   [SECTION] fields: world, scene and view (and the parts)
//   [SECTION] fields: pools and overlays of the world view
//   [SECTION] fields: pointer, selection and reticle
//   [SECTION] fields: the player's reach and the liquid over the head
//   [SECTION] fields: screens and objects of the world screen, multiplayer view
//   [SECTION] fields: the copies of the positional sounds
//   [SECTION] fields: targets and timers
//   [SECTION] fields: struck mobs and the hurt tilt
//   [SECTION] fields: balloons, world logic and mining
//   [SECTION] fields: deferred work and travel
//   [SECTION] statics
//   [SECTION] members by name
//   [SECTION] frame                         src/app/Game_frame.cpp
//   [SECTION] logic step                    src/app/Game_logic.cpp
//   [SECTION] achievements                  src/app/Game_achievements.cpp
//   [SECTION] travel and leaving            src/app/Game_travel.cpp
//   [SECTION] camera, resize and pause      src/app/Game.cpp
//   [SECTION] positional sounds             src/app/Game_sounds.cpp
//   [SECTION] members that exist as values  src/app/Game_members.cpp
//   [SECTION] static operations             src/app/Game.cpp, src/items/Game_items.cpp
//   [SECTION] frame rate
//   [SECTION] world and block updates       src/app/, world/WorldQueries
//   [SECTION] sky, darkness and the world's drawing  src/render/
//   [SECTION] player                        src/player/
//   [SECTION] items and slots               src/items/
//   [SECTION] world generation              forwards to worldGen (src/worldgen/WorldGenerator.hpp)
//   [SECTION] entities and particles        src/entities/, src/particles/
//   [SECTION] recipes and potions           src/crafting/Game_recipes.cpp
//   [SECTION] HUD                           forwards to hud, tutorialTouch (src/ui/)
//   [SECTION] menus, console, multiplayer, skins  src/screens/, src/console/, src/scavenger/, src/skins/
//   [SECTION] interface texts               src/ui/Game_texts.cpp
//   [SECTION] property rules                the rule files listed there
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

  // [SECTION] frame
  // One frame of the world screen: deferred tasks, the Scavenger Hunt start, then the waiting
  // page while loading or generating, or the logic step and the drawing in their fixed order.
  void run();

  // [SECTION] logic step
  // One step of world logic; in paused frames only the darkness and the camera, and the
  // held-button bookkeeping in every frame.
  void inGame();
  // The world and player logic of an unpaused frame.
  void inGame1();

  // [SECTION] achievements
  void unlockAchieve(int32_t id);
  // The panel is the HUD's: forwards to hud.
  void renderAchievementMessage();
  void initAchievementsMessage();

  // [SECTION] travel and leaving
  // Queue a journey through a Nether or an End portal for the start of the next frame.
  void usePortalNether();
  void usePortalEnd();
  // The journey itself: 2 the End portal, any other kind the Nether portal.
  void usePortal(int32_t kind = 1);
  // Saves and leaves the world for the main menu.
  void exit();

  // [SECTION] camera, resize and pause
  void resetCamera();
  // Fits every screen-sized part of the world screen to the game scene.
  void resize();
  // Sets the transform of a unit quad to cover the whole game scene.
  void coverScene(quorant::Entity& entity) const;
  // The pause flag: always true while a Scavenger Hunt game's start animation runs.
  bool get_pawsed() const;
  bool set_pawsed(bool value);
  // The angle between two vectors in radians, 0 to pi; normalises both in place.
  static double angleBetweenVectors(quorant::Point& a, quorant::Point& b);
  // The camera and zoom as the world's drawing applies them.
  WorldCamera worldCamera() const { return {camera, zoom}; }

  // [SECTION] positional sounds
  // Plays a copy of the named sound at the offset (source minus player, in blocks); the copy
  // that plays, or null when muted, inaudible or not loaded.
  std::shared_ptr<quorant::Sound> requestSound(std::string_view name, double dx = 0, double dy = 0,
                                               double volume = 1, double pitchSpread = 0, double speed = 1);
  double getVolumeToPlayer(double dx, double dy) const;
  static double getPanToPlayer(double dx);
  // The material sound of the block at a cell, at the offset (dx, dy) from the player.
  void blockSound(int32_t x, int32_t y, double dx, double dy);

  // [SECTION] members that exist as values
  void forceCloseInventory();
  // The next number of the world generator's sequence, in [0, 1) (worldGen's).
  double getRandom();
  bool isMouseOverHotbar() const;
  bool isMouseOverInventoryButton() const;
  bool isMouseOverUI() const;
  void renderVignette();
  void rightClickUp();
  static quorant::Dyn makeDynamicMap(const quorant::Dyn& value);
  static quorant::Dyn makeDynamicArray(const quorant::Dyn& value);
  static quorant::Dyn makeArrayOfDynamicMaps(const quorant::Dyn& value);

  // [SECTION] static operations
  // [type, count, damage, extras] with count 1, damage 0 and a new record when not given.
  static quorant::Dyn item(std::string_view type, std::optional<int32_t> count = std::nullopt,
                           quorant::Dyn damage = quorant::Dyn(), quorant::Dyn extras = quorant::Dyn());
  static quorant::Dyn emptyItem();
  // Item values (src/items/Game_items.cpp; the rules are ItemView's).
  static bool isEmptyItem(const quorant::Dyn& item);
  // Whether `extras` (null: an empty record) holds every key of `required` with a loosely equal
  // value: numbers and booleans by value, texts by content, records and arrays only when they
  // are the very same object. True when `required` is null.
  static bool hasExtras(const quorant::Dyn& extras, const quorant::Dyn& required);
  // Equality in depth: records key by key and arrays index by index, both ways, a missing key
  // or index reading as null; null, the empty text, {} and [] all equal one another; scalars by
  // loose equality.
  static bool deepCompare(const quorant::Dyn& a, const quorant::Dyn& b);
  static bool sameExtras(const quorant::Dyn& a, const quorant::Dyn& b);
  // The potion kind means that there is no potion: null, "undefined", "" or "empty".
  static bool emptyPotion(const quorant::Dyn& kind);
  // prefix + a random whole number below 2147483647 that no record of the container holds yet
  // (a key holding null is free) (src/entities/Game_entities.cpp).
  static std::string uniqueID(const quorant::Dyn& container, std::string_view prefix = "");
  // Motion constants are tuned for 30 frames per second.
  static double migrateSpeed(double speed);
  static double migrateDampening(double dampening);
  static double migrateAcc(double acceleration, double dampening);
  // The data-tag object text of a command: [length read, record] or [-1, message]
  // (src/console/DataTagParser.hpp).
  static quorant::Dyn parseCommandObject(std::string_view text);

  // [SECTION] frame rate
  // The frame rate that frame-scaled periods use: the application's, or 50 without one; a test
  // may set its own (resetStatics forgets it).
  static double get_fps();
  static double set_fps(double fps);
  // Back to the state at start-up (for tests).
  static void resetStatics();
  // The wall clock in milliseconds since 1970.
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

  // [SECTION] world and block updates (src/app/; the world queries forward to world/WorldQueries)
  // The periodic world step: forwards to worldStep (app/WorldStep.hpp).
  void onCertainInterval();
  // A new lightning strike, stored in the World's entities (forwards to weather, app/Weather.hpp).
  quorant::Ref<Entity_Lightning> newLightning();
  // World queries (Game_worldQueries.cpp).
  // The liquid level pair [a, b] of a cell: its stored entry (the list itself), else a new
  // [10, 10] for a liquid kind and [0, 0] for anything else.
  quorant::Dyn getWater(int32_t x, int32_t y);
  bool isFullWater(int32_t x, int32_t y);
  // Whether a cell counts as dark: the lights within five cells, else the scene, height, time and
  // weather.
  bool ifDark(int32_t x, int32_t y);
  // "undefined", "", "na" and "air" mean that there is no block.
  static bool isEmptyBlock(std::string_view id);
  bool getSnowRegion(int32_t x);
  void setSnowRegion(int32_t x, bool value);
  // "peaceful" 0, "easy" 1, "normal" 2, "hard" 3; anything else 2.
  int32_t getDifficultyNumber();
  // The first cell along a ray from (x0, y0) in entity coordinates that stops flying things:
  // {x, y, pixelX, pixelY, previousX, previousY} in cells (y upward), or null within maxDistance.
  quorant::Dyn raycastSolidBlock(double x0, double y0, double angle, double maxDistance);
  // Block events and neighbour updates (Game_blockEvents.cpp).
  // The frame and mining events of the chunks around the camera (10 chunk columns, 8 rows).
  void runBlockEventsFrame();
  // What the mining countdowns read of this frame's input: the left button held with no
  // inventory screen open, and the cell of the pointer's target (closestMinableBlock).
  MiningInput miningInput() const;
  // Tells the four neighbours of a changed cell, after tidying its liquid entry, its redstone
  // torches (abortTorches) and its fires.
  void updateAround(int32_t x, int32_t y, bool abortTorches);
  // Rebuilds the block object of a cell from its current id; true.
  bool reloadBlock(int32_t x, int32_t y);
  bool makeBlock(int32_t x, int32_t y);
  // The snapshot of a position of the open world, and writing one back.
  BlockState createBlockStateObject(int32_t x, int32_t y);
  BlockState applyBlockState(int32_t x, int32_t y, const BlockState* state);
  // The redstone torches above, below, right and left of a cell withdraw their signals
  // (blocks/SignalRules).
  void abortRedstoneTorchesAround(int32_t x, int32_t y);
  // Removes the fires next to a cell that can no longer burn there (src/app/Game_worldRules.cpp).
  void removeFiresAround(int32_t x, int32_t y);
  // Breaking a block (Game_mineBlock.cpp): the end of the player's mining of the cell, the break
  // sounds and particles, the per-block drops and experience (world/BreakDrops), the tool's
  // wear, then the removal. natural: the world broke it, not the player's hand (no particles, no
  // hand rules, no wear). keepCell: the cell keeps its id and its block object is made again.
  void mineBlock(int32_t x, int32_t y, bool natural = false, bool keepCell = false);
  // Removing a block without drops (Game_removal.cpp): with cleanUp its records, the fires it
  // fed, the signals it produced, its partner cell and its contents go too (world/RemovalRules);
  // airFirst empties the cell before anything else. The neighbours are told in every case.
  // False when keepCell made the block object again; true tells a caller that did not empty the
  // cell itself to do so.
  bool requestRemove(int32_t x, int32_t y, bool cleanUp = false, bool keepCell = false, bool airFirst = false);
  // Ends the player's mining when it is at this cell.
  void stopMiningAt(int32_t x, int32_t y);

  // [SECTION] sky, darkness and the world's drawing (src/render/)
  // The sky and the darkness: forwards to sky (src/render/Sky.hpp).
  void calculateDarkness();
  void initSky();
  void renderSky();
  void updateCelestialBodies();
  void updateFarGradient();
  void updateCloseGradient();
  void updateTrees();
  // The render chunks in a window around the camera: each is made (and fully rendered) when first
  // seen, renders its queued cells, and is drawn unless it holds no block
  // (src/render/Game_renderWorld.cpp).
  void renderWorld();
  // One chunk (column cx, row cy) of the window: made when missing, its queue rendered, drawn.
  void renderChunk(int32_t cx, int32_t cy);
  // The selector over the selected block; its picture (in reach or not) is set by the frame.
  void renderSelector();
  // The crack overlay of mining progress 0 to 1 over the selected block (x, y are not read: the
  // selected block is the one being mined).
  void renderCracks(int32_t x, int32_t y, double progress);
  void initVignette();  // forwards to sky
  // The render chunk of a cell, or null; with create one is made (Game_renderChunks.cpp).
  RenderChunk* getRenderChunk(int32_t x, int32_t y, bool create = false);
  // Queues one cell for redrawing in its render chunk, when that exists.
  void renderBlock(int32_t x, int32_t y);

  // [SECTION] player (src/player/)
  // The player's movement (forwards to movement, src/player/PlayerMovement.hpp).
  void doPlayerLogic();
  void doFrostWalker(int32_t x, int32_t y, int32_t radius);
  // The held buttons' actions of one frame (Game_mouseActions.cpp): the right button uses a
  // block, a mob or the held item and last places the held block (Game_placeBlock.cpp, the item
  // chain in Game_heldItems.cpp); the left one attacks the mob under the pointer or mines.
  void mineAndPlaceCode();
  // The left button's hit on a mob, with the held weapon, its enchantments and a falling player's
  // critical hit.
  void meleeAttack(const std::string& mobId);
  // The last step of a right press: the held block into the free cell along the aim.
  void placeHeldBlock();
  // The held item's action of a right press, with the mob under the pointer (Game_heldItems.cpp);
  // true when the press goes on to placing.
  bool useHeldItem(const std::optional<std::string>& mobId);
  // The last free cell along the aim before an obstacle, [x, y] (Game_placing.cpp); without an
  // obstacle null, or with orLast the cell of the last sample but one.
  quorant::Dyn getFurthestEmptyBlock2(bool orLast = false);
  // Status effects (Game_effects.cpp): the effect table, giving an effect to the player or a
  // mob (replacing one of the same id), asking the player for one, one frame of an entity's effects.
  void manageEffects(std::string_view entityId);
  void initEffects();
  void addEffect(std::string_view target, std::string_view type = "poison", int32_t duration = 10, double level = 1,
                 bool showIcon = false, bool showParticles = false, double potency = 1);
  bool hasEffect(std::string_view type) const;
  // The effect icons along the top of the screen: forwards to hud.
  void initEffectsIcons();
  void resetEffectIcons();
  void renderEffectIcons();
  // A splash potion bursting at (x, y): particles, and its effects on everyone within 4 blocks
  // (Game_splash.cpp).
  void splashAPotion(double x, double y, const quorant::Dyn& effects, bool showParticles = true);
  // The player's small queries (Game_playerState.cpp).
  bool isRiding() const;
  void setGamemode(int32_t gamemode);
  // The colour of a young one of parents of colours a and b (Game_colorMixing.cpp).
  std::string pickCombinedColor(std::string_view a, std::string_view b) const;
  // The player's drawing (forwards to model, src/player/PlayerModel.hpp).
  void updateArmorRenderers();
  void renderPlayer();
  void renderArmor();
  void renderBowDrawback();
  // The use click on a bed at a cell: the sleep at night in the overworld, elsewhere an
  // explosion (Game_sleepAndEating.cpp).
  void useBed(int32_t x, int32_t y);
  // Every hit on the player (Game_damage.cpp): the cause decides whether armour applies;
  // soundVariant 2 plays "ouch2", anything else "ouch1".
  void ouch(double soundVariant, double damage, std::string_view cause);
  // The world screen's buttons, wheel and keys (Game_input.cpp): they set the mouse flags that
  // the next frame's actions read, select hotbar slots and pick blocks.
  void onKeyDown(int32_t keyCode);
  void mD2();
  void mMC();
  void mU2();
  void rMD();
  void rMU();
  void mouseWheelHandler();
  // The right press shared by the right button, the left one with the second-click key and the
  // touch controls: a second press ends an active one.
  void rightClickDown();
  // Selects a hotbar slot and cancels the mining in progress.
  void selectHotbarSlot(int32_t slot);
  // The cell under the pointer (y upward) when it lies within reach of the leg cell.
  std::optional<quorant::Point> selectedBlock() const;
  // The aim from the player's eyes (one block above worldY) to the pointer, in the y-down world
  // frame; stored in rotAngle and returned (Game_aim.cpp).
  double getRotAngle();
  // The player's column and row: floor(worldX) and floor(-worldY).
  int32_t get_blockX() const;
  int32_t get_blockY() const;
  bool sneakingOrUsingItem() const;

  // [SECTION] items and slots (src/items/)
  // The player inventory (Game_inventory.cpp). A slot argument of none or -1 is the selected slot.
  // Whether the slot holds nothing; a null slot, a type of null, "undefined", "" or "na" and a
  // count of exactly 0 are replaced by the empty item on the way ("air" is left as it is; a
  // negative count is not empty here).
  bool isEmpty(std::optional<int32_t> slot = std::nullopt);
  // Puts up to `count` items into the inventory: onto matching stacks first, then into the lowest
  // empty slots, each new stack with a deep copy of the extras. Returns how many went in.
  int32_t addToInventory(std::string_view type, int32_t count = 1, int32_t damage = 0,
                         quorant::Dyn extras = quorant::Dyn());
  // The same, dropping what does not fit at (x, y), by default at the player.
  void addToInventoryOrDrop(std::string_view type, int32_t count = 1, int32_t damage = 0,
                            quorant::Dyn extras = quorant::Dyn(), std::optional<double> x = std::nullopt,
                            std::optional<double> y = std::nullopt);
  // The first slot holding the type with a count of 1 or more (or the empty text); -1 if none.
  int32_t findInInventory(std::string_view type);
  // Puts the item into the container at a cell (chest, ender chest, dispenser, dropper); returns
  // how many did not fit. The item's count falls in place.
  int32_t storeItem(const quorant::Dyn& item, int32_t x, int32_t y);
  // Puts the item into the first `slotCount` slots of a slot list; new stacks share its extras.
  int32_t storeItemToData(const quorant::Dyn& item, const quorant::Dyn& slots, int32_t slotCount);
  // Opens the inventory screen, unless the pause menu is open or the player is falling asleep.
  void openInventario();
  // The display name of an item (Game_itemNames.cpp); an item without extras gets an empty
  // record in place.
  std::string getItemName(const quorant::Dyn& item);
  // The item that would place the block at a cell again, with its colour, variant or custom name
  // (Game_itemFromBlock.cpp); the empty item for air.
  quorant::Dyn itemFromBlock(int32_t x, int32_t y);
  // Whether the block at a cell is what the item would place.
  bool blockMatchesItem(int32_t x, int32_t y, const quorant::Dyn& item);
  // The tooltip boxes of this frame and their entities: forward to tooltips.
  void showBottomTooltip(std::string_view title, std::optional<std::string> second = std::nullopt,
                         RECIPE_TYPE type = RECIPE_TYPE::NONE, const quorant::Dyn& recipe = quorant::Dyn());
  void showRightTooltip(std::string_view title, const quorant::Point& anchor, const quorant::Dyn& markers);
  void initBottomTooltip();
  void initTooltipRecipe();
  void initRightTooltip();
  void initRightTooltipItems();
  // Refreshes what depends on the selected item after the selection or the inventory changed.
  void updateSelectedInventoryItemStuff(bool refresh = true);

  // [SECTION] entities and particles (src/entities/, src/particles/)
  // The entity pass, once per unpaused frame (src/entities/Game_entities.cpp): the record of a
  // balloon selected in the hotbar, a view for every record of the world's maps that has none,
  // then every view's run; views made in it run in the same frame, views added while they run
  // from the next.
  void runWorldLogic();
  // Makes the view of the record `id` of a keyed kind's map, after dropping an entry that is no
  // record; any other kind word makes nothing.
  void entityLogic(std::string_view kind, const quorant::Dyn& records, std::string_view id);
  // The makers of one kind's view: nothing when the id has a view already; otherwise the kind's
  // class made by the registry and stored in `World::entities`. The keyed kinds take the record
  // from their caller (the cart reads it again); the positional kinds read theirs and drop a null
  // entry. Crystals get views only in the End. A mob gets the class its kind's definition names,
  // none without a definition (its record stays).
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
  // Wears a balloon of `World::balloons` down by up to `amount` points of life, each point with
  // the chance 1 / (unbreaking^1.5 + 1); any other map, and a missing record, nothing.
  void damageEntity(const quorant::Dyn& records, std::string_view id, int32_t amount = 1);
  // The mob view stored under the id, or null (no view made yet, or none of a mob).
  quorant::Ref<Entity_Mob> getMob(std::string_view id);
  // The mobs the pointer is on (Game_mobQueries.cpp): a living mob within reach and in sight, at
  // most once every 15 frames (gCMTimer) and only while a button is held; one that can breed with
  // the held kind; a baby the held kind grows. x and y are the pointer's whole cell, unused.
  std::optional<std::string> getClosestMob();
  std::optional<std::string> getBreedableMob(double x, double y, std::string_view heldType);
  std::optional<std::string> getGrowableMob(double x, double y, std::string_view heldType);
  // The id of a falling block whose square overlaps the box (entity coordinates), or none.
  std::optional<std::string> fallingBlockCollision(double x, double y, double width, double height);
  // Experience orbs at (x, y) worth the amount and a random part of the bonus: one orb with
  // `single`, else more the larger the amount (the last orb holds the rest as a float); none for
  // a total of 0 or less or a negative amount. The dragon's orbs keep running off screen.
  void dropXP(double x, double y, int32_t amount, int32_t bonus = 0, bool single = false, bool dragon = false);
  void runParticles();
  // Deletes an entity: a splash potion bursts first (with or without a view), then it stops
  // burning, its view goes through its own remove, and its record leaves the map.
  void removeEntity(std::string_view id, const quorant::Dyn& records);
  // Spawns base + (particle setting - 1) x perLevel particles of a kind (none at setting 0 unless
  // forced).
  void addParticles(std::string_view kind, int32_t base = 0, int32_t perLevel = 5, ParticleSpan x = {},
                    ParticleSpan y = {}, bool force = false, const quorant::Dyn& options = quorant::Dyn());

  // [SECTION] recipes and potions: forwards to tables (src/crafting/CraftingTables.hpp)
  void generateRecipes();
  void initPotionData();

  // [SECTION] HUD: forwards to hud (src/ui/Hud.hpp), the tutorial and touch controls to tutorialTouch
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
  // The held item's name message, and the tooltip lines of potion effects: forward to hud.
  void itemMessageChangeItem(std::string_view text);
  std::vector<std::string> getEffectsTooltips(const quorant::Dyn& effects);

  // [SECTION] menus, console, multiplayer, skins
  void openPauseMenu();                                  // src/screens/Game_pause.cpp
  // Runs one command line typed in the chat frame or stored in a command book
  // (src/console/Game_commands.cpp): in a multiplayer game a line without a leading slash is
  // chat; otherwise its words pass the cheats gate (skipped with `bypassCheats`) to the command
  // its first word names. Every outcome is a line on the console.
  void interpretCommand(std::string_view line, bool bypassCheats = false);
  // A coordinate word of the player's world: "~" and an offset from the player's column (or, for
  // the axis "y", row), or an exact number; NaN when it is none, or lies where no world can be.
  double parseCoordinate(const quorant::Dyn& text, std::string_view axis = "x") const;
  // The say command's backslash escapes (src/console/CommandWords.hpp).
  static std::string parseSlashes(std::string_view text);
  // What the data tags of a command become (src/console/Game_commandObjects.cpp; the rules are
  // DataTagConverter's): a placed block's state, an item (consuming the record's "id",
  // "quantity" and "damage"), an item's extras.
  BlockState convertObjectToBlockState(std::string_view id, const quorant::Dyn& tags) const;
  quorant::Dyn convertObjectToItem(const quorant::Dyn& record, bool trimId = true) const;
  quorant::Dyn convertObjectToExtras(std::string_view type, const quorant::Dyn& tags) const;
#if VARNEL_TEST_HOOKS
  // Tests: hears every line handed to interpretCommand.
  static std::function<void(std::string_view)> commandProbe;
#endif
  // A game rule of the open world by name in any case (src/console/Game_gameRules.cpp); the
  // first read of one of the seven known rules stores its default. Null for any other name.
  quorant::Dyn getGameRule(std::string_view name);
  // The Scavenger Hunt view: forwards to scavengerView (src/scavenger/ScavengerView.hpp).
  void checkForScavengerItem(const quorant::Dyn& item);
  void initScavengerUI();
  void renderScavengerIntroSequence();
  void renderScavengerUI();
  // The skin cache's request for one id without callbacks, the logic step's flush of the
  // callbacks waiting for it: forwards to skins (src/skins/WorldSkins.hpp). The id's Skin.
  quorant::Dyn getSkinObject(std::string_view id);

  // [SECTION] interface texts (src/ui/Game_texts.cpp); they read no state
  // A remaining time as minutes and two-digit seconds, "0:05", "1:05", "60:00": no hours.
  // Meant for 0 seconds or more; below that the remainders keep their sign (-65 gives "-1:0-5").
  static std::string secondsToString(int32_t seconds);
  // The text broken into lines ("\n") no wider than `width` font pixels, measured as the sum of
  // the glyph advances (a character the font cannot draw adds nothing). The text's own lines end
  // with "\r"; an empty one yields no line. A line breaks before the last run of spaces that
  // lets it fit, dropping one space, or else one character before the first that does not fit;
  // every line holds at least one character, however narrow the width. With `maxLines` above 0
  // no more lines than that are made.
  static std::string wordWrap(std::string_view text, const quorant::BitmapFont& font, int32_t width,
                              int32_t maxLines = 0);

  // [SECTION] property rules
  // The rules of the block and item properties, one file per topic. The rules that read only the
  // world view live in their subsystem as functions of a WorldAccess, and the methods here forward
  // to them (src/app/Game_worldRules.cpp); the others are the screen's own:
  //   src/render/Game_colors.cpp    particle colours of blocks
  //   src/app/Game_mining.cpp       mining time and its start (world/MiningRules: who may mine,
  //                                 the countdown, the general drop and its wear)
  //   world/DroppedItems            dropped items and their default extras
  //   items/WearRules               tool and armour wear
  //   player/MeleeRules             melee hit damage
  //   src/player/Game_placing.cpp   pointer targets and use clicks (player/PlacingRules: placing
  //                                 checks, slab and stair states)
  //   src/player/Game_itemUse.cpp   timed use, eating, throw power, feeding a wolf
  //   src/entities/Game_collision.cpp  block collision of moving things
  //   blocks/PlaceOnRules           support rules and the adventure-mode placing lists
  //   blocks/FireRules              fire fuel and spreading
  //   blocks/ExplosionRules         explosions
  //   src/items/Game_enchanting.cpp the enchantment table and the enchanting pass
  //   src/items/Game_useUpItem.cpp  using up one held item

  // Colours.
  // The particle colour [r, g, b] of the block at a cell.
  quorant::Dyn getBlockColor(int32_t x, int32_t y);

  // Mining and drops.
  bool canMineBlock(int32_t x, int32_t y);
  void startMiningBlock(int32_t x, int32_t y);
  // A dropped item at (x, y) in entity coordinates, thrown out at a random speed: its record and
  // its object (Entity_Drop). The item's extras start as a copy of the kind's `defaultItemExtra`,
  // then every field of `extras` is copied over it. Returns the drop's id; none for an empty id
  // or a count below 1.
  std::optional<std::string> addDrop(std::string_view type, double x, double y, int32_t count = 1,
                                     quorant::Dyn damage = quorant::Dyn(), quorant::Dyn extras = quorant::Dyn());
  // The item value that addDrop makes.
  static quorant::Dyn dropItem(std::string_view type, int32_t count, const quorant::Dyn& damage,
                               const quorant::Dyn& extras);

  // Wear and hits.
  void damageTool();
  void damageArmor(int32_t index, double amount);

  // Placing and targets.
  bool matchBlockDataPlaceOn(int32_t x, int32_t y, const quorant::Dyn& placeOn);
  bool matchCanPlaceOn(int32_t x, int32_t y, const quorant::Dyn& list);
  bool matchCanPlaceOnDirect(int32_t x, int32_t y, const quorant::Dyn& list);
  // The block that mining and using aim at, or none. Only the block part of the search: the
  // clicks on rafts, carts and balloons come with those entities.
  std::optional<BlockTarget> getClosestBlock(bool acceptFullWater = false);
  // The cell where a held block would go: [x, y, fx, fy], or [null].
  quorant::Dyn getFurthestEmptyBlock(bool force = false, bool placeNextToWater = false);
  // The use click on a targeted block: a block with `shiftClickBlock` takes it. True when the
  // click ends there.
  bool useTargetBlock(int32_t x, int32_t y);

  // Collision.
  bool collision(double x, double y, double width, double height, double step, bool fenceTops = true,
                 bool hitMode = true, bool liquids = false);
  bool collisionWithLiquid(double x, double y, double width, double height, double step, bool waterOnly = false);

  // Fire.
  bool canBeOnFire(int32_t x, int32_t y);
  bool canCatchOnFire(int32_t x, int32_t y);
  bool canFireExistAt(int32_t x, int32_t y);
  // Puts out the fires beside a cell whose block is going away when nothing else around them
  // can burn.
  void extinguishBlock(int32_t x, int32_t y);
  // Bone meal on the block at a cell (src/app/Game_bonemeal.cpp); true when it was used.
  bool useBonemeal(int32_t x, int32_t y);

  // Explosions (blocks/ExplosionRules): a blast of a power at a cell; with setsFire the
  // cells around catch fire.
  void explode(int32_t x, int32_t y, double power, bool setsFire = false);

  // Timed use and eating (forwards to itemUse, src/player/ItemUse.hpp).
  bool canEatFood(std::string_view type);
  void startUseItem(int32_t timer = 0);
  void useItemAnimation();
  void useItem();
  void resetUseItem();
  // Takes one item of a slot (none or -1: the selected one) outside creative mode and drops what
  // held it (a bowl after a soup, an empty bottle after a juice) at the player.
  void useUpItem(std::optional<int32_t> slot = std::nullopt);

  // Enchanting.
  void enchant(std::string_view type, const quorant::Dyn& extras, const quorant::Dyn& budget = quorant::Dyn(),
               const quorant::Dyn& pay = quorant::Dyn());
  static std::string pickRandomEnchant(const quorant::Dyn& record);
  static bool hasEnchantment(const quorant::Dyn& extras);
  // Whether the anvil lets an enchantment onto an item of this kind.
  static bool enchantFitsKind(std::string_view type, std::string_view enchantment);

  // [SECTION] world generation: forwards to worldGen (src/worldgen/WorldGenerator.hpp)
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
  // The respawn sequence; `dead` has reached 31.
  void respawn();
  // The action keys of a logic step.
  void actionKeys();
  // The held-button bookkeeping of every frame.
  void heldButtons();
  // The lightning transformations of struck mobs.
  void transformStruckMobs();
  // One journey through a portal at the start of the next frame, unless one is queued already.
  void queueJourney(int32_t kind);
  // Hover and reach of the selected cell.
  void updateSelection();
};

}  // namespace varnel
