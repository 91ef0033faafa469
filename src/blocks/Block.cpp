#include "blocks/Block.hpp"

#include "blockdata/BlockData.hpp"
#include "quorant/Text.hpp"
#include "renderers/Q_Base.hpp"
#include "world/BlockState.hpp"
#include "world/World.hpp"
#include "world/WorldChunk.hpp"

namespace varnel {

// Plain cells do nothing yet; the renderer upkeep comes with drawing.
QUORANT_REGISTER_CLASS(Block, "blocks.Block", false);

Block::Block() : quorant::Object(classInfo()) {}
Block::Block(const quorant::ClassInfo* cls) : quorant::Object(cls) {}
Block::~Block() = default;

void Block::construct(int32_t cellX, int32_t cellY, Game* owningGame, World* owningWorld, WorldChunk* chunk) {
  mining = false;
  miningCountdown = -1;
  goingIn = -1;
  x = cellX;
  y = cellY;
  game = owningGame;
  world = owningWorld;
  worldChunk = chunk;
  if (world) {
    fgId = world->getFGIndex(x, y);
    // Most cells have no records: their snapshot is made from the id and position when asked for.
    if (BlockState::hasRecords(x, y, *world))
      blockState_ = std::make_unique<BlockState>(BlockState::fromBlock(x, y, *world));
  }
  init();
}

void Block::init() {}
void Block::frameEvent() {}
void Block::updateEvent() {}
void Block::mouseOverEvent() {}
void Block::mouseOutEvent() {}
void Block::punchEvent() {}
void Block::useEvent() {}
void Block::destroy() {
  // The renderer's quads and the render chunk's count come with drawing.
  if (worldChunk) worldChunk->unregisterBlockEventFrame(*this);
}
void Block::inter() {}
void Block::onMining() {}

void Block::reload() {
  // The chunk drops this object while it makes the new one.
  quorant::Ref<Block> self(this);
  if (worldChunk) worldChunk->createBlock(x, y, true);
}
void Block::updateSignal() {}
void Block::abortSignalz() {}
void Block::updateState() {}

std::string Block::getID(int32_t cellX, int32_t cellY) { return CellMap::positionKey(cellX, cellY); }

void Block::set_fg(std::string_view id) { fgId = BlockIds::intern(id).value_or(BlockIds::AIR); }

quorant::Dyn Block::getBlockData(std::string_view property) const { return BlockData::get(get_fg(), property); }

const BlockState& Block::get_blockState() {
  if (!blockState_) {
    blockState_ = std::make_unique<BlockState>();
    blockState_->type = get_fg();
    blockState_->x = x;
    blockState_->y = y;
    blockState_->firstTimes = quorant::Dyn();  // as read from a position without an entry
  }
  return *blockState_;
}

void Block::set_blockState(const BlockState& state) { blockState_ = std::make_unique<BlockState>(state); }

}  // namespace varnel
