/*
 * Copies a pose's values into the placements of a figure's parts; the matrices stay as they were
 * until buildPart runs.
 */
#include "renderers/armor/ArmorPlaces.hpp"

namespace varnel::armor_places {

void place(std::span<ArmorOffset, ArmorOffset::PARTS> o, const Places& places, uint8_t placed) {
  for (std::size_t p = 0; p < ArmorOffset::PARTS; ++p) {
    if ((placed & part(p)) == 0) continue;
    ArmorOffset& offset = o[p];
    if (p != ArmorOffset::HELMET) offset.x = places[p].x;
    offset.y = places[p].y;
    if (p != ArmorOffset::HELMET && p != ArmorOffset::CHESTPLATE) offset.rotation = places[p].rotation;
  }
}

void place(std::span<ArmorOffset, ArmorOffset::PARTS> o, const Column& column) {
  place(o, column.places, column.placed);
  // Hiding is only switched on here: a part hidden by SIT stays hidden under STAND until hide is
  // cleared elsewhere.
  for (std::size_t p = 0; p < ArmorOffset::PARTS; ++p)
    if ((column.hidden & part(p)) != 0) o[p].hide = true;
}

}  // namespace varnel::armor_places
