#include "blocks/PistonRules.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "blockdata/BlockTraits.hpp"
#include "quorant/Random.hpp"
#include "world/BlockState.hpp"
#include "world/CartRecord.hpp"
#include "world/CellCoords.hpp"
#include "world/DropRecord.hpp"
#include "world/DroppedItems.hpp"
#include "world/FallingBlockRecord.hpp"
#include "world/MobRecord.hpp"
#include "world/ProjectileRecord.hpp"
#include "world/World.hpp"
#include "world/WorldAccess.hpp"

namespace varnel::piston_rules {

std::optional<std::vector<BlockCell>> collectPush(const WorldAccess& access, int32_t x, int32_t y, int32_t dx,
                                                  int32_t dy, int32_t pistonX, int32_t pistonY, int32_t maxBlocks) {
  using Cell = std::pair<int32_t, int32_t>;
  const Cell piston{pistonX, pistonY};
  std::vector<Cell> frontier{{x, y}};
  std::set<Cell> queued{{x, y}};
  std::set<Cell> marked;
  std::vector<BlockCell> moved;
  int32_t count = 0;
  auto waiting = [&](const Cell& c) { return queued.count(c) || marked.count(c); };
  auto queue = [&](const Cell& c) {
    frontier.push_back(c);
    queued.insert(c);
  };

  while (!frontier.empty()) {
    Cell p = frontier.back();
    frontier.pop_back();
    queued.erase(p);
    if (p == piston) continue;
    std::string id = access.getFG(p.first, p.second);
    // Air and the blocks that a push breaks end a line without counting.
    if (id == "air" || BlockTraits::pistonDrops(id)) continue;
    if (BlockTraits::pistonStops(id)) return std::nullopt;
    if (++count > maxBlocks) continue;
    marked.insert(p);
    moved.push_back({p.first, p.second});
    Cell next{p.first + dx, p.second + dy};
    // The grid does not reach there: the block would be lost.
    if (!CellCoords::inGrid(next.first, next.second)) return std::nullopt;
    if (!waiting(next)) {
      if (next == piston) return std::nullopt;
      queue(next);
    }
    if (id == "slimeb") {
      // A slime block drags its other neighbours along, but leaves the immovable ones behind.
      const Cell sides[4] = {
          {p.first - 1, p.second}, {p.first + 1, p.second}, {p.first, p.second - 1}, {p.first, p.second + 1}};
      const bool ahead[4] = {dx == -1, dx == 1, dy == -1, dy == 1};
      for (int i = 0; i < 4; ++i) {
        const Cell& q = sides[i];
        if (ahead[i] || waiting(q) || q == piston) continue;
        if (BlockTraits::pistonStops(access.getFG(q.first, q.second))) continue;
        queue(q);
      }
    }
  }
  if (count > maxBlocks) return std::nullopt;
  return moved;
}

}  // namespace varnel::piston_rules

// [SECTION] the push

