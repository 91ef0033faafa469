// The world screen: one per opened world.
//
// This class is not complete yet. So far it holds the rules of the block and item properties
// (mining, drops and wear, placing and collision, fire, pistons, timed use and eating, furnaces,
// composting, enchanting) and the few player fields that those rules read and write. It reaches
// the world and the player through a WorldAccess. Construction from a save, the frame, the camera,
// the drawing and everything else of the world screen come with the application shell.
//
// The methods are defined in the folder of their subsystem, one Game_<topic>.cpp per topic:
//   src/app/Game.cpp              construction, frame, frame rate, block sounds
//   src/render/Game_colors.cpp    particle colours of blocks
//   src/world/Game_mining.cpp     who may mine, mining time, the general drop and its wear
//   src/world/Game_drops.cpp      dropped items and their default extras
//   src/world/Game_furnace.cpp    the furnace step, the furnace minecart's fuel
//   src/player/Game_wear.cpp      tool and armour wear
//   src/player/Game_melee.cpp     melee hit damage
//   src/player/Game_placing.cpp   pointer targets, placing checks, slab and stair states, use clicks
//   src/player/Game_itemUse.cpp   timed use, eating, throw power, feeding a wolf
//   src/entities/Game_collision.cpp  block collision of moving things
//   src/blocks/Game_placeOn.cpp   support rules and the adventure-mode placing lists
//   src/blocks/Game_fire.cpp      fire fuel and spreading
//   src/blocks/Game_pistons.cpp   which blocks a piston push moves
//   src/blocks/Game_composter.cpp composting
//   src/items/Game_enchanting.cpp the enchantment table and the enchanting pass
//   src/items/Game_useUpItem.cpp  using up one held item
//   src/ui/Game_texts.cpp         remaining-time texts and word wrapping
//   src/world/Game_worldQueries.cpp  liquids, darkness, snow regions, difficulty, the solid-block ray
//   src/world/Game_blockEvents.cpp   the block event pass, neighbour updates, rebuilding blocks, snapshots
//   src/render/Game_renderChunks.cpp render chunk lookup and queued redraws
//   src/blocks/Game_signals.cpp      redstone torches next to a changed cell
//   src/scavenger/Game_scavenger.cpp the hunted items of a Scavenger Hunt game
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quorant/Dyn.hpp"
#include "quorant/Point.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "world/BlockState.hpp"

namespace quorant {
class BitmapFont;
}

namespace varnel {

class EntityPool;
class RenderChunk;
class World;
class WorldAccess;

// One cell of the block grid (y upward).
struct BlockCell {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const BlockCell&) const = default;
};

class Game {
 public:
  explicit Game(WorldAccess& world);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  WorldAccess& world;

  // [SECTION] frame
  // One frame of the open world: the logic step, then the drawing. The world's logic and drawing
  // come with the world screen; for now a frame of it does nothing.
  void run();
  // Lays the world screen out for the window's size.
  void resize();

  // [SECTION] frame rate
  // The frame rate that frame-scaled periods use. The application sets it from the engine; until
  // then, and after resetStatics, it is the game's 50 frames per second.
  static double get_fps();
  static double set_fps(double fps);
  // Back to the state at start-up (for tests).
  static void resetStatics();

  // [SECTION] player fields that the rules share
  int32_t reach = 4;
  bool inWater = false;   // the player's head is in water
  bool sneaking = false;  // the sneak key is held
  int32_t placeDelay = 0;
  int32_t interactLock = 0;
  std::string currentlyMining;
  std::array<int32_t, 2> currentlyMiningBlock{-10000, -10000};
  int32_t rMouseD = 0;  // non-zero while the use button is held
  bool waitTillRightMouseIsUp = false;
  bool isShiftClickAndContinue = false;
  double rotAngle = 0;                // the aim, radians in the y-down frame
  double characterXScale = 1;         // the drawn player's facing: 1 left, -1 right
  quorant::Point mouseWorldPosition;  // the pointer in entity coordinates
  // Timed use.
  int32_t itemUseAnimationTimer = -1;
  int32_t itemUseAnimationSelectedItem = -1;
  std::string itemUseAnimationSelectedItemType;
  bool eatingAnimation = false;
  bool bowAnimation = false;
  std::string bowDrawbackFrame = "1";
  double bowDrawbackX = 0;
  double bowDrawbackY = 0;

  // The player's column and row: floor(worldX) and floor(-worldY).
  int32_t get_blockX() const;
  int32_t get_blockY() const;
  bool sneakingOrUsingItem() const;

