#include "blocks/rails/Block_Rail.hpp"

#include <algorithm>
#include <string>

#include "blocks/rails/RailStateView.hpp"
#include "blocks/redstone/RedstoneShared.hpp"
#include "world/BlockState.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Rail, "blocks.Block_Rail");

namespace rail_detail {
// The steps of the pass-on, each resumed after the rail it fed has run.
constexpr int32_t START = 0;
constexpr int32_t RIGHT_LOW = 1;
constexpr int32_t TURN = 2;
constexpr int32_t LEFT_LOW = 3;

bool holdsState(const World& w, int32_t x, int32_t y) { return RailStateView::isState(w.states.find(x, y)); }

// Whether any cell that joins a rail of this shape on one side holds a rail state.
bool joinedOn(const World& w, int32_t x, int32_t y, int32_t shape, int32_t side) {
  const int32_t nx = x + side;
  // The raised end of a slope joins the one cell above; every other end the two beside and below.
  const bool raised = (side < 0 && shape == 2) || (side > 0 && shape == 3);
  if (raised) return holdsState(w, nx, y + 1);
  return holdsState(w, nx, y) || holdsState(w, nx, y - 1);
}
}  // namespace rail_detail

Block_Rail::Block_Rail() : Block(classInfo()) {}
Block_Rail::Block_Rail(const quorant::ClassInfo* cls) : Block(cls) {}

bool Block_Rail::isRail(const World& world, int32_t x, int32_t y) { return world.getFG(x, y).starts_with("rail"); }

quorant::Dyn Block_Rail::ownState(const quorant::Dyn& shapeIfMissing) {
  const quorant::Dyn* found = world->states.find(x, y);
  if (RailStateView::isState(found)) return *found;
  quorant::Dyn fresh = RailStateView::make(shapeIfMissing);
  world->states.set(x, y, fresh);
  return fresh;
}

void Block_Rail::init() {
  registerFrameEvents();
  if (!world) return;
  World& w = *world;
  const quorant::Dyn state = ownState(quorant::Dyn());
  const RailStateView own(state);
  // A rail that is loaded or rebuilt keeps its shape.
  if (own.shapeChosen()) return;
  // Without support the shape stays unchosen; the next frame removes the rail.
  if (redstone_shared::walkThrough(w, x, y - 1)) return;
  // A flat rail one step down on either side now rises towards this one.
  for (const int32_t side : {-1, 1}) {
    const int32_t nx = x + side;
    if (!isRail(w, nx, y - 1)) continue;
    const int32_t rises = side < 0 ? 3 : 2;
    const quorant::Dyn* theirs = w.states.find(nx, y - 1);
    if (RailStateView::isState(theirs)) {
      const quorant::Dyn held = *theirs;
      if (RailStateView(held).shape() != 1) continue;
      RailStateView(held).setShape(rises);
    } else {
      w.states.set(nx, y - 1, RailStateView::make(quorant::Dyn(rises)));
    }
    if (Block* b = w.getBlock(nx, y - 1)) {
      quorant::Ref<Block> held(b);
      held->updateState();
    }
    if (!world) return;
  }
  // The own state again: a neighbour's update may have written it.
  const quorant::Dyn now = ownState(quorant::Dyn());
  const int32_t shape = isRail(w, x - 1, y + 1) ? 2 : isRail(w, x + 1, y + 1) ? 3 : 1;
  RailStateView(now).setShape(shape);
}

void Block_Rail::frameEvent() {
  Block::frameEvent();
  if (!world) return;
  World& w = *world;
  quorant::Ref<Block> self(this);
  if (redstone_shared::walkThrough(w, x, y - 1)) {
    if (w.gamemode != 1) addDrop();
    if (access) access->requestRemove(x, y, true, false, true);
    return;
  }
  const quorant::Dyn state = ownState(quorant::Dyn(1));
  const RailStateView rail(state);
  // A slope whose leaning block is gone lies down.
  const std::optional<int32_t> shape = rail.shape();
  if ((shape == 2 && redstone_shared::walkThrough(w, x - 1, y)) ||
      (shape == 3 && redstone_shared::walkThrough(w, x + 1, y)))
    rail.setShape(1);
  if (get_fg() == "rail") rail.setPair(0, 0);
  updateState();
}

