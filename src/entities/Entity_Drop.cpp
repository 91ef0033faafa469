#include "entities/Entity_Drop.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "blockdata/BlockTraits.hpp"
#include "contract/GameShared.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Random.hpp"
#include "renderers/Item.hpp"
#include "world/CellCoords.hpp"
#include "world/FrameRate.hpp"
#include "world/LiquidLevelsView.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

QUORANT_REGISTER_CLASS(Entity_Drop, "entities.Entity_Drop");

namespace entity_drop_detail {

// A drop more than this many blocks out of view does nothing at all.
constexpr int32_t FROZEN_MARGIN = 20;
// A drop this close to the view keeps its picture.
constexpr int32_t DRAWN_MARGIN = 1;
// The cell a drop stands on lies this far under it.
constexpr double FOOT = 1.0 / 6;
// A drop falling faster than this bounces off slime.
constexpr double BOUNCE_SPEED = 4;
// Pickup: within this distance, in both directions, of the point a block above the player's feet.
constexpr double REACH = 1.5;
constexpr int32_t SPECTATOR = 3;
// The unstuck search: rings from 5 to below 300 thirtieths of a block, 16 directions each, and
// the step taken towards the free cell found.
constexpr double FIRST_RING = 5;
constexpr double LAST_RING = 300;
constexpr int32_t DIRECTIONS = 16;
constexpr double UNSTUCK_STEP = 5;

bool walkedThrough(const World& w, int32_t x, int32_t y) {
  if (x == CellCoords::OUTSIDE || y == CellCoords::OUTSIDE) return true;  // outside the grid is air
  return BlockTraits::isTrue(w.getFG(x, y), BlockProp::WALK_THROUGH_BLOCK_HIT);
}

// The ids that burn a drop, and the drops that survive them.
bool burns(const std::string& cell) { return cell == "la" || cell == "ad" || cell == "fire"; }
bool fireproof(const std::string& ty) { return ty.starts_with("Dragon") || ty == "degg"; }

// The directions of a ring, clockwise on the screen from straight down: (cos, sin) of a + pi / 2.
const std::array<std::array<double, 2>, DIRECTIONS>& directions() {
  static const auto table = [] {
    std::array<std::array<double, 2>, DIRECTIONS> t{};
    for (int32_t i = 0; i < DIRECTIONS; ++i) {
      const double theta = i * (2 * std::numbers::pi / DIRECTIONS) + std::numbers::pi / 2;
      t[static_cast<size_t>(i)] = {std::cos(theta), std::sin(theta)};
    }
    return t;
  }();
  return table;
}

}  // namespace entity_drop_detail

Entity_Drop::Entity_Drop() : Entity_Base(classInfo()) {}
Entity_Drop::~Entity_Drop() = default;

void Entity_Drop::init() { bobTick = static_cast<int32_t>(std::floor(quorant::Random::uniform() * 100)); }

double Entity_Drop::getEntityScale() const { return DROP_SCALE; }
double Entity_Drop::get_x() const { return record().x(); }
double Entity_Drop::get_y() const { return record().y(); }

const std::vector<int32_t>& Entity_Drop::render(int32_t) {
  const std::vector<int32_t>& quads = Entity_Base::render(0);
  if (!entity) return quads;
  const DropRecord drop = record();
  if (!item) item = quorant::makeRef<Item>(entity, drop.x(), drop.y(), game ? &game->access : nullptr, drop.item());
  const double fps = std::trunc(FrameRate::get());
  const double bob = std::sin(bobTick / (fps * 10 / 25)) * 4 + 9;
  item->setPosition(drop.x() / DROP_SCALE - 0.5, (drop.y() - bob / 30) / DROP_SCALE - 0.5, false);
  item->render();
  return quads;
}

void Entity_Drop::remove() {
  quorant::Ref<Entity_Drop> self(this);
  if (item) item->destroy();
  Entity_Base::remove();
}