  // [SECTION] colours and sounds
  // The particle colour [r, g, b] of the block at a cell.
  quorant::Dyn getBlockColor(int32_t x, int32_t y);
  // The material sound of the block at a cell, at the offset (dx, dy) from the player.
  void blockSound(int32_t x, int32_t y, double dx, double dy);

  // [SECTION] mining and drops
  bool canMineBlock(int32_t x, int32_t y);
  void startMiningBlock(int32_t x, int32_t y);
  // The mining time of a kind with what the player holds, in twenty-fifths of a second; none
  // when mining it cannot start.
  std::optional<double> miningTime(std::string_view blockId) const;
  // The countdown for a mining time: int(fps x max(1, floor(t)) / 25) frames.
  static int32_t miningFrames(double time);
  // The kind that breaking a block drops by the general rule ("" for nothing). A break by the
  // player's hand (natural false) drops from a grouped kind only with a member of its group.
  std::string generalDrop(std::string_view id, bool natural) const;
  // Whether breaking a kind wears the held tool (player breaks only).
  bool wearsToolOnBreaking(std::string_view id) const;
  // The general drop and tool wear of a break at a cell, for the kinds without rules of their
  // own: the wear first (hand breaks), then the drop at the centre of the cell.
  void dropAndWear(int32_t x, int32_t y, std::string_view id, bool natural);
  // A dropped-item entity at (x, y) in entity coordinates. Nothing for an empty id or a count
  // below 1. The item's extras start as a copy of the kind's `defaultItemExtra`, then every field
  // of `extras` is copied over it.
  void addDrop(std::string_view type, double x, double y, int32_t count = 1, quorant::Dyn damage = quorant::Dyn(),
               quorant::Dyn extras = quorant::Dyn());
  // The item value that addDrop makes.
  static quorant::Dyn dropItem(std::string_view type, int32_t count, const quorant::Dyn& damage,
                               const quorant::Dyn& extras);

  // [SECTION] wear and hits
  void damageTool();
  void damageArmor(int32_t index, double amount);
  // One draw of the unbreaking chance: whether an item with these extras wears this time.
  static bool unbreakingLetsWear(const quorant::Dyn& extras);
  // The damage of a melee hit with the held kind, the effect and enchantment bonus already
  // summed; a falling player's hit is critical.
  static int32_t meleeDamage(std::string_view heldType, int32_t bonus, bool falling);

  // [SECTION] placing and targets
  bool matchBlockDataPlaceOn(int32_t x, int32_t y, const quorant::Dyn& placeOn);
  bool matchCanPlaceOn(int32_t x, int32_t y, const quorant::Dyn& list);
  bool matchCanPlaceOnDirect(int32_t x, int32_t y, const quorant::Dyn& list);
  // The block that mining and using aim at: [x, y, fx, fy], or [null, null, null, null]. Only
  // the block part of the search: the clicks on rafts, carts and balloons come with those
  // entities.
  quorant::Dyn getClosestBlock(bool acceptFullWater = false);
  // The cell where a held block would go: [x, y, fx, fy], or [null].
  quorant::Dyn getFurthestEmptyBlock(bool force = false, bool placeNextToWater = false);
  // The checks of placing the held kind at a target cell (placeable, not the same kind, the
  // adventure list, the support rule, the player's cells and the falling blocks): the id to
  // place, or none when the attempt is refused. fallingBlockThere says whether a falling block
  // entity overlaps the cell.
  std::optional<std::string> placementAt(int32_t x, int32_t y, bool fallingBlockThere);
  // The state of a slab or stair placed at a cell.
  int32_t slabState(int32_t x, int32_t y);
  int32_t stairState(int32_t x, int32_t y);
  // The use click on a targeted block: a block with `shiftClickBlock` takes it. True when the
  // click ends there.
  bool useTargetBlock(int32_t x, int32_t y);
  // The use click in spectator mode: only blocks with `shiftClickSpectator` react.
  void spectatorUse(int32_t x, int32_t y);

  // [SECTION] collision
  bool collision(double x, double y, double width, double height, double step, bool fenceTops = true,
                 bool hitMode = true, bool liquids = false);
  bool collisionWithLiquid(double x, double y, double width, double height, double step, bool waterOnly = false);

