#include "entities/Entity_Cart.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

#include "blockdata/BlockData.hpp"
#include "blocks/rails/Block_RailDetector.hpp"
#include "blocks/rails/RailStateView.hpp"
#include "contract/GameShared.hpp"
#include "contract/PlayerControls.hpp"
#include "entities/mobs/Entity_Mob_Player.hpp"
#include "items/ItemView.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Point.hpp"
#include "quorant/Random.hpp"
#include "quorant/Rectangle.hpp"
#include "renderers/Textures.hpp"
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
constexpr int32_t RAIL_DIRECTION = RailStateView::SHAPE;

// The game modes the cart tells apart.
constexpr int32_t CREATIVE = 1;
constexpr int32_t SPECTATOR = 3;
// Where a broken cart's drops appear: half a block over its bottom.
constexpr double DROP_ABOVE = 0.5;
// A cart dropped on another comes to rest this far above it.
constexpr double STACKED = 26.0 / 30;
constexpr double STACK_REACH_X = 28.0 / 30;
constexpr double STACK_WINDOW_MIDDLE = 30;
constexpr double STACK_WINDOW_HALF = 5;
// The player pushes a cart within this distance, both ways.
constexpr double PUSH_REACH = 2.0 / 3;
// Where a riding player sits: a third of a block from the cart's bottom.
constexpr double SEAT = 1.0 / 3;
// The furnace's smoke rises from its chimney.
constexpr double CHIMNEY = 25.0 / 30;

// The drawing: the load, a block texture 16/30 across scaled up and set into the body; the body,
// the "minecart" texture of 32 x 16, its bottom middle at the cart's point.
constexpr double LOAD_SIDE = 16.0 / 30;
constexpr double LOAD_SCALE = 1.818916875;
constexpr double LOAD_RAISE = -0.39;
constexpr double BODY_WIDTH = 32.0 / 30;
constexpr double BODY_HEIGHT = 16.0 / 30;
constexpr double BODY_SCALE = 1.821747;
constexpr double BODY_PIVOT_Y = 10.0 / 30;
constexpr double RAISE = -0.42;
constexpr double SLOPE_ANGLE = 45;
constexpr double SLOPE_SHIFT = 6.4 / 30;

double numberIn(const Dyn& record, std::string_view key) {
  return record.isKeyed() ? RecordFields::number(record.get(key)) : 0;
}
// The same with the key's hash worked out when the program is built, read where it lies; `hint`
// is where the field lay in the last record read (see OrderedMap::findHinted).
double numberIn(const Dyn& record, std::string_view key, uint32_t hash, size_t& hint) {
  if (!record.isKeyed()) return 0;
  const Dyn* v = record.fields().findHinted(key, hash, hint);
  return v ? RecordFields::number(*v) : 0;
}
constexpr uint32_t X_HASH = quorant::textKeyHash(CartRecord::X);
constexpr uint32_t Y_HASH = quorant::textKeyHash(CartRecord::Y);
constexpr uint32_t SPEED_X_HASH = quorant::textKeyHash(CartRecord::SPEED_X);

double clamp(double v, double limit) { return std::max(-limit, std::min(v, limit)); }

// Whether a rail's state holds power: its pair's first element above 0.
bool powered(const World& w, int32_t x, int32_t y) {
  const Dyn state = w.states.get(x, y);
  if (!state.isArray()) return false;
  return RailStateView(state).powerValue().value_or(0) > 0;
}

// Whether the frame counter is at a multiple of the period (a period below 1 frame: every frame).
bool every(int32_t tick, double period) { return period < 1 || std::fmod(tick, std::trunc(period)) == 0; }

}  // namespace entity_cart_detail

Entity_Cart::Entity_Cart() : Entity_Base(classInfo()) {}

