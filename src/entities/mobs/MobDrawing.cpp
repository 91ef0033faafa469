#include "entities/mobs/MobDrawing.hpp"

#include <cctype>
#include <cmath>
#include <limits>
#include <string>

#include "app/Game.hpp"
#include "entities/Entity_Mob.hpp"
#include "quorant/Geom.hpp"
#include "quorant/Point.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Random.hpp"
#include "render/Textures.hpp"
#include "world/World.hpp"

namespace varnel {

namespace mob_drawing_detail {

constexpr int VERTICES = 6;

// The buffers every quad is written from, grown once and rewritten in place.
struct Buffers {
  std::vector<double> vertices;
  quorant::QuadPoolEntity::AttribValues mobAttributes{
      {"color", std::vector<double>(4 * VERTICES, 1)},
      {"colorOffset", std::vector<double>(4 * VERTICES, 0)},
      {"texBlend", std::vector<double>(VERTICES, 1)},
  };
  quorant::QuadPoolEntity::AttribValues flameAttributes{
      {"color", std::vector<double>(4 * VERTICES, 1)},
      {"texBlend", std::vector<double>(VERTICES, 0)},
  };
};

Buffers& buffers() {
  static Buffers b;
  return b;
}

void repeat4(std::vector<double>& out, double a, double b, double c, double d) {
  for (int v = 0; v < VERTICES; ++v) {
    out[4 * v] = a;
    out[4 * v + 1] = b;
    out[4 * v + 2] = c;
    out[4 * v + 3] = d;
  }
}

}  // namespace mob_drawing_detail

bool MobDrawing::nameIs(std::string_view name, std::string_view lowerWord) {
  if (name.size() != lowerWord.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(name[i])) != static_cast<unsigned char>(lowerWord[i])) return false;
  return true;
}

int32_t MobDrawing::quadAt(const Entity_Mob& mob, std::size_t slot) {
  return slot < mob.quadPositions.size() ? mob.quadPositions[slot] : 0;
}

quorant::Matrix4& MobDrawing::begin(Entity_Mob& mob) { return mob.entityMatrix.reset(); }

quorant::Matrix4& MobDrawing::turn(quorant::Matrix4& m, double degrees) {
  return m.rotate2D(-degrees / 180 * std::numbers::pi);
}

double MobDrawing::snap(double v, double zoom) {
  if (!(zoom > 0) || !std::isfinite(v)) return v;
  const double scaled = std::floor(zoom * v);
  // Far outside any view the pixel count no longer fits an int; it stays where it is.
  if (std::fabs(scaled) >= static_cast<double>(std::numeric_limits<int32_t>::max())) return v;
  return static_cast<double>(static_cast<int32_t>(scaled)) / zoom;
}

quorant::Matrix4& MobDrawing::toSnappedPosition(Entity_Mob& mob) {
  const double zoom = mob.game ? mob.game->zoom : 0;
  return mob.entityMatrix.translate(snap(mob.movieX, zoom), snap(mob.movieY, zoom));
}

quorant::Matrix4& MobDrawing::closeChain(Entity_Mob& mob, double k) {
  turn(mob.entityMatrix, mob.rotation).scale(k * mob.scaleX, k * mob.scaleY);
  return toSnappedPosition(mob);
}

void MobDrawing::part(Entity_Mob& mob, std::size_t slot, const quorant::Rectangle& region,
                      const quorant::Rectangle* rectangle, const std::vector<double>* uvs,
                      const std::array<double, 3>& tint) {
  using namespace mob_drawing_detail;
  if (!mob.entity) return;
  Buffers& b = buffers();
  const quorant::Rectangle own(0, 0, region.get_width() * UNIT, region.get_height() * UNIT);
  quorant::Geom::quadMatrixHelper(rectangle ? *rectangle : own, mob.entityMatrix, b.vertices);
  const std::array<double, 8>& t = mob.colorTransform;
  const double a = mob.alpha;
  repeat4(b.mobAttributes.find("color")->second, t[0] * tint[0], t[1] * tint[1], t[2] * tint[2], t[3] * a);
  repeat4(b.mobAttributes.find("colorOffset")->second, t[4] / 255 * a, t[5] / 255 * a, t[6] / 255 * a,
          t[7] / 255 * a);
  mob.entity->updateQuad(quadAt(mob, slot), std::nullopt, quorant::Point(region.x, region.y),
                         quorant::Point(region.get_width(), region.get_height()), std::nullopt, &b.vertices, uvs,
                         &b.mobAttributes);
}

void MobDrawing::hide(Entity_Mob& mob, std::size_t slot) {
  if (mob.entity) mob.entity->updateQuad(quadAt(mob, slot), std::nullopt, quorant::Point(0, 0), quorant::Point(0, 0));
}

void MobDrawing::rollFireTexture(Entity_Mob& mob) {
  if (!mob.world || mob.world->tick % 2 != 0) return;
  mob.randomFireTexture = std::to_string(static_cast<int32_t>(std::floor(quorant::Random::uniform() * 4)) + 1);
}

bool MobDrawing::beginFlame(Entity_Mob& mob, std::size_t slot) {
  if (!mob.fire) {
    hide(mob, slot);
    return false;
  }
  rollFireTexture(mob);
  begin(mob);
  return true;
}

void MobDrawing::flame(Entity_Mob& mob, std::size_t slot, double s, double fx, double fy) {
  if (!beginFlame(mob, slot)) return;
  mob.entityMatrix.translate(-8 * UNIT, -8 * UNIT).scale(s, s).translate(fx, fy);
  closeChain(mob, 1);
  writeFlame(mob, slot);
}

void MobDrawing::writeFlame(Entity_Mob& mob, std::size_t slot) {
  using namespace mob_drawing_detail;
  if (!mob.entity) return;
  Buffers& b = buffers();
  const quorant::Rectangle region = Textures::getTexture("fire", mob.randomFireTexture);
  quorant::Geom::quadMatrixHelper(quorant::Rectangle(0, 0, 16 * UNIT, 16 * UNIT), mob.entityMatrix, b.vertices);
  repeat4(b.flameAttributes.find("color")->second, 1, 1, 1, mob.colorTransform[3] * mob.alpha);
  mob.entity->updateQuad(quadAt(mob, slot), std::nullopt, quorant::Point(region.x, region.y),
                         quorant::Point(region.get_width(), region.get_height()), std::nullopt, &b.vertices, nullptr,
                         &b.flameAttributes);
}

}  // namespace varnel
