#include "world/World.hpp"

#include <chrono>
#include <cmath>

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "items/ItemView.hpp"
#include "quorant/ExitListeners.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/Random.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"
#include "world/CellObject.hpp"
#include "world/WorldChunk.hpp"
#include "world/WorldListener.hpp"

namespace varnel {

using quorant::Dyn;

namespace world_detail {

double nowMillis() {
  using namespace std::chrono;
  return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

Dyn emptyArmorPiece() { return ArmorView::emptyPiece(); }

}  // namespace world_detail

std::string ChunkKey::text() const { return quorant::cat(scene, ":", cx, ",", cy); }

// [SECTION] construction and resets

World::World(std::string id, Callback onLoaded, Callback onNew) : lastSaveDate(world_detail::nowMillis()) {
  setMobData();
  makePlayer();
  clearWorldProperties();
  if (!id.empty()) fromLocalStorage(id, std::move(onLoaded), std::move(onNew));
}

World::~World() {
  // A pass over a chunk may still hold it: it must not reach back into a world that is gone.
  for (auto& [key, chunk] : chunks) chunk->detachWorld();
  if (exitSaveId_ != 0) quorant::ExitListeners::remove(exitSaveId_);
}

void World::setListener(WorldListener* listener) {
  listener_ = listener;
  WorldAccess* screen = listener ? &listener->blockAccess() : nullptr;
  for (auto& [key, chunk] : chunks) chunk->handBlockAccess(screen);
}

void World::removeListener(WorldListener* listener) {
  if (!listener) return;
  // Block objects keep the services they were handed: those of a screen that goes are taken
  // from them, so that none reaches a screen that is gone.
  WorldAccess* going = &listener->blockAccess();
  for (auto& [key, chunk] : chunks) chunk->forgetBlockAccess(going);
  if (listener_ == listener) listener_ = nullptr;
}

void World::clearWorldProperties() {
  armors = Dyn::array({world_detail::emptyArmorPiece(), world_detail::emptyArmorPiece(),
                       world_detail::emptyArmorPiece(), world_detail::emptyArmorPiece()});
  // The list stays the same object; slots past the inventory's 45 keep what they hold.
  for (int32_t slot = 0; slot < INVENTORY_SLOTS; ++slot) inventoryList.set(slot, ItemView::emptyItem());

  portalCoords.reset();
  seed = std::trunc(quorant::Random::uniform() * 100000);
  spawnPoint = quorant::Point();

  sleepingAnimation = 0;
  difficulty = "normal";
  defeatedEnder = false;
  fallingBlockNum = 0;
  flameballNum = 0;
  day = 0;
  rainDay = 0;
  hardcore = false;
  lastTarget.clear();
  experience = 0;
  sceneNum = 1;
  cheats.reset();
  riding.clear();
  food = 1000;
  raining = 0;
  tick = 0;
  tim = 0;

  enderCrystals = Dyn::map();
  splashPotions = Dyn::map();
  fallingBlocks = Dyn::map();
  snowRegions = Dyn::intMap();
  enderChests = Dyn::map();
  loadedSkins = Dyn::map();
  firstTimes.clear();
  playingTNT.clear();
  litTNTFuses = Dyn::map();
  flameballs = Dyn::map();
  gameRules = Dyn::map();
  snowballs = Dyn::map();
  shurikens = Dyn::map();
  fireballs = Dyn::map();
  hasSignal.clear();
  balloons = Dyn::map();
  toSmelt.clear();
  effects = Dyn::map();
  toBrew.clear();
  toGrow.clear();
  onFire.clear();
  burningEntities = Dyn::map();
  xpOrbs = Dyn::map();
  arrows = Dyn::map();
  spears = Dyn::map();
  states.clear();
  states2.clear();
  states3.clear();
  chests.clear();
  cartChests = Dyn::map();
  wheat.clear();
  signs.clear();
  drops = Dyn::map();
  rafts = Dyn::map();
  carts = Dyn::map();
  water.clear();
  mobs = Dyn::map();
  biomeList.clear();
  achieve = Dyn::array();
  scene.clear();

  for (int32_t* counter :
       {&zombiepigmanNum, &enderdragonNum, &spawnskinNum, &nethereyeNum, &snowgolemNum, &magmacubeNum,
        &skeletonNum,     &endermanNum,    &creeperNum,   &chickenNum,   &zombieNum,    &rabbitNum,
        &spiderNum,       &sheepNum,       &ghastNum,     &blazeNum,     &slimeNum,     &squidNum,
        &wolfNum,         &cowNum,         &pigNum,       &batNum})
    *counter = 0;
}

void World::clearWorldEntities() {
  if (listener_) listener_->entitiesCleared();
  entities.fields().clear();
}

void World::resetWorldChunks() {
  chunks.clear();
  if (listener_) listener_->chunksReset();
}

Dyn World::getSaveData(std::string_view key) const { return worldData.isNull() ? Dyn() : worldData.get(key); }

// [SECTION] the block grid

const std::string& World::getFG(double x, double y) const {
  return BlockIds::name(scene.at(CellCoords::floor(x), CellCoords::floor(y)));
}

bool World::setFG(double x, double y, std::string_view id) {
  if (id == "undefined") {
    quorant::trace("Warning: type is undefined");
    id = "air";
  }
  int32_t ix = CellCoords::trunc(x);
  int32_t iy = CellCoords::trunc(y);
  if (!CellCoords::inGrid(ix, iy)) return false;
  // Generation and the rules write runs of one id; its number, which never changes, and whether
  // it grows are kept from the last write instead of being worked out again.
  thread_local std::string lastId;
  thread_local std::optional<BlockIds::Index> lastIndex;
  thread_local bool lastGrows = false;
  // Ids are a few letters: compared here in place rather than by a library call.
  auto sameId = [](std::string_view a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i] != b[i]) return false;
    return true;
  };
  if (!lastIndex || !sameId(id, lastId)) {
    const std::optional<BlockIds::Index> index = BlockIds::intern(id);
    if (!index) {
      quorant::trace(quorant::cat("Warning: too many different block ids; \"", id, "\" is not stored"));
      return false;
    }
    lastId.assign(id);
    lastIndex = index;
    lastGrows = growsFromPlanting(*index);
  }
  writeCell(ix, iy, *lastIndex, lastGrows);
  return true;
}

