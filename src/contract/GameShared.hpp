// The world screen as its subsystems see it: the state that three or more of them read and write
// (pause and loading, the scene and the camera, the pointer and the reach, the screens it shows,
// the player's mining, the work deferred to the next frame), the world, its view for the rules
// (`access`), the application it runs in (`shell`), the parts of the screen that other
// subsystems reach, and the screen's operations that they call (GameServices).
//
// `Game` is made of it: every field here is a field of the world screen (by name too), and the
// code of a subsystem holds the screen as a GameShared (a pointer or a reference) instead of the
// whole screen, so it need not include app/Game.hpp; it includes the headers of the parts it
// reaches. Only what several subsystems share belongs here; a subsystem's own state goes into its
// part.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "contract/GameServices.hpp"
#include "contract/ParticleMap.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/FieldList.hpp"
#include "quorant/Point.hpp"
#include "renderers/WorldCamera.hpp"
#include "world/WorldAccess.hpp"

namespace quorant {
class Entity;
class QuadPoolEntity;
class Scene;
}  // namespace quorant

namespace varnel {

class AppShell;
class Console;
class CraftingTables;
class GameWorldAccess;
class Hud;
class Inventory;
class ItemUse;
class Lighting;
class Menu_Pause;
class MouseButtons;
class PlayerModel;
class PlayerMovement;
class ScavengerView;
class Sky;
class Tooltips;
class Weather;
class World;
class WorldGenerator;
class WorldSkins;
class WorldView;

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
using SoundCarousel = std::unordered_map<std::string, int32_t>;
using MobIdSet = std::map<std::string, bool>;
using CellPair = std::array<int32_t, 2>;

class GameShared : public GameServices {
 public:
  // The parts of the screen that other subsystems reach: Game owns them, under the same names.
  struct Parts {
    CraftingTables& tables;
    Hud& hud;
    MouseButtons& mouse;
    PlayerMovement& movement;
    PlayerModel& model;
    ItemUse& itemUse;
    WorldView& worldView;
    Sky& sky;
    Weather& weather;
    WorldSkins& skins;
    WorldGenerator& worldGen;
    Tooltips& tooltips;
    ScavengerView& scavengerView;
  };

 protected:
  // A running screen: `own` is its view of its world, which `access` refers to and the screen
  // registers with its world as the listener.
  GameShared(std::unique_ptr<GameWorldAccess> own, AppShell* shell, const Parts& parts);
  // The rules-only screen of the rules' tests: a fake view of a world, no world of its own.
  GameShared(WorldAccess& rulesWorld, const Parts& parts);
  virtual ~GameShared();

  std::unique_ptr<GameWorldAccess> ownAccess_;

 public:
  // What the rules read of the world and the player, and the actions they take.
  WorldAccess& access;
  // The application shell (contract/AppShell.hpp): its modes, its screens, its sound switch and
  // the medals. Null for the rules-only Game and a screen made outside an application.
  AppShell* const shell;
  // Shared with the code that opened it; by name it reads as null and is never replaced.
  std::shared_ptr<World> world;

