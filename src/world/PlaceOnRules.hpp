// Support rules of the kinds that need neighbours, and the adventure-mode placing lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "quorant/Dyn.hpp"

namespace varnel {

class WorldAccess;

namespace place_on_rules {

// Whether the neighbours of a cell hold a kind with this `placeOn` record: [below, sides, above],
// each a record of the kinds it stands on ("SOLID" any solid block).
bool matchBlockDataPlaceOn(const WorldAccess& access, int32_t x, int32_t y, const quorant::Dyn& placeOn);
// Whether an adventure-mode list lets a block be placed at a cell: a neighbour (or the cell
// itself) is named in it, or, for a list holding "all", is not.
bool matchCanPlaceOn(const WorldAccess& access, int32_t x, int32_t y, const quorant::Dyn& list);
// The same for the cell itself only (what a tool may break).
bool matchCanPlaceOnDirect(const WorldAccess& access, int32_t x, int32_t y, const quorant::Dyn& list);
// The identifiers of an adventure-mode list as the rules read them: its text entries in order;
// none for a value that is no list.
std::vector<std::string> textEntries(const quorant::Dyn& list);

}  // namespace place_on_rules
}  // namespace varnel