  // [SECTION] fire
  bool canBeOnFire(int32_t x, int32_t y);
  bool canCatchOnFire(int32_t x, int32_t y);
  bool canFireExistAt(int32_t x, int32_t y);
  // Whether a burning fire next to the cell consumes its block with the draw r.
  bool burnsAway(int32_t x, int32_t y, double r);
  // Whether lava may set fire to a cell: it is "air" and a neighbour can catch fire.
  bool lavaCanIgnite(int32_t x, int32_t y);

  // [SECTION] pistons
  // The cells whose blocks a push from (x, y) in the direction (dx, dy) moves, or none when the
  // push is refused: a block that no piston moves is in the way, more than maxBlocks would move,
  // or a moving block would enter the piston's own cell.
  std::optional<std::vector<BlockCell>> collectPush(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t pistonX,
                                                    int32_t pistonY, int32_t maxBlocks = 12);

  // [SECTION] timed use and eating
  bool canEatFood(std::string_view type);
  void startUseItem(int32_t timer = 0);
  // The per-frame step of a use in progress.
  void stepUseItem();
  void useItemAnimation();
  void useItem();
  void resetUseItem();
  // Launch speed of a charged throw: 3 let go at once, 11.5 at full charge.
  static double throwPower(double remaining, double timerToUse);
  // Whether the held food goes to the wolf in front of the player instead of being eaten: the
  // kind has `dog`, and the wolf is tamed and hurt. Feeding heals 5, up to 20.
  static bool feedsWolf(std::string_view foodType, bool wolfTamed, double wolfHealth);
  static double fedWolfHealth(double wolfHealth);
  // Takes one of the held item outside creative mode and drops what held it (a bowl after a
  // soup, an empty bottle after a juice) at the player.
  void useUpItem();

  // [SECTION] furnaces
  // One furnace step on a furnace record at its cell.
  void smeltStep(const quorant::Dyn& furnace, int32_t x, int32_t y);
  // Feeding a furnace minecart from the held item; false when the held kind is no fuel.
  bool fuelCart(const quorant::Dyn& cart);

  // [SECTION] composting
  // The player's use of a composter.
  void useComposter(int32_t x, int32_t y);
  // A dispenser puts an item of this kind into the composter; true when the item is used.
  bool dispenseIntoComposter(int32_t x, int32_t y, std::string_view type);

  // [SECTION] enchanting
  // Category -> enchantment id -> the lowest level that can give it.
  static const quorant::Dyn enchantTypes;
  // The categories that an enchanted book draws from.
  quorant::Dyn enchantBookTypesList;
  void enchant(std::string_view type, const quorant::Dyn& extras, const quorant::Dyn& budget = quorant::Dyn(),
               const quorant::Dyn& pay = quorant::Dyn());
  static std::string pickRandomEnchant(const quorant::Dyn& record);
  static bool hasEnchantment(const quorant::Dyn& extras);
  // Whether the anvil lets an enchantment onto an item of this kind.
  static bool enchantFitsKind(std::string_view type, std::string_view enchantment);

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

  // [SECTION] the world model and the view
  // What the world model needs of the world screen. The construction of the world screen sets
  // them; until its fields are laid out in their order they stand here.
  // The open world: its grid, per-position maps and chunks.
  std::shared_ptr<World> worldModel;
  // The centre of the view in entity coordinates (blocks, y downward).
  quorant::Point camera{500, -120};
  // The open world is a Scavenger Hunt game.
  bool isScavenger = false;
  // The render chunks made so far, by key; the world drops them all when it loads a scene.
  std::map<std::string, std::shared_ptr<RenderChunk>> renderChunks;
  // The shared batches of the entities, by pool id, and the radial-gradient pool of the view.
  std::map<std::string, std::shared_ptr<EntityPool>> entityPools;
  quorant::Ref<quorant::QuadPoolEntity> worldGradientEntity;
  // State of the seeded sequence of world generation: a whole number kept in a double (state x
  // 9301 + 49297 leaves the 32-bit range). Not saved.
  double seed = 0;

  // [SECTION] render chunks
  // The render chunk of a cell, or null; with create one is made.
  RenderChunk* getRenderChunk(int32_t x, int32_t y, bool create = false);
  // Queues one cell for redrawing in its render chunk, when that exists.
  void renderBlock(int32_t x, int32_t y);

  // [SECTION] world queries
  // The liquid level pair [a, b] of a cell: its stored entry (the list itself), else a new
  // [10, 10] for a liquid kind and [0, 0] for anything else.
  quorant::Dyn getWater(int32_t x, int32_t y);
  bool isFullWater(int32_t x, int32_t y);
  // Whether a pair of liquid levels is [10, 10].
  static bool isFullWaterLevels(const quorant::Dyn& levels);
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

