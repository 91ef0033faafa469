/*
 * Draws the sheep in four fixed quad slots, with three tables turning the animation frame into a
 * body column, a fleece column and a head offset. The record decides whether the fleece shows and
 * in what tint, and drawing an unsheared sheep may write a repaired colour back to it. The
 * mustache and the flame share the head offset, so both follow the head.
 */
#include "entities/mobs/Entity_Mob_Sheep.hpp"

#include <array>
#include <string>

#include "blockdata/Colors.hpp"
#include "entities/mobs/Entity_Mob_Wolf.hpp"
#include "entities/mobs/MobDrawing.hpp"
#include "renderers/Textures.hpp"
#include "world/MobRecord.hpp"

namespace varnel {

namespace entity_mob_sheep_detail {
constexpr double U = MobDrawing::UNIT;
constexpr double SIZE = 2.4;
// Frame 1 stands, 2 and 3 walk, 4 and 5 graze.
constexpr std::array<int32_t, 6> FRAMES{0, 0, 1, 2, 3, 4};
constexpr std::array<int32_t, 6> WOOL_FRAMES{0, 0, 0, 0, 1, 2};
// Positive values lower the head and negative ones raise it: frame 2 lifts it by 1, frame 4 drops
// it by 7.
constexpr std::array<int32_t, 6> MUSTACHE_OFFSET{0, 0, -1, 0, 7, 6};
constexpr std::string_view DEFAULT_WOOL = "white";
}  // namespace entity_mob_sheep_detail

Entity_Mob_Sheep::Entity_Mob_Sheep() : Entity_Mob(classInfo()) {}

int32_t Entity_Mob_Sheep::column(int32_t frame) { return MobDrawing::tableAt(entity_mob_sheep_detail::FRAMES, frame); }
int32_t Entity_Mob_Sheep::woolColumn(int32_t frame) {
  return MobDrawing::tableAt(entity_mob_sheep_detail::WOOL_FRAMES, frame);
}
int32_t Entity_Mob_Sheep::headDrop(int32_t frame) {
  return MobDrawing::tableAt(entity_mob_sheep_detail::MUSTACHE_OFFSET, frame);
}

const std::vector<int32_t>& Entity_Mob_Sheep::render(int32_t) {
  using namespace entity_mob_sheep_detail;
  Entity_Mob::render(4);
  if (!entity) return quadPositions;
  MobRecord sheep(record());
  MobDrawing::begin(*this).translate(-11 * U, -17 * U);
  MobDrawing::closeChain(*this, SIZE);
  MobDrawing::part(*this, 0, quorant::Rectangle(22.0 * column(currentFrame), 78, 22, 17));

  if (sheep.isSet(MobRecord::SHEARED)) {
    MobDrawing::hide(*this, 1);
  } else {
    std::optional<std::string> wool = sheep.get(MobRecord::COLOR);
    // The repair needs a record to write to; without one, the colour goes to the tint as it was
    // read. A sheared sheep skips this branch, so its colour is left as it is.
    if (sheep.exists() && (!wool || !Colors::colors.has(*wool))) {
      sheep.set(MobRecord::COLOR, quorant::Dyn(DEFAULT_WOOL));
      wool = std::string(DEFAULT_WOOL);
    }
    // The standing fleece is shifted up one texel less than the body, so it sits one sheet texel
    // lower in frame 1. Frames 1 to 3 share fleece column 0.
    MobDrawing::begin(*this).translate(-11 * U, -(currentFrame == 1 ? 16 : 17) * U);
    MobDrawing::closeChain(*this, SIZE);
    MobDrawing::part(*this, 1, quorant::Rectangle(22.0 * woolColumn(currentFrame), 95, 22, 17), nullptr, nullptr,
                     Entity_Mob_Wolf::collarTint(wool));
  }

  // Read outside the cap check because the flame needs it too. In frame 4 it is 7, so the
  // mustache's last shift is -20 U instead of -27 U and the flame's is -37.3 U instead of -44.3 U.
  const int32_t m = headDrop(currentFrame);
  if (!MobDrawing::wearsOnHead(*this, "MustacheCap")) {
    MobDrawing::hide(*this, 2);
  } else {
    MobDrawing::begin(*this).translate(-8 * U, -8 * U).scale(1.53, 1.53).translate(-0.72, -(27 - m) * U);
    MobDrawing::closeChain(*this, 1);
    MobDrawing::atlasPart(*this, 2, Textures::getTexture("mustache"));
  }
  MobDrawing::flame(*this, 3, MobDrawing::SMALL_FLAME_SCALE, -44.0 / 75, -(44.3 - m) * U);
  return quadPositions;
}

QUORANT_REGISTER_CLASS(Entity_Mob_Sheep, "entities.Entity_Mob_Sheep");

}  // namespace varnel
