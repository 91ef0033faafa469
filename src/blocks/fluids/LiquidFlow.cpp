#include "blocks/fluids/LiquidFlow.hpp"

#include <vector>

#include "blockdata/BlockTraits.hpp"
#include "blocks/Block.hpp"
#include "blocks/fluids/LiquidLevels.hpp"
#include "quorant/StaticReset.hpp"
#include "renderers/blocks/Q_Liquid.hpp"
#include "world/FrameRate.hpp"
#include "world/World.hpp"

namespace varnel {

const LiquidKind LiquidFlow::WATER{"wr", 4, true, false, true};
const LiquidKind LiquidFlow::LAVA{"la", 6, false, false, false};
const LiquidKind LiquidFlow::ACID{"ad", 6, false, true, false};

namespace liquid_flow_detail {

// The flow period in twenty-fifths of a second.
constexpr double FLOW_PERIOD = 12;

// What the flow asks of a kind, by its id table number: read from the block table once per kind,
// since a lake steps thousands of cells in one frame.
enum Trait : uint8_t { KNOWN = 1, FLOWS_INTO = 2, ACID_RUNS_DOWN = 4, ACID_SPREADS = 8, LIQUID = 16 };
std::vector<uint8_t>& traitCache() {
  static std::vector<uint8_t> cache;
  return cache;
}
void resetTraits() { traitCache().clear(); }
VARNEL_RESET_STATICS(resetTraits);

bool has(BlockIds::Index id, Trait trait) {
  std::vector<uint8_t>& cache = traitCache();
  if (id >= cache.size()) cache.resize(static_cast<size_t>(id) + 1, 0);
  uint8_t& t = cache[id];
  if (!(t & KNOWN)) {
    const std::string& name = BlockIds::name(id);
    t = KNOWN;
    if (BlockTraits::liquidFlowsInto(name)) t |= FLOWS_INTO;
    if (BlockTraits::acidRunsDownInto(name)) t |= ACID_RUNS_DOWN;
    if (BlockTraits::acidSpreadsInto(name)) t |= ACID_SPREADS;
    if (BlockTraits::isTrue(name, BlockProp::LIQUID)) t |= LIQUID;
  }
  return (t & trait) != 0;
}

bool fallsInto(const LiquidKind& kind, BlockIds::Index id) {
  return has(id, kind.eatsAcidBurn ? ACID_RUNS_DOWN : FLOWS_INTO);
}
bool spreadsInto(const LiquidKind& kind, BlockIds::Index id) {
  return has(id, kind.eatsAcidBurn ? ACID_SPREADS : FLOWS_INTO);
}

// One step of one cell, with what it needs at hand.
class Step {
 public:
  Step(Block& block, const LiquidKind& kind, WorldAccess& access)
      : self_(&block), kind_(kind), w_(*block.world), access_(access), x_(block.x), y_(block.y) {}

  bool run() {
    if (self_->renderer)
      if (auto* liquid = dynamic_cast<Q_Liquid*>(self_->renderer.get())) liquid->setWater(w_.water.get(x_, y_));
    topUpBelow();
    if (fallsInto(kind_, w_.getFGIndex(x_, y_ - 1))) {
      enter(x_, y_ - 1, LiquidLevels::FALLING, true);
      return here();
    }
    if (!stillFed()) return dryUp();
    if (!here()) return false;
    if (has(w_.getFGIndex(x_, y_ - 1), LIQUID)) return true;
    spreadLeft();
    if (!here()) return false;
    spreadRight();
    return here();
  }

 private:
  bool own(int32_t x, int32_t y) const { return w_.getFGIndex(x, y) == self_->fgId; }
  // Whether the cell still holds this block; only a write of this step can have changed that.
  bool here() const { return !wrote_ || w_.getBlock(x_, y_) == self_.get(); }
  LevelPair mine() const { return LiquidLevels::orDefault(w_, x_, y_); }

  // A cell of this liquid below, fed from above but not yet full from above, is topped up.
  void topUpBelow() {
    if (!own(x_, y_ - 1)) return;
    std::optional<LevelPair> below = LiquidLevels::at(w_, x_, y_ - 1);
    if (below && !(below->left >= 9 && below->right >= 9)) LiquidLevels::store(w_, x_, y_ - 1, LiquidLevels::FALLING);
  }

