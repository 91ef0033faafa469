#include "world/BlockState.hpp"

#include "quorant/Helpers.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

namespace block_state_detail {

// The whole number a stored flag or stage stands for: true is 1, a float is cut towards zero.
int32_t integerValue(const Dyn& v) {
  if (v.isBool()) return v.asBool() ? 1 : 0;
  return v.asInt();
}

// A deep copy that is a list whatever the value was (a lone value becomes its only element).
Dyn listCopy(const Dyn& v) {
  Dyn copy = quorant::Helpers::clone(v);
  if (copy.isArray()) return copy;
  return Dyn::array({copy});
}

Dyn deepCopy(const Dyn& v) { return quorant::Helpers::clone(v); }
Dyn flag(const Dyn& v) { return Dyn(integerValue(v) != 0); }
Dyn integer(const Dyn& v) { return Dyn(integerValue(v)); }
Dyn text(const Dyn& v) { return v.isString() ? v : Dyn(v.toString()); }
Dyn levels(const Dyn& v) {
  Dyn copy = listCopy(v);
  for (Dyn& level : copy.items()) level = Dyn(level.asInt());
  return copy;
}

// Each field of a snapshot, the map it comes from, and how apply writes it back, in the order
// apply writes them.
struct Field {
  Dyn BlockState::*field;
  CellMap World::*map;
  Dyn (*convert)(const Dyn&);
};
const Field FIELDS[] = {
    {&BlockState::states1, &World::states, deepCopy},  {&BlockState::states2, &World::states2, deepCopy},
    {&BlockState::states3, &World::states3, deepCopy}, {&BlockState::firstTimes, &World::firstTimes, flag},
    {&BlockState::chests, &World::chests, listCopy},   {&BlockState::toSmelt, &World::toSmelt, deepCopy},
    {&BlockState::toGrow, &World::toGrow, flag},       {&BlockState::water, &World::water, levels},
    {&BlockState::wheat, &World::wheat, integer},      {&BlockState::toBrew, &World::toBrew, deepCopy},
    {&BlockState::signs, &World::signs, text},         {&BlockState::hasSignal, &World::hasSignal, listCopy},
};

}  // namespace block_state_detail

BlockState BlockState::fromBlock(int32_t x, int32_t y, const World& world) {
  BlockState s;
  s.type = world.getFG(x, y);
  s.x = x;
  s.y = y;
  for (const auto& f : block_state_detail::FIELDS) s.*f.field = (world.*f.map).get(x, y);
  return s;
}

bool BlockState::hasRecords(int32_t x, int32_t y, const World& world) {
  for (const auto& f : block_state_detail::FIELDS) {
    const CellMap& map = world.*f.map;
    if (!map.empty() && map.has(x, y)) return true;
  }
  return false;
}

BlockState BlockState::apply(int32_t x, int32_t y, World& world, const BlockState* state) {
  BlockState s = state ? *state : BlockState();
  for (const auto& f : block_state_detail::FIELDS) {
    const Dyn& value = s.*f.field;
    CellMap& map = world.*f.map;
    if (value.isNull())
      map.remove(x, y);
    else
      map.set(x, y, f.convert(value));
  }
  return s;
}

}  // namespace varnel
