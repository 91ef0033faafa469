#include "blocks/redstone/Block_PistonRetracted.hpp"

#include <string>

#include "blocks/PistonRules.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_PistonRetracted, "blocks.Block_PistonRetracted");

namespace piston_retracted_detail {
constexpr int32_t MAX_PUSHED = 12;
}  // namespace piston_retracted_detail

Block_PistonRetracted::Block_PistonRetracted() : Block(classInfo()) {}

void Block_PistonRetracted::init() { registerFrameEvents(); }

void Block_PistonRetracted::frameEvent() {
  Block::frameEvent();
  if (!world || !access || world->tick % 2 == 1) return;
  // The signal strength the redstone pass recorded for this cell.
  if (world->getSignal(x, y) < 1) return;
  quorant::Ref<Block> self(this);
  access->updateAround(x, y, false);
  opne();
}

void Block_PistonRetracted::opne() {
  if (!world || !access) return;
  // The last step replaces this object in its cell.
  quorant::Ref<Block> self(this);
  World& w = *world;
  // Facing 1 up, 2 right, 3 down, 4 left.
  const quorant::Dyn facing = w.states.get(x, y);
  if (!facing.isNumber()) return;
  static constexpr int32_t DX[] = {0, 1, 0, -1};
  static constexpr int32_t DY[] = {1, 0, -1, 0};
  const double f = facing.asFloat();
  if (f != 1 && f != 2 && f != 3 && f != 4) return;
  const auto side = static_cast<int32_t>(f);
  const int32_t dx = DX[side - 1];
  const int32_t dy = DY[side - 1];
  const int32_t fx = x + dx;
  const int32_t fy = y + dy;
  if (!piston_rules::pushBlock(*access, w, fx, fy, dx, dy, x, y, piston_retracted_detail::MAX_PUSHED, true)) return;
  const std::string id = get_fg();
  access->requestSound("Piston out", x - w.worldX, -y - w.worldY);
  // What the push left in front (a block it breaks) goes with its drops.
  access->mineBlock(fx, fy, true);
  w.states.set(fx, fy, quorant::Dyn(side));
  w.setFG(fx, fy, id + "2");
  // This replaces the object itself; the cell keeps its facing.
  w.setFG(x, y, id + "1");
}

}  // namespace varnel
