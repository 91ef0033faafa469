#include "entities/Entity_Cart.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/GameShared.hpp"
#include "world/CellCoords.hpp"
#include "world/FrameRate.hpp"
#include "world/RecordFields.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

QUORANT_REGISTER_CLASS(Entity_Cart, "entities.Entity_Cart");

const double Entity_Cart::maxCartSpeed = FrameRate::migrateSpeed(20);

namespace entity_cart_detail {

// The block probes: single points this far ahead of the cart's centre and above its bottom.
constexpr double AHEAD = 14.0 / 30;
constexpr double ABOVE = 0.6;
constexpr double PROBE = 1.0 / 30;
// Carts meet within this distance along the rail, and within these heights on level rail and
// elsewhere.
constexpr double REACH_X = 32.0 / 30;
constexpr double REACH_Y_LEVEL = 16.0 / 30;
constexpr double REACH_Y = 24.0 / 30;
// A wall sends a cart back at this share of its speed.
constexpr double BOUNCE = -0.6;
// A rail's state: its direction first.
constexpr int32_t RAIL_DIRECTION = 0;

double numberIn(const Dyn& record, std::string_view key) {
  return record.isKeyed() ? RecordFields::number(record.get(key)) : 0;
}

}  // namespace entity_cart_detail

Entity_Cart::Entity_Cart() : Entity_Base(classInfo()) {}

void Entity_Cart::run() {
  if (onScreen(5)) cartMove(id);
}

double Entity_Cart::number(std::string_view key) const { return KeyedRecord(data).number(key); }

double Entity_Cart::get_x() const { return number(X); }
double Entity_Cart::get_y() const { return number(Y); }

std::string Entity_Cart::get_type() const {
  Dyn v = data.isKeyed() ? data.get(TYPE) : Dyn();
  return v.isNull() ? std::string() : v.toString();
}
double Entity_Cart::get_fuel() const { return number(FUEL); }
double Entity_Cart::set_fuel(double fuel) { return data.set(FUEL, Dyn(fuel)), fuel; }
double Entity_Cart::set_fuse(double fuse) { return data.set(FUSE, Dyn(fuse)), fuse; }
int32_t Entity_Cart::set_health(double health) { return KeyedRecord(data).setInteger(HEALTH, Dyn(health)); }
bool Entity_Cart::set_onActivator(bool on) { return data.set(ON_ACTIVATOR, Dyn(on)), on; }
int32_t Entity_Cart::get_onRail() const {
  Dyn v = data.isKeyed() ? data.get(ON_RAIL) : Dyn();
  return v.isNumber() ? v.asInt() : 0;
}
int32_t Entity_Cart::set_onRail(int32_t onRail) { return data.set(ON_RAIL, Dyn(onRail)), onRail; }
std::string Entity_Cart::set_riddenBy(const std::string& riddenBy) {
  return data.set(RIDDEN_BY, Dyn(riddenBy)), riddenBy;
}
double Entity_Cart::set_tilt(double tilt) { return data.set(TILT, Dyn(tilt)), tilt; }
double Entity_Cart::get_speedX() const { return number(SPEED_X); }
double Entity_Cart::set_speedX(double speed) { return data.set(SPEED_X, Dyn(speed)), speed; }
double Entity_Cart::get_speedY() const { return number(SPEED_Y); }
double Entity_Cart::set_speedY(double speed) { return data.set(SPEED_Y, Dyn(speed)), speed; }
double Entity_Cart::set_x(double x) { return data.set(X, Dyn(x)), x; }
double Entity_Cart::set_y(double y) { return data.set(Y, Dyn(y)), y; }

Dyn Entity_Cart::getField(std::string_view name) const {
  if (name == "rotation") return Dyn(rotation);
  if (name == "currentFrame") return Dyn(currentFrame);
  return Dyn();
}
void Entity_Cart::setField(std::string_view name, Dyn value) {
  if (name == "rotation") rotation = value.asFloat();
  if (name == "currentFrame") currentFrame = value.asInt();
}
std::vector<std::string> Entity_Cart::fieldNames() const { return {"rotation", "currentFrame"}; }

