// The signal entries and rail power that a removed block withdraws, so that the cells it powered
// stop reading power at their next signal check.
#include <optional>
#include <span>

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "world/RemovalRules.hpp"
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

// A pattern of signal cells around a removed source, relative to it. TAKE names a cell; IF_DUST
// and IF_SOLID make the cells up to the next END depend on a cell holding dust, or not being
// walk-through, read when the pattern reaches it.
enum class Op : uint8_t { TAKE, IF_DUST, IF_SOLID, END };
struct Step {
  Op op;
  int8_t dx = 0;
  int8_t dy = 0;
};
constexpr Step T(int8_t dx, int8_t dy) { return {Op::TAKE, dx, dy}; }
constexpr Step D(int8_t dx, int8_t dy) { return {Op::IF_DUST, dx, dy}; }
constexpr Step S(int8_t dx, int8_t dy) { return {Op::IF_SOLID, dx, dy}; }
constexpr Step E{Op::END};

// Walks a pattern and withdraws each cell whose entry `takes` accepts.
template <typename Takes>
void withdraw(World& world, int32_t x, int32_t y, std::span<const Step> steps, Takes&& takes) {
  bool active = true;
  for (const Step& s : steps) {
    int32_t cx = x + s.dx;
    int32_t cy = y + s.dy;
    switch (s.op) {
      case Op::TAKE:
        if (active) {
          const Dyn* entry = world.hasSignal.find(cx, cy);
          if (entry && takes(*entry)) world.hasSignal.remove(cx, cy);
        }
        break;
      case Op::IF_DUST:
        active = isDust(world, cx, cy);
        break;
      case Op::IF_SOLID:
        active = !walkThrough(world, cx, cy);
        break;
      case Op::END:
        active = true;
        break;
    }
  }
}

// The cells a pressure plate powers; also a button or lever standing on the block below.
constexpr Step PLATE_PATTERN[] = {T(0, 0), T(0, -1), T(-1, 0), D(-1, 0),  T(-2, -1), E,         T(1, 0),
                                  D(1, 0), T(2, -1), E,        T(-1, -1), D(-1, -1), T(-1, -2), T(-2, -2),
                                  E,       T(1, -1), D(1, -1), T(1, -2),  T(2, -2),  E};
// A button or lever on the side of the block to its left (mount 2) or right (mount 3).
constexpr Step SWITCH_LEFT_PATTERN[] = {T(0, 0),   T(-1, 0),  D(-1, 1),  T(-1, 1), E,        T(-2, 0), D(-2, 0),
                                        T(-2, -1), T(-3, -1), E,         T(1, 0),  D(1, 0),  T(1, -1), T(2, -1),
                                        E,         T(0, -1),  D(0, -1),  T(0, -2), T(1, -2), E,        T(-1, -1),
                                        D(-1, -1), T(-1, -2), T(-2, -2), E};
constexpr Step SWITCH_RIGHT_PATTERN[] = {T(1, 0),   T(0, 0),   D(1, 1),   T(1, 1),  E,        T(-1, 0), D(-1, 0),
                                         T(-1, -1), T(-2, -1), E,         T(2, 0),  D(2, 0),  T(2, -1), T(3, -1),
                                         E,         T(1, -1),  D(1, -1),  T(1, -2), T(2, -2), E,        T(0, -1),
                                         D(0, -1),  T(0, -2),  T(-1, -2), E};
// A redstone torch: the dust-fed cell below a dust neighbour, the neighbours, and the cells
// around a solid block above it.
constexpr Step TORCH_LEFT_WALL_PATTERN[] = {D(1, 0), T(1, -1), E,        T(1, 0), S(0, 1),
                                            T(0, 1), T(0, 2),  T(-1, 1), T(1, 1), E};
constexpr Step TORCH_RIGHT_WALL_PATTERN[] = {D(-1, 0), T(-1, -1), E,        T(-1, 0), S(0, 1),
                                             T(0, 1),  T(0, 2),   T(-1, 1), T(1, 1),  E};
constexpr Step TORCH_STANDING_PATTERN[] = {D(1, 0),  T(1, -1), E,       T(1, 0), D(-1, 0), T(-1, -1), E,
                                           T(-1, 0), S(0, 1),  T(0, 1), T(0, 2), T(-1, 1), T(1, 1),   E};

// The mount of a torch, button or lever: 2 on the side of the block to the left, 3 on the side
// of the block to the right, anything else standing on the block below.
int32_t mountOf(const World& world, int32_t x, int32_t y) {
  std::optional<double> m = numberOf(world.states.get(x, y));
  if (m == 2.0) return 2;
  if (m == 3.0) return 3;
  return 0;
}

bool anyEntry(const Dyn&) { return true; }

}  // namespace removal_signals_detail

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
  std::optional<double> strength = numberOf(entry->get(0));
  if (!strength || *strength <= 1) return;
  std::optional<double> direction = numberOf(entry->get(1));
  double fed = *strength - 1;
  auto candidate = [&](int32_t cx, int32_t cy) {
    const Dyn* e = world.hasSignal.find(cx, cy);
    if (e && numberOf(e->get(0)) == fed) world.hasSignal.remove(cx, cy);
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
  using namespace removal_signals_detail;
  // A torch writes full strength; weaker entries there come from dust and stay.
  auto fullStrength = [](const Dyn& e) { return numberOf(e.get(0)) == 16.0; };
  switch (mountOf(world, x, y)) {
    case 2:
      withdraw(world, x, y, TORCH_LEFT_WALL_PATTERN, fullStrength);
      break;
    case 3:
      withdraw(world, x, y, TORCH_RIGHT_WALL_PATTERN, fullStrength);
      break;
    default:
      withdraw(world, x, y, TORCH_STANDING_PATTERN, fullStrength);
      break;
  }
}

void withdrawPlate(World& world, int32_t x, int32_t y) {
  using namespace removal_signals_detail;
  withdraw(world, x, y, PLATE_PATTERN, anyEntry);
}

void withdrawSwitch(World& world, int32_t x, int32_t y) {
  using namespace removal_signals_detail;
  // Also when the switch is off and wrote nothing.
  switch (mountOf(world, x, y)) {
    case 2:
      withdraw(world, x, y, SWITCH_LEFT_PATTERN, anyEntry);
      break;
    case 3:
      withdraw(world, x, y, SWITCH_RIGHT_PATTERN, anyEntry);
      break;
    default:
      withdraw(world, x, y, PLATE_PATTERN, anyEntry);
      break;
  }
}

}  // namespace varnel::removal
