// The cells signal sources power (written and withdrawn alike), and the signal entries and rail
// power that a removed block withdraws, so that the cells it powered stop reading power at their
// next signal check.
#include <optional>
#include <span>

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "world/RemovalRules.hpp"
#include "world/SignalEntryView.hpp"
#include "world/SignalPatterns.hpp"
#include "world/World.hpp"

namespace varnel::removal {

using quorant::Dyn;

namespace removal_signals_detail {

// A value read as a number; a missing element or another kind is no number.
std::optional<double> numberOf(const Dyn& v) {
  if (!v.isNumber()) return std::nullopt;
  return v.asFloat();
}
bool isDust(const World& world, int32_t x, int32_t y) { return world.getFG(x, y) == "rsd"; }
bool walkThrough(const World& world, int32_t x, int32_t y) {
  return BlockTraits::isTrue(world.getFG(x, y), BlockProp::WALK_THROUGH_BLOCK);
}

}  // namespace removal_signals_detail

}  // namespace varnel::removal

namespace varnel::signal_patterns {

namespace signal_patterns_detail {

using quorant::Dyn;
using removal::removal_signals_detail::isDust;
using removal::removal_signals_detail::walkThrough;

// CELL names a cell and the direction its entry carries. IF_DUST and IF_SOLID make the cells up
// to the next END depend on a cell holding dust, or not being walk-through; DUST_OR_CLEAR is
// IF_DUST whose cells, when the neighbour is no dust, are cleared by a write.
enum class Op : uint8_t { CELL, IF_DUST, DUST_OR_CLEAR, IF_SOLID, END };
struct Step {
  Op op;
  int8_t dx = 0;
  int8_t dy = 0;
  int8_t dir = 0;
};
constexpr Step C(int8_t dx, int8_t dy, int8_t dir) { return {Op::CELL, dx, dy, dir}; }
constexpr Step D(int8_t dx, int8_t dy) { return {Op::IF_DUST, dx, dy, 0}; }
constexpr Step DC(int8_t dx, int8_t dy) { return {Op::DUST_OR_CLEAR, dx, dy, 0}; }
constexpr Step S(int8_t dx, int8_t dy) { return {Op::IF_SOLID, dx, dy, 0}; }
constexpr Step E{Op::END};

// Standing on the block below: the support carries the signal leftwards, not both ways.
constexpr Step STANDING[] = {C(0, 0, 0),   C(0, -1, -1),  C(-1, 0, -1), D(-1, 0),    C(-2, -1, -1), E,
                             C(1, 0, 1),   D(1, 0),       C(2, -1, 1),  E,           C(-1, -1, -1), D(-1, -1),
                             C(-1, -2, 0), C(-2, -2, -1), E,            C(1, -1, 1), D(1, -1),      C(1, -2, 0),
                             C(2, -2, 1),  E};
constexpr Step LEFT_WALL[] = {C(0, 0, 0),   C(-1, 0, 0),  D(-1, 1),     C(-1, 1, 0),   E,
                              C(-2, 0, -1), D(-2, 0),     C(-2, -1, 0), C(-3, -1, -1), E,
                              C(1, 0, 1),   D(1, 0),      C(1, -1, 0),  C(2, -1, 1),   E,
                              C(0, -1, 0),  D(0, -1),     C(0, -2, 0),  C(1, -2, 1),   E,
                              C(-1, -1, 0), D(-1, -1),    C(-1, -2, 0), C(-2, -2, -1), E};
// The mirror of LEFT_WALL, the support written before the device's own cell.
constexpr Step RIGHT_WALL[] = {C(1, 0, 0),   C(0, 0, 0),   D(1, 1),      C(1, 1, 0),   E,
                               C(2, 0, 1),   D(2, 0),      C(2, -1, 0),  C(3, -1, 1),  E,
                               C(-1, 0, -1), D(-1, 0),     C(-1, -1, 0), C(-2, -1, -1), E,
                               C(0, -1, 0),  D(0, -1),     C(0, -2, 0),  C(-1, -2, -1), E,
                               C(1, -1, 0),  D(1, -1),     C(1, -2, 0),  C(2, -2, 1),  E};
constexpr Step TORCH_STANDING[] = {C(1, 0, 1), DC(1, 0),    C(1, -1, 1), E,          C(-1, 0, -1),
                                   DC(-1, 0),  C(-1, -1, -1), E,         S(0, 1),    C(0, 1, 0),
                                   C(0, 2, 0), C(1, 1, 1),  C(-1, 1, -1), E};
constexpr Step TORCH_LEFT_WALL[] = {C(1, 0, 1), DC(1, 0),   C(1, -1, 1),  E,          S(0, 1),
                                    C(0, 1, 0), C(0, 2, 0), C(-1, 1, -1), C(1, 1, 1), E};
constexpr Step TORCH_RIGHT_WALL[] = {C(-1, 0, -1), DC(-1, 0),  C(-1, -1, -1), E,          S(0, 1),
                                     C(0, 1, 0),   C(0, 2, 0), C(-1, 1, -1),  C(1, 1, 1), E};

std::span<const Step> stepsOf(Pattern pattern) {
  switch (pattern) {
    case Pattern::STANDING:
      return STANDING;
    case Pattern::LEFT_WALL:
      return LEFT_WALL;
    case Pattern::RIGHT_WALL:
      return RIGHT_WALL;
    case Pattern::TORCH_STANDING:
      return TORCH_STANDING;
    case Pattern::TORCH_LEFT_WALL:
      return TORCH_LEFT_WALL;
    case Pattern::TORCH_RIGHT_WALL:
      return TORCH_RIGHT_WALL;
  }
  return STANDING;
}

// Walks a pattern: cell(cx, cy, dir, counts) for each cell, counts false where its condition
// failed; clearing tells a cell under a DUST_OR_CLEAR that failed.
template <typename Cell>
void walk(World& world, int32_t x, int32_t y, Pattern pattern, Cell&& cell) {
  bool active = true;
  bool clearing = false;
  for (const Step& s : stepsOf(pattern)) {
    int32_t cx = x + s.dx;
    int32_t cy = y + s.dy;
    switch (s.op) {
      case Op::CELL:
        cell(cx, cy, s.dir, active, clearing);
        break;
      case Op::IF_DUST:
        active = isDust(world, cx, cy);
        clearing = false;
        break;
      case Op::DUST_OR_CLEAR:
        active = isDust(world, cx, cy);
        clearing = !active;
        break;
      case Op::IF_SOLID:
        active = !walkThrough(world, cx, cy);
        clearing = false;
        break;
      case Op::END:
        active = true;
        clearing = false;
        break;
    }
  }
}

}  // namespace signal_patterns_detail

using namespace signal_patterns_detail;

int32_t mountOf(const World& world, int32_t x, int32_t y) {
  std::optional<double> m = removal::removal_signals_detail::numberOf(world.states.get(x, y));
  if (m == 2.0) return 2;
  if (m == 3.0) return 3;
  return 0;
}

Support supportOf(int32_t mount, int32_t x, int32_t y) {
  if (mount == 2) return {x - 1, y};
  if (mount == 3) return {x + 1, y};
  return {x, y - 1};
}

Pattern switchPattern(int32_t mount) {
  return mount == 2 ? Pattern::LEFT_WALL : mount == 3 ? Pattern::RIGHT_WALL : Pattern::STANDING;
}

Pattern torchPattern(int32_t mount) {
  return mount == 2 ? Pattern::TORCH_LEFT_WALL : mount == 3 ? Pattern::TORCH_RIGHT_WALL : Pattern::TORCH_STANDING;
}

void write(World& world, int32_t x, int32_t y, Pattern pattern) {
  walk(world, x, y, pattern, [&](int32_t cx, int32_t cy, int8_t dir, bool active, bool clearing) {
    if (active)
      world.hasSignal.set(cx, cy, SignalEntryView::make(SignalEntryView::FULL, dir));
    else if (clearing)
      world.hasSignal.remove(cx, cy);
  });
}

void withdraw(World& world, int32_t x, int32_t y, Pattern pattern, bool fullStrengthOnly) {
  walk(world, x, y, pattern, [&](int32_t cx, int32_t cy, int8_t, bool active, bool) {
    if (!active) return;
    const Dyn* entry = world.hasSignal.find(cx, cy);
    if (!entry) return;
    if (fullStrengthOnly && SignalEntryView::strength(*entry) != double(SignalEntryView::FULL)) return;
    world.hasSignal.remove(cx, cy);
  });
}

}  // namespace varnel::signal_patterns

