// World generation of the open world: the seeded sequence, the column passes of the three scenes
// and the structure builders, with the cursor and settings that the passes keep between slices.
//
// Owned by the world screen (`Game::worldGen`), which forwards the generation methods it names
// to it. The passes are cut into slices of about half a second that the screen's frame runs one
// at a time (ef2), so their cursor lives here between frames. The builders take whole cells,
// write the current scene only through World::setFG and read it only through World::getFG (some
// also set chest contents, liquid records or torch states). In generation each draws its choices
// from `seed` in a fixed order, so that a seed text gives the same world on every machine; they
// return nothing and report no errors.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quorant/Dyn.hpp"
#include "quorant/FieldList.hpp"
#include "world/BlockIds.hpp"
#include "worldgen/WorldRandom.hpp"

namespace varnel {

class GameShared;
class World;

// The fields of generation, reachable by name through the world screen.
#define VARNEL_WORLDGEN_FIELDS(X)                                                                            \
  /* State of the seeded sequence: a whole number kept in a double (seed x 9301 + 49297 leaves the 32-bit */ \
  /* range). */                                                                                              \
  X(double, seed, 0)                                                                                         \
  /* The biome the terrain pass is producing, one of `biomes`. */                                            \
  X(std::optional<std::string>, biome)                                                                       \
  /* The last pass has ended; the next slice places the player and hands the screen to play. */              \
  X(bool, making, false)                                                                                     \
  /* The overworld pass: 1 columns, 2 the stronghold, 3 the features; 0 when none runs. */                   \
  X(int32_t, generatingWorld, 0)                                                                             \
  /* The dragon-defeated flag of the screen; a new world clears it. */                                       \
  X(bool, defeatedEnder, false)                                                                              \
  /* A new world: its end places the player at the spawn and saves the world. */                             \
  X(bool, firstTime, false)                                                                                  \
  /* Travel asks for the End (or the Nether) to be generated; the pass clears it. */                         \
  X(bool, generateEnder, false)                                                                              \
  X(bool, generateNether, false)                                                                             \
  X(bool, finishedNether, false)                                                                             \
  X(bool, bonusChest, false)                                                                                 \
  /* Settings of the passes: the ore frequencies. */                                                         \
  X(int32_t, coalIronFrequency, 15)                                                                          \
  X(int32_t, redstoneFrequency, 5)                                                                           \
  X(int32_t, gravelFrequency, 1)                                                                             \
  X(int32_t, diamondFrequency, 2)                                                                            \
  X(int32_t, goldFrequency, 3)                                                                               \
  X(int32_t, oddStoneFrequency, 4)                                                                           \
  X(int32_t, topazFrequency, 4)                                                                              \
  /* The column cursor of the terrain pass and its surface state. */                                         \
  X(double, lastWorldHeight, 0.0)                                                                            \
  X(int32_t, slope, 0)                                                                                       \
  X(int32_t, currentY, 0)                                                                                    \
  X(int32_t, currentX, 0)                                                                                    \
  X(int32_t, atHeight, 58)                                                                                   \
  X(bool, noWater, true)                                                                                     \
  X(int32_t, timeUntilNextBiome, 0)                                                                          \
  /* Terrain state between columns: ruins, bamboo and pumpkin runs, slopes, water, snow. */                  \
  X(bool, inRoom, false)                                                                                     \
  X(bool, startBamboo, false)                                                                                \
  X(int32_t, numBamboo, 0)                                                                                   \
  X(bool, startPumpkinPatch, false)                                                                          \
  X(int32_t, numPumpkins, 0)                                                                                 \
  X(int32_t, largeSlope, 0)                                                                                  \
  X(int32_t, lastSlope, 0)                                                                                   \
  X(int32_t, lastPole, 0)                                                                                    \
  X(int32_t, waterHeight, 0)                                                                                 \
  X(quorant::Dyn, slopeNoMatterWhat)                                                                         \
  X(bool, snowyRegion, false)                                                                                \
  /* The three liquids (water, lava, acid) and the points where caves are carved later. */                   \
  X(std::vector<std::string>, liquids, "wr", "la", "ad")                                                     \
  X(quorant::Dyn, caves, quorant::Dyn::array())

class WorldGenerator {
 public:
  // `world` is the screen's own world field (null on a rules-only screen): generation reads it
  // when it runs, so the screen may set it after making its parts.
  WorldGenerator(GameShared& game, const std::shared_ptr<World>& world) : game_(game), world_(world) {}
  WorldGenerator(const WorldGenerator&) = delete;
  WorldGenerator& operator=(const WorldGenerator&) = delete;

  VARNEL_WORLDGEN_FIELDS(QUORANT_DECLARE_FIELD)

  // Steps of a column pass between two reads of the clock in the generation step.
  static constexpr int32_t STEPS_PER_CLOCK_READ = 256;

  // The biomes the terrain pass chooses from.
  static constexpr std::array<const char*, 7> biomes{"forest",   "plain", "water",   "desert",
                                                     "mountain", "ruins", "mushroom"};

  // The set-up of a scene's generation (WorldGenerator.cpp): the seed from the seed text (none: a
  // random one), the first biome and the cursor; in the overworld also the world's settings.
  void initializeWorldGen(std::optional<std::string> seedText = std::nullopt, quorant::Dyn cheats = quorant::Dyn(true),
                          int32_t gamemode = 1, bool hardcore = false, bool bonusChest = false);
  // One slice of world generation: about half a second of the current pass, or a whole pass
  // that is not cut into slices, or the finishing that places the player and saves the world.
  void ef2();
  // The biome that generation recorded at an index of World::biomeList (column x is at x + 1);
  // none outside the list.
  std::optional<std::string> getBiome(int32_t index) const;

