// A falling block: the view of one record of `World::fallingBlocks` (FallingBlockRecord), kept in
// `World::entities` under its number's text.
//
// It falls with gravity, bounces off walls, lands on the first solid block below and settles
// back into the grid in the cell where it comes to rest (or drops as an item when that cell holds
// a block that is not replaceable); one that falls out of the bottom of the world goes. A falling
// anvil hurts each mob and the player under it once. A lit TNT never lands: it burns its fuse and
// explodes.
#pragma once

#include <vector>

#include "entities/Entity_Base.hpp"
#include "quorant/ClassRegistry.hpp"
#include "world/FallingBlockRecord.hpp"

namespace varnel {

class Item;

class Entity_FallingBlock : public Entity_Base {
 public:
  Entity_FallingBlock();
  // The registry entry "entities.Entity_FallingBlock".
  static const quorant::ClassInfo* classInfo();

  ~Entity_FallingBlock() override;

  void run() override;
  // The block drawn as an item at its position (a lit TNT flashing with its fuse).
  const std::vector<int32_t>& render(int32_t quadCount = 0) override;
  // The picture, the fuse counter, then the record and view go.
  void remove() override;
  double get_x() const override { return FallingBlockRecord(data).x(); }
  double get_y() const override { return FallingBlockRecord(data).y(); }

  // The ids (mobs, the player) this anvil has hit already: each once while the view lives.
  quorant::Dyn dontHurt = quorant::Dyn::map();
  // Made by the first render.
  quorant::Ref<Item> item;

 private:
  // Walls either side bounce it back at half speed.
  void bounceOffWalls(const FallingBlockRecord& record);
  // A falling anvil's blows on what it passes.
  void strike(const FallingBlockRecord& record);
  // A lit TNT's fuse counts one frame on (the counter under its number in the world's lit-TNT
  // counters, made at 1): the hiss at 4; at 200 it goes, with a blast of power 6 at its cell.
  // True when it went.
  bool burnFuse(const FallingBlockRecord& record);
  // The block comes to rest at its position: into the grid, or as an item.
  void settle(const FallingBlockRecord& record);
};

}  // namespace varnel
