// A dropped item: one stack lying in or flying through the world, the view of one record of
// `World::drops` (DropRecord), kept in `World::entities` under the drop's id.
//
// Every frame, near the view, it draws its item bobbing over the ground, ages (300 counted
// seconds), burns in lava, acid and fire (dragon pieces and the dragon egg excepted), falls under
// damping, drifts in flowing water and bubble columns, bounces on slime after a long fall, works
// its way out of solid blocks, and is taken into the player's inventory when the player comes
// close. Two drops never combine. A drop more than 20 blocks out of view is frozen: it neither
// moves, ages nor can be picked up.
//
// Its speeds live on the view only (a view made again from the record starts at rest).
#pragma once

#include <cstdint>
#include <vector>

#include "entities/Entity_Base.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Dyn.hpp"
#include "world/DropRecord.hpp"
#include "world/DroppedItems.hpp"

namespace varnel {

class Item;

class Entity_Drop : public Entity_Base, public DropMotion {
 public:
  // The scale of the pool "drop", at which every drop's picture is drawn.
  static constexpr double DROP_SCALE = 0.375;
  // Seconds a drop lives before it goes.
  static constexpr int32_t LIFETIME_SECONDS = 300;

  Entity_Drop();
  ~Entity_Drop() override;
  // The registry entry "entities.Entity_Drop".
  static const quorant::ClassInfo* classInfo();

  // The bob's phase: a random frame of the first hundred.
  void init() override;
  // One frame of the drop (see the file's opening).
  void run() override;
  // Draws the picture (its argument is not used).
  const std::vector<int32_t>& render(int32_t quadCount = 0) override;
  // The picture goes first, then record and view.
  void remove() override;
  double getEntityScale() const override;
  double get_x() const override;
  double get_y() const override;

  DropRecord record() const { return DropRecord(data); }

  // Its speeds (speedX, speedY) are DropMotion's.
  quorant::Ref<Item> item;
  int32_t bobTick = 0;
  bool wasOnScreen = false;

 private:
  // Moves the drop one step of 5 thirtieths of a block towards the nearest free cell, when it is
  // inside a block that is not walked through.
  void unstuck(int32_t bx, int32_t by);
  void pickUp();
};

}  // namespace varnel
