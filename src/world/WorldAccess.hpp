// What the rules of the block and item properties and the block objects read of the open world
// and its player, and the actions they take on them and on the screen that shows the world.
//
// The rules (mining, drops and wear, placing, collision, fire, pistons, eating, furnaces,
// composting, enchanting) work on this narrow view rather than on the world's own classes, so
// that the world, the player and the tests can each stand behind it. Cells are (x, y) with y
// growing upward; entity positions are in blocks with y growing downward (row = floor(-y)).
// Position keys are "blockX" + x + "Y" + y (positionKey); the records are kept by cell.
//
// Which way to the world: a rule of the block and item properties (what a player's action or a
// block's behaviour does) reaches the world through this view, never through World, and gets
// the view as its first argument. Only the world's own upkeep works on World itself, because it
// walks maps the view does not carry: the passes over its per-position maps (furnaces, brewing,
// growth), the records and partner cells a removal takes (world/RemovalRules), the signals
// around a changed cell (blocks/SignalRules) and the questions about its maps
// (world/WorldQueries). A block object reads its own World (its grid and records) and reaches
// the screen (sounds, drops, the player's mining, the bed, the drawing of its neighbours) only
// through this view: the one its world's listener hands it (null while no screen shows the
// world). A renderer reads the world it draws in through the view its block or item hands it
// (null outside a world: an icon in a menu).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "quorant/Dyn.hpp"
#include "quorant/Point.hpp"
#include "quorant/Text.hpp"
#include "world/BlockIds.hpp"
#include "world/CellMap.hpp"
#include "world/LightType.hpp"

namespace quorant {
class QuadPoolEntity;
class Sound;
}  // namespace quorant

namespace varnel {

class Block;
class CellObject;
class EntityPool;

// One cell of the block grid (y upward).
struct BlockCell {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const BlockCell&) const = default;
};

// A switch of the inventory screen to one of its frames for the block in use, with the fields
// that frame reads written first; a field left unset keeps the screen's value.
struct InventoryFrameRequest {
  quorant::Dyn frame;  // a frame number, or a frame name ("craft", "enchant", "sign" ...)
  std::optional<BlockCell> craftCoords;
  std::optional<std::string> chest;  // the open chest's position key, or "ender"
  std::optional<std::string> smelter;
  std::optional<std::string> brewer;
  std::optional<std::string> sign;     // the position key of the sign to write
  std::optional<std::string> newName;  // the title; "" shows the frame's own
  std::optional<int32_t> totalBooks;
  std::optional<std::string> dispenseName;   // the open dispenser's or dropper's position key
  std::optional<std::string> dispenserType;  // "Dispenser" or "Dropper"
};

// What the mining countdown of a block reads of the player's input in a frame, handed to it by
// the screen: whether the mining button is held (with no inventory screen open) and the cell the
// pointer aims at, if any.
struct MiningInput {
  bool held = false;
  std::optional<BlockCell> target;
  bool aimsAt(int32_t x, int32_t y) const { return target && *target == BlockCell{x, y}; }
};

class WorldAccess {
 public:
  virtual ~WorldAccess() = default;

  // The key under which the per-position records of a cell are kept.
  static std::string positionKey(int32_t x, int32_t y) { return CellMap::positionKey(x, y); }

  // --- the block grid of the current scene ---
  // The id at a cell; "air" for an empty cell and outside the grid. The string is the world's
  // own (the id table's), so reading a cell makes none.
  virtual const std::string& getFG(int32_t x, int32_t y) const = 0;
  // The number of that id (BlockIds), for the loops that read many cells: a world that keeps
  // numbers answers from them; this one looks the text up.
  virtual BlockIds::Index getFGIndex(int32_t x, int32_t y) const {
    return BlockIds::intern(getFG(x, y)).value_or(BlockIds::AIR);
  }
  virtual void setFG(int32_t x, int32_t y, std::string_view id) = 0;
  // The behaviour object of a loaded cell, or null.
  virtual Block* getBlock(int32_t x, int32_t y) = 0;
  // Switches a block object to its mining state: it takes part in the chunk's mining events.
  virtual void startMiningEvents(CellObject& block) = 0;

  // --- per-position records ---
  // The state kept for a cell (slab and stair shapes, colours, gate open, levels...).
  virtual quorant::Dyn getState(int32_t x, int32_t y) const = 0;
  virtual void setState(int32_t x, int32_t y, quorant::Dyn value) = 0;
  // The liquid level pair [a, b] of a cell: its stored entry, else [10, 10] for a liquid kind and
  // [0, 0] for anything else.
  virtual quorant::Dyn getWater(int32_t x, int32_t y) const = 0;

