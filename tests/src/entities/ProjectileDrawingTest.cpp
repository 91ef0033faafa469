// How a shot is drawn into the pool "projectile": each kind's turn of its picture, the snap to
// whole pixels toward zero, and the upright flame over a burning shot, gone the frame it enters
// water, flickering at most every second tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "entities/Entity_Projectile.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Matrix4.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Vector3.hpp"
#include "renderers/EntityPool.hpp"
#include "src/app/GameFixture.hpp"
#include "src/entities/ShotMaps.hpp"
#include "world/ProjectileRecord.hpp"
#include "world/World.hpp"

namespace {
namespace projectile_drawing {

using quorant::Dyn;
using P = varnel::ProjectileRecord;
constexpr double PI = std::numbers::pi;

class ProjectileDrawing : public varnel_test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    varnel::Game::set_fps(50);
    varnel_test::fixRandom(0.6);
  }
  // A shot of the kind at rest at (x, y), heading `rotation`, with its view; the id is its kind.
  varnel::Entity_Projectile& shot(std::string_view kind, double x, double y, double rotation,
                                  std::initializer_list<std::pair<std::string_view, Dyn>> more = {}) {
    Dyn& map = varnel_test::shotMap(*world, kind);
    Dyn record = Dyn::record({{P::X, x}, {P::Y, y}, {P::ROTATION, rotation}, {P::TYPE, "bone"}});
    for (const auto& [key, value] : more) record.set(key, value);
    const std::string id(kind);
    world->entities.remove(id);
    map.set(id, record);
    game->entityLogicProjectile(kind, map, id, record);
    return dynamic_cast<varnel::Entity_Projectile&>(world->entities.get(id).object());
  }
  const quorant::QuadPoolEntity& pool() const { return *game->worldView.entityPools.at("projectile")->entity; }
  std::vector<double> corners(const varnel::Entity_Projectile& view, int quad) const {
    const std::vector<double>& v = pool().vertices();
    const size_t at = static_cast<size_t>(view.quadPositions[static_cast<size_t>(quad)]) * 18;
    return std::vector<double>(v.begin() + static_cast<std::ptrdiff_t>(at),
                               v.begin() + static_cast<std::ptrdiff_t>(at + 18));
  }
  // The direction of the quad's first edge.
  static double edgeAngle(const std::vector<double>& c) { return std::atan2(c[4] - c[1], c[3] - c[0]); }
};

// The difference of two angles, folded into (-pi, pi].
double apart(double a, double b) { return std::remainder(a - b, 2 * PI); }

TEST_F(ProjectileDrawing, EachKindTurnsItsPictureItsOwnWayFromItsHeading) {
  // The engine's turn about (0, 0, -1) by `a`, measured on the same first edge of an unturned quad.
  const quorant::Rectangle square(0, 0, 16.0 / 30, 16.0 / 30);
  const auto turned = [&](double a) {
    quorant::Matrix4 m;
    m.rotate(a, quorant::Vector3(0, 0, -1));
    return edgeAngle(quorant::Geom::quadMatrixHelper(square, m));
  };
  struct Row {
    std::string_view kind;
    double turn;
  };
  for (const Row row : {Row{P::ARROW, 3 * PI / 4}, Row{P::SPEAR, PI / 4}, Row{P::SHURIKEN, 5 * PI / 4},
                        Row{P::SNOWBALL, 5 * PI / 4}, Row{P::FIREBALL, 5 * PI / 4}}) {
    for (double heading : {0.0, PI / 4, PI / 2}) {
      auto& view = shot(row.kind, 5.5, -15, heading);
      view.render();
      EXPECT_NEAR(apart(edgeAngle(corners(view, 0)), turned(row.turn + heading)), 0, 1e-9)
          << row.kind << " " << heading;
    }
  }
  // A flying shuriken spins.
  auto& spinning = shot(P::SHURIKEN, 5.5, -15, 0, {{P::SPEED_X, 6.0}, {P::SPEED_Y, -2.0}});
  spinning.run();
  EXPECT_DOUBLE_EQ(spinning.record().get_rotation(), 0.8);
}

TEST_F(ProjectileDrawing, ThePositionSnapsToWholePixelsTowardZero) {
  struct Row {
    double x;
    double drawnLike;
  };
  const auto drawnAt = [&](double x) {
    auto& view = shot(P::ARROW, x, -15, 0);
    view.render();
    return corners(view, 0);
  };
  for (const Row row : {Row{-0.01, 0}, Row{0.049, 1.0 / 30}, Row{-0.05, -1.0 / 30}}) {
    const std::vector<double> a = drawnAt(row.x);
    const std::vector<double> b = drawnAt(row.drawnLike);
    for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1e-12) << row.x << " " << i;
  }
}

TEST_F(ProjectileDrawing, AFlameStandsUprightOverABurningShotAndGoesTheFrameItEntersWater) {
  auto& arrow = shot(P::ARROW, 5.5, -15, PI / 3, {{P::FLAME, 1}});
  world->tick = 1;
  arrow.render();
  EXPECT_EQ(arrow.randomTexture, "1") << "an odd tick keeps the frame";
  const std::vector<double> flame = corners(arrow, 1);
  double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
  for (size_t k = 0; k < 6; ++k) {
    left = std::min(left, flame[k * 3]), right = std::max(right, flame[k * 3]);
    top = std::min(top, flame[k * 3 + 1]), bottom = std::max(bottom, flame[k * 3 + 1]);
  }
  EXPECT_NEAR(left, 5.5 - 8.0 / 30, 1e-9);
  EXPECT_NEAR(right, 5.5 + 8.0 / 30, 1e-9);
  EXPECT_NEAR(top, -15 - 16.0 / 30, 1e-9);
  EXPECT_NEAR(bottom, -15, 1e-9);
  world->tick = 2;
  arrow.render();
  EXPECT_EQ(arrow.randomTexture, "3");

  // Into water: the same frame draws no flame.
  world->setFG(5, 15, "wr");
  arrow.record().set_speedX(0.5);
  arrow.run();
  EXPECT_FALSE(arrow.record().get_flame());
  const std::vector<double> out = corners(arrow, 1);
  for (size_t k = 1; k < 6; ++k) {
    EXPECT_EQ(out[k * 3], out[0]);
    EXPECT_EQ(out[k * 3 + 1], out[1]);
  }
}

}  // namespace projectile_drawing
}  // namespace
