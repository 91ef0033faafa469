#include "entities/Entity_Raft.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "blockdata/BlockTraits.hpp"
#include "contract/GameShared.hpp"
#include "contract/PlayerControls.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Point.hpp"
#include "quorant/Random.hpp"
#include "quorant/Rectangle.hpp"
#include "renderers/Textures.hpp"
#include "world/CellCoords.hpp"
#include "world/FrameRate.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

QUORANT_REGISTER_CLASS(Entity_Raft, "entities.Entity_Raft");

namespace raft_detail {
constexpr int32_t CREATIVE = 1;
constexpr double FULL_DAMAGE = 3;
// The seat: the rider's feet stand two thirds of a block below the raft's middle.
constexpr double SEAT = 2.0 / 3;
// A landing harder than these breaks the raft.
constexpr double CRASH_FALL = 12;
constexpr double CRASH_SLIDE = 5;
constexpr double SPLASH_SPEED = 3;
// The picture: 32 x 16 texels doubled, centred on the raft's position.
constexpr double WIDTH = 32.0 / 30;
constexpr double HEIGHT = 16.0 / 30;

const std::string& cell(const World& w, double x, double y) {
  return w.getFG(CellCoords::floor(x), CellCoords::floor(-y));
}
// Whether a cell beside the raft stops it: anything solid but liquids, seaweed and lily pads.
bool obstacle(const std::string& id) {
  return !BlockTraits::isTrue(id, BlockProp::LIQUID) && id != "sw" && id != "lp" &&
         !BlockTraits::isSet(id, BlockProp::WALK_THROUGH_BLOCK_HIT);
}
// Whether the raft falls through a cell.
bool fallsThrough(const std::string& id) {
  return BlockTraits::isSet(id, BlockProp::WALK_THROUGH_BLOCK_HIT) || id == "lp";
}
int32_t bambooCount() { return 3 + static_cast<int32_t>(quorant::Random::uniform() * 3); }
}  // namespace raft_detail

Entity_Raft::Entity_Raft() : Entity_Base(classInfo()) {}

double Entity_Raft::get_x() const { return record().x(); }
double Entity_Raft::get_y() const { return record().y(); }

Dyn Entity_Raft::getField(std::string_view name) const {
  if (name == "maxSpeed") return Dyn(maxSpeed);
  if (name == "hitTimer") return Dyn(hitTimer);
  if (name == "damag") return Dyn(damag);
  if (name == "tilt") return Dyn(tilt);
  if (name == "rotation") return Dyn(rotation);
  return Dyn();
}
void Entity_Raft::setField(std::string_view name, Dyn value) {
  if (!value.isNumber()) return;
  if (name == "maxSpeed") maxSpeed = value.asFloat();
  if (name == "hitTimer") hitTimer = RecordFields::integer(value);
  if (name == "damag") damag = value.asFloat();
  if (name == "tilt") tilt = value.asFloat();
  if (name == "rotation") rotation = value.asFloat();
}
std::vector<std::string> Entity_Raft::fieldNames() const {
  return {"maxSpeed", "hitTimer", "damag", "tilt", "rotation"};
}

void Entity_Raft::breakApart(double dropY, bool dropsInCreative) {
  World& w = *world;
  const RaftRecord r = record();
  if (dropsInCreative || w.gamemode != raft_detail::CREATIVE)
    game->addDrop("bb", r.x(), dropY, raft_detail::bambooCount());
  if (w.riding == id) w.riding.clear();
  remove();
}

