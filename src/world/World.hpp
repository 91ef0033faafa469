// The open world: the block grid of the current scene, the per-position maps that hold the state
// of special blocks, the chunks of block objects, the entity records, the player's state,
// inventory and armour, the clock and weather, the mob counters and the save object.
//
// One World exists per opened world; its world screen (Game) holds it, and every subsystem reads
// and writes its fields directly. It holds the current scene only: the other scenes stay in the
// save object until the player travels there, and loading a scene resets the fields first.
//
// Cells are (x, y) with y growing upward; entity positions (worldX, worldY) are in blocks with the
// vertical axis negated. A cell holds the id table number of its block (BlockIds); getFG hands
// back the table's own string. The per-position maps are CellMaps keyed by the cell; the text key
// "blockX" + x + "Y" + y (CellMap::positionKey) is made only where a position is shown or saved.
// The second and third state of a position, saved under the key + "_2" and + "_3", are the maps
// states2 and states3.
//
// The methods are defined in the folder of their subsystem:
//   src/world/World.cpp                 construction, resets, the grid, chunks, signals
//   src/world/World_inventory.cpp       inventory slots, worn armour and the selected item
//   src/persistence/World_storage.cpp   opening a world from storage or a world file's text
//   src/persistence/World_save.cpp      saving: the save object and its format, the writes
//   src/persistence/World_scenes.cpp    reading a scene back from the save object (the key walk)
//   src/persistence/World_parsers.cpp   the readers of the saved maps and lists
//   src/persistence/World_upgrade.cpp   version numbers and the upgrade of older saves
//   src/persistence/World_migrate.cpp   renaming old item and block ids in a save
//   src/entities/World_mobData.cpp      the mob definition table
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "quorant/Dyn.hpp"
#include "quorant/Point.hpp"
#include "world/BlockGrid.hpp"
#include "world/BlockIds.hpp"
#include "world/CellCoords.hpp"
#include "world/CellMap.hpp"
#include "world/MobTable.hpp"
#include "world/ThreadedSave.hpp"

namespace quorant {
class LocalStorage;
}  // namespace quorant

namespace varnel {

class Block;
class CellObject;
class Entity_Mob_Player;
class WorldChunk;
class WorldListener;

// The key of a WorldChunk: its scene and its chunk column and row (floor of the cell / 8).
struct ChunkKey {
  int32_t scene = 1;
  int32_t cx = 0;
  int32_t cy = 0;
  bool operator==(const ChunkKey&) const = default;
  // The text form scene + ":" + cx + "," + cy ("1:0,1").
  std::string text() const;
};
struct ChunkKeyHash {
  size_t operator()(const ChunkKey& k) const noexcept {
    uint64_t h =
        CellCoords::pack(k.cx, k.cy) ^ (static_cast<uint64_t>(static_cast<uint32_t>(k.scene)) * 0x9E3779B97F4A7C15ull);
    h = (h ^ (h >> 31)) * 0xBF58476D1CE4E5B9ull;
    return static_cast<size_t>(h ^ (h >> 29));
  }
};

// How a stored world is opened (World::openStored).
struct WorldOpenOptions {
  // The world's name in the world list (empty: fileName stays), for the lines that name it.
  std::string name;
  // Whether a missing file is a new world (creation) or a world that cannot be opened (the world
  // list names one whose file is gone).
  bool missingIsNew = true;
  // The player has agreed to open a save written by a newer version of the game.
  bool newerAccepted = false;
};

class World {
 public:
  // Runs with the world once a stored world has been read (first) or when storage held none or
  // could not be read (second).
  using Callback = std::function<void(World&)>;

