#include "blocks/Block.hpp"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "blockdata/BlockData.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/Random.hpp"
#include "quorant/Text.hpp"
#include "renderers/Q_Base.hpp"
#include "renderers/RenderChunk.hpp"
#include "world/BlockState.hpp"
#include "world/DroppedItems.hpp"
#include "world/FrameRate.hpp"
#include "world/World.hpp"
#include "world/WorldAccess.hpp"
#include "world/WorldChunk.hpp"

namespace varnel {

namespace {
CellObject* makePlainBlock() { return new Block(); }
CellObjectMaker plainBlockMaker{&makePlainBlock};
}  // namespace

// Registered by hand rather than with QUORANT_REGISTER_CLASS: the entry also carries the maker the
// chunks use for their plain cells (world/CellObject.hpp).
const quorant::ClassInfo* Block::classInfo() {
  static const quorant::ClassInfo* const info = [] {
    quorant::ClassInfo entry;
    entry.name = "blocks.Block";
    entry.factory = [] { return quorant::Ref<quorant::Object>(new Block()); };
    entry.native = &plainBlockMaker;
    return quorant::ClassRegistry::registerClass(std::move(entry));
  }();
  return info;
}
[[maybe_unused]] static const quorant::ClassInfo* const blockClassAtStart = Block::classInfo();

namespace block_detail {

// The number a mining frame stands for: a number itself, a text that reads wholly as a number;
// none for anything else.
std::optional<double> frameNumber(const quorant::Dyn& frame) {
  if (frame.isNumber()) return frame.asFloat();
  if (!frame.isString()) return std::nullopt;
  try {
    return quorant::decimalToDouble(frame.asString());
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

}  // namespace block_detail

Block::Block() : CellObject(classInfo()) {}
Block::Block(const quorant::ClassInfo* cls) : CellObject(cls) {}
Block::~Block() = default;

void Block::construct(int32_t cellX, int32_t cellY, WorldAccess* screen, World* owningWorld, WorldChunk* chunk) {
  mining = false;
  miningCountdown = -1;
  goingIn = -1;
  x = cellX;
  y = cellY;
  access = screen;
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

// [SECTION] mining

void Block::gotoAndStop(const quorant::Dyn& frame) {
  const std::optional<double> number = block_detail::frameNumber(frame);
  const bool start = (frame.isString() && frame.asString() == "mining") || number == 2.0;
  if (start && worldChunk) worldChunk->registerBlockEventMine(*this);
  if (number == 1.0) {
    miningCountdown = -1;
    goingIn = -1;
    mining = false;
    if (worldChunk) worldChunk->unregisterBlockEventMine(*this);
  }
}

void Block::onMining(const MiningInput& input) {
  // Breaking replaces this object in its cell and drops the cell's hold on it; the step goes on
  // with it to the end.
  quorant::Ref<Block> self(this);
  if (!access || !world) return;
  WorldAccess& screen = *access;
  const double fps = FrameRate::get();
  if (std::fmod(static_cast<double>(world->tick), fps * 0.52) == 1.0)
    screen.blockSound(x, y, x - world->worldX, -y - world->worldY);
  punchEvent();
  mining = true;
  screen.miningFrame(get_fg());
  // One frame in six on average: dust in the block's colour at the centre of the cell.
  if (static_cast<int32_t>(quorant::Random::uniform() * 3 * 2) == 1) {
    screen.addParticles("mining", 0, 4, x + 0.5, -y - 0.5, false,
                        quorant::Dyn::record({{"color", screen.getBlockColor(x, y)}}));
  }

  const bool goesOn = input.held && input.aimsAt(x, y) && screen.miningCell() == BlockCell{x, y};
  if (goesOn) {
    screen.setMiningAnimation(true);
    if (miningCountdown >= 1) {
      --miningCountdown;
      screen.renderCracks(x, y, 1.0 - static_cast<double>(miningCountdown) / goingIn);
      return;
    }
    if (miningCountdown < 0) {
      // Mining never started: nothing breaks.
      screen.setMiningAnimation(false);
      gotoAndStop(quorant::Dyn(1));
      return;
    }
    if (world->gamemode != 0 || goingIn > fps * 0.5) screen.learnedMining();
    miningCountdown = -1;
    goingIn = -1;
    screen.setMiningAnimation(false);
    screen.updateAround(x, y, false);
    screen.mineBlock(x, y, false);
    gotoAndStop(quorant::Dyn(1));
    return;
  }
  screen.stopMining();
  gotoAndStop(quorant::Dyn(1));
}

void Block::addDrop(std::optional<std::string_view> type, std::optional<int32_t> count, quorant::Dyn damage,
                    quorant::Dyn extras) {
  if (!access) return;
  if (damage.isNull()) damage = quorant::Dyn(0);
  // The centre of the cell, in entity space (y is the negated row), where every break drops.
  dropped_items::addDrop(*access, type ? *type : std::string_view(get_fg()), x + 0.5, -(y + 0.5), count.value_or(1),
                         damage, extras);
}

// [SECTION] the render hook-up

void Block::renderInit(quorant::QuadPoolEntity* entity, int32_t localX, int32_t localY) {
  quorant::Dyn named = BlockData::get(get_fg(), BlockProp::RENDERER);
  quorant::Ref<Q_Base> made = Q_Base::create(named.isClass() ? named.classInfo() : nullptr);
  made->construct(quorant::Ref<quorant::QuadPoolEntity>(entity), localX, localY);
  made->access = access;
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
void Block::setAccess(WorldAccess* screen) {
  access = screen;
  if (renderer) renderer->access = screen;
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

BlockState& Block::editBlockState() {
  if (!blockState_) blockState_ = std::make_unique<BlockState>(plainSnapshot());
  return *blockState_;
}

void Block::registerFrameEvents() {
  if (worldChunk) worldChunk->registerBlockEventFrame(*this);
}

void Block::redrawFromSnapshot() {
  if (renderer) renderer->fromBlock(get_blockState()).update();
}

}  // namespace varnel