void Entity_Cart::run() {
  using namespace entity_cart_detail;
  if (!game || !world) return;
  // 1. Frozen out of view.
  if (!onScreen(5)) return;
  // The maps may hold the last reference to this view: it stays alive until the end.
  quorant::Ref<Entity_Cart> self(this);
  World& w = *world;
  const double fps = std::trunc(FrameRate::get());

  // 2. Health comes back, a point every fps x 60 / 25 frames.
  if (std::fmod(w.tick, fps * 60 / 25) == 0) set_health(std::min(get_health(), FULL_HEALTH - 1) + 1);
  // 3. The wobble: a damped spring on the drawn rotation.
  set_tilt(get_tilt() + FrameRate::migrateAcc(-rotation / 10, 0.93));
  set_tilt(get_tilt() * FrameRate::migrateDampening(0.93));
  rotation += FrameRate::migrateSpeed(get_tilt());
  // 4. Lava and acid burn it up with a hiss, a cactus breaks it silently.
  if (w.tick % 10 == 0) {
    const std::string& cell = w.getFG(get_x(), -get_y());
    if (cell == "la" || cell == "ad") {
      set_health(0);
      game->requestSound("sizzle", get_x() - w.worldX, get_y() - w.worldY);
      game->addParticles("smoke", 1, 1, {get_x() - 0.5, 0.5}, {get_y() - 0.5, 0.5});
    } else if (cell == "ct") {
      set_health(0);
    }
  }
  // 5. Broken.
  if (breakIfBroken()) return;
  // 6 to 9. The rail under it.
  const RailProbe rail = cartRailAt(get_x(), get_y());
  set_onRail(rail.direction);
  railEffects(rail);
  // 10. A lit TNT cart.
  if (burnFuse()) return;
  // 11. Off the rails it falls, or lands on the ground or another cart.
  if (get_onRail() == 0) fall();
  // 12. The move.
  cartMove(id);
  set_speedX(get_speedX() * FrameRate::migrateDampening(0.99));
  set_speedY(get_speedY() * FrameRate::migrateDampening(0.99));
  // 13 to 16.
  driveOrPush();
  // 17.
  render();
}

bool Entity_Cart::breakIfBroken() {
  using namespace entity_cart_detail;
  if (get_health() >= 1) return false;
  World& w = *world;
  const double x = get_x(), y = get_y() - DROP_ABOVE;
  const std::string type = get_type();
  if (w.gamemode != CREATIVE) game->addDrop(std::string("cart") + type, x, y, 1);
  // A chest cart spills its slots in every mode; empty ones drop nothing.
  if (type == CHEST && w.cartChests.has(id)) {
    const Dyn contents = w.cartChests.get(id);
    if (contents.isArray() || contents.isList())
      for (int32_t slot = 0; slot < CHEST_SLOTS && static_cast<size_t>(slot) < contents.size(); ++slot) {
        const ItemView item(contents.get(slot));
        if (item.isEmpty()) continue;
        game->addDrop(item.type(), x, y, item.count(), Dyn(item.damage()), item.extras());
      }
    w.cartChests.remove(id);
  }
  remove();
  return true;
}

void Entity_Cart::railEffects(const RailProbe& rail) {
  using namespace entity_cart_detail;
  World& w = *world;
  const bool railPowered = powered(w, rail.blockX, rail.blockY);
  // 7. A powered rail speeds a moving cart up to the limit; one without power brakes it.
  if (rail.type == "railp") {
    if (railPowered) {
      set_speedX(clamp(get_speedX() * FrameRate::migrateDampening(1.05), maxCartSpeed));
      set_speedY(clamp(get_speedY() * FrameRate::migrateDampening(1.05), maxCartSpeed));
    } else {
      set_speedX(get_speedX() * FrameRate::migrateDampening(0.7));
      set_speedY(get_speedY() * FrameRate::migrateDampening(0.7));
      const double still = FrameRate::migrateSpeed(0.13);
      if (std::fabs(get_speedX()) < still && std::fabs(get_speedY()) < still) {
        set_speedX(0);
        set_speedY(0);
      }
    }
  }
  // 8. A detector rail feels the cart every frame it stands there.
  if (rail.type == "raild")
    if (auto* detector = dynamic_cast<Block_RailDetector*>(w.getBlock(rail.blockX, rail.blockY, false))) {
      detector->cartHere = true;
      detector->updateState();
    }
  // 9. A powered activator rail throws a rider out or lights a TNT cart, once on the way in.
  if (rail.type == "raila") {
    if (railPowered) {
      if (!get_onActivator()) {
        const std::string type = get_type();
        if (type == PLAIN && w.riding == id) {
          w.riding.clear();
          set_riddenBy("");
          set_tilt(FrameRate::migrateSpeed(10));
        } else if (type == TNT) {
          set_fuse(std::trunc(FrameRate::get()) * 4);
          game->requestSound("fuse", get_x() - w.worldX, get_y() - w.worldY);
        }
      }
      set_onActivator(true);
    }
  } else {
    set_onActivator(false);
  }
}

