// The behaviour object at one position of the world, and the base of every special block.
//
// The world makes one object per cell of a loaded chunk, of the class that the cell's block
// table row names in `constructor` (this plain class when it names none).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "quorant/ClassRegistry.hpp"
#include "quorant/Dyn.hpp"

namespace varnel {

class Block : public quorant::Object {
 public:
  // The registry's way of making one: fields at their initial values, no position yet.
  Block();

  // The registry entry "blocks.Block".
  static const quorant::ClassInfo* classInfo();

  // Behaviour operations, in this order. The plain block reacts to none of them yet; frameEvent
  // and destroy will look after the block's renderer once blocks are drawn.
  virtual void init();
  virtual void frameEvent();
  virtual void updateEvent();
  virtual void mouseOverEvent();
  virtual void mouseOutEvent();
  virtual void punchEvent();
  virtual void useEvent();
  virtual void destroy();
  virtual void inter();
  virtual void updateSignal();
  virtual void abortSignalz();
  virtual void updateState();

  // The property of this block's kind (the row of `fg`); null when the row does not set it.
  quorant::Dyn getBlockData(std::string_view property) const;

  int32_t x = 0;
  int32_t y = 0;
  std::string blockID;  // the position key, "blockX" + x + "Y" + y
  std::string fg;       // the block id at the position when the object was made
  int32_t miningCountdown = -1;
  int32_t goingIn = -1;
  bool mining = false;

 protected:
  // For subclasses: their own registry entry.
  explicit Block(const quorant::ClassInfo* cls);
};

}  // namespace varnel
