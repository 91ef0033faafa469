// The behaviour object at one position of the world, and the base of every special block.
//
// The world makes one object per cell of a loaded chunk, air included, of the class that the
// cell's block table row names in `constructor` (this plain class when it names none). There are
// 64 per chunk, so the object is kept small: the cell's id is its id table number, the position
// key is made when asked for, and the snapshot of the position is kept only when the position
// had records when the object was made.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "quorant/ClassRegistry.hpp"
#include "quorant/Dyn.hpp"
#include "world/BlockIds.hpp"
#include "world/CellObject.hpp"
#include "world/WorldAccess.hpp"

namespace quorant {
class QuadPoolEntity;
}

namespace varnel {

class BlockState;
class Q_Base;
class RenderChunk;
class World;
class WorldChunk;

class Block : public CellObject {
 public:
  // The registry's way of making one: fields at their initial values, no position yet.
  Block();
  ~Block() override;

  // The registry entry "blocks.Block".
  static const quorant::ClassInfo* classInfo();

  Block* asBlock() final { return this; }

  // The construction proper, after the registry made the object: the position, the services of
  // the screen that shows its world (null with none), its owners, the id and snapshot of the
  // cell, then init.
  void construct(int32_t x, int32_t y, WorldAccess* access, World* world, WorldChunk* worldChunk) final;

  // Behaviour operations, in this order. The plain block keeps its renderer up to date (frameEvent
  // redraws an animated renderer, destroy gives its quads back) and reacts to nothing else.
  virtual void init();
  void frameEvent() override;
  virtual void updateEvent();
  virtual void mouseOverEvent();
  virtual void mouseOutEvent();
  virtual void punchEvent();
  virtual void useEvent();
  void destroy() override;
  virtual void inter();
  virtual void updateSignal();
  virtual void abortSignalz();
  virtual void updateState();

  // The render hook-up, called by the render chunk that draws the cell (which sets renderChunk
  // first). entity is the chunk's pool, (localX, localY) the cell's column and its row counted
  // from the top of the chunk, 0 to 15 each.
  // Makes the renderer: the class the row names in `renderer` (Q_Base when none), placed on the
  // cell, textured from the position's snapshot.
  void renderInit(quorant::QuadPoolEntity* entity, int32_t localX, int32_t localY);
  // Draws the cell: makes the renderer on the first call (a renderer stays where it was made),
  // counts the block in its render chunk, updates the renderer, and registers for frame events
  // when the renderer animates.
  void render(quorant::QuadPoolEntity* entity, int32_t localX, int32_t localY) final;
  // The render chunk is going: the block forgets it and the renderer whose quads lived in its
  // pool (a later render makes a new one).
  void forgetRenderChunk() final;

  // Switches the mining state: "mining" (or the number 2) makes the chunk run onMining every
  // frame from the next one on; the number 1 ends mining (countdowns back to -1, no more mining
  // events). A text that reads wholly as a number counts as that number; anything else does
  // nothing.
  void gotoAndStop(const quorant::Dyn& frame);
  // One frame of mining this block, run by its chunk's mining events with the player's input of
  // the frame: the material sound now and then, dust, the cracks, and the break once the
  // countdown has run out, while the button is held on this cell and it is the one being mined.
  // Breaking replaces this object in its cell; the step then goes on with this (old) object,
  // which keeps itself alive until the step returns. Nothing without a screen.
  void onMining(const MiningInput& input) final;
  // Drops an item at the centre of the cell: by default one of the cell's own id, damage 0, no
  // extras.
  void addDrop(std::optional<std::string_view> type = std::nullopt, std::optional<int32_t> count = std::nullopt,
               quorant::Dyn damage = quorant::Dyn(), quorant::Dyn extras = quorant::Dyn());

  // Replaces this object by a fresh one of the cell's current class, with drawing requested.
  void reload();
  // The services of the screen that now shows the world (null: none), for the block and its
  // renderer.
  void setAccess(WorldAccess* screen) final;

  // The position key "blockX" + x + "Y" + y.
  static std::string getID(int32_t x, int32_t y);
  std::string get_blockID() const { return getID(x, y); }
  // The block id at the position when the object was made; it never changes, since a change of
  // id replaces the object.
  const std::string& get_fg() const { return BlockIds::name(fgId); }
  void set_fg(std::string_view id);
  // The property of this block's kind (the row of `fg`); null when the row does not set it.
  quorant::Dyn getBlockData(std::string_view property) const;
  // The snapshot of the position taken when the object was made (Block::construct).
  const BlockState& get_blockState();
  void set_blockState(const BlockState& state);
  // The snapshot for the block's own changes (a crop's stage, a dirt's grass), which its renderer
  // draws from; kept from now on.
  BlockState& editBlockState();
  // The renderer drawn again from the snapshot, when there is one.
  void redrawFromSnapshot();
  // The init of the blocks that act every frame: a place in the chunk's frame events.
  void registerFrameEvents();

  // The block's own fields; its chunk, world, screen, render chunk, id and event marks are
  // the CellObject's. A chunk keeps 64 blocks: the small fields come first and fill the end of
  // the CellObject's fields, so that the object is no larger than it was as one class.
  int32_t x = 0;
  int32_t y = 0;
  int32_t miningCountdown = -1;
  int32_t goingIn = -1;
  bool mining = false;
  quorant::Ref<Q_Base> renderer;  // made on the first render

 protected:
  // For subclasses: their own registry entry.
  explicit Block(const quorant::ClassInfo* cls);

 private:
  // The snapshot of a position without records: the id and the position.
  BlockState plainSnapshot() const;
  // Null while the snapshot holds nothing but the id and the position.
  std::unique_ptr<BlockState> blockState_;
};

}  // namespace varnel
