#include "blocks/Block.hpp"

#include "blockdata/BlockData.hpp"
#include "quorant/Text.hpp"
#include "render/RenderChunk.hpp"
#include "renderers/Q_Base.hpp"
#include "world/BlockState.hpp"
#include "world/World.hpp"
#include "world/WorldChunk.hpp"

namespace varnel {

// Plain cells keep their renderer up to date; the mining step and the rest of the behaviour
// come with the block behaviours.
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
void Block::frameEvent() {
  if (renderer && renderer->hasFrameEvent) renderer->update();
}
void Block::updateEvent() {}
void Block::mouseOverEvent() {}
void Block::mouseOutEvent() {}
void Block::punchEvent() {}
void Block::useEvent() {}
void Block::destroy() {
  if (renderer) renderer->destroy();
  if (fgId != BlockIds::AIR && renderChunk) --renderChunk->blocksRendering;
  // Counted out once: a second destroy of this object cannot take another block's count away.
  renderChunk = nullptr;
  if (worldChunk) worldChunk->unregisterBlockEventFrame(*this);
}
void Block::inter() {}
void Block::onMining() {}

// [SECTION] the render hook-up

void Block::renderInit(quorant::QuadPoolEntity* entity, int32_t localX, int32_t localY) {
  quorant::Dyn named = BlockData::get(get_fg(), BlockProp::RENDERER);
  const quorant::ClassInfo* cls = named.isClass() ? named.classInfo() : nullptr;
  quorant::Ref<Q_Base> made;
  if (cls && cls->factory) {
    quorant::Ref<quorant::Object> object = cls->factory();
    if (auto* r = dynamic_cast<Q_Base*>(object.get())) made = quorant::Ref<Q_Base>(r);
  }
  if (!made) made = quorant::makeRef<Q_Base>();
  made->construct(quorant::Ref<quorant::QuadPoolEntity>(entity), localX, localY);
  if (blockState_) {
    made->fromBlock(*blockState_);
  } else {
    // Most cells have no records: a snapshot of the id and the position serves, and is not kept.
    made->fromBlock(plainSnapshot());
  }
  renderer = made;
}

void Block::render(quorant::QuadPoolEntity* entity, int32_t localX, int32_t localY) {
  if (!renderer) renderInit(entity, localX, localY);
  if (fgId != BlockIds::AIR && renderChunk) ++renderChunk->blocksRendering;
  renderer->update();
  if (renderer->hasFrameEvent && worldChunk) worldChunk->registerBlockEventFrame(*this);
}

void Block::forgetRenderChunk() {
  renderChunk = nullptr;
  renderer = nullptr;
}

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
  if (!blockState_) blockState_ = std::make_unique<BlockState>(plainSnapshot());
  return *blockState_;
}

BlockState Block::plainSnapshot() const {
  BlockState plain;
  plain.type = get_fg();
  plain.x = x;
  plain.y = y;
  plain.firstTimes = quorant::Dyn();  // as read from a position without an entry
  return plain;
}

void Block::set_blockState(const BlockState& state) { blockState_ = std::make_unique<BlockState>(state); }

}  // namespace varnel
