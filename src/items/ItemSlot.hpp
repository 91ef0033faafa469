// One slot of items drawn on screen (the hotbar's, the inventory screen's).
//
// For now a slot only keeps the item it shows; its pictures, counts and clicks come with the
// item slot subsystem.
#pragma once

#include "quorant/Dyn.hpp"

namespace varnel {

class ItemSlot : public quorant::Object {
 public:
  ItemSlot() = default;

  // [type, count, damage, extras]
  quorant::Dyn item;

  // Makes the item the slot's item (written to the slot's store unless skipWrite).
  void setItem(const quorant::Dyn& value, bool skipWrite = false);
};

}  // namespace varnel