  // --- the world ---
  virtual int32_t get_sceneNum() const = 0;  // 1 overworld, 2 Nether, 3 the End
  // A game rule ("dofiretick", "mobgriefing" ...); a rule that is not set reads as true.
  virtual bool getGameRule(std::string_view name) const = 0;

  // --- the player ---
  virtual int32_t get_gamemode() const = 0;  // 0 survival, 1 creative, 2 adventure, 3 spectator
  virtual int32_t get_food() const = 0;      // 0 to 1000
  virtual void set_food(int32_t food) = 0;
  virtual int32_t get_health() const = 0;  // 0 to 20
  virtual void set_health(int32_t health) = 0;
  virtual int32_t get_experience() const = 0;
  virtual void set_experience(int32_t points) = 0;
  virtual int32_t get_sleepingAnimation() const = 0;  // above 0 while the sleep animation runs
  // The player's position in entity coordinates (feet; y downward).
  virtual double get_worldX() const = 0;
  virtual double get_worldY() const = 0;
  // True while an inventory screen, the pause menu or the black screen is shown.
  virtual bool menuOpen() const = 0;

  // The selected hotbar slot (0 to 8; the inventory screen may select beyond that) and its item
  // [type, count, damage, extras]. The item is the slot's own value.
  virtual int32_t get_selectedInventoryItem() const = 0;
  virtual quorant::Dyn heldItem() const = 0;
  virtual void setHeldItem(quorant::Dyn item) = 0;
  // The item value of an inventory slot (0 to 44), the slot's own.
  virtual quorant::Dyn inventoryItem(int32_t slot) = 0;
  // Takes items off a slot's stack; a stack that runs out leaves the slot empty.
  virtual void reduceInventoryItemCount(int32_t slot, int32_t by) = 0;
  // Replaces the type of a slot's item (a bucket filled or emptied).
  virtual void setInventoryItemType(int32_t slot, std::string_view type) = 0;
  void reduceHeldItemCount(int32_t by) { reduceInventoryItemCount(get_selectedInventoryItem(), by); }
  // A worn piece, 0 cap to 3 shoes, as [type, wear, extras] (an empty slot holds ["air", 0, {}]).
  virtual quorant::Dyn getArmor(int32_t index) const = 0;
  virtual void setArmor(int32_t index, quorant::Dyn piece) = 0;
  // Rebuilds the drawing of the worn armour after a piece broke.
  virtual void updateArmorRenderers() = 0;
  // The held tool wears one step by the wear rule (items/WearRules).
  virtual void damageTool() = 0;

  // --- services of the other subsystems ---
  // Breaks a cell with its drops; natural: the world broke it, not the player's hand.
  virtual void mineBlock(int32_t x, int32_t y, bool natural) = 0;
  // A dropped item of the item value at (x, y) in entity coordinates, thrown out; its id.
  virtual std::string spawnDroppedItem(const quorant::Dyn& item, double x, double y) = 0;
  // Experience orbs worth `amount` points at (x, y) in entity coordinates.
  virtual void dropXP(double x, double y, int32_t amount) = 0;
  // A sound at the offset (dx, dy) from the player.
  virtual void requestSound(std::string_view name, double dx, double dy, double volume = 1, double pitchSpread = 0) = 0;
  virtual void addParticles(std::string_view kind, int32_t base, int32_t perLevel, double x, double y, bool force,
                            const quorant::Dyn& options) = 0;
  // A status effect on the player; it replaces an effect of the same name.
  virtual void addEffect(std::string_view name, int32_t duration, double level, bool showIcon, bool showParticles,
                         double potency) = 0;
  virtual void unlockAchieve(int32_t number) = 0;
  virtual void igniteTNT(int32_t x, int32_t y) = 0;
  // An explosion centred at (x, y) in cells, y upward (not necessarily a cell's corner); see
  // Game::explode.
  virtual void explode(double x, double y, double power, bool fire = false, bool breakBlocks = true,
                       std::string_view source = "") = 0;

