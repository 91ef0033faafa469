#include "world/WorldChunk.hpp"

#include <stdexcept>

#include "blockdata/BlockData.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"
#include "world/World.hpp"
#include "world/WorldListener.hpp"

namespace varnel {

namespace world_chunk_detail {

// The registry entry of the plain block, looked up once: it registers at start-up, before any
// chunk is made, with the maker of its objects attached.
const quorant::ClassInfo* plainBlockClass() {
  const quorant::ClassInfo* plain = quorant::ClassRegistry::findClass("blocks.Block");
  if (!plain || !plain->native)
    throw std::logic_error("the plain block class blocks.Block is not registered with its maker");
  return plain;
}

// A new object of the class the cell's id names; plain Block when it names none, or names a
// class that does not make blocks.
quorant::Ref<CellObject> makeBlock(const std::string& id) {
  static const quorant::ClassInfo* const PLAIN = plainBlockClass();
  static const CellObjectMaker& PLAIN_MAKER = *static_cast<const CellObjectMaker*>(PLAIN->native);
  quorant::Dyn named = BlockData::get(id, BlockProp::CONSTRUCTOR);
  const quorant::ClassInfo* cls = named.isClass() ? named.classInfo() : nullptr;
  if (cls && cls != PLAIN && cls->factory) {
    quorant::Ref<quorant::Object> made = cls->factory();
    if (auto* cell = dynamic_cast<CellObject*>(made.get())) return quorant::Ref<CellObject>(cell);
    quorant::trace(quorant::cat("Warning: class ", cls->name, " of \"", id, "\" does not make blocks"));
  }
  return quorant::Ref<CellObject>(PLAIN_MAKER.make());
}

}  // namespace world_chunk_detail

WorldChunk::WorldChunk(int32_t cx, int32_t cy, World* owner) : world(owner), chunkX(cx), chunkY(cy) {
  for (int32_t lx = 0; lx < 8; ++lx)
    for (int32_t ly = 0; ly < 8; ++ly) createBlock(8 * chunkX + lx, 8 * chunkY + ly, false);
  remakeChangedCells();
}

void WorldChunk::remakeChangedCells() {
  if (!world) return;
  // A remade object may change cells again (a pumpkin on snow empties three); a change that
  // never settles stops after a bound rather than looping.
  constexpr int32_t MOST_PASSES = 64;
  for (int32_t pass = 0; pass < MOST_PASSES; ++pass) {
    bool changed = false;
    for (int32_t lx = 0; lx < 8; ++lx)
      for (int32_t ly = 0; ly < 8; ++ly) {
        const int32_t x = 8 * chunkX + lx;
        const int32_t y = 8 * chunkY + ly;
        const quorant::Ref<CellObject>& b = tiles[static_cast<size_t>(lx)][static_cast<size_t>(ly)];
        if (b && b->fgId == world->getFGIndex(x, y)) continue;
        createBlock(x, y, false);
        changed = true;
      }
    if (!changed) return;
  }
}

namespace world_chunk_detail {

// An object that outlives its chunk keeps its fields but no longer reaches the chunk or world.
void orphan(CellObject& b) {
  b.worldChunk = nullptr;
  b.world = nullptr;
  b.inFrameEvents = false;
  b.inMineEvents = false;
  b.forgetRenderChunk();
}

}  // namespace world_chunk_detail

WorldChunk::~WorldChunk() {
  blockEventsFrameArray.clear();
  blockEventsMineArray.clear();
  // Objects that someone else still holds must not reach back into a chunk that is gone.
  for (auto& column : tiles)
    for (quorant::Ref<CellObject>& b : column)
      if (b && b->refCount() > 1) world_chunk_detail::orphan(*b);
  for (quorant::Ref<CellObject>& b : retired_)
    if (b->refCount() > 1 && b->worldChunk == this) world_chunk_detail::orphan(*b);
}

void WorldChunk::detachWorld() {
  world = nullptr;
  for (auto& column : tiles)
    for (quorant::Ref<CellObject>& b : column)
      if (b) b->world = nullptr;
  for (quorant::Ref<CellObject>& b : retired_) b->world = nullptr;
}

void WorldChunk::retire(quorant::Ref<CellObject> old) {
  // Forget those that nobody else holds any more.
  std::erase_if(retired_, [](const quorant::Ref<CellObject>& b) { return b->refCount() == 1; });
  if (old->refCount() > 1) retired_.push_back(std::move(old));
}

void WorldChunk::createBlock(int32_t x, int32_t y, bool render) {
  int32_t lx = x - 8 * chunkX;
  int32_t ly = y - 8 * chunkY;
  if (lx < 0 || lx > 7 || ly < 0 || ly > 7) {
    quorant::trace(
        quorant::cat("ERROR: Block (", x, ", ", y, ") does not belong to chunk (", chunkX, ", ", chunkY, ")"));
    return;
  }
  const std::string& id = world ? world->getFG(x, y) : BlockIds::name(BlockIds::AIR);
  quorant::Ref<CellObject> made = world_chunk_detail::makeBlock(id);
  quorant::Ref<CellObject>& slot = tiles[static_cast<size_t>(lx)][static_cast<size_t>(ly)];
  // The old object stays alive until the new one has taken its place: its destroy may register
  // or unregister, and a pass may still be running it.
  quorant::Ref<CellObject> old = slot;
  if (old) old->destroy();
  WorldListener* listener = world ? world->listener() : nullptr;
  slot = made;
  if (old) retire(std::move(old));
  made->construct(x, y, listener ? &listener->blockAccess() : nullptr, world, this);
  if (render && listener) listener->cellChanged(x, y);
}

void WorldChunk::handBlockAccess(WorldAccess* screen) {
  for (auto& column : tiles)
    for (quorant::Ref<CellObject>& b : column)
      if (b) b->setAccess(screen);
}

void WorldChunk::forgetBlockAccess(const WorldAccess* going) {
  for (auto& column : tiles)
    for (quorant::Ref<CellObject>& b : column)
      if (b && b->access == going) b->setAccess(nullptr);
  for (quorant::Ref<CellObject>& b : retired_)
    if (b->access == going) b->setAccess(nullptr);
}

namespace {
// A block that left a set and joins it again before the next pass still has its entry: it takes
// that one back, or it would run twice a pass (and a restarted mining at twice the speed).
void listOnce(std::vector<quorant::Ref<CellObject>>& list, CellObject& block) {
  for (const quorant::Ref<CellObject>& entry : list)
    if (entry.get() == &block) return;
  list.emplace_back(&block);
}
}  // namespace

void WorldChunk::registerBlockEventFrame(CellObject& block) {
  if (block.inFrameEvents) return;
  block.inFrameEvents = true;
  listOnce(blockEventsFrameArray, block);
}

void WorldChunk::unregisterBlockEventFrame(CellObject& block) { block.inFrameEvents = false; }

void WorldChunk::registerBlockEventMine(CellObject& block) {
  if (block.inMineEvents) return;
  block.inMineEvents = true;
  listOnce(blockEventsMineArray, block);
}

void WorldChunk::unregisterBlockEventMine(CellObject& block) { block.inMineEvents = false; }

template <class Live, class Run>
void WorldChunk::runList(std::vector<quorant::Ref<CellObject>>& list, Live live, Run run) {
  size_t i = 0;
  while (i < list.size()) {
    // Held for the call: the event may replace its own cell and drop the list's entry.
    quorant::Ref<CellObject> b = list[i];
    if (b && live(*b)) {
      run(*b);
      ++i;
    } else {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void WorldChunk::runBlockEventsFrame(const MiningInput& input) {
  // The chunk may be dropped from the world during its own pass.
  std::shared_ptr<WorldChunk> self = weak_from_this().lock();
  runList(
      blockEventsFrameArray, [](const CellObject& b) { return b.inFrameEvents; },
      [](CellObject& b) { b.frameEvent(); });
  runList(
      blockEventsMineArray, [](const CellObject& b) { return b.inMineEvents; },
      [&input](CellObject& b) { b.onMining(input); });
}

}  // namespace varnel
