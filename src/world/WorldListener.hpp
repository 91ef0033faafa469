// What the open world tells the screen that shows it.
//
// The world does not reach up to its screen: the screen registers itself as the world's
// listener when it opens the world (World::setListener) and removes itself when it goes
// (World::removeListener). A world with no listener (a menu's, a test's, one whose screen has
// gone) tells nobody and works the same. Every call comes on the main thread, from inside the
// world operation that caused it; a listener must not destroy the world from inside a call.
#pragma once

#include <cstdint>

#include "quorant/Dyn.hpp"

namespace varnel {

class WorldAccess;

class WorldListener {
 public:
  virtual ~WorldListener() = default;

  // A cell's id changed or its block object was made again: its drawing is out of date.
  virtual void cellChanged(int32_t x, int32_t y) = 0;
  // Every chunk of block objects was dropped (their drawings go with them).
  virtual void chunksReset() = 0;
  // The entity objects of the scene were dropped (their drawings go with them).
  virtual void entitiesCleared() = 0;
  // A scene of the save is being read in place of the current one; its chunks and entities are
  // gone already.
  virtual void sceneCleared() = 0;
  // An inventory slot was given a new item or a new kind; `held` when it is the selected slot.
  virtual void inventorySlotChanged(int32_t slot, const quorant::Dyn& item, bool held) = 0;
  // What the player holds changed without the slot being handed a new item: the selection moved
  // to another slot, or the held stack ran out.
  virtual void heldItemChanged(const quorant::Dyn& item) = 0;
  // A save failed; false when the player has been told often enough and nothing more is to be
  // said.
  virtual bool saveFailed() = 0;
  // The program ends, and the world's last save comes next: what the screen holds of the
  // world's (the item on the pointer, a crafting grid's contents) goes back into it first, as
  // closing the screen hands it back, so that the save keeps it.
  virtual void programEnding() = 0;

  // The services that the block objects of this world reach the screen through.
  virtual WorldAccess& blockAccess() = 0;
};

}  // namespace varnel