bool Entity_Cart::burnFuse() {
  if (get_type() != TNT || get_fuse().isNull()) return false;
  if (set_fuse(RecordFields::integer(get_fuse()) - 1.0) > 0) return false;
  game->explode(std::floor(get_x()), std::floor(-get_y()), 5, false);
  remove();
  return true;
}

void Entity_Cart::fall() {
  using namespace entity_cart_detail;
  const double x = get_x(), y = get_y();
  if (game->collision(x - 1.0 / 3, y, 2.0 / 3, 1.0 / 30, 1.0 / 6, false)) {
    set_speedY(0);
    set_speedX(get_speedX() * FrameRate::migrateDampening(0.93));
    return;
  }
  // Landing on another cart: the first one under it, in map order. The window reaches from
  // 25/30 over the other's bottom up to (2 speedY + 35)/30, so a faster cart is caught sooner and
  // one at rest on the other (26/30 over it) stays caught. Its offsets are distances in
  // thirtieths of a block, not speeds: halved, as a frame-rate conversion would have them, the
  // window lay lower than the resting place and the cart on top sank and sprang back every few
  // frames.
  const double speedY = get_speedY();
  for (const std::string& other : world->carts.keys()) {
    if (other == id) continue;
    const Dyn record = world->carts.get(other);
    const double ox = numberIn(record, X), oy = numberIn(record, Y);
    if (!(std::fabs(ox - x) < STACK_REACH_X) ||
        !(std::fabs(oy - (speedY + STACK_WINDOW_MIDDLE) / 30 - y) < (speedY + STACK_WINDOW_HALF) / 30))
      continue;
    set_y(oy - STACKED);
    set_speedX(get_speedX() * FrameRate::migrateDampening(0.8));
    set_speedY(0);
    return;
  }
  set_speedY(std::min(speedY + FrameRate::migrateAcc(0.5, 0.99), 2 * maxCartSpeed));
}

void Entity_Cart::driveOrPush() {
  using namespace entity_cart_detail;
  World& w = *world;
  const std::string player = w.player ? w.player->id : std::string(Entity_Mob_Player::PLAYER_ID);
  // 13. The rider of a plain cart sits in it and drives it.
  if (get_type() == PLAIN && get_riddenBy() == player) {
    if (w.riding != id) {
      set_riddenBy("");
      return;
    }
    w.worldX = get_x();
    w.worldY = get_y() + SEAT;
    game->resetCamera();
    const double push = FrameRate::migrateAcc(0.07, 0.99);
    const PlayerControls keys = game->playerControls();
    if (keys.rightKey) set_speedX(std::min(get_speedX() + push, maxCartSpeed));
    if (keys.leftKey) set_speedX(std::max(get_speedX() - push, -maxCartSpeed));
    if (keys.upKey) {
      // Getting out keeps the cart's speed.
      w.ySpeed = get_speedY();
      w.xSpeed = get_speedX() * 0.7;
      w.riding.clear();
      set_riddenBy("");
    }
    return;
  }
  // 14. A fuelled furnace cart pushes itself up to a walking pace, burning a unit every
  // fps x 3 frames; an empty one remembers the way it last went.
  const Dyn fuel = get_fuel();
  if (!fuel.isNull()) {
    const Dyn direction = get_direction();
    if (RecordFields::number(fuel) > 0 && !direction.isNull()) {
      if (std::fabs(get_speedX()) < FrameRate::migrateSpeed(3)) {
        if (quorant::Random::uniform() < 0.2) game->addParticles("smoke", 1, 0, {get_x(), 0}, {get_y() - CHIMNEY, 0});
        set_speedX(get_speedX() + FrameRate::migrateAcc(RecordFields::number(direction) * 0.4, 0.99));
        if (every(w.tick, std::trunc(FrameRate::get()) * 3)) set_fuel(RecordFields::number(fuel) - 1);
      }
    } else if (direction.isNull()) {
      set_direction(get_speedX() > 0 ? 1 : -1);
    }
  }
  // 15. The player walking into it pushes it away, the harder the nearer.
  const double dx = w.worldX - get_x();
  if (w.gamemode != SPECTATOR && std::fabs(dx) < PUSH_REACH && std::fabs(w.worldY - get_y()) < PUSH_REACH && dx != 0 &&
      !game->playerControls().sneaking) {
    const double c = clamp((1.0 / 30) / dx, 2);
    set_speedX(clamp(get_speedX() - FrameRate::migrateAcc(c, 0.99), maxCartSpeed));
    set_direction(get_speedX() > 0 ? 1 : -1);
  }
  // 16. The player is marked as riding a cart that nobody rides.
  if (w.riding == id) w.riding.clear();
}