void Block_Rail::updateState() {
  if (!world) return;
  // The snapshot is kept current even before the rail is drawn: its renderer is made from it.
  BlockState& state = editBlockState();
  state.hasSignal = redstone_shared::ownEntry(*this);
  const quorant::Dyn* own = world->states.find(x, y);
  state.states1 = own ? *own : quorant::Dyn();
  redrawFromSnapshot();
}

void Block_Rail::updateSignal() {
  if (!world) return;
  SignalPass::run(*this, *this);
}

int32_t Block_Rail::signalStep(int32_t at, SignalPass& pass) {
  using namespace rail_detail;
  // A rail replaced while its pass waited reads its world no more.
  if (!world) return SignalPass::DONE;
  World& w = *world;
  // Read afresh at every step: a reset or a woken rail changes it on the way.
  const quorant::Dyn state = ownState(quorant::Dyn());
  const RailStateView rail(state);
  const int32_t shape = rail.joinShape();
  switch (at) {
    case START:
      if (rail.direction() == -1) return TURN;
      if (rail.power() != RailStateView::SOURCE && !joinedOn(w, x, y, shape, -1)) rail.setPair(0, 0);
      if (shape == 3) {
        changeRedstone(1, 1, 1, pass);
        return TURN;
      }
      changeRedstone(1, 0, 1, pass);
      return RIGHT_LOW;
    case RIGHT_LOW:
      changeRedstone(1, -1, 1, pass);
      return TURN;
    case TURN:
      if (rail.direction() == 1) return SignalPass::DONE;
      if (rail.power() != RailStateView::SOURCE && !joinedOn(w, x, y, shape, 1)) rail.setPair(0, 0);
      if (shape == 2) {
        changeRedstone(-1, 1, -1, pass);
        return SignalPass::DONE;
      }
      changeRedstone(-1, 0, -1, pass);
      return LEFT_LOW;
    case LEFT_LOW:
      changeRedstone(-1, -1, -1, pass);
      return SignalPass::DONE;
  }
  return SignalPass::DONE;
}

void Block_Rail::changeRedstone(int32_t dx, int32_t dy, int32_t dir, SignalPass& pass) {
  if (!world) return;
  World& w = *world;
  const int32_t tx = x + dx;
  const int32_t ty = y + dy;
  if (!isRail(w, tx, ty)) return;
  const quorant::Dyn* own = w.states.find(x, y);
  const int32_t m = RailStateView::isState(own) ? RailStateView(*own).power() : 0;
  const int32_t s = std::max(0, m - 1);
  const quorant::Dyn* found = w.states.find(tx, ty);
  if (RailStateView::isState(found)) {
    const quorant::Dyn target = *found;
    const RailStateView theirs(target);
    if (const std::optional<double> n = theirs.powerValue()) {
      if (*n == s) return;
      // A stronger power always arrives; against one at least as strong, only power travelling
      // the same way (or onto a source's both-ways pair) replaces it: this is how a track loses
      // its power after its source stops.
      if (theirs.power() >= m - 1) {
        const int32_t d = theirs.direction();
        if ((dir == 1 && d == -1) || (dir == -1 && d == 1)) return;
      }
    }
    theirs.setPair(s, dir);
  } else {
    // No state, or one of another form, becomes a rail state with the power written.
    w.states.set(tx, ty, RailStateView::make(quorant::Dyn(), s, dir));
  }
  if (Block* woken = w.getBlock(tx, ty)) pass.wake(*woken);
}

}  // namespace varnel
