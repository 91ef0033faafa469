// The block objects of an 8 x 8 square of cells of one scene, and their per-frame work.
//
// Every cell has an object, air included, of the class its id's `constructor` names (plain Block
// when none), made with the services of the screen that listens to the world, if any; the chunk
// holds each as the CellObject it is (world/CellObject.hpp). Blocks that want a call every frame
// register for frame events; a block being mined registers for mining events. Each frame the world
// screen lets the chunks around the camera run their events.
//
// Lifetime: a block's event may replace or remove blocks (itself included) or load another scene,
// which empties the world's chunks. The event lists hold their blocks (an entry keeps its block
// alive until the pass drops it, so an entry never names a newer object at a reused address), a
// running event holds its block, and a pass holds its chunk.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "quorant/Dyn.hpp"
#include "world/CellObject.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

class World;

class WorldChunk : public std::enable_shared_from_this<WorldChunk> {
 public:
  // Builds the chunk and its 64 block objects, column by column from the bottom, without
  // queueing any redraw.
  WorldChunk(int32_t chunkX, int32_t chunkY, World* world);
  ~WorldChunk();
  WorldChunk(const WorldChunk&) = delete;
  WorldChunk& operator=(const WorldChunk&) = delete;

  // (Re)makes the block object of world cell (x, y), which must lie in this chunk (an error line
  // otherwise); the old object is destroyed first. With render the cell is queued for redrawing.
  void createBlock(int32_t x, int32_t y, bool render = true);

  // A block asks for its frame event every frame; registering twice changes nothing.
  void registerBlockEventFrame(CellObject& block);
  // Stops its frame events; the list entry is dropped when the next pass reaches it.
  void unregisterBlockEventFrame(CellObject& block);
  void registerBlockEventMine(CellObject& block);
  void unregisterBlockEventMine(CellObject& block);
  // One frame: the frame events, then the mining steps with the player's input of the frame.
  // Blocks registered during the pass run in it; blocks unregistered during it are skipped.
  void runBlockEventsFrame(const MiningInput& input = {});

  // The world is going away: the chunk and its objects stop pointing at it.
  void detachWorld();
  // A screen has come: every object reaches it through its services (null: none).
  void handBlockAccess(WorldAccess* screen);
  // A screen is going: the objects that have its services forget them.
  void forgetBlockAccess(const WorldAccess* going);

  // The block object of local cell (lx, ly), 0 to 7 each.
  CellObject* tile(int32_t lx, int32_t ly) const {
    return tiles[static_cast<size_t>(lx)][static_cast<size_t>(ly)].get();
  }

  World* world;  // null once the world is gone
  int32_t chunkX;
  int32_t chunkY;
  // tiles[lx][ly]: the object of cell (8 chunkX + lx, 8 chunkY + ly).
  std::array<std::array<quorant::Ref<CellObject>, 8>, 8> tiles;
  // The order in which events run, one entry per block at most; an entry whose block has left the
  // set is stale until the next pass drops it or the block joins again and takes it back.
  // Membership of the sets is a mark on the block itself (CellObject::inFrameEvents,
  // ::inMineEvents).
  std::vector<quorant::Ref<CellObject>> blockEventsFrameArray;
  std::vector<quorant::Ref<CellObject>> blockEventsMineArray;

 private:
  // Replaced objects that something else still held when they were replaced: when the chunk goes,
  // they are told, so that none points at a chunk that is gone.
  std::vector<quorant::Ref<CellObject>> retired_;
  void retire(quorant::Ref<CellObject> old);
  // Makes again every object whose cell no longer holds its id: a block's init may change cells
  // of a chunk still being made, which the world cannot reach until the chunk is complete.
  void remakeChangedCells();
  // Walks one event list, dropping stale entries.
  template <class Live, class Run>
  static void runList(std::vector<quorant::Ref<CellObject>>& list, Live live, Run run);
};

}  // namespace varnel