const std::vector<int32_t>& Entity_Cart::render(int32_t) {
  using namespace entity_cart_detail;
  const std::vector<int32_t>& quads = Entity_Base::render(2);
  if (!entity || quads.size() < 2 || !game || !world) return quads;
  // The pose: a slow cart changes it at most once a second.
  const int32_t onRail = get_onRail();
  const double sx = get_speedX(), sy = get_speedY(), fast = FrameRate::migrateSpeed(0.22);
  if (onRail == 0) {
    currentFrame = 1;
  } else if (onRail >= 1 && onRail <= 3 &&
             (currentFrame == 1 || sx * sx + sy * sy > fast * fast ||
              every(world->tick, std::trunc(FrameRate::get())))) {
    currentFrame = onRail;
  }
  const double a = currentFrame == 1 ? 0 : currentFrame == 2 ? SLOPE_ANGLE : -SLOPE_ANGLE;
  const double o = currentFrame == 1 ? 0 : currentFrame == 2 ? SLOPE_SHIFT : -SLOPE_SHIFT;
  const double turn = -(a + rotation) * std::numbers::pi / 180;
  const double zoom = game->zoom;
  const double px = std::floor(get_x() * zoom) / zoom, py = std::floor(get_y() * zoom) / zoom;
  static std::vector<double> corners(18);

  // The load: the block of a TNT, chest or furnace cart; nothing in a plain one.
  const std::string type = get_type();
  if (type == TNT || type == CHEST || type == OVEN) {
    const Dyn name = BlockData::get(std::string("cart") + type, BlockProp::SECONDARY_TEXTURE_ID);
    const quorant::Rectangle clip = Textures::getTexture(ItemView::text(name));
    entityMatrix.reset();
    entityMatrix.translate(-LOAD_SIDE / 2, -LOAD_SIDE / 2);
    entityMatrix.scale2D(LOAD_SCALE);
    entityMatrix.translate(0, LOAD_RAISE);
    entityMatrix.rotate2D(turn);
    entityMatrix.translate(o, RAISE);
    entityMatrix.translate(px, py);
    quorant::Geom::quadMatrixHelper(quorant::Rectangle(0, 0, LOAD_SIDE, LOAD_SIDE), entityMatrix, corners);
    entity->updateQuad(quads[0], std::nullopt, quorant::Point(clip.x, clip.y),
                       quorant::Point(clip.get_width(), clip.get_height()), std::nullopt, &corners);
  } else {
    entity->updateQuad(quads[0], quorant::Vector3(), quorant::Point(), quorant::Point(), quorant::Point());
  }
  // The body over it.
  // Looked up once per change of the atlas, not for every cart every frame.
  static const Textures::StateClips bodyClip("minecart", Textures::StateClips::ITSELF);
  const quorant::Rectangle body = bodyClip[0];
  entityMatrix.reset();
  entityMatrix.translate(-BODY_WIDTH / 2, -BODY_PIVOT_Y);
  entityMatrix.scale2D(BODY_SCALE);
  entityMatrix.rotate2D(turn);
  entityMatrix.translate(o, RAISE);
  entityMatrix.translate(px, py);
  quorant::Geom::quadMatrixHelper(quorant::Rectangle(0, 0, BODY_WIDTH, BODY_HEIGHT), entityMatrix, corners);
  entity->updateQuad(quads[1], std::nullopt, quorant::Point(body.x, body.y),
                     quorant::Point(body.get_width(), body.get_height()), std::nullopt, &corners);
  return quads;
}

double Entity_Cart::number(Field field) const { return fields_.number(data, field); }