  // [SECTION] the parts that other subsystems reach (Game's members of the same names; each
  // part's header says its job)
  CraftingTables& tables;
  Hud& hud;
  MouseButtons& mouse;
  PlayerMovement& movement;
  PlayerModel& model;
  ItemUse& itemUse;
  WorldView& worldView;
  Sky& sky;
  Weather& weather;
  WorldSkins& skins;
  WorldGenerator& worldGen;
  Tooltips& tooltips;
  ScavengerView& scavengerView;

// [SECTION] pause and loading
#define VARNEL_GAME_PAUSE_FIELDS(X)                                                   \
  /* `pawsed` is a property without storage of its own: get_pawsed and set_pawsed. */ \
  X(bool, pawsedWasManuallySet, false)                                                \
  X(bool, showPauseScreenOnNextFrame, false)                                          \
  X(bool, loadWorld, true)                                                            \
  X(int32_t, saveWarning, 0)
  VARNEL_GAME_PAUSE_FIELDS(QUORANT_DECLARE_FIELD)
  // The pause flag: always true while a Scavenger Hunt game's start animation runs.
  virtual bool get_pawsed() const = 0;
  virtual bool set_pawsed(bool value) = 0;

// [SECTION] scene and view
#define VARNEL_GAME_VIEW_FIELDS(X)       \
  X(quorant::Ref<quorant::Scene>, scene) \
  X(quorant::Point, camera, 500, -120)   \
  X(double, zoom, 30.0)                  \
  X(int32_t, sessionDeaths, 0)           \
  X(std::optional<std::string>, ENDING)
  VARNEL_GAME_VIEW_FIELDS(QUORANT_DECLARE_FIELD)
  // The camera and zoom as the world's drawing applies them.
  WorldCamera worldCamera() const { return {camera, zoom}; }
  // Sets the transform of a unit quad to cover the whole game scene.
  void coverScene(quorant::Entity& entity) const;

// [SECTION] the world's particles: every particle reaches its map and pool through its screen
#define VARNEL_GAME_POOLS_FIELDS(X)                        \
  X(quorant::Ref<quorant::QuadPoolEntity>, particleEntity) \
  /* Live world particles by id. */                        \
  X(ParticleMap, particles)
  VARNEL_GAME_POOLS_FIELDS(QUORANT_DECLARE_FIELD)

// [SECTION] pointer, selection and reticle
#define VARNEL_GAME_POINTER_FIELDS(X)                                                 \
  X(quorant::Point, mouseWorldPosition) /* the pointer in world units (y downward) */ \
  X(quorant::Point, lastSelectedBlock)  /* cells (y upward) */                        \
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

// [SECTION] the player's reach and the liquid over the head
#define VARNEL_GAME_REACH_FIELDS(X)                          \
  X(int32_t, reach, 4)    /* the player's reach in blocks */ \
  X(int32_t, deepness, 0) /* liquid cells above the player's head */
  VARNEL_GAME_REACH_FIELDS(QUORANT_DECLARE_FIELD)

// [SECTION] screens and objects of the world screen, multiplayer view
#define VARNEL_GAME_SCREENS_FIELDS(X)      \
  X(quorant::Ref<Lighting>, lighting)      \
  X(quorant::Ref<Console>, console)        \
  X(quorant::Ref<Menu_Pause>, blackScreen) \
  X(bool, takeScreenshot, false)           \
  X(bool, isScavenger, false)              \
  X(bool, mouseCaptured, false)
  VARNEL_GAME_SCREENS_FIELDS(QUORANT_DECLARE_FIELD)

// [SECTION] the copies of the positional sounds
#define VARNEL_GAME_SOUNDS_FIELDS(X)                                   \
  /* Per sound name, the copy (0 to 4) that requestSound used last. */ \
  X(SoundCarousel, soundCarousel)
  VARNEL_GAME_SOUNDS_FIELDS(QUORANT_DECLARE_FIELD)

// [SECTION] targets and timers
#define VARNEL_GAME_TARGETS_FIELDS(X)                                                           \
  X(std::optional<BlockTarget>, closestMinableBlock) /* as getClosestBlock gives it */          \
  X(double, rotAngle, 0.0)                           /* the aim, radians in the y-down frame */ \
  X(quorant::Dyn, furthestEmptyBlock)                /* as getFurthestEmptyBlock gives it */    \
  X(int32_t, gCMTimer, 15)
  VARNEL_GAME_TARGETS_FIELDS(QUORANT_DECLARE_FIELD)

// [SECTION] struck mobs and the hurt tilt
#define VARNEL_GAME_PLAYER_FIELDS(X)                                          \
  /* Ids of the mobs that lightning struck, walked by the next logic step. */ \
  X(MobIdSet, transformMobs)                                                  \
  X(int32_t, screenTilter, 0)
  VARNEL_GAME_PLAYER_FIELDS(QUORANT_DECLARE_FIELD)

// [SECTION] balloons, world logic and mining
#define VARNEL_GAME_MODEL_FIELDS(X)                     \
  X(quorant::Dyn, renamedBalloons, quorant::Dyn::map()) \
  X(bool, ranWorldLogicOnce, false)                     \
  X(std::string, currentlyMining)                       \
  X(CellPair, currentlyMiningBlock, -1000, -1000)
  VARNEL_GAME_MODEL_FIELDS(QUORANT_DECLARE_FIELD)

// [SECTION] deferred work and travel
#define VARNEL_GAME_DEFERRED_FIELDS(X)                   \
  /* Work deferred to the start of the next frame. */    \
  X(std::vector<std::function<void()>>, endOfFrameTasks) \
  X(bool, portalling, false)
  VARNEL_GAME_DEFERRED_FIELDS(QUORANT_DECLARE_FIELD)
};

}  // namespace varnel