[[gnu::noinline]] void World::recordWrite(int32_t x, int32_t y, bool grows) {
  if (grows) toGrow.set(x, y, Dyn(true));
  if (!chunks.empty())
    if (WorldChunk* chunk = getChunk(x, y)) chunk->createBlock(x, y, true);
}

void World::writeCell(int32_t x, int32_t y, BlockIds::Index index, bool grows) {
  scene.put(x, y, index);
  // Generation writes whole scenes before any chunk of block objects is made.
  if (grows || !chunks.empty()) recordWrite(x, y, grows);
  if (listener_) listener_->cellChanged(x, y);
}

bool World::canBeOnFire(int32_t x, int32_t y) const { return BlockTraits::feedsFire(getFG(x, y)); }

// [SECTION] chunks and block objects

WorldChunk* World::chunkAt(const ChunkKey& key, bool create) {
  auto it = chunks.find(key);
  if (it != chunks.end()) return it->second.get();
  if (!create) return nullptr;
  // The chunk's blocks read the grid while it is made; it goes into the map once complete.
  auto chunk = std::make_shared<WorldChunk>(key.cx, key.cy, this);
  WorldChunk* made = chunk.get();
  chunks[key] = std::move(chunk);
  return made;
}

WorldChunk* World::getChunk(double x, double y, bool create) { return getChunkIn(sceneNum, x, y, create); }

WorldChunk* World::getChunkIn(int32_t sceneNumber, double x, double y, bool create) {
  int32_t cellX = CellCoords::floor(x);
  int32_t cellY = CellCoords::floor(y);
  if (cellX == CellCoords::OUTSIDE || cellY == CellCoords::OUTSIDE) return nullptr;
  return chunkAt(ChunkKey{sceneNumber, CellCoords::chunkOf(cellX), CellCoords::chunkOf(cellY)}, create);
}

Block* World::getBlock(double x, double y, bool create) {
  CellObject* cell = cellObject(x, y, create);
  return cell ? cell->asBlock() : nullptr;
}

CellObject* World::cellObject(double x, double y, bool create) {
  int32_t ix = CellCoords::trunc(x);
  int32_t iy = CellCoords::trunc(y);
  if (ix == CellCoords::OUTSIDE || iy == CellCoords::OUTSIDE) return nullptr;
  if (scene.at(CellCoords::floor(x), CellCoords::floor(y)) == BlockIds::AIR) return nullptr;
  WorldChunk* chunk = chunkAt(ChunkKey{sceneNum, CellCoords::chunkOf(ix), CellCoords::chunkOf(iy)}, create);
  if (!chunk) return nullptr;
  return chunk->tile(CellCoords::inChunk(ix), CellCoords::inChunk(iy));
}

int32_t World::getSignal(double x, double y) const {
  // The key is made of the coordinates as they are: a fraction never matches a cell.
  int32_t ix = CellCoords::trunc(x);
  int32_t iy = CellCoords::trunc(y);
  if (ix == CellCoords::OUTSIDE || iy == CellCoords::OUTSIDE || ix != x || iy != y) return 0;
  const Dyn* entry = hasSignal.find(ix, iy);
  return entry ? entry->get(0).asInt() : 0;
}

// [SECTION] what the property rules read and write

Dyn World::getWater(int32_t x, int32_t y) const {
  if (const Dyn* entry = water.find(x, y)) return *entry;
  if (BlockTraits::isTrue(getFG(x, y), BlockProp::LIQUID)) return Dyn::array({Dyn(10), Dyn(10)});
  return Dyn::array({Dyn(0), Dyn(0)});
}

void World::startMiningEvents(CellObject& block) {
  if (block.worldChunk) block.worldChunk->registerBlockEventMine(block);
}

}  // namespace varnel