Entity_Cart::RailProbe Entity_Cart::cartRailAt(double x, double y) const {
  RailProbe probe;
  if (!world) return probe;
  const int32_t column = CellCoords::floor(x);
  for (double d : {-0.2, 0.0, 0.2}) {
    const int32_t row = CellCoords::floor(-(y + 0.1 + d));
    probe.blockX = column;
    probe.blockY = row;
    probe.type = world->getFG(column, row);
    if (column == CellCoords::OUTSIDE || row == CellCoords::OUTSIDE || !probe.type.starts_with("rail")) continue;
    Dyn state = world->states.get(column, row);
    Dyn direction = state.isArray() ? state.get(entity_cart_detail::RAIL_DIRECTION) : Dyn();
    probe.direction = direction.isNumber() ? direction.asInt() : 0;
    return probe;
  }
  probe.direction = 0;
  return probe;
}

std::string Entity_Cart::cartCollision(std::string_view cartId) const {
  using namespace entity_cart_detail;
  if (!world) return "";
  const double x = get_x(), y = get_y(), speedX = get_speedX();
  const double reachY = get_onRail() == 1 ? REACH_Y_LEVEL : REACH_Y;
  for (const std::string& other : world->carts.keys()) {
    if (other == cartId) continue;
    Dyn record = world->carts.get(other);
    const double ox = numberIn(record, X);
    if (!(std::fabs(ox - x) < REACH_X)) continue;
    if (!(std::fabs(numberIn(record, Y) - y) < reachY)) continue;
    if ((speedX - numberIn(record, SPEED_X) > 0) != (ox - x > 0)) continue;
    if ((speedX > 0) == (ox > x)) return other;
  }
  return "";
}

void Entity_Cart::cartMove(std::string_view cartId) {
  using namespace entity_cart_detail;
  if (!game) return;
  double speedX = get_speedX();
  // A speed read from a save may be no number: the cart stands still instead.
  if (!std::isfinite(speedX)) speedX = set_speedX(0);
  const double steps = std::ceil(std::max(std::fabs(speedX / 3), 1.0));
  const int32_t n = steps > MAX_SUB_STEPS ? MAX_SUB_STEPS : static_cast<int32_t>(steps);
  const double dx = speedX / n / 30;
  int32_t onRail = get_onRail();

  auto snap = [&](const RailProbe& rail, bool freely) {
    const double x = get_x();
    const double fx = x - std::floor(x);
    const double by = rail.blockY;
    switch (onRail) {
      case 1:
        set_y(-by - 0.1);
        set_speedY(0);
        break;
      case 2:
        set_y(std::trunc(-by) - (1 - fx) - 0.1);
        set_speedY(get_speedX());
        break;
      case 3:
        set_y(std::trunc(-by) - fx - 0.1);
        set_speedY(-get_speedX());
        break;
      default:
        if (freely) set_y(get_y() + get_speedY() / 30 / n);
    }
  };
  auto wallAt = [&](double px) { return game->collision(px, get_y() - ABOVE, PROBE, PROBE, PROBE, false, true, false); };

  for (int32_t i = 0; i < n; ++i) {
    const double x = set_x(get_x() + dx);
    RailProbe rail = cartRailAt(x, get_y());
    onRail = set_onRail(rail.direction);
    const double speed = get_speedX();
    if ((speed < 0 && wallAt(x - AHEAD)) || (speed > 0 && wallAt(x + AHEAD))) {
      set_x(x - dx);
      set_speedX(speed * BOUNCE);
      break;
    }
    if (rail.direction != 0) {
      std::string other = cartCollision(cartId);
      if (!other.empty()) {
        set_x(x - dx);
        Dyn record = world->carts.get(other);
        const double s = speed, o = numberIn(record, SPEED_X);
        set_speedX(o * 0.8 + s * 0.2);
        if (record.isKeyed()) record.set(SPEED_X, Dyn(o * 0.2 + s * 0.8));
        rail = cartRailAt(get_x(), get_y());
        onRail = set_onRail(rail.direction);
        snap(rail, false);
        break;
      }
    }
    snap(rail, true);
  }

  const double acc = FrameRate::migrateAcc(0.1, 0.99);
  if (onRail == 2) {
    set_speedY(set_speedX(std::min(get_speedX() + acc, maxCartSpeed)));
  } else if (onRail == 3) {
    set_speedY(-set_speedX(std::max(get_speedX() - acc, -maxCartSpeed)));
  }
}

}  // namespace varnel
