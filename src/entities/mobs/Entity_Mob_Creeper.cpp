/*
 * Draws the creeper part by part into nine quads: legs turned and placed from a table by
 * currentFrame, the body at one fixed place, then three aura pieces, filled or hidden by the
 * record's charged mark, and the flame. The aura's texture coordinates come from auraUvs, which
 * needs only the piece and the world's tick, so the sliding keeps no state between drawings.
 */
#include "entities/mobs/Entity_Mob_Creeper.hpp"

#include <array>

#include "entities/mobs/MobDrawing.hpp"
#include "world/MobRecord.hpp"
#include "world/World.hpp"

namespace varnel {

namespace entity_mob_creeper_detail {
constexpr double U = MobDrawing::UNIT;
const quorant::Rectangle FRONT_LEG(55, 3, 4, 3);  // legs 0 and 1
const quorant::Rectangle BACK_LEG(55, 0, 4, 3);   // legs 2 and 3
const quorant::Rectangle BODY(48, 0, 7, 18);
const quorant::Rectangle AURA(96, 0, 32, 32);
constexpr double PART_SCALE = 2.4;
constexpr double FLAME_SCALE = MobDrawing::SMALL_FLAME_SCALE;
// One aura texel spans 2.43 thirtieths; the pattern slides one tile every 200 ticks.
constexpr double AURA_TEXEL = 2.43;
constexpr double AURA_TILE = 1.0 / 32;
constexpr double AURA_TICKS_PER_TILE = 200;

// Frame 1 stands; 2 to 5 walk. Legs 0 and 2 at one end of the body, 1 and 3 at the other.
const MobLegs<5> LEGS{{{
    {{-8.5, -8.9, -8.7, -8.4, -8.7}, {-3.6, -4.9, -4.5, -3.8, -4.5}, {0, 15, 7.5, 0, 7.5}},
    {{8.8, 9.0, 9.5, 9.5, 9.5}, {-3.5, -3.6, -4.2, -4.9, -4.2}, {0, 0, -7.5, -15, -7.5}},
    {{-8.5, -8.4, -8.7, -8.9, -8.7}, {-3.6, -3.8, -4.5, -4.9, -4.5}, {0, 0, 7.5, 15, 7.5}},
    {{8.8, 9.5, 9.5, 9.0, 9.5}, {-3.5, -4.9, -4.2, -3.6, -4.2}, {0, -15, -7.5, 0, -7.5}},
}}};

// The aura's three pieces over head, torso and legs (thirtieths).
const quorant::Rectangle AURA_PIECES[3] = {
    {-10.5, -52.8, 22.5, 20.8},
    {-6.4, -33.0, 13.1, 24.1},
    {-15.4, -8.9, 31.6, 9.3},
};
}  // namespace entity_mob_creeper_detail

Entity_Mob_Creeper::Entity_Mob_Creeper() : Entity_Mob(classInfo()) {}

const MobLegs<5>& Entity_Mob_Creeper::legs() { return entity_mob_creeper_detail::LEGS; }

void Entity_Mob_Creeper::auraUvs(const quorant::Rectangle& piece, int32_t tick, std::vector<double>& out) {
  using namespace entity_mob_creeper_detail;
  const double slide = tick / AURA_TICKS_PER_TILE;
  // Measured from the creeper's own origin, not from each piece's corner, so the pattern runs on
  // unbroken from one piece to the next. At tick 50 the slide is 0.25, and x -6.4 gives -6.4 /
  // 2.43 / 32 + 0.25, about 0.168.
  const auto at = [slide](double c) { return c / AURA_TEXEL * AURA_TILE + slide; };
  const double x0 = at(piece.x), x1 = at(piece.x + piece.get_width());
  const double y0 = at(piece.y), y1 = at(piece.y + piece.get_height());
  // The corners in the order the quad's vertices come: A, C, B, B, C, D.
  out.assign({x0, y0, x0, y1, x1, y0, x1, y0, x0, y1, x1, y1});
}

const std::vector<int32_t>& Entity_Mob_Creeper::render(int32_t) {
  using namespace entity_mob_creeper_detail;
  Entity_Mob::render(9);
  if (!entity) return quadPositions;
  for (std::size_t i = 0; i < 4; ++i) {
    const LegPose p = LEGS.pose(i, currentFrame);
    // Moved by half its 4 by 3 cut first, so the leg turns and grows about its middle, and the
    // table's x and y say where that middle goes.
    MobDrawing::turn(MobDrawing::begin(*this).translate(-2 * U, -1.5 * U), p.rotation)
        .scale(PART_SCALE, PART_SCALE)
        .translate(p.x * U, p.y * U);
    MobDrawing::closeChain(*this, 1);
    MobDrawing::part(*this, i, i < 2 ? FRONT_LEG : BACK_LEG);
  }
  MobDrawing::begin(*this).scale(PART_SCALE, PART_SCALE).translate(-7.9 * U, -50.3 * U);
  MobDrawing::closeChain(*this, 1);
  MobDrawing::part(*this, 4, BODY);

  const bool charged = MobRecord(record()).isSet(MobRecord::CHARGED);
  for (std::size_t k = 0; k < 3; ++k) {
    if (!charged) {
      // The quads are the creeper's whether it is charged or not, so an uncharged one hides them
      // at each drawing; an aura drawn earlier could otherwise stay.
      MobDrawing::hide(*this, 5 + k);
      continue;
    }
    const quorant::Rectangle& piece = AURA_PIECES[k];
    MobDrawing::begin(*this).translate(piece.x * U, piece.y * U);
    MobDrawing::closeChain(*this, 1);
    auraUvs(piece, world ? world->tick : 0, uvs_);
    // The quad takes the piece's size instead of the 32 by 32 cut's, to match the coordinates
    // worked out from the same piece.
    const quorant::Rectangle rectangle(0, 0, piece.get_width() * U, piece.get_height() * U);
    MobDrawing::part(*this, 5 + k, AURA, &rectangle, &uvs_);
  }
  MobDrawing::flame(*this, 8, FLAME_SCALE, 0, -58 * U);
  return quadPositions;
}

QUORANT_REGISTER_CLASS(Entity_Mob_Creeper, "entities.Entity_Mob_Creeper");

}  // namespace varnel
