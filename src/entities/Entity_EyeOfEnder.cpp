#include "entities/Entity_EyeOfEnder.hpp"

#include <cmath>
#include <optional>

#include "contract/GameShared.hpp"
#include "globalsave/GlobalSave.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Point.hpp"
#include "quorant/Random.hpp"
#include "quorant/Rectangle.hpp"
#include "renderers/Textures.hpp"
#include "world/FrameRate.hpp"
#include "world/World.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Entity_EyeOfEnder, "entities.Entity_EyeOfEnder");

namespace entity_eye_of_ender_detail {
// Within this of the portal on both axes the eye stops.
constexpr double NEAR_PORTAL = 1.6666666666666667;
constexpr double SIDE = 0.5333333333333333;
// The setting under which it leaves no trail.
constexpr int32_t TRAIL_OFF = 1;
}  // namespace entity_eye_of_ender_detail

Entity_EyeOfEnder::Entity_EyeOfEnder() : Entity_Base(classInfo()) {}

void Entity_EyeOfEnder::run() {
  using namespace entity_eye_of_ender_detail;
  if (!game || !world) return;
  // The maps may hold the last reference to this view: it stays alive until the end.
  quorant::Ref<Entity_EyeOfEnder> self(this);
  const double px = world->endPortal.x, py = -world->endPortal.y;
  // The heading is set once, on the first frame.
  if (timer == LIFE) {
    const double a = std::atan2(py - _y, px - _x);
    xSpeed = FrameRate::migrateSpeed(std::cos(a) * 5);
    ySpeed = FrameRate::migrateSpeed(std::sin(a) * 5);
  }
  if (GlobalSave::particles != TRAIL_OFF && quorant::Random::uniform() < 0.2)
    game->addParticles("ender", 1, 0, {_x, 0}, {_y, 0}, true);
  --timer;
  if (timer >= HOVER) {
    if (!(std::fabs(px - _x) <= NEAR_PORTAL && std::fabs(py - _y) <= NEAR_PORTAL)) {
      _x += xSpeed / 30;
      _y += ySpeed / 30;
    }
  } else if (timer < 0) {
    if (static_cast<int32_t>(quorant::Random::uniform() * 7) >= 1) game->addDrop("eoe", _x, _y, 1);
    game->addParticles("ender", 0, 10, {_x, 0}, {_y, 0}, true);
    remove();
    return;
  }
  if (onScreen(1)) render();
}

const std::vector<int32_t>& Entity_EyeOfEnder::render(int32_t) {
  using namespace entity_eye_of_ender_detail;
  const std::vector<int32_t>& quads = Entity_Base::render(1);
  if (!entity || quads.empty()) return quads;
  entityMatrix.reset();
  entityMatrix.translate(-0.26666666666666666, -0.26666666666666666);
  entityMatrix.translate(_x, _y);
  static std::vector<double> corners(18);
  quorant::Geom::quadMatrixHelper(quorant::Rectangle(0, 0, SIDE, SIDE), entityMatrix, corners);
  const quorant::Rectangle clip = Textures::getTexture("eye_of_ender");
  entity->updateQuad(quads[0], std::nullopt, quorant::Point(clip.x, clip.y),
                     quorant::Point(clip.get_width(), clip.get_height()), std::nullopt, &corners);
  return quads;
}

}  // namespace varnel