  // The seeded sequence: one step as a whole number from min to max, and as a number in [0, 1).
  int32_t randomNumber(double min, double max) { return WorldRandom::randomNumber(seed, min, max); }
  double getRandom() { return WorldRandom::getRandom(seed); }
  // The seed number of a seed text (see WorldRandom).
  static int32_t stringToSeed(std::string_view text);

  // Trees and giant mushrooms (WorldGenerator_trees.cpp). rTA writes only where the cell holds
  // air, a sapling or leaves. makeTree's trunk stands in column x - 1 from row y up; the
  // mushroom's stem bottom is (x - 1, y - 1), kind 1 brown, anything else red. Unseeded (a
  // sapling or bone meal in a running world) they draw from the ordinary random source and
  // reload every cell they touch.
  void rTA(int32_t x, int32_t y, std::string_view id);
  // The same for an id already numbered (the column passes' hot loops).
  void rTA(int32_t x, int32_t y, BlockIds::Index id);
  void makeTree(int32_t x, int32_t y, bool seeded = false, bool golden = false);
  void makeGiantMushroom(int32_t x, int32_t y, int32_t kind, bool seeded = false);
  // Underground carving (WorldGenerator_mines.cpp). makeMine: a random walk from (x, y)
  // scattering size x size blobs of id (none: empty cells) for length - 1 steps; fixed: a tunnel
  // that keeps to one side. makeCavern: eight boxes along a drifting chain, liquid below row y.
  // makeEnderMine: a wedge of air from (x, y) down to row 0.
  void makeMine(int32_t x, int32_t y, double size, double length, std::optional<std::string_view> id = std::nullopt,
                bool fixed = false);
  void makeCavern(int32_t x, int32_t y, std::string_view liquid);
  void makeEnderMine(int32_t x, int32_t y);
  // A closed spawner room with one or two loot chests, left of column x, rows y to y + 5
  // (WorldGenerator_spawnerRooms.cpp).
  void makeMobSpawner(int32_t x, int32_t y);
  // Stronghold pieces (WorldGenerator_strongholdPieces.cpp): a room of a kind ("library",
  // "chest1", "fountain", "mob spawner", "lava", "acid", "portal", "empty2", anything else plain)
  // over columns x to x + width and rows y to y + height; a corridor over x to x + 6 with its
  // floor on row y; a ladder from (x, y) to (x, y + 10); a staircase "up" or "down" ten rows from
  // a doorway at (x, y + 1) to column x + 6.
  void buildRoom(int32_t x, int32_t y, int32_t width, int32_t height, std::string_view kind);
  void buildHall(int32_t x, int32_t y);
  void buildLadder(int32_t x, int32_t y);
  void buildStaircase(std::string_view direction, int32_t x, int32_t y);
  // Fills the chest at a cell with 27 slots of loot: "bonus" the bonus chest's starter items,
  // anything else (or none) the normal table (WorldGenerator_chestLoot.cpp).
  void prizeChest(int32_t x, int32_t y, std::optional<std::string_view> kind = std::nullopt);

 private:
  // The world being generated; a screen without one is a programming fault.
  World& world() const;
  // The seven-step biome draw of the set-up and of every biome change (WorldGenerator.cpp).
  std::string biomeDraw();
  // The player's spawn row above column x: from the column's top (row 140 at most) down while
  // the cell is walked through, 200 checks at most (WorldGenerator.cpp).
  int32_t surfaceRow(int32_t x);
  // Places the player on a new world, saves it and hands the screen to play (WorldGenerator.cpp).
  void finishGeneration();
  // The column cursor moves on to the next column, filled from row top - 1 down; a party-game
  // world spends one more draw on every column (WorldGenerator.cpp).
  void startNextColumn(int32_t top);
  // One step of the overworld's column pass; true when the pass has ended
  // (WorldGenerator_terrain.cpp).
  bool overworldColumnStep();
  void overworldColumnStart();
  void overworldSurface(int32_t x, int32_t y);
  void overworldUnderground(int32_t x, int32_t y);
  void buildRuinsPole(int32_t x, int32_t y, bool first);
  // What grows on the ground of column x from row y up (WorldGenerator_plants.cpp).
  void growPlants(int32_t x, int32_t y);
  // The stronghold's rooms high above the terrain, whole in one call (WorldGenerator_stronghold.cpp).
  void generateStronghold();
  // Spawners, mines, caverns, caves, bedrock, the "j" block and the bonus chest
  // (WorldGenerator_features.cpp).
  void addOverworldFeatures();
  // The Nether: one step of its column pass, and what follows the pass (WorldGenerator_nether.cpp).
  void netherColumnStep();
  void finishNether();
  // The End: one step of its column pass (true when it has ended), and what follows
  // (WorldGenerator_end.cpp).
  bool endColumnStep();
  void finishEnd();
  // The pause screen's progress text and bar while generating (none on a rules-only screen).
  void setGenerationStatus(std::string_view status);
  void setGenerationProgress(double progress);

  GameShared& game_;
  const std::shared_ptr<World>& world_;
};

}  // namespace varnel