  // The liquid takes a cell: what stood there goes (broken or cleared), then the pair, then the id.
  void enter(int32_t x, int32_t y, LevelPair pair, bool breaks) {
    wrote_ = true;
    quorant::Ref<Block> there(w_.getBlock(x, y));
    if (breaks)
      access_.mineBlock(x, y, true);
    else
      access_.requestRemove(x, y, true, false, true);
    LiquidLevels::store(w_, x, y, pair);
    w_.setFG(x, y, kind_.id);
  }

  // Whether the cell is still fed by what made it; a source fills gaps first and is always fed.
  bool stillFed() {
    const LevelPair p = mine();
    if (p.full()) {
      if (kind_.fillsGaps) fillGaps();
      return true;
    }
    if (p == LiquidLevels::FALLING) return own(x_, y_ + 1);
    // The feeding neighbour's own record decides, whatever liquid holds it.
    if (p.right < p.left) {
      std::optional<LevelPair> left = LiquidLevels::at(w_, x_ - 1, y_);
      return LiquidLevels::cap(left ? left->right : -1) == LiquidLevels::cap(p.left);
    }
    if (p.right > p.left) {
      std::optional<LevelPair> right = LiquidLevels::at(w_, x_ + 1, y_);
      return LiquidLevels::cap(right ? right->left : -1) == LiquidLevels::cap(p.right);
    }
    return false;
  }

  void fillGaps() {
    for (int32_t s : {-1, 1}) {
      const int32_t gap = x_ + s;
      const bool open =
          w_.getFGIndex(gap, y_) == BlockIds::AIR || (own(gap, y_) && !LiquidLevels::orDefault(w_, gap, y_).full());
      if (!open || !own(x_ + 2 * s, y_)) continue;
      std::optional<LevelPair> far = LiquidLevels::at(w_, x_ + 2 * s, y_);
      if (!far || far->left != 10) continue;
      wrote_ = true;
      quorant::Ref<Block> there(w_.getBlock(gap, y_));
      LiquidLevels::store(w_, gap, y_, LiquidLevels::SOURCE);
      w_.setFG(gap, y_, kind_.id);
      if (!here()) return;
    }
  }

  bool dryUp() {
    w_.water.remove(x_, y_);
    access_.requestRemove(x_, y_, true, false, true);
    return false;
  }

  void spreadLeft() {
    const LevelPair p = mine();
    const int32_t a = LiquidLevels::cap(p.left);
    const bool opens = spreadsInto(kind_, w_.getFGIndex(x_ - 1, y_)) ||
                       (own(x_ - 1, y_) && LiquidLevels::cap(LiquidLevels::orDefault(w_, x_ - 1, y_).left) < a - 1);
    if (opens && p.left >= kind_.spreadsFrom && p.right >= p.left) enter(x_ - 1, y_, {a - 1, a}, kind_.breaksWithDrops);
  }

  void spreadRight() {
    const LevelPair p = mine();
    const int32_t b = LiquidLevels::cap(p.right);
    const bool opens = spreadsInto(kind_, w_.getFGIndex(x_ + 1, y_)) ||
                       (own(x_ + 1, y_) && LiquidLevels::cap(LiquidLevels::orDefault(w_, x_ + 1, y_).right) < b - 1);
    if (opens && p.right >= kind_.spreadsFrom && p.right <= p.left)
      enter(x_ + 1, y_, {b, b - 1}, kind_.breaksWithDrops);
  }

  quorant::Ref<Block> self_;
  const LiquidKind& kind_;
  World& w_;
  WorldAccess& access_;
  const int32_t x_, y_;
  bool wrote_ = false;
};

}  // namespace liquid_flow_detail

void LiquidFlow::init(Block& block, int32_t& thisTick) {
  block.registerFrameEvents();
  ensurePair(block);
  thisTick = 1;
}

void LiquidFlow::ensurePair(Block& block) {
  if (!block.world) return;
  if (!LiquidLevels::at(*block.world, block.x, block.y))
    LiquidLevels::store(*block.world, block.x, block.y, LiquidLevels::SOURCE);
}

bool LiquidFlow::due(int32_t& thisTick) {
  const int64_t period = FrameRate::periodFrames(liquid_flow_detail::FLOW_PERIOD);
  thisTick = static_cast<int32_t>((static_cast<int64_t>(thisTick) + 1) % period);
  return thisTick == 0;
}

bool LiquidFlow::step(Block& block, const LiquidKind& kind) {
  if (!block.world || !block.access) return true;
  return liquid_flow_detail::Step(block, kind, *block.access).run();
}

}  // namespace varnel