namespace varnel::removal {

void resetRailPower(World& world, int32_t x, int32_t y) {
  using removal_signals_detail::numberOf;
  Dyn record = world.states.get(x, y);
  if (!record.isArray() || !record.get(1).isArray()) return;
  Dyn pair = record.get(1);
  double power = numberOf(pair.get(0)).value_or(0);
  std::optional<double> direction = numberOf(pair.get(1));
  std::optional<double> shape = numberOf(record.get(0));
  // The two rails this one joins, by its shape.
  int32_t rightDy = shape == 1.0 ? 0 : shape == 2.0 ? -1 : 1;
  auto resetIfFedThrough = [&](int32_t nx, int32_t ny) {
    Dyn neighbour = world.states.get(nx, ny);
    if (!neighbour.isArray() || !neighbour.get(1).isArray()) return;
    // Only power that came through the removed rail goes; power from the other side stays.
    if (power == numberOf(neighbour.get(1).get(0)).value_or(0) + 1) neighbour.set(1, Dyn::array({Dyn(0), Dyn(0)}));
  };
  if (direction != -1.0) resetIfFedThrough(x + 1, y + rightDy);
  if (direction != 1.0) resetIfFedThrough(x - 1, y - rightDy);
}

void withdrawDust(World& world, int32_t x, int32_t y) {
  using namespace removal_signals_detail;
  const Dyn* entry = world.hasSignal.find(x, y);
  if (!entry) return;
  std::optional<double> strength = SignalEntryView::strength(*entry);
  if (!strength || *strength <= 1) return;
  std::optional<double> direction = SignalEntryView::direction(*entry);
  double fed = *strength - 1;
  auto candidate = [&](int32_t cx, int32_t cy) {
    const Dyn* e = world.hasSignal.find(cx, cy);
    if (e && SignalEntryView::strength(*e) == fed) world.hasSignal.remove(cx, cy);
  };
  // Dust feeds down a step past a walk-through neighbour, along a floor, or up a solid one.
  auto side = [&](int32_t nx) {
    bool open = walkThrough(world, nx, y);
    if (open && walkThrough(world, nx, y - 1)) {
      if (world.getFG(nx, y - 1) == "air") return;
      candidate(nx, y - 1);
      if (isDust(world, nx, y - 1)) candidate(nx, y - 2);
    } else if (open) {
      candidate(nx, y);
      candidate(nx, y - 1);
    } else {
      candidate(nx, y);
      candidate(nx, y + 1);
    }
  };
  if (direction != -1.0) side(x + 1);
  if (direction != 1.0) side(x - 1);
}

void withdrawTorch(World& world, int32_t x, int32_t y) {
  // A torch writes full strength; weaker entries there come from dust and stay.
  signal_patterns::withdraw(world, x, y, signal_patterns::torchPattern(signal_patterns::mountOf(world, x, y)), true);
}

void withdrawPlate(World& world, int32_t x, int32_t y) {
  signal_patterns::withdraw(world, x, y, signal_patterns::Pattern::STANDING, false);
}

void withdrawSwitch(World& world, int32_t x, int32_t y) {
  // Also when the switch is off and wrote nothing.
  signal_patterns::withdraw(world, x, y, signal_patterns::switchPattern(signal_patterns::mountOf(world, x, y)), false);
}

}  // namespace varnel::removal