namespace varnel::piston_rules {

namespace push_detail {

using quorant::Dyn;
using Cell = std::pair<int32_t, int32_t>;

constexpr int32_t SPECTATOR = 3;
// Mobs of this size stand two cells high: one carried by the upper cell too.
constexpr int32_t TWO_CELLS_HIGH = 2;

double num(const Dyn& v) { return v.isNumber() ? v.asFloat() : 0; }
int32_t cellOf(double v) { return static_cast<int32_t>(std::floor(v)); }

struct Carry {
  const World& world;
  const std::set<Cell>& moved;
  int32_t dx;
  int32_t dy;
  // A moved block arrived in the cell c.
  bool arrivedIn(Cell c) const { return moved.count({c.first - dx, c.second - dy}) > 0; }
  bool slimeAt(Cell c) const { return world.getFG(c.first, c.second) == "slimeb"; }
  bool walkThroughAt(double px, double py) const {
    return BlockTraits::isTrue(world.getFG(cellOf(px), cellOf(py)), BlockProp::WALK_THROUGH_BLOCK);
  }
};

void carryMobs(World& w, const Carry& c) {
  for (const std::string& id : w.mobs.keys()) {
    MobRecord mob(w.mobs.get(id));
    if (!mob.exists()) continue;
    const double x = mob.numberOr0(MobRecord::X);
    const double y = mob.numberOr0(MobRecord::Y);
    Cell cell{cellOf(x), -cellOf(y)};
    if (!c.arrivedIn(cell)) {
      const MobDefinition* kind = w.mobData.find(mob.textOrEmpty(MobRecord::TYPE));
      if (!kind || kind->get_sizeCategory() != TWO_CELLS_HIGH) continue;
      cell = {cellOf(x), 1 - cellOf(y)};
      if (!c.arrivedIn(cell)) continue;
    }
    double ny = y;
    if (c.slimeAt(cell)) {
      mob.set(MobRecord::SPEED_X, Dyn(mob.numberOr0(MobRecord::SPEED_X) + 0.5 * 30 * c.dx));
      mob.set(MobRecord::SPEED_Y, Dyn(mob.numberOr0(MobRecord::SPEED_Y) + 0.5 * 30 * c.dy));
      ny -= 0.5 * c.dy;
    }
    mob.set(MobRecord::X, Dyn(x + c.dx));
    mob.set(MobRecord::Y, Dyn(ny - c.dy));
  }
}

void carryCarts(World& w, const Carry& c) {
  using K = CartRecord;
  for (const std::string& id : w.carts.keys()) {
    Dyn cart = w.carts.get(id);
    if (!cart.isKeyed()) continue;
    const double x = num(cart.get(K::X));
    double y = num(cart.get(K::Y));
    // The cart's position is its bottom; its cell is 8/30 of a block above it.
    const Cell cell{cellOf(x), cellOf(-(y - 0.26666666666666666))};
    if (!c.arrivedIn(cell)) continue;
    double sx = num(cart.get(K::SPEED_X));
    double sy = num(cart.get(K::SPEED_Y));
    if (c.slimeAt(cell)) {
      sx += 0.5 * (2.0 * c.dx / 3);
      sy -= 0.5 * (2.0 * c.dy / 3);
      y -= 0.5 * 10 * c.dy / 30;
    }
    cart.set(K::X, Dyn(x + c.dx));
    cart.set(K::Y, Dyn(y - c.dy));
    cart.set(K::SPEED_X, Dyn(sx + 1.5 * c.dx));
    cart.set(K::SPEED_Y, Dyn(sy - 1.5 * c.dy));
  }
}

void carryDrops(World& w, const Carry& c) {
  for (const std::string& id : w.drops.keys()) {
    Dyn drop = w.drops.get(id);
    if (!drop.isArray()) continue;
    double x = num(drop.get(DropRecord::X));
    double y = num(drop.get(DropRecord::Y));
    const Cell cell{cellOf(x), cellOf(-y)};
    if (!c.arrivedIn(cell)) continue;
    if (DropMotion* view = DropMotion::of(w.entities.get(id))) {
      if (c.slimeAt(cell)) {
        view->speedX += 0.5 * c.dx;
        view->speedY -= 0.5 * c.dy;
        y -= 0.5 * c.dy;
      }
      view->speedX += 5 * c.dx;
      view->speedY -= 5 * c.dy;
    }
    drop.set(DropRecord::X, Dyn(x + c.dx));
    drop.set(DropRecord::Y, Dyn(y - c.dy));
  }
}

void carryFallingBlocks(World& w, const Carry& c) {
  for (const std::string& id : w.fallingBlocks.keys()) {
    const FallingBlockRecord r(w.fallingBlocks.get(id));
    if (!r.value().isArray()) continue;
    const Cell cell{cellOf(r.x()), cellOf(-r.y())};
    if (!c.arrivedIn(cell)) continue;
    double sx = r.speedX();
    double sy = r.speedY();
    if (c.slimeAt(cell)) {
      sx += 20 * c.dx;
      sy -= 20 * c.dy;
    }
    r.set_x(r.x() + c.dx);
    r.set_y(r.y() - c.dy);
    r.set_speedX(sx + 3 * c.dx);
    r.set_speedY(sy - 3 * c.dy);
  }
}

// A projectile moves with the block it rests in or on; a slime block in front of it throws it.
void carryProjectiles(const Dyn& map, const Carry& c) {
  using K = ProjectileRecord;
  for (const std::string& id : map.keys()) {
    Dyn p = map.get(id);
    if (!p.isKeyed()) continue;
    const double x = num(p.get(K::X));
    const double y = num(p.get(K::Y));
    // Its point, a little behind it, in cell coordinates (y up).
    const double px = x - 0.1 * c.dx;
    const double py = -y + 0.1 * c.dy;
    const Cell pointCell{cellOf(px), cellOf(py)};
    auto launch = [&] {
      const double r1 = quorant::Random::uniform();
      const double r2 = quorant::Random::uniform();
      p.set(K::SPEED_X, Dyn(num(p.get(K::SPEED_X)) + 0.5 * (2 * r1 - 1 + 10 * c.dx) / 30));
      p.set(K::SPEED_Y, Dyn(num(p.get(K::SPEED_Y)) - 0.5 * (2 * r2 - 1 + 10 * c.dy) / 30));
    };
    bool moves = false;
    if (c.moved.count(pointCell)) {
      if (c.slimeAt({cellOf(px + c.dx), cellOf(py + c.dy)}) && c.walkThroughAt(px + 2 * c.dx, py + 2 * c.dy)) {
        launch();
        moves = true;
      } else {
        const Dyn sx = p.get(K::SPEED_X);
        const Dyn sy = p.get(K::SPEED_Y);
        const Dyn stuck = p.get(K::STUCK_IN);
        const bool free = stuck.isNull() || (stuck.isString() && stuck.asString().empty());
        moves = sx.isNumber() && sx.asFloat() == 0 && sy.isNumber() && sy.asFloat() == 0 && free;
      }
    } else if (c.moved.count({cellOf(x - c.dx), cellOf(-y - c.dy + 0.1 * c.dy)}) && c.slimeAt(pointCell) &&
               c.walkThroughAt(px + c.dx, py + c.dy)) {
      launch();
      moves = true;
    }
    if (!moves) continue;
    p.set(K::X, Dyn(x + c.dx));
    p.set(K::Y, Dyn(y - c.dy));
  }
}

void carryPlayer(WorldAccess& access, World& w, const Carry& c) {
  if (w.gamemode == SPECTATOR) return;
  Cell cell{cellOf(w.worldX), -cellOf(w.worldY)};
  if (!c.arrivedIn(cell)) {
    cell = {cellOf(w.worldX), 1 - cellOf(w.worldY)};
    if (!c.arrivedIn(cell)) return;
  }
  if (c.slimeAt(cell)) {
    // The player is thrown back where a mob is thrown on: kept as the game has always done it.
    w.xSpeed -= 0.5 * 30 * c.dx;
    w.ySpeed += 0.5 * 30 * c.dy;
    w.worldY -= 0.5 * c.dy;
  }
  w.worldX += c.dx;
  w.worldY -= c.dy;
  access.resetCamera();
}

struct MovedBlock {
  BlockCell cell;
  std::string fg;
  BlockState state;
};

}  // namespace push_detail

bool pushBlock(WorldAccess& access, World& world, int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t pistonX,
               int32_t pistonY, int32_t maxBlocks, bool extending) {
  // The head cannot go where the grid does not reach.
  if (extending && !CellCoords::inGrid(x, y)) return false;
  std::optional<std::vector<BlockCell>> found = collectPush(access, x, y, dx, dy, pistonX, pistonY, maxBlocks);
  if (!found) return false;
  std::vector<BlockCell> cells = std::move(*found);
  // The farthest ahead first: a block that rides on a moved one (a rail on a block pushed up)
  // is lifted before its support, which would otherwise take it off as a dependant.
  std::stable_sort(cells.begin(), cells.end(), [dx, dy](const BlockCell& a, const BlockCell& b) {
    return a.x * dx + a.y * dy > b.x * dx + b.y * dy;
  });

  std::vector<push_detail::MovedBlock> lifted;
  lifted.reserve(cells.size());
  for (const BlockCell& p : cells) {
    BlockState snapshot = BlockState::fromBlock(p.x, p.y, world);
    // A signal belongs to where it is, not to the block.
    snapshot.hasSignal = quorant::Dyn();
    lifted.push_back({p, world.getFG(p.x, p.y), std::move(snapshot)});
    // Cleared first, so that the removal spills no contents of the block that is moving.
    BlockState::apply(p.x, p.y, world, nullptr);
    if (access.requestRemove(p.x, p.y, true, false, false)) world.setFG(p.x, p.y, "air");
  }
  for (const push_detail::MovedBlock& m : lifted) {
    const int32_t tx = m.cell.x + dx;
    const int32_t ty = m.cell.y + dy;
    access.mineBlock(tx, ty, true);
    BlockState::apply(tx, ty, world, &m.state);
    world.setFG(tx, ty, m.fg);
  }

  std::set<push_detail::Cell> moved;
  for (const BlockCell& p : cells) moved.insert({p.x, p.y});
  if (extending) moved.insert({x - dx, y - dy});
  const push_detail::Carry carry{world, moved, dx, dy};
  push_detail::carryMobs(world, carry);
  push_detail::carryCarts(world, carry);
  push_detail::carryDrops(world, carry);
  push_detail::carryFallingBlocks(world, carry);
  push_detail::carryProjectiles(world.arrows, carry);
  push_detail::carryProjectiles(world.spears, carry);
  push_detail::carryProjectiles(world.shurikens, carry);
  push_detail::carryPlayer(access, world, carry);
  return true;
}

}  // namespace varnel::piston_rules
