/*
 * Draws a mob as one picture stretched over its collision box. Render looks the mob's kind up
 * through sheetRegion and hides the view when there is no picture. Otherwise it fits a unit square
 * to the box, turns that into vertices and writes them to its single quad together with the
 * colours.
 */
#include "entities/mobs/Entity_Mob_StandIn.hpp"

#include <array>
#include <cmath>

#include "quorant/Geom.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/Point.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel {

namespace entity_mob_stand_in_detail {

// The kind is only a view of its text, so an entry must name text that outlives the table, such as
// a literal.
struct StandingPicture {
  std::string_view kind;
  quorant::Rectangle region;
};

// The first frame of the pictures on the mob sheet of each kind still drawn so: none today, as
// every kind of the table draws itself; a kind added later starts here.
const std::array<StandingPicture, 0> PICTURES{};

}  // namespace entity_mob_stand_in_detail

Entity_Mob_StandIn::Entity_Mob_StandIn() : Entity_Mob(classInfo()) {}
// Lets an object carry another registry entry's class info while drawing in the same way.
Entity_Mob_StandIn::Entity_Mob_StandIn(const quorant::ClassInfo* cls) : Entity_Mob(cls) {}

std::optional<quorant::Rectangle> Entity_Mob_StandIn::sheetRegion(std::string_view kind, int32_t) {
  using namespace entity_mob_stand_in_detail;
  // Kinds are compared exactly and the first match wins. The frame has no part in the choice, and
  // the caller gets a copy of the region, not the table's own.
  for (const StandingPicture& p : PICTURES)
    if (p.kind == kind) return p.region.clone();
  return std::nullopt;
}

const std::vector<int32_t>& Entity_Mob_StandIn::render(int32_t) {
  Entity_Mob::render(1);
  if (!entity || quadPositions.empty() || !game || !world) return quadPositions;
  MobRecord mob(record());
  std::optional<quorant::Rectangle> region = sheetRegion(mob.type(), currentFrame);
  if (!region) {
    // The quad is still held, so its index is returned as usual.
    hideRendering();
    return quadPositions;
  }
  // The collision box already holds the baby's size.
  const quorant::Rectangle box = mobCollisionBounds(*game, id);
  // Written with 1.0 because 1 / 6 in whole numbers would be 0.
  const double feetY = movieY + 1.0 / 6;
  // Scaling comes before moving, so the position is not scaled: for a box of 0.6 by 1.8 the corner
  // (1, 1) lands 0.6 and 1.8 from the box's own corner.
  entityMatrix.reset().scale(box.get_width(), box.get_height()).translate(movieX + box.x, feetY + box.y);
  // The facing goes in as a flag and not as a negative width, so the matrix describes the same box
  // both ways.
  quorant::Geom::quadMatrixHelper(quorant::Rectangle(0, 0, 1, 1), entityMatrix, vertices_, scaleX < 0);
  // The first four numbers of the colour transform multiply, with the view's alpha folded into the
  // fourth; the last four are added and come in 255ths, so 51 becomes 0.2.
  const quorant::QuadPoolEntity::AttribValues attribs{
      {"texBlend", blendMob},
      {"color", quorant::Mathz::repeatArray(std::vector<double>{colorTransform[0], colorTransform[1], colorTransform[2],
                                                                colorTransform[3] * alpha},
                                            6, false)},
      {"colorOffset", quorant::Mathz::repeatArray(std::vector<double>{colorTransform[4] / 255, colorTransform[5] / 255,
                                                                      colorTransform[6] / 255, colorTransform[7] / 255},
                                                  6, false)}};
  entity->updateQuad(quadPositions.front(), std::nullopt, quorant::Point(region->x, region->y),
                     quorant::Point(region->get_width(), region->get_height()), std::nullopt, &vertices_, nullptr,
                     &attribs);
  return quadPositions;
}

QUORANT_REGISTER_CLASS(Entity_Mob_StandIn, "entities.Entity_Mob_StandIn", false);

}  // namespace varnel