  // --- the screen, for block objects ---
  // The material sound of the block at a cell, at the offset (dx, dy) from the player.
  virtual void blockSound(int32_t x, int32_t y, double dx, double dy) = 0;
  // The particle colour [r, g, b] of the block at a cell.
  virtual quorant::Dyn getBlockColor(int32_t x, int32_t y) = 0;
  // A light of the world's light overlay under an id (a block's position key) centred at (x, y)
  // in blocks, y upward; adding a known id changes nothing, removing an unknown one nothing.
  virtual void addLight(std::string_view id, LightType type, double x, double y) = 0;
  virtual void removeLight(std::string_view id) = 0;
  // Tells the neighbours of a changed cell (see Game::updateAround).
  virtual void updateAround(int32_t x, int32_t y, bool abortTorches) = 0;
  // The use click on a bed at a cell.
  virtual void useBed(int32_t x, int32_t y) = 0;
  // The player's mining as the screen keeps it: the cell being mined ({-10000, -10000} or
  // another cell outside the world when none); a frame of mining a kind (it is what the player
  // mines now, and placing waits no longer); the mining animation on or off; the cracks at a
  // progress of 0 to 1; the tutorial's lesson that mining was learnt; the end of all mining.
  virtual BlockCell miningCell() const = 0;
  virtual void miningFrame(std::string_view id) = 0;
  virtual void setMiningAnimation(bool on) = 0;
  virtual void renderCracks(int32_t x, int32_t y, double progress) = 0;
  virtual void learnedMining() = 0;
  virtual void stopMining() = 0;

  // --- the screen, for the blocks that change by themselves ---
  // These have plain answers of their own, so that a view without a screen behind it (a rules
  // test, a benchmark) need not give them: a removal only empties the cell, and nothing else
  // happens.
  // Removes a cell's block without drops (see Game::requestRemove); true tells the caller that
  // the cell was not made again.
  virtual bool requestRemove(int32_t x, int32_t y, bool /*cleanUp*/, bool keepCell, bool airFirst) {
    if (airFirst || !keepCell) setFG(x, y, "air");
    return !keepCell;
  }
  // Makes the block object of a cell again from what the cell now holds.
  virtual bool reloadBlock(int32_t, int32_t) { return false; }
  // A tree whose trunk starts at (x - 1, y); a giant mushroom (kind 1 brown, 2 red) alike.
  virtual void makeTree(int32_t, int32_t, bool /*seeded*/, bool /*golden*/) {}
  virtual void makeGiantMushroom(int32_t, int32_t, int32_t /*kind*/) {}
  // The camera follows the player at once (after the player was moved by something else).
  virtual void resetCamera() {}
  // The anvil screen for the anvil at a cell; closing it when it shows the anvil's frame.
  virtual void openAnvilScreen(int32_t, int32_t) {}
  virtual void closeAnvilScreen() {}
  // The inventory screen's frame: 1 while it is closed (and while no screen shows the world).
  virtual int32_t inventoryFrame() const { return 1; }
  // Opens a frame of the inventory screen for a block (nothing without a screen).
  virtual void openInventoryFrame(const InventoryFrameRequest&) {}
  // The sign overlay shows a text in this frame.
  virtual void showSign(std::string_view) {}
  // The player is hurt (see Game::ouch); sound kind 2 is the second hurt sound.
  virtual void ouch(int32_t /*soundKind*/, double /*amount*/, std::string_view /*cause*/) {}
  // What the screen derives from the held item is made again after the inventory changed.
  virtual void updateSelectedInventoryItemStuff(bool /*refresh*/) {}
  // Particles spread over the box [x, x + width] x [y, y + height] in entity coordinates.
  virtual void addParticlesOver(std::string_view kind, int32_t base, int32_t perLevel, double x, double width, double y,
                                double height, bool force) {
    addParticles(kind, base, perLevel, x, y, force, quorant::Dyn());
    (void)width;
    (void)height;
  }
  // The particle setting: 1 (or 0) none to 3 lots.
  virtual int32_t particleLevel() const { return 3; }
  // Particles spread over a span of entity space (x from x over width, y from y over height).
  virtual void addParticlesOver(std::string_view kind, int32_t base, int32_t perLevel, double x, double width, double y,
                                double height, bool force, const quorant::Dyn& options) {
    (void)width;
    (void)height;
    addParticles(kind, base, perLevel, x, y, force, options);
  }
  // A count that changes whenever the light overlay lost lights (one removed, all cleared, a new
  // overlay): a block that keeps a light of its own adds it again only when this changed since
  // it last did. 0 while there is no overlay to hold lights.
  virtual uint64_t lightEpoch() const { return 0; }
  // A fire at a cell touches what stands in the entity-space box (x, y, width, height): the
  // player is hurt and the mobs inside catch fire.
  virtual void touchFire(double /*x*/, double /*y*/, double /*width*/, double /*height*/) {}