  // A blank world. With a non-empty id it then opens the stored world of that id.
  explicit World(std::string id = "", Callback onLoaded = {}, Callback onNew = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // [SECTION] the listener (world/WorldListener.hpp)
  // The screen that shows this world registers itself here and hears what changed; a later
  // registration replaces an earlier one. The block objects of the world reach the registered
  // screen through its services (WorldListener::blockAccess): those of the loaded chunks are
  // handed them at once, later ones when they are made. Removing a listener takes its services
  // from every block object that has them, and forgets the listener when it is the registered
  // one.
  void setListener(WorldListener* listener);
  void removeListener(WorldListener* listener);
  // Null while no screen shows this world.
  WorldListener* listener() const { return listener_; }

  // [SECTION] fields, in the order the system gives them
  quorant::Ref<quorant::LocalStorage> saveStorage;  // the world's storage entry, once opened
  quorant::Dyn worldData;                           // the save object (a record), or null
  quorant::Dyn worldDataMap;                        // kept for saving and loading
  bool loadingWorld = false;                        // while the storage entry is being read
  quorant::Dyn entities = quorant::Dyn::map();      // entity objects made from records, by entity id
  // The player's mob view (entities/mobs/Entity_Mob_Player.hpp); made once with the world by
  // makePlayer and owned by `playerObject`, as the world knows the view's class by name only.
  Entity_Mob_Player* player = nullptr;
  quorant::Ref<quorant::Object> playerObject;
  double lastSaveDate = 0;  // milliseconds since 1970 (UTC); the time of construction at first
  std::string fileName = "New World";
  double seed = 0;  // a whole number from 0 to 99999
  std::string seedNum;
  int32_t sceneNum = 1;  // 1 overworld, 2 Nether, 3 End
  int32_t numberOfScenes = 3;
  BlockGrid scene;
  CellMap states;       // a block's state value
  CellMap states2;      // the second state (saved under key + "_2")
  CellMap states3;      // the third state (saved under key + "_3")
  int32_t raining = 0;  // 0 clear, 1 rain, 2 thunder
  CellMap playingTNT;
  // The fuse counters of lit TNT, by FallingBlockRecord::playingTNTKey of the record's number;
  // saved with `playingTNT`.
  quorant::Dyn litTNTFuses = quorant::Dyn::map();
  CellMap hasSignal;                   // [strength 0 to 16, direction 1 / -1 / 0]
  CellMap wheat;                       // a crop's growth stage
  CellMap toBrew;                      // brewing stand records
  CellMap toSmelt;                     // furnace records
  CellMap water;                       // liquid level pairs [a, b], 0 to 10 each
  std::vector<std::string> biomeList;  // biome name by column
  std::string riding;                  // id of the ridden entity; empty when none
  int32_t tick = 0;
  int32_t air = 11;
  int32_t tim = 0;  // time of day 0 to 99, 0 the sunrise, 50 the start of the night
  int32_t day = 0;
  int32_t rainDay = 0;
  quorant::Dyn snowRegions = quorant::Dyn::intMap();  // column -> true
  quorant::Dyn enderCrystals = quorant::Dyn::map();
  quorant::Point endPortal;
  quorant::Dyn armors;                           // four pieces [type, damage, extras]: cap, shirt, pants, shoes
  int32_t food = 1000;                           // 0 to 1000, 1000 full
  quorant::Dyn achieve = quorant::Dyn::array();  // by achievement number, 1 when unlocked
  int32_t health = 20;
  int32_t experience = 0;
  bool fly = false;
  std::string difficulty = "normal";  // "peaceful", "easy", "normal", "hard"
  bool hardcore = false;
  int32_t gamemode = 0;  // 0 survival, 1 creative, 2 adventure, 3 spectator
  int32_t worldWidth = 1000;
  int32_t worldHeight = 120;
  int32_t sleepingAnimation = 0;
  double worldX = 500.0;
  double worldY = 120.0;  // entity coordinates: blocks, y downward
  double xSpeed = 0.0;
  double ySpeed = 0.0;
  bool defeatedEnder = false;
  std::string lastTarget;
  bool respawn = false;
  int32_t selectedInventoryItem = 0;
  quorant::Dyn selectedInventoryItemType;  // storage behind the getters below
  bool selectedInventoryTool = false;
  quorant::Dyn selectedInventoryItemExtra;
  quorant::Dyn enderChests = quorant::Dyn::map();
  quorant::Dyn mobs = quorant::Dyn::map();  // mob records by mob id
  CellMap chests;                           // container contents
  // Containers that have no cell (chest carts), by their entity id; saved with `chests`.
  quorant::Dyn cartChests = quorant::Dyn::map();
  quorant::Dyn splashPotions = quorant::Dyn::map();
  quorant::Dyn fallingBlocks = quorant::Dyn::map();
  quorant::Dyn flameballs = quorant::Dyn::map();
  quorant::Dyn fireballs = quorant::Dyn::map();
  quorant::Dyn gameRules = quorant::Dyn::map();
  quorant::Dyn shurikens = quorant::Dyn::map();
  quorant::Dyn snowballs = quorant::Dyn::map();
  quorant::Dyn loadedSkins = quorant::Dyn::map();
  quorant::Dyn balloons = quorant::Dyn::map();
  // The player's inventory holds this many slots (the hotbar first).
  static constexpr int32_t INVENTORY_SLOTS = 45;
  quorant::Dyn inventoryList = quorant::Dyn::array();  // INVENTORY_SLOTS item values [type, count, damage, extras]
  CellMap firstTimes;                                  // blocks that have not run their first-time behaviour
  quorant::Dyn effects = quorant::Dyn::map();          // status effects by effect id
  quorant::Dyn spears = quorant::Dyn::map();
  quorant::Dyn arrows = quorant::Dyn::map();
  quorant::Dyn xpOrbs = quorant::Dyn::map();
  CellMap onFire;
  // Burning entities by entity id (true); saved with `onFire`, beside the burning cells.
  quorant::Dyn burningEntities = quorant::Dyn::map();
  quorant::Dyn carts = quorant::Dyn::map();
  quorant::Dyn drops = quorant::Dyn::map();
  quorant::Dyn rafts = quorant::Dyn::map();
  CellMap signs;
  CellMap toGrow;
  quorant::Point spawnPoint;
  std::optional<quorant::Point> portalCoords;
  std::string worldVer = "1.31.1";
  // Whether commands are allowed; none while not decided (saved as -1).
  std::optional<bool> cheats;
  int32_t fallingBlockNum = 0;
  int32_t flameballNum = 0;
  int32_t zombiepigmanNum = 0;
  int32_t enderdragonNum = 0;
  int32_t spawnskinNum = 0;
  int32_t nethereyeNum = 0;
  int32_t snowgolemNum = 0;
  int32_t magmacubeNum = 0;
  int32_t skeletonNum = 0;
  int32_t endermanNum = 0;
  int32_t creeperNum = 0;
  int32_t chickenNum = 0;
  int32_t zombieNum = 0;
  int32_t rabbitNum = 0;
  int32_t spiderNum = 0;
  int32_t sheepNum = 0;
  int32_t ghastNum = 0;
  int32_t blazeNum = 0;
  int32_t slimeNum = 0;
  int32_t squidNum = 0;
  int32_t wolfNum = 0;
  int32_t mobNum = 0;  // numbers new mobs; never reset, so mob ids do not repeat
  int32_t cowNum = 0;
  int32_t pigNum = 0;
  int32_t batNum = 0;
  int32_t dead = 0;
  // The chunks made so far, by key. Shared so that a pass over one keeps it alive while the map
  // is emptied under it (a portal loading another scene).
  std::unordered_map<ChunkKey, std::shared_ptr<WorldChunk>, ChunkKeyHash> chunks;
  MobTable mobData;                               // the mob kinds' definitions, built by setMobData
  quorant::Dyn mobTmpData = quorant::Dyn::map();  // scratch of the mob table

  // [SECTION] resets
  // Resets the fields of the current scene and the player's progress (see World.cpp); keeps the
  // player's position, speed, health, air, flight, game mode, death state and mobNum.
  void clearWorldProperties();
  // Drops the entity objects; the listener hears of it (the screen empties its entity pools).
  void clearWorldEntities();
  // Drops every chunk; the listener hears of it (the screen drops its render chunks). Their
  // objects are not destroyed one by one.
  void resetWorldChunks();
  // The save object's value under a key; null without a save object.
  quorant::Dyn getSaveData(std::string_view key) const;

  // [SECTION] the block grid
  // The id at a cell: floor of the coordinates; "air" outside the grid and for anything that is
  // not a number in range. Never allocates.
  const std::string& getFG(double x, double y) const;
  const std::string& getFG(int32_t x, int32_t y) const { return BlockIds::name(scene.at(x, y)); }
  // Mixed or other number types go through the float form.
  template <class X, class Y>
  requires(std::is_arithmetic_v<X>&& std::is_arithmetic_v<Y> &&
           !(std::is_same_v<X, int32_t> &&
             std::is_same_v<Y, int32_t>)&&!(std::is_same_v<X, double> &&
                                            std::is_same_v<Y, double>)) const std::string& getFG(X x, Y y) const {
    return getFG(static_cast<double>(x), static_cast<double>(y));
  }
  // The id table number at a whole cell (AIR outside).
  BlockIds::Index getFGIndex(int32_t x, int32_t y) const { return scene.at(x, y); }
  // Stores an id at a cell (whole parts towards zero), rebuilds the cell's block object when its
  // chunk exists and tells the listener that the cell changed. False for a cell outside the
  // grid's bounds (negative, beyond CellCoords' caps, not a number), or when the id table is full.
  bool setFG(double x, double y, std::string_view id);
  // The same write for an id already numbered (BlockIds::intern), at a whole cell: for the loops
  // of generation that write millions of cells of a few ids.
  bool setFGIndex(int32_t x, int32_t y, BlockIds::Index index) {
    if (!CellCoords::inGrid(x, y)) return false;
    writeCell(x, y, index, growsFromPlanting(index));
    return true;
  }
  // True for netherrack, magma and any kind with a `flamRate`.
  bool canBeOnFire(int32_t x, int32_t y) const;

  // [SECTION] chunks and block objects
  // The chunk that holds the cell (floor of x / 8 and y / 8) in the current scene, made on
  // demand when create is set; null otherwise.
  WorldChunk* getChunk(double x, double y, bool create = false);
  // The same in a named scene.
  WorldChunk* getChunkIn(int32_t sceneNumber, double x, double y, bool create = false);
  // The block object of a non-air cell (whole parts towards zero), or null; with create its chunk
  // is made first.
  Block* getBlock(double x, double y, bool create = false);
  // The same as the chunk keeps it, for the render chunks that draw it.
  CellObject* cellObject(double x, double y, bool create = false);
  // The signal strength recorded at a cell; 0 when none, and for coordinates that are not whole
  // (no key matches them).
  int32_t getSignal(double x, double y) const;

  // [SECTION] what the property rules read and write (the grid and state side of WorldAccess)
  quorant::Dyn getState(int32_t x, int32_t y) const { return states.get(x, y); }
  void setState(int32_t x, int32_t y, quorant::Dyn value) { states.set(x, y, std::move(value)); }
  // The liquid level pair of a cell: its stored entry (the list itself), else a new [10, 10] for
  // a liquid kind and [0, 0] for anything else.
  quorant::Dyn getWater(int32_t x, int32_t y) const;
  // Lets the block take part in its chunk's mining events.
  void startMiningEvents(CellObject& block);
  int32_t get_sceneNum() const { return sceneNum; }

  // [SECTION] inventory slots (World_inventory.cpp)
  // The listener hears of a slot handed a new item or kind (setInventoryItem and ...Type), of a
  // held stack that ran out and of a new selection (a running Scavenger Hunt game reports them).
  void setInventoryItem(int32_t slot, quorant::Dyn item);
  void setInventoryItemType(int32_t slot, std::string_view type);
  void setInventoryItemCount(int32_t slot, int32_t count);
  void setInventoryItemDamage(int32_t slot, int32_t damage);
  void inflictInventoryItemDamage(int32_t slot, int32_t amount);
  // Takes items off a slot; a stack that runs out leaves the empty item.
  void reduceInventoryItemCount(int32_t slot, int32_t by = 1);
  // Element 0 (null stays null), 1 and 2 (0 for null) and 3 of the slot's item.
  quorant::Dyn getInventoryItemType(int32_t slot) const;
  int32_t getInventoryItemCount(int32_t slot) const;
  int32_t getInventoryItemDamage(int32_t slot) const;
  quorant::Dyn getInventoryItemExtras(int32_t slot) const;
  // The slot's item value itself; an empty slot is first filled with a new empty item.
  quorant::Dyn inventoryItem(int32_t slot);
  // A worn piece as an item value [type, 1, damage, extras].
  quorant::Dyn armorsAsItem(int32_t slot) const;
  // Selects a hotbar slot and returns it.
  int32_t set_selectedInventoryItem(int32_t slot);
  // The id in the selected slot; "air" when it is empty.
  std::string get_selectedInventoryItemType() const;
  // Whether the selected kind is a tool (its `tool` is set and not 0).
  bool get_selectedInventoryTool() const;
  quorant::Dyn get_selectedInventoryItemExtra() const;

  // [SECTION] the player's view (entities/World_player.cpp)
  // Makes `player` for the record "char"; the constructor calls it once.
  void makePlayer();

  // [SECTION] mob table (World_mobData.cpp)
  // Builds the mob table; the constructor calls it once, last.
  void setMobData();
  // Changes a counter: "mob" (mobNum) or a kind key of the table. With `replace` the counter
  // becomes the amount, else the amount is added (stopping at the ends of the int range). The
  // counter's new value; 0, and nothing changes, for any other key ("player", "mooshroom").
  int32_t setMobNum(std::string_view key, int32_t amount = 0, bool replace = false);
  // The counter setMobNum changes for a key; null for a key without one.
  int32_t* mobCounter(std::string_view key);

  // [SECTION] loading (World_storage.cpp: opening; World_scenes.cpp: the key walk; World_parsers.cpp:
  // the map and list readers; World_upgrade.cpp: versions and the upgrade chain; World_migrate.cpp:
  // the id renames)
  // The format version that saves are written in and that older saves are upgraded to.
  static constexpr std::string_view CURRENT_VERSION = "1.31.1";
  // The folder of the storage directory that holds one file per world, named by the world id.
  static constexpr const char* STORAGE_FOLDER = "Worlds";
  using OwnedCallback = std::function<void(const std::shared_ptr<World>&)>;
  using OpenOptions = WorldOpenOptions;
  // What the last opening found.
  enum class Opened {
    NOT_YET,
    LOADED,   // a stored world, read
    NEW,      // no file yet: a new world, written by its first save
    REFUSED,  // a file that cannot be opened, or none where one was expected; left as it is
    NEWER,    // a save of a newer version, not opened without the player's answer; left as it is
  };
  Opened opened = Opened::NOT_YET;
  // Makes a new World, owned, and opens the stored world of the id into it; the callbacks (run
  // before this returns) get the owner, for the world screen to keep. See fromLocalStorage.
  static std::shared_ptr<World> openStored(const std::string& id, OwnedCallback onLoaded, OwnedCallback onNotLoaded,
                                           const OpenOptions& options = {});
  // Opens the storage entry "Worlds/<id>" and loads its saved scene; onLoaded runs when a stored
  // world was read. onNotLoaded runs for a new world (no file: nothing is written until the
  // world's first save) and for a world that cannot be opened (an id storage refuses, a file it
  // cannot read or that holds no save object, a save object that fails to load, a missing file
  // the world list expected, a newer save not agreed to): then nothing is written, the file
  // stays as it was, and `opened` says which.
  void fromLocalStorage(const std::string& id, Callback onLoaded, Callback onNotLoaded,
                        const OpenOptions& options = {});
  // Takes an imported world file's text: decoded and parsed, it becomes worldData and, with load,
  // the saved scene is read (its errors reach the caller). Null when the text holds no save
  // object; worldData is then left as it was.
  World* fromFileData(std::string_view data, bool load = true);
  // Reads the save object into the world for one scene: the given one when above 0, else the
  // saved "sceneNum", else 1. Resets the world first; an older save is upgraded and written
  // back before any key is read. A key that fails to read is traced and the rest still load.
  void loadScene(std::optional<int32_t> sceneNumber = std::nullopt);
  // The save map accessors of the upgrade chain: a non-null value under the key; the value (null
  // when none); store.
  static bool dE(const quorant::Dyn& map, std::string_view key);
  static quorant::Dyn dG(const quorant::Dyn& map, std::string_view key);
  static void dS(const quorant::Dyn& map, std::string_view key, quorant::Dyn value);
  // A version text as a number that orders versions: four parts (padded with "0") of 1000 each,
  // 1.30.4 and later counted as 2.x ("1.31.1" is 2031001000). 64 bits and saturating, so that
  // any later version (3.0, five parts) compares above the current one. Null counts as "".
  static int64_t versionToNumber(std::optional<std::string_view> version);
  // Whether a stored version text has the form the game writes: one to four parts of decimal
  // digits, separated by ".". Another text is a damaged version.
  static bool isVersionText(std::string_view version);
  // The version text a stored save object carries (its "worldVer"), none when it has no text.
  static std::optional<std::string> storedVersion(const quorant::Dyn& save);
  // What the name of a world's file carries after its id for the copy kept of it before its
  // upgrade, followed by the stored version ("w.before-1.29", "w.before-unversioned").
  static constexpr std::string_view BEFORE_UPGRADE_MARK = ".before-";
  // Before an upgrade rewrites the stored save: refuses a damaged version text (raises) and
  // keeps the stored file beside it under BEFORE_UPGRADE_MARK + the version (the file system's
  // errors raise: no upgrade without the copy).
  void keepBeforeUpgrade(const std::optional<std::string>& version);
  // Runs on the save map every upgrade step newer than worldVer, in order, then stamps both the
  // map and worldVer with the current version.
  void updateWorldVersion(const quorant::Dyn& saveMap);
  // One id rename of the migration: the old id, the new one, where the "type" comes from (the
  // rest of the id after the old id, a fixed text, or none) and whether it applies to items,
  // grid cells or both.
  struct RenameRule {
    enum Scope { ITEM, BLOCK, BOTH };
    std::string from;
    std::string to;
    bool typeFromRest = false;
    std::optional<std::string> fixedType;
    Scope scope = BOTH;
  };
  // Renames item and block ids throughout the save map: inventory, drops, dispenser and dropper
  // contents, the grids, chests and ender chests of scenes 1 to numberOfScenes.
  void migrateItems(const quorant::Dyn& saveMap, const std::vector<RenameRule>& renames);
  // The item value [type, count, damage, extras]; null extras give a new empty map.
  static quorant::Dyn itemArr(quorant::Dyn type, int32_t count, int32_t damage = 0,
                              quorant::Dyn extras = quorant::Dyn());
  // The map itself, or a new empty map for null.
  static quorant::Dyn mDM(const quorant::Dyn& map);
  // The readers of the maps and lists of the save (World_parsers.cpp): each rebuilds its field
  // from the stored value; a value of the wrong shape raises (the key walk traces it).
  void parseAchieve(std::string_view key, const quorant::Dyn& value);
  void parseArmors(std::string_view key, const quorant::Dyn& value);
  void parseArrows(std::string_view key, const quorant::Dyn& value);
  void parseBalloons(std::string_view key, const quorant::Dyn& value);
  void parseBiomeList(std::string_view key, const quorant::Dyn& value);
  void parseCarts(std::string_view key, const quorant::Dyn& value);
  void parseChests(std::string_view key, const quorant::Dyn& value);
  void parseDrops(std::string_view key, const quorant::Dyn& value);
  void parseEffects(std::string_view key, const quorant::Dyn& value);
  void parseEndPortal(std::string_view key, const quorant::Dyn& value);
  void parseEnderChests(std::string_view key, const quorant::Dyn& value);
  void parseEnderCrystals(std::string_view key, const quorant::Dyn& value);
  void parseFallingBlocks(std::string_view key, const quorant::Dyn& value);
  void parseFileInfo(std::string_view key, const quorant::Dyn& value);
  void parseFireballs(std::string_view key, const quorant::Dyn& value);
  void parseFirstTimes(std::string_view key, const quorant::Dyn& value);
  void parseFlameballs(std::string_view key, const quorant::Dyn& value);
  void parseGameRules(std::string_view key, const quorant::Dyn& value);
  void parseHasSignal(std::string_view key, const quorant::Dyn& value);
  void parseInventoryList(std::string_view key, const quorant::Dyn& value);
  void parseLoadedSkins(std::string_view key, const quorant::Dyn& value);
  void parseMobs(std::string_view key, const quorant::Dyn& value);
  void parseOnFire(std::string_view key, const quorant::Dyn& value);
  void parsePlayingTNT(std::string_view key, const quorant::Dyn& value);
  void parsePortalCoords(std::string_view key, const quorant::Dyn& value);
  void parseRafts(std::string_view key, const quorant::Dyn& value);
  void parseScene(std::string_view key, const quorant::Dyn& value);
  void parseShurikens(std::string_view key, const quorant::Dyn& value);
  void parseSigns(std::string_view key, const quorant::Dyn& value);
  void parseSnowRegions(std::string_view key, const quorant::Dyn& value);
  void parseSnowballs(std::string_view key, const quorant::Dyn& value);
  void parseSpawnPoint(std::string_view key, const quorant::Dyn& value);
  void parseSpears(std::string_view key, const quorant::Dyn& value);
  void parseSplashPotions(std::string_view key, const quorant::Dyn& value);
  void parseStates(std::string_view key, const quorant::Dyn& value);
  void parseToBrew(std::string_view key, const quorant::Dyn& value);
  void parseToGrow(std::string_view key, const quorant::Dyn& value);
  void parseToSmelt(std::string_view key, const quorant::Dyn& value);
  void parseWater(std::string_view key, const quorant::Dyn& value);
  void parseWheat(std::string_view key, const quorant::Dyn& value);
  void parseXpOrbs(std::string_view key, const quorant::Dyn& value);

  // [SECTION] saving (World_save.cpp, which also writes down the save format)
  // Stores a copy of the value under the key of the save object (made when missing): maps and
  // arrays are copied at every depth, values outside the save format become null.
  void saveItem(std::string_view key, const quorant::Dyn& value);
  // Writes the save object to the storage entry now (nothing without one). A failed write keeps
  // the previous file, writes its line and runs the entry's report; it raises nothing. False
  // only when a write was tried and failed.
  bool saveStorageToDisc();
  // Fills the save object from the world and writes it, on the calling thread. False only when
  // the write failed (the stored world is then the one before): a world without an entry, or
  // one already left, writes nothing and answers true.
  bool savee();
  // Fills the save object on the calling thread and writes it on the storage's save thread. The
  // handle ends with the write (with its error when it failed); the failure is reported to the
  // player by reportFinishedSaves.
  ThreadedSave threadedSave();
  // Main thread, once a frame: runs the report of each threaded save that failed since, and
  // notes a threaded save that reached the file (see whenFirstWritten).
  void reportFinishedSaves();
  // Runs `then` once, on the main thread, after the next save of this world that reaches its
  // file (for a new world, its first): at once for a save on the calling thread, at the next
  // reportFinishedSaves for a threaded one. A created world is listed only then.
  void whenFirstWritten(std::function<void()> then);
  // From now on the end of the program saves the world as it is then (the save object filled
  // from the live world, then written), before the settings' own exit save; close() ends it. Set
  // for a world once it is whole: read from its storage, or saved for the first time (a new
  // world when its generation ends), whether that write succeeded or not.
  void saveAtProgramEnd();
  // After the last save of a left world: the entry no longer saves at program end, and later
  // saves (closures that outlive their screen) write nothing.
  void close();
  bool isClosed() const { return closed_; }
  // The world's own report of a failed save, the storage entry's unless one was set before: two
  // lines on the console. A world with a listener asks it first (it counts the failures), and
  // says nothing once the listener says that the player has heard enough.
  static void saveWarningCallback();

 private:
  WorldChunk* chunkAt(const ChunkKey& key, bool create);
  // Saving (World_save.cpp), key by key through the save format's table (persistence/SaveKeys.hpp).
  struct SaveKey;
  void fillSaveObject();
  // One position map of a saved record, its keys with the state layer's suffix (1: none).
  struct PositionLayer {
    const CellMap* map;
    int32_t layer;
  };
  // The record of `key`: the layers' cells, then the entries of the keyed `extras` when given.
  // The last save's record is stored again while every entry is as it was then.
  quorant::Dyn savePositions(const std::string& key, std::initializer_list<PositionLayer> layers,
                             const quorant::Dyn* extras = nullptr);
  quorant::Dyn saveGrid();
  bool prepareStorageWrite();
  // The write of saveStorageToDisc: true when the file was written (false without an entry).
  bool writeStorage();
  // A save reached the file: the first-written continuation.
  void noteWritten();
  bool closedForSaving(const char* what) const;
  // Runs the storage entry's report of a failed save (see saveWarningCallback).
  void reportSaveFailure();
  struct SavedColumn {
    uint64_t stamp = BlockGrid::NO_STAMP;
    quorant::Dyn cells;  // the column as the last save stored it
  };
  std::vector<SavedColumn> savedColumns_;
  std::vector<quorant::Dyn> savedIdTexts_;  // by id number
  // A record savePositions made, kept with what it was made from. Like every saved value it is
  // never edited, so a save may store it again, whole, while its sources hold the same entries.
  struct SavedRecord {
    quorant::Dyn record;
    std::vector<size_t> sizes;    // the number of entries of each source
    std::vector<uint64_t> cells;  // the packed cell of each position entry, in order
  };
  template <class T>
  using ByKey = std::unordered_map<std::string, T, quorant::TransparentStringHash, std::equal_to<>>;
  ByKey<SavedRecord> savedRecords_;
  bool stillStored(const SavedRecord& saved, std::initializer_list<PositionLayer> layers,
                   const quorant::Dyn* extras) const;
  // A key's first save since the world was opened: the save object's record of it, when it has
  // the keys this save would write, is taken as the last save's.
  void adoptStored(SavedRecord& saved, const std::string& key, std::initializer_list<PositionLayer> layers,
                   const quorant::Dyn* extras) const;
  // The last copy saveItem (and the biome list) stored under each key, kept likewise.
  ByKey<quorant::Dyn> savedCopies_;
  // Counted on the save thread, reported on the main thread.
  std::shared_ptr<std::atomic<int32_t>> failedThreadedSaves_ = std::make_shared<std::atomic<int32_t>>(0);
  int32_t reportedThreadedFailures_ = 0;
  std::shared_ptr<std::atomic<int32_t>> writtenThreadedSaves_ = std::make_shared<std::atomic<int32_t>>(0);
  int32_t notedThreadedWrites_ = 0;
  std::function<void()> firstWritten_;
  int64_t exitSaveId_ = 0;  // the save at program end, once registered
  bool closed_ = false;
  WorldListener* listener_ = nullptr;
  // Saplings and planted gardens grow: a cell written with one is put on `toGrow`. Inline: every
  // write of generation asks. An id keeps its number for the whole run, so both are looked up once.
  static bool growsFromPlanting(BlockIds::Index index) {
    static const BlockIds::Index sapling = BlockIds::intern("sl").value_or(BlockIds::AIR);
    static const BlockIds::Index garden = BlockIds::intern("gasd").value_or(BlockIds::AIR);
    return index != BlockIds::AIR && (index == sapling || index == garden);
  }
  void writeCell(int32_t x, int32_t y, BlockIds::Index index, bool grows);
  // What a write does beyond the grid: a growing id goes on `toGrow`, and the cell's block object
  // is made again when its chunk exists. Out of line: generation writes millions of cells with no
  // chunk made yet and no growing id.
  void recordWrite(int32_t x, int32_t y, bool grows);
  // The report of a slot handed a new item.
  void reportSlotChange(int32_t slot);
  // Loading (World_storage.cpp, World_scenes.cpp).
  void storageLoaded(quorant::LocalStorage& entry, const OpenOptions& options, const Callback& onLoaded,
                     const Callback& onNotLoaded);
  void upgradeStep(std::string_view step, const quorant::Dyn& saveMap);
  // A column just read from the save: the next save reuses the stored array when it is what that
  // save would write.
  void keepLoadedColumn(int32_t x, const quorant::Dyn& column);
};

}  // namespace varnel
