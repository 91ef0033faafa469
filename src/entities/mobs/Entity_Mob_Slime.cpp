#include "entities/mobs/Entity_Mob_Slime.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "entities/mobs/MobDrawing.hpp"
#include "world/MobRecord.hpp"

namespace varnel {

namespace entity_mob_slime_detail {
constexpr double U = MobDrawing::UNIT;
const quorant::Rectangle BODY(129, 112, 32, 32);
// The squash frame for each step of the count (one step per 1/25 s in the air).
constexpr std::array<int32_t, 16> AIR_FRAMES{1, 2, 2, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 7, 7, 8};
}  // namespace entity_mob_slime_detail

Entity_Mob_Slime::Entity_Mob_Slime()
    : Entity_Mob(classInfo()),
      frameScales{{2, 2},
                  {1.790634, 2.195984},
                  {1.659363, 2.269379},
                  {1.593872, 2.337036},
                  {1.568848, 2.353012},
                  {1.593872, 2.337036},
                  {1.659363, 2.269379},
                  {1.790634, 2.195984}} {}

int32_t Entity_Mob_Slime::squashFrame(double counter, double fps) {
  return MobDrawing::hopFrame(entity_mob_slime_detail::AIR_FRAMES, counter, fps);
}

double Entity_Mob_Slime::sizeFactor(int32_t size) { return std::pow(2.0, static_cast<double>(size) - 1) * 15 * 0.015625; }

const std::vector<int32_t>& Entity_Mob_Slime::render(int32_t) {
  using namespace entity_mob_slime_detail;
  Entity_Mob::render(2);
  if (!entity) return quadPositions;
  const int32_t frame = MobDrawing::hop(*this, AIR_FRAMES, "slime");
  const double u = sizeFactor(MobRecord(record()).integerOr0(MobRecord::SIZE));
  const quorant::Point& s = frameScales[static_cast<std::size_t>(std::clamp(frame, 1, 8) - 1)];
  // The squash and the mob's mirror and baby size come before the turn.
  MobDrawing::begin(*this).translate(-16 * U, -32 * U).scale(s.x * scaleX, s.y * scaleY).scale2D(u);
  MobDrawing::turn(entityMatrix, rotation);
  MobDrawing::toSnappedPosition(*this);
  MobDrawing::part(*this, 0, BODY);
  // The flame stands on the top of the body, squashed and sized with it.
  if (MobDrawing::beginFlame(*this, 1)) {
    entityMatrix.translate(-8 * U, -16 * U).scale(2, 2).translate(0, -32 * U).scale(s.x * scaleX * u, s.y * scaleY * u);
    MobDrawing::turn(entityMatrix, rotation);
    MobDrawing::toSnappedPosition(*this);
    MobDrawing::writeFlame(*this, 1);
  }
  return quadPositions;
}

QUORANT_REGISTER_CLASS(Entity_Mob_Slime, "entities.Entity_Mob_Slime");

}  // namespace varnel
