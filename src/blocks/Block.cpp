#include "blocks/Block.hpp"

#include "blockdata/BlockData.hpp"

namespace varnel {

const quorant::ClassInfo* Block::classInfo() {
  // Plain cells do nothing yet; the renderer upkeep comes with drawing.
  static const quorant::ClassInfo* const info = quorant::ClassRegistry::registerType<Block>("blocks.Block", false);
  return info;
}

namespace {
// Registered with the other classes at start-up, not on first use.
[[maybe_unused]] const quorant::ClassInfo* const registered = Block::classInfo();
}  // namespace

Block::Block() : quorant::Object(classInfo()) {}
Block::Block(const quorant::ClassInfo* cls) : quorant::Object(cls) {}

void Block::init() {}
void Block::frameEvent() {}
void Block::updateEvent() {}
void Block::mouseOverEvent() {}
void Block::mouseOutEvent() {}
void Block::punchEvent() {}
void Block::useEvent() {}
void Block::destroy() {}
void Block::inter() {}
void Block::updateSignal() {}
void Block::abortSignalz() {}
void Block::updateState() {}

quorant::Dyn Block::getBlockData(std::string_view property) const { return BlockData::get(fg, property); }

}  // namespace varnel
