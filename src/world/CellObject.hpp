// The object of one cell as the world's chunks keep it and the render chunks draw it: made by the
// class registry for the class the cell's id names (Block and its kinds, src/blocks/), handed its
// position and owners, told of frames and mining and of the screen that shows it, drawn, and
// destroyed when the cell changes.
//
// The world and the render chunks reach the cell's object through this alone, so that they need
// none of the block classes; code that works with a block's own behaviour asks for it with
// asBlock (World::getBlock does). The fields are the ones the chunks and render chunks keep up.
#pragma once

#include <cstdint>

#include "quorant/Dyn.hpp"
#include "world/BlockIds.hpp"

namespace quorant {
class QuadPoolEntity;
struct ClassInfo;
}  // namespace quorant

namespace varnel {

class Block;
class RenderChunk;
class World;
class WorldAccess;
class WorldChunk;
struct MiningInput;

class CellObject : public quorant::Object {
 public:
  // The Block it is.
  virtual Block* asBlock() = 0;
  // After the registry made the object: its position, the services of the screen that shows its
  // world (null with none), its owners; then the block's own start.
  virtual void construct(int32_t x, int32_t y, WorldAccess* access, World* world, WorldChunk* chunk) = 0;
  // The services of the screen that now shows the world (null: none).
  virtual void setAccess(WorldAccess* screen) = 0;
  // Its frame event, while it is in its chunk's frame events.
  virtual void frameEvent() = 0;
  // The cell is changing: the object lets go of its drawing and its frame events.
  virtual void destroy() = 0;
  // One frame of mining, while it is in its chunk's mining events.
  virtual void onMining(const MiningInput& input) = 0;
  // Draws the cell into a render chunk's pool at (localX, localY), the cell's column and its row
  // counted from the top of the chunk; the render chunk sets renderChunk first.
  virtual void render(quorant::QuadPoolEntity* entity, int32_t localX, int32_t localY) = 0;
  // The render chunk that drew it is going.
  virtual void forgetRenderChunk() = 0;

  WorldChunk* worldChunk = nullptr;  // the owner; null once the chunk is gone
  WorldAccess* access = nullptr;     // the screen's services; null while no screen shows the world
  World* world = nullptr;
  RenderChunk* renderChunk = nullptr;  // the render chunk that last rendered the cell
  BlockIds::Index fgId = BlockIds::AIR;
  // Membership of the chunk's frame-event and mining-event sets (WorldChunk keeps the lists).
  bool inFrameEvents = false;
  bool inMineEvents = false;

 protected:
  explicit CellObject(const quorant::ClassInfo* cls) : quorant::Object(cls) {}
};

// What the plain cell object's class attaches to its registry entry (quorant::ClassInfo::native):
// most cells are plain, and the chunks make those through this maker directly, without the
// registry's general factory and the check of what it made.
struct CellObjectMaker {
  CellObject* (*make)();
};

}  // namespace varnel