double Entity_Cart::get_x() const { return number(F_X); }
double Entity_Cart::get_y() const { return number(F_Y); }

std::string Entity_Cart::get_type() const {
  // A record without a type is a plain cart.
  const Dyn v = RecordFields::text(fields_.get(data, F_TYPE));
  return v.isNull() ? std::string() : v.asString();
}
std::string Entity_Cart::get_riddenBy() const {
  const Dyn v = RecordFields::text(fields_.get(data, F_RIDDEN_BY));
  return v.isNull() ? std::string() : v.asString();
}
std::string Entity_Cart::set_riddenBy(const std::string& riddenBy) {
  fields_.set(data, F_RIDDEN_BY, Dyn(riddenBy));
  return riddenBy;
}
bool Entity_Cart::get_onActivator() const { return RecordFields::flag(fields_.get(data, F_ON_ACTIVATOR)); }
bool Entity_Cart::set_onActivator(bool on) {
  const bool b = RecordFields::flag(Dyn(on));
  fields_.set(data, F_ON_ACTIVATOR, Dyn(b));
  return b;
}
int32_t Entity_Cart::get_health() const { return fields_.integer(data, F_HEALTH); }
int32_t Entity_Cart::set_health(double health) { return setInteger(F_HEALTH, Dyn(health)); }
double Entity_Cart::get_tilt() const { return number(F_TILT); }
double Entity_Cart::set_tilt(double tilt) { return fields_.setNumber(data, F_TILT, tilt); }
int32_t Entity_Cart::get_onRail() const { return fields_.integer(data, F_ON_RAIL); }
int32_t Entity_Cart::set_onRail(int32_t onRail) { return setInteger(F_ON_RAIL, Dyn(onRail)); }
Dyn Entity_Cart::get_fuse() const { return fields_.get(data, F_FUSE); }
int32_t Entity_Cart::set_fuse(double fuse) { return setInteger(F_FUSE, Dyn(fuse)); }
Dyn Entity_Cart::get_fuel() const { return fields_.get(data, F_FUEL); }
double Entity_Cart::set_fuel(double fuel) { return fields_.setNumber(data, F_FUEL, fuel); }
Dyn Entity_Cart::get_direction() const { return fields_.get(data, F_DIRECTION); }
int32_t Entity_Cart::set_direction(int32_t direction) { return setInteger(F_DIRECTION, Dyn(direction)); }
double Entity_Cart::get_speedX() const { return number(F_SPEED_X); }
double Entity_Cart::set_speedX(double speed) { return fields_.setNumber(data, F_SPEED_X, speed); }
double Entity_Cart::get_speedY() const { return number(F_SPEED_Y); }
double Entity_Cart::set_speedY(double speed) { return fields_.setNumber(data, F_SPEED_Y, speed); }
double Entity_Cart::set_x(double x) { return fields_.setNumber(data, F_X, x); }
double Entity_Cart::set_y(double y) { return fields_.setNumber(data, F_Y, y); }
int32_t Entity_Cart::setInteger(Field field, const Dyn& v) {
  const int32_t i = RecordFields::integer(v);
  fields_.set(data, field, Dyn(i));
  return i;
}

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
  // A look that changes nothing: the carts' entries in their order, read where they lie (every
  // moving cart asks this on every sub-step, and a snapshot of the keys each time was most of
  // the carts' work).
  if (!world->carts.isKeyed()) return "";
  // The carts' records are made alike: each field is mostly where it was in the record before.
  size_t xAt = 0, yAt = 0, speedXAt = 0;
  for (const auto& entry : world->carts.fields().rawEntries()) {
    if (!entry.alive) continue;
    const Dyn& record = entry.value;
    const double ox = numberIn(record, X, X_HASH, xAt);
    if (!(std::fabs(ox - x) < REACH_X) || entry.key == cartId) continue;
    if (!(std::fabs(numberIn(record, Y, Y_HASH, yAt) - y) < reachY)) continue;
    if ((speedX - numberIn(record, SPEED_X, SPEED_X_HASH, speedXAt) > 0) != (ox - x > 0)) continue;
    if ((speedX > 0) == (ox > x)) return entry.key;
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
  auto wallAt = [&](double px) {
    return game->collision(px, get_y() - ABOVE, PROBE, PROBE, PROBE, false, true, false);
  };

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