  // --- the screen, for portals, spawners and the blocks with a screen of their own ---
  // A journey through a Nether or an End portal at the start of the next frame (one at a time).
  virtual void usePortalNether() {}
  virtual void usePortalEnd() {}
  // requestSound for a sound the caller goes on steering: the copy that plays, or null.
  virtual std::shared_ptr<quorant::Sound> requestFollowedSound(std::string_view name, double dx, double dy) {
    requestSound(name, dx, dy);
    return nullptr;
  }
  // The gain and the pan of a sound at the offset (dx, dy) from the player.
  virtual double getVolumeToPlayer(double /*dx*/, double /*dy*/) const { return 1; }
  virtual double getPanToPlayer(double /*dx*/) const { return 0; }
  // The screen's batched entity pools by id (null without a screen that draws them).
  virtual std::map<std::string, std::shared_ptr<EntityPool>>* entityPools() { return nullptr; }
  // A new mob of a kind at (x, y) in entity coordinates: its id ("undefined" when none was made).
  virtual std::string spawnMob(std::string_view /*kind*/, double /*x*/, double /*y*/) { return "undefined"; }
  // A free spot [column, row] for a new mob (see Entity_Mob::findSpawnArea), or null.
  virtual quorant::Dyn findSpawnArea(std::string_view /*light*/, int32_t /*sizeCategory*/, bool /*needsSoil*/,
                                     double /*x*/, double /*y*/, double /*minDistance*/, double /*maxDistance*/) {
    return quorant::Dyn();
  }
  // --- the screen, for dispensers and droppers ---
  // A key for a new record of a container: prefix + a random whole number that no record holds
  // (see Game::uniqueID). Without a screen: prefix + the first free number from 1.
  virtual std::string uniqueID(const quorant::Dyn& container, std::string_view prefix) {
    for (int32_t n = 1;; ++n) {
      std::string id = quorant::cat(prefix, n);
      if (container.get(id).isNull()) return id;
    }
  }
  // Offers an item value to the container at a cell (see Game::storeItem): how many of it are left
  // over. Without a screen nothing is stored (1: not all of it went in).
  virtual int32_t storeItem(const quorant::Dyn& /*item*/, int32_t /*x*/, int32_t /*y*/) { return 1; }
  // A thrown egg ("egg") or fire egg ("fireegg") under an id in the world's entities, at (x, y)
  // in entity coordinates with its speeds. Nothing without a screen.
  virtual void throwEgg(std::string_view /*kind*/, const std::string& /*id*/, double /*x*/, double /*y*/,
                        double /*xSpeed*/, double /*ySpeed*/) {}
  // One puff of light smoke at (x, y) in entity coordinates with the speeds given, at every
  // particle setting. Nothing without a screen.
  virtual void addSmokePuff(double /*x*/, double /*y*/, double /*xSpeed*/, double /*ySpeed*/) {}
  // Switching the inventory screen's frame (7 the "j" page; its frame: inventoryFrame).
  virtual void gotoInventoryFrame(int32_t /*frame*/) {}
  // The block under the use click declined it: the click goes on as on an ordinary block.
  virtual void continueUseClick() {}

  // --- the screen, for renderers ---
  // The world's tick; the recorded signal strength at a cell (0 when none, and for coordinates
  // that are not whole).
  virtual int32_t get_tick() const = 0;
  virtual int32_t getSignal(double x, double y) const = 0;
  // The time of day, 0 to 99; the player's spawn point in entity coordinates.
  virtual int32_t get_tim() const = 0;
  virtual quorant::Point get_spawnPoint() const = 0;
  // The open world's potion record of a kind; null when it has none.
  virtual quorant::Dyn potionRecord(std::string_view kind) const = 0;
  // The pool of the world's glows, null when there is none; the zoom of the world view.
  virtual quorant::Ref<quorant::QuadPoolEntity> glowPool() = 0;
  virtual double zoom() const = 0;
  // Makes the head picture of a player's mob head available (render/MobHeadTextures.hpp).
  virtual void requestMobHead(const std::string& name, std::function<void()> onReady,
                              std::function<void()> onError, std::function<void()> onRemoved) = 0;
};

}  // namespace varnel
