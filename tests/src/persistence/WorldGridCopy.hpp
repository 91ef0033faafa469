// The grid of a world as a full copy of it is saved: one array per column, null for air and for
// an empty column. The save's column reuse must always give the same.
#pragma once

#include "quorant/Dyn.hpp"
#include "world/World.hpp"

namespace varnel_test {

inline quorant::Dyn fullGridCopy(const varnel::World& w) {
  quorant::Dyn columns = quorant::Dyn::array();
  for (size_t x = 0; x < w.scene.width(); ++x) {
    auto cells = w.scene.column(static_cast<int32_t>(x));
    if (cells.empty()) {
      columns.push(quorant::Dyn());
      continue;
    }
    quorant::Dyn column = quorant::Dyn::array();
    for (varnel::BlockIds::Index id : cells)
      column.push(id == varnel::BlockIds::AIR ? quorant::Dyn() : quorant::Dyn(varnel::BlockIds::name(id)));
    columns.push(column);
  }
  return columns;
}

}  // namespace varnel_test
