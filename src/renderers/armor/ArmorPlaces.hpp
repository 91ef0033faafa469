// Where the worn parts sit on a skinned figure (the spawn skin, another party member) in each of
// its poses: one column per pose, and the seven columns of the walk by its skin frame (1 to 5 the
// walk, 6 and 7 the sneak walk). Values are in 1.5 / zoom units from the feet and degrees; the
// order of the parts is `ArmorOffset`'s.
//
// A column writes x, y and the turn of the parts it places; the helmet's x and the turns of the
// helmet and the chestplate are never written (they keep what they hold, 0 from the start). A part
// a column leaves out keeps the values of the last pose that placed it, and a column may hide
// parts (a seated figure shows its helmet only).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "renderers/armor/ArmorOffset.hpp"

namespace varnel::armor_places {

struct Place {
  double x, y, rotation;
};
using Places = std::array<Place, ArmorOffset::PARTS>;

// By part: bit p set for part p.
constexpr uint8_t ALL_PARTS = 0b111111;
constexpr uint8_t part(std::size_t p) { return static_cast<uint8_t>(1u << p); }

struct Column {
  Places places;
  uint8_t placed = ALL_PARTS;  // the parts whose values the column writes
  uint8_t hidden = 0;          // the parts it hides
};

// Standing (and mining), hurt, jumping, sitting on a mob or a raft, seated in a cart.
constexpr Column STAND{{{{0, -36.6, 0}, {0, -17.0, 0}, {-2.9, -8.9, 0}, {2.8, -8.9, 0}, {-5, -3, 90}, {4.7, -3, -90}}}};
constexpr Column HURT{
    {{{0, -37.7, 0}, {0, -17.0, 0}, {-2.7, -11.5, 30}, {3.2, -10.9, -15}, {-5.3, -5, 90}, {5.4, -5, -90}}}};
constexpr Column JUMP{
    {{{0, -38.8, 0}, {0, -17.5, 0}, {-6.1, -8, 30}, {3.1, -10, -45}, {-9.7, -3.1, 90}, {8.9, -6, 0}}}};
constexpr Column SIT{{{{0, -36.1, 0}, {-0.8, -15.7, 0}, {-4.5, -8.7, 11}, {}, {-8.1, -3.5, 90}, {}}},
                     static_cast<uint8_t>(ALL_PARTS & ~part(ArmorOffset::SECOND_LEG) & ~part(ArmorOffset::SECOND_BOOT)),
                     static_cast<uint8_t>(part(ArmorOffset::SECOND_LEG) | part(ArmorOffset::SECOND_BOOT))};
constexpr Column SEATED{{{{0, -37.9, 0}, {0, -21.7, 0}, {}, {}, {}, {}}},
                        static_cast<uint8_t>(part(ArmorOffset::HELMET) | part(ArmorOffset::CHESTPLATE)),
                        static_cast<uint8_t>(ALL_PARTS & ~part(ArmorOffset::HELMET))};

// The walk's columns by skin frame 1 to 7 (index frame - 1).
constexpr int32_t WALK_FRAMES = 7;
constexpr std::array<Places, WALK_FRAMES> WALK{{
    {{{0, -38.1, 0}, {0, -17.5, 0}, {-4.4, -8.5, 15}, {2.9, -9.6, -30}, {-6.8, -3.0, 90}, {7.0, -3.6, 30}}},
    {{{0, -38.1, 0}, {0, -17.5, 0}, {-6.0, -8.1, 30}, {3.2, -10.1, -45}, {-9.6, -3.2, 90}, {8.9, -6.2, 0}}},
    {{{0, -38.1, 0}, {0, -17.5, 0}, {-4.4, -8.4, 15}, {2.9, -9.6, -30}, {-6.8, -2.9, 90}, {7.0, -3.6, 30}}},
    {{{0, -36.3, 0}, {0, -17.0, 0}, {-1.2, -5.8, 15}, {-1.9, -5.9, 0}, {-2.5, -1.3, 75}, {2.0, -0.5, 30}}},
    {{{0, -36.3, 0}, {0, -17.0, 0}, {-2.7, -8.7, 0}, {3.0, -8.6, 0}, {-4.9, -1.9, 90}, {4.6, -2.0, -90}}},
    {{{0, -33.6, 0}, {0, -15.7, 0}, {-2.1, -7.0, -30}, {2.0, -7.0, 15}, {-3.4, -2.4, 90}, {1.5, -2.6, 75}}},
    {{{0, -33.6, 0}, {0, -15.7, 0}, {-2.7, -8.7, 0}, {2.9, -8.7, 0}, {-5.7, -2.5, 90}, {5.0, -2.5, -90}}},
}};
static_assert(WALK.size() == WALK_FRAMES);

// The walk's column of a skin frame; a frame outside 1 to 7 places every part at 0.
constexpr Places walkColumn(int64_t frame) {
  return frame >= 1 && frame <= WALK_FRAMES ? WALK[static_cast<std::size_t>(frame - 1)] : Places{};
}

// Writes the placements of the parts the mask names, and nothing else.
void place(std::span<ArmorOffset, ArmorOffset::PARTS> offsets, const Places& places, uint8_t placed = ALL_PARTS);
// A pose's column: its placements, then its hidden parts hidden.
void place(std::span<ArmorOffset, ArmorOffset::PARTS> offsets, const Column& column);

}  // namespace varnel::armor_places
