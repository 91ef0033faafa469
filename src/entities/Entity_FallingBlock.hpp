// A falling block: the view of one record of `World::fallingBlocks` (FallingBlockRecord), kept in
// `World::entities` under its number's text.
//
// For now it falls: gravity, the landing on the first solid block below, and the settling back
// into the grid in the cell where it comes to rest (or a dropped item when that cell holds a
// block that is not replaceable); one that falls out of the bottom of the world goes. A lit TNT
// burns its fuse and explodes. Walls, an anvil's blows and the drawing come with the other
// entities.
#pragma once

#include "entities/Entity_Base.hpp"
#include "entities/FallingBlockRecord.hpp"
#include "quorant/ClassRegistry.hpp"

namespace varnel {

class Entity_FallingBlock : public Entity_Base {
 public:
  Entity_FallingBlock();
  // The registry entry "entities.Entity_FallingBlock".
  static const quorant::ClassInfo* classInfo();

  void run() override;
  double get_x() const override { return FallingBlockRecord(data).x(); }
  double get_y() const override { return FallingBlockRecord(data).y(); }

 private:
  // A lit TNT's fuse counts one frame on (the counter under its number in the world's lit-TNT
  // counters, made at 1): the hiss at 4; at 200 it goes, with a blast of power 6 at its cell.
  // True when it went.
  bool burnFuse(const FallingBlockRecord& record);
  // The block comes to rest at its position: into the grid, or as an item.
  void settle(const FallingBlockRecord& record);
};

}  // namespace varnel