void Entity_Raft::run() {
  using namespace raft_detail;
  if (!game || !world) return;
  // The maps may hold the last reference to this view: it stays alive until the end.
  quorant::Ref<Entity_Raft> self(this);
  World& w = *world;
  const RaftRecord r = record();
  // A saved raft lost in the numbers would never come into view, and its rider could never get
  // off: it goes. Speeds that are no numbers stop it.
  if (!std::isfinite(r.x()) || !std::isfinite(r.y())) {
    if (w.riding == id) w.riding.clear();
    remove();
    return;
  }
  if (!std::isfinite(r.xSpeed())) r.set_xSpeed(0);
  if (!std::isfinite(r.ySpeed())) r.set_ySpeed(0);
  if (!onScreen(2)) return;

  if (--hitTimer <= 0) {
    damag = std::min(damag + 1, FULL_DAMAGE);
    hitTimer = static_cast<int32_t>(FrameRate::get() * 2.4);
  }
  tilt += FrameRate::migrateAcc(-rotation / 10, 0.93);
  tilt *= FrameRate::migrateDampening(0.93);
  rotation += FrameRate::migrateSpeed(tilt);

  if (w.tick % 10 == 0) {
    const std::string& here = cell(w, r.x(), r.y());
    if (here == "la" || here == "ad") {
      damag = 0;
      game->requestSound("sizzle", r.x() - w.worldX, r.y() - w.worldY);
      game->addParticles("smoke", 1, 1, {r.x() - 0.5, 0.5}, {r.y() - 0.5, 0.5});
    } else if (here == "ct") {
      damag = 0;
    }
  }
  if (damag <= 0) {
    breakApart(r.y() - 0.5, false);
    return;
  }

  double xSpeed = r.xSpeed();
  double ySpeed = r.ySpeed();
  const double row = -r.y();
  if (obstacle(w.getFG(CellCoords::floor(r.x() - 1), CellCoords::floor(row)))) xSpeed = std::max(xSpeed, 0.0);
  if (obstacle(w.getFG(CellCoords::floor(r.x() + 1), CellCoords::floor(row)))) xSpeed = std::min(xSpeed, 0.0);

  const std::string& own = cell(w, r.x(), r.y());
  if (BlockTraits::isTrue(own, BlockProp::LIQUID) || own == "sw") {
    if (std::fabs(xSpeed) > SPLASH_SPEED) {
      const double sx = r.x() + (quorant::Random::uniform() * 10 - 5) / 30;
      const double sy = r.y() + (quorant::Random::uniform() * 10 - 5) / 30;
      game->addParticles("water", 1, 0, {sx, 0}, {sy, 0});
    }
    rotation += (static_cast<int32_t>(quorant::Random::uniform() * 9) - 4) / 5.0;
    ySpeed -= FrameRate::migrateAcc(2, 0.9);
  } else if (fallsThrough(own)) {
    ySpeed += FrameRate::migrateAcc(2, 0.9);
  } else {
    const std::string& below = w.getFG(CellCoords::floor(r.x()), CellCoords::floor(0.5 - (r.y() + 2.0 / 3)));
    if (fallsThrough(below)) {
      xSpeed *= FrameRate::migrateDampening(0.9);
      ySpeed += FrameRate::migrateAcc(2, 0.9);
    } else if (std::fabs(ySpeed) > CRASH_FALL || std::fabs(xSpeed) > CRASH_SLIDE) {
      r.set_xSpeed(xSpeed);
      r.set_ySpeed(ySpeed);
      breakApart(r.y(), true);
      return;
    } else {
      ySpeed = 0;
      xSpeed *= FrameRate::migrateDampening(0.7);
    }
  }
  xSpeed *= FrameRate::migrateDampening(0.99);
  ySpeed *= FrameRate::migrateDampening(0.9);
  r.set_x(r.x() + std::clamp(xSpeed, -maxSpeed * 0.5, maxSpeed * 0.5) / 30);
  r.set_y(r.y() + ySpeed / 30);
  r.set_xSpeed(xSpeed);
  r.set_ySpeed(ySpeed);
  ride(r);
  render();
}

// The two sides of riding agree every frame: the player rides this raft only while both say so.
void Entity_Raft::ride(const RaftRecord& r) {
  World& w = *world;
  if (r.riddenByPlayer() && w.riding == id) {
    w.worldX = r.x();
    w.worldY = r.y() + raft_detail::SEAT;
    game->resetCamera();
    const double push = FrameRate::migrateAcc(0.4, 0.99);
    // Keys act on the next frame's step.
    const PlayerControls keys = game->playerControls();
    if (keys.rightKey) r.set_xSpeed(std::min(maxSpeed, r.xSpeed() + push));
    if (keys.leftKey) r.set_xSpeed(std::max(-maxSpeed, r.xSpeed() - push));
    if (keys.upKey) {
      // The walking player's speeds run the other way: he keeps moving the raft's way.
      w.ySpeed = r.ySpeed();
      w.xSpeed = -0.7 * r.xSpeed();
      w.riding.clear();
      r.set_riddenBy(Dyn());
    }
  } else if (r.riddenByPlayer()) {
    r.set_riddenBy(Dyn());
  } else if (w.riding == id) {
    w.riding.clear();
  }
}

const std::vector<int32_t>& Entity_Raft::render(int32_t) {
  using namespace raft_detail;
  const std::vector<int32_t>& quads = Entity_Base::render(1);
  if (!entity || quads.empty() || !game) return quads;
  const RaftRecord r = record();
  const double zoom = game->zoom;
  entityMatrix.reset();
  entityMatrix.translate(-16.0 / 30, -8.0 / 30);
  entityMatrix.scale2D(2);
  entityMatrix.rotate2D(-rotation * std::numbers::pi / 180);
  entityMatrix.translate(std::floor(r.x() * zoom) / zoom, std::floor(r.y() * zoom) / zoom);
  static std::vector<double> corners(18);
  quorant::Geom::quadMatrixHelper(quorant::Rectangle(0, 0, WIDTH, HEIGHT), entityMatrix, corners);
  const quorant::Rectangle& clip = Textures::getTexture("raft");
  entity->updateQuad(quads[0], std::nullopt, quorant::Point(clip.x, clip.y),
                     quorant::Point(clip.get_width(), clip.get_height()), std::nullopt, &corners);
  return quads;
}

}  // namespace varnel
