#include "blocks/building/Block_Door.hpp"

#include <string>

#include "blocks/redstone/RedstoneShared.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Door, "blocks.Block_Door");

Block_Door::Block_Door() : Block(classInfo()) {}

bool Block_Door::doorPowered() const {
  return redstone_shared::powered(*world, x, y) || redstone_shared::powered(*world, x, y - 1);
}

void Block_Door::init() {
  redstone_shared::registerFrames(*this);
  if (world) hasSignal = doorPowered();
}

void Block_Door::frameEvent() {
  Block::frameEvent();
  if (!world) return;
  const std::string& id = get_fg();
  if (id.empty() || (id.back() != '1' && id.back() != '3')) return;
  if (doorPowered() == hasSignal) return;
  if (access) access->unlockAchieve(32);
  toggle();
}

void Block_Door::toggle() {
  if (!world) return;
  quorant::Ref<Block> held(this);
  // Copied first: writing the cells replaces this object.
  World& w = *world;
  const std::string id = get_fg();
  const int32_t cellX = x;
  const int32_t cellY = y;
  if (id.empty()) return;
  const std::string prefix = id.substr(0, id.size() - 1);
  // The lower half's cell and the new digits of the lower and upper halves.
  int32_t lowerY = cellY;
  const char* lower = nullptr;
  const char* upper = nullptr;
  switch (id.back()) {
    case '1':
    case '2':
      lowerY = id.back() == '1' ? cellY : cellY - 1;
      lower = "3";
      upper = "4";
      break;
    case '3':
    case '4':
      lowerY = id.back() == '3' ? cellY : cellY - 1;
      lower = "1";
      upper = "2";
      break;
    default:
      return;
  }
  redstone_shared::playSound(*this, *lower == '3' ? "doorclose" : "dooropen");
  // A half without its partner writes both cells all the same: the missing half is made.
  w.setFG(cellX, lowerY, prefix + lower);
  w.setFG(cellX, lowerY + 1, prefix + upper);
}

void Block_Door::useEvent() {
  const std::string& id = get_fg();
  if (!id.empty() && id.front() == 'i') return;
  toggle();
}

}  // namespace varnel
