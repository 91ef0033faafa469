// World generation: the set-up of a scene, the generation step that the frame runs instead of
// play while a scene is being made, and the finishing that places the player.
//
// Everything runs on the main thread. The column passes are cut into slices of about half a
// second (the clock read every few hundred steps), so the waiting page keeps drawing; their cursor
// lives in the generator's fields and the next frame goes on where this one stopped. The
// stronghold and the features run whole in one frame. The same seed text always gives the same
// world: every choice is a draw from `seed`, in a fixed order.
#include "worldgen/WorldGenerator.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "blockdata/BlockTraits.hpp"
#include "contract/GameShared.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Random.hpp"
#include "quorant/Text.hpp"
#include "screens/Menu_Pause.hpp"
#include "world/OpenWorld.hpp"
#include "world/World.hpp"
#include "worldgen/WorldRandom.hpp"

namespace varnel {

namespace worldgen_detail {

// Work per frame of a column pass, in milliseconds of the engine's clock.
constexpr int64_t SLICE_MS = 500;
// The spawn search starts no higher than this row and gives up after this many checks.
constexpr int32_t SPAWN_SEARCH_TOP = 140;
constexpr int32_t SPAWN_SEARCH_CHECKS = 200;

// Blocks that hurt a player standing in them (the contact damage of cactus, lava and acid, and
// fire's burning), and the ones that take his breath when they fill his head's cell.
bool hurtsToStandIn(std::string_view id) { return id == "ct" || id == "fire" || id == "la" || id == "ad"; }
bool drownsTheHead(std::string_view id) { return id == "sw" || BlockTraits::isTrue(id, BlockProp::LIQUID); }

// Whether a player put on top of cell (x, s) can stand there and live: ground he cannot fall
// through under his feet (not magma, which burns), and both cells of his body open and harmless,
// with no liquid over his head.
bool standsSafely(const World& w, int32_t x, int32_t s) {
  const std::string& ground = w.getFG(x, s);
  if (BlockTraits::isTrue(ground, BlockProp::WALK_THROUGH_BLOCK_HIT) || ground == "magma") return false;
  for (int32_t body = 1; body <= 2; ++body) {
    const std::string& id = w.getFG(x, s + body);
    if (!BlockTraits::isTrue(id, BlockProp::WALK_THROUGH_BLOCK_HIT) || hurtsToStandIn(id)) return false;
    if (body == 2 && drownsTheHead(id)) return false;
  }
  return true;
}

// Runs steps of a pass until one ends it or the clock, read after every run of
// STEPS_PER_CLOCK_READ steps, has passed the deadline; at least that many steps run unless the
// pass ends first. Returns whether the pass ended.
template <class Step>
bool runSlice(int64_t deadline, Step step) {
  for (;;) {
    for (int32_t i = 0; i < WorldGenerator::STEPS_PER_CLOCK_READ; ++i)
      if (step()) return true;
    if (quorant::Helpers::getTimer() > deadline) return false;
  }
}

}  // namespace worldgen_detail

World& WorldGenerator::world() const { return worldOf(world_); }

// [SECTION] the seeded sequence: every draw advances `seed`.

int32_t WorldGenerator::stringToSeed(std::string_view text) { return WorldRandom::stringToSeed(text); }

// [SECTION] the generation of a scene

void WorldGenerator::initializeWorldGen(std::optional<std::string> seedText, quorant::Dyn cheats, int32_t gamemode,
                                        bool hardcore, bool withBonusChest) {
  World& w = world();
  if (!seedText) seedText = quorant::cat(static_cast<int32_t>(std::floor(quorant::Random::uniform() * 1000000)));
  seed = stringToSeed(*seedText);
  if (w.sceneNum == 1) {
    w.seedNum = *seedText;
    w.seed = seed;
  }
  for (int32_t i = 0; i <= w.worldWidth + 5; ++i) w.scene.columnForWriting(i).clear();
  biome = biomeDraw();
  noWater = true;
  timeUntilNextBiome = randomNumber(0, 20) + 40;
  if (w.sceneNum == 1) {
    bonusChest = withBonusChest;
    // Cheats are on unless the setting says false or true; an undecided -1 stays undecided.
    if (cheats.isBool()) w.cheats = cheats.asBool();
    else if (cheats.isNumber() && cheats.asFloat() == -1) w.cheats.reset();
    else w.cheats = true;
    w.gameRules = quorant::Dyn::map();
    w.gamemode = gamemode;
    w.fly = false;
    w.hardcore = hardcore;
    w.difficulty = hardcore ? "hard" : "normal";
    defeatedEnder = false;
  }
  making = false;
  generatingWorld = 1;
  const int32_t v = randomNumber(0, 9);
  lastWorldHeight = v + std::floor(0.8 * w.worldHeight + 0.5) - 10;
  slope = randomNumber(0, 2) - 1;
  currentY = static_cast<int32_t>(std::floor(lastWorldHeight));
  currentX = 0;
  atHeight = 58;
}

std::string WorldGenerator::biomeDraw() {
  if (randomNumber(0, 3) == 1) return biomes[0];
  if (randomNumber(0, 3) == 1) return biomes[1];
  if (randomNumber(0, 2) == 1) return biomes[2];
  if (randomNumber(0, 2) == 1) return biomes[3];
  if (randomNumber(0, 2) == 1) return biomes[4];
  if (randomNumber(0, 2) == 1) return biomes[5];
  if (randomNumber(0, 3) == 1) return biomes[6];
  return biomes[0];
}

std::optional<std::string> WorldGenerator::getBiome(int32_t index) const {
  const std::vector<std::string>& list = world().biomeList;
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return std::nullopt;
  return list[static_cast<size_t>(index)];
}

void WorldGenerator::setGenerationStatus(std::string_view status) {
  if (game_.blackScreen) game_.blackScreen->status = std::string(status);
}

void WorldGenerator::setGenerationProgress(double progress) {
  if (game_.blackScreen) game_.blackScreen->loadingBar = progress;
}

void WorldGenerator::ef2() {
  using namespace worldgen_detail;
  World& w = world();
  // The deadline is read before anything else, as the slice's own first act. Kept in 64 bits:
  // the clock's value plus the slice cannot wrap.
  const int64_t deadline = static_cast<int64_t>(quorant::Helpers::getTimer()) + SLICE_MS;
  if (generateEnder) {
    setGenerationStatus("Generating the End...");
    setGenerationProgress(currentX / (w.worldWidth / 3.0));
    if (runSlice(deadline, [this] { return endColumnStep(); })) finishEnd();
  } else if (generateNether) {
    setGenerationStatus("Generating Nether...");
    setGenerationProgress(static_cast<double>(currentX) / w.worldWidth);
    finishedNether = false;
    if (runSlice(deadline, [this] {
          netherColumnStep();
          return finishedNether;
        }))
      finishNether();
  } else if (generatingWorld == 1) {
    setGenerationStatus("Generating world...");
    setGenerationProgress(static_cast<double>(currentX) / w.worldWidth);
    runSlice(deadline, [this] { return overworldColumnStep(); });
  } else if (generatingWorld == 2) {
    generateStronghold();
  } else if (generatingWorld == 3) {
    addOverworldFeatures();
  } else if (making) {
    finishGeneration();
  }
}

void WorldGenerator::startNextColumn(int32_t top) {
  currentY = top;
  currentX += 1;
  if (game_.isScavenger) randomNumber(0, 1);
  world().scene.columnForWriting(currentX);
}

int32_t WorldGenerator::surfaceRow(int32_t x) {
  using namespace worldgen_detail;
  World& w = world();
  const auto height = static_cast<int32_t>(std::min<size_t>(w.scene.column(x).size(), SPAWN_SEARCH_TOP));
  int32_t s = height;
  for (int32_t check = 1; check <= SPAWN_SEARCH_CHECKS; ++check) {
    if (!BlockTraits::isTrue(w.getFG(x, s), BlockProp::WALK_THROUGH_BLOCK_HIT)) break;
    if (check < SPAWN_SEARCH_CHECKS) --s;
  }
  return s;
}

void WorldGenerator::finishGeneration() {
  World& w = world();
  setGenerationStatus("Get ready...");
  if (firstTime) {
    // The middle column's surface, unless the player would die there (inside a cactus, on the
    // sea floor): then the nearest column on either side, right first, whose surface is safe.
    // A world without one keeps the middle.
    const auto middle = static_cast<int32_t>(std::floor(w.worldWidth * 0.5 + 0.5));
    int32_t x = middle;
    int32_t s = surfaceRow(middle);
    bool safe = worldgen_detail::standsSafely(w, x, s);
    for (int32_t d = 1; !safe && d < w.worldWidth; ++d) {
      for (const int32_t column : {middle + d, middle - d}) {
        if (column < 0 || column >= w.worldWidth) continue;
        const int32_t row = surfaceRow(column);
        if (!worldgen_detail::standsSafely(w, column, row)) continue;
        x = column;
        s = row;
        safe = true;
        break;
      }
    }
    w.worldX = x + 0.5;
    w.worldY = 0.1 - (s + 1);
    w.spawnPoint = quorant::Point(w.worldX, w.worldY);
    w.savee();
  }
  firstTime = false;
  game_.resetCamera();
  making = false;
  game_.updateSelectedInventoryItemStuff(true);
  game_.renderWorld();
  game_.runBlockEventsFrame();
}

}  // namespace varnel
