/*
 * Answers placement questions from the cells around a position and keeps no state. A placeOn array
 * is matched by direction, and one supporting neighbour is enough. Adventure lists are matched by
 * block identifier instead: the neighbour check runs first and leaves the cell itself to the
 * direct check, and both read "all" as turning the list into exclusions.
 */
#include "world/PlaceOnRules.hpp"

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "world/WorldAccess.hpp"

namespace varnel::place_on_rules {

using quorant::Dyn;

namespace {

// An entry supports from a neighbour when it names the neighbour's kind, or names "SOLID" and
// the neighbour is solid. Only a record takes part: the empty lists say "nothing from here".
bool supports(const Dyn& entry, std::string_view neighbour) {
  if (!entry.isKeyed()) return false;
  return entry.has(neighbour) || (entry.has("SOLID") && BlockTraits::isSolid(neighbour));
}

bool listHolds(const Dyn& list, const Dyn& text) {
  if (!list.isArray() || !text.isString()) return false;
  for (const Dyn& entry : list.items())
    if (entry.isString() && entry.asString() == text.asString()) return true;
  return false;
}

bool listHoldsAll(const Dyn& list) { return listHolds(list, Dyn("all")); }

}  // namespace

bool matchBlockDataPlaceOn(const WorldAccess& access, int32_t x, int32_t y, const Dyn& placeOn) {
  // A shorter array leaves out its later directions: with two entries, the cell above is not
  // asked. A value that is no array supports nothing.
  size_t n = placeOn.isArray() ? placeOn.size() : 0;
  if (n >= 1 && supports(placeOn.get(0), access.getFG(x, y - 1))) return true;
  if (n >= 3 && supports(placeOn.get(2), access.getFG(x, y + 1))) return true;
  if (n >= 2) {
    const Dyn sides = placeOn.get(1);
    if (supports(sides, access.getFG(x - 1, y)) || supports(sides, access.getFG(x + 1, y))) return true;
  }
  return false;
}

bool matchCanPlaceOn(const WorldAccess& access, int32_t x, int32_t y, const Dyn& list) {
  if (list.isNull()) return false;
  bool exclusion = listHoldsAll(list);
  static constexpr int32_t AROUND[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  for (const auto& d : AROUND) {
    // The first named neighbour settles it: a list of "all" and "dirt" refuses as soon as one
    // neighbour is "dirt", whatever the cell itself holds.
    if (listHolds(list, BlockData::get(access.getFG(x + d[0], y + d[1]), BlockProp::IDENTIFIER))) return !exclusion;
  }
  return matchCanPlaceOnDirect(access, x, y, list);
}

std::vector<std::string> textEntries(const Dyn& list) {
  std::vector<std::string> entries;
  if (!list.isArray()) return entries;
  // Entries that are not text are skipped, so positions may differ from the list's.
  for (const Dyn& entry : list.items())
    if (entry.isString()) entries.push_back(entry.asString());
  return entries;
}

bool matchCanPlaceOnDirect(const WorldAccess& access, int32_t x, int32_t y, const Dyn& list) {
  if (list.isNull()) return false;
  bool named = listHolds(list, BlockData::get(access.getFG(x, y), BlockProp::IDENTIFIER));
  return listHoldsAll(list) ? !named : named;
}

}  // namespace varnel::place_on_rules