void Entity_Drop::run() {
  using namespace entity_drop_detail;
  if (!game || !world) return;
  // The maps may hold the last reference to this view: it stays alive until the end.
  quorant::Ref<Entity_Drop> self(this);
  World& w = *world;
  const DropRecord drop = record();

  // 1. The picture near the view; nothing at all far from it.
  if (onScreen(DRAWN_MARGIN)) {
    render();
    wasOnScreen = true;
  } else {
    if (wasOnScreen) {
      wasOnScreen = false;
      if (item) item->destroy();
    }
    if (!onScreen(FROZEN_MARGIN)) return;
  }

  // 2. A counted second at the first frame of each second.
  const double fps = std::trunc(FrameRate::get());
  if (fps > 0 && quorant::Mathz::modulus(w.tick, fps) == 0) {
    drop.setLife(drop.life() + 1);
    if (drop.life() > LIFETIME_SECONDS) {
      remove();
      return;
    }
  }
  ++bobTick;

  // 4 to 6. Motion under damping.
  if (!std::isfinite(speedX) || !std::isfinite(speedY)) speedX = speedY = 0;
  drop.setX(drop.x() + speedX / 30);
  drop.setY(drop.y() + speedY / 30);
  speedX *= FrameRate::migrateDampening(0.8);
  speedY *= FrameRate::migrateDampening(0.9);
  const double x = drop.x(), y = drop.y();
  const int32_t bx = CellCoords::floor(x);
  const int32_t by = CellCoords::floor(-y);

  // 8. A record that holds no stack goes: no type, or a quantity that is no number or below 1
  // (the inventory would be offered it every frame for ever).
  Dyn quantity = drop.quantityValue();
  if (drop.tyValue().isNull() || !quantity.isNumber() || !(quantity.asFloat() >= 1)) {
    remove();
    return;
  }
  const std::string ty = drop.ty();

  // 9. Burning.
  const bool inside = bx != CellCoords::OUTSIDE && by != CellCoords::OUTSIDE;
  if (!fireproof(ty) && inside && burns(w.getFG(bx, by))) {
    game->requestSound("sizzle", x - w.worldX, y - w.worldY);
    remove();
    return;
  }

  // 10. Falling, bouncing on slime, or resting.
  bool falling = false;
  const int32_t below = CellCoords::floor(-y - FOOT);
  if (walkedThrough(w, bx, below)) {
    speedY += FrameRate::migrateAcc(1, 0.9);
    falling = true;
  } else if (speedY > BOUNCE_SPEED && w.getFG(bx, below) == "slimeb") {
    speedY = -speedY;
  } else {
    speedX = 0;
    speedY = 0;
  }

  // 11. Flowing water pushes from the higher level; bubble columns lift or pull.
  if (inside && w.water.has(bx, by)) {
    const Dyn levels = w.water.get(bx, by);
    const LiquidLevelsView liquid(levels);
    const double first = liquid.left();
    const double second = liquid.right();
    const double push = FrameRate::migrateAcc(1, 0.8);
    if (first > second) speedX += push;
    if (second > first) speedX -= push;
    Dyn column = w.states.get(bx, by);
    if (column.isNumber() && column.asFloat() == 1) {
      speedY -= FrameRate::migrateAcc(3, 0.9);
    } else if (column.isNumber() && column.asFloat() == -1 && falling) {
      speedY += FrameRate::migrateAcc(1, 0.9);
    }
  }

  // 12. Out of a solid block.
  if (!walkedThrough(w, bx, by)) unstuck(bx, by);

  // 13. Into the inventory.
  pickUp();
}

void Entity_Drop::unstuck(int32_t, int32_t) {
  using namespace entity_drop_detail;
  const DropRecord drop = record();
  const double x = drop.x(), y = drop.y();
  for (double r = FIRST_RING; r < LAST_RING; r += std::floor((r / 30 + 1) * 5)) {
    for (const auto& [c, s] : directions()) {
      if (!walkedThrough(*world, CellCoords::floor(x + r * c / 30), CellCoords::floor(-y - r * s / 30))) continue;
      drop.setX(x + UNSTUCK_STEP * c / 30);
      drop.setY(y + UNSTUCK_STEP * s / 30);
      return;
    }
  }
}

void Entity_Drop::pickUp() {
  using namespace entity_drop_detail;
  World& w = *world;
  if (w.gamemode == SPECTATOR) return;
  const DropRecord drop = record();
  if (!(std::fabs(w.worldX - drop.x()) < REACH) || !(std::fabs((w.worldY - 1) - drop.y()) < REACH)) return;
  const int32_t taken = game->addToInventory(drop.ty(), drop.quantity(), drop.damage(), drop.extra());
  if (taken >= 1) {
    game->requestSound("pop", 0, 0, 1, 1);
    drop.setQuantity(drop.quantity() - taken);
  }
  if (drop.quantity() <= 0) remove();
}

}  // namespace varnel
