#include "blocks/redstone/Block_PistonBase.hpp"

#include <cstdint>

#include "blocks/PistonRules.hpp"
#include "blocks/redstone/RedstoneShared.hpp"
#include "world/SignalEntryView.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_PistonBase, "blocks.Block_PistonBase");

namespace piston_base_detail {
constexpr int32_t MAX_PULLED = 12;
// By facing 1 up, 2 right, 3 down, 4 left: the way the arm points.
constexpr int32_t DX[] = {0, 1, 0, -1};
constexpr int32_t DY[] = {1, 0, -1, 0};
}  // namespace piston_base_detail

void pistonPartInit(Block& block, std::string& fgNoNumber) {
  block.registerFrameEvents();
  const std::string& id = block.get_fg();
  fgNoNumber = id.empty() ? id : id.substr(0, id.size() - 1);
}

Block_PistonBase::Block_PistonBase() : Block(classInfo()) {}

void Block_PistonBase::init() { pistonPartInit(*this, fgNoNumber); }

void Block_PistonBase::frameEvent() {
  Block::frameEvent();
  if (!world || !access || !redstone_shared::evenTick(*this)) return;
  // Only its own cell keeps it out.
  const quorant::Dyn* entry = world->hasSignal.find(x, y);
  if (entry && SignalEntryView::strength(*entry).value_or(0) >= 1) return;
  quorant::Ref<Block> self(this);
  access->updateAround(x, y, false);
  if (!world) return;
  cloes();
}

void Block_PistonBase::cloes() {
  using namespace piston_base_detail;
  if (!world || !access) return;
  quorant::Ref<Block> self(this);
  // What it needs is read first: turning the cell back replaces this object.
  World& w = *world;
  WorldAccess& screen = *access;
  const int32_t bx = x;
  const int32_t by = y;
  const std::string retracted = fgNoNumber;
  const bool sticky = get_fg() == "spiston1";
  screen.requestSound("Piston in", bx - w.worldX, -by - w.worldY);
  const quorant::Dyn facing = w.states.get(bx, by);
  if (!facing.isNumber()) return;
  const double f = facing.asFloat();
  if (f != 1 && f != 2 && f != 3 && f != 4) return;
  const auto side = static_cast<int32_t>(f);
  const int32_t dx = DX[side - 1];
  const int32_t dy = DY[side - 1];
  w.setFG(bx, by, retracted);
  screen.requestRemove(bx + dx, by + dy, false, false, true);
  // The pull's refusal (a block no piston moves) leaves the block; the piston is in all the same.
  if (sticky) piston_rules::pushBlock(screen, w, bx + 2 * dx, by + 2 * dy, -dx, -dy, bx, by, MAX_PULLED);
}

}  // namespace varnel