  // [SECTION] block events and neighbour updates
  // The frame and mining events of the chunks around the camera (10 chunk columns, 8 rows).
  void runBlockEventsFrame();
  // Tells the four neighbours of a changed cell, after tidying its liquid entry, its redstone
  // torches (abortTorches) and its fires.
  void updateAround(int32_t x, int32_t y, bool abortTorches);
  // Rebuilds the block object of a cell from its current id; true.
  bool reloadBlock(int32_t x, int32_t y);
  bool makeBlock(int32_t x, int32_t y);
  // The snapshot of a position of the open world, and writing one back.
  BlockState createBlockStateObject(int32_t x, int32_t y);
  BlockState applyBlockState(int32_t x, int32_t y, const BlockState* state);
  // The redstone torches above, below, right and left of a cell withdraw their signals.
  void abortRedstoneTorchesAround(int32_t x, int32_t y);
  // Removes the fires next to a cell that can no longer burn there.
  void removeFiresAround(int32_t x, int32_t y);

  // [SECTION] world generation: the seeded sequence and the structure builders (src/worldgen/)
  // The builders take whole cells, write the current scene only through World::setFG and read it
  // only through World::getFG (some also set chest contents, liquid records or torch states). In
  // generation each draws its choices from `seed` in a fixed order, so that a seed text gives
  // the same world on every machine; they return nothing and report no errors.
  // One step of the seeded sequence: a whole number from min to max (Game_seeds.cpp).
  int32_t randomNumber(double min, double max);
  // The seed number of a seed text (see WorldRandom).
  static int32_t stringToSeed(std::string_view text);
  // Trees and giant mushrooms (Game_trees.cpp). rTA writes only where the cell holds air, a
  // sapling or leaves. makeTree's trunk stands in column x - 1 from row y up; the mushroom's stem
  // bottom is (x - 1, y - 1), kind 1 brown, anything else red. Unseeded (a sapling or bone meal in a
  // running world) they draw from the ordinary random source and reload every cell they touch.
  void rTA(int32_t x, int32_t y, std::string_view id);
  void makeTree(int32_t x, int32_t y, bool seeded = false, bool golden = false);
  void makeGiantMushroom(int32_t x, int32_t y, int32_t kind, bool seeded = false);
  // Underground carving (Game_mines.cpp). makeMine: a random walk from (x, y) scattering size x
  // size blobs of id (none: empty cells) for length - 1 steps; fixed: a tunnel that keeps to one
  // side. makeCavern: eight boxes along a drifting chain, liquid below row y. makeEnderMine: a
  // wedge of air from (x, y) down to row 0.
  void makeMine(int32_t x, int32_t y, double size, double length, std::optional<std::string_view> id = std::nullopt,
                bool fixed = false);
  void makeCavern(int32_t x, int32_t y, std::string_view liquid);
  void makeEnderMine(int32_t x, int32_t y);
  // A closed spawner room with one or two loot chests, left of column x, rows y to y + 5
  // (Game_spawnerRooms.cpp).
  void makeMobSpawner(int32_t x, int32_t y);
  // Stronghold pieces (Game_strongholdPieces.cpp): a room of a kind ("library", "chest1",
  // "fountain", "mob spawner", "lava", "acid", "portal", "empty2", anything else plain) over
  // columns x to x + width and rows y to y + height; a corridor over x to x + 6 with its floor on
  // row y; a ladder from (x, y) to (x, y + 10); a staircase "up" or "down" ten rows from a doorway
  // at (x, y + 1) to column x + 6.
  void buildRoom(int32_t x, int32_t y, int32_t width, int32_t height, std::string_view kind);
  void buildHall(int32_t x, int32_t y);
  void buildLadder(int32_t x, int32_t y);
  void buildStaircase(std::string_view direction, int32_t x, int32_t y);
  // Fills the chest at a cell with 27 slots of loot: "bonus" the bonus chest's starter items,
  // anything else (or none) the normal table (Game_chestLoot.cpp).
  void prizeChest(int32_t x, int32_t y, std::optional<std::string_view> kind = std::nullopt);

  // [SECTION] Scavenger Hunt
  // Reports an item as found when it is one of the hunted items not yet reported.
  void checkForScavengerItem(const quorant::Dyn& item);
};

}  // namespace varnel
